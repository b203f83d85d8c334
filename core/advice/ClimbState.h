#pragma once

#include "rules/RefinePrices.h"
#include "rules/RefineRules.h"

#include <cstdint>
#include <optional>

// Where a climb stands between two attempts: the item's level and the money
// left.
struct TClimbState {
    int Level = 0;
    std::int64_t Money = 0;

    bool operator==(const TClimbState&) const = default;
};

// The state after one attempt in Mode from State (StartLevel <= Level <
// EndLevel) in the climb StartLevel -> EndLevel: a success to Level + 1, a
// failure by the mode's rule (no stones and the heavenly stone back to
// StartLevel, the underground stone one level down but not below it, the
// stone of creation stays), and the money less the attempt's price. None
// where the money does not pay for the attempt or the level is outside the
// climb. The game's rule is the climb from 0.
std::optional<TClimbState> StateAfter(const TClimbState& State, int StartLevel, int EndLevel,
                                      TRefineMode Mode, bool Success, const TRefinePrices& Prices);
