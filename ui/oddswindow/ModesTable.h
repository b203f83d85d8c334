#pragma once

#include "odds/OddsReport.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>

class QAction;
class QTableWidget;

// The exact figures of one climb in all four modes side by side, a column a
// mode: the mean and the P50, P90 and P99 attempts, the money at the mean,
// P50 and P90, the stones' cost at the mean, and the chance of reaching the
// end level within the budget. The money is that of the mirages alone and
// the stones are reckoned in roubles, as the main window's runs reckon
// them, until a stone price is given; from then on the money is the whole
// cost of mirages and stones and the stones are in the game's money too,
// since the budget pays for both. The mode cheapest on average by the money
// shown is marked. Every row has a tooltip.
class TModesTable final : public QWidget {
    Q_OBJECT
public:
    // The width of the rows' labels, which the series' table below lines up
    // with.
    static constexpr int RowLabelWidth = 166;

    enum TRow {
        orMeanAttempts,
        orP50Attempts,
        orP90Attempts,
        orP99Attempts,
        orMeanMirageCost,
        orP50MirageCost,
        orP90MirageCost,
        orMeanStoneCost,
        orChanceWithinBudget,
        orRowCount
    };

    // What the fields hold that the money rows hang on.
    struct TPricesShown {
        bool MiragePriceKnown = true;
        bool BudgetKnown = true;
        // The stone price field holds something; a valid price in it.
        bool StonePriceGiven = false;
        std::optional<std::int64_t> StonePrice;
    };

    explicit TModesTable(QWidget* Parent);

    // Reports in the order of AllModes. Where the cheapest mode costs
    // nothing, none is marked. Where a price or the budget is not known (its
    // field holds no valid value), the rows that depend on it read "—", and
    // no mode is marked either.
    void Show(const std::array<TOddsReport, AllModes.size()>& Reports, const TPricesShown& Prices);
    // No climb: every figure reads "—".
    void ShowNone();

    QTableWidget* const Table;
    // Copies the selected cells (Ctrl+C, the right-click menu).
    QAction* const CopyAction;

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    // Marks the mode, or none, and says by what money it was judged.
    void MarkCheapest(std::optional<TRefineMode> Cheapest, bool ByWholeCost);
};
