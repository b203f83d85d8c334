/*
 * Turns a budget plan into the geometry and texts of a map, without drawing. ShowAnswer fixes the
 * money axis first, then the ticks, then one choice for each level and column; the cell, row and
 * hover methods read what it stored. Columns are evenly spaced in the logarithm of money, and a
 * level is centred on its target's number. ColumnMoney gives the amounts at which chances have to
 * be probed to fit the columns.
 */
#include "ui/oddswindow/BudgetMapPlot.h"

#include "ui/oddswindow/BudgetPlanWords.h"
#include "ui/oddswindow/LogAxisTicks.h"
#include "ui/oddswindow/OddsTexts.h"

#include <algorithm>
#include <cmath>

namespace {

// The map starts this far, in decades, below the cheapest attempt, so that
// the money too short for any attempt shows as a strip of its own.
constexpr double DecadesBelowCheapest = 0.15;
// The least width of the money axis, in decades, where the cheapest attempt
// is about the whole budget.
constexpr double LeastDecades = 0.3;

QString LevelName(int Target) {
    return QStringLiteral("+%1 → +%2").arg(Target - 1).arg(Target);
}

} // namespace

QString TBudgetMapPlot::MoneyTitle() {
    return QStringOf("деньги на руках (логарифмическая шкала)");
}

QString TBudgetMapPlot::LevelTitle() {
    return QStringOf("попытка");
}

TBudgetMapPlot::TMoneyAxis TBudgetMapPlot::MoneyAxisOf(const TMoneyGrid& Grid) {
    // The least money any level makes an attempt with: the cheapest price
    // the grid pays for; a free attempt counts from 1, the log axis' start.
    std::int64_t Cheapest = Grid.Budget;
    for (TRefineMode Mode : AllModes)
        if (Grid.Affordable(Mode))
            Cheapest = std::min(Cheapest, Grid.MoneyFrom(Grid.CostUnits[Mode]));
    Cheapest = std::max<std::int64_t>(Cheapest, 1);
    // Keeps both logarithms defined: a budget of 0 gives Cheapest 1 and Budget 1, and so an axis
    // from -0.15 to 0.15.
    const std::int64_t Budget = std::max(Grid.Budget, Cheapest);
    TMoneyAxis Axis;
    Axis.From = std::log10(double(Cheapest)) - DecadesBelowCheapest;
    // With a cheapest attempt of 1000 the axis starts at 2.85. A budget of 1000000 ends it at 6;
    // one of 1200 would end it at 3.08, so the least width moves the end to 3.15.
    Axis.To = std::max(std::log10(double(Budget)), Axis.From + LeastDecades);
    Axis.Top = Budget;
    return Axis;
}

std::vector<std::int64_t> TBudgetMapPlot::ColumnMoney(const TMoneyGrid& Grid) {
    const TMoneyAxis Axis = MoneyAxisOf(Grid);
    std::vector<std::int64_t> Money;
    for (int Column = 0; Column < MoneyCells; ++Column)
        Money.push_back(
            MoneyAt(Axis.From + (Axis.To - Axis.From) * (Column + 0.5) / MoneyCells, Grid));
    return Money;
}

void TBudgetMapPlot::ShowAnswer(std::shared_ptr<const TBudgetAnswer> Answer,
                                const TRefinePrices& Prices) {
    Shown = std::move(Answer);
    const TBudgetPlan& Plan = Shown->Best;
    const TMoneyAxis Axis = MoneyAxisOf(Plan.Grid);
    XFrom = Axis.From;
    XTo = Axis.To;
    // The first whole amount on the axis: a start of 2.85 is 707.9 and gives 708.
    XTicks = LogAxisTicks(std::max<std::int64_t>(1, std::int64_t(std::ceil(std::pow(10.0, XFrom)))),
                          Axis.Top);
    YTicks.clear();
    for (int Target = Plan.StartLevel + 1; Target <= Plan.EndLevel; ++Target)
        YTicks.push_back({double(Target), LevelName(Target)});
    // The modes' chances where they were asked for at these columns; the
    // plan's modes alone where not.
    const std::vector<TModeChances::TPoint>& Points = Shown->Probed.Points;
    // Probed points are matched to columns by index alone, and their count is the only sign that
    // they were made for these columns.
    const bool Weighed = Points.size() == std::size_t(MoneyCells);
    for (std::vector<TBandChoice>& Level : Choices)
        Level.clear();
    for (int Target = Plan.StartLevel + 1; Target <= Plan.EndLevel; ++Target) {
        std::vector<TBandChoice>& Level = Choices[std::size_t(Target - 1)];
        for (int Column = 0; Column < MoneyCells; ++Column) {
            if (Weighed) {
                Level.push_back(BandChoiceAt(Plan, Prices, Points[std::size_t(Column)], Target));
                continue;
            }
            // Without chances one mode at most is marked, so this choice never counts as merged
            // and its Chance stays 0.
            TBandChoice Choice;
            Choice.Mode = Plan.ModeAt(Target, MoneyOfColumn(Column));
            if (Choice.Mode)
                Choice.Near[*Choice.Mode] = true;
            Level.push_back(Choice);
        }
    }
}

void TBudgetMapPlot::Clear() {
    // XFrom and XTo keep their old values; the methods that depend on a plan test Shown first.
    Shown.reset();
    for (std::vector<TBandChoice>& Level : Choices)
        Level.clear();
    XTicks.clear();
    YTicks.clear();
}

bool TBudgetMapPlot::HasRanges() const {
    const TBudgetPlan* Best = Plan();
    if (!Best)
        return false;
    for (int Target = Best->StartLevel + 1; Target <= Best->EndLevel; ++Target)
        if (!Best->RangesAt(Target).empty())
            return true;
    return false;
}

double TBudgetMapPlot::LevelFrom() const {
    // Half a level below the first target: a plan from 3 to 5 spans 3.5 to 5.5, with the targets 4
    // and 5 in the middle of their bands.
    return Shown ? Plan()->StartLevel + 0.5 : 0;
}

double TBudgetMapPlot::LevelTo() const {
    return Shown ? Plan()->EndLevel + 0.5 : 1;
}

int TBudgetMapPlot::LevelRows() const {
    return Shown ? (Plan()->EndLevel - Plan()->StartLevel) * RowsPerLevel : 0;
}

double TBudgetMapPlot::FirstCellX() const {
    // The centre of the first column, half a cell in from the axis' edge.
    return XFrom + (XTo - XFrom) / MoneyCells / 2;
}

double TBudgetMapPlot::LastCellX() const {
    return XTo - (XTo - XFrom) / MoneyCells / 2;
}

double TBudgetMapPlot::FirstRowY() const {
    return LevelFrom() + 0.5 / RowsPerLevel;
}

double TBudgetMapPlot::LastRowY() const {
    return LevelTo() - 0.5 / RowsPerLevel;
}

std::int64_t TBudgetMapPlot::MoneyAt(double X, const TMoneyGrid& Grid) {
    const double Money = std::floor(std::pow(10.0, X));
    // The least width can carry the axis past the budget, and the power can round past it; both
    // end at the budget.
    return std::int64_t(std::clamp(Money, 0.0, double(Grid.Budget)));
}

std::int64_t TBudgetMapPlot::MoneyOfColumn(int Column) const {
    return Shown ? MoneyAt(XFrom + (XTo - XFrom) * (Column + 0.5) / MoneyCells, Plan()->Grid) : 0;
}

int TBudgetMapPlot::ColumnAt(double X) const {
    // The right edge itself computes to MoneyCells and is brought back to the last column.
    return std::clamp(int(std::floor((X - XFrom) / (XTo - XFrom) * MoneyCells)), 0, MoneyCells - 1);
}

int TBudgetMapPlot::LevelOfRow(int Row) const {
    // Rows count upwards from the lowest target, StartLevel + 1, with RowsPerLevel rows to each.
    return (Shown ? Plan()->StartLevel : 0) + 1 + Row / RowsPerLevel;
}

const TBandChoice& TBudgetMapPlot::ChoiceOfCell(int Column, int Row) const {
    return ChoicesAt(LevelOfRow(Row))[std::size_t(Column)];
}

QString TBudgetMapPlot::HoverText(QPointF At) const {
    if (!Shown || At.x() < XFrom || At.x() > XTo || At.y() < LevelFrom() || At.y() > LevelTo())
        return {};
    const TBudgetPlan& Best = *Plan();
    // In a plan from 3 to 5 the upper edge 5.5 rounds to 6, which is no target, and is held at 5.
    const int Target = std::clamp(int(std::lround(At.y())), Best.StartLevel + 1, Best.EndLevel);
    const int Column = ColumnAt(At.x());
    // A merged cell is described by the money at its column's middle, where its chance was taken;
    // the plan's ranges below are searched with the exact money under the pointer.
    if (const TBandChoice& Choice = ChoicesAt(Target)[std::size_t(Column)]; Choice.Merged())
        return LevelName(Target) + QStringOf(", около ") + oddstext::Count(MoneyOfColumn(Column)) +
               QStringOf(": ") + BandName(Choice) + QStringOf(" ") + NearlyEqualTolerance() +
               QStringOf(", шанс ") + oddstext::Percent(Choice.Chance);
    const std::int64_t Units = Best.Grid.UnitsOf(MoneyAt(At.x(), Best.Grid));
    const auto Ranges = Best.RangesAt(Target);
    for (const TMoneyRange& Range : Ranges)
        if (Units >= Range.FirstUnit && Units <= Range.LastUnit)
            return LevelName(Target) + QStringOf(", ") + MoneyRangeText(Best.Grid, Range) +
                   QStringOf(": ") + oddstext::ModeName(Range.Mode);
    if (Ranges.empty())
        return LevelName(Target) + QStringOf(": денег не хватает ни на одну попытку");
    // The money fits no range of this level, so the text names the least amount of the first one.
    return LevelName(Target) + QStringOf(", меньше ") +
           oddstext::Count(Best.Grid.MoneyFrom(Ranges.front().FirstUnit)) +
           QStringOf(": на попытку не хватает");
}
