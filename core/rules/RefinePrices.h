#pragma once

#include "rules/RefineRules.h"

#include <array>
#include <cstdint>

// The dearest stone price the program takes: far above anything traded, yet
// a climb's expected cost at it (a few times 10^22) keeps the 64-bit
// mantissa of a long double well clear of rounding trouble.
inline constexpr std::int64_t MaxStonePrice = 1'000'000'000'000'000;

// What one attempt costs in each mode, in the game's money, by TRefineMode.
// Reals, so that a price between two integers (a bound of the frontier) can
// be priced as well.
using TModeCosts = std::array<long double, 4>;

// The prices a climb is paid with, in the game's money: the mirage every
// attempt uses up, and the stone an attempt of a stone mode adds.
struct TRefinePrices {
    std::int64_t Mirage = 0;
    std::array<std::int64_t, 4> Stones{}; // by TRefineMode; Stones[rmNoStones] stays 0

    // The three stones at one price.
    static TRefinePrices OneStonePrice(std::int64_t Mirage, std::int64_t Stone) {
        return {Mirage, {0, Stone, Stone, Stone}};
    }

    // One attempt in Mode, exactly.
    std::int64_t AttemptPrice(TRefineMode Mode) const { return Mirage + Stones[Mode]; }

    TModeCosts AttemptCosts() const {
        TModeCosts Costs{};
        for (std::size_t Mode = 0; Mode < Costs.size(); ++Mode)
            Costs[Mode] = static_cast<long double>(Mirage) + static_cast<long double>(Stones[Mode]);
        return Costs;
    }

    bool operator==(const TRefinePrices&) const = default;
};
