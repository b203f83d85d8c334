// Runs started from the main window: the lines they log, Cancel, Exit and the
// close box while a run is under way, and a price that is not a number.

#include "window_support.h"

#include "EventPump.h"

#include <QAction>
#include <QTimer>

namespace {

// Starts runs from the main window's buttons and compares the two logs with a reference run made
// from the same mode, levels and seed. A button's click() returns only when its run is over, so
// whatever has to happen during the run is posted before the click as a zero timer and arrives
// when the run lets events through. The tests cover a full run in each mode, Cancel, Exit, the
// close box and a price that cannot be read. ClosedCount and LowerLinesWhenClosed show whether the
// close waited for the summary.
struct TModeCase {
    const char* Name;
    // A pointer to member, so the table can be built before any window exists. Each test applies
    // it to its own window with ->*.
    QPushButton* const TMainWindow::*Button;
    TRefineMode Mode;
    int Start;
    int End;
};

// Short runs (a few hundred to a few thousand attempts) that still log every
// kind of line.
const TModeCase ModeCases[] = {
    {"NoStones", &TMainWindow::NoStonesButton, rmNoStones, 0, 6},
    {"Heavenly", &TMainWindow::HeavenlyStoneButton, rmHeavenlyStone, 0, 9},
    {"Underground", &TMainWindow::UndergroundStoneButton, rmUndergroundStone, 2, 12},
    {"Creation", &TMainWindow::CreationStoneButton, rmCreationStone, 0, 7},
};

void PrintTo(const TModeCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class TModeRunTest : public TWindowTest, public ::testing::WithParamInterface<TModeCase> {};

// GoogleTest appends this to the test's name, so the names in ModeCases must be unique and free of
// spaces.
std::string CaseName(const ::testing::TestParamInfo<TModeCase>& Info) {
    return Info.param.Name;
}

TEST_P(TModeRunTest, LogsTheLinesOfTheSameRunWithoutAWindow) {
    const TModeCase& Case = GetParam();
    // The temporary strings live to the end of the whole call, so their c_str() pointers stay
    // valid inside SetFields.
    SetFields(std::to_string(Case.Start).c_str(), std::to_string(Case.End).c_str(), "$1F4");
    const std::uint32_t Seed = 777;
    DrawSource().DrawSeed = Seed;
    (Window.get()->*Case.Button)->click();

    // The reference gets the price as the same text, so both sides have to read "$1F4" alike, as
    // 500. The -1 stands where the cancelled runs below pass a count of pump calls.
    const TReferenceHost Reference =
        ReferenceRun(Case.Mode, Case.Start, Case.End, Seed, -1, "$1F4");
    EXPECT_EQ(LinesOf(*Window->UpperLog), Reference.Upper);
    EXPECT_EQ(LinesOf(*Window->LowerLog), Reference.Lower);
    ASSERT_EQ(Reference.Lower.size(), 2u);
    EXPECT_TRUE(Dialogs.Shown.empty());
    ExpectIdle();
}

TEST_P(TModeRunTest, CancelEndsTheRunAtItsNextLookWithTheSummaryOfWhatWasDone) {
    const TModeCase& Case = GetParam();
    SetFields("0", "12");
    DrawSource().DrawSeed = 0;
    bool CancelWasEnabled = false;
    // Posted now, so it arrives in the first pass of the event loop the run
    // makes; the run gets the cancel request during that pump.
    QTimer::singleShot(0, Window.get(), [&] {
        // Noted here and checked after the run, because the button is off again by then.
        CancelWasEnabled = Window->CancelButton->isEnabled();
        Window->CancelButton->click();
    });
    (Window.get()->*Case.Button)->click();

    // The reference stops after CallsPerClockLook calls of the pump. The logs agree only if the
    // window's run notices the cancel at that same attempt.
    const TReferenceHost Reference =
        ReferenceRun(Case.Mode, 0, 12, 0, TEventPump::CallsPerClockLook);
    EXPECT_TRUE(CancelWasEnabled);
    EXPECT_EQ(LinesOf(*Window->UpperLog), Reference.Upper);
    EXPECT_EQ(LinesOf(*Window->LowerLog), Reference.Lower);
    EXPECT_EQ(ClosedCount, 0);
    ExpectIdle();
}

// Both TModeRunTest tests run for each of the four modes, eight in all.
INSTANTIATE_TEST_SUITE_P(EveryMode, TModeRunTest, ::testing::ValuesIn(ModeCases), CaseName);

struct TExitCase {
    const char* Name;
    // Holds the way of leaving as a call, so that one test body serves the button and the menu
    // action.
    std::function<void(TMainWindow&)> Exit;
};

void PrintTo(const TExitCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class TExitDuringRunTest : public TWindowTest, public ::testing::WithParamInterface<TExitCase> {};

TEST_P(TExitDuringRunTest, EndsTheProgramOnceTheCancelledRunHasWrittenItsSummary) {
    Window->show();
    SetFields("0", "12");
    DrawSource().DrawSeed = 0;
    QTimer::singleShot(0, Window.get(), [&] { GetParam().Exit(*Window); });
    Window->NoStonesButton->click();

    const TReferenceHost Reference =
        ReferenceRun(rmNoStones, 0, 12, 0, TEventPump::CallsPerClockLook);
    EXPECT_EQ(LinesOf(*Window->UpperLog), Reference.Upper);
    EXPECT_EQ(LinesOf(*Window->LowerLog), Reference.Lower);
    // The window closes once, although the request came in the middle of the run.
    EXPECT_EQ(ClosedCount, 1);
    // Both summary lines were already in the lower log at that moment.
    EXPECT_EQ(LowerLinesWhenClosed, 2);
    EXPECT_FALSE(Window->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    ButtonAndMenu, TExitDuringRunTest,
    ::testing::Values(
        TExitCase{"ExitButton", [](TMainWindow& Window) { Window.ExitButton->click(); }},
        TExitCase{"ExitAction", [](TMainWindow& Window) { Window.ExitAction->trigger(); }}),
    [](const ::testing::TestParamInfo<TExitCase>& Info) { return std::string(Info.param.Name); });

TEST_F(TWindowTest, CloseBoxDuringARunLeavesTheWindowWorkingUntilTheRunEnds) {
    Window->show();
    SetFields("0", "12");
    DrawSource().DrawSeed = 0;
    bool VisibleAfterClose = false;
    // Starts at -1 so that a callback that never ran cannot pass for a count of 0.
    int ClosedDuringRun = -1;
    QTimer::singleShot(0, Window.get(), [&] {
        Window->close();
        VisibleAfterClose = Window->isVisible();
        ClosedDuringRun = ClosedCount;
        // The fields stay usable: the price is read at the end, the levels
        // only by the next run.
        Window->MiragePriceEdit->setText(QStringLiteral("7"));
        // A new start level during the run must not change it: the attempts expected below are
        // those of 0 -> 12.
        Window->StartLevelEdit->setText(QStringLiteral("5"));
    });
    Window->NoStonesButton->click();

    EXPECT_TRUE(VisibleAfterClose);
    // The close is put off, not refused: the count is 0 here and 1 once the run has ended. The
    // cost expected next is 6136407 * 7 = 42954849, which shows that the price typed during the
    // run was used.
    EXPECT_EQ(ClosedDuringRun, 0);
    // Not cancelled: the whole run from DrawSeed 0, at the price typed during it.
    EXPECT_EQ(TextsOf(*Window->LowerLog),
              (std::vector<std::string>{"[без камней] Попыток\\Миражей\\Камней: 6136407",
                                        "[без камней] Cтоимость миражей: 42954849"}));
    EXPECT_EQ(ClosedCount, 1);
    EXPECT_EQ(LowerLinesWhenClosed, 2);
    EXPECT_FALSE(Window->isVisible());
}

TEST_F(TWindowTest, ExitOrCloseBoxWhileIdleEndsTheProgramAtOnce) {
    Window->show();
    Window->ExitButton->click();
    EXPECT_EQ(ClosedCount, 1);
    EXPECT_FALSE(Window->isVisible());

    // The window is only hidden by closing, so it can be shown and closed again, and the second
    // close is counted too.
    Window->show();
    Window->close();
    EXPECT_EQ(ClosedCount, 2);
    EXPECT_FALSE(Window->isVisible());
}

TEST_F(TWindowTest, PriceThatIsNoNumberShowsTheErrorBoxAfterTheRunAndTheWindowIsIdleAgain) {
    for (const char* Price : {"", "12a4"}) {
        SetFields("0", "1", Price);
        DrawSource().DrawSeed = 5;
        bool IdleWhileErrorShown = false;
        // The window and the recorder serve both prices, so the first round's message has to go
        // before the second.
        Dialogs.Shown.clear();
        // Runs while the box is up, which shows that the window was idle before the error appeared
        // and not just after it was dismissed.
        Dialogs.WhileShown = [&] {
            IdleWhileErrorShown = Window->IdleFlag && !Window->CancelButton->isEnabled();
        };
        // The upper log keeps the first round's lines, so only growth past this count proves that
        // the second run logged anything.
        const std::int64_t UpperBefore = Window->UpperLog->LineCount();
        Window->CreationStoneButton->click();

        EXPECT_EQ(Dialogs.Shown, std::vector<QString>{"error: ''" + QString::fromUtf8(Price) +
                                                      "'' is not a valid integer value."});
        EXPECT_TRUE(IdleWhileErrorShown);
        EXPECT_EQ(Window->LowerLog->LineCount(), 0);
        // The attempts were logged; the summary was not.
        ASSERT_GT(Window->UpperLog->LineCount(), UpperBefore);
        EXPECT_EQ(Window->UpperLog->LineText(Window->UpperLog->LineCount() - 1).toStdString(),
                  std::string(SuccessText(1)));
        ExpectIdle();
    }
}

} // namespace
