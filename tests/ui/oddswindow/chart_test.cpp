// The odds window's chart as the user sees it, read off its pixels: the
// curve, its four lines, the user's runs and a series' bars over the exact
// shares, each where the solver puts it, and what pointing at the plot
// names.

#include "tests/ui/oddswindow/OddsHoverText.h"

#include "base/Colour.h"
#include "odds/ClimbDistribution.h"
#include "odds/OddsReport.h"
#include "series/ClimbSeries.h"
#include "ui/look/QtColour.h"
#include "ui/look/WindowLook.h"
#include "ui/oddswindow/OddsChart.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// As the odds window has it.
constexpr QSize ChartSize(520, 640);

int Distance(QColor A, QColor B) {
    return std::abs(A.red() - B.red()) + std::abs(A.green() - B.green()) +
           std::abs(A.blue() - B.blue());
}

// Whether a pixel within Radius logical pixels of At is drawn in Colour
// rather than in any of Others: a line antialiased into the background is.
bool DrawnAround(const QImage& Image, QPointF At, QColor Colour, std::vector<QColor> Others,
                 int Radius = 3) {
    Others.push_back(QColorOf(clWindowBackground));
    Others.push_back(LineColour());
    const qreal Scale = Image.devicePixelRatio();
    const int CentreX = int(std::lround(At.x() * Scale));
    const int CentreY = int(std::lround(At.y() * Scale));
    const int Reach = int(std::ceil(Radius * Scale));
    for (int Y = CentreY - Reach; Y <= CentreY + Reach; ++Y)
        for (int X = CentreX - Reach; X <= CentreX + Reach; ++X) {
            if (!Image.valid(X, Y))
                continue;
            const QColor Pixel = Image.pixelColor(X, Y);
            const int Own = Distance(Pixel, Colour);
            if (std::all_of(Others.begin(), Others.end(),
                            [&](QColor Other) { return Own < Distance(Pixel, Other); }))
                return true;
        }
    return false;
}

class OddsChart : public testing::Test {
protected:
    OddsChart() { Chart.resize(ChartSize); }

    // The chart as it is painted now; the places below hold from then on.
    QImage Shot() {
        Chart.replot();
        return Chart.grab().toImage();
    }
    // Where n attempts and a chance in percent are on the chance plot.
    QPointF OnChance(double Attempts, double Percent) const {
        return {Chart.xAxis->coordToPixel(std::log10(Attempts)),
                Chart.yAxis->coordToPixel(Percent)};
    }
    // Where a point of the series' plot (log10 n, share in percent) is.
    QPointF OnShare(QPointF Value) const {
        return {Chart.xAxis->coordToPixel(Value.x()), Chart.yAxis2->coordToPixel(Value.y())};
    }

    TOddsChart Chart;
};

TEST_F(OddsChart, DrawsTheCurveItsFourLinesAndTheRunsWhereTheSolverPutsThem) {
    const TClimbChain Climb{rmHeavenlyStone, 0, 12};
    const TOddsReport Report = MakeOddsReport(Climb, 40000);
    const TClimbDistribution Distribution(Climb);
    Chart.ShowClimb(Report);
    // Below the P0.1 of the climb, about 100 attempts.
    const std::int64_t Lucky = 40;
    const std::int64_t Unlucky = 300000;
    const std::int64_t Runs[] = {Lucky, Unlucky};
    Chart.ShowRuns(Runs);
    const QImage Drawn = Shot();

    const std::vector<TOddsPlot::TMarkerStyle>& Styles = TOddsPlot::MarkerStyles();
    const double MarkedAttempts[] = {
        double(Report.Mean), double(Report.Quantiles[P50Index].Attempts),
        double(Report.Quantiles[P90Index].Attempts), double(Report.Quantiles[P99Index].Attempts)};
    ASSERT_EQ(Styles.size(), std::size(MarkedAttempts));
    std::vector<QColor> MarkerColours;
    for (const TOddsPlot::TMarkerStyle& Style : Styles)
        MarkerColours.push_back(Style.Colour);
    for (std::size_t I = 0; I < Styles.size(); ++I) {
        std::vector<QColor> Others = MarkerColours;
        Others.erase(Others.begin() + std::ptrdiff_t(I));
        Others.push_back(TOddsPlot::CurveColour);
        int Seen = 0;
        for (const double Percent : {10, 30, 50, 70, 90})
            Seen +=
                DrawnAround(Drawn, OnChance(MarkedAttempts[I], Percent), Styles[I].Colour, Others);
        EXPECT_GE(Seen, 3) << Styles[I].Name.toStdString() << " from top to bottom";
    }
    for (const std::int64_t Run : Runs)
        EXPECT_TRUE(DrawnAround(Drawn, OnChance(double(Run), 100 * Distribution.ChanceWithin(Run)),
                                TOddsPlot::RunColour, {TOddsPlot::CurveColour}))
            << Run;
    // The curve passes its quantiles: P90 at 90 %, and nowhere near 40 % there.
    const double P90 = MarkedAttempts[2];
    EXPECT_TRUE(DrawnAround(Drawn, OnChance(P90, 90), TOddsPlot::CurveColour, MarkerColours));
    EXPECT_FALSE(DrawnAround(Drawn, OnChance(P90, 40), TOddsPlot::CurveColour, MarkerColours));
    // From about P0.1, the lucky run below it included, to beyond P99.9.
    EXPECT_NEAR(Chart.xAxis->range().lower, std::log10(double(Lucky) - 0.5), 1e-9);
    EXPECT_GT(Chart.xAxis->range().upper, std::log10(double(Report.Quantiles.back().Attempts)));
    // The exact curve and the runs are named in the legend, with the lines.
    EXPECT_TRUE(Chart.legend->hasItemWithPlottable(Chart.Curve));
    EXPECT_TRUE(Chart.legend->hasItemWithPlottable(Chart.RunPoints));
    for (QCPGraph* Marker : Chart.Markers)
        EXPECT_TRUE(Chart.legend->hasItemWithPlottable(Marker));
    Chart.ShowRuns({});
    EXPECT_FALSE(Chart.legend->hasItemWithPlottable(Chart.RunPoints)) << "only when there are some";
}

TEST_F(OddsChart, TheAttemptsAxisStartsNearTheClimbsP01) {
    for (const TClimbChain Climb :
         {TClimbChain{rmNoStones, 0, 12}, TClimbChain{rmHeavenlyStone, 0, 12},
          TClimbChain{rmCreationStone, 5, 6}}) {
        SCOPED_TRACE(int(Climb.StartLevel));
        Chart.ShowClimb(MakeOddsReport(Climb, 40000));
        const TClimbDistribution Distribution(Climb);
        // n with P(T <= n) just under and at 1/1000, by the solver.
        // Far past the P0.1 of any climb: a distribution that never comes
        // to 1/1000 fails here rather than looping on.
        constexpr std::int64_t Farthest = 1'000'000'000'000;
        std::int64_t Low = Climb.EndLevel - Climb.StartLevel;
        while (Low < Farthest && Distribution.ChanceWithin(Low) < 0.001)
            Low = Low * 11 / 10 + 1;
        ASSERT_LT(Low, Farthest) << "no P0.1";
        const double Start = std::pow(10.0, Chart.xAxis->range().lower);
        EXPECT_LE(Start, double(Low) + 0.5);
        EXPECT_GE(Start, double(Low) * 10 / 11 - 1);
        EXPECT_LT(Distribution.ChanceWithin(std::int64_t(Start)), 0.001);
        // The curve leaves 0 % at once: its first point is at P0.1.
        ASSERT_FALSE(Chart.Shown().Curve().isEmpty());
        EXPECT_GT(Chart.Shown().Curve().front().y(), 0.09);
    }
}

TEST_F(OddsChart, PointingAtThePlotNamesAttemptsAndTheirExactChance) {
    const TClimbChain Climb{rmHeavenlyStone, 0, 12};
    Chart.ShowClimb(MakeOddsReport(Climb, 40000));
    Chart.show();
    Shot();
    const QPointF Middle = Chart.axisRect()->rect().center();
    QMouseEvent Move(QEvent::MouseMove, Middle, Chart.mapToGlobal(Middle), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&Chart, &Move);

    const TClimbDistribution Distribution(Climb);
    const std::int64_t Attempts = ExpectHoverTextOf(Chart.HoverText(), Distribution);
    // The middle of a log axis from 12 attempts to beyond P99.9.
    EXPECT_GT(Attempts, 1000);
    EXPECT_LT(Attempts, Distribution.AttemptsForChance({999, 1000}));
    EXPECT_TRUE(
        DrawnAround(Shot(), Chart.axisRect()->rect().topLeft() + QPointF(12, 10), Qt::white, {}, 4))
        << "the text shows at the plot's top-left corner";

    // Over the P90 line it names P90's attempts, to the pixel.
    const std::int64_t P90 = Distribution.AttemptsForChance({9, 10});
    const QPointF OverP90(Chart.xAxis->coordToPixel(std::log10(double(P90))), Middle.y());
    QMouseEvent AtP90(QEvent::MouseMove, OverP90, Chart.mapToGlobal(OverP90), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&Chart, &AtP90);
    const double PixelDecades = Chart.xAxis->range().size() / Chart.axisRect()->width();
    EXPECT_NEAR(std::log10(double(ExpectHoverTextOf(Chart.HoverText(), Distribution))),
                std::log10(double(P90)), PixelDecades);

    // Below the plot, over the axis' labels, it names nothing.
    const QPointF Under(Middle.x(), Chart.axisRect()->rect().bottom() + 10);
    QMouseEvent Off(QEvent::MouseMove, Under, Chart.mapToGlobal(Under), Qt::NoButton, Qt::NoButton,
                    Qt::NoModifier);
    QApplication::sendEvent(&Chart, &Off);
    EXPECT_TRUE(Chart.HoverText().isEmpty());
    QApplication::sendEvent(&Chart, &Move);
    QEvent Leave(QEvent::Leave);
    QApplication::sendEvent(&Chart, &Leave);
    EXPECT_TRUE(Chart.HoverText().isEmpty());
}

TEST_F(OddsChart, ASeriesShowsItsBarsUnderTheExactSharesUntilCleared) {
    const TClimbChain Climb{rmUndergroundStone, 0, 6};
    Chart.ShowClimb(MakeOddsReport(Climb, 40000));
    EXPECT_FALSE(Chart.yAxis2->visible());
    EXPECT_FALSE(Chart.legend->hasItemWithPlottable(Chart.Histogram));
    TClimbSeries Series({Climb, 3000, 31337, 2, Chart.HistogramEdges()});
    const TSeriesResult& Result = Series.Wait();
    Chart.ShowSeries(Result);
    const TOddsPlot& Plot = Chart.Shown();
    const std::vector<std::int64_t>& Edges = Chart.HistogramEdges();
    ASSERT_EQ(Result.HistogramCounts.size() + 1, Edges.size());
    ASSERT_EQ(Plot.HistogramTop().size(), 4 * qsizetype(Result.HistogramCounts.size()));
    EXPECT_TRUE(Chart.yAxis2->visible()) << "the share axis comes with the bars";
    EXPECT_TRUE(Chart.legend->hasItemWithPlottable(Chart.Histogram));
    EXPECT_TRUE(Chart.legend->hasItemWithPlottable(Chart.ExactShare));
    Chart.replot();
    EXPECT_LE(Chart.legend->minimumOuterSizeHint().width(), Chart.width())
        << "every entry of the legend fits in the chart's width";

    // The tallest bin, its share of the series and its exact share.
    const std::size_t Tallest =
        std::size_t(std::max_element(Result.HistogramCounts.begin(), Result.HistogramCounts.end()) -
                    Result.HistogramCounts.begin());
    const double Share = 100.0 * double(Result.HistogramCounts[Tallest]) / 3000;
    const TClimbDistribution Distribution(Climb);
    const double Exact = 100 * (Distribution.ChanceWithin(Edges[Tallest + 1]) -
                                Distribution.ChanceWithin(Edges[Tallest]));
    // A bin (a, b] of whole attempts spans a + 1/2 to b + 1/2.
    const double Middle = std::log10(double(Edges[Tallest] + Edges[Tallest + 1] + 1) / 2);
    const QImage With = Shot();
    const QPointF BarTop = OnShare({Middle, Share});
    const QPointF BarInside = OnShare({Middle, Share / 2});
    const QPointF ExactAt = OnShare({Middle, Exact});
    // The bars' see-through fill over the background.
    const QColor Back = QColorOf(clWindowBackground);
    const QColor Over = TOddsPlot::HistogramFill;
    const double Alpha = Over.alphaF();
    const QColor Fill(int(std::lround(Over.red() * Alpha + Back.red() * (1 - Alpha))),
                      int(std::lround(Over.green() * Alpha + Back.green() * (1 - Alpha))),
                      int(std::lround(Over.blue() * Alpha + Back.blue() * (1 - Alpha))));
    // 3 000 runs put the share within a few points of the exact one: apart
    // enough on the axis to tell the two lines.
    ASSERT_GT(std::abs(BarTop.y() - ExactAt.y()), 6);
    EXPECT_TRUE(DrawnAround(With, BarTop, TOddsPlot::HistogramLine, {TOddsPlot::ExactShareColour}));
    EXPECT_TRUE(DrawnAround(With, BarInside, Fill, {TOddsPlot::HistogramLine}, 1))
        << "the bar is filled";
    EXPECT_TRUE(
        DrawnAround(With, ExactAt, TOddsPlot::ExactShareColour, {TOddsPlot::HistogramLine}));

    // Pointing at the bar names its attempts and both shares, below the
    // curve's chance.
    Chart.show();
    QMouseEvent OnBar(QEvent::MouseMove, BarInside, Chart.mapToGlobal(BarInside), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&Chart, &OnBar);
    const QStringList Lines = Chart.HoverText().split(QLatin1Char('\n'));
    ASSERT_EQ(Lines.size(), 2) << Chart.HoverText().toStdString();
    ExpectHoverTextOf(Lines[0], Distribution);
    EXPECT_EQ(Lines[1], QStringLiteral("попыток ") + oddstext::Count(Edges[Tallest] + 1) +
                            QStringLiteral("–") + oddstext::Count(Edges[Tallest + 1]) +
                            QStringLiteral(": в серии ") + oddstext::Percent(Share / 100) +
                            QStringLiteral(", точно ") + oddstext::Percent(Exact / 100));

    Chart.ClearSeries();
    const QImage Without = Shot();
    EXPECT_FALSE(
        DrawnAround(Without, ExactAt, TOddsPlot::ExactShareColour, {TOddsPlot::HistogramLine}));
    EXPECT_FALSE(
        DrawnAround(Without, BarTop, TOddsPlot::HistogramLine, {TOddsPlot::ExactShareColour}));
    EXPECT_FALSE(DrawnAround(Without, BarInside, Fill, {TOddsPlot::HistogramLine}, 1));
    EXPECT_FALSE(Chart.yAxis2->visible());
    EXPECT_FALSE(Chart.legend->hasItemWithPlottable(Chart.Histogram));
    EXPECT_FALSE(Chart.legend->hasItemWithPlottable(Chart.ExactShare));
}

} // namespace

namespace {

// The bounding box of the pixels drawn in Colour (within a small distance).
QRect AreaDrawnIn(const QImage& Image, QColor Colour) {
    QRect Area;
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X)
            if (Distance(Image.pixelColor(X, Y), Colour) < 60)
                Area |= QRect(X, Y, 1, 1);
    return Area;
}

TEST_F(OddsChart, WithoutAClimbItKeepsItsLayoutAndShowsItsNoteWhole) {
    Chart.ShowClimb(MakeOddsReport({rmHeavenlyStone, 0, 12}, 40000));
    Shot();
    const QRect PlotBefore = Chart.axisRect()->rect();
    Chart.ShowNoClimb();
    const QImage Empty = Shot();
    const QRect PlotAfter = Chart.axisRect()->rect();
    EXPECT_EQ(PlotAfter.width(), PlotBefore.width()) << "the plot keeps its width";
    EXPECT_GE(PlotAfter.height(), PlotBefore.height() - 40) << "and about its height";
    // The note's pixels in the plot, as wide as its text and about its
    // middle (the legend below has a red of its own).
    const QRect Note =
        AreaDrawnIn(Empty.copy(PlotAfter), NoteColour()).translated(PlotAfter.topLeft());
    const int TextWidth = QFontMetrics(WindowFont()).horizontalAdvance(Chart.NoClimbNote->text());
    EXPECT_GE(Note.width(), TextWidth - 4) << "the note whole";
    EXPECT_LE(std::abs(Note.center().x() - PlotAfter.center().x()), 4) << "in the plot's place";
    EXPECT_EQ(Chart.legend->itemCount(), 5) << "the curve and its lines stay in the legend";
    Chart.ShowClimb(MakeOddsReport({rmHeavenlyStone, 0, 12}, 40000));
    Shot();
    EXPECT_EQ(Chart.axisRect()->rect(), PlotBefore) << "and back as it was";
}

} // namespace
