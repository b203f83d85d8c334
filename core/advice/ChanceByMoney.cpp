/*
 * Fills a table of chances of falling short, by level and money in grid units, with one sweep, and
 * answers later questions by reading it. Both public sweeps go through Make, which differs for
 * them only in the grid's step limit and the first row kept. The step counts build their grid the
 * same way, so a progress total matches the sweep that follows. Where attempts cost nothing, the
 * table is filled with zeros without sweeping.
 */
#include "advice/ChanceByMoney.h"

#include <algorithm>
#include <cassert>

namespace {

std::optional<TRefineMode> FreeModeOf(const TRefinePrices& Prices) {
    for (TRefineMode Mode : AllModes)
        if (Prices.AttemptPrice(Mode) == 0)
            return Mode;
    return std::nullopt;
}

// A fixed plan cannot switch to a free mode, so a single priced target makes its chance depend on
// money. Modes are looked up by target level: a climb from 0 to 3 checks 1, 2 and 3.
bool FreeThroughout(const TRefinePlan& Plan, const TRefinePrices& Prices) {
    for (int Target = Plan.StartLevel + 1; Target <= Plan.EndLevel; ++Target)
        if (Prices.AttemptPrice(Plan.ModeAt(Target)) != 0)
            return false;
    return true;
}

// The dearest attempt on the grid, in units: how far back advice reads.
std::int64_t Span(const TMoneyGrid& Grid) {
    // Stays 0 when no mode is affordable, and then only the top row is needed.
    std::int64_t Dearest = 0;
    for (TRefineMode Mode : AllModes)
        if (Grid.Affordable(Mode))
            Dearest = std::max(Dearest, Grid.CostUnits[Mode]);
    return Dearest;
}

} // namespace

TMoneyGrid TChanceByMoney::GridOf(const TBudgetClimb& Climb, const std::optional<TRefinePlan>& Plan,
                                  bool EveryRow) {
    TBudgetClimb Swept = Climb;
    // Only ever lowers the limit: 1,000,000 steps become 524,288, while 100,000 stay as they are.
    if (EveryRow)
        Swept.Limits.MaxSteps = std::min(Swept.Limits.MaxSteps, MaxTableSteps);
    return Plan ? GridForPlan(Swept, *Plan) : GridForBest(Swept);
}

std::int64_t TChanceByMoney::StepsOfSweep(const TBudgetClimb& Climb,
                                          const std::optional<TRefinePlan>& Plan) {
    return ::SweepSteps(GridOf(Climb, Plan, true));
}

std::int64_t TChanceByMoney::StepsOfSweepAt(const TBudgetClimb& Climb,
                                            const std::optional<TRefinePlan>& Plan) {
    return ::SweepSteps(GridOf(Climb, Plan, false));
}

std::optional<TChanceByMoney> TChanceByMoney::Sweep(const TBudgetClimb& Climb,
                                                    const std::optional<TRefinePlan>& Plan,
                                                    TSweepControl* Control) {
    return Make(Climb, Plan, Control, true);
}

std::optional<TChanceByMoney> TChanceByMoney::SweepAt(const TBudgetClimb& Climb,
                                                      const std::optional<TRefinePlan>& Plan,
                                                      TSweepControl* Control) {
    return Make(Climb, Plan, Control, false);
}

std::optional<TChanceByMoney> TChanceByMoney::Make(const TBudgetClimb& Climb,
                                                   const std::optional<TRefinePlan>& Plan,
                                                   TSweepControl* Control, bool EveryRow) {
    assert(IsClimb(Climb.StartLevel, Climb.EndLevel));
    assert(!Plan || (Plan->StartLevel == Climb.StartLevel && Plan->EndLevel == Climb.EndLevel));
    TChanceByMoney Table;
    Table.Start = Climb.StartLevel;
    Table.End = Climb.EndLevel;
    Table.Paid = Climb.Prices;
    Table.Fixed = Plan;
    Table.MoneyGrid = GridOf(Climb, Plan, EveryRow);
    // The end level has no entry of its own, since Falls answers 0 there.
    const int States = Climb.EndLevel - Climb.StartLevel;
    if (!Plan)
        Table.Free = FreeModeOf(Climb.Prices);
    if (Table.Free || (Plan && FreeThroughout(*Plan, Climb.Prices))) {
        // The end is reached surely from anywhere with any money: one row of
        // certainties serves all of it.
        if (Control && !Control->Report(::SweepSteps(Table.MoneyGrid)))
            return std::nullopt;
        Table.Rows.States = States;
        Table.Rows.Falls.assign(std::size_t(States) * std::size_t(Table.MoneyGrid.Steps + 1), 0.0);
        return Table;
    }

    // Every level is kept whichever the item's: the sweep is the same.
    TBudgetClimb Swept = Climb;
    Swept.ItemLevel = std::nullopt;
    const money_sweep::TSweepSetup Setup =
        Plan ? SweepForPlan(Swept, *Plan, Table.MoneyGrid) : SweepForBest(Swept, Table.MoneyGrid);
    // Advice at the full budget reads the rows one attempt's cost below the top: with 1000 steps
    // and a dearest attempt of 30 units, rows from 970 on.
    Table.Rows.From = EveryRow ? 0 : Table.MoneyGrid.Steps - Span(Table.MoneyGrid);
    if (!money_sweep::SweepToEnd(money_sweep::FastestSweepBuild(), Setup, Control, nullptr,
                                 Climb.StartLevel, &Table.Rows))
        return std::nullopt;
    return Table;
}

bool TChanceByMoney::Keeps(std::int64_t Units) const {
    if (Rows.States == 0)
        return false;
    // Each row holds one value per level, so 372 values for 12 levels make 31 rows. Without levels
    // the division would be by zero, hence the check above.
    const std::int64_t Kept = std::int64_t(Rows.Falls.size()) / Rows.States;
    return Units >= Rows.From && Units < Rows.From + Kept;
}

double TChanceByMoney::Falls(int Level, std::int64_t Units) const {
    assert(Level >= Start && Level <= End && Keeps(Units));
    // Must come before the read, as the index End - Start lies past the row's last level.
    if (Level == End)
        return 0;
    return Rows.At(Level - Start, Units);
}
