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

void TBudgetMapPlot::ShowPlan(const TBudgetPlan& Plan) {
    Shown = Plan;
    // The least money any level makes an attempt with; a free attempt counts
    // from 1, the log axis' start.
    std::int64_t Cheapest = Plan.Grid.Budget;
    for (int Target = Plan.StartLevel + 1; Target <= Plan.EndLevel; ++Target)
        if (const auto Ranges = Plan.RangesAt(Target); !Ranges.empty())
            Cheapest = std::min(Cheapest, Plan.Grid.MoneyFrom(Ranges.front().FirstUnit));
    Cheapest = std::max<std::int64_t>(Cheapest, 1);
    const std::int64_t Budget = std::max(Plan.Grid.Budget, Cheapest);
    XFrom = std::log10(double(Cheapest)) - DecadesBelowCheapest;
    XTo = std::max(std::log10(double(Budget)), XFrom + LeastDecades);
    XTicks = LogAxisTicks(std::max<std::int64_t>(1, std::int64_t(std::ceil(std::pow(10.0, XFrom)))),
                          Budget);
    YTicks.clear();
    for (int Target = Plan.StartLevel + 1; Target <= Plan.EndLevel; ++Target)
        YTicks.push_back({double(Target), LevelName(Target)});
}

void TBudgetMapPlot::Clear() {
    Shown.reset();
    XTicks.clear();
    YTicks.clear();
}

bool TBudgetMapPlot::HasRanges() const {
    if (!Shown)
        return false;
    for (int Target = Shown->StartLevel + 1; Target <= Shown->EndLevel; ++Target)
        if (!Shown->RangesAt(Target).empty())
            return true;
    return false;
}

double TBudgetMapPlot::LevelFrom() const {
    return Shown ? Shown->StartLevel + 0.5 : 0;
}

double TBudgetMapPlot::LevelTo() const {
    return Shown ? Shown->EndLevel + 0.5 : 1;
}

int TBudgetMapPlot::LevelRows() const {
    return Shown ? (Shown->EndLevel - Shown->StartLevel) * RowsPerLevel : 0;
}

double TBudgetMapPlot::FirstCellX() const {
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

std::int64_t TBudgetMapPlot::MoneyAt(double X) const {
    const double Money = std::floor(std::pow(10.0, X));
    return std::int64_t(std::clamp(Money, 0.0, double(Shown ? Shown->Grid.Budget : 0)));
}

std::int64_t TBudgetMapPlot::MoneyOfColumn(int Column) const {
    return MoneyAt(XFrom + (XTo - XFrom) * (Column + 0.5) / MoneyCells);
}

int TBudgetMapPlot::LevelOfRow(int Row) const {
    return (Shown ? Shown->StartLevel : 0) + 1 + Row / RowsPerLevel;
}

std::optional<TRefineMode> TBudgetMapPlot::ModeOfCell(int Column, int Row) const {
    if (!Shown)
        return std::nullopt;
    return Shown->ModeAt(LevelOfRow(Row), MoneyOfColumn(Column));
}

QString TBudgetMapPlot::HoverText(QPointF At) const {
    if (!Shown || At.x() < XFrom || At.x() > XTo || At.y() < LevelFrom() || At.y() > LevelTo())
        return {};
    const int Target = std::clamp(int(std::lround(At.y())), Shown->StartLevel + 1, Shown->EndLevel);
    const std::int64_t Units = Shown->Grid.UnitsOf(MoneyAt(At.x()));
    const auto Ranges = Shown->RangesAt(Target);
    for (const TMoneyRange& Range : Ranges)
        if (Units >= Range.FirstUnit && Units <= Range.LastUnit)
            return LevelName(Target) + QStringOf(", ") + MoneyRangeText(Shown->Grid, Range) +
                   QStringOf(": ") + oddstext::ModeName(Range.Mode);
    if (Ranges.empty())
        return LevelName(Target) + QStringOf(": денег не хватает ни на одну попытку");
    return LevelName(Target) + QStringOf(", меньше ") +
           oddstext::Count(Shown->Grid.MoneyFrom(Ranges.front().FirstUnit)) +
           QStringOf(": на попытку не хватает");
}
