#pragma once

#include "budget/MoneyGrid.h"
#include "rules/RefineRules.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// A stretch of money left over which a level's attempts are made in one mode,
// in units of the plan's grid, both ends included.
struct TMoneyRange {
    std::int64_t FirstUnit = 0;
    std::int64_t LastUnit = 0;
    TRefineMode Mode = rmNoStones;

    bool operator==(const TMoneyRange&) const = default;
};

// The plan that climbs S -> E within a budget: the mode of the next attempt
// by its target level and the money left, kept per level as the stretches of
// money in which one mode is chosen.
struct TBudgetPlan {
    int StartLevel = 0;
    int EndLevel = 1;
    // Where the item stands with the whole budget, S .. E-1; none: at S.
    // The ranges cover every level from S+1 all the same, since a failure
    // may send the item back there.
    std::optional<int> ItemLevel = std::nullopt;
    TMoneyGrid Grid;
    // The chance of reaching EndLevel from the item's level with the whole
    // budget. On a rounded
    // grid it is a lower bound: the plan plays at the true prices at least
    // this well, and the best plan there may do better still.
    double Chance = 0;
    // Index t - 1, for t = S+1 .. E: in order of money, each range going on
    // from the last, from the cheapest attempt the grid can pay for up to the
    // budget. Below the first range no attempt is paid for: the climb ends.
    std::array<std::vector<TMoneyRange>, MaxLevel> Ranges;

    int EntryLevel() const { return ItemLevel.value_or(StartLevel); }

    std::span<const TMoneyRange> RangesAt(int TargetLevel) const {
        return Ranges[std::size_t(TargetLevel - 1)];
    }
    // The mode of the attempt at TargetLevel with Money left (0 .. budget);
    // none where the plan makes no attempt.
    std::optional<TRefineMode> ModeAt(int TargetLevel, std::int64_t Money) const;
};
