#pragma once

#include "odds/ClimbChain.h"
#include "series/SeriesWorkers.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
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

// How a series makes its runs. Both give every run the law of the climb; from
// the same generator they give different runs.
enum class TSeriesEngine {
    Fastest,    // whichever of the two is quicker for the climb, by its mean
    PerAttempt, // every attempt drawn and tested, as a run makes it
    Sampled,    // the whole climb drawn at once (TClimbSampler)
};

struct TSeriesSettings {
    TClimbChain Climb;
    std::int64_t Runs = 0; // 1 .. MaxRuns
    std::uint64_t Seed = 0;
    int Threads = 1; // at least 1; never more are started than there are runs
    // Optional: count the finished runs whose attempts T fall into each
    // (Edges[i], Edges[i + 1]], for ascending edges.
    std::vector<std::int64_t> HistogramEdges;
    TSeriesEngine Engine = TSeriesEngine::Fastest;
    // Whether to count the attempts at each target level, for what a plan
    // that changes the stone from level to level costs; off, the series
    // spends nothing on it.
    bool CountAttemptsByLevel = false;
    // Where every run's item stands at first, S .. E-1; none: at S. Its
    // failures still fall by the climb's rules, so an item at +L in the game
    // is the climb 0 -> E from L.
    std::optional<int> ItemLevel = std::nullopt;
};

struct TSeriesProgress {
    std::int64_t RunsFinished = 0;
    // Made so far: by the per-attempt engine those of unfinished runs
    // included, by the sampler those of the runs drawn.
    std::int64_t Attempts = 0;
    double Seconds = 0;
    // The share of the series' work done, 0 .. 1, for a time-left estimate:
    // played attempt by attempt a run costs its attempts, so the share is the
    // attempts made over those the exact mean expects; drawn at once every
    // run costs about the same, so it is the runs finished over the runs.
    double Share = 0;
};

// What a series found, over the runs that finished.
struct TSeriesResult {
    bool Cancelled = false;
    std::int64_t RunsFinished = 0;
    std::int64_t Attempts = 0; // every attempt made, as in the progress
    double Seconds = 0;
    // Over the finished runs when the series was not cancelled; the quantile
    // Pq is the fewest attempts that at least a share q of the runs needed no
    // more than, as for the exact figures.
    long double Mean = 0;
    std::int64_t P50 = 0;
    std::int64_t P90 = 0;
    std::int64_t P99 = 0;
    std::vector<std::int64_t> HistogramCounts; // one per bin of the settings' edges
    // Every attempt made at each target level (index t - 1), when the
    // settings ask for them.
    std::array<std::int64_t, MaxLevel> LevelAttempts{};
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
    // A worker playing attempts looks at the cancel request, and reports its
    // progress, at least once in this many of its attempts: a fraction of a
    // millisecond.
    static constexpr std::int64_t AttemptsPerLook = 1 << 16;
    // A worker drawing climbs at once does so after every this many runs: at
    // most a dozen draws of a fraction of a microsecond each per run.
    static constexpr std::int64_t SampledRunsPerLook = 64;
    // What a climb drawn at once costs, in attempts played on one worker
    // (odds-bench times both engines about where they meet): the fastest
    // engine draws climbs at once when their exact mean is at least that.
    static constexpr long double AttemptsPerNegativeBinomialDraw = 60;
    static constexpr long double AttemptsPerGeometricDraw = 8;

    // Throws std::invalid_argument, before it starts anything, for levels
    // that make no climb, an item level outside it, a number of runs outside
    // 1 .. MaxRuns or fewer than one thread.
    explicit TClimbSeries(TSeriesSettings Settings);
    // Cancels what is left and waits for the workers.
    ~TClimbSeries();
    TClimbSeries(const TClimbSeries&) = delete;
    TClimbSeries& operator=(const TClimbSeries&) = delete;

    // Every worker stops within AttemptsPerLook more attempts, or
    // SampledRunsPerLook more runs.
    void Cancel() { Workers.Cancel(); }
    // Whether the result is ready; Wait returns at once then.
    bool Finished() const { return Workers.Finished(); }
    TSeriesProgress Progress() const;
    // Waits for every worker; the result then stays until the series goes.
    const TSeriesResult& Wait();

    const TSeriesSettings& Settings() const { return Given; }
    // PerAttempt or Sampled: the engine the series runs on.
    TSeriesEngine Engine() const { return InUse; }
    // The one the fastest engine picks for Climb.
    static TSeriesEngine FastestEngine(const TClimbChain& Climb);

    // One worker per processor core.
    static int DefaultThreads();
    // A seed for a series the user gives none: the clock's count, different
    // at every start.
    static std::uint64_t SeedFromClock();

private:
    void Work();
    template <bool CountByLevel>
    void PlayAttempts();
    template <bool CountByLevel>
    void DrawClimbs();
    // Attempts by target level (index: the level), into the result's.
    void AddLevelAttempts(const std::array<std::int64_t, MaxLevel + 1>& Tally);
    void Summarise();

    const TSeriesSettings Given;
    const long double MeanAttempts; // of one run: the climb's exact mean
    const TSeriesEngine InUse;
    const std::int64_t Chunk; // runs a worker takes at a time
    std::chrono::steady_clock::time_point Begin;
    std::atomic<std::int64_t> RunsFinished{0};
    std::atomic<std::int64_t> AttemptsMade{0};
    std::array<std::atomic<std::int64_t>, MaxLevel> LevelAttemptsMade{};
    TSeriesResult Result;
    // Last, so that the workers stop before anything they use goes.
    TSeriesWorkers Workers;
};
