#pragma once

#include "ui/oddswindow/AxisTick.h"

#include <qcustomplot.h>

#include <QPointF>
#include <QString>

#include <functional>
#include <vector>

// A QCustomPlot chart in the windows' look, for every chart the odds window
// draws: the window's background, axes and grids in the line colour, white
// texts in the window's font, axes labelled only where their owner puts
// ticks, and the legend in a row of its own below the plot. Pointing at the
// plot shows, at its top-left corner, the text its owner gives for the
// point; the plot neither drags nor zooms.
class TPlotView : public QCustomPlot {
    Q_OBJECT
public:
    // The text for the point (Key, Value) of the bottom and left axes; an
    // empty one shows nothing.
    using THoverText = std::function<QString(QPointF At)>;

    explicit TPlotView(QWidget* Parent = nullptr);

    void SetHoverText(THoverText Text);
    // What pointing at the plot shows now; empty when not over it.
    QString HoverText() const;

    // Axis labelled at Ticks alone, with a grid line at each.
    static void SetTicks(QCPAxis* Axis, const std::vector<TAxisTick>& Ticks);
    // Lists the legend's entries again, those of Shown in their order:
    // a hidden graph leaves the legend.
    void ListInLegend(const std::vector<QCPAbstractPlottable*>& Shown);

protected:
    void mouseMoveEvent(QMouseEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    void ShowHover(const QString& Text);
    // Wraps the legend into as few rows as the chart's width allows.
    void FitLegend();

    QCPItemText* const HoverLabel;
    THoverText HoverTextAt;
};
