#pragma once

#include "advice/ChanceByMoney.h"
#include "budget/BudgetSolver.h"
#include "budget/SweepControl.h"
#include "rules/RefinePlan.h"
#include "rules/RefineRules.h"

#include <array>
#include <cstdint>
#include <optional>

// The tables the advice reads for one climb and its prices: the best plan's
// chances and those of the cheapest plan (by mean cost) going on fixed.
struct TAdviceTables {
    TChanceByMoney Best;
    TRefinePlan CheapestPlan;
    TChanceByMoney CheapestPlanChances;
};

// Both tables for every money up to Climb.Budget, which the guide keeps for
// a climb while the money left only falls. Under a control it reports its
// steps and stops at a cancel request, giving none.
std::optional<TAdviceTables> SweepAdviceTables(const TBudgetClimb& Climb,
                                               TSweepControl* Control = nullptr);
// Only what the advice at exactly Climb.Budget reads (TChanceByMoney::SweepAt).
std::optional<TAdviceTables> SweepAdviceTablesAt(const TBudgetClimb& Climb,
                                                 TSweepControl* Control = nullptr);
// The steps the two sweeps report together, for their progress.
std::int64_t AdviceTablesSteps(const TBudgetClimb& Climb);

// Which stone for the next attempt from an item at Level (S <= L < E) with
// Money left.
struct TAdvice {
    int Level = 0;
    std::int64_t Money = 0;
    // Whether the money pays for an attempt in each mode, at its true price.
    std::array<bool, RefineModeCount> Affordable{};
    // Per mode, the chance to reach E if the next attempt is in that mode and
    // every later one is chosen best; 0 for a mode the money does not pay for.
    std::array<double, RefineModeCount> ModeChance{};
    // The best of them: of chances equal within the sweep's rounding the
    // cheaper mode, and of equal prices the first of none, heavenly,
    // underground, creation, as the budget plan chooses. None where the
    // money pays for no attempt.
    std::optional<TRefineMode> Best;
    double BestChance = 0;
    // Going on from here with the cheapest plan's modes, fixed by level.
    double CheapestPlanChance = 0;
    // A table's grid is coarser than the prices' divisor: every chance is a
    // lower bound of the true one.
    bool Rounded = false;
};

// The advice at once from the tables; none where Level lies outside S .. E-1
// or the tables do not cover Money.
std::optional<TAdvice> Advise(const TAdviceTables& Tables, int Level, std::int64_t Money);
