#pragma once

#include "advice/Advice.h"
#include "budget/BudgetSolver.h"
#include "budget/SweepControl.h"

#include <atomic>
#include <functional>
#include <optional>
#include <thread>

// The advice tables of one climb, its prices and a top of the money, swept
// on a worker thread of its own from the moment it is made, so that the
// guide stays served while a long sweep runs: it can show the progress and
// cancel, which stops the sweep within a few thousand of its steps.
class TAdviceSweep {
public:
    // What sweeps the tables: SweepAdviceTables, or a stand-in of the tests.
    using TSweeper =
        std::function<std::optional<TAdviceTables>(const TBudgetClimb&, TSweepControl*)>;

    TAdviceSweep(const TBudgetClimb& Climb, TSweeper Sweeper);
    // Cancels what is left and waits for the worker.
    ~TAdviceSweep();
    TAdviceSweep(const TAdviceSweep&) = delete;
    TAdviceSweep& operator=(const TAdviceSweep&) = delete;

    const TBudgetClimb& Climb() const { return Swept; }
    void Cancel() { Control.Cancel(); }
    // Whether the tables are ready (or the sweep cancelled); Take returns at
    // once then.
    bool Finished() const { return Done.load(std::memory_order_acquire); }
    // The share of the steps made, 0 .. 1.
    double Progress() const;
    // Waits for the worker: the tables, or none where cancelled.
    std::optional<TAdviceTables> Take();

private:
    const TBudgetClimb Swept;
    const std::int64_t TotalSteps;
    TSweepControl Control;
    std::atomic<bool> Done{false};
    std::optional<TAdviceTables> Tables;
    std::thread Worker;
};
