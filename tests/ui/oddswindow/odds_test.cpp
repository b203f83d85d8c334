// The odds window: how it opens from the main window, its figures against
// the solver, and series of runs, which must leave the main window as it was.

#include "tests/ui/oddswindow/OddsHoverText.h"
#include "tests/ui/oddswindow/OddsWindowSupport.h"

#include "ui/oddswindow/ItemRulePanel.h"

#include "odds/ClimbDistribution.h"
#include "odds/ClimbMoments.h"
#include "ui/oddswindow/BudgetSeriesPanel.h"
#include "ui/oddswindow/PlanPanel.h"
#include "ui/oddswindow/SeriesControls.h"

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

#include <algorithm>

namespace {

using namespace oddstest;

// Follows the one odds window through its life: absent, opened by Open(), asked for again, closed,
// then opened by the F9 key. Window->OddsWindow() must be null before the first opening and after
// the closing, and both ways of opening must lead back to a window that is already there.
TEST_F(TOddsWindowTest, OpensFromItsMenuAndFromF9AsOneWindow) {
    const QList<QAction*> Menus = Window->menuBar()->actions();
    ASSERT_EQ(Menus.size(), 3);
    EXPECT_EQ(ShownText(Menus[0]), QStringLiteral("Файл"));
    EXPECT_EQ(ShownText(Menus[1]), QStringLiteral("Расчёт"));
    EXPECT_EQ(ShownText(Menus[2]), QStringLiteral("О программе"));
    // The whole action list is compared, so order counts and a separator would count too, as Qt
    // keeps separators as actions.
    EXPECT_EQ(Menus[1]->menu()->actions(),
              (QList<QAction*>{Window->OddsAction, Window->GuideAction}));
    EXPECT_EQ(ShownText(Window->OddsAction), QStringLiteral("Шансы и стоимость..."));
    EXPECT_EQ(Window->OddsAction->shortcut(), QKeySequence(Qt::Key_F9));

    EXPECT_EQ(Window->OddsWindow(), nullptr);
    // A QPointer turns null when its object is destroyed, which is what lets the check after
    // closing tell a deleted window from a hidden one. A plain pointer would dangle there.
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
    // A window's shortcut is matched only while that window is active, so the test waits for
    // activation before it sends the key.
    QApplication::setActiveWindow(Window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    QTest::keyClick(Window.get(), Qt::Key_F9);
    const QPointer<TOddsWindow> Second = Window->OddsWindow();
    ASSERT_NE(Second, nullptr);
    EXPECT_TRUE(Second->isVisible());
    // The odds window may have taken the activation when it opened. The main window gets it back
    // so that the second F9 reaches the same shortcut.
    QApplication::setActiveWindow(Window.get());
    QTest::keyClick(Window.get(), Qt::Key_F9);
    EXPECT_EQ(Window->OddsWindow(), Second.data());
    EXPECT_TRUE(Dialogs.Shown.empty());
}

// Opens the window over known fields, then recomputes the cells of each mode's column with
// TClimbMoments and TClimbDistribution and compares the formatted texts, once for each failure
// rule.
TEST_F(TOddsWindowTest, FillsFromTheMainWindowsFieldsAndShowsTheSolvedFigures) {
    SetFields("3", "9", "$1F4");
    TOddsWindow* Odds = Open();
    EXPECT_EQ(Odds->Inputs->StartLevelEdit->text(), QStringLiteral("3"));
    EXPECT_EQ(Odds->Inputs->EndLevelEdit->text(), QStringLiteral("9"));
    // The field keeps the price as it was typed, in hexadecimal with a dollar sign. The costs
    // below use its value: 1 * 256 + 15 * 16 + 4 = 500.
    EXPECT_EQ(Odds->Inputs->PriceEdit->text(), QStringLiteral("$1F4"));
    EXPECT_EQ(Odds->ChartMode(), rmHeavenlyStone) << "no run yet";
    Odds->Inputs->BudgetEdit->setText(QStringLiteral("600000"));

    // An item at +3: by the game's rule (the default) the climb 0 -> 9
    // entered at 3, by the main window's runs' the climb 3 -> 9.
    for (const auto& [Rule, ClimbStart] :
         {std::pair{TFailureRule::Game, 0}, std::pair{TFailureRule::MainWindowRuns, 3}})
        for (TRefineMode Mode :
             {rmNoStones, rmHeavenlyStone, rmUndergroundStone, rmCreationStone}) {
            SCOPED_TRACE(testing::Message() << "climb from " << ClimbStart << ", mode " << Mode);
            Odds->ItemRule->Choose(Rule);
            // ClimbStart moves the start of the chain, while the item stands at +3 in both rounds.
            // That is why MeanFrom() and the distribution are given 3 each time: under the second
            // rule 3 is also the chain's own start, under the first it lies inside the climb.
            const TClimbChain Climb{Mode, ClimbStart, 9};
            const TClimbMoments Moments(Climb);
            const TClimbDistribution Distribution(Climb, 3);
            // The table's columns are in the order of the mode's enum values, so a mode converts
            // straight into its column.
            const int Column = int(Mode);
            const QTableWidget* Table = Odds->Modes->Table;
            EXPECT_EQ(Cell(Table, TModesTable::orMeanAttempts, Column),
                      Real(double(Moments.MeanFrom(3)), 2));
            const std::int64_t P90 = Distribution.AttemptsForChance({9, 10});
            EXPECT_EQ(Cell(Table, TModesTable::orP90Attempts, Column), Count(P90));
            EXPECT_EQ(Cell(Table, TModesTable::orP90MirageCost, Column), Count(P90 * 500));
            // The mean is multiplied by the price before rounding, so this cell need not equal 500
            // times the two-decimal mean shown in the attempts row. The P90 cost has no such gap,
            // since its attempts are a whole number.
            EXPECT_EQ(Cell(Table, TModesTable::orMeanMirageCost, Column),
                      Real(double(Moments.MeanFrom(3) * 500), 0));
            // 600 000 at 500 a mirage: 1 200 attempts.
            EXPECT_EQ(Cell(Table, TModesTable::orChanceWithinBudget, Column),
                      Percent(Distribution.ChanceWithin(1200)));
            // Comparing two truths checks both directions: the mode without stones must show a
            // dash, and the other three must not.
            EXPECT_EQ(Cell(Table, TModesTable::orMeanStoneCost, Column) == QStringLiteral("—"),
                      Mode == rmNoStones);
        }
    EXPECT_EQ(Window->StartLevelEdit->text(), QStringLiteral("3")) << "the main window stays";

    // The stone's price per attempt, as the user's runs write it.
    const TTestLocale* Locale = EnvironmentLocale();
    ASSERT_NE(Locale, nullptr);
    const QString StonePrice = QString::fromUtf8(StoneCostTexts[0].In(*Locale));
    // The text serves as a price per attempt only because this entry is for a single attempt. With
    // another count the tooltip would be compared with a total.
    ASSERT_EQ(StoneCostTexts[0].Attempts, 1);
    const QString StoneTip =
        Odds->Modes->Table->verticalHeaderItem(TModesTable::orMeanStoneCost)->toolTip();
    EXPECT_TRUE(StoneTip.contains(QStringLiteral("по ") + StonePrice + QStringLiteral(" руб")))
        << StoneTip.toStdString();
}

// Each case spoils one field of a valid climb 0 -> 7, checks the note and what disappears, then
// puts the old text back and checks that the figures return.
TEST_F(TOddsWindowTest, RecomputesOnInputAndShowsNoFigureThatAWrongFieldWouldGive) {
    TOddsWindow* Odds = Open();
    const QTableWidget* Table = Odds->Modes->Table;
    Odds->Inputs->EndLevelEdit->setText(QStringLiteral("7"));
    const QString Mean7 = Real(double(TClimbMoments({rmNoStones, 0, 7}).Mean()), 2);
    EXPECT_EQ(Cell(Table, TModesTable::orMeanAttempts, rmNoStones), Mean7);
    EXPECT_TRUE(Odds->Inputs->EndLevelNote->text().isEmpty());
    const QString Dash = QStringLiteral("—");

    // What a wrong field takes away: every figure (a level), the costs (the
    // price), the chance within the budget (the budget).
    enum TLost { lmAll, lmCosts, lmBudget };
    // Field and note are named separately because a complaint may appear beside another field: a
    // start level of 7 against an end level of 7 is reported at the end level. The members are
    // pointers to members, applied to the window's Inputs in the loop.
    struct TBadInput {
        TDigitEdit* const TOddsInputs::*Field;
        const char* Text;
        QLabel* const TOddsInputs::*Note;
        const char* Shown;
        TLost Lost;
    };
    // The limits are tried from just outside, as with 2147483648, which is 2^31 and one more than
    // the price may be, and also far beyond the integer's width, where a wrapped value could look
    // valid. Letters without the dollar sign are no number, even when they are hexadecimal digits
    // as in "abc".
    const TBadInput Cases[] = {
        {&TOddsInputs::StartLevelEdit, "", &TOddsInputs::StartLevelNote, "не число", lmAll},
        {&TOddsInputs::StartLevelEdit, "12", &TOddsInputs::StartLevelNote, "от 0 до 11", lmAll},
        {&TOddsInputs::StartLevelEdit, "-1", &TOddsInputs::StartLevelNote, "не меньше 0", lmAll},
        {&TOddsInputs::StartLevelEdit, "99999999999", &TOddsInputs::StartLevelNote, "от 0 до 11",
         lmAll},
        {&TOddsInputs::EndLevelEdit, "13", &TOddsInputs::EndLevelNote, "от 1 до 12", lmAll},
        {&TOddsInputs::EndLevelEdit, "0", &TOddsInputs::EndLevelNote, "от 1 до 12", lmAll},
        {&TOddsInputs::StartLevelEdit, "7", &TOddsInputs::EndLevelNote, "больше начального", lmAll},
        {&TOddsInputs::PriceEdit, "abc", &TOddsInputs::PriceNote, "не число", lmCosts},
        {&TOddsInputs::PriceEdit, "2147483648", &TOddsInputs::PriceNote, "не больше 2 147 483 647",
         lmCosts},
        {&TOddsInputs::PriceEdit, "99999999999", &TOddsInputs::PriceNote, "не больше 2 147 483 647",
         lmCosts},
        {&TOddsInputs::PriceEdit, "-5", &TOddsInputs::PriceNote, "не меньше 0", lmCosts},
        {&TOddsInputs::BudgetEdit, "1e9", &TOddsInputs::BudgetNote, "не число", lmBudget},
        {&TOddsInputs::BudgetEdit, "99999999999999999999", &TOddsInputs::BudgetNote,
         "не больше 9 223 372 036 854 775 807", lmBudget},
        {&TOddsInputs::BudgetEdit, "-3", &TOddsInputs::BudgetNote, "не меньше 0", lmBudget},
    };
    for (const TBadInput& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        TDigitEdit* Field = Odds->Inputs->*Case.Field;
        // Kept so that the next case starts from valid fields. With two wrong fields at once, the
        // losses could not be put down to either.
        const QString Before = Field->text();
        Field->setText(QString::fromUtf8(Case.Text));
        EXPECT_EQ((Odds->Inputs->*Case.Note)->text(), QString::fromUtf8(Case.Shown));
        for (int Column = 0; Column < 4; ++Column) {
            // Attempts depend on the levels alone, so they outlast a wrong price or budget. With
            // "abc" as the price, this row keeps its figures while the cost row below turns to
            // dashes.
            EXPECT_EQ(Cell(Table, TModesTable::orMeanAttempts, Column) == Dash, Case.Lost == lmAll);
            EXPECT_EQ(Cell(Table, TModesTable::orP90MirageCost, Column) == Dash,
                      Case.Lost != lmBudget);
            // The chance needs the levels, the price and the budget together, so any of the wrong
            // fields takes it away.
            EXPECT_EQ(Cell(Table, TModesTable::orChanceWithinBudget, Column), Dash);
            // The star compares costs, so it goes with the levels or the price but survives a
            // wrong budget. For 0 -> 7 it belongs to the stone of creation.
            EXPECT_EQ(Table->horizontalHeaderItem(Column)->text().contains(QStringLiteral("★")),
                      Case.Lost == lmBudget && Column == rmCreationStone);
        }
        const QTableWidget* Series = Odds->Series->Table;
        // The exact column, the start button and the chart hang on the climb only. A wrong price
        // or budget must leave them working.
        EXPECT_EQ(Series->item(TSeriesPanel::srP90, TSeriesPanel::scExact)->text() == Dash,
                  Case.Lost == lmAll);
        EXPECT_EQ(Odds->Series->Controls->StartButton->isEnabled(), Case.Lost != lmAll);
        EXPECT_EQ(Odds->Chart->Curve->dataCount() == 0, Case.Lost == lmAll);
        EXPECT_EQ(Odds->Chart->NoClimbNote->visible(), Case.Lost == lmAll);
        Field->setText(Before);
        EXPECT_TRUE((Odds->Inputs->*Case.Note)->text().isEmpty());
        EXPECT_EQ(Cell(Table, TModesTable::orMeanAttempts, rmNoStones), Mean7);
        EXPECT_NE(Cell(Table, TModesTable::orChanceWithinBudget, rmNoStones), Dash);
        EXPECT_GT(Odds->Chart->Curve->dataCount(), 0);
    }
    // Both series say the same of the same runs.
    for (const auto& [Runs, Note] : {std::pair{"abc", "не число"},
                                     {"", "не число"},
                                     {"0", "от 1 до 1 000 000"},
                                     {"1", ""},
                                     {"1000000", ""},
                                     {"1000001", "от 1 до 1 000 000"},
                                     {"99999999999999999999", "от 1 до 1 000 000"},
                                     {"-5", "не меньше 0"}}) {
        for (TSeriesControls* Series : {Odds->Series->Controls, Odds->BudgetSeries->Controls}) {
            Series->RunsEdit->setText(QString::fromUtf8(Runs));
            EXPECT_EQ(Series->RunsNote->text(), QString::fromUtf8(Note)) << Runs;
        }
        // An empty expected note marks a valid count, so its first character is the terminator
        // exactly when the button should be enabled: "1000000" enables it, "1000001" does not.
        EXPECT_EQ(Odds->Series->Controls->StartButton->isEnabled(), *Note == '\0') << Runs;
    }
    EXPECT_TRUE(Dialogs.Shown.empty()) << "never a box";

    // A price of 0 costs nothing: no budget to run out, no mode cheaper.
    Odds->Inputs->PriceEdit->setText(QStringLiteral("0"));
    EXPECT_EQ(Cell(Table, TModesTable::orChanceWithinBudget, rmHeavenlyStone), QStringLiteral("—"));
    // Zero is a known cost and is shown as a figure, whereas a dash stands for something that
    // cannot be worked out.
    EXPECT_EQ(Cell(Table, TModesTable::orMeanMirageCost, rmHeavenlyStone), QStringLiteral("0"));
    for (int Column = 0; Column < 4; ++Column)
        EXPECT_FALSE(Table->horizontalHeaderItem(Column)->text().contains(QStringLiteral("★")));
}

// Sends real key presses rather than setText(), because what the field accepts while typing is the
// matter here. Each odds window field must let a leading minus through, so that its note can
// explain the refusal.
TEST_F(TOddsWindowTest, AMinusSignTypedIntoAFieldStaysAndItsNoteSaysSo) {
    TOddsWindow* Odds = Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Odds));
    const std::pair<TDigitEdit*, QLabel*> Fields[] = {
        {Odds->Inputs->StartLevelEdit, Odds->Inputs->StartLevelNote},
        {Odds->Inputs->EndLevelEdit, Odds->Inputs->EndLevelNote},
        {Odds->Inputs->PriceEdit, Odds->Inputs->PriceNote},
        {Odds->Inputs->BudgetEdit, Odds->Inputs->BudgetNote},
        {Odds->Plans->StonePriceEdit, Odds->Plans->StonePriceNote},
        {Odds->Series->Controls->RunsEdit, Odds->Series->Controls->RunsNote},
        {Odds->BudgetSeries->Controls->RunsEdit, Odds->BudgetSeries->Controls->RunsNote},
    };
    for (std::size_t Each = 0; Each < std::size(Fields); ++Each) {
        SCOPED_TRACE(Each);
        const auto& [Field, Note] = Fields[Each];
        const QString Before = Field->text();
        Field->clear();
        QTest::keyClicks(Field, QStringLiteral("-3"));
        EXPECT_EQ(Field->text(), QStringLiteral("-3"));
        EXPECT_EQ(Note->text(), QStringLiteral("не меньше 0"));
        // One sign, and only in front.
        QTest::keyClicks(Field, QStringLiteral("-4"));
        // After "-3" the keys "-4" added only the 4, giving "-34". With the cursor now in front of
        // the existing sign, another minus must be refused as well.
        QTest::keyClick(Field, Qt::Key_Home);
        QTest::keyClicks(Field, QStringLiteral("-"));
        EXPECT_EQ(Field->text(), QStringLiteral("-34"));
        // In place of the sign that is selected.
        Field->setSelection(0, 1);
        // The selection covers the old sign, so the typed one replaces it and the text stays
        // "-34". A check that counted the selected sign would wrongly refuse the key.
        QTest::keyClicks(Field, QStringLiteral("-"));
        EXPECT_EQ(Field->text(), QStringLiteral("-34"));
        Field->setText(Before);
        EXPECT_TRUE(Note->text().isEmpty()) << Note->text().toStdString();
    }
    // The main window's fields take digits alone, as its runs read them.
    Window->StartLevelEdit->clear();
    QTest::keyClicks(Window->StartLevelEdit, QStringLiteral("-3"));
    EXPECT_EQ(Window->StartLevelEdit->text(), QStringLiteral("3"));
}

// Every mode pays the same price for a mirage, so the cheapest mean mirage cost is the fewest
// attempts on average. For 11 -> 12 that is 100/21, about 4.8, in the heavenly stone's column.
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
        // Makes the climb begin at the start level itself. Under the game's rule an item at +11
        // would be in the climb 0 -> 12, and the averages given above for 11 -> 12 would not
        // apply.
        Odds->ItemRule->Choose(TFailureRule::MainWindowRuns);
        for (int Column = 0; Column < 4; ++Column) {
            const QTableWidgetItem* Heading = Odds->Modes->Table->horizontalHeaderItem(Column);
            EXPECT_EQ(Heading->text().contains(QStringLiteral("★")), Column == Case.Cheapest)
                << Column;
        }
        // The window must be gone before the next case, because Open() would otherwise raise this
        // one instead of making a window that fills from the new fields.
        Odds->close();
        DeleteClosedWindows();
    }
}

// Takes the main window's state before the odds window opens, runs and cancels a long series, and
// compares the state afterwards.
TEST_F(TOddsWindowTest, ASeriesStartedAndCancelledLeavesTheMainWindowAsItWas) {
    SetFields("0", "3");
    // A real run comes first so that the logs hold lines to compare. With empty logs, a series
    // that cleared them would go unnoticed.
    Window->UndergroundStoneButton->click();
    SetFields("0", "12", "777");
    // Read after the main window's own run and before the odds window exists, so that any later
    // difference comes from the odds window or its series.
    const std::uint32_t Seed = DrawSource().DrawSeed;
    const std::vector<TLogLine> Upper = LinesOf(*Window->UpperLog);
    const std::vector<TLogLine> Lower = LinesOf(*Window->LowerLog);

    TOddsWindow* Odds = Open();
    // 31.5 million attempts a run, a million runs: a second or more even
    // drawn at once.
    Odds->Inputs->ModeChoice->setCurrentIndex(rmNoStones);
    Odds->Series->Controls->RunsEdit->setText(QStringLiteral("1000000"));
    QSignalSpy Ended(Odds, &TOddsWindow::SeriesEnded);
    Odds->Series->Controls->StartButton->click();
    ASSERT_TRUE(Odds->SeriesRunning());
    EXPECT_TRUE(Odds->Series->Controls->CancelButton->isEnabled());
    EXPECT_FALSE(Odds->Series->Controls->StartButton->isEnabled());
    EXPECT_FALSE(Odds->Inputs->EndLevelEdit->isEnabled()) << "the series' climb stays put";
    // Waiting for progress makes sure the cancel meets a series that is already under way, not one
    // that has yet to start.
    ASSERT_TRUE(WaitFor([&] { return Odds->Series->Controls->Progress->value() > 0; }))
        << "the series' progress never moved";
    EXPECT_FALSE(Odds->Series->TimeLeft->text().isEmpty());
    Odds->Series->Controls->CancelButton->click();
    // QSignalSpy::wait() returns true only for a signal that arrives while it waits. The end must
    // therefore come through the event loop after the click, not from inside it.
    ASSERT_TRUE(Ended.wait(10000));

    ASSERT_TRUE(Odds->LastSeries().has_value());
    // A cancelled series still leaves a result, flagged as such, and a status with the number of
    // runs done. Only its figures are withheld from the table.
    EXPECT_TRUE(Odds->LastSeries()->Cancelled);
    EXPECT_FALSE(Odds->SeriesRunning());
    EXPECT_TRUE(Odds->Series->Status->text().startsWith(QStringLiteral("Серия отменена")));
    EXPECT_TRUE(Odds->Series->Status->text().endsWith(QStringLiteral(" из 1 000 000 прогонов.")))
        << Odds->Series->Status->text().toStdString();
    EXPECT_TRUE(
        Odds->Series->Table->item(TSeriesPanel::srMean, TSeriesPanel::scSeries)->text().isEmpty())
        << "no figures from a part";
    EXPECT_TRUE(Odds->Series->Controls->StartButton->isEnabled());
    EXPECT_TRUE(Odds->Inputs->EndLevelEdit->isEnabled());

    EXPECT_EQ(DrawSource().DrawSeed, Seed);
    EXPECT_EQ(LinesOf(*Window->UpperLog), Upper);
    EXPECT_EQ(LinesOf(*Window->LowerLog), Lower);
    EXPECT_EQ(Window->MiragePriceEdit->text(), QStringLiteral("777"));
    EXPECT_EQ(Window->EndLevelEdit->text(), QStringLiteral("12"));
    ExpectIdle();
    EXPECT_TRUE(Dialogs.Shown.empty());
}

TEST_F(TOddsWindowTest, ClosingTheWindowOrTheProgramStopsASeriesAtOnce) {
    // The window's round has to come first: the second round closes the main window, which the
    // first still needs for opening the odds window.
    for (bool ClosingTheProgram : {false, true}) {
        SCOPED_TRACE(ClosingTheProgram ? "program" : "window");
        SetFields("0", "12");
        const QPointer<TOddsWindow> Odds = Open();
        Odds->Inputs->ModeChoice->setCurrentIndex(rmNoStones);
        Odds->Series->Controls->RunsEdit->setText(QStringLiteral("1000000"));
        Odds->Series->Controls->StartButton->click();
        ASSERT_TRUE(Odds->SeriesRunning());
        if (ClosingTheProgram)
            Window->close();
        else
            Odds->close();
        // The workers are joined as the window goes; a hang here is the fault.
        DeleteClosedWindows();
        EXPECT_TRUE(Odds.isNull());
    }
    // Two rounds, but the main window was closed in only one of them, so closing the odds window
    // alone must not be counted.
    EXPECT_EQ(ClosedCount, 1);
}
// The chart's points of the user's runs, in percent, lowest first.
std::vector<double> RunPointChances(const TOddsChart& Chart) {
    std::vector<double> Chances;
    for (auto Point = Chart.RunPoints->data()->constBegin();
         Point != Chart.RunPoints->data()->constEnd(); ++Point)
        Chances.push_back(Point->value);
    // Sorting removes any dependence on the order in which the chart holds its points, so the
    // caller can compare them one by one with its own sorted list.
    std::sort(Chances.begin(), Chances.end());
    return Chances;
}

// Makes four runs in the main window, of which one is cancelled and one uses another mode, then
// checks that the list and the chart take only the finished runs of the chosen mode and climb.
TEST_F(TOddsWindowTest, ListsTheSessionsFinishedRunsWithTheirLuckAndMarksThemOnTheChart) {
    SetFields("0", "4");
    Window->HeavenlyStoneButton->click();
    Window->HeavenlyStoneButton->click();
    // Cancelled in its first pump: it never gets to its end level.
    QTimer::singleShot(0, Window.get(), [this] { Window->CancelButton->click(); });
    SetFields("0", "12");
    // click() returns only when the run is over, so the cancelling timer had to be queued
    // beforehand. It fires while the run pumps events.
    Window->HeavenlyStoneButton->click();
    SetFields("0", "4");
    Window->NoStonesButton->click();
    const std::vector<std::int64_t> Logged = LoggedAttempts(*Window->LowerLog);
    // The log counts the cancelled run but the session's history does not, hence 4 against 3.
    // Logged[0] and Logged[1] are the heavenly stone's finished runs, Logged[2] is the cancelled
    // one and Logged[3] the run without stones.
    ASSERT_EQ(Logged.size(), 4u);
    EXPECT_EQ(Window->Runs().Size(), 3u);

    TOddsWindow* Odds = Open();
    EXPECT_EQ(Odds->ChartMode(), rmNoStones) << "the mode of the last run";
    Odds->Inputs->ModeChoice->setCurrentIndex(rmHeavenlyStone);
    const TClimbDistribution Distribution(TClimbChain{rmHeavenlyStone, 0, 4});
    // A run is luckier than those that need more attempts than it did, so the share shown is the
    // chance of going beyond its count, not the chance of finishing within it.
    auto Luck = [&](std::int64_t Attempts) {
        return oddstext::Counted(Attempts, oddstext::AttemptsWord) +
               QStringLiteral(" — удачнее, чем ") + Percent(Distribution.ChanceBeyond(Attempts)) +
               QStringLiteral(" прогонов");
    };
    const QListWidget* List = Odds->Runs->List;
    ASSERT_EQ(List->count(), 2);
    EXPECT_EQ(List->item(0)->text(), Luck(Logged[1])) << "the newest first";
    EXPECT_EQ(List->item(1)->text(), Luck(Logged[0]));
    std::vector<double> OnCurve = {100 * Distribution.ChanceWithin(Logged[0]),
                                   100 * Distribution.ChanceWithin(Logged[1])};
    std::sort(OnCurve.begin(), OnCurve.end());
    const std::vector<double> Points = RunPointChances(*Odds->Chart);
    ASSERT_EQ(Points.size(), 2u);
    for (std::size_t I = 0; I < Points.size(); ++I)
        EXPECT_NEAR(Points[I], OnCurve[I], 1e-9);

    // A run made while the window is open shows at once; one whose price
    // field holds no number has still climbed all the way.
    Window->MiragePriceEdit->setText(QStringLiteral("abc"));
    Window->HeavenlyStoneButton->click();
    // The main window complains about the price in one dialog, yet the climb itself was finished
    // and joins the list and the chart.
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_EQ(List->count(), 3);
    EXPECT_EQ(Odds->Chart->RunPoints->dataCount(), 3);

    Odds->Inputs->EndLevelEdit->setText(QStringLiteral("5"));
    EXPECT_EQ(Odds->Chart->RunPoints->dataCount(), 0) << "no run of 0 -> 5";
    // An empty list still has one row, which holds a message. The row count alone cannot tell it
    // from a single run, so the text is checked as well.
    ASSERT_EQ(List->count(), 1);
    EXPECT_TRUE(List->item(0)->text().startsWith(QStringLiteral("Пока нет")));
}

// Remembers the row of a real run, switches the chart to the plan and back, and expects an
// explanation in between and the same row at the end.
TEST_F(TOddsWindowTest, WhileTheChartShowsThePlanTheRunsPanelSaysWhyItListsNone) {
    SetFields("0", "4");
    Window->HeavenlyStoneButton->click();
    TOddsWindow* Odds = Open();
    const QListWidget* List = Odds->Runs->List;
    ASSERT_EQ(List->count(), 1);
    const QString Run = List->item(0)->text();
    Odds->Plans->StonePriceEdit->setText(QStringLiteral("1000000"));
    Odds->Inputs->ChoosePlan();
    ASSERT_TRUE(Odds->ChartShowsPlan());
    ASSERT_EQ(List->count(), 1);
    EXPECT_EQ(List->item(0)->text(),
              QStringLiteral("Стратегию главное окно не играет: каждый его прогон идёт одним "
                             "режимом. Выберите режим графика — здесь появятся прогоны с ним."));
    EXPECT_EQ(Odds->Chart->RunPoints->dataCount(), 0);
    Odds->Inputs->ModeChoice->setCurrentIndex(rmHeavenlyStone);
    ASSERT_EQ(List->count(), 1);
    EXPECT_EQ(List->item(0)->text(), Run) << "the mode's runs again";
}

TEST_F(TOddsWindowTest, TheSeriesStatusCountsItsRunsInTheWordsTheirCountAsks) {
    const TRunHistory NoRuns;
    // Built directly, without the main window, so that the seed is fixed at 31337. NoRuns is
    // declared first and is therefore destroyed after the window that was given it.
    TOddsWindow Odds({"0", "1", "40000", rmNoStones, 31337}, NoRuns);
    QSignalSpy Ended(&Odds, &TOddsWindow::SeriesEnded);
    // The last digit does not settle the word: 1 and 21 take the singular form, 3 the form for a
    // few, but 111 the form for many. The seed stays the same from one series to the next.
    for (const auto& [Runs, Status] : {std::pair{"1", "Серия: 1 прогон, зерно 31337"},
                                       {"3", "Серия: 3 прогона, зерно 31337"},
                                       {"21", "Серия: 21 прогон, зерно 31337"},
                                       {"111", "Серия: 111 прогонов, зерно 31337"}}) {
        Odds.Series->Controls->RunsEdit->setText(QString::fromUtf8(Runs));
        Odds.Series->Controls->StartButton->click();
        ASSERT_TRUE(Ended.wait(10000)) << Runs;
        EXPECT_EQ(Odds.Series->Status->text(), QString::fromUtf8(Status));
    }
    // What it says while under way, before the event loop has seen it end.
    Odds.Series->Controls->RunsEdit->setText(QStringLiteral("1"));
    Odds.Series->Controls->StartButton->click();
    // The number of threads depends on the machine, so the expected word is worked out from it
    // instead of being written into the text.
    const int Threads = TClimbSeries::DefaultThreads();
    EXPECT_EQ(Odds.Series->Status->text(),
              QStringLiteral("Серия идёт: 1 прогон, ") + Count(Threads) + QLatin1Char(' ') +
                  QStringOf(RussianCountWord(Threads, {"поток", "потока", "потоков"})));
    ASSERT_TRUE(Ended.wait(10000));
}

TEST(RunsPanel, EachRunsAttemptsTakeTheWordTheirCountAsks) {
    TRunsPanel Panel(nullptr);
    const TClimbDistribution Distribution(TClimbChain{rmNoStones, 0, 1});
    const std::pair<std::int64_t, const char*> Cases[] = {
        {1, "1 попытка"},   {2, "2 попытки"},   {5, "5 попыток"},     {11, "11 попыток"},
        {21, "21 попытка"}, {24, "24 попытки"}, {111, "111 попыток"}, {1001, "1 001 попытка"}};
    // The records carry the same mode and levels as the distribution handed to the panel, so their
    // luck is measured against their own climb.
    std::vector<TRunRecord> Runs;
    for (const auto& [Attempts, Text] : Cases)
        Runs.push_back({rmNoStones, 0, 1, Attempts});
    Panel.Show(Runs, Distribution);
    // The loop indexes Cases by row, so a longer list must stop the test here. Matching row to
    // case also shows that the panel keeps the order it is given; putting the newest first is left
    // to its caller.
    ASSERT_EQ(Panel.List->count(), int(std::size(Cases)));
    for (int Row = 0; Row < Panel.List->count(); ++Row)
        EXPECT_TRUE(Panel.List->item(Row)->text().startsWith(QString::fromUtf8(Cases[Row].second) +
                                                             QStringLiteral(" — удачнее")))
            << Panel.List->item(Row)->text().toStdString();
}

TEST_F(TOddsWindowTest, PointingAtTheChartNamesAttemptsAndTheirExactChance) {
    TOddsWindow* Odds = Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Odds));
    TOddsChart* Chart = Odds->Chart;
    // Drawing first settles the axis rectangle, whose centre is then used as the mouse position.
    Chart->replot();
    QTest::mouseMove(Chart, Chart->axisRect()->rect().center());
    const TClimbDistribution Distribution(TClimbChain{rmHeavenlyStone, 0, 12});
    const std::int64_t Attempts = ExpectHoverTextOf(Chart->HoverText(), Distribution);
    // The middle of a log axis from 12 attempts to beyond P99.9.
    EXPECT_GT(Attempts, 1000);
    // The middle of a logarithmic axis is the geometric mean of its ends, so it lies far below the
    // arithmetic middle. Starting from 12, a middle above 1000 already puts the right end beyond
    // 1000 * 1000 / 12, about 83 000 attempts.
    EXPECT_LT(Attempts, Distribution.AttemptsForChance({999, 1000}));
}

TEST_F(TOddsWindowTest, AFinishedSeriesShowsItsFiguresBesideTheExactOnesAndOnTheChart) {
    const TRunHistory NoRuns;
    TOddsWindow Odds({"0", "6", "40000", rmUndergroundStone, 31337}, NoRuns);
    Odds.Series->Controls->RunsEdit->setText(QStringLiteral("3000"));
    QSignalSpy Ended(&Odds, &TOddsWindow::SeriesEnded);
    Odds.Series->Controls->StartButton->click();
    ASSERT_TRUE(Ended.wait(60000));

    // Repeats the window's series outside it, with the same climb, count and seed, so every figure
    // can be compared exactly. It runs on 2 threads whatever the window uses, so the result must
    // not depend on the number of threads. The bin edges come from the chart, or the counts would
    // not match bin for bin.
    TClimbSeries Same({{rmUndergroundStone, 0, 6}, 3000, 31337, 2, Odds.Chart->HistogramEdges()});
    // Wait() hands back a reference, so Same has to stay alive for as long as Expected is read.
    const TSeriesResult& Expected = Same.Wait();
    const QTableWidget* Table = Odds.Series->Table;
    using Row = TSeriesPanel::TRow;
    const int Series = TSeriesPanel::scSeries;
    EXPECT_EQ(Table->item(Row::srMean, Series)->text(), Real(double(Expected.Mean), 2));
    EXPECT_EQ(Table->item(Row::srP50, Series)->text(), Count(Expected.P50));
    EXPECT_EQ(Table->item(Row::srP90, Series)->text(), Count(Expected.P90));
    EXPECT_EQ(Table->item(Row::srP99, Series)->text(), Count(Expected.P99));
    const TOddsReport& Exact = Odds.Report(rmUndergroundStone);
    // The exact column comes from the solver's report and stays apart from the series' own P90,
    // which a sample of 3000 runs only approximates.
    EXPECT_EQ(Table->item(Row::srP90, TSeriesPanel::scExact)->text(),
              Count(Exact.Quantiles[P90Index].Attempts));
    EXPECT_TRUE(Odds.Series->Status->text().contains(QStringLiteral("зерно 31337")));

    ASSERT_TRUE(Odds.LastSeries().has_value());
    EXPECT_EQ(Odds.LastSeries()->HistogramCounts, Expected.HistogramCounts);
    // Four corners a bin; every run of the series lies within the bins.
    EXPECT_EQ(Odds.Chart->Histogram->dataCount(), 4 * int(Expected.HistogramCounts.size()));
    std::int64_t Binned = 0;
    for (std::int64_t Count : Expected.HistogramCounts)
        Binned += Count;
    EXPECT_GE(Binned, 2990);
    EXPECT_TRUE(Odds.Chart->ExactShare->visible());

    // Another climb drops the series that was for this one.
    Odds.Inputs->EndLevelEdit->setText(QStringLiteral("7"));
    // A result belongs to the climb it was run for. Changing the end level must clear the stored
    // result, the table's series column and both chart items together, or old figures would stand
    // beside the new exact ones.
    EXPECT_FALSE(Odds.LastSeries().has_value());
    EXPECT_TRUE(Table->item(Row::srMean, Series)->text().isEmpty());
    EXPECT_FALSE(Odds.Chart->ExactShare->visible());
    EXPECT_EQ(Odds.Chart->Histogram->dataCount(), 0);
}

} // namespace
