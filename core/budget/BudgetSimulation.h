#pragma once

#include "budget/BudgetPlan.h"
#include "rules/RefinePrices.h"
#include "series/SeriesWorkers.h"

#include <atomic>
#include <chrono>
#include <cstdint>

struct TBudgetSimulationSettings {
    TBudgetPlan Plan;
    TRefinePrices Prices;  // the true prices, which the plan's grid may round
    std::int64_t Runs = 0; // 1 .. MaxRuns
    std::uint64_t Seed = 0;
    int Threads = 1; // at least 1; never more are started than there are runs
};

struct TBudgetSimulationProgress {
    std::int64_t RunsFinished = 0;
    std::int64_t Attempts = 0;
    double Seconds = 0;
};

struct TBudgetSimulationResult {
    bool Cancelled = false;
    std::int64_t RunsFinished = 0;
    std::int64_t Reached = 0; // runs that reached the end level
    std::int64_t Attempts = 0;
    double Seconds = 0;

    // The share of the finished runs that reached the end.
    double Chance() const { return RunsFinished > 0 ? double(Reached) / double(RunsFinished) : 0; }
};

// Plays Runs climbs under a budget plan on worker threads, from the moment it
// is made: each starts at the plan's item level with its whole budget and
// pays every attempt at the true prices, in the mode the plan names for its
// target and the money left, until it reaches the end or the plan names none
// (no attempt it can pay for). Run k draws from stream k of a 64-bit permuted congruential
// generator seeded with Seed, an attempt succeeding as in a series of climbs,
// so that a seed gives the same runs whatever the number of threads.
class TBudgetSimulation {
public:
    static constexpr std::int64_t MaxRuns = 100'000'000;
    // A worker looks at the cancel request, and reports its progress, at
    // least once in this many of its attempts.
    static constexpr std::int64_t AttemptsPerLook = 1 << 16;

    explicit TBudgetSimulation(TBudgetSimulationSettings Settings);
    // Cancels what is left and waits for the workers.
    ~TBudgetSimulation();
    TBudgetSimulation(const TBudgetSimulation&) = delete;
    TBudgetSimulation& operator=(const TBudgetSimulation&) = delete;

    void Cancel() { Workers.Cancel(); }
    // Whether every worker is through; Wait returns at once then.
    bool Finished() const { return Workers.Finished(); }
    TBudgetSimulationProgress Progress() const;
    // Waits for every worker; the result then stays until the simulation goes.
    const TBudgetSimulationResult& Wait();

private:
    using TClock = std::chrono::steady_clock;

    void Work();
    void SumUp();

    const TBudgetSimulationSettings Given;
    const TClock::time_point Begin;
    std::atomic<std::int64_t> RunsFinished{0};
    std::atomic<std::int64_t> Reached{0};
    std::atomic<std::int64_t> AttemptsMade{0};
    TBudgetSimulationResult Result;
    // Last, so that the workers stop before anything they use goes.
    TSeriesWorkers Workers;
};
