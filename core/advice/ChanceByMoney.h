#pragma once

#include "budget/BudgetSolver.h"
#include "budget/MoneyGrid.h"
#include "budget/MoneySweep.h"
#include "budget/SweepControl.h"
#include "rules/RefinePlan.h"
#include "rules/RefinePrices.h"

#include <cstdint>
#include <optional>

// The rows a table keeps at most: 12 levels of 8 bytes, so at most 48 MB.
// Money beyond them is counted in a coarser unit.
inline constexpr std::int64_t MaxTableSteps = std::int64_t(1) << 19;

// P(L, b), the chance to reach E from an item at level L with money b, of
// one climb at its prices, for every level and every money up to a top: one
// sweep's rows kept, so that many questions about the same climb and prices
// (the advice after each result, a curve of the chance against the money)
// are answered by reading them.
//
// The chances are of the best plan by money left, or of a plan fixed in
// advance, on the grid the budget solver uses for the top (coarser where the
// rows would pass MaxTableSteps). On a rounded grid every chance is a lower
// bound of the true one, as the budget solver's are.
class TChanceByMoney {
public:
    // Every row for money 0 .. Climb.Budget, so that any money up to it can
    // be asked about; Climb.ItemLevel plays no part, every level is kept.
    // With Plan (of the climb's S and E), that plan's chances, else the best
    // plan's. Under a control it reports its steps and stops at a cancel
    // request, giving none.
    static std::optional<TChanceByMoney>
    Sweep(const TBudgetClimb& Climb, const std::optional<TRefinePlan>& Plan = std::nullopt,
          TSweepControl* Control = nullptr);
    // Only the rows that advice at exactly Climb.Budget reads, on the budget
    // solver's own grid (its limits, not MaxTableSteps): one question about
    // a large sum without the memory of every row.
    static std::optional<TChanceByMoney>
    SweepAt(const TBudgetClimb& Climb, const std::optional<TRefinePlan>& Plan = std::nullopt,
            TSweepControl* Control = nullptr);
    // The steps each sweep reports, for its progress.
    static std::int64_t StepsOfSweep(const TBudgetClimb& Climb,
                                     const std::optional<TRefinePlan>& Plan = std::nullopt);
    static std::int64_t StepsOfSweepAt(const TBudgetClimb& Climb,
                                       const std::optional<TRefinePlan>& Plan = std::nullopt);

    int StartLevel() const { return Start; }
    int EndLevel() const { return End; }
    const TRefinePrices& Prices() const { return Paid; }
    const TMoneyGrid& Grid() const { return MoneyGrid; }
    // None: the best plan's chances.
    const std::optional<TRefinePlan>& Plan() const { return Fixed; }
    // A free mode of the best plan, which reaches the end surely from
    // anywhere: no sweep was needed.
    const std::optional<TRefineMode>& FreeMode() const { return Free; }

    // Whether the rows of Units (on the grid) are kept.
    bool Keeps(std::int64_t Units) const;
    // Whether the chance at Money (0 .. the top) can be read.
    bool Covers(std::int64_t Money) const {
        return Money >= 0 && Money <= MoneyGrid.Budget && Keeps(MoneyGrid.UnitsOf(Money));
    }

    // The chance to reach E from an item at Level (S .. E; 1 at E) with
    // Money, which the table must cover.
    double Chance(int Level, std::int64_t Money) const {
        return 1 - Falls(Level, MoneyGrid.UnitsOf(Money));
    }
    // 1 - P at Level with Units on the grid, which must be kept: small
    // chances of falling short keep their digits, where 1 - P would not.
    double Falls(int Level, std::int64_t Units) const;

private:
    TChanceByMoney() = default;
    static TMoneyGrid GridOf(const TBudgetClimb& Climb, const std::optional<TRefinePlan>& Plan,
                             bool EveryRow);
    static std::optional<TChanceByMoney> Make(const TBudgetClimb& Climb,
                                              const std::optional<TRefinePlan>& Plan,
                                              TSweepControl* Control, bool EveryRow);

    int Start = 0;
    int End = 1;
    TRefinePrices Paid;
    TMoneyGrid MoneyGrid;
    std::optional<TRefinePlan> Fixed;
    std::optional<TRefineMode> Free;
    money_sweep::TKeptRows Rows;
};
