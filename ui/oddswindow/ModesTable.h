#pragma once

#include "odds/OddsReport.h"

#include <QWidget>

#include <array>

class QAction;
class QTableWidget;

// The exact figures of one climb in all four modes side by side, a column a
// mode: the mean and the P50, P90 and P99 attempts, the mirage cost at the
// mean, P50 and P90, the stone cost in roubles at the mean, and the chance
// of reaching the end level within the budget. The mode with the cheapest
// mean mirage cost is marked. Every row has a tooltip.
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

    explicit TModesTable(QWidget* Parent);

    // Reports in the order of AllModes. At a mirage price of 0 every mode
    // costs nothing: none is marked. Where the price or the budget is not
    // known (its field holds no valid value), the rows that depend on it
    // read "—", and no mode is marked either.
    void Show(const std::array<TOddsReport, AllModes.size()>& Reports, bool PriceKnown = true,
              bool BudgetKnown = true);
    // No climb: every figure reads "—".
    void ShowNone();

    QTableWidget* const Table;
    // Copies the selected cells (Ctrl+C, the right-click menu).
    QAction* const CopyAction;

protected:
    void resizeEvent(QResizeEvent* Event) override;
};
