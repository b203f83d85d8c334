#pragma once

#include "budget/MoneyGrid.h"
#include "budget/SweepControl.h"
#include "odds/ClimbChain.h"
#include "rules/RefinePlan.h"
#include "rules/RefinePrices.h"

#include <cstdint>
#include <optional>
#include <string>

// How much money a climb needs to reach its end with a given chance.
struct TBudgetGoal {
    int StartLevel = 0;
    int EndLevel = 1;
    // Where the item stands, S .. E-1; none: at S. Failures follow the climb
    // S -> E, so the game's rule for an item at +L (a failure drops it
    // towards 0) is the climb 0 -> E at ItemLevel L.
    std::optional<int> ItemLevel = std::nullopt;
    TRefinePrices Prices; // none below 0; an attempt at most 2^62
    // 0 < Chance < 1, its denominator below 2^53.
    TFraction Chance{9, 10};
    TSweepLimits Limits = {};

    int EntryLevel() const { return ItemLevel.value_or(StartLevel); }
};

// The most money a sweep for a goal looks at.
inline constexpr std::int64_t MaxSoughtBudget = std::int64_t(1) << 62;

// A sweep's chance counts as reaching the goal where it falls short of it by
// at most this share of the smaller of the goal and 1 - goal: closer is the
// same within the sweep's rounding (money_sweep::TieTolerance).
inline constexpr double GoalSlack = 1e-12;

// The least budget of a plan, found by a sweep over the money upward from 0
// until the chance from the item's level reaches the goal.
struct TLeastBudget {
    // The least money, a whole number of Units, whose chance reaches the
    // goal; none where that is more than MaxSoughtBudget.
    std::optional<std::int64_t> Budget;
    // The chance with Budget: on the sweep's grid, a lower bound of the
    // chance at the true prices.
    double Chance = 0;
    std::int64_t Unit = 1;
    // Where the steps would pass the sweep's limits, the unit is coarser
    // than the prices' common divisor and every price is rounded up to it,
    // as the budget solver does: Budget is then enough at the true prices,
    // an upper bound of the least budget. Where even that grid's steps are
    // fewer than the attempts the goal needs, Budget is that of a plan the
    // best one does no worse than (the cheapest mode alone; for a fixed plan,
    // its attempts' quantile at its dearest price), exact from their
    // distributions, and Unit that attempt's price.
    bool Rounded = false;
};

// The least budget of one mode alone, exactly: the goal's quantile of the
// mode's attempts from the item's level (core/odds/ClimbDistribution) times
// one attempt's price. No sweep, never rounded.
struct TModeBudget {
    TRefineMode Mode = rmNoStones;
    std::int64_t Attempts = 0;
    std::int64_t AttemptPrice = 0;

    // Attempts x AttemptPrice where it fits 64 bits; at the dearest prices
    // the program takes it may not.
    std::optional<std::int64_t> Budget() const;
    // The same in decimal digits, whatever its size.
    std::string BudgetDigits() const;
    long double ApproximateBudget() const {
        return static_cast<long double>(Attempts) * static_cast<long double>(AttemptPrice);
    }
};

// The least budget of the best plan by money left: every attempt's mode
// chosen by its level and the money left, as SolveBestWithinBudget chooses
// it. 0 where a mode is free (it reaches the end surely). Under a control it
// reports its steps and stops at a cancel request, giving none.
std::optional<TLeastBudget> LeastBudgetForBest(const TBudgetGoal& Goal,
                                               TSweepControl* Control = nullptr);

// The least budget of a plan fixed in advance (of the goal's S and E), as
// PlanChanceWithinBudget plays it.
std::optional<TLeastBudget> LeastBudgetForPlan(const TBudgetGoal& Goal, const TRefinePlan& Plan,
                                               TSweepControl* Control = nullptr);

TModeBudget LeastBudgetForMode(const TBudgetGoal& Goal, TRefineMode Mode);

// The most steps the two sweeps make (they stop where the goal is reached,
// often well before), for the share of the work done.
std::int64_t LeastBudgetStepsForBest(const TBudgetGoal& Goal);
std::int64_t LeastBudgetStepsForPlan(const TBudgetGoal& Goal, const TRefinePlan& Plan);
