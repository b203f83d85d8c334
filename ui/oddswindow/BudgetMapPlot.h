#pragma once

#include "budget/BudgetPlan.h"
#include "ui/oddswindow/AxisTick.h"

#include <QPointF>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// What the map of a budget plan shows, in the plot's own coordinates, apart
// from how it is drawn: x is log10 of the money left, from a little below
// the cheapest attempt the plan makes up to the budget; y the target level,
// each level a band from t - 1/2 to t + 1/2. The map is a grid of cells,
// MoneyCells across and RowsPerLevel to a level, each holding the mode the
// plan takes at its level and at the money of its middle, or none where
// that money pays for no attempt.
class TBudgetMapPlot {
public:
    static constexpr int MoneyCells = 480;
    // Two rows to a level, so that a climb of a single level still has a
    // band to draw: a colour map's cells sit centred on its range's ends.
    static constexpr int RowsPerLevel = 2;

    void ShowPlan(const TBudgetPlan& Plan);
    void Clear();

    const std::optional<TBudgetPlan>& Plan() const { return Shown; }
    // Whether the plan makes any attempt at all.
    bool HasRanges() const;

    double MoneyFrom() const { return XFrom; }
    double MoneyTo() const { return XTo; }
    double LevelFrom() const;
    double LevelTo() const;
    int LevelRows() const;
    // Where the first and the last cell's middle lie, as a colour map's
    // range gives them.
    double FirstCellX() const;
    double LastCellX() const;
    double FirstRowY() const;
    double LastRowY() const;
    // The money a column of cells stands for, and the level of a row.
    std::int64_t MoneyOfColumn(int Column) const;
    int LevelOfRow(int Row) const;
    std::optional<TRefineMode> ModeOfCell(int Column, int Row) const;

    const std::vector<TAxisTick>& MoneyTicks() const { return XTicks; }
    const std::vector<TAxisTick>& LevelTicks() const { return YTicks; }

    // "+4 → +5, от 8 320 000 до 10 000 000 000: небесный камень" for the
    // point At; empty off the map.
    QString HoverText(QPointF At) const;

    static QString MoneyTitle();
    static QString LevelTitle();

private:
    std::int64_t MoneyAt(double X) const;

    std::optional<TBudgetPlan> Shown;
    double XFrom = 0;
    double XTo = 1;
    std::vector<TAxisTick> XTicks;
    std::vector<TAxisTick> YTicks;
};
