// The odds window's chart as Qt Charts draws it: the user's runs on the
// exact curve, what pointing at it shows, and a finished series' histogram
// over the exact shares.

#include "odds_hover_text.h"
#include "window_odds_support.h"

#include "ClimbDistribution.h"
#include "OddsChart.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QMouseEvent>
#include <QScatterSeries>
#include <QSignalSpy>
#include <QTimer>

namespace {

using namespace oddstest;

TEST_F(TOddsWindowTest, ListsTheSessionsFinishedRunsWithTheirLuckAndMarksThemOnTheChart) {
    SetFields("0", "4");
    Window->HeavenlyStoneButton->click();
    Window->HeavenlyStoneButton->click();
    // Cancelled in its first pump: it never gets to its end level.
    QTimer::singleShot(0, Window.get(), [this] { Window->CancelButton->click(); });
    SetFields("0", "12");
    Window->HeavenlyStoneButton->click();
    SetFields("0", "4");
    Window->NoStonesButton->click();
    const std::vector<std::int64_t> Logged = LoggedAttempts(*Window->LowerLog);
    ASSERT_EQ(Logged.size(), 4u);
    EXPECT_EQ(Window->Runs().Size(), 3u);

    TOddsWindow* Odds = Open();
    EXPECT_EQ(Odds->ChartMode(), rmNoStones) << "the mode of the last run";
    Odds->ModeChoice->setCurrentIndex(rmHeavenlyStone);
    const TClimbDistribution Distribution(TClimbChain{rmHeavenlyStone, 0, 4});
    auto Luck = [&](std::int64_t Attempts) {
        return Count(Attempts) + QStringLiteral(" попыток — удачнее, чем ") +
               Percent(Distribution.ChanceBeyond(Attempts)) + QStringLiteral(" прогонов");
    };
    ASSERT_EQ(Odds->RunsList->count(), 2);
    EXPECT_EQ(Odds->RunsList->item(0)->text(), Luck(Logged[1])) << "the newest first";
    EXPECT_EQ(Odds->RunsList->item(1)->text(), Luck(Logged[0]));
    const QList<QPointF> Points = Odds->Chart->RunPoints->points();
    ASSERT_EQ(Points.size(), 2);
    EXPECT_NEAR(Points[0].y(), 100 * Distribution.ChanceWithin(Logged[1]), 1e-9);

    // A run made while the window is open shows at once; one whose price
    // field holds no number has still climbed all the way.
    Window->MiragePriceEdit->setText(QStringLiteral("abc"));
    Window->HeavenlyStoneButton->click();
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_EQ(Odds->RunsList->count(), 3);
    EXPECT_EQ(Odds->Chart->RunPoints->count(), 3);

    Odds->EndLevelEdit->setText(QStringLiteral("5"));
    EXPECT_EQ(Odds->Chart->RunPoints->count(), 0) << "no run of 0 -> 5";
}

TEST_F(TOddsWindowTest, PointingAtTheChartNamesAttemptsAndTheirExactChance) {
    TOddsWindow* Odds = Open();
    Odds->show();
    TOddsChart* Chart = Odds->Chart;
    const QPointF Middle = Chart->chart()->mapToScene(Chart->chart()->plotArea().center());
    const QPoint At = Chart->mapFromScene(Middle);
    QMouseEvent Move(QEvent::MouseMove, At, Chart->viewport()->mapToGlobal(At), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Chart->viewport(), &Move);

    const TClimbDistribution Distribution(TClimbChain{rmHeavenlyStone, 0, 12});
    const std::int64_t Attempts = ExpectHoverTextOf(Chart->HoverText(), Distribution);
    // The middle of a log axis from 12 attempts to beyond P99.9.
    EXPECT_GT(Attempts, 1000);
    EXPECT_LT(Attempts, Distribution.AttemptsForChance({999, 1000}));
}

TEST_F(TOddsWindowTest, AFinishedSeriesShowsItsFiguresBesideTheExactOnesAndOnTheChart) {
    const TRunHistory NoRuns;
    TOddsWindow Odds({"0", "6", "40000", rmUndergroundStone, 31337}, NoRuns);
    Odds.SeriesRunsEdit->setText(QStringLiteral("3000"));
    QSignalSpy Ended(&Odds, &TOddsWindow::SeriesEnded);
    Odds.StartSeriesButton->click();
    ASSERT_TRUE(Ended.wait(60000));

    TClimbSeries Same({{rmUndergroundStone, 0, 6}, 3000, 31337, 2, Odds.Chart->HistogramEdges()});
    const TSeriesResult& Expected = Same.Wait();
    EXPECT_EQ(Odds.SeriesTable->item(0, 1)->text(), Real(double(Expected.Mean), 2));
    EXPECT_EQ(Odds.SeriesTable->item(1, 1)->text(), Count(Expected.P50));
    EXPECT_EQ(Odds.SeriesTable->item(3, 1)->text(), Count(Expected.P99));
    const TOddsReport& Exact = Odds.Report(rmUndergroundStone);
    EXPECT_EQ(Odds.SeriesTable->item(2, 0)->text(), Count(Exact.Quantiles[P90Index].Attempts));
    EXPECT_TRUE(Odds.SeriesStatus->text().contains(QStringLiteral("зерно 31337")));

    ASSERT_TRUE(Odds.LastSeries().has_value());
    EXPECT_EQ(Odds.LastSeries()->HistogramCounts, Expected.HistogramCounts);
    // Four corners a bin; every run of the series lies within the bins.
    EXPECT_EQ(Odds.Chart->HistogramTop->count(), 4 * int(Expected.HistogramCounts.size()));
    std::int64_t Binned = 0;
    for (std::int64_t Count : Expected.HistogramCounts)
        Binned += Count;
    EXPECT_GE(Binned, 2990);
    EXPECT_TRUE(Odds.Chart->ExactShare->isVisible());

    // Another climb drops the series that was for this one.
    Odds.EndLevelEdit->setText(QStringLiteral("7"));
    EXPECT_FALSE(Odds.LastSeries().has_value());
    EXPECT_TRUE(Odds.SeriesTable->item(0, 1)->text().isEmpty());
    EXPECT_FALSE(Odds.Chart->ExactShare->isVisible());
}

} // namespace
