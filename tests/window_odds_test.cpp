// The odds window: how it opens from the main window, its figures against
// the solver, and series of runs, which must leave the main window as it was.

#include "window_odds_support.h"

#include "ClimbDistribution.h"
#include "ClimbMoments.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTimer>

namespace {

using namespace oddstest;

// Opens the odds window from the main window and checks its life cycle, its table against figures
// worked out afresh, its notes on bad input, and its series of runs. SetFields fills the main
// window, Open brings up the odds window with those values, and the expected cells come from
// TClimbMoments and TClimbDistribution for the same climb. A series runs beside the event loop and
// reports its end through SeriesEnded, so tests wait for that signal. A closed window is gone only
// after DeleteClosedWindows, which has to come before any check that it was destroyed.
TEST_F(TOddsWindowTest, OpensFromItsMenuAndFromF9AsOneWindow) {
    const QList<QAction*> Menus = Window->menuBar()->actions();
    ASSERT_EQ(Menus.size(), 3);
    EXPECT_EQ(ShownText(Menus[0]), QStringLiteral("Файл"));
    EXPECT_EQ(ShownText(Menus[1]), QStringLiteral("Расчёт"));
    EXPECT_EQ(ShownText(Menus[2]), QStringLiteral("О программе"));
    EXPECT_EQ(Menus[1]->menu()->actions(), QList<QAction*>{Window->OddsAction});
    EXPECT_EQ(ShownText(Window->OddsAction), QStringLiteral("Шансы и стоимость..."));
    EXPECT_EQ(Window->OddsAction->shortcut(), QKeySequence(Qt::Key_F9));

    EXPECT_EQ(Window->OddsWindow(), nullptr);
    // A QPointer, so that the check after closing can tell a destroyed window from a hidden one.
    const QPointer<TOddsWindow> First = Open();
    ASSERT_NE(First, nullptr);
    EXPECT_TRUE(First->isVisible());
    EXPECT_FALSE(First->isModal());
    EXPECT_EQ(First->windowTitle(), QStringLiteral("Шансы и стоимость"));
    EXPECT_EQ(Open(), First.data()) << "a second command raises the same window";

    First->close();
    DeleteClosedWindows();
    EXPECT_TRUE(First.isNull());
    EXPECT_EQ(Window->OddsWindow(), nullptr);

    Window->show();
    // Qt matches a shortcut against the active window, so F9 would do nothing before the main
    // window is active.
    QApplication::setActiveWindow(Window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    QTest::keyClick(Window.get(), Qt::Key_F9);
    const QPointer<TOddsWindow> Second = Window->OddsWindow();
    ASSERT_NE(Second, nullptr);
    EXPECT_TRUE(Second->isVisible());
    // The odds window may have taken the activation when it opened. The second F9 has to come from
    // the main window again.
    QApplication::setActiveWindow(Window.get());
    QTest::keyClick(Window.get(), Qt::Key_F9);
    EXPECT_EQ(Window->OddsWindow(), Second.data());
    EXPECT_TRUE(Dialogs.Shown.empty());
}

TEST_F(TOddsWindowTest, FillsFromTheMainWindowsFieldsAndShowsTheSolvedFigures) {
    // "$1F4" is hexadecimal: 1 * 256 + 15 * 16 + 4 = 500. The odds window takes the text over as
    // it stands, and the costs below use 500 a mirage.
    SetFields("3", "9", "$1F4");
    TOddsWindow* Odds = Open();
    EXPECT_EQ(Odds->StartLevelEdit->text(), QStringLiteral("3"));
    EXPECT_EQ(Odds->EndLevelEdit->text(), QStringLiteral("9"));
    EXPECT_EQ(Odds->PriceEdit->text(), QStringLiteral("$1F4"));
    EXPECT_EQ(Odds->ChartMode(), rmHeavenlyStone) << "no run yet";
    Odds->BudgetEdit->setText(QStringLiteral("600000"));

    for (TRefineMode Mode : {rmNoStones, rmHeavenlyStone, rmUndergroundStone, rmCreationStone}) {
        SCOPED_TRACE(Mode);
        const TClimbChain Climb{Mode, 3, 9};
        const TClimbMoments Moments(Climb);
        const TClimbDistribution Distribution(Climb);
        // The table's columns follow the values of TRefineMode, so a change to the enum's order
        // moves the columns expected here.
        const int Column = int(Mode);
        const QTableWidget* Table = Odds->OddsTable;
        EXPECT_EQ(Cell(Table, TOddsWindow::orMeanAttempts, Column),
                  Real(double(Moments.Mean()), 2));
        // The chance is passed as the fraction 9/10, which keeps the quantile free of
        // floating-point rounding in its argument.
        const std::int64_t P90 = Distribution.AttemptsForChance({9, 10});
        EXPECT_EQ(Cell(Table, TOddsWindow::orP90Attempts, Column), Count(P90));
        EXPECT_EQ(Cell(Table, TOddsWindow::orP90MirageCost, Column), Count(P90 * 500));
        // The mean is multiplied before it is rounded. Rounding it to two places first could shift
        // the cost by up to 0.005 * 500 = 2.5.
        EXPECT_EQ(Cell(Table, TOddsWindow::orMeanMirageCost, Column),
                  Real(double(Moments.Mean() * 500), 0));
        // 600 000 at 500 a mirage: 1 200 attempts.
        EXPECT_EQ(Cell(Table, TOddsWindow::orChanceWithinBudget, Column),
                  Percent(Distribution.ChanceWithin(1200)));
        // Comparing two truth values checks both ways: the dash stands in the column without
        // stones and in no other.
        EXPECT_EQ(Cell(Table, TOddsWindow::orMeanStoneCost, Column) == QStringLiteral("—"),
                  Mode == rmNoStones);
    }
    EXPECT_EQ(Window->StartLevelEdit->text(), QStringLiteral("3")) << "the main window stays";
}

TEST_F(TOddsWindowTest, RecomputesOnInputAndKeepsTheLastFiguresBesideANote) {
    TOddsWindow* Odds = Open();
    const QTableWidget* Table = Odds->OddsTable;
    Odds->EndLevelEdit->setText(QStringLiteral("7"));
    // The figure for 0 -> 7 is what the table must go on showing through all the bad inputs below.
    const QString Mean7 = Real(double(TClimbMoments({rmNoStones, 0, 7}).Mean()), 2);
    EXPECT_EQ(Cell(Table, TOddsWindow::orMeanAttempts, rmNoStones), Mean7);
    EXPECT_TRUE(Odds->EndLevelNote->text().isEmpty());

    // Field and note are separate members because an error can show beside another field: start
    // level 7 with end level 7 is reported at the end level.
    struct TBadInput {
        TDigitEdit* const TOddsWindow::*Field;
        const char* Text;
        QLabel* const TOddsWindow::*Note;
        const char* Shown;
    };
    // The cases sit just past the limits: 12 is a valid end level but no start level, 2147483648
    // is one more than a signed 32-bit integer holds, and the row of twenty nines is beyond 64
    // bits. "1e9" shows that exponents are not read.
    const TBadInput Cases[] = {
        {&TOddsWindow::StartLevelEdit, "", &TOddsWindow::StartLevelNote, "не число"},
        {&TOddsWindow::StartLevelEdit, "12", &TOddsWindow::StartLevelNote, "от 0 до 11"},
        {&TOddsWindow::StartLevelEdit, "-1", &TOddsWindow::StartLevelNote, "от 0 до 11"},
        {&TOddsWindow::EndLevelEdit, "13", &TOddsWindow::EndLevelNote, "от 1 до 12"},
        {&TOddsWindow::EndLevelEdit, "0", &TOddsWindow::EndLevelNote, "от 1 до 12"},
        {&TOddsWindow::StartLevelEdit, "7", &TOddsWindow::EndLevelNote, "больше начального"},
        {&TOddsWindow::PriceEdit, "abc", &TOddsWindow::PriceNote, "не число"},
        {&TOddsWindow::PriceEdit, "2147483648", &TOddsWindow::PriceNote, "не число"},
        {&TOddsWindow::PriceEdit, "-5", &TOddsWindow::PriceNote, "не меньше 0"},
        {&TOddsWindow::BudgetEdit, "1e9", &TOddsWindow::BudgetNote, "не число"},
        {&TOddsWindow::BudgetEdit, "99999999999999999999", &TOddsWindow::BudgetNote, "не число"},
    };
    for (const TBadInput& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        TDigitEdit* Field = Odds->*Case.Field;
        const QString Before = Field->text();
        Field->setText(QString::fromUtf8(Case.Text));
        EXPECT_EQ((Odds->*Case.Note)->text(), QString::fromUtf8(Case.Shown));
        // A bad input leaves the last good figures standing instead of clearing the table.
        EXPECT_EQ(Cell(Table, TOddsWindow::orMeanAttempts, rmNoStones), Mean7);
        // Putting the old text back clears the note and gives the next case a valid climb to start
        // from.
        Field->setText(Before);
        EXPECT_TRUE((Odds->*Case.Note)->text().isEmpty());
    }
    EXPECT_TRUE(Dialogs.Shown.empty()) << "never a box";

    // A price of 0 costs nothing: no budget to run out, no mode cheaper.
    Odds->PriceEdit->setText(QStringLiteral("0"));
    EXPECT_EQ(Cell(Table, TOddsWindow::orChanceWithinBudget, rmHeavenlyStone), QStringLiteral("—"));
    EXPECT_EQ(Cell(Table, TOddsWindow::orMeanMirageCost, rmHeavenlyStone), QStringLiteral("0"));
    for (int Column = 0; Column < 4; ++Column)
        EXPECT_FALSE(Table->horizontalHeaderItem(Column)->text().contains(QStringLiteral("★")));
}

// The price is the same for every mode, so the cheapest is the one with the fewest attempts on
// average. For 11 -> 12 these are about 16.7, 4.8, 10 and 2322.5, and the star goes to the 4.8 of
// rmHeavenlyStone.
TEST_F(TOddsWindowTest, MarksTheModeWithTheCheapestMeanMirageCost) {
    struct TCase {
        const char* Start;
        const char* End;
        TRefineMode Cheapest;
    };
    // 11 -> 12: 100/6, 100/21, 100/10 and 2322,5 attempts on average.
    for (const TCase& Case : {TCase{"11", "12", rmHeavenlyStone}, TCase{"0", "12", rmCreationStone},
                              TCase{"0", "1", rmCreationStone}}) {
        SCOPED_TRACE(Case.Start + std::string(" -> ") + Case.End);
        SetFields(Case.Start, Case.End);
        TOddsWindow* Odds = Open();
        for (int Column = 0; Column < 4; ++Column) {
            const QTableWidgetItem* Heading = Odds->OddsTable->horizontalHeaderItem(Column);
            // Checked for each of the four columns, so a second star fails as surely as a missing
            // one.
            EXPECT_EQ(Heading->text().contains(QStringLiteral("★")), Column == Case.Cheapest)
                << Column;
        }
        // Without this the next Open would raise the window already there instead of making one
        // from the new fields.
        Odds->close();
        DeleteClosedWindows();
    }
}

TEST_F(TOddsWindowTest, ASeriesStartedAndCancelledLeavesTheMainWindowAsItWas) {
    SetFields("0", "3");
    // A finished run first, so that both logs hold lines a series could disturb.
    Window->UndergroundStoneButton->click();
    SetFields("0", "12", "777");
    // Read after that run and just before the series, so any draw the series took from the main
    // window's source would show as a difference.
    const std::uint32_t Seed = DrawSource().DrawSeed;
    const std::vector<TLogLine> Upper = LinesOf(*Window->UpperLog);
    const std::vector<TLogLine> Lower = LinesOf(*Window->LowerLog);

    TOddsWindow* Odds = Open();
    Odds->ModeChoice->setCurrentIndex(rmNoStones); // 31.5 million attempts a run
    QSignalSpy Ended(Odds, &TOddsWindow::SeriesEnded);
    Odds->StartSeriesButton->click();
    ASSERT_TRUE(Odds->SeriesRunning());
    EXPECT_TRUE(Odds->CancelSeriesButton->isEnabled());
    EXPECT_FALSE(Odds->StartSeriesButton->isEnabled());
    EXPECT_FALSE(Odds->EndLevelEdit->isEnabled()) << "the series' climb stays put";
    // Some progress first, so that Cancel meets a series with part of its work done and the empty
    // table below means something.
    ASSERT_TRUE(WaitFor([&] { return Odds->SeriesProgress->value() > 0; }));
    EXPECT_FALSE(Odds->TimeLeftLabel->text().isEmpty());
    Odds->CancelSeriesButton->click();
    // The workers stop a little after the click, so the result is read only once the end is
    // signalled.
    ASSERT_TRUE(Ended.wait(10000));

    ASSERT_TRUE(Odds->LastSeries().has_value());
    EXPECT_TRUE(Odds->LastSeries()->Cancelled);
    EXPECT_FALSE(Odds->SeriesRunning());
    EXPECT_TRUE(Odds->SeriesStatus->text().startsWith(QStringLiteral("Серия отменена")));
    EXPECT_TRUE(Odds->SeriesTable->item(0, 1)->text().isEmpty()) << "no figures from a part";
    EXPECT_TRUE(Odds->StartSeriesButton->isEnabled());
    EXPECT_TRUE(Odds->EndLevelEdit->isEnabled());

    // The main window's state is compared piece by piece: the seed, both logs, then the fields
    // with the price 777 typed before the series.
    EXPECT_EQ(DrawSource().DrawSeed, Seed);
    EXPECT_EQ(LinesOf(*Window->UpperLog), Upper);
    EXPECT_EQ(LinesOf(*Window->LowerLog), Lower);
    EXPECT_EQ(Window->MiragePriceEdit->text(), QStringLiteral("777"));
    EXPECT_EQ(Window->EndLevelEdit->text(), QStringLiteral("12"));
    ExpectIdle();
    EXPECT_TRUE(Dialogs.Shown.empty());
}

TEST_F(TOddsWindowTest, ClosingTheWindowOrTheProgramStopsASeriesAtOnce) {
    // Closing the program comes last because it closes the main window, which the first round
    // still needs.
    for (bool ClosingTheProgram : {false, true}) {
        SCOPED_TRACE(ClosingTheProgram ? "program" : "window");
        SetFields("0", "12");
        const QPointer<TOddsWindow> Odds = Open();
        Odds->ModeChoice->setCurrentIndex(rmNoStones);
        Odds->StartSeriesButton->click();
        ASSERT_TRUE(Odds->SeriesRunning());
        if (ClosingTheProgram)
            Window->close();
        else
            Odds->close();
        // The workers are joined as the window goes; a hang here is the fault.
        DeleteClosedWindows();
        EXPECT_TRUE(Odds.isNull());
    }
    // Only the second round closed the main window. Closing the odds window alone must not count
    // as the program's end.
    EXPECT_EQ(ClosedCount, 1);
}
} // namespace
