#pragma once

#include "budget/BudgetSearch.h"
#include "ui/oddswindow/AxisTick.h"
#include "ui/oddswindow/BudgetBands.h"

#include <QPointF>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// What the map of a budget plan shows, in the plot's own coordinates, apart
// from how it is drawn: x is log10 of the money left, from a little below
// the cheapest attempt the plan makes up to the budget; y the target level,
// each level a band from t - 1/2 to t + 1/2. The map is a grid of cells,
// MoneyCells across and RowsPerLevel to a level, each holding what the plan
// advises at its level and at the money of its column (BudgetBands.h): the
// mode it takes, or the modes all but equal there, or none where that money
// pays for no attempt.
class TBudgetMapPlot {
public:
    static constexpr int MoneyCells = 480;
    // Two rows to a level, so that a climb of a single level still has a
    // band to draw: a colour map's cells sit centred on its range's ends.
    static constexpr int RowsPerLevel = 2;

    // The money of each column for a plan on Grid, known before the plan:
    // where the modes' chances are asked for (TBudgetQuestion::ProbedMoney).
    static std::vector<std::int64_t> ColumnMoney(const TMoneyGrid& Grid);

    // The answer's best plan; where it holds the modes' chances at the
    // columns' money, the bands of modes all but equal.
    void ShowAnswer(std::shared_ptr<const TBudgetAnswer> Answer, const TRefinePrices& Prices);
    void Clear();

    // None before an answer.
    const TBudgetPlan* Plan() const { return Shown ? &Shown->Best : nullptr; }
    // What the plan advises in each column at TargetLevel, as the cells show.
    const std::vector<TBandChoice>& ChoicesAt(int TargetLevel) const {
        return Choices[std::size_t(TargetLevel - 1)];
    }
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
    const TBandChoice& ChoiceOfCell(int Column, int Row) const;

    const std::vector<TAxisTick>& MoneyTicks() const { return XTicks; }
    const std::vector<TAxisTick>& LevelTicks() const { return YTicks; }

    // "+4 → +5, от 8 320 000 до 10 000 000 000: небесный камень" for the
    // point At, or where the modes are all but equal "+2 → +3, около
    // 1 230 000: почти одинаково: … (шансы …), шанс 12,34 %"; empty off the
    // map.
    QString HoverText(QPointF At) const;

    static QString MoneyTitle();
    static QString LevelTitle();

private:
    struct TMoneyAxis {
        double From = 0;
        double To = 1;
        std::int64_t Top = 1; // the money at To, 1 at least
    };
    static TMoneyAxis MoneyAxisOf(const TMoneyGrid& Grid);
    static std::int64_t MoneyAt(double X, const TMoneyGrid& Grid);
    int ColumnAt(double X) const;

    std::shared_ptr<const TBudgetAnswer> Shown;
    // Per target level (index t - 1), a choice per column.
    std::array<std::vector<TBandChoice>, MaxLevel> Choices;
    double XFrom = 0;
    double XTo = 1;
    std::vector<TAxisTick> XTicks;
    std::vector<TAxisTick> YTicks;
};
