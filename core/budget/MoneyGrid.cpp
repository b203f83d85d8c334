#include "budget/MoneyGrid.h"

#include <algorithm>
#include <cassert>
#include <numeric>

namespace {

__extension__ typedef __int128 TInt128;

std::int64_t CeilDiv(std::int64_t Numerator, std::int64_t Denominator) {
    return Numerator / Denominator + (Numerator % Denominator != 0);
}

} // namespace

std::int64_t TMoneyGrid::MoneyTo(std::int64_t Units) const {
    return std::int64_t(std::min<TInt128>(TInt128(Units) * Unit + Unit - 1, Budget));
}

TMoneyGrid MakeMoneyGrid(const TRefinePrices& Prices, const std::array<bool, RefineModeCount>& Uses,
                         std::int64_t Budget, const TSweepLimits& Limits) {
    assert(Budget >= 0 && Limits.MaxSteps >= 1 && Limits.MaxRingSpan >= 1);
    TMoneyGrid Grid;
    Grid.Budget = Budget;
    Grid.CostUnits.fill(TMoneyGrid::NeverAffordable);

    // Only the paid modes the budget can pay for at all set the unit: a
    // price beyond the budget would make it finer for nothing.
    std::int64_t Divisor = 0;
    std::int64_t Dearest = 0;
    for (TRefineMode Mode : AllModes) {
        const std::int64_t Price = Prices.AttemptPrice(Mode);
        assert(Price >= 0);
        if (Uses[Mode] && Price > 0 && Price <= Budget) {
            Divisor = std::gcd(Divisor, Price);
            Dearest = std::max(Dearest, Price);
        }
    }
    if (Divisor == 0) {
        // Nothing to pay for: whatever is used is free or out of reach, and
        // all the money is one cell.
        Grid.Unit = Budget + 1;
        Grid.Steps = 0;
        for (TRefineMode Mode : AllModes)
            if (Uses[Mode] && Prices.AttemptPrice(Mode) == 0)
                Grid.CostUnits[Mode] = 0;
        return Grid;
    }

    const std::int64_t Steps = Budget / Divisor;
    const std::int64_t Span = Dearest / Divisor;
    // The least coarsening that keeps the steps within bounds, and the
    // ring's span: the dearest price in units, or the whole budget where
    // that is shorter (a longer span is never looked back over).
    const std::int64_t ForSteps = Steps / (Limits.MaxSteps + 1) + 1;
    const std::int64_t ForRing =
        std::min(CeilDiv(Span, Limits.MaxRingSpan), Steps / (Limits.MaxRingSpan + 1) + 1);
    const std::int64_t Coarsening = std::max(ForSteps, ForRing);

    Grid.Unit = std::int64_t(TInt128(Divisor) * Coarsening);
    Grid.Rounded = Coarsening > 1;
    Grid.Steps = Budget / Grid.Unit;
    for (TRefineMode Mode : AllModes) {
        if (!Uses[Mode])
            continue;
        const std::int64_t Units = CeilDiv(Prices.AttemptPrice(Mode), Grid.Unit);
        if (Units <= Grid.Steps)
            Grid.CostUnits[Mode] = Units;
    }
    return Grid;
}
