#pragma once

#include "ui/oddswindow/OddsPlot.h"
#include "ui/oddswindow/PlotView.h"

#include <cstdint>
#include <span>
#include <vector>

// The odds plot (OddsPlot.h) drawn: the curve of P(T <= n) on the chance
// axis, dashed lines at the mean and the quantiles, the user's runs as
// points on the curve, a series' bars and the exact shares over them on the
// share axis at the right, which shows only with them. Pointing at the plot
// names n and its chance.
class TOddsChart final : public TPlotView {
    Q_OBJECT
public:
    explicit TOddsChart(QWidget* Parent = nullptr);

    // The curve of the report's climb; drops the runs and the series shown
    // before.
    void ShowClimb(const TOddsReport& Report);
    void ShowRuns(std::span<const std::int64_t> Attempts);
    // No climb (the levels are wrong): an empty chart that says so.
    void ShowNoClimb();
    // The bins a series of this climb is counted into: (Edges[i], Edges[i+1]].
    const std::vector<std::int64_t>& HistogramEdges() const { return Plot.HistogramEdges(); }
    void ShowSeries(const TSeriesResult& Series);
    void ClearSeries();

    const TOddsPlot& Shown() const { return Plot; }

    QCPGraph* const Histogram;
    QCPGraph* const ExactShare;
    // At the mean, P50, P90 and P99, as TOddsPlot::MarkerStyles(); under the
    // curve.
    const std::vector<QCPGraph*> Markers;
    QCPGraph* const Curve;
    QCPGraph* const RunPoints;
    // In the middle of an empty chart.
    QCPItemText* const NoClimbNote;

private:
    void ShowAttemptsRange();
    void ShowSeriesParts(bool Shown);
    void ListShownInLegend();

    TOddsPlot Plot;
};
