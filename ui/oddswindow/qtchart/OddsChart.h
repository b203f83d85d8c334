#pragma once

#include "OddsPlot.h"

#include <QChartView>

#include <cstdint>
#include <span>
#include <vector>

class QAreaSeries;
class QCategoryAxis;
class QGraphicsSimpleTextItem;
class QLineSeries;
class QScatterSeries;

// The odds plot (OddsPlot.h) drawn with Qt Charts. Pointing at the plot
// names n and its chance.
class TOddsChart final : public QChartView {
    Q_OBJECT
public:
    explicit TOddsChart(QWidget* Parent = nullptr);

    // The curve of Climb; drops the runs and the series shown before.
    void ShowClimb(const TOddsReport& Report);
    void ShowRuns(std::span<const std::int64_t> Attempts);
    // The bins a series of this climb is counted into: (Edges[i], Edges[i+1]].
    const std::vector<std::int64_t>& HistogramEdges() const { return Plot.HistogramEdges(); }
    void ShowSeries(const TSeriesResult& Series);
    void ClearSeries();

    // What pointing at the plot shows now; empty when not over it.
    QString HoverText() const;

    QLineSeries* const Curve;
    QScatterSeries* const RunPoints;
    QLineSeries* const HistogramTop;
    QLineSeries* const ExactShare;
    // At the mean, P50, P90 and P99.
    std::vector<QLineSeries*> Markers;

protected:
    void mouseMoveEvent(QMouseEvent* Event) override;
    void leaveEvent(QEvent* Event) override;

private:
    void ApplyAttemptsRange();

    TOddsPlot Plot;
    QAreaSeries* const Histogram;
    QCategoryAxis* const AttemptsAxis;
    QCategoryAxis* const ChanceAxis;
    QCategoryAxis* const ShareAxis;
    QGraphicsSimpleTextItem* const HoverLabel;
};
