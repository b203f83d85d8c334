/*
 * Draws the chance of finishing a climb within n attempts as a curve over a logarithmic scale,
 * with dashed lines at the mean and some quantiles, dots for the user's runs and, on a second
 * axis, a histogram of a simulated series beside the exact shares. ShowClimb must come first: it
 * sets Distribution, Fewest, Widest and Edges, which ShowRuns and ShowSeries read, and it removes
 * the runs and series of the climb before. The axes themselves are linear; the x values are
 * logarithms already, and the labels are placed by hand to match.
 */
#include "OddsChart.h"

#include "Colour.h"
#include "OddsTexts.h"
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

#include <algorithm>
#include <cmath>

namespace {

// Counts of intervals, not of points: LogSpaced returns at most one point more, and fewer where a
// narrow range rounds neighbours to the same number.
constexpr int CurvePoints = 300;
constexpr int HistogramBins = 40;
// The axis runs this far past P99.9, so that the curve visibly levels off.
constexpr double RangePastLastQuantile = 1.5;
constexpr double ShareHeadroom = 1.15;
constexpr double FullChancePercent = 100;

const QColor GridColour(70, 82, 140);
const QColor CurveColour(Qt::white);
const QColor RunColour(0, 230, 255);
const QColor HistogramFill(90, 140, 255, 110);
const QColor HistogramLine(120, 170, 255);
const QColor ExactShareColour(255, 120, 220);

struct TMarkerLook {
    const char* Name;
    QColor Colour;
};
// ShowClimb fills MarkedAt in this same order, so a marker added, removed or moved here needs the
// same change there.
const TMarkerLook MarkerLooks[] = {
    {"среднее", QColor(255, 220, 0)},
    {"P50", QColor(90, 220, 90)},
    {"P90", QColor(255, 150, 40)},
    {"P99", QColor(255, 80, 80)},
};
// Where P50, P90 and P99 sit among the report's quantiles.
constexpr std::size_t MarkedQuantiles[] = {2, 4, 6};

QString Text(const char* Utf8) {
    return QString::fromUtf8(Utf8);
}

// Attempts are whole numbers: n is drawn at log10(n), and a bin (a, b] of
// them from a + 1/2 to b + 1/2.
double PlotX(double Attempts) {
    return std::log10(Attempts);
}
// The half also keeps the logarithm finite at edge 0, which lands at log10(0.5), about -0.30.
double EdgeX(std::int64_t Edge) {
    return PlotX(double(Edge) + 0.5);
}

// 500, 2 тыс, 10 млн: an axis label short enough for a decade's width.
QString AxisCount(std::int64_t Value) {
    struct TScale {
        std::int64_t Unit;
        const char* Name;
    };
    // Tries the largest unit first and takes one only if it divides Value exactly: 2000 becomes 2
    // тыс, while 1500 is written out in full.
    for (const TScale& Scale :
         {TScale{1'000'000'000, " млрд"}, TScale{1'000'000, " млн"}, TScale{1'000, " тыс"}})
        if (Value >= Scale.Unit && Value % Scale.Unit == 0)
            return oddstext::Count(Value / Scale.Unit) + Text(Scale.Name);
    return oddstext::Count(Value);
}

QPen Pen(const QColor& Colour, qreal Width, Qt::PenStyle Style = Qt::SolidLine) {
    QPen Line(Colour, Width, Style);
    // A cosmetic pen keeps its width in pixels whatever the view's transformation.
    Line.setCosmetic(true);
    return Line;
}

QCategoryAxis* MakeAxis() {
    auto* Axis = new QCategoryAxis;
    // Puts each label at its value; by default it would stand in the middle of its category.
    Axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    Axis->setLabelsColor(Qt::white);
    Axis->setLabelsFont(WindowFont());
    Axis->setLinePenColor(GridColour);
    Axis->setGridLineColor(GridColour);
    Axis->setTitleBrush(Qt::white);
    Axis->setTitleFont(WindowFont());
    return Axis;
}

// Needed before new labels are appended, since the axis takes no label text twice. The loop walks
// a copy of the list, so removing as it goes is fine.
void ClearCategories(QCategoryAxis* Axis) {
    for (const QString& Label : Axis->categoriesLabels())
        Axis->remove(Label);
}

// n_i spread evenly on the log scale from Low to High, each a whole number
// and each once.
std::vector<std::int64_t> LogSpaced(std::int64_t Low, std::int64_t High, int Count) {
    // Low must be at least 1 for the logarithm. From 1 to 3 with Count 4 the rounded values are 1,
    // 1, 2, 2, 3, and the repeats are dropped to leave 1, 2, 3. The result rises strictly and ends
    // at High, which is added if rounding missed it.
    std::vector<std::int64_t> Points;
    const double From = std::log(double(Low));
    const double To = std::log(double(High));
    for (int I = 0; I <= Count; ++I) {
        const auto Point = std::int64_t(std::llround(std::exp(From + (To - From) * I / Count)));
        if (Points.empty() || Point > Points.back())
            Points.push_back(std::min(Point, High));
    }
    if (Points.back() != High)
        Points.push_back(High);
    return Points;
}

} // namespace

TOddsChart::TOddsChart(QWidget* Parent)
    : QChartView(new QChart, Parent), Curve(new QLineSeries), RunPoints(new QScatterSeries),
      HistogramTop(new QLineSeries(this)), ExactShare(new QLineSeries),
      Histogram(new QAreaSeries(HistogramTop)), AttemptsAxis(MakeAxis()), ChanceAxis(MakeAxis()),
      ShareAxis(MakeAxis()), HoverLabel(new QGraphicsSimpleTextItem) {
    QChart* Plot = chart();
    Plot->setBackgroundBrush(QColorOf(clWindowBackground));
    Plot->setBackgroundRoundness(0);
    Plot->setMargins(QMargins(4, 4, 4, 4));
    Plot->legend()->setLabelColor(Qt::white);
    Plot->legend()->setFont(WindowFont());
    Plot->legend()->setAlignment(Qt::AlignBottom);
    setRenderHint(QPainter::Antialiasing);
    setBackgroundBrush(QColorOf(clWindowBackground));
    // Without tracking, move events would come only while a button is held, and the hover text
    // would not follow the pointer.
    setMouseTracking(true);

    AttemptsAxis->setTitleText(Text("попыток (логарифмическая шкала)"));
    ChanceAxis->setTitleText(Text("шанс дойти, P(T ≤ n)"));
    ShareAxis->setTitleText(Text("доля прогонов в интервале"));
    ChanceAxis->setRange(0, FullChancePercent);
    for (int Percent = 0; Percent <= 100; Percent += 25)
        ChanceAxis->append(QString::number(Percent) + Text(" %"), Percent);
    Plot->addAxis(AttemptsAxis, Qt::AlignBottom);
    Plot->addAxis(ChanceAxis, Qt::AlignLeft);
    Plot->addAxis(ShareAxis, Qt::AlignRight);
    // Stays hidden until ShowSeries has shares to measure.
    ShareAxis->setVisible(false);
    ShareAxis->setGridLineVisible(false);

    // The area series only borrows its upper line; the view keeps it.
    Histogram->setName(Text("серия"));
    Histogram->setBrush(HistogramFill);
    Histogram->setPen(Pen(HistogramLine, 1));
    ExactShare->setName(Text("точно"));
    ExactShare->setPen(Pen(ExactShareColour, 1.5));
    for (QAbstractSeries* Share : std::initializer_list<QAbstractSeries*>{Histogram, ExactShare}) {
        // The chart must own the series before attachAxis can work, and the axes were added above
        // for the same reason.
        Plot->addSeries(Share);
        Share->attachAxis(AttemptsAxis);
        Share->attachAxis(ShareAxis);
    }

    Curve->setName(Text("P(T ≤ n)"));
    Curve->setPen(Pen(CurveColour, 2));
    for (const TMarkerLook& Look : MarkerLooks) {
        auto* Marker = new QLineSeries;
        Marker->setName(Text(Look.Name));
        Marker->setPen(Pen(Look.Colour, 1.5, Qt::DashLine));
        Markers.push_back(Marker);
    }
    RunPoints->setName(Text("ваши прогоны"));
    RunPoints->setColor(RunColour);
    RunPoints->setBorderColor(Qt::white);
    RunPoints->setMarkerSize(9);
    std::vector<QAbstractSeries*> OnChance = {Curve};
    OnChance.insert(OnChance.end(), Markers.begin(), Markers.end());
    OnChance.push_back(RunPoints);
    for (QAbstractSeries* Series : OnChance) {
        Plot->addSeries(Series);
        Series->attachAxis(AttemptsAxis);
        Series->attachAxis(ChanceAxis);
    }

    // The chance axis names the curve already; the legend has room for the rest.
    Plot->legend()->markers(Curve).front()->setVisible(false);

    HoverLabel->setBrush(Qt::white);
    HoverLabel->setFont(WindowFont());
    HoverLabel->setZValue(10);
    scene()->addItem(HoverLabel);
    HoverLabel->hide();
    // Starts with the histogram and its axis out of sight.
    ClearSeries();
}

void TOddsChart::ShowClimb(const TOddsReport& Report) {
    const TClimbChain& Climb = Report.Climb;
    Distribution.emplace(Climb);
    Fewest = Climb.States();
    const std::int64_t Last = Report.Quantiles.back().Attempts;
    // Fewest + 2 keeps the range from collapsing for a very short climb: with Fewest and Last both
    // 1, the factor gives only 2, so Widest becomes 3. With Last at 1000 it is 1500.
    Widest = std::max<std::int64_t>(Fewest + 2,
                                    std::int64_t(std::ceil(double(Last) * RangePastLastQuantile)));

    const std::vector<std::int64_t> Points = LogSpaced(Fewest, Widest, CurvePoints);
    const std::vector<double> Chances = Distribution->ChancesWithin(Points);
    QList<QPointF> Line;
    Line.reserve(qsizetype(Points.size()));
    for (std::size_t I = 0; I < Points.size(); ++I)
        Line.append({PlotX(double(Points[I])), Chances[I] * FullChancePercent});
    Curve->replace(Line);

    // The largest marked index is 6, so the report must hold at least seven quantiles.
    const double MarkedAt[] = {double(Report.Mean),
                               double(Report.Quantiles[MarkedQuantiles[0]].Attempts),
                               double(Report.Quantiles[MarkedQuantiles[1]].Attempts),
                               double(Report.Quantiles[MarkedQuantiles[2]].Attempts)};
    for (std::size_t I = 0; I < Markers.size(); ++I)
        Markers[I]->replace({{PlotX(MarkedAt[I]), 0}, {PlotX(MarkedAt[I]), FullChancePercent}});

    Edges = LogSpaced(Fewest, Widest, HistogramBins);
    // Bins exclude their lower edge, so runs of exactly Fewest attempts need an edge below it.
    // With Fewest 12 the edges start 11, 12, and the first bar is drawn from 11.5 to 12.5.
    Edges.insert(Edges.begin(), Fewest - 1);
    SetAttemptsRange(Fewest, Widest);
    // The old dots and bars were worked out for the former climb and would be wrong against the
    // new curve.
    RunPoints->clear();
    ClearSeries();
}

// Each dot takes its height from the exact distribution at its own attempts, so it lies on the
// curve. An empty list removes the dots and brings the axis back to Widest.
void TOddsChart::ShowRuns(std::span<const std::int64_t> Attempts) {
    QList<QPointF> Points;
    std::int64_t Longest = Widest;
    for (const std::int64_t Run : Attempts) {
        Points.append({PlotX(double(Run)), Distribution->ChanceWithin(Run) * FullChancePercent});
        Longest = std::max(Longest, Run);
    }
    RunPoints->replace(Points);
    // A run beyond the curve's end still shows.
    SetAttemptsRange(Fewest, Longest);
}

// HistogramCounts must have been counted over these same Edges, with a count for each pair of
// neighbours.
void TOddsChart::ShowSeries(const TSeriesResult& Series) {
    const std::vector<double> Within = Distribution->ChancesWithin(Edges);
    QList<QPointF> Bars;
    QList<QPointF> Exact;
    double Highest = 0;
    // At least 1, so that a series with no finished run gives shares of 0 instead of dividing by
    // zero.
    const double Runs = double(std::max<std::int64_t>(Series.RunsFinished, 1));
    for (std::size_t Bin = 0; Bin + 1 < Edges.size(); ++Bin) {
        const double Share = double(Series.HistogramCounts[Bin]) / Runs * FullChancePercent;
        // P(a < T ≤ b) is the difference of the chances at both edges: 0.30 and 0.42 make 12
        // percent.
        const double ExactPercent = (Within[Bin + 1] - Within[Bin]) * FullChancePercent;
        const double From = EdgeX(Edges[Bin]);
        const double To = EdgeX(Edges[Bin + 1]);
        // Four corners to a bar; the outline drops to zero at each edge, so neighbours stay apart
        // as bars instead of joining in a slope.
        Bars.append({{From, 0}, {From, Share}, {To, Share}, {To, 0}});
        Exact.append({{From, ExactPercent}, {To, ExactPercent}});
        // Takes in the exact share too, so that neither line is cut off at the top.
        Highest = std::max({Highest, Share, ExactPercent});
    }
    HistogramTop->replace(Bars);
    ExactShare->replace(Exact);
    SetShareRange(Highest);
    Histogram->setVisible(true);
    ExactShare->setVisible(true);
    ShareAxis->setVisible(true);
}

void TOddsChart::ClearSeries() {
    HistogramTop->clear();
    ExactShare->clear();
    Histogram->setVisible(false);
    ExactShare->setVisible(false);
    ShareAxis->setVisible(false);
}

void TOddsChart::SetAttemptsRange(std::int64_t Low, std::int64_t High) {
    // Half an attempt of room on each side, so the first and last histogram bars fit whole.
    const double From = EdgeX(Low - 1);
    const double To = EdgeX(High);
    ClearCategories(AttemptsAxis);
    AttemptsAxis->setRange(From, To);
    AttemptsAxis->setStartValue(From);
    // Labels at 1, 10, 100 ...; at 1, 2, 5, 10 ... where that gives too few.
    for (const std::initializer_list<int>& Steps :
         {std::initializer_list<int>{1}, std::initializer_list<int>{1, 2, 5}}) {
        // From 12 to 500 the first pass finds only 100, so the second runs and gives 20, 50, 100,
        // 200, 500. Values come out rising, as the axis needs, because it ignores a category that
        // does not end above the last one.
        std::vector<std::int64_t> Values;
        for (std::int64_t Decade = 1; Decade <= High * 10 && Decade > 0; Decade *= 10)
            for (int Step : Steps)
                if (double(Decade * Step) >= double(Low) && Decade * Step <= High)
                    Values.push_back(Decade * Step);
        // The second pass is accepted however few labels it finds.
        if (Values.size() >= 3 || Steps.size() > 1) {
            for (const std::int64_t Value : Values)
                AttemptsAxis->append(AxisCount(Value), PlotX(double(Value)));
            break;
        }
    }
}

void TOddsChart::SetShareRange(double HighestPercent) {
    // The floor of 0.1 keeps the axis from having no height when all shares are zero.
    const double Top = std::max(HighestPercent * ShareHeadroom, 0.1);
    double Step = 0.01;
    // The last step that fits at least three times wins. A highest share of 10 gives Top 11.5: 2
    // fits 5.75 times but 5 only 2.3 times, so the labels are 0, 2, 4, 6, 8, 10.
    for (const double Nice : {0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1.0, 2.0, 5.0, 10.0, 20.0, 50.0})
        if (Top / Nice >= 3)
            Step = Nice;
    // Enough decimals to keep the labels distinct; steps of 0.2 rounded to whole numbers would
    // repeat, and the axis would drop the repeats.
    const int Decimals = Step >= 1 ? 0 : Step >= 0.1 ? 1 : 2;
    ClearCategories(ShareAxis);
    ShareAxis->setRange(0, Top);
    ShareAxis->setStartValue(0);
    for (int I = 0; I * Step <= Top; ++I)
        ShareAxis->append(oddstext::Real(I * Step, Decimals) + Text(" %"), I * Step);
}

QString TOddsChart::HoverText() const {
    return HoverLabel->isVisible() ? HoverLabel->text() : QString();
}

void TOddsChart::mouseMoveEvent(QMouseEvent* Event) {
    QChartView::mouseMoveEvent(Event);
    const QPointF Scene = mapToScene(Event->position().toPoint());
    const QRectF Area = chart()->plotArea();
    // Before the first ShowClimb there is no distribution to ask.
    if (!Distribution || !Area.contains(chart()->mapFromScene(Scene))) {
        HoverLabel->hide();
        return;
    }
    // Curve picks the pair of axes to read by; a histogram series would give the share axis
    // instead.
    const QPointF Value = chart()->mapToValue(chart()->mapFromScene(Scene), Curve);
    // Undoes PlotX and rounds to a whole attempt; the axis can begin just below 1, hence the lower
    // limit.
    const auto Attempts = std::max<std::int64_t>(1, std::llround(std::pow(10.0, Value.x())));
    HoverLabel->setText(Text("попыток: ") + oddstext::Count(Attempts) + Text(", шанс дойти: ") +
                        oddstext::Percent(Distribution->ChanceWithin(Attempts)));
    // The text stays in the plot's top left corner and does not move with the pointer.
    HoverLabel->setPos(chart()->mapToScene(Area.topLeft() + QPointF(8, 6)));
    HoverLabel->show();
}

void TOddsChart::leaveEvent(QEvent* Event) {
    QChartView::leaveEvent(Event);
    // No move event comes once the pointer is outside, so the text would otherwise stay.
    HoverLabel->hide();
}
