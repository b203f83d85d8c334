#pragma once

#include "ui/oddswindow/BudgetMapPlot.h"
#include "ui/oddswindow/PlotView.h"

#include <array>

// The plan of the best chance within a budget as a map (BudgetMapPlot.h):
// the money left across on a log scale, the level up, each cell in the
// colour of the stone taken there; a legend names the four. Pointing at a
// cell names its level, the range of money it lies in and the stone. While
// there is no plan, a line in the middle says why.
class TBudgetMap final : public TPlotView {
    Q_OBJECT
public:
    explicit TBudgetMap(QWidget* Parent = nullptr);

    void ShowPlan(const TBudgetPlan& Plan);
    // No plan, and the reason in its place.
    void ShowMessage(const QString& Text);

    const TBudgetMapPlot& Shown() const { return Plot; }
    QString Message() const;

    QCPColorMap* const Cells;
    // Empty, for the legend's entries: one per mode, in its colour.
    const std::array<QCPBars*, 4> LegendEntries;

private:
    TBudgetMapPlot Plot;
    QCPItemText* const MessageText;
};
