#pragma once

#include "ui/oddswindow/BudgetMapPlot.h"
#include "ui/oddswindow/PlotView.h"

#include <array>

// The plan of the best chance within a budget as a map (BudgetMapPlot.h):
// the money left across on a log scale, the level up, each cell in the
// colour of the stone taken there, or grey where the modes are all but
// equal; a legend names the five. Pointing at a cell names its level, the
// range of money it lies in and the stone. A map whose prices the sweep
// rounded says so in its corner. While there is no plan, a line in the
// middle says why.
class TBudgetMap final : public TPlotView {
    Q_OBJECT
public:
    // The cells' value where the modes are all but equal, after the modes'.
    static constexpr int NearlyEqualCell = RefineModeCount;

    explicit TBudgetMap(QWidget* Parent = nullptr);

    void ShowAnswer(std::shared_ptr<const TBudgetAnswer> Answer, const TRefinePrices& Prices);
    // No plan, and the reason in its place.
    void ShowMessage(const QString& Text);

    const TBudgetMapPlot& Shown() const { return Plot; }
    QString Message() const;
    // "цены округлены до 200 000" on a rounded map, else empty.
    QString RoundingNote() const;

    QCPColorMap* const Cells;
    // Empty, for the legend's entries: one per mode, in its colour, and the
    // modes all but equal.
    const std::array<QCPBars*, RefineModeCount + 1> LegendEntries;

private:
    TBudgetMapPlot Plot;
    QCPItemText* const MessageText;
    QCPItemText* const RoundedText;
};
