#pragma once

#include "odds/ClimbDistribution.h"
#include "odds/OddsReport.h"
#include "series/ClimbSeries.h"
#include "ui/oddswindow/AxisTick.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// What the odds chart shows, in the plot's own coordinates, apart from how
// it is drawn: x is log10 of the attempts, the chance and the shares are in
// percent. The chance of having reached the end level within n attempts,
// P(T <= n), lines at the mean and the quantiles, the user's runs on the
// curve and, once a series has run, its histogram over the exact share of
// each bin. The attempts axis starts about where the climb's chance leaves
// 0 (at its P0.1) rather than at the fewest attempts it can take, before
// which a long climb would show decades of a flat 0 %.
class TOddsPlot {
public:
    struct TMarkerStyle {
        QString Name;
        QColor Colour;
    };

    static constexpr double FullChancePercent = 100;

    // The curve of the report's climb; drops the runs and the series shown
    // before.
    void ShowClimb(const TOddsReport& Report);
    void ShowRuns(std::span<const std::int64_t> Attempts);
    // No climb: nothing to show.
    void ClearClimb();
    void ShowSeries(const TSeriesResult& Series);
    void ClearSeries();

    bool HasClimb() const { return Distribution.has_value(); }
    // The bins a series of this climb is counted into: (Edges[i], Edges[i+1]].
    const std::vector<std::int64_t>& HistogramEdges() const { return Edges; }

    const QList<QPointF>& Curve() const { return CurvePoints; }
    // At the mean, P50, P90 and P99, in the order of MarkerStyles().
    const std::vector<double>& MarkerXs() const { return MarkerLines; }
    static const std::vector<TMarkerStyle>& MarkerStyles();
    const QList<QPointF>& Runs() const { return RunPoints; }
    // Four corners a bin, along the bars' upper edge.
    const QList<QPointF>& HistogramTop() const { return Bars; }
    // Two points a bin: its exact share.
    const QList<QPointF>& ExactShare() const { return ExactPoints; }
    bool SeriesShown() const { return !Bars.isEmpty(); }

    double AttemptsFrom() const { return XFrom; }
    double AttemptsTo() const { return XTo; }
    const std::vector<TAxisTick>& AttemptsTicks() const { return XTicks; }
    double ShareTop() const { return TopShare; }
    const std::vector<TAxisTick>& ShareTicks() const { return ShareMarks; }

    // "попыток: 12 345, шанс дойти: 6,789 %" for the point of the attempts
    // axis at X; empty before a climb.
    QString HoverText(double X) const;
    // "попыток 101–200: в серии 12,3 %, точно 12,1 %" for the series' bar
    // at X: its range of attempts, the share of the series' runs in it and
    // the exact share; empty where no bar is.
    QString BarHoverText(double X) const;
    // Where the attempts axis starts for the climb: its P0.1.
    std::int64_t AxisStart() const { return Lowest; }

    // Names and colours of what is drawn, shared by every way of drawing it.
    static QString CurveName();
    static QString RunsName();
    static QString SeriesName();
    static QString ExactShareName();
    static QString AttemptsTitle();
    static QString ChanceTitle();
    static QString ShareTitle();
    static const QColor CurveColour;
    static const QColor RunColour;
    static const QColor HistogramFill;
    static const QColor HistogramLine;
    static const QColor ExactShareColour;

private:
    // The axis and the curve from Low to High attempts.
    void SetAttemptsRange(std::int64_t Low, std::int64_t High);
    void SetShareRange(double HighestPercent);

    std::optional<TClimbDistribution> Distribution;
    std::int64_t Fewest = 1; // E - S: no climb takes fewer attempts
    std::int64_t Lowest = 1; // P0.1, where the axis starts
    std::int64_t Widest = 2; // the right end of the attempts axis
    std::vector<std::int64_t> Edges;
    QList<QPointF> CurvePoints;
    std::vector<double> MarkerLines;
    QList<QPointF> RunPoints;
    QList<QPointF> Bars;
    QList<QPointF> ExactPoints;
    // Of each bin, in percent: the series' share and the exact one.
    std::vector<double> SeriesShares;
    std::vector<double> ExactShares;
    double XFrom = 0;
    double XTo = 1;
    std::vector<TAxisTick> XTicks;
    double TopShare = 1;
    std::vector<TAxisTick> ShareMarks;
};
