#pragma once

#include "budget/BudgetSolver.h"

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

// One budget's question: the best plan, and the chances of fixed plans (the
// modes alone, the cheapest plan) to set beside it.
struct TBudgetQuestion {
    TBudgetClimb Climb;
    std::vector<TRefinePlan> FixedPlans; // of the climb's S and E
    // Where each mode's chance beside the best is wanted (ModeChances.h).
    std::vector<std::int64_t> ProbedMoney = {};
};

struct TBudgetAnswer {
    TBudgetPlan Best;
    std::vector<TPlanChance> Fixed; // one per fixed plan, in their order
    TModeChances Probed;            // at the question's ProbedMoney
};

// Answers a question on a worker thread of its own, from the moment it is
// made, so that a window stays served while a long sweep runs: it can show
// the progress and cancel, which stops the sweep within a few thousand of
// its steps. The fixed plans are swept on a second thread beside the best
// plan.
class TBudgetSearch {
public:
    explicit TBudgetSearch(TBudgetQuestion Question);
    // Cancels what is left and waits for the worker.
    ~TBudgetSearch();
    TBudgetSearch(const TBudgetSearch&) = delete;
    TBudgetSearch& operator=(const TBudgetSearch&) = delete;

    void Cancel() { Control.Cancel(); }
    // Whether the answer is ready (or the search cancelled); Wait returns at
    // once then.
    bool Finished() const { return Done.load(std::memory_order_acquire); }
    // The share of all the sweeps' steps made, 0 .. 1.
    double Progress() const;
    // Waits for the worker: the answer, or none when cancelled.
    const std::optional<TBudgetAnswer>& Wait();
    // Waits, and hands the answer over without a copy: the search keeps none.
    std::optional<TBudgetAnswer> TakeAnswer();

    const TBudgetQuestion& Question() const { return Asked; }

private:
    void Work();

    const TBudgetQuestion Asked;
    std::int64_t TotalSteps = 0;
    TSweepControl Control;
    std::atomic<bool> Done{false};
    std::optional<TBudgetAnswer> Answer;
    std::thread Worker;
};
