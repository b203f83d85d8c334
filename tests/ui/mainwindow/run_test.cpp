// Runs started from the main window: the lines they log, Cancel, Exit and the
// close box while a run is under way, and a price that is not a number.

#include "tests/ui/WindowSupport.h"

#include "text/DecimalSeparator.h"
#include "ui/mainwindow/EventPump.h"

#include <QAction>
#include <QTimer>

#include <clocale>
#include <iterator>

namespace {

struct TModeCase {
    const char* Name;
    QPushButton* const TMainWindow::*Button;
    TRefineMode Mode;
    int Start;
    int End;
    // From DrawSeed 777 at the price $1F4 (500).
    TSummaryText Whole;
    // From DrawSeed 0, 0 -> 12 at the price 40000, cancelled during the first
    // pass of the event loop.
    TSummaryText Cancelled;
};

// Short runs that still log every kind of line.
// clang-format off
const TModeCase ModeCases[] = {
    {"NoStones", &TMainWindow::NoStonesButton, rmNoStones, 0, 6,
     {"[без камней]", 1348, nullptr, nullptr, "674000"},
     {"[без камней]", 256, nullptr, nullptr, "10240000"}},
    {"Heavenly", &TMainWindow::HeavenlyStoneButton, rmHeavenlyStone, 0, 9,
     {"[небесный камень]", 3180, "21274,2", "21274.2", "1590000"},
     {"[небесный камень]", 256, "1712,64", "1712.64", "10240000"}},
    {"Underground", &TMainWindow::UndergroundStoneButton, rmUndergroundStone, 2, 12,
     {"[подземный камень]", 70194, "469597,86", "469597.86", "35097000"},
     {"[подземный камень]", 257, "1719,33", "1719.33", "10280000"}},
    {"Creation", &TMainWindow::CreationStoneButton, rmCreationStone, 0, 7,
     {"[камень мироздания]", 236, "1578,84", "1578.84", "118000"},
     {"[камень мироздания]", 250, "1672,5", "1672.5", "10000000"}},
};
// clang-format on

void PrintTo(const TModeCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class TModeRunTest : public TWindowTest, public ::testing::WithParamInterface<TModeCase> {
protected:
    void SetUp() override {
        TWindowTest::SetUp();
        Locale = EnvironmentLocale();
        ASSERT_NE(Locale, nullptr) << "LC_ALL names none of the test locales";
    }

    // The window logged the attempts of Reference and then Summary.
    void ExpectLogs(const TReferenceHost& Reference, const TSummaryText& Summary) const {
        const std::vector<TLogLine> Want = SummaryLines(Summary, *Locale);
        std::vector<TLogLine> Upper = Reference.Upper;
        ASSERT_GE(Upper.size(), Want.size());
        Upper.resize(Upper.size() - Want.size());
        Upper.insert(Upper.end(), Want.begin(), Want.end());
        EXPECT_EQ(LinesOf(*Window->UpperLog), Upper);
        EXPECT_EQ(LinesOf(*Window->LowerLog), Want);
    }

    const TTestLocale* Locale = nullptr;
};

std::string CaseName(const ::testing::TestParamInfo<TModeCase>& Info) {
    return Info.param.Name;
}

TEST_P(TModeRunTest, LogsTheAttemptsOfTheSameRunWithoutAWindowAndItsSummary) {
    const TModeCase& Case = GetParam();
    SetFields(std::to_string(Case.Start).c_str(), std::to_string(Case.End).c_str(), "$1F4");
    const std::uint32_t Seed = 777;
    DrawSource().DrawSeed = Seed;
    (Window.get()->*Case.Button)->click();

    ExpectLogs(ReferenceRun(Case.Mode, Case.Start, Case.End, Seed, -1, "$1F4"), Case.Whole);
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
        CancelWasEnabled = Window->CancelButton->isEnabled();
        Window->CancelButton->click();
    });
    (Window.get()->*Case.Button)->click();

    EXPECT_TRUE(CancelWasEnabled);
    ExpectLogs(ReferenceRun(Case.Mode, 0, 12, 0, TEventPump::CallsPerClockLook), Case.Cancelled);
    EXPECT_EQ(ClosedCount, 0);
    ExpectIdle();
}

INSTANTIATE_TEST_SUITE_P(EveryMode, TModeRunTest, ::testing::ValuesIn(ModeCases), CaseName);

// The window's upper log takes a run's lines hundreds at a time; what the
// user sees after the run, whole or cancelled, is where paging down after
// each line in turn would have left it.
class TModeRunViewTest : public TModeRunTest {
protected:
    void ExpectTheViewOf(const TPaneReferenceHost& Reference) const {
        EXPECT_EQ(Window->UpperLog->LineCount(), Reference.Upper.LineCount());
        EXPECT_EQ(Window->UpperLog->RowCount(), Reference.Upper.RowCount());
        EXPECT_EQ(Window->UpperLog->FirstVisibleRow(), Reference.Upper.FirstVisibleRow());
        EXPECT_GT(Window->UpperLog->FirstVisibleRow(), 0);
    }
};

TEST_P(TModeRunViewTest, WholeRun) {
    const TModeCase& Case = GetParam();
    Window->show();
    SetFields(std::to_string(Case.Start).c_str(), std::to_string(Case.End).c_str());
    TPaneReferenceHost Reference(*Window->UpperLog);
    ASSERT_EQ(Reference.Upper.PageRows(), Window->UpperLog->PageRows());
    DrawSource().DrawSeed = 777;
    TRefineRun::Execute(Case.Mode, Case.Start, Case.End, Reference);
    DrawSource().DrawSeed = 777;
    (Window.get()->*Case.Button)->click();
    ExpectTheViewOf(Reference);
}

TEST_P(TModeRunViewTest, CancelledRun) {
    const TModeCase& Case = GetParam();
    Window->show();
    SetFields("0", "12");
    TPaneReferenceHost Reference(*Window->UpperLog);
    ASSERT_EQ(Reference.Upper.PageRows(), Window->UpperLog->PageRows());
    // More than a page before the run, as after an earlier one.
    for (TLogPane* Log : {Window->UpperLog, &Reference.Upper}) {
        for (int Line = 0; Line < 100; ++Line)
            Log->AppendLine("[без камней] Попыток\\Миражей\\Камней: 1", clWhite);
        Log->PageDown();
    }
    Reference.CancelAtPump = TEventPump::CallsPerClockLook;
    DrawSource().DrawSeed = 0;
    TRefineRun::Execute(Case.Mode, 0, 12, Reference);
    DrawSource().DrawSeed = 0;
    // What the user sees while the run goes on: the cancel comes in a pass
    // of the event loop, which paints what the log shows then.
    TPaneReferenceHost::TView AtCancel;
    QTimer::singleShot(0, Window.get(), [&] {
        AtCancel = TPaneReferenceHost::ViewOf(*Window->UpperLog);
        Window->CancelButton->click();
    });
    (Window.get()->*Case.Button)->click();
    EXPECT_EQ(AtCancel, Reference.AtCancel);
    EXPECT_GT(AtCancel.Top, 0);
    ExpectTheViewOf(Reference);
}

INSTANTIATE_TEST_SUITE_P(EveryMode, TModeRunViewTest, ::testing::ValuesIn(ModeCases), CaseName);

// These tests run under the locale they are started with: the separator the
// program writes is that locale's, and on Posix systems the application
// object has taken the process's C locale from the environment, as the
// program's does. (Windows keeps the separator in the user's settings, which
// Wine takes from the locale a program starts in.)
TEST(WindowTestLocale, IsTheOneTheEnvironmentNames) {
    const TTestLocale* Locale = EnvironmentLocale();
    ASSERT_NE(Locale, nullptr) << "LC_ALL names none of the test locales";
    ASSERT_TRUE(LocaleInstalled(Locale->Name)) << MissingLocaleMessage(Locale->Name);
    EXPECT_EQ(UserDecimalSeparator(), Locale->Comma ? ',' : '.');
#ifndef _WIN32
    EXPECT_STREQ(std::localeconv()->decimal_point, Locale->Comma ? "," : ".");
#endif
}

// Stone-mode runs that take the attempts of StoneCostTexts, in its order,
// at the price 40000.
struct TStoneRunCase {
    QPushButton* const TMainWindow::*Button;
    const char* Tag;
    int Start;
    int End;
    std::uint32_t Seed;
    const char* MirageCost;
};
const TStoneRunCase StoneRuns[] = {
    {&TMainWindow::CreationStoneButton, "[камень мироздания]", 0, 1, 0, "40000"},
    {&TMainWindow::HeavenlyStoneButton, "[небесный камень]", 0, 3, 4, "120000"},
    {&TMainWindow::UndergroundStoneButton, "[подземный камень]", 0, 5, 11, "1760000"},
    {&TMainWindow::CreationStoneButton, "[камень мироздания]", 0, 6, 39, "4000000"},
    {&TMainWindow::HeavenlyStoneButton, "[небесный камень]", 0, 9, 6099, "63240000"},
};
static_assert(std::size(StoneRuns) == std::size(StoneCostTexts));

TEST_F(TWindowTest, StoneCostIsShownWithTheDecimalSeparatorOfTheUserLocale) {
    for (const TTestLocale& Locale : TestLocales) {
        SCOPED_TRACE(Locale.Name);
        ASSERT_TRUE(LocaleInstalled(Locale.Name)) << MissingLocaleMessage(Locale.Name);
        const TProcessLocale InLocale(Locale.Name);
        for (std::size_t Case = 0; Case < std::size(StoneRuns); ++Case) {
            const TStoneRunCase& Run = StoneRuns[Case];
            const TStoneCostText& Cost = StoneCostTexts[Case];
            SetFields(std::to_string(Run.Start).c_str(), std::to_string(Run.End).c_str());
            DrawSource().DrawSeed = Run.Seed;
            (Window.get()->*Run.Button)->click();

            const std::vector<TLogLine> Lower = LinesOf(*Window->LowerLog);
            ASSERT_GE(Lower.size(), 2u);
            EXPECT_EQ(std::vector<TLogLine>(Lower.end() - 2, Lower.end()),
                      SummaryLines({Run.Tag, Cost.Attempts, Cost.Comma, Cost.Dot, Run.MirageCost},
                                   Locale));
        }
    }
}

struct TExitCase {
    const char* Name;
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
    EXPECT_EQ(ClosedCount, 1);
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
    int ClosedDuringRun = -1;
    QTimer::singleShot(0, Window.get(), [&] {
        Window->close();
        VisibleAfterClose = Window->isVisible();
        ClosedDuringRun = ClosedCount;
        // The fields stay usable: the price is read at the end, the levels
        // only by the next run.
        Window->MiragePriceEdit->setText(QStringLiteral("7"));
        Window->StartLevelEdit->setText(QStringLiteral("5"));
    });
    Window->NoStonesButton->click();

    EXPECT_TRUE(VisibleAfterClose);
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
        Dialogs.Shown.clear();
        Dialogs.WhileShown = [&] {
            IdleWhileErrorShown = Window->IdleFlag && !Window->CancelButton->isEnabled();
        };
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
