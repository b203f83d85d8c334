#pragma once

#include "ClimbDistribution.h"
#include "ClimbSeries.h"
#include "OddsReport.h"

#include <QChartView>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class QAreaSeries;
class QCategoryAxis;
class QGraphicsSimpleTextItem;
class QLineSeries;
class QScatterSeries;

// The chance of having reached the end level within n attempts, P(T <= n),
// over n on a logarithmic scale, with lines at the mean and the quantiles,
// the user's own runs on the curve and, once a series has run, its histogram
// over the exact share of each bin. Pointing at the plot names n and its
// chance.
class TOddsChart final : public QChartView {
    Q_OBJECT
public:
    explicit TOddsChart(QWidget* Parent = nullptr);

    // The curve of Climb; drops the runs and the series shown before.
    void ShowClimb(const TOddsReport& Report);
    void ShowRuns(std::span<const std::int64_t> Attempts);
    // The bins a series of this climb is counted into: (Edges[i], Edges[i+1]].
    const std::vector<std::int64_t>& HistogramEdges() const { return Edges; }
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
    void SetAttemptsRange(std::int64_t Low, std::int64_t High);
    void SetShareRange(double HighestPercent);

    std::optional<TClimbDistribution> Distribution;
    std::int64_t Fewest = 1; // E - S: no climb takes fewer attempts
    std::int64_t Widest = 2; // the right end of the attempts axis
    std::vector<std::int64_t> Edges;
    QAreaSeries* const Histogram;
    QCategoryAxis* const AttemptsAxis;
    QCategoryAxis* const ChanceAxis;
    QCategoryAxis* const ShareAxis;
    QGraphicsSimpleTextItem* const HoverLabel;
};
