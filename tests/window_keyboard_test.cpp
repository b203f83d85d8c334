// The main window and the About window from the keyboard: where the focus is
// during and after a run, Enter on buttons, and the menu bar. Keys go in
// through the window as the platform delivers them, to whatever has the focus.

#include "window_support.h"

#include "AboutWindow.h"
#include "OddsWindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Plays the keyboard user in the main, About and odds windows and checks where the focus goes and
// what the keys set off. SetUp shows and activates the main window first, because keys reach a
// focused widget only in an active window. Press then sends each key to the native window and
// leaves it to Qt to find the receiver. A run blocks the key press that started it, so
// DuringTheNextRun plants a timer beforehand to act in the middle of it.
class TKeyboardTest : public TWindowTest {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so no test goes on with a window
    // that never became active.
    void SetUp() override {
        TWindowTest::SetUp();
        Window->show();
        QApplication::setActiveWindow(Window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    }

    // A key as the user types it into the window.
    void Press(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        // windowHandle() is null until the window has been created natively, so Press relies on
        // the show() in SetUp.
        QTest::keyClick(Window->windowHandle(), Key, Modifiers);
    }
};

// A creation climb 0 -> 10 that takes 1581 attempts: long enough for the
// run to let events through a few times.
constexpr std::uint32_t LongRunSeed = 4564;

// Calls Action from inside the next run of Window, once it is under way.
// (A key press lets events through before the button starts the run.)
void DuringTheNextRun(TMainWindow& Window, std::function<void()> Action) {
    // Action is copied into the connection and outlives this call. What it captures by reference
    // must live until the run has called it.
    auto* Poll = new QTimer(&Window);
    QObject::connect(Poll, &QTimer::timeout, &Window, [Poll, &Window, Action] {
        // The timer also fires before the run starts, in the events let through by the key press.
        // Those ticks are passed over while the window is still idle.
        if (Window.IdleFlag)
            return;
        // Stopped before Action, which may let events through itself: a zero timer left running
        // could then call it a second time.
        Poll->stop();
        Poll->deleteLater();
        Action();
    });
    Poll->start(0);
}

TEST_F(TKeyboardTest, RunKeepsTheFocusOutOfTheFieldsAndGivesItBackToItsButton) {
    SetFields("0", "10");
    DrawSource().DrawSeed = LongRunSeed;
    Window->CreationStoneButton->setFocus();

    // A QPointer becomes null if the widget is destroyed, so it can be read after the run.
    QPointer<QWidget> FocusDuringRun;
    bool SeenDuringRun = false;
    DuringTheNextRun(*Window, [&] {
        SeenDuringRun = true;
        FocusDuringRun = QApplication::focusWidget();
        // A digit typed while the run goes on must not become the price.
        Press(Qt::Key_7);
    });
    // Returns only when the whole run is over, so the checks can follow directly.
    Press(Qt::Key_Space);

    EXPECT_EQ(Window->LowerLog->LineCount(), 2);
    // Needed before the focus check: had the action never run, FocusDuringRun would be null and
    // the check would pass for nothing.
    ASSERT_TRUE(SeenDuringRun);
    EXPECT_EQ(qobject_cast<QLineEdit*>(FocusDuringRun.data()), nullptr)
        << "focus in " << (FocusDuringRun ? FocusDuringRun->metaObject()->className() : "none");
    EXPECT_EQ(Window->MiragePriceEdit->text(), QStringLiteral("40000"));
    EXPECT_EQ(QApplication::focusWidget(), Window->CreationStoneButton);

    // Space repeats the run; a click into the upper log during it keeps the
    // focus there.
    SetFields("0", "10");
    // The same seed again, so the second run is as long as the first and the click has time to
    // fall inside it.
    DrawSource().DrawSeed = LongRunSeed;
    DuringTheNextRun(*Window,
                     [&] { QTest::mouseClick(Window->UpperLog->viewport(), Qt::LeftButton); });
    Press(Qt::Key_Space);

    // Each run adds two lines to the lower log: 2 after the first, 4 now.
    EXPECT_EQ(Window->LowerLog->LineCount(), 4);
    EXPECT_EQ(QApplication::focusWidget(), Window->UpperLog);
    EXPECT_EQ(Window->MiragePriceEdit->text(), QStringLiteral("40000"));
}

TEST_F(TKeyboardTest, EnterAndKeypadEnterPressTheFocusedButton) {
    SetFields("0", "1");
    for (const Qt::KeyboardModifiers Modifiers : {Qt::NoModifier, Qt::KeypadModifier}) {
        Window->CreationStoneButton->setFocus();
        // Qt reports the main key as Key_Return and the keypad's as Key_Enter with KeypadModifier,
        // so both have to be tried.
        Press(Modifiers == Qt::KeypadModifier ? Qt::Key_Enter : Qt::Key_Return, Modifiers);
    }
    EXPECT_EQ(Window->LowerLog->LineCount(), 4) << "two runs";

    // So does the About window's OK.
    for (const Qt::Key Key : {Qt::Key_Return, Qt::Key_Enter}) {
        Window->AboutAction->trigger();
        QPointer<TAboutWindow> Open;
        for (QWidget* Shown : QApplication::topLevelWidgets())
            if (auto* About = qobject_cast<TAboutWindow*>(Shown))
                Open = About;
        ASSERT_FALSE(Open.isNull());
        QApplication::setActiveWindow(Open);
        ASSERT_TRUE(QTest::qWaitForWindowActive(Open));
        // Press only sends to the main window, so the key goes to the About window's own handle.
        QTest::keyClick(Open->windowHandle(), Key,
                        Key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        // Objects given to deleteLater() wait for the event loop, which a test body does not
        // return to. Sending the deferred deletes by hand lets the QPointer show that the window
        // is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(Open.isNull()) << "OK closes and disposes of the window";
        // The next round and the Exit check below need the main window active again.
        QApplication::setActiveWindow(Window.get());
    }

    Window->ExitButton->setFocus();
    Press(Qt::Key_Return);
    EXPECT_EQ(ClosedCount, 1);
}

struct TMenuKeyCase {
    const char* Name;
    Qt::Key Key;
};

void PrintTo(const TMenuKeyCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class TMenuKeyTest : public TKeyboardTest, public ::testing::WithParamInterface<TMenuKeyCase> {};

// The keys walk the bar in steps: the entry key highlights title 0, Right twice goes to 1 and 2,
// Left twice returns to 0. Each Escape undoes one level, first the open menu, then the highlight.
TEST_P(TMenuKeyTest, HighlightsTheFirstTitleThenMovesOpensAndLeaves) {
    QMenuBar* Bar = Window->menuBar();
    ASSERT_EQ(Bar->actions().size(), 3);
    QAction* File = Bar->actions()[0];
    QAction* Reckoning = Bar->actions()[1];
    QAction* About = Bar->actions()[2];
    const QRect FileTitle = Bar->actionGeometry(File);
    // Taken before any key is pressed, as the picture to compare with both while the title is
    // highlighted and after the bar is left.
    const QImage Plain = Bar->grab(FileTitle).toImage();

    Press(GetParam().Key);
    EXPECT_EQ(Bar->activeAction(), File);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "highlighted, not opened";
    EXPECT_NE(Bar->grab(FileTitle).toImage(), Plain) << "the highlight is drawn";

    Press(Qt::Key_Right);
    EXPECT_EQ(Bar->activeAction(), Reckoning);
    Press(Qt::Key_Right);
    EXPECT_EQ(Bar->activeAction(), About);
    Press(Qt::Key_Left);
    Press(Qt::Key_Left);
    EXPECT_EQ(Bar->activeAction(), File);

    Press(Qt::Key_Down);
    EXPECT_EQ(QApplication::activePopupWidget(), File->menu());
    Press(Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(Bar->activeAction(), File) << "closing the menu leaves its title highlighted";
    Press(Qt::Key_Return);
    EXPECT_EQ(QApplication::activePopupWidget(), File->menu());

    // The first Escape closes the menu that Return opened, the second leaves the bar and gives the
    // focus back.
    Press(Qt::Key_Escape);
    Press(Qt::Key_Escape);
    EXPECT_EQ(Bar->activeAction(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), Window->UpperLog) << "the focus is back where it was";
    EXPECT_EQ(Bar->grab(FileTitle).toImage(), Plain);
    // text() would include an "&" mnemonic mark, so these comparisons also show that the titles
    // carry none.
    EXPECT_EQ(File->text(), QStringLiteral("Файл"));
    EXPECT_EQ(Reckoning->text(), QStringLiteral("Расчёт"));
    EXPECT_EQ(About->text(), QStringLiteral("О программе"));
}

TEST_F(TKeyboardTest, TheOddsWindowOpensFromItsMenuAndEnterStartsItsSeries) {
    // F10 highlights the first title, Right moves to the second, and Down opens its menu.
    Press(Qt::Key_F10);
    Press(Qt::Key_Right);
    Press(Qt::Key_Down);
    ASSERT_EQ(QApplication::activePopupWidget(), Window->menuBar()->actions()[1]->menu());
    Press(Qt::Key_Return);
    const QPointer<TOddsWindow> Odds = Window->OddsWindow();
    ASSERT_FALSE(Odds.isNull());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    QApplication::setActiveWindow(Odds);
    ASSERT_TRUE(QTest::qWaitForWindowActive(Odds));
    Odds->SeriesRunsEdit->setText(QStringLiteral("5"));
    Odds->StartSeriesButton->setFocus();
    QTest::keyClick(Odds->windowHandle(), Qt::Key_Return);
    // Five runs may be finished before this line is reached, so a result already there counts as
    // started too.
    EXPECT_TRUE(Odds->SeriesRunning() || Odds->LastSeries().has_value());
    Odds->close();
}

TEST_F(TKeyboardTest, ASeriesKeepsTheFocusOnItsButtonsAndOutOfTheFields) {
    Window->OddsAction->trigger();
    const QPointer<TOddsWindow> Odds = Window->OddsWindow();
    ASSERT_FALSE(Odds.isNull());
    QApplication::setActiveWindow(Odds);
    ASSERT_TRUE(QTest::qWaitForWindowActive(Odds));
    // Long enough to be under way.
    Odds->ModeChoice->setCurrentIndex(rmNoStones);
    Odds->SeriesRunsEdit->setText(QStringLiteral("1000000"));
    Odds->StartSeriesButton->setFocus();
    // Set up before the start, so the signal cannot come unnoticed.
    QSignalSpy Ended(Odds.data(), &TOddsWindow::SeriesEnded);
    QTest::keyClick(Odds->StartSeriesButton, Qt::Key_Space);
    ASSERT_TRUE(Odds->SeriesRunning());
    // Start is off while a series runs, so the focus has to move to a button that can still take
    // it.
    EXPECT_EQ(QApplication::focusWidget(), Odds->CancelSeriesButton);

    QTest::keyClick(Odds->CancelSeriesButton, Qt::Key_Space);
    // Cancelling only asks the series to stop. The focus is checked once its end has been
    // signalled.
    ASSERT_TRUE(Ended.wait(10000));
    EXPECT_EQ(QApplication::focusWidget(), Odds->StartSeriesButton) << "Space starts the next";
    Odds->close();
}

INSTANTIATE_TEST_SUITE_P(WaysIn, TMenuKeyTest,
                         ::testing::Values(TMenuKeyCase{"F10", Qt::Key_F10},
                                           TMenuKeyCase{"Alt", Qt::Key_Alt}),
                         [](const ::testing::TestParamInfo<TMenuKeyCase>& Info) {
                             // The text becomes part of the test's name, so a new case needs a
                             // unique Name of letters, digits and underscores.
                             return std::string(Info.param.Name);
                         });

} // namespace
