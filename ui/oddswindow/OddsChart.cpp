#include "ui/oddswindow/OddsChart.h"

#include "ui/look/QtText.h"
#include "ui/look/WindowLook.h"

#include <QList>

namespace {

constexpr double CurveWidth = 2;
constexpr double MarkerWidth = 1.5;
constexpr double ExactShareWidth = 1.5;
constexpr double RunSize = 9;

// Keys and values of Points, in their order: a histogram's outline goes up
// and down at the same key, which sorting would mix up.
void SetPoints(QCPGraph* Graph, const QList<QPointF>& Points) {
    QVector<double> Keys;
    QVector<double> Values;
    Keys.reserve(Points.size());
    Values.reserve(Points.size());
    for (const QPointF& Point : Points) {
        Keys.append(Point.x());
        Values.append(Point.y());
    }
    // The last argument tells QCustomPlot that the keys are sorted already, so it keeps the order
    // given; callers must pass keys that never decrease.
    Graph->setData(Keys, Values, true);
}

// The value axis decides which scale the graph is read against; the key axis is the plot's xAxis
// in every case. The plot owns the graph, so the pointers kept in the class are not deleted there.
QCPGraph* LineGraph(QCPAxis* Values, const QString& Name, const QPen& Line) {
    QCustomPlot* Plot = Values->parentPlot();
    QCPGraph* Graph = Plot->addGraph(Plot->xAxis, Values);
    Graph->setName(Name);
    Graph->setPen(Line);
    // Every point of a few hundred is drawn; none is merged with another.
    Graph->setAdaptiveSampling(false);
    return Graph;
}

// One line for each style, in the order of MarkerStyles(); ShowClimb pairs them by index with the
// plot's MarkerXs().
std::vector<QCPGraph*> MarkerLines(QCPAxis* Chance) {
    std::vector<QCPGraph*> Lines;
    for (const TOddsPlot::TMarkerStyle& Style : TOddsPlot::MarkerStyles())
        Lines.push_back(
            LineGraph(Chance, Style.Name, QPen(Style.Colour, MarkerWidth, Qt::DashLine)));
    return Lines;
}

// Placed by a ratio of the axis rectangle, so 0.5, 0.5 stays its centre whatever ranges the axes
// have. Hidden until ShowNoClimb.
QCPItemText* MadeNoClimbNote(QCustomPlot* Plot) {
    auto* Note = new QCPItemText(Plot);
    Note->position->setType(QCPItemPosition::ptAxisRectRatio);
    Note->position->setCoords(0.5, 0.5);
    Note->setPositionAlignment(Qt::AlignCenter);
    Note->setText(QStringOf("Уровни заданы неверно: графика нет"));
    Note->setColor(NoteColour());
    Note->setFont(WindowFont());
    Note->setVisible(false);
    return Note;
}

// With no line style only the circles are drawn; otherwise the runs would be joined up in a line.
QCPGraph* RunGraph(QCPAxis* Chance) {
    QCPGraph* Runs = LineGraph(Chance, TOddsPlot::RunsName(), QPen(Qt::white));
    Runs->setLineStyle(QCPGraph::lsNone);
    Runs->setScatterStyle(
        QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(Qt::white), TOddsPlot::RunColour, RunSize));
    return Runs;
}

} // namespace

TOddsChart::TOddsChart(QWidget* Parent)
    : TPlotView(Parent),
      Histogram(LineGraph(yAxis2, TOddsPlot::SeriesName(), QPen(TOddsPlot::HistogramLine))),
      ExactShare(LineGraph(yAxis2, TOddsPlot::ExactShareName(),
                           QPen(TOddsPlot::ExactShareColour, ExactShareWidth))),
      Markers(MarkerLines(yAxis)),
      Curve(LineGraph(yAxis, TOddsPlot::CurveName(), QPen(TOddsPlot::CurveColour, CurveWidth))),
      RunPoints(RunGraph(yAxis)), NoClimbNote(MadeNoClimbNote(this)) {
    // The bars' fill reaches down to a share of 0. Their edges are upright
    // and level, drawn sharp: smoothed, a thin edge would blur into the fill.
    Histogram->setBrush(TOddsPlot::HistogramFill);
    Histogram->setAntialiased(false);
    Histogram->setAntialiasedFill(false);
    xAxis->setLabel(TOddsPlot::AttemptsTitle());
    yAxis->setLabel(TOddsPlot::ChanceTitle());
    yAxis2->setLabel(TOddsPlot::ShareTitle());
    yAxis->setRange(0, TOddsPlot::FullChancePercent);
    SetTicks(yAxis, PercentTicks());
    yAxis2->grid()->setVisible(false);
    setAccessibleName(QStringOf("График: шанс дойти до конечного уровня за n попыток"));
    // Over a series' bar, the bar's shares below the curve's chance.
    SetHoverText([this](QPointF At) {
        const QString Bar = Plot.BarHoverText(At.x());
        const QString Curve = Plot.HoverText(At.x());
        return Bar.isEmpty() ? Curve : Curve + QLatin1Char('\n') + Bar;
    });
    ShowSeriesParts(false);
}

void TOddsChart::ShowNoClimb() {
    // The plot keeps the room it was laid out with: without ticks the
    // attempts axis would take no room for their labels, and the plot would
    // change its height while a level is being typed.
    if (axisRect()->autoMargins() != QCP::msNone && axisRect()->margins() != QMargins()) {
        axisRect()->setMargins(axisRect()->margins());
        axisRect()->setAutoMargins(QCP::msNone);
    }
    Plot.ClearClimb();
    for (QCPGraph* Graph : {Curve, RunPoints})
        Graph->data()->clear();
    for (QCPGraph* Marker : Markers)
        Marker->data()->clear();
    SetTicks(xAxis, {});
    NoClimbNote->setVisible(true);
    ClearSeries();
}

void TOddsChart::ShowClimb(const TOddsReport& Report) {
    NoClimbNote->setVisible(false);
    axisRect()->setAutoMargins(QCP::msAll);
    Plot.ShowClimb(Report);
    SetPoints(Curve, Plot.Curve());
    for (std::size_t I = 0; I < Markers.size(); ++I) {
        const double X = Plot.MarkerXs()[I];
        SetPoints(Markers[I], {{X, 0}, {X, TOddsPlot::FullChancePercent}});
    }
    RunPoints->data()->clear();
    ShowAttemptsRange();
    ClearSeries();
}

// Takes the full list of runs each time, not an addition to those shown. A run outside the usual
// range widens the axis and makes Plot compute the curve anew, so the curve and range are copied
// again as well. Needs a climb to be shown.
void TOddsChart::ShowRuns(std::span<const std::int64_t> Attempts) {
    Plot.ShowRuns(Attempts);
    // Points, not a line: their order does not matter.
    QVector<double> Keys;
    QVector<double> Values;
    for (const QPointF& Run : Plot.Runs()) {
        Keys.append(Run.x());
        Values.append(Run.y());
    }
    RunPoints->setData(Keys, Values);
    SetPoints(Curve, Plot.Curve());
    ShowAttemptsRange();
    ListShownInLegend();
}

// The series must have been counted into the bins of HistogramEdges() for the climb now shown. The
// right axis is rescaled to each series, unlike the fixed chance axis.
void TOddsChart::ShowSeries(const TSeriesResult& Series) {
    Plot.ShowSeries(Series);
    SetPoints(Histogram, Plot.HistogramTop());
    SetPoints(ExactShare, Plot.ExactShare());
    yAxis2->setRange(0, Plot.ShareTop());
    SetTicks(yAxis2, Plot.ShareTicks());
    ShowSeriesParts(true);
}

void TOddsChart::ClearSeries() {
    Plot.ClearSeries();
    Histogram->data()->clear();
    ExactShare->data()->clear();
    ShowSeriesParts(false);
}

void TOddsChart::ShowAttemptsRange() {
    xAxis->setRange(Plot.AttemptsFrom(), Plot.AttemptsTo());
    SetTicks(xAxis, Plot.AttemptsTicks());
    // A queued replot waits for the event loop, and further requests made before then are merged
    // into it.
    replot(rpQueuedReplot);
}

void TOddsChart::ShowSeriesParts(bool Shown) {
    Histogram->setVisible(Shown);
    ExactShare->setVisible(Shown);
    yAxis2->setVisible(Shown);
    ListShownInLegend();
    replot(rpQueuedReplot);
}

void TOddsChart::ListShownInLegend() {
    // What is drawn: no series before one has run, no runs before the
    // session has some of the climb. The curve and its lines stay listed
    // while there is no climb to draw them for: an empty legend would take
    // the plot's width with it, as its column would be no wider than the
    // legend.
    std::vector<QCPAbstractPlottable*> Listed{Curve};
    if (Histogram->visible())
        Listed.insert(Listed.end(), {Histogram, ExactShare});
    Listed.insert(Listed.end(), Markers.begin(), Markers.end());
    if (!Plot.Runs().isEmpty())
        Listed.push_back(RunPoints);
    ListInLegend(Listed);
}
