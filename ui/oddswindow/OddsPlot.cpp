/*
 * Turns an odds report, the user's runs and a series result into the points, ticks and texts of
 * the odds chart. ShowClimb comes first: it builds the distribution, from which the axis range and
 * the curve follow, sets the marker lines and histogram bins, and drops the runs and series shown
 * before. ShowRuns and ShowSeries read that distribution without checking for it, so they need a
 * climb shown. Runs may widen the axis, but the bin edges stay as ShowClimb set them, since a
 * series is counted into exactly those. The hover texts go the other way, from an x back to
 * attempts.
 */
#include "ui/oddswindow/OddsPlot.h"

#include "ui/look/QtText.h"
#include "ui/oddswindow/LogAxisTicks.h"
#include "ui/oddswindow/OddsTexts.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int CurveSamples = 300;
constexpr int HistogramBins = 40;
// The axis runs this far past P99.9, so that the curve visibly levels off.
constexpr double RangePastLastQuantile = 1.5;
constexpr double ShareHeadroom = 1.15;
// The axis starts at the attempts that reach the end with this chance.
constexpr TFraction AxisStartChance{1, 1000};

// Attempts are whole numbers: n is drawn at log10(n), and a bin (a, b] of
// them from a + 1/2 to b + 1/2.
double PlotX(double Attempts) {
    return std::log10(Attempts);
}
// The half also keeps the logarithm finite for an edge of 0: a climb that can end in one attempt
// has its first edge there, drawn at log10(0.5).
double EdgeX(std::int64_t Edge) {
    return PlotX(double(Edge) + 0.5);
}

// n_i spread evenly on the log scale from Low to High, each a whole number
// and each once.
std::vector<std::int64_t> LogSpaced(std::int64_t Low, std::int64_t High, int Count) {
    // Low must be at least 1 for the logarithm. LogSpaced(1, 100, 4) gives 1, 3, 10, 32, 100.
    std::vector<std::int64_t> Points;
    const double From = std::log(double(Low));
    const double To = std::log(double(High));
    for (int I = 0; I <= Count; ++I) {
        const auto Point = std::int64_t(std::llround(std::exp(From + (To - From) * I / Count)));
        // Near a small Low several steps round to the same whole number; only the first is kept,
        // so there may be fewer than Count + 1 points, in strictly rising order.
        if (Points.empty() || Point > Points.back())
            Points.push_back(std::min(Point, High));
    }
    if (Points.back() != High)
        Points.push_back(High);
    return Points;
}

} // namespace

const QColor TOddsPlot::CurveColour(Qt::white);
const QColor TOddsPlot::RunColour(0, 230, 255);
// The fourth number is the alpha, so what lies behind the bars shows through.
const QColor TOddsPlot::HistogramFill(90, 140, 255, 110);
const QColor TOddsPlot::HistogramLine(120, 170, 255);
const QColor TOddsPlot::ExactShareColour(255, 120, 220);

QString TOddsPlot::CurveName() {
    return QStringOf("P(T ≤ n)");
}
QString TOddsPlot::RunsName() {
    return QStringOf("ваши прогоны");
}
QString TOddsPlot::SeriesName() {
    return QStringOf("серия");
}
QString TOddsPlot::ExactShareName() {
    return QStringOf("точно");
}
QString TOddsPlot::AttemptsTitle() {
    return QStringOf("попыток (логарифмическая шкала)");
}
QString TOddsPlot::ChanceTitle() {
    return QStringOf("шанс дойти, P(T ≤ n)");
}
QString TOddsPlot::ShareTitle() {
    return QStringOf("доля прогонов в интервале");
}

// Entry i names and colours the line that ShowClimb places at MarkedAt[i], so both lists must
// change together.
const std::vector<TOddsPlot::TMarkerStyle>& TOddsPlot::MarkerStyles() {
    static const std::vector<TMarkerStyle> Styles = {
        {QStringOf("среднее"), QColor(255, 220, 0)},
        {QStringOf("P50"), QColor(90, 220, 90)},
        {QStringOf("P90"), QColor(255, 150, 40)},
        {QStringOf("P99"), QColor(255, 80, 80)},
    };
    return Styles;
}

void TOddsPlot::ShowClimb(const TOddsReport& Report) {
    const TClimbChain& Climb = Report.Climb;
    // From where the item stands, as the report counts.
    Distribution.emplace(Climb, Report.ItemLevel);
    Fewest = Climb.EndLevel - Report.ItemLevel;
    // Never below the fewest attempts possible, even where those already have a chance above 0.1
    // %.
    Lowest = std::max(Fewest, Distribution->AttemptsForChance(AxisStartChance));
    const std::int64_t Last = Report.Quantiles.back().Attempts;
    // At least two attempts wider than the start, so a climb with hardly any spread still gets an
    // axis. With a last quantile of 100 the axis runs to 150.
    Widest = std::max<std::int64_t>(Lowest + 2,
                                    std::int64_t(std::ceil(double(Last) * RangePastLastQuantile)));

    const double MarkedAt[] = {double(Report.Mean), double(Report.Quantiles[P50Index].Attempts),
                               double(Report.Quantiles[P90Index].Attempts),
                               double(Report.Quantiles[P99Index].Attempts)};
    MarkerLines.clear();
    for (const double At : MarkedAt)
        MarkerLines.push_back(PlotX(At));

    // The first bin holds every climb up to the axis' start, the last
    // tenth of a percent.
    Edges = LogSpaced(Lowest, Widest, HistogramBins);
    // One less than the fewest attempts, because a bin leaves out its lower edge: with Fewest 5
    // and Lowest 12 the first bin is (4, 12], which counts a climb of 5.
    Edges.insert(Edges.begin(), Fewest - 1);
    SetAttemptsRange(Lowest, Widest);
    RunPoints.clear();
    ClearSeries();
}

void TOddsPlot::ClearClimb() {
    Distribution.reset();
    CurvePoints.clear();
    MarkerLines.clear();
    RunPoints.clear();
    Edges.clear();
    XTicks.clear();
    ClearSeries();
}

void TOddsPlot::ShowRuns(std::span<const std::int64_t> Attempts) {
    RunPoints.clear();
    // Starts from the climb's own range each time, so the axis shrinks back once a far run is no
    // longer among those given.
    std::int64_t Shortest = Lowest;
    std::int64_t Longest = Widest;
    for (const std::int64_t Run : Attempts) {
        RunPoints.append({PlotX(double(Run)), Distribution->ChanceWithin(Run) * FullChancePercent});
        Shortest = std::min(Shortest, Run);
        Longest = std::max(Longest, Run);
    }
    // A run beyond either end of the curve still shows, on the curve.
    SetAttemptsRange(Shortest, Longest);
}

void TOddsPlot::ShowSeries(const TSeriesResult& Series) {
    // One chance for each edge; the difference of two neighbours is the exact chance of ending in
    // the bin between them. Chances of 0.40 and 0.52 make a bin of 12 %.
    const std::vector<double> Within = Distribution->ChancesWithin(Edges);
    Bars.clear();
    ExactPoints.clear();
    SeriesShares.clear();
    ExactShares.clear();
    double Highest = 0;
    // At least 1, so that a series with no finished run gives shares of 0 instead of a division by
    // zero.
    const double Runs = double(std::max<std::int64_t>(Series.RunsFinished, 1));
    for (std::size_t Bin = 0; Bin + 1 < Edges.size(); ++Bin) {
        // HistogramCounts must have been counted with the current Edges, as the bins are matched
        // by index alone. 30 of 200 runs make 15 %.
        const double Share = double(Series.HistogramCounts[Bin]) / Runs * FullChancePercent;
        const double ExactPercent = (Within[Bin + 1] - Within[Bin]) * FullChancePercent;
        const double From = EdgeX(Edges[Bin]);
        const double To = EdgeX(Edges[Bin + 1]);
        Bars.append({{From, 0}, {From, Share}, {To, Share}, {To, 0}});
        ExactPoints.append({{From, ExactPercent}, {To, ExactPercent}});
        SeriesShares.push_back(Share);
        ExactShares.push_back(ExactPercent);
        Highest = std::max({Highest, Share, ExactPercent});
    }
    SetShareRange(Highest);
}

// The edges stay: the next series of the same climb is counted into them.
void TOddsPlot::ClearSeries() {
    Bars.clear();
    ExactPoints.clear();
    SeriesShares.clear();
    ExactShares.clear();
}

void TOddsPlot::SetAttemptsRange(std::int64_t Low, std::int64_t High) {
    // Half an attempt before Low and after High, where the outer bins' edges are drawn too.
    XFrom = EdgeX(Low - 1);
    XTo = EdgeX(High);
    const std::vector<std::int64_t> Points = LogSpaced(Low, High, CurveSamples);
    const std::vector<double> Chances = Distribution->ChancesWithin(Points);
    CurvePoints.clear();
    CurvePoints.reserve(qsizetype(Points.size()));
    for (std::size_t I = 0; I < Points.size(); ++I)
        CurvePoints.append({PlotX(double(Points[I])), Chances[I] * FullChancePercent});
    XTicks = LogAxisTicks(Low, High);
}

void TOddsPlot::SetShareRange(double HighestPercent) {
    // The floor keeps the scale from collapsing to nothing when every share is 0.
    TopShare = std::max(HighestPercent * ShareHeadroom, 0.1);
    // The steps rise, so the last one that fits at least three times wins. A highest share of 12
    // gives a top of 13.8: 2 fits 6.9 times, 5 only 2.76 times, so the marks stand at 0, 2, ...
    // 12.
    double Step = 0.01;
    for (const double Nice : {0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1.0, 2.0, 5.0, 10.0, 20.0, 50.0})
        if (TopShare / Nice >= 3)
            Step = Nice;
    const int Decimals = Step >= 1 ? 0 : Step >= 0.1 ? 1 : 2;
    ShareMarks.clear();
    for (int I = 0; I * Step <= TopShare; ++I)
        ShareMarks.push_back({I * Step, oddstext::Real(I * Step, Decimals) + QStringOf(" %")});
}

QString TOddsPlot::HoverText(double X) const {
    if (!Distribution)
        return {};
    // Undoes PlotX to the nearest whole attempt: an X of 2.1 is 125.9 and reads as 126. The axis
    // can begin left of one attempt, hence the lower bound of 1.
    const auto Attempts = std::max<std::int64_t>(1, std::llround(std::pow(10.0, X)));
    return QStringOf("попыток: ") + oddstext::Count(Attempts) + QStringOf(", шанс дойти: ") +
           oddstext::Percent(Distribution->ChanceWithin(Attempts));
}

QString TOddsPlot::BarHoverText(double X) const {
    if (SeriesShares.empty())
        return {};
    // Bin i spans (Edges[i], Edges[i+1]] attempts, drawn from the one edge's
    // x to the other's.
    const auto Above =
        std::upper_bound(Edges.begin(), Edges.end(), X,
                         [](double At, std::int64_t Edge) { return At < EdgeX(Edge); });
    // Left of the first edge, or at the last one and beyond, there is no bar.
    if (Above == Edges.begin() || Above == Edges.end())
        return {};
    // The bin begins at the edge just before the one found. With edges 4, 12, 15 and X at 14
    // attempts, the edge found is 15, drawn at 15.5, so the bin is 1 and the text says 13–15.
    const auto Bin = std::size_t(Above - Edges.begin()) - 1;
    const std::int64_t First = Edges[Bin] + 1;
    const std::int64_t Last = Edges[Bin + 1];
    QString Range = oddstext::Count(First);
    if (Last > First)
        Range += QStringOf("–") + oddstext::Count(Last);
    // Shares in percent, as a chance is shown.
    return QStringOf("попыток ") + Range + QStringOf(": в серии ") +
           oddstext::Percent(SeriesShares[Bin] / FullChancePercent) + QStringOf(", точно ") +
           oddstext::Percent(ExactShares[Bin] / FullChancePercent);
}
