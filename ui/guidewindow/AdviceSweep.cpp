/*
 * Sweeps the tables of one climb on a worker thread and hands them over in Take, after a join.
 */
#include "ui/guidewindow/AdviceSweep.h"

#include <algorithm>

TAdviceSweep::TAdviceSweep(const TBudgetClimb& Climb, TSweeper Sweeper)
    : Swept(Climb), TotalSteps(std::max<std::int64_t>(1, AdviceTablesSteps(Climb))) {
    Worker = std::thread([this, Sweep = std::move(Sweeper)] {
        Tables = Sweep(Swept, &Control);
        // Set after Tables is written, so whoever sees Finished return true can count on the
        // result being there.
        Done.store(true, std::memory_order_release);
    });
}

TAdviceSweep::~TAdviceSweep() {
    Cancel();
    if (Worker.joinable())
        Worker.join();
}

double TAdviceSweep::Progress() const {
    return std::min(1.0, double(Control.StepsDone()) / double(TotalSteps));
}

std::optional<TAdviceTables> TAdviceSweep::Take() {
    if (Worker.joinable())
        Worker.join();
    return std::move(Tables);
}
