#pragma once

#include "OddsPlot.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <span>
#include <vector>

// The odds plot (OddsPlot.h) painted by the program itself, for builds
// without Qt Charts: the same curve, lines, runs, histogram, axes and legend
// in the window's colours. Pointing at the plot names n and its chance.
class TPaintedOddsChart : public QWidget {
    Q_OBJECT
public:
    explicit TPaintedOddsChart(QWidget* Parent = nullptr);

    void ShowClimb(const TOddsReport& Report);
    void ShowRuns(std::span<const std::int64_t> Attempts);
    const std::vector<std::int64_t>& HistogramEdges() const { return Plot.HistogramEdges(); }
    void ShowSeries(const TSeriesResult& Series);
    void ClearSeries();

    const TOddsPlot& Shown() const { return Plot; }
    // Where the plot itself lies, in the widget's coordinates.
    QRectF PlotArea() const;
    // What pointing at the plot shows now; empty when not over it.
    QString HoverText() const { return Hover; }

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void leaveEvent(QEvent* Event) override;

private:
    QPointF ToWidget(QRectF Area, QPointF Value, double Top) const;
    void PaintAxes(QPainter& Painter, QRectF Area) const;
    void PaintSeries(QPainter& Painter, QRectF Area) const;
    void PaintChance(QPainter& Painter, QRectF Area) const;
    void PaintLegend(QPainter& Painter) const;
    int LegendHeight() const;

    TOddsPlot Plot;
    QString Hover;
};
