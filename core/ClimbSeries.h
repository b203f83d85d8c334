#pragma once

#include "ClimbChain.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

// The least draw X of a 64-bit generator at which an attempt at TargetLevel
// fails. A run maps its 32-bit draw onto 0 .. range - 1 by the high half of a
// product; the series maps a 64-bit draw X the same way, r = floor(X x range /
// 2^64), and applies DrawSucceeds to r. Since the successful r are the first
// few of the range, that comes down to X < SuccessCut: one comparison per
// attempt. Each r is then drawn with a chance within 2^-64 of 1 / range, so
// an attempt's chance is the nominal one to within 2^-64 (a run's draws are
// within 2^-32 of it).
std::uint64_t SuccessCut(const TModeRule& Rule, int TargetLevel);

struct TSeriesSettings {
    TClimbChain Climb;
    std::int64_t Runs = 0; // 1 .. MaxRuns
    std::uint64_t Seed = 0;
    int Threads = 1; // at least 1; never more are started than there are runs
    // Optional: count the finished runs whose attempts T fall into each
    // (Edges[i], Edges[i + 1]], for ascending edges.
    std::vector<std::int64_t> HistogramEdges;
};

struct TSeriesProgress {
    std::int64_t RunsFinished = 0;
    std::int64_t Attempts = 0; // made so far, those of unfinished runs included
    double Seconds = 0;
};

// What a series found, over the runs that finished.
struct TSeriesResult {
    bool Cancelled = false;
    std::int64_t RunsFinished = 0;
    std::int64_t Attempts = 0; // every attempt made
    double Seconds = 0;
    // Over the finished runs when the series was not cancelled; the quantile
    // Pq is the fewest attempts that at least a share q of the runs needed no
    // more than, as for the exact figures.
    long double Mean = 0;
    std::int64_t P50 = 0;
    std::int64_t P90 = 0;
    std::int64_t P99 = 0;
    std::vector<std::int64_t> HistogramCounts; // one per bin of the settings' edges
    // T of run k, 0 where run k did not finish.
    std::vector<std::int64_t> RunAttempts;
};

// Plays Runs climbs on worker threads, from the moment it is made, without a
// log and without the program's draw source. Run k draws from stream k of a
// 64-bit permuted congruential generator seeded with Seed, so that a seed
// gives the same runs whatever the number of threads.
class TClimbSeries {
public:
    static constexpr std::int64_t MaxRuns = 100'000'000; // 800 MB of results
    // A worker looks at the cancel request, and reports its progress, at
    // least once in this many of its attempts: a fraction of a millisecond.
    static constexpr std::int64_t AttemptsPerLook = 1 << 16;

    // Throws std::invalid_argument, before it starts anything, for levels
    // that make no climb, a number of runs outside 1 .. MaxRuns or fewer
    // than one thread.
    explicit TClimbSeries(TSeriesSettings Settings);
    // Cancels what is left and waits for the workers.
    ~TClimbSeries();
    TClimbSeries(const TClimbSeries&) = delete;
    TClimbSeries& operator=(const TClimbSeries&) = delete;

    // Every worker stops within AttemptsPerLook more attempts.
    void Cancel() { CancelRequest.store(true, std::memory_order_relaxed); }
    // Whether the result is ready; Wait returns at once then.
    bool Finished() const { return Done.load(std::memory_order_acquire); }
    TSeriesProgress Progress() const;
    // Waits for every worker; the result then stays until the series goes.
    const TSeriesResult& Wait();

    const TSeriesSettings& Settings() const { return Given; }

    // One worker per processor core.
    static int DefaultThreads();

private:
    void Work();
    // A worker, or the start, is through; the last one sums up.
    void Leave();
    void Summarise();

    const TSeriesSettings Given;
    const std::int64_t Chunk; // runs a worker takes at a time
    std::chrono::steady_clock::time_point Begin;
    std::atomic<bool> CancelRequest{false};
    std::atomic<bool> Done{false};
    std::atomic<std::int64_t> NextRun{0};
    std::atomic<std::int64_t> RunsFinished{0};
    std::atomic<std::int64_t> AttemptsMade{0};
    std::atomic<int> WorkersLeft{0};
    TSeriesResult Result;
    std::vector<std::thread> Workers;
};
