#pragma once

#include "rules/RefineRules.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// How close the modes come where the best plan within a budget chooses
// between them: at a few amounts of money, for every level, the chance to
// reach the end when the next attempt is in each mode and every later one is
// chosen best. Where the best is ahead by a hair the plan still names it, and
// may name another a unit of money further on; these say how little the
// choice matters there.
struct TModeChances {
    struct TPoint {
        std::int64_t Money = 0;
        // Per target level (index t - 1, S+1 .. E) and mode: 1 - the chance,
        // which keeps its digits where the chance is near 1; none where the
        // money does not pay for the mode's attempt.
        std::array<std::array<std::optional<double>, RefineModeCount>, MaxLevel> Falls{};

        std::optional<double> Chance(int TargetLevel, TRefineMode Mode) const {
            const std::optional<double>& Short = Falls[std::size_t(TargetLevel - 1)][Mode];
            return Short ? std::optional(1 - *Short) : std::nullopt;
        }
    };

    // In the order asked.
    std::vector<TPoint> Points;
};
