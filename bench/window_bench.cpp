// window-bench: the real main window, offscreen, runs "Без камней" from 0 to
// 12 from DrawSeed 0, timed from the click to the idle state, against the
// bare loop of the same draws and rules (BareClimb.h) and against the same
// run through TRefineRun::Execute with a host that does nothing. Also
// measures the heap the window's run takes per logged line and the longest
// gap between two passes of the event loop during the run. Best of several
// rounds, the three kinds taking turns; a fresh window every round. Then the
// odds window runs a series of climbs on its worker threads, and the longest
// gap between two passes of the event loop while it does is taken; and the
// same while it solves a budget whose sweep takes seconds. Last the guide:
// how long a result takes to be answered, how long its tables take to sweep
// for a typical climb, and the longest gap while it sweeps a large one.

#include "base/AppIdentity.h"
#include "bench/BareClimb.h"
#include "run/DrawSource.h"
#include "run/NullRunHost.h"
#include "run/RefineRun.h"
#include "ui/controls/ApplicationTitle.h"
#include "ui/controls/Dialogs.h"
#include "ui/controls/DigitEdit.h"
#include "ui/guidewindow/AdvicePanel.h"
#include "ui/guidewindow/GuideFields.h"
#include "ui/guidewindow/GuideWindow.h"
#include "ui/guidewindow/ResultButtons.h"
#include "ui/logpane/LogPane.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/oddswindow/BudgetPanel.h"
#include "ui/oddswindow/OddsInputs.h"
#include "ui/oddswindow/OddsWindow.h"
#include "ui/oddswindow/PlanPanel.h"
#include "ui/oddswindow/SeriesPanel.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

constexpr int Rounds = 9;
constexpr int StartLevel = 0;
constexpr int EndLevel = 12;
constexpr std::size_t MaxPassesRecorded = 1 << 20;
// The attempts line and the cost line.
constexpr std::int64_t SummaryLines = 2;

// A run must never block on a box; a bench that shows one has failed anyway.
class TSilentDialogs final : public TDialogs {
public:
    int Shown = 0;
    void ShowMessage(QWidget*, const QString&) override { ++Shown; }
    void ShowError(QWidget*, const QString&) override { ++Shown; }
    std::optional<QString> AskSavePath(QWidget*, const QString&) override { return std::nullopt; }
};

double Seconds(TClock::duration Span) {
    return std::chrono::duration<double>(Span).count();
}

std::size_t HeapInUse() {
    const struct mallinfo2 Info = mallinfo2();
    return Info.uordblks + Info.hblkhd;
}

double BareClimbSeconds(std::int64_t& Attempts) {
    DrawSource().DrawSeed = 0;
    const TClock::time_point Begin = TClock::now();
    Attempts = BareClimb(ModeRule(rmNoStones), StartLevel, EndLevel);
    return Seconds(TClock::now() - Begin);
}

double BareExecuteSeconds() {
    TNullRunHost Host;
    DrawSource().DrawSeed = 0;
    const TClock::time_point Begin = TClock::now();
    const TRunSummary Summary = TRefineRun::Execute(rmNoStones, StartLevel, EndLevel, Host);
    const double Elapsed = Seconds(TClock::now() - Begin);
    std::printf("bare Execute: %.3f s, %lld attempts\n", Elapsed,
                static_cast<long long>(Summary.Attempts));
    return Elapsed;
}

struct TWindowRound {
    double Seconds = 0;
    double BytesPerLine = 0;
    double MaxPassGapMs = 0;
    std::int64_t Lines = 0;
};

TWindowRound WindowRound() {
    TSilentDialogs Dialogs;
    TMainWindow Window(TMainWindow::TOptions{&Dialogs, 0u});
    Window.show();
    Window.StartLevelEdit->setText(QStringLiteral("0"));
    Window.EndLevelEdit->setText(QStringLiteral("12"));
    // Let the window settle (layout, first paint) before measuring.
    for (int Pass = 0; Pass < 5; ++Pass)
        QCoreApplication::processEvents();

    // A zero timer fires once in every pass of the event loop.
    std::vector<TClock::time_point> Passes;
    Passes.reserve(MaxPassesRecorded);
    QTimer PassMarker;
    PassMarker.setInterval(0);
    QObject::connect(&PassMarker, &QTimer::timeout, [&Passes] {
        if (Passes.size() < Passes.capacity())
            Passes.push_back(TClock::now());
    });

    DrawSource().DrawSeed = 0;
    const std::size_t HeapBefore = HeapInUse();
    const std::int64_t LinesBefore = Window.UpperLog->LineCount();
    PassMarker.start();
    const TClock::time_point Begin = TClock::now();
    Window.NoStonesButton->click();
    const TClock::time_point End = TClock::now();
    PassMarker.stop();
    const std::size_t HeapAfter = HeapInUse();

    TWindowRound Result;
    Result.Seconds = Seconds(End - Begin);
    Result.Lines = Window.UpperLog->LineCount() - LinesBefore;
    Result.BytesPerLine = double(HeapAfter > HeapBefore ? HeapAfter - HeapBefore : 0) /
                          double(std::max<std::int64_t>(Result.Lines, 1));
    for (std::size_t Pass = 1; Pass < Passes.size(); ++Pass)
        Result.MaxPassGapMs =
            std::max(Result.MaxPassGapMs, Seconds(Passes[Pass] - Passes[Pass - 1]) * 1000);
    if (!Window.IdleFlag || Dialogs.Shown != 0)
        std::printf("window run did not end cleanly\n");
    std::printf("window run: %.3f s, %lld lines, %zu passes, %.3f bytes/line, max gap %.2f ms\n",
                Result.Seconds, static_cast<long long>(Result.Lines), Passes.size(),
                Result.BytesPerLine, Result.MaxPassGapMs);
    return Result;
}

// The longest gap between two passes of the event loop from Begin, which the
// event loop runs, until Done: how long the window left its events waiting.
// What is measured is named in the line it prints.
double LongestPumpGapMs(const char* What, const std::function<void()>& Begin, const bool& Done) {
    TClock::time_point Last = TClock::now();
    double Worst = 0;
    std::int64_t Passes = 0;
    QTimer PassMarker;
    PassMarker.setInterval(0);
    QObject::connect(&PassMarker, &QTimer::timeout, [&] {
        const TClock::time_point Now = TClock::now();
        Worst = std::max(Worst, Seconds(Now - Last) * 1000);
        Last = Now;
        ++Passes;
    });
    const TClock::time_point Start = TClock::now();
    PassMarker.start();
    // As the event loop would deliver a click or a keystroke, so that its own
    // work counts as a pause too.
    QTimer::singleShot(0, Begin);
    Last = TClock::now();
    while (!Done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    PassMarker.stop();
    std::printf("%s: %.3f s, %lld passes, max gap %.2f ms\n", What, Seconds(TClock::now() - Start),
                static_cast<long long>(Passes), Worst);
    return Worst;
}

// The odds window for 0 -> 12, shown and settled.
std::unique_ptr<TOddsWindow> ShownOddsWindow(const TRunHistory& NoRuns) {
    auto Odds = std::make_unique<TOddsWindow>(TOddsStart{QStringLiteral("0"), QStringLiteral("12"),
                                                         QStringLiteral("40000"), rmNoStones, 1},
                                              NoRuns);
    Odds->show();
    for (int Pass = 0; Pass < 5; ++Pass)
        QCoreApplication::processEvents();
    return Odds;
}

// While the odds window plays its longest series, a million runs without
// stones from 0 to 12, from the click that starts it to the figures on the
// screen.
double OddsWindowSeriesGapMs() {
    const TRunHistory NoRuns;
    const auto Odds = ShownOddsWindow(NoRuns);
    Odds->Series->Controls->RunsEdit->setText(QStringLiteral("1000000"));
    bool Ended = false;
    QObject::connect(Odds.get(), &TOddsWindow::SeriesEnded, [&Ended] { Ended = true; });
    return LongestPumpGapMs(
        "odds window series", [&Odds] { Odds->Series->Controls->StartButton->click(); }, Ended);
}

// While the odds window solves the best chance within a budget of 10^13 for
// 0 -> 12 at stones of 1 000 000 (two sweeps of 5 * 10^7 steps on its worker
// thread), from the keystroke that asks for it to the answer on the screen.
double OddsWindowBudgetGapMs() {
    const TRunHistory NoRuns;
    const auto Odds = ShownOddsWindow(NoRuns);
    Odds->Plans->StonePriceEdit->setText(QStringLiteral("1000000"));
    QCoreApplication::processEvents();
    bool Answered = false;
    QObject::connect(Odds->Budget, &TBudgetPanel::AnswerShown, [&Answered] { Answered = true; });
    return LongestPumpGapMs(
        "odds window budget",
        [&Odds] { Odds->Inputs->BudgetEdit->setText(QStringLiteral("10000000000000")); }, Answered);
}

// The guide of 0 -> 12 at +8 with 2 000 000 000 left, stones at 1 000 000,
// shown and answered; nothing of the user's kept state.
std::unique_ptr<TGuideWindow> ShownGuide() {
    TGuideWindow::TSetup Setup;
    Setup.Remembers = false;
    auto Guide = std::make_unique<TGuideWindow>(TGuideStart{QStringLiteral("12"), QString(),
                                                            QStringLiteral("40000"),
                                                            QStringLiteral("1000000")},
                                                std::move(Setup));
    Guide->Fields->LevelEdit->setText(QStringLiteral("8"));
    Guide->show();
    QCoreApplication::processEvents();
    return Guide;
}

void ServeUntilAnswered(const TGuideWindow& Guide) {
    while (Guide.Sweeping() || !Guide.Advice->Shown())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// From the keystroke that gives the money to the advice on the screen: the
// tables swept (on the worker where that takes longer than the window waits).
double GuideSweepMs() {
    const auto Guide = ShownGuide();
    const TClock::time_point Start = TClock::now();
    Guide->Fields->MoneyEdit->setText(QStringLiteral("2000000000"));
    ServeUntilAnswered(*Guide);
    return Seconds(TClock::now() - Start) * 1000;
}

// The longest a result takes from its click to the next advice, over a
// climb of results told one after the other (and their undo).
double GuideResultMs() {
    const auto Guide = ShownGuide();
    Guide->Fields->MoneyEdit->setText(QStringLiteral("2000000000"));
    ServeUntilAnswered(*Guide);
    double Worst = 0;
    constexpr int Results = 300;
    for (int Result = 0; Result < Results; ++Result) {
        QPushButton* const Button = Result % 3 == 2   ? Guide->Results->UndoButton
                                    : Result % 3 == 1 ? Guide->Results->SuccessButton
                                                      : Guide->Results->FailureButton;
        if (!Button->isEnabled())
            break;
        const TClock::time_point Start = TClock::now();
        Button->click();
        Worst = std::max(Worst, Seconds(TClock::now() - Start) * 1000);
        if (Guide->Sweeping())
            std::printf("a result made the guide sweep anew\n");
    }
    return Worst;
}

// While the guide sweeps the tables of 10^15 left (a grid of half a million
// steps, two sweeps), from the keystroke to the advice.
double GuideSweepGapMs() {
    const auto Guide = ShownGuide();
    bool Done = false;
    QTimer Watch;
    Watch.setInterval(0);
    QObject::connect(&Watch, &QTimer::timeout,
                     [&] { Done = !Guide->Sweeping() && Guide->Advice->Shown().has_value(); });
    Watch.start();
    return LongestPumpGapMs(
        "guide sweep",
        [&Guide] { Guide->Fields->MoneyEdit->setText(QStringLiteral("1000000000000000")); }, Done);
}

} // namespace

int main(int Count, char** Arguments) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication Application(Count, Arguments);
    SetApplicationTitle(QString::fromUtf8(AppTitle));

    // The rounds take turns, so that a busy machine slows each kind alike.
    double Bare = 1e300;
    double Core = 1e300;
    std::int64_t Attempts = 0;
    TWindowRound Best;
    Best.Seconds = 1e300;
    double WorstBytesPerLine = 0;
    double WorstGapMs = 0;
    for (int Round = 0; Round < Rounds; ++Round) {
        Bare = std::min(Bare, BareClimbSeconds(Attempts));
        Core = std::min(Core, BareExecuteSeconds());
        const TWindowRound Result = WindowRound();
        if (Result.Lines != Attempts + SummaryLines)
            std::printf("the window logged %lld lines for %lld attempts\n",
                        static_cast<long long>(Result.Lines), static_cast<long long>(Attempts));
        if (Result.Seconds < Best.Seconds)
            Best = Result;
        WorstBytesPerLine = std::max(WorstBytesPerLine, Result.BytesPerLine);
        WorstGapMs = std::max(WorstGapMs, Result.MaxPassGapMs);
    }
    const double BareNs = Bare * 1e9 / double(Attempts);
    const double WindowNs = Best.Seconds * 1e9 / double(Attempts);
    std::printf("bare loop: %.3f s (best of %d)\n", Bare, Rounds);
    std::printf("bare Execute: %.3f s (best of %d)\n", Core, Rounds);
    std::printf("window run: %.3f s (best of %d)\n", Best.Seconds, Rounds);

    std::printf("bare_ns_per_attempt: %.2f\n", BareNs);
    std::printf("window_ns_per_line: %.2f\n", WindowNs);
    std::printf("window_vs_bare_ratio: %.2f (target <= 1.3)\n", WindowNs / BareNs);
    std::printf("window_vs_core_ratio: %.2f\n", Best.Seconds / Core);
    std::printf("window_bytes_per_line: %.3f (target <= 1.2)\n", WorstBytesPerLine);
    std::printf("max_pump_gap_ms: %.2f (target <= 20)\n", WorstGapMs);

    double WorstOddsGapMs = 0;
    for (int Round = 0; Round < 3; ++Round)
        WorstOddsGapMs = std::max(WorstOddsGapMs, OddsWindowSeriesGapMs());
    std::printf("odds_window_max_pump_gap_ms: %.2f (target <= 20)\n", WorstOddsGapMs);

    double WorstBudgetGapMs = 0;
    for (int Round = 0; Round < 3; ++Round)
        WorstBudgetGapMs = std::max(WorstBudgetGapMs, OddsWindowBudgetGapMs());
    std::printf("odds_window_budget_max_pump_gap_ms: %.2f (target <= 20)\n", WorstBudgetGapMs);

    double BestSweepMs = 1e300;
    double WorstResultMs = 0;
    double WorstGuideGapMs = 0;
    for (int Round = 0; Round < 3; ++Round) {
        BestSweepMs = std::min(BestSweepMs, GuideSweepMs());
        WorstResultMs = std::max(WorstResultMs, GuideResultMs());
        WorstGuideGapMs = std::max(WorstGuideGapMs, GuideSweepGapMs());
    }
    std::printf("guide_sweep_ms_typical: %.2f\n", BestSweepMs);
    std::printf("guide_result_ms_max: %.3f (target <= 16)\n", WorstResultMs);
    std::printf("guide_sweep_max_pump_gap_ms: %.2f (target <= 20)\n", WorstGuideGapMs);
    return 0;
}
