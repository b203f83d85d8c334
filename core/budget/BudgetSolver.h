#pragma once

#include "budget/BudgetPlan.h"
#include "budget/ModeChances.h"
#include "budget/MoneyGrid.h"
#include "budget/MoneySweep.h"
#include "budget/SweepControl.h"
#include "rules/RefinePlan.h"
#include "rules/RefinePrices.h"

#include <cstdint>
#include <optional>
#include <vector>

// A climb S -> E with a sum of money for all of it: every attempt is paid
// for, mirage and stone together, as long as the money left covers it.
struct TBudgetClimb {
    int StartLevel = 0;
    int EndLevel = 1;
    TRefinePrices Prices;    // none below 0; an attempt at most 2^62
    std::int64_t Budget = 0; // 0 .. 2^62
    TSweepLimits Limits;
    // Where the item stands when the money is counted, S .. E-1; none: at S.
    // Failures still follow the climb S -> E, so the game's rule for an item
    // at +L (a failure drops it towards 0) is the climb 0 -> E at ItemLevel L.
    std::optional<int> ItemLevel = std::nullopt;

    int EntryLevel() const { return ItemLevel.value_or(StartLevel); }
};

// The chance of a plan fixed in advance within the budget, from the item's
// level.
struct TPlanChance {
    TMoneyGrid Grid;
    // A lower bound of the true chance when the grid is rounded.
    double Chance = 0;
};

// Both solve by a sweep upward over the money left b, in units of the grid:
// P(t, b), the chance to reach E from target t with b, needs only the rows
// b - cost of each mode, kept in a ring. The chance they give is that of the
// item's level, P(EntryLevel + 1, budget). The sweep makes Grid.Steps + 1 steps
// (where the attempts are free it makes none, but counts them); under a
// control it reports them and stops at a cancel request, giving none.

// The best chance to reach E within the budget, choosing the mode of every
// attempt by its target and the money left: the mode of the highest chance;
// of chances equal within the sweep's rounding (money_sweep::TieTolerance)
// the cheaper mode, and of equal prices the first of none, heavenly,
// underground, creation. Where a mode is free it alone reaches E surely: the
// chance is 1 and the plan that mode everywhere.
std::optional<TBudgetPlan> SolveBestWithinBudget(const TBudgetClimb& Climb,
                                                 TSweepControl* Control = nullptr);

// The same, with each mode's chances (ModeChances.h) at every amount of
// Money (0 .. the budget, on the plan's grid) read from the same sweep.
std::optional<TBudgetPlan> SolveBestWithinBudget(const TBudgetClimb& Climb,
                                                 const std::vector<std::int64_t>& Money,
                                                 TModeChances& Chances,
                                                 TSweepControl* Control = nullptr);

// The chance to reach E within the budget when every attempt at target t is
// made in Plan's mode for t (Plan of the climb's S and E), the climb ending
// where that mode's price is more than the money left.
std::optional<TPlanChance> PlanChanceWithinBudget(const TBudgetClimb& Climb,
                                                  const TRefinePlan& Plan,
                                                  TSweepControl* Control = nullptr);

// The grids the two sweep over, so that a caller knows the steps ahead.
TMoneyGrid GridForBest(const TBudgetClimb& Climb);
TMoneyGrid GridForPlan(const TBudgetClimb& Climb, const TRefinePlan& Plan);
// The sweeps the two run on their grids (a best plan's climb with no free
// mode), for running them in a build of one's choice (money_sweep::SweepIn).
money_sweep::TSweepSetup SweepForBest(const TBudgetClimb& Climb, const TMoneyGrid& Grid);
money_sweep::TSweepSetup SweepForPlan(const TBudgetClimb& Climb, const TRefinePlan& Plan,
                                      const TMoneyGrid& Grid);

// The steps a sweep on Grid reports: one per money step, 0 .. Steps.
inline std::int64_t SweepSteps(const TMoneyGrid& Grid) {
    return Grid.Steps + 1;
}
