/*
 * Draws with Qt Charts what Plot works out: the curve, the markers and the run points against the
 * chance axis at the left, and a series' histogram with its exact shares against the share axis at
 * the right. Each Show method first hands its data to Plot, then copies the resulting points,
 * range and ticks into the chart's objects. ShowClimb comes first, because it drops the runs and
 * the series shown before. The share axis and its two series are visible only between ShowSeries
 * and the next ClearSeries.
 */
#include "OddsChart.h"

#include "Colour.h"
#include "QtColour.h"
#include "WindowLook.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QScatterSeries>

namespace {

QPen Pen(const QColor& Colour, qreal Width, Qt::PenStyle Style = Qt::SolidLine) {
    QPen Line(Colour, Width, Style);
    // A cosmetic pen keeps its width in pixels whatever the view's transformation.
    Line.setCosmetic(true);
    return Line;
}

QCategoryAxis* MakeAxis() {
    auto* Axis = new QCategoryAxis;
    // Puts each label at its tick's value; by default a category axis centres it between two
    // values.
    Axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    Axis->setLabelsColor(Qt::white);
    Axis->setLabelsFont(WindowFont());
    Axis->setLinePenColor(TOddsPlot::GridColour);
    Axis->setGridLineColor(TOddsPlot::GridColour);
    Axis->setTitleBrush(Qt::white);
    Axis->setTitleFont(WindowFont());
    return Axis;
}

// Sets Axis's labels to Ticks.
void SetTicks(QCategoryAxis* Axis, const std::vector<TOddsPlot::TTick>& Ticks) {
    // The old labels go first because a category axis ignores a label it already has. The loop
    // runs over a copy of the list, so removing from the axis does not disturb it.
    for (const QString& Label : Axis->categoriesLabels())
        Axis->remove(Label);
    // The axis takes only distinct labels at rising values, so Ticks must be in ascending order.
    for (const TOddsPlot::TTick& Tick : Ticks)
        Axis->append(Tick.Label, Tick.At);
}

} // namespace

// Histogram is built from HistogramTop, which therefore has to be declared before it in the class.
TOddsChart::TOddsChart(QWidget* Parent)
    : QChartView(new QChart, Parent), Curve(new QLineSeries), RunPoints(new QScatterSeries),
      HistogramTop(new QLineSeries(this)), ExactShare(new QLineSeries),
      Histogram(new QAreaSeries(HistogramTop)), AttemptsAxis(MakeAxis()), ChanceAxis(MakeAxis()),
      ShareAxis(MakeAxis()), HoverLabel(new QGraphicsSimpleTextItem) {
    QChart* View = chart();
    View->setBackgroundBrush(QColorOf(clWindowBackground));
    View->setBackgroundRoundness(0);
    View->setMargins(QMargins(4, 4, 4, 4));
    View->legend()->setLabelColor(Qt::white);
    View->legend()->setFont(WindowFont());
    View->legend()->setAlignment(Qt::AlignBottom);
    setRenderHint(QPainter::Antialiasing);
    setBackgroundBrush(QColorOf(clWindowBackground));
    setMouseTracking(true);

    AttemptsAxis->setTitleText(TOddsPlot::AttemptsTitle());
    ChanceAxis->setTitleText(TOddsPlot::ChanceTitle());
    ShareAxis->setTitleText(TOddsPlot::ShareTitle());
    ChanceAxis->setRange(0, TOddsPlot::FullChancePercent);
    SetTicks(ChanceAxis, TOddsPlot::ChanceTicks());
    View->addAxis(AttemptsAxis, Qt::AlignBottom);
    View->addAxis(ChanceAxis, Qt::AlignLeft);
    View->addAxis(ShareAxis, Qt::AlignRight);
    ShareAxis->setVisible(false);
    // The chance axis already draws horizontal grid lines; a second set at other heights would
    // cross the plot.
    ShareAxis->setGridLineVisible(false);

    // The area series only borrows its upper line; the view keeps it.
    Histogram->setName(TOddsPlot::SeriesName());
    Histogram->setBrush(TOddsPlot::HistogramFill);
    Histogram->setPen(Pen(TOddsPlot::HistogramLine, 1));
    ExactShare->setName(TOddsPlot::ExactShareName());
    ExactShare->setPen(Pen(TOddsPlot::ExactShareColour, 1.5));
    // A series can be attached only to axes of its own chart, so the axes are added above and each
    // series is added before it is attached.
    for (QAbstractSeries* Share : std::initializer_list<QAbstractSeries*>{Histogram, ExactShare}) {
        View->addSeries(Share);
        Share->attachAxis(AttemptsAxis);
        Share->attachAxis(ShareAxis);
    }

    Curve->setName(TOddsPlot::CurveName());
    Curve->setPen(Pen(TOddsPlot::CurveColour, 2));
    // ShowClimb pairs these markers with MarkerXs() by index, so both must have the same order and
    // length.
    for (const TOddsPlot::TMarkerStyle& Style : TOddsPlot::MarkerStyles()) {
        auto* Marker = new QLineSeries;
        Marker->setName(Style.Name);
        Marker->setPen(Pen(Style.Colour, 1.5, Qt::DashLine));
        Markers.push_back(Marker);
    }
    RunPoints->setName(TOddsPlot::RunsName());
    RunPoints->setColor(TOddsPlot::RunColour);
    RunPoints->setBorderColor(Qt::white);
    RunPoints->setMarkerSize(9);
    // Everything measured in percent of chance shares the left axis, unlike the two share series
    // above.
    std::vector<QAbstractSeries*> OnChance = {Curve};
    OnChance.insert(OnChance.end(), Markers.begin(), Markers.end());
    OnChance.push_back(RunPoints);
    for (QAbstractSeries* Series : OnChance) {
        View->addSeries(Series);
        Series->attachAxis(AttemptsAxis);
        Series->attachAxis(ChanceAxis);
    }

    // The chance axis names the curve already; the legend has room for the rest.
    View->legend()->markers(Curve).front()->setVisible(false);

    HoverLabel->setBrush(Qt::white);
    HoverLabel->setFont(WindowFont());
    // The label is an item of the scene beside the chart, not part of it, and needs a higher Z
    // value to lie on top.
    HoverLabel->setZValue(10);
    scene()->addItem(HoverLabel);
    HoverLabel->hide();
    // Starts with the histogram, its exact shares and their axis hidden.
    ClearSeries();
}

void TOddsChart::ShowClimb(const TOddsReport& Report) {
    Plot.ShowClimb(Report);
    Curve->replace(Plot.Curve());
    for (std::size_t I = 0; I < Markers.size(); ++I) {
        // A marker is a vertical line of two points, from 0 to the full chance at the same X.
        const double X = Plot.MarkerXs()[I];
        Markers[I]->replace({{X, 0}, {X, TOddsPlot::FullChancePercent}});
    }
    RunPoints->clear();
    // Applied after the curve and the markers have their points, with the range Plot now gives for
    // the new climb.
    ApplyAttemptsRange();
    ClearSeries();
}

void TOddsChart::ShowRuns(std::span<const std::int64_t> Attempts) {
    Plot.ShowRuns(Attempts);
    RunPoints->replace(Plot.Runs());
    // The range is read again because Plot now has the runs as well.
    ApplyAttemptsRange();
}

void TOddsChart::ShowSeries(const TSeriesResult& Series) {
    Plot.ShowSeries(Series);
    HistogramTop->replace(Plot.HistogramTop());
    ExactShare->replace(Plot.ExactShare());
    // The first category begins at the start value, so that is set to the low end of the range.
    ShareAxis->setRange(0, Plot.ShareTop());
    ShareAxis->setStartValue(0);
    SetTicks(ShareAxis, Plot.ShareTicks());
    Histogram->setVisible(true);
    ExactShare->setVisible(true);
    ShareAxis->setVisible(true);
}

// Empties the two share series as well as hiding them; hidden series leave the legend too.
void TOddsChart::ClearSeries() {
    Plot.ClearSeries();
    HistogramTop->clear();
    ExactShare->clear();
    Histogram->setVisible(false);
    ExactShare->setVisible(false);
    ShareAxis->setVisible(false);
}

void TOddsChart::ApplyAttemptsRange() {
    AttemptsAxis->setRange(Plot.AttemptsFrom(), Plot.AttemptsTo());
    AttemptsAxis->setStartValue(Plot.AttemptsFrom());
    SetTicks(AttemptsAxis, Plot.AttemptsTicks());
}

QString TOddsChart::HoverText() const {
    // A hidden label keeps its last text, so visibility decides whether there is one to report.
    return HoverLabel->isVisible() ? HoverLabel->text() : QString();
}

void TOddsChart::mouseMoveEvent(QMouseEvent* Event) {
    QChartView::mouseMoveEvent(Event);
    // The position goes from the view to the scene and then to the chart, because plotArea() is in
    // the chart's own coordinates.
    const QPointF Scene = mapToScene(Event->position().toPoint());
    const QRectF Area = chart()->plotArea();
    if (!Plot.HasClimb() || !Area.contains(chart()->mapFromScene(Scene))) {
        HoverLabel->hide();
        return;
    }
    // Naming Curve makes the conversion use the attempts and chance axes. Only the X value is
    // used, so the text does not depend on the pointer's height.
    const QPointF Value = chart()->mapToValue(chart()->mapFromScene(Scene), Curve);
    HoverLabel->setText(Plot.HoverText(Value.x()));
    // The label is placed in scene coordinates, so the plot's corner, 8 pixels in and 6 down, is
    // mapped back from the chart.
    HoverLabel->setPos(chart()->mapToScene(Area.topLeft() + QPointF(8, 6)));
    HoverLabel->show();
}

// No move event comes once the pointer is outside, so the label has to be hidden here.
void TOddsChart::leaveEvent(QEvent* Event) {
    QChartView::leaveEvent(Event);
    HoverLabel->hide();
}
