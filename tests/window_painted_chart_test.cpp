// The odds chart the program paints itself where there is no Qt Charts: the
// curve, its four lines, the user's runs and a series' histogram, read off
// its pixels, and what pointing at the plot names.

#include "odds_hover_text.h"

#include "ClimbDistribution.h"
#include "ClimbSeries.h"
#include "Colour.h"
#include "OddsReport.h"
#include "OddsTexts.h"
#include "PaintedOddsChart.h"
#include "QtColour.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Paints the chart into an image and checks by colour that each element lies where its value puts
// it. A value is turned into a widget position by OnChance, or by OnShare for the histogram, and
// DrawnAround then scans the image's pixels about that point. ShowClimb comes first in each test,
// because the axis range and the histogram's edges are taken from the chart afterwards. The hover
// test sends mouse events straight to the widget instead.
constexpr QSize ChartSize(520, 640);

// The sum of the channel differences, from 0 for equal colours to 765 between black and white;
// alpha is ignored.
int Distance(QColor A, QColor B) {
    return std::abs(A.red() - B.red()) + std::abs(A.green() - B.green()) +
           std::abs(A.blue() - B.blue());
}

// Whether a pixel within Radius logical pixels of At is drawn in Colour
// rather than in any of Others: a line antialiased into the background is.
bool DrawnAround(const QImage& Image, QPointF At, QColor Colour, std::vector<QColor> Others,
                 int Radius = 3) {
    // Background and grid compete in each check, so an empty spot does not pass. The comparison
    // below is strict: a pixel exactly halfway between two colours counts as not drawn.
    Others.push_back(QColorOf(clWindowBackground));
    Others.push_back(TOddsPlot::GridColour);
    // Positions are logical but the image holds device pixels. At a ratio of 2, the point (100,
    // 50) becomes pixel (200, 100) and a radius of 3 a reach of 6, so a square of 13 by 13 pixels
    // is searched.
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

class PaintedOddsChart : public testing::Test {
protected:
    PaintedOddsChart() { Chart.resize(ChartSize); }

    // Where the point (log10 n, percent) of the chance plot is painted.
    QPointF OnChance(double Attempts, double Percent) const {
        // The attempts axis is logarithmic: on a range of 1 to 5, 1000 attempts have the logarithm
        // 3 and land halfway across. Percent is subtracted from the bottom because widget
        // coordinates grow downwards. Attempts must be above 0.
        const QRectF Area = Chart.PlotArea();
        const TOddsPlot& Plot = Chart.Shown();
        const double Fraction = (std::log10(Attempts) - Plot.AttemptsFrom()) /
                                (Plot.AttemptsTo() - Plot.AttemptsFrom());
        return {Area.left() + Fraction * Area.width(),
                Area.bottom() - Percent / TOddsPlot::FullChancePercent * Area.height()};
    }

    TPaintedOddsChart Chart;
};

TEST_F(PaintedOddsChart, PaintsTheCurveItsFourLinesAndTheRunsWhereTheyBelong) {
    const TClimbChain Climb{rmHeavenlyStone, 0, 12};
    const TOddsReport Report = MakeOddsReport(Climb, 40000);
    const TClimbDistribution Distribution(Climb);
    Chart.ShowClimb(Report);
    const std::int64_t Lucky = 20000;
    const std::int64_t Unlucky = 300000;
    const std::int64_t Runs[] = {Lucky, Unlucky};
    Chart.ShowRuns(Runs);
    const QImage Shot = Chart.grab().toImage();

    const std::vector<TOddsPlot::TMarkerStyle>& Styles = TOddsPlot::MarkerStyles();
    std::vector<QColor> MarkerColours;
    for (const TOddsPlot::TMarkerStyle& Style : Styles)
        MarkerColours.push_back(Style.Colour);
    for (std::size_t I = 0; I < Styles.size(); ++I) {
        std::vector<QColor> Others = MarkerColours;
        // The line's own colour has to leave the list: compared with itself it could not be
        // strictly nearer, and the check would fail at each pixel.
        Others.erase(Others.begin() + std::ptrdiff_t(I));
        Others.push_back(TOddsPlot::CurveColour);
        const double Attempts = std::pow(10.0, Chart.Shown().MarkerXs()[I]);
        // Three heights of five are enough, since the curve or another element may cover the line
        // at some of them.
        int Seen = 0;
        for (const double Percent : {10, 30, 50, 70, 90})
            Seen += DrawnAround(Shot, OnChance(Attempts, Percent), Styles[I].Colour, Others);
        EXPECT_GE(Seen, 3) << Styles[I].Name.toStdString() << " from top to bottom";
    }
    for (const std::int64_t Run : Runs)
        EXPECT_TRUE(DrawnAround(Shot, OnChance(double(Run), 100 * Distribution.ChanceWithin(Run)),
                                TOddsPlot::RunColour, {TOddsPlot::CurveColour}))
            << Run;
    // The curve passes its quantiles: P90 at 90 %, and nowhere near 40 % there.
    const double P90 = double(Report.Quantiles[4].Attempts);
    const std::vector<QColor> NotTheCurve = MarkerColours;
    EXPECT_TRUE(DrawnAround(Shot, OnChance(P90, 90), TOddsPlot::CurveColour, NotTheCurve));
    // Without this second look, a vertical line in the curve's colour at P90 would pass the check
    // above.
    EXPECT_FALSE(DrawnAround(Shot, OnChance(P90, 40), TOddsPlot::CurveColour, NotTheCurve));
}

TEST_F(PaintedOddsChart, PointingAtThePlotNamesAttemptsAndTheirExactChance) {
    const TClimbChain Climb{rmHeavenlyStone, 0, 12};
    Chart.ShowClimb(MakeOddsReport(Climb, 40000));
    Chart.show();
    const QPointF Middle = Chart.PlotArea().center();
    // The event carries the position both in the chart's coordinates and on the screen, with no
    // button pressed, so the test does not depend on the real pointer.
    QMouseEvent Move(QEvent::MouseMove, Middle, Chart.mapToGlobal(Middle), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&Chart, &Move);

    const TClimbDistribution Distribution(Climb);
    const std::int64_t Attempts = ExpectHoverTextOf(Chart.HoverText(), Distribution);
    // The middle of a log axis from 12 attempts to beyond P99.9.
    EXPECT_GT(Attempts, 1000);
    EXPECT_LT(Attempts, Distribution.AttemptsForChance({999, 1000}));

    QEvent Leave(QEvent::Leave);
    QApplication::sendEvent(&Chart, &Leave);
    EXPECT_TRUE(Chart.HoverText().isEmpty());
}

TEST_F(PaintedOddsChart, ASeriesShowsItsBarsOverTheExactSharesUntilCleared) {
    const TClimbChain Climb{rmUndergroundStone, 0, 6};
    Chart.ShowClimb(MakeOddsReport(Climb, 40000));
    // The edges come from the chart, so the climb must be shown first; the series' counts then
    // match the plot's bins one to one.
    TClimbSeries Series({Climb, 3000, 31337, 2, Chart.HistogramEdges()});
    Chart.ShowSeries(Series.Wait());
    const TOddsPlot& Plot = Chart.Shown();
    ASSERT_TRUE(Plot.SeriesShown());
    ASSERT_EQ(Plot.HistogramTop().size(), 4 * qsizetype(Chart.HistogramEdges().size() - 1));

    // The tallest bar and the exact share of its bin, in the share's scale.
    qsizetype Tallest = 0;
    // Each bar takes four consecutive points, and those at Corner + 1 and Corner + 2 are the ends
    // of its top. On a tie the first bar is kept.
    for (qsizetype Corner = 0; Corner < Plot.HistogramTop().size(); Corner += 4)
        if (Plot.HistogramTop()[Corner + 1].y() > Plot.HistogramTop()[Tallest + 1].y())
            Tallest = Corner;
    const QRectF Area = Chart.PlotArea();
    auto OnShare = [&](QPointF Value) {
        const double Fraction =
            (Value.x() - Plot.AttemptsFrom()) / (Plot.AttemptsTo() - Plot.AttemptsFrom());
        return QPointF(Area.left() + Fraction * Area.width(),
                       Area.bottom() - Value.y() / Plot.ShareTop() * Area.height());
    };
    const QPointF BarTop =
        (OnShare(Plot.HistogramTop()[Tallest + 1]) + OnShare(Plot.HistogramTop()[Tallest + 2])) / 2;
    // Halfway between the middle of the top and the lower left corner: a quarter of the width in
    // and half the height up, away from the outline. For a bar from x = 100 to 140 this is x =
    // 110.
    const QPointF BarInside = (BarTop + OnShare({Plot.HistogramTop()[Tallest].x(), 0})) / 2;
    // The exact share has two points a bin against the bar's four: corner 12 belongs to bin 3,
    // whose points are 6 and 7.
    const qsizetype Bin = Tallest / 4;
    const QPointF ExactAt =
        (OnShare(Plot.ExactShare()[2 * Bin]) + OnShare(Plot.ExactShare()[2 * Bin + 1])) / 2;
    // The bars' see-through fill over the background.
    const QColor Back = QColorOf(clWindowBackground);
    const QColor Over = TOddsPlot::HistogramFill;
    const double Alpha = Over.alphaF();
    // The painted colour is the fill weighted by its alpha plus the background weighted by the
    // rest: at an alpha of 0.5, 0 over 255 gives 128.
    const QColor Fill(int(std::lround(Over.red() * Alpha + Back.red() * (1 - Alpha))),
                      int(std::lround(Over.green() * Alpha + Back.green() * (1 - Alpha))),
                      int(std::lround(Over.blue() * Alpha + Back.blue() * (1 - Alpha))));
    const QImage With = Chart.grab().toImage();
    EXPECT_TRUE(DrawnAround(With, BarTop, TOddsPlot::HistogramLine, {TOddsPlot::ExactShareColour}));
    EXPECT_TRUE(DrawnAround(With, BarInside, Fill, {TOddsPlot::HistogramLine}, 1))
        << "the bar is filled";
    EXPECT_TRUE(
        DrawnAround(With, ExactAt, TOddsPlot::ExactShareColour, {TOddsPlot::HistogramLine}));

    Chart.ClearSeries();
    // The positions were worked out while the series was shown, so the same spots can be checked
    // again once its points are cleared.
    const QImage Without = Chart.grab().toImage();
    EXPECT_FALSE(
        DrawnAround(Without, ExactAt, TOddsPlot::ExactShareColour, {TOddsPlot::HistogramLine}));
    EXPECT_FALSE(
        DrawnAround(Without, BarTop, TOddsPlot::HistogramLine, {TOddsPlot::ExactShareColour}));
}

} // namespace
