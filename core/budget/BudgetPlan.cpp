/*
 * Finds the mode for an attempt by turning the money into whole grid units and binary-searching
 * the level's ordered ranges for the stretch that holds them.
 */
#include "budget/BudgetPlan.h"

#include <algorithm>

std::optional<TRefineMode> TBudgetPlan::ModeAt(int TargetLevel, std::int64_t Money) const {
    const std::span<const TMoneyRange> Level = RangesAt(TargetLevel);
    const std::int64_t Units = Grid.UnitsOf(Money);
    // The first range that ends at or above Units.
    const auto Range = std::partition_point(
        Level.begin(), Level.end(), [Units](const TMoneyRange& R) { return R.LastUnit < Units; });
    // Money past the last range, or below the first, gets no mode.
    if (Range == Level.end() || Range->FirstUnit > Units)
        return std::nullopt;
    return Range->Mode;
}
