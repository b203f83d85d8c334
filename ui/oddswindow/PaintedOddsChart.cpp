/*
 * Draws the odds chart with QPainter from the figures that Plot holds. The Show and Clear methods
 * only pass data to Plot and ask for a repaint; paintEvent then works out the plot area afresh and
 * paints axes, series, chance curve, legend and hover text in that order, so later layers lie over
 * earlier ones. ToWidget is the single mapping from values to pixels, and mouseMoveEvent inverts
 * its horizontal half to find the attempts under the pointer. The painting helpers share one
 * painter, so the pen and brush one of them leaves behind reach the next.
 */
#include "PaintedOddsChart.h"

#include "Colour.h"
#include "QtColour.h"
#include "WindowLook.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

constexpr qreal Margin = 4;
constexpr qreal TopRoom = 10;     // half a label above the top line
constexpr qreal TextGap = 3;      // between a label and what it names
constexpr qreal NoShareAxis = 12; // the right margin while no series shows
constexpr qreal LegendLine = 20;  // a legend entry's sample
constexpr qreal LegendGap = 12;   // between legend entries
constexpr qreal RunDiameter = 9;
constexpr QPointF HoverOffset(8, 6);

// A cosmetic pen keeps its width in pixels whatever transform the painter has.
QPen Pen(const QColor& Colour, qreal Width, Qt::PenStyle Style = Qt::SolidLine) {
    QPen Line(Colour, Width, Style);
    Line.setCosmetic(true);
    return Line;
}

// Without ticks the result is 0, so the margin built on it shrinks to the title and the gaps.
qreal WidestLabel(const QFontMetricsF& Metrics, const std::vector<TOddsPlot::TTick>& Ticks) {
    qreal Widest = 0;
    for (const TOddsPlot::TTick& Tick : Ticks)
        Widest = std::max(Widest, Metrics.horizontalAdvance(Tick.Label));
    return Widest;
}

// Serves the plot and the legend alike, so the two look the same. It leaves its pen and brush set
// on the painter.
void PaintRun(QPainter& Painter, QPointF Centre) {
    Painter.setPen(Pen(Qt::white, 1));
    Painter.setBrush(TOddsPlot::RunColour);
    Painter.drawEllipse(Centre, RunDiameter / 2, RunDiameter / 2);
}

} // namespace

TPaintedOddsChart::TPaintedOddsChart(QWidget* Parent) : QWidget(Parent) {
    setFont(WindowFont());
    // Without tracking, move events would come only while a button is held and the hover text
    // would not follow the pointer.
    setMouseTracking(true);
    // Qt no longer clears the background, so paintEvent has to fill the whole widget before
    // anything else.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaintedOddsChart::ShowClimb(const TOddsReport& Report) {
    Plot.ShowClimb(Report);
    update();
}

void TPaintedOddsChart::ShowRuns(std::span<const std::int64_t> Attempts) {
    Plot.ShowRuns(Attempts);
    update();
}

void TPaintedOddsChart::ShowSeries(const TSeriesResult& Series) {
    Plot.ShowSeries(Series);
    update();
}

void TPaintedOddsChart::ClearSeries() {
    Plot.ClearSeries();
    update();
}

int TPaintedOddsChart::LegendHeight() const {
    return fontMetrics().height() + 2 * int(TextGap);
}

// Depends on the font and on Plot's labels, so it is computed anew rather than stored: the right
// edge moves in when a series appears. With a line height of 16 the bottom margin is 4 + 22 + 16 +
// 3 + 16 + 3 = 64 pixels, for the legend, the axis title and the tick labels. In a tiny widget the
// width or height can come out negative, which paintEvent checks.
QRectF TPaintedOddsChart::PlotArea() const {
    const QFontMetricsF Metrics(font());
    const qreal Line = Metrics.height();
    const qreal Left =
        Margin + Line + TextGap + WidestLabel(Metrics, TOddsPlot::ChanceTicks()) + TextGap;
    const qreal Right = Plot.SeriesShown() ? Margin + Line + TextGap +
                                                 WidestLabel(Metrics, Plot.ShareTicks()) + TextGap
                                           : NoShareAxis;
    const qreal Bottom = Margin + LegendHeight() + Line + TextGap + Line + TextGap;
    return QRectF(QPointF(Left, TopRoom), QPointF(width() - Right, height() - Bottom));
}

// Top is the value at the area's upper edge, which lets one function serve both the percent scale
// and the share scale; it must not be 0. With an area 400 wide from x = 50 and attempts from 0 to
// 200, the value 50 lands at 50 + 50 / 200 * 400 = 150. Y is subtracted from the bottom because
// widget coordinates grow downwards.
QPointF TPaintedOddsChart::ToWidget(QRectF Area, QPointF Value, double Top) const {
    // The floor keeps the division finite when the attempts range has no width.
    const double Span = std::max(Plot.AttemptsTo() - Plot.AttemptsFrom(), 1e-9);
    return {Area.left() + (Value.x() - Plot.AttemptsFrom()) / Span * Area.width(),
            Area.bottom() - Value.y() / Top * Area.height()};
}

void TPaintedOddsChart::paintEvent(QPaintEvent*) {
    QPainter Painter(this);
    Painter.fillRect(rect(), QColorOf(clWindowBackground));
    Painter.setRenderHint(QPainter::Antialiasing);
    const QRectF Area = PlotArea();
    if (Area.width() <= 0 || Area.height() <= 0)
        return;
    PaintAxes(Painter, Area);
    if (Plot.HasClimb()) {
        Painter.save();
        // One run's diameter is added at the left, top and right so that a run on those edges is
        // not cut; the bottom stays at the axis, keeping the drawing off the tick labels.
        Painter.setClipRect(Area.adjusted(-RunDiameter, -RunDiameter, RunDiameter, 0));
        if (Plot.SeriesShown())
            PaintSeries(Painter, Area);
        PaintChance(Painter, Area);
        Painter.restore();
    }
    // Comes after restore, since the legend lies below the clipped area.
    PaintLegend(Painter);
    if (!Hover.isEmpty()) {
        Painter.setPen(Qt::white);
        // drawText takes the baseline, so the ascent is added to put the top of the text at
        // HoverOffset.
        Painter.drawText(Area.topLeft() + HoverOffset + QPointF(0, fontMetrics().ascent()), Hover);
    }
}

void TPaintedOddsChart::PaintAxes(QPainter& Painter, QRectF Area) const {
    const QFontMetricsF Metrics(font());
    const qreal Line = Metrics.height();
    Painter.setPen(Pen(TOddsPlot::GridColour, 1));
    // Only outlines the area because the painter has no brush yet; after PaintSeries or PaintRun
    // it would be filled.
    Painter.drawRect(Area);

    for (const TOddsPlot::TTick& Tick : TOddsPlot::ChanceTicks()) {
        const qreal Y = ToWidget(Area, {0, Tick.At}, TOddsPlot::FullChancePercent).y();
        Painter.setPen(Pen(TOddsPlot::GridColour, 1));
        Painter.drawLine(QPointF(Area.left(), Y), QPointF(Area.right(), Y));
        Painter.setPen(Qt::white);
        const qreal Width = Metrics.horizontalAdvance(Tick.Label);
        // The text ends TextGap left of the axis. Half the ascent less one pixel centres it on the
        // grid line: with an ascent of 12 and Y = 100 the baseline is 105.
        Painter.drawText(QPointF(Area.left() - TextGap - Width, Y + Metrics.ascent() / 2 - 1),
                         Tick.Label);
    }
    for (const TOddsPlot::TTick& Tick : Plot.AttemptsTicks()) {
        // Only x is used; the Top of 1 merely gives the unused y a divisor.
        const qreal X = ToWidget(Area, {Tick.At, 0}, 1).x();
        Painter.setPen(Pen(TOddsPlot::GridColour, 1));
        Painter.drawLine(QPointF(X, Area.top()), QPointF(X, Area.bottom()));
        Painter.setPen(Qt::white);
        const qreal Width = Metrics.horizontalAdvance(Tick.Label);
        Painter.drawText(QPointF(X - Width / 2, Area.bottom() + TextGap + Metrics.ascent()),
                         Tick.Label);
    }
    // The share scale gets labels but no lines of its own, as the horizontal grid belongs to the
    // chance scale.
    if (Plot.SeriesShown()) {
        for (const TOddsPlot::TTick& Tick : Plot.ShareTicks()) {
            const qreal Y = ToWidget(Area, {0, Tick.At}, Plot.ShareTop()).y();
            Painter.drawText(QPointF(Area.right() + TextGap, Y + Metrics.ascent() / 2 - 1),
                             Tick.Label);
        }
    }

    Painter.setPen(Qt::white);
    const QString Attempts = TOddsPlot::AttemptsTitle();
    Painter.drawText(QPointF(Area.center().x() - Metrics.horizontalAdvance(Attempts) / 2,
                             Area.bottom() + TextGap + Line + TextGap + Metrics.ascent()),
                     Attempts);
    // The vertical titles read upwards on the left and downwards on the right.
    const QString Chance = TOddsPlot::ChanceTitle();
    // The origin moves to the start of the text before the turn; rotating first would turn the
    // shift as well. Read upwards, the title starts half its length below the centre: 80 pixels
    // long around y = 150, it runs from 190 to 110.
    Painter.save();
    Painter.translate(Margin + Metrics.ascent(),
                      Area.center().y() + Metrics.horizontalAdvance(Chance) / 2);
    Painter.rotate(-90);
    Painter.drawText(QPointF(0, 0), Chance);
    Painter.restore();
    if (Plot.SeriesShown()) {
        const QString Share = TOddsPlot::ShareTitle();
        Painter.save();
        Painter.translate(width() - Margin - Metrics.ascent(),
                          Area.center().y() - Metrics.horizontalAdvance(Share) / 2);
        Painter.rotate(90);
        Painter.drawText(QPointF(0, 0), Share);
        Painter.restore();
    }
}

void TPaintedOddsChart::PaintSeries(QPainter& Painter, QRectF Area) const {
    const QList<QPointF>& Bars = Plot.HistogramTop();
    Painter.setPen(Pen(TOddsPlot::HistogramLine, 1));
    Painter.setBrush(TOddsPlot::HistogramFill);
    // Each bar takes four points, of which the second and the fourth serve as its top left and
    // bottom right corners. Eight points give bars at 0 and 4; an incomplete group at the end is
    // skipped.
    for (qsizetype Corner = 0; Corner + 3 < Bars.size(); Corner += 4)
        Painter.drawRect(QRectF(ToWidget(Area, Bars[Corner + 1], Plot.ShareTop()),
                                ToWidget(Area, Bars[Corner + 3], Plot.ShareTop())));
    const QList<QPointF>& Exact = Plot.ExactShare();
    Painter.setPen(Pen(TOddsPlot::ExactShareColour, 1.5));
    for (qsizetype End = 0; End + 1 < Exact.size(); ++End)
        Painter.drawLine(ToWidget(Area, Exact[End], Plot.ShareTop()),
                         ToWidget(Area, Exact[End + 1], Plot.ShareTop()));
}

void TPaintedOddsChart::PaintChance(QPainter& Painter, QRectF Area) const {
    const std::vector<TOddsPlot::TMarkerStyle>& Styles = TOddsPlot::MarkerStyles();
    // Styles and MarkerXs are paired by index, so MarkerXs needs an entry for each style.
    for (std::size_t I = 0; I < Styles.size(); ++I) {
        const qreal X = ToWidget(Area, {Plot.MarkerXs()[I], 0}, 1).x();
        Painter.setPen(Pen(Styles[I].Colour, 1.5, Qt::DashLine));
        Painter.drawLine(QPointF(X, Area.top()), QPointF(X, Area.bottom()));
    }
    QPainterPath Curve;
    for (const QPointF& Point : Plot.Curve()) {
        const QPointF At = ToWidget(Area, Point, TOddsPlot::FullChancePercent);
        // The first point has to be a moveTo, or the path would start with a line from the
        // widget's origin.
        if (Curve.elementCount() == 0)
            Curve.moveTo(At);
        else
            Curve.lineTo(At);
    }
    Painter.setPen(Pen(TOddsPlot::CurveColour, 2));
    // PaintSeries leaves the histogram's brush set, and drawPath would fill the curve with it.
    Painter.setBrush(Qt::NoBrush);
    Painter.drawPath(Curve);
    for (const QPointF& Run : Plot.Runs())
        PaintRun(Painter, ToWidget(Area, Run, TOddsPlot::FullChancePercent));
}

void TPaintedOddsChart::PaintLegend(QPainter& Painter) const {
    enum TSample { sDashed, sRun, sBar, sLine };
    struct TEntry {
        QString Name;
        QColor Colour;
        TSample Sample;
    };
    // The entries are gathered first because centring needs their total width before the first is
    // drawn.
    std::vector<TEntry> Entries;
    if (Plot.SeriesShown()) {
        Entries.push_back({TOddsPlot::SeriesName(), TOddsPlot::HistogramFill, sBar});
        Entries.push_back({TOddsPlot::ExactShareName(), TOddsPlot::ExactShareColour, sLine});
    }
    for (const TOddsPlot::TMarkerStyle& Style : TOddsPlot::MarkerStyles())
        Entries.push_back({Style.Name, Style.Colour, sDashed});
    Entries.push_back({TOddsPlot::RunsName(), TOddsPlot::RunColour, sRun});

    const QFontMetricsF Metrics(font());
    qreal Total = 0;
    for (const TEntry& Entry : Entries)
        Total += LegendLine + TextGap + Metrics.horizontalAdvance(Entry.Name) + LegendGap;
    // No gap follows the last entry. Names 50 and 70 wide give 85 + 105 - 12 = 178, so in a widget
    // 400 wide the row starts at 111.
    Total -= LegendGap;
    // A legend wider than the widget starts at the margin and runs off at the right, keeping its
    // first entries in view.
    qreal X = std::max(Margin, (width() - Total) / 2);
    const qreal Middle = height() - Margin - LegendHeight() / 2.0;
    for (const TEntry& Entry : Entries) {
        const QPointF From(X, Middle);
        const QPointF To(X + LegendLine, Middle);
        switch (Entry.Sample) {
        case sDashed:
            Painter.setPen(Pen(Entry.Colour, 1.5, Qt::DashLine));
            Painter.drawLine(From, To);
            break;
        case sLine:
            Painter.setPen(Pen(Entry.Colour, 1.5));
            Painter.drawLine(From, To);
            break;
        case sBar:
            Painter.setPen(Pen(TOddsPlot::HistogramLine, 1));
            Painter.setBrush(Entry.Colour);
            Painter.drawRect(QRectF(X + 2, Middle - 5, LegendLine - 4, 10));
            break;
        case sRun:
            PaintRun(Painter, (From + To) / 2);
            break;
        }
        // The steps of X here and after the name must add up to what Total counts per entry, or
        // the row drifts off centre.
        X += LegendLine + TextGap;
        Painter.setPen(Qt::white);
        Painter.drawText(QPointF(X, Middle + Metrics.ascent() / 2 - 1), Entry.Name);
        X += Metrics.horizontalAdvance(Entry.Name) + LegendGap;
    }
}

void TPaintedOddsChart::mouseMoveEvent(QMouseEvent* Event) {
    QWidget::mouseMoveEvent(Event);
    const QRectF Area = PlotArea();
    const QPointF At = Event->position();
    QString Now;
    if (Plot.HasClimb() && Area.contains(At)) {
        // The reverse of ToWidget: with an area 400 wide from x = 50 and attempts from 0 to 200,
        // the pointer at 150 gives 0.25 and so 50 attempts.
        const double Fraction = (At.x() - Area.left()) / Area.width();
        Now = Plot.HoverText(Plot.AttemptsFrom() +
                             Fraction * (Plot.AttemptsTo() - Plot.AttemptsFrom()));
    }
    // Pointer moves that leave the text as it is cause no repaint.
    if (Now != Hover) {
        Hover = Now;
        update();
    }
}

// No move event arrives once the pointer is outside the widget, so the text is cleared here.
void TPaintedOddsChart::leaveEvent(QEvent* Event) {
    QWidget::leaveEvent(Event);
    if (!Hover.isEmpty()) {
        Hover.clear();
        update();
    }
}
