#pragma once

// The chance that a budget plan reaches its end when every attempt is paid
// at the true prices and its mode is looked up on the plan's grid by the
// money left: for checking a simulation of the plan, which plays it at the
// true prices too, whatever the grid rounded. Filled in from the least money
// up over every sum the climb can have left, with no units and no ring.

#include "budget/BudgetPlan.h"
#include "rules/RefinePrices.h"
#include "tests/core/oracle/ChainOracle.h"

#include <array>
#include <cassert>
#include <cstdint>
#include <numeric>
#include <optional>
#include <vector>

namespace oracle {

// The plan's mode at Target with Money left: that of the range of whole
// units of the grid that holds the money; none below the first range.
inline std::optional<TRefineMode> PlanModeAt(const TBudgetPlan& Plan, int Target,
                                             std::int64_t Money) {
    const std::int64_t Units = Money / Plan.Grid.Unit;
    for (const TMoneyRange& Range : Plan.RangesAt(Target))
        if (Range.FirstUnit <= Units && Units <= Range.LastUnit)
            return Range.Mode;
    return std::nullopt;
}

// Every attempt's price above 0. The money left is always the budget less
// whole multiples of the prices' common divisor, so only those sums are
// filled in; an attempt the money cannot pay for ends the climb.
inline long double PlanChanceAtTruePrices(const TBudgetPlan& Plan, const TRefinePrices& Prices) {
    const std::int64_t Budget = Plan.Grid.Budget;
    std::int64_t Divisor = 0;
    for (TRefineMode Mode : AllModes) {
        assert(Prices.AttemptPrice(Mode) > 0);
        Divisor = std::gcd(Divisor, Prices.AttemptPrice(Mode));
    }
    const std::int64_t Least = Budget % Divisor;
    const std::size_t Sums = std::size_t(Budget / Divisor) + 1;
    // Chance[sum][target]; a target past the end has been reached.
    std::vector<std::array<long double, MaxLevel + 2>> Chance(Sums);
    for (std::size_t Sum = 0; Sum < Sums; ++Sum) {
        const std::int64_t Money = Least + std::int64_t(Sum) * Divisor;
        Chance[Sum][std::size_t(Plan.EndLevel + 1)] = 1;
        for (int Target = Plan.StartLevel + 1; Target <= Plan.EndLevel; ++Target) {
            long double& Here = Chance[Sum][std::size_t(Target)];
            Here = 0;
            const std::optional<TRefineMode> Mode = PlanModeAt(Plan, Target, Money);
            if (!Mode || Prices.AttemptPrice(*Mode) > Money)
                continue;
            const auto& After = Chance[Sum - std::size_t(Prices.AttemptPrice(*Mode) / Divisor)];
            const long double P = SuccessChance(*Mode, Target);
            const int Failed = TargetAfterFailure(ModeRule(*Mode).Fail, Target, Plan.StartLevel);
            Here = P * After[std::size_t(Target + 1)] + (1 - P) * After[std::size_t(Failed)];
        }
    }
    return Chance[Sums - 1][std::size_t(Plan.StartLevel + 1)];
}

} // namespace oracle
