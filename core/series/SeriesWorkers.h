#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

// The worker threads of a series of runs: they share runs 0 .. Runs - 1,
// each taking the next chunk of them from a common counter until all are
// taken or a cancel is asked for. The last one through runs the series'
// summing up, after which Finished() holds, so that a caller polling it
// finds the result complete.
class TSeriesWorkers {
public:
    // Runs [First, Last) for a worker to play; empty once none are left or a
    // cancel was asked for.
    struct TChunk {
        std::int64_t First = 0;
        std::int64_t Last = 0;
        bool Empty() const { return First >= Last; }
    };

    TSeriesWorkers(std::int64_t Runs, std::int64_t RunsPerChunk)
        : Runs(Runs), RunsPerChunk(RunsPerChunk) {}
    // Cancels what is left and waits for the workers.
    ~TSeriesWorkers();
    TSeriesWorkers(const TSeriesWorkers&) = delete;
    TSeriesWorkers& operator=(const TSeriesWorkers&) = delete;

    // Starts min(Threads, Runs) workers, each running Work, and SumUp once
    // all are through. Throws what starting a thread throws, once the workers
    // already started have stopped.
    void Start(int Threads, std::function<void()> Work, std::function<void()> SumUp);

    TChunk NextChunk() {
        if (CancelRequested())
            return {};
        const std::int64_t First = NextRun.fetch_add(RunsPerChunk, std::memory_order_relaxed);
        return {First, std::min(First + RunsPerChunk, Runs)};
    }

    void Cancel() { CancelRequest.store(true, std::memory_order_relaxed); }
    bool CancelRequested() const { return CancelRequest.load(std::memory_order_relaxed); }
    bool Finished() const { return Done.load(std::memory_order_acquire); }
    // Waits for every worker and the summing up.
    void Wait();

private:
    // A worker, or the start, is through; the last one sums up.
    void Leave();

    const std::int64_t Runs;
    const std::int64_t RunsPerChunk;
    std::function<void()> SumUp;
    std::atomic<bool> CancelRequest{false};
    std::atomic<bool> Done{false};
    std::atomic<std::int64_t> NextRun{0};
    std::atomic<int> WorkersLeft{0};
    std::vector<std::thread> Threads;
};
