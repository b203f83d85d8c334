#pragma once

#include "RefineRules.h"

#include <array>
#include <cstdint>

inline constexpr int RefineModeCount = 4;
inline constexpr std::array<TRefineMode, RefineModeCount> RefineModes = {
    rmNoStones, rmHeavenlyStone, rmUndergroundStone, rmCreationStone};

// What one attempt costs in each mode, in the game's money: the mirage, and
// in the three stone modes the stone of that kind besides.
struct TAttemptPrices {
    std::array<std::int64_t, RefineModeCount> PerMode{}; // index: the mode

    static TAttemptPrices Of(std::int64_t Mirage, std::int64_t Heavenly, std::int64_t Underground,
                             std::int64_t Creation) {
        return {{Mirage, Mirage + Heavenly, Mirage + Underground, Mirage + Creation}};
    }

    std::int64_t operator[](TRefineMode Mode) const { return PerMode[std::size_t(Mode)]; }
};
