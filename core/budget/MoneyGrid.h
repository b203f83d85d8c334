#pragma once

#include "rules/RefinePrices.h"

#include <array>
#include <cstdint>
#include <limits>

// How fine a sweep over the money left may be: the money steps it walks, and
// the rows of its ring (the span of the dearest attempt in steps).
struct TSweepLimits {
    std::int64_t MaxSteps = 50'000'000;
    // Rows of 36 doubles: at most 38 MB.
    std::int64_t MaxRingSpan = 1 << 17;
};

// The money a sweep counts in. Money left moves by whole attempt prices, so a
// unit that divides them all (their greatest common divisor) loses nothing:
// the budget is a whole number of units and a remainder that pays for no
// attempt. Where that would be too many steps, or a ring too long, the unit
// is a multiple of it: every price is then rounded up to whole units and the
// budget down, so that what the grid deems affordable always is at the true
// prices, and a chance found on the grid is one the player can reach.
struct TMoneyGrid {
    static constexpr std::int64_t NeverAffordable = std::numeric_limits<std::int64_t>::max();

    std::int64_t Budget = 0;
    std::int64_t Unit = 1;
    bool Rounded = false;   // Unit is coarser than the prices' common divisor
    std::int64_t Steps = 0; // the budget in whole units: money runs 0 .. Steps units
    // Per mode, its price in units (0 for a free attempt), or NeverAffordable
    // for a mode the grid was not made for or that the budget never pays.
    std::array<std::int64_t, RefineModeCount> CostUnits{};

    bool Affordable(TRefineMode Mode) const { return CostUnits[Mode] <= Steps; }
    // Whether the grid is one cell of all the money, as where the budget
    // pays for no attempt that has a price, or the attempts are free.
    bool OneCell() const { return Unit > Budget; }
    // The money from which a number of units on the grid counts, and the
    // most money that still counts as that many (never more than the budget).
    std::int64_t MoneyFrom(std::int64_t Units) const { return Units * Unit; }
    std::int64_t MoneyTo(std::int64_t Units) const;
    std::int64_t UnitsOf(std::int64_t Money) const { return Money / Unit; }
};

// The grid for the modes in Uses at Prices (each attempt 0 .. 2^62) and a
// budget of 0 .. 2^62. Free modes count as affordable everywhere and take no part in
// the unit.
TMoneyGrid MakeMoneyGrid(const TRefinePrices& Prices, const std::array<bool, RefineModeCount>& Uses,
                         std::int64_t Budget, const TSweepLimits& Limits = {});
