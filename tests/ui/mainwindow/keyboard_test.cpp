// The main window and the About window from the keyboard: where the focus is
// during and after a run, Enter on buttons, and the menu bar. Keys go in
// through the window as the platform delivers them, to whatever has the focus.

#include "tests/ui/WindowSupport.h"

#include "ui/aboutwindow/AboutWindow.h"
#include "ui/oddswindow/OddsInputs.h"
#include "ui/oddswindow/OddsWindow.h"
#include "ui/oddswindow/SeriesPanel.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <utility>

namespace {

// Base of the keyboard tests: the main window is shown and active before a test body starts,
// because key presses sent to an inactive window would not reach the expected widget.
class TKeyboardTest : public TWindowTest {
protected:
    void SetUp() override {
        TWindowTest::SetUp();
        Window->show();
        QApplication::setActiveWindow(Window.get());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against an
        // inactive window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    }

    // A key as the user types it into the window.
    void Press(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        QTest::keyClick(Window->windowHandle(), Key, Modifiers);
    }
    // A letter of a Russian keyboard (QTest's own clicks know Latin ones only).
    void PressLetter(char16_t Capital, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        // Qt's key code for a Cyrillic letter is the code point of its capital, while the text of
        // an unshifted press is the small letter. For Ф the event carries key 0x424 and the text
        // "ф".
        const QString Typed = QString(QChar(Capital)).toLower();
        QTest::sendKeyEvent(QTest::Click, Window->windowHandle(), Qt::Key(Capital), Typed,
                            Modifiers);
    }
};

// A creation climb 0 -> 10 that takes 1581 attempts: long enough for the
// run to let events through a few times.
constexpr std::uint32_t LongRunSeed = 4564;

// Calls Action from inside the next run of Window, once it is under way.
// (A key press lets events through before the button starts the run.)
void DuringTheNextRun(TMainWindow& Window, std::function<void()> Action) {
    // The timer is a child of the window, so it goes away with it even if no run ever starts.
    auto* Poll = new QTimer(&Window);
    // Action is copied into the slot, but what it captured by reference is not. The caller's
    // locals must therefore live until the run is over, which holds here because the tests start
    // the run and check its result in the same scope.
    QObject::connect(Poll, &QTimer::timeout, &Window, [Poll, &Window, Action] {
        if (Window.IdleFlag)
            return;
        // The timer stops before Action is called: Action sends input of its own, and events
        // handled meanwhile could otherwise fire the timer again and run Action twice. The timer
        // is in the middle of its own signal, hence deleteLater() and not delete.
        Poll->stop();
        Poll->deleteLater();
        Action();
    });
    // With a zero interval the timer fires whenever events are processed, so it gets its turn at
    // the first point where the run lets them through.
    Poll->start(0);
}

TEST_F(TKeyboardTest, RunKeepsTheFocusOutOfTheFieldsAndGivesItBackToItsButton) {
    SetFields("0", "10");
    DrawSource().DrawSeed = LongRunSeed;
    Window->CreationStoneButton->setFocus();

    // A QPointer turns null if the widget is destroyed, so looking at it after the run is no risk
    // of a dangling pointer.
    QPointer<QWidget> FocusDuringRun;
    bool SeenDuringRun = false;
    DuringTheNextRun(*Window, [&] {
        SeenDuringRun = true;
        FocusDuringRun = QApplication::focusWidget();
        // A digit typed while the run goes on must not become the price.
        Press(Qt::Key_7);
    });
    // The whole run takes place inside this call, and so does the lambda above. The checks below
    // see the finished state.
    Press(Qt::Key_Space);

    // A run adds two lines to the lower log, so the count goes to 2 here and to 4 after the second
    // run.
    EXPECT_EQ(Window->LowerLog->LineCount(), 2);
    // This guards the next check: had the lambda never run, FocusDuringRun would be null and the
    // cast below would pass without proving anything.
    ASSERT_TRUE(SeenDuringRun);
    // The cast gives null both for a widget that is not a line edit and for no focus at all;
    // either is acceptable during a run.
    EXPECT_EQ(qobject_cast<QLineEdit*>(FocusDuringRun.data()), nullptr)
        << "focus in " << (FocusDuringRun ? FocusDuringRun->metaObject()->className() : "none");
    EXPECT_EQ(Window->MiragePriceEdit->text(), QStringLiteral("40000"));
    EXPECT_EQ(QApplication::focusWidget(), Window->CreationStoneButton);

    // Space repeats the run; a click into the upper log during it keeps the
    // focus there.
    SetFields("0", "10");
    // The seed is set again so that the second run is long enough to be interrupted too.
    DrawSource().DrawSeed = LongRunSeed;
    // A scrolling widget gets its mouse events through its viewport, so the click has to be sent
    // there.
    DuringTheNextRun(*Window,
                     [&] { QTest::mouseClick(Window->UpperLog->viewport(), Qt::LeftButton); });
    Press(Qt::Key_Space);

    EXPECT_EQ(Window->LowerLog->LineCount(), 4);
    // The button gets the focus back unless the user has put it elsewhere during the run.
    EXPECT_EQ(QApplication::focusWidget(), Window->UpperLog);
    EXPECT_EQ(Window->MiragePriceEdit->text(), QStringLiteral("40000"));
}

// However a run ends, the focus goes back to the mode button that started it,
// never into a field, where the next digit typed would replace the price.
enum TRunEnd { reFinished, reCancelByMouse, reCancelByKeyboard, rePriceError };

struct TRunEndCase {
    const char* Name;
    TRunEnd End;
};

void PrintTo(const TRunEndCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class TRunEndFocusTest : public TKeyboardTest, public ::testing::WithParamInterface<TRunEndCase> {};

TEST_P(TRunEndFocusTest, GoesBackToTheRunsButton) {
    const TRunEnd End = GetParam().End;
    // Both ways of cancelling need the same long run, so they share the fields and the button
    // chosen below.
    const bool Cancelled = End == reCancelByMouse || End == reCancelByKeyboard;
    // A cancelled run is one that would go on for millions of attempts.
    if (Cancelled)
        SetFields("0", "12");
    else
        SetFields("0", "10", End == rePriceError ? "abc" : "40000");
    DrawSource().DrawSeed = LongRunSeed;
    QPushButton* const RunButton = Cancelled ? Window->NoStonesButton : Window->CreationStoneButton;

    bool SeenDuringRun = false;
    // For reFinished and rePriceError the lambda just records that the run was under way. A price
    // of "abc" thus has to be reported from within a run, not before it.
    DuringTheNextRun(*Window, [&] {
        SeenDuringRun = true;
        if (End == reCancelByMouse) {
            QTest::mouseClick(Window->CancelButton, Qt::LeftButton);
        } else if (End == reCancelByKeyboard) {
            // The focus is moved by hand, as if the user had tabbed to Cancel, since a mouse click
            // started the run.
            Window->CancelButton->setFocus(Qt::TabFocusReason);
            QTest::keyClick(Window->CancelButton, Qt::Key_Space);
        }
    });
    QTest::mouseClick(RunButton, Qt::LeftButton);

    ASSERT_TRUE(SeenDuringRun);
    EXPECT_TRUE(Window->IdleFlag);
    // The bad price is reported in one dialog; the other endings, cancelling included, show none.
    EXPECT_EQ(Dialogs.Shown.size(), End == rePriceError ? 1u : 0u);
    EXPECT_EQ(QApplication::focusWidget(), RunButton)
        << "focus in "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                        : "none");
    // The price is compared with what it was just before the key, not with 40000, because in the
    // price error case the field holds "abc".
    const QString Price = Window->MiragePriceEdit->text();
    Press(Qt::Key_9);
    EXPECT_EQ(Window->MiragePriceEdit->text(), Price);
}

INSTANTIATE_TEST_SUITE_P(Ways, TRunEndFocusTest,
                         ::testing::Values(TRunEndCase{"Finished", reFinished},
                                           TRunEndCase{"CancelByMouse", reCancelByMouse},
                                           TRunEndCase{"CancelByKeyboard", reCancelByKeyboard},
                                           TRunEndCase{"PriceError", rePriceError}),
                         [](const ::testing::TestParamInfo<TRunEndCase>& Info) {
                             // The name becomes part of the test's name, where GoogleTest takes
                             // letters, digits and underscores but no spaces.
                             return std::string(Info.param.Name);
                         });

TEST_F(TKeyboardTest, EnterAndKeypadEnterPressTheFocusedButton) {
    SetFields("0", "1");
    // Qt tells the two keys apart: the main one is Key_Return, the keypad's is Key_Enter with the
    // keypad modifier.
    for (const Qt::KeyboardModifiers Modifiers : {Qt::NoModifier, Qt::KeypadModifier}) {
        Window->CreationStoneButton->setFocus();
        Press(Modifiers == Qt::KeypadModifier ? Qt::Key_Enter : Qt::Key_Return, Modifiers);
    }
    EXPECT_EQ(Window->LowerLog->LineCount(), 4) << "two runs";

    // So does the About window's OK.
    for (const Qt::Key Key : {Qt::Key_Return, Qt::Key_Enter}) {
        Window->AboutAction->trigger();
        QPointer<TAboutWindow> Open;
        // Triggering the action hands back no pointer, so the About window is looked for among the
        // top-level widgets.
        for (QWidget* Shown : QApplication::topLevelWidgets())
            if (auto* About = qobject_cast<TAboutWindow*>(Shown))
                Open = About;
        ASSERT_FALSE(Open.isNull());
        QApplication::setActiveWindow(Open);
        ASSERT_TRUE(QTest::qWaitForWindowActive(Open));
        QTest::keyClick(Open->windowHandle(), Key,
                        Key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        // A deleteLater() waits for the event loop, which does not run between these lines.
        // Sending the deferred deletions by hand makes Open turn null now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(Open.isNull()) << "OK closes and disposes of the window";
        // The main window must be active again before the next round and before the Return on the
        // exit button below.
        QApplication::setActiveWindow(Window.get());
    }

    Window->ExitButton->setFocus();
    Press(Qt::Key_Return);
    EXPECT_EQ(ClosedCount, 1);
}

TEST_F(TKeyboardTest, AHeldEnterPressesTheButtonOnce) {
    SetFields("0", "1");
    int Holds = 0;
    // keyClick sends a release after every press, so a held key has to be put together from single
    // events. The last argument marks a press as an automatic repeat. If repeats counted, one hold
    // would make five runs and ten log lines instead of two.
    for (const Qt::KeyboardModifiers Modifiers : {Qt::NoModifier, Qt::KeypadModifier}) {
        const Qt::Key Key = Modifiers == Qt::KeypadModifier ? Qt::Key_Enter : Qt::Key_Return;
        const QString Text = QStringLiteral("\r");
        Window->CreationStoneButton->setFocus();
        // The first press, then the keyboard's repeats for as long as the key is held.
        QTest::simulateEvent(Window->windowHandle(), true, Key, Modifiers, Text, false);
        for (int Repeat = 0; Repeat < 4; ++Repeat)
            QTest::simulateEvent(Window->windowHandle(), true, Key, Modifiers, Text, true);
        QTest::simulateEvent(Window->windowHandle(), false, Key, Modifiers, Text, false);
        ++Holds;
        EXPECT_EQ(Window->LowerLog->LineCount(), 2 * Holds) << "one run per held key";
    }
}

struct TMenuKeyCase {
    const char* Name;
    Qt::Key Key;
};

void PrintTo(const TMenuKeyCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class TMenuKeyTest : public TKeyboardTest, public ::testing::WithParamInterface<TMenuKeyCase> {};

// Walks the menu bar through its states: title highlighted, menu open, title highlighted again,
// bar left. The steps build on one another, so a key added in the middle changes what the later
// ones act on.
TEST_P(TMenuKeyTest, HighlightsTheFirstTitleThenMovesOpensAndLeaves) {
    QMenuBar* Bar = Window->menuBar();
    // Fatal, because the three titles are then taken by index.
    ASSERT_EQ(Bar->actions().size(), 3);
    QAction* File = Bar->actions()[0];
    QAction* Reckoning = Bar->actions()[1];
    QAction* About = Bar->actions()[2];
    const QRect FileTitle = Bar->actionGeometry(File);
    // Taken before any key is pressed. The same picture serves twice: it must differ once the
    // title is highlighted and match again after the bar is left.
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

    // The first Escape closes the menu that Return opened, the second takes the highlight off the
    // bar and gives up its hold on the keyboard.
    Press(Qt::Key_Escape);
    Press(Qt::Key_Escape);
    EXPECT_EQ(Bar->activeAction(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), Window->UpperLog) << "the focus is back where it was";
    EXPECT_EQ(Bar->grab(FileTitle).toImage(), Plain);
    EXPECT_EQ(ShownText(File), QStringLiteral("Файл"));
    EXPECT_EQ(ShownText(Reckoning), QStringLiteral("Расчёт"));
    EXPECT_EQ(ShownText(About), QStringLiteral("О программе"));
}

// Alt and a title's underlined letter open its menu; an item's letter then
// chooses it. The letters are those of a Russian keyboard.
TEST_F(TKeyboardTest, MenuTitlesAndItemsAnswerTheirLetters) {
    const QList<QAction*> Titles = Window->menuBar()->actions();
    ASSERT_EQ(Titles.size(), 3);
    // These are capital letters as key codes; PressLetter derives the small letter for the event's
    // text.
    const std::pair<Qt::Key, QAction*> Openers[] = {
        {Qt::Key(U'Ф'), Titles[0]}, {Qt::Key(U'Р'), Titles[1]}, {Qt::Key(U'О'), Titles[2]}};
    for (const auto& [Letter, Title] : Openers) {
        SCOPED_TRACE(ShownText(Title).toStdString());
        PressLetter(Letter, Qt::AltModifier);
        EXPECT_EQ(QApplication::activePopupWidget(), Title->menu());
        // Two are needed, one for the menu and one for the bar. Otherwise the next round would
        // start with a title still highlighted.
        Press(Qt::Key_Escape);
        Press(Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }

    // Every item of a menu has a letter of its own.
    for (QAction* Title : Titles) {
        // The set is new for each menu, so two menus may use the same letter but one menu may not
        // use it twice.
        QSet<QChar> Letters;
        for (const QAction* Item : Title->menu()->actions()) {
            const QKeySequence Mnemonic = QKeySequence::mnemonic(Item->text());
            // This must come before the letter is taken out: without an ampersand indexOf gives
            // -1, and adding 1 would quietly pick the first character of the text.
            ASSERT_FALSE(Mnemonic.isEmpty()) << ShownText(Item).toStdString();
            // The letter after the ampersand is the mnemonic. It is made small so that Ф and ф
            // count as the same key.
            const QChar Letter = Item->text()[Item->text().indexOf(QLatin1Char('&')) + 1].toLower();
            EXPECT_FALSE(Letters.contains(Letter)) << ShownText(Item).toStdString();
            Letters.insert(Letter);
        }
    }

    PressLetter(u'Ф', Qt::AltModifier);
    // No Alt here: once the menu is open, an item's letter alone chooses it.
    PressLetter(u'В');
    EXPECT_EQ(ClosedCount, 1) << "Alt+Ф, В is Выход";
}

TEST_F(TKeyboardTest, TheOddsWindowOpensFromItsMenuAndEnterStartsItsSeries) {
    Press(Qt::Key_F10);
    // F10 highlights the first title, so one step right reaches the second and Down opens its
    // menu.
    Press(Qt::Key_Right);
    Press(Qt::Key_Down);
    ASSERT_EQ(QApplication::activePopupWidget(), Window->menuBar()->actions()[1]->menu());
    // Return chooses the item highlighted on opening, so the odds window has to stay the first
    // entry of this menu.
    Press(Qt::Key_Return);
    const QPointer<TOddsWindow> Odds = Window->OddsWindow();
    ASSERT_FALSE(Odds.isNull());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    QApplication::setActiveWindow(Odds);
    ASSERT_TRUE(QTest::qWaitForWindowActive(Odds));
    Odds->Series->Controls->RunsEdit->setText(QStringLiteral("5"));
    Odds->Series->Controls->StartButton->setFocus();
    QTest::keyClick(Odds->windowHandle(), Qt::Key_Return);
    // A series of five runs may be over before this line is reached, so either a running or a
    // finished series proves that Enter started it.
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
    Odds->Inputs->ModeChoice->setCurrentIndex(rmNoStones);
    Odds->Series->Controls->RunsEdit->setText(QStringLiteral("1000000"));
    Odds->Series->Controls->StartButton->setFocus();
    // The spy is set up before the series starts, so that its ending cannot be missed.
    QSignalSpy Ended(Odds.data(), &TOddsWindow::SeriesEnded);
    QTest::keyClick(Odds->Series->Controls->StartButton, Qt::Key_Space);
    ASSERT_TRUE(Odds->SeriesRunning());
    // Starting moves the focus to Cancel, so that a second Space stops the series.
    EXPECT_EQ(QApplication::focusWidget(), Odds->Series->Controls->CancelButton);

    QTest::keyClick(Odds->Series->Controls->CancelButton, Qt::Key_Space);
    // Cancelling does not end the series at once. wait() runs the event loop and counts just the
    // signals that arrive after it is called, so it needs the ending still to come.
    ASSERT_TRUE(Ended.wait(10000));
    EXPECT_EQ(QApplication::focusWidget(), Odds->Series->Controls->StartButton)
        << "Space starts the next";
    Odds->close();
}

// However a series ends, the focus goes back to its start button, never into
// a field, where the next digit typed would replace the price or a level.
enum TSeriesEnd {
    seFinished,
    seFinishedWhileAway,
    seStartedByEnterInTheField,
    seCancelByMouse,
    seCancelByKeyboard
};

struct TSeriesEndCase {
    const char* Name;
    TSeriesEnd End;
};

void PrintTo(const TSeriesEndCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class TSeriesEndFocusTest : public TKeyboardTest,
                            public ::testing::WithParamInterface<TSeriesEndCase> {};

// Five ways through one series: start it, let it end as the case demands, then type a digit and
// see that no field has changed.
TEST_P(TSeriesEndFocusTest, GoesBackToTheStartButton) {
    const TSeriesEnd End = GetParam().End;
    const bool Cancelled = End == seCancelByMouse || End == seCancelByKeyboard;
    Window->OddsAction->trigger();
    const QPointer<TOddsWindow> Odds = Window->OddsWindow();
    ASSERT_FALSE(Odds.isNull());
    QApplication::setActiveWindow(Odds);
    ASSERT_TRUE(QTest::qWaitForWindowActive(Odds));
    // A cancelled series is one that would take seconds; the others end in
    // a moment.
    Odds->Inputs->ModeChoice->setCurrentIndex(Cancelled ? rmNoStones : rmHeavenlyStone);
    Odds->Inputs->EndLevelEdit->setText(Cancelled ? QStringLiteral("12") : QStringLiteral("4"));
    Odds->Series->Controls->RunsEdit->setText(Cancelled ? QStringLiteral("1000000")
                                                        : QStringLiteral("2000"));
    QSignalSpy Ended(Odds.data(), &TOddsWindow::SeriesEnded);
    if (End == seStartedByEnterInTheField) {
        Odds->Series->Controls->RunsEdit->setFocus();
        // The key is sent to the window, and the focused runs field must turn Enter into a start.
        QTest::keyClick(Odds->windowHandle(), Qt::Key_Return);
    } else {
        QTest::mouseClick(Odds->Series->Controls->StartButton, Qt::LeftButton);
    }
    // A short series can end before this check, so one recorded ending counts as started.
    ASSERT_TRUE(Odds->SeriesRunning() || Ended.count() == 1);
    if (End == seFinishedWhileAway) {
        // The series is left to end while the main window is active, so the focus has to be right
        // when the user comes back.
        QApplication::setActiveWindow(Window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    } else if (End == seCancelByMouse) {
        QTest::mouseClick(Odds->Series->Controls->CancelButton, Qt::LeftButton);
    } else if (End == seCancelByKeyboard) {
        // The focus is not set by hand here, unlike in the main window's test: starting the series
        // must itself have moved it to Cancel.
        ASSERT_EQ(QApplication::focusWidget(), Odds->Series->Controls->CancelButton);
        QTest::keyClick(Odds->windowHandle(), Qt::Key_Space);
    }
    // The count is looked at first because wait() would miss an ending that came earlier and sit
    // out the full minute.
    ASSERT_TRUE(Ended.count() == 1 || Ended.wait(60000));
    EXPECT_EQ(Odds->LastSeries()->Cancelled, Cancelled);
    if (End == seFinishedWhileAway) {
        // focusWidget() speaks for the active window, so the odds window has to be active again
        // before it is asked.
        QApplication::setActiveWindow(Odds);
        ASSERT_TRUE(QTest::qWaitForWindowActive(Odds));
    }

    EXPECT_EQ(QApplication::focusWidget(), Odds->Series->Controls->StartButton)
        << "focus in "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                        : "none");
    // All five text fields are compared, so a digit that lands in the wrong one is caught
    // whichever it is.
    const std::vector<QString> Before = {
        Odds->Inputs->StartLevelEdit->text(), Odds->Inputs->EndLevelEdit->text(),
        Odds->Inputs->PriceEdit->text(), Odds->Inputs->BudgetEdit->text(),
        Odds->Series->Controls->RunsEdit->text()};
    QTest::keyClick(Odds->windowHandle(), Qt::Key_9);
    const std::vector<QString> After = {
        Odds->Inputs->StartLevelEdit->text(), Odds->Inputs->EndLevelEdit->text(),
        Odds->Inputs->PriceEdit->text(), Odds->Inputs->BudgetEdit->text(),
        Odds->Series->Controls->RunsEdit->text()};
    EXPECT_EQ(After, Before);
    Odds->close();
}

INSTANTIATE_TEST_SUITE_P(Ways, TSeriesEndFocusTest,
                         ::testing::Values(TSeriesEndCase{"Finished", seFinished},
                                           TSeriesEndCase{"FinishedWhileAway", seFinishedWhileAway},
                                           TSeriesEndCase{"StartedByEnterInTheField",
                                                          seStartedByEnterInTheField},
                                           TSeriesEndCase{"CancelByMouse", seCancelByMouse},
                                           TSeriesEndCase{"CancelByKeyboard", seCancelByKeyboard}),
                         [](const ::testing::TestParamInfo<TSeriesEndCase>& Info) {
                             return std::string(Info.param.Name);
                         });

TEST_F(TKeyboardTest, EscapeClosesTheOddsWindowOnceNoListIsOpen) {
    Window->OddsAction->trigger();
    const QPointer<TOddsWindow> Odds = Window->OddsWindow();
    ASSERT_FALSE(Odds.isNull());
    QApplication::setActiveWindow(Odds);
    ASSERT_TRUE(QTest::qWaitForWindowActive(Odds));
    Odds->Inputs->ModeChoice->setFocus();
    Odds->Inputs->ModeChoice->showPopup();
    QWidget* const List = QApplication::activePopupWidget();
    ASSERT_NE(List, nullptr);
    // Sent to the list itself, because an open popup is what receives the keys.
    QTest::keyClick(List, Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // Had the first Escape closed the window as well, the pointer could be null, so this is
    // checked before it is used.
    ASSERT_FALSE(Odds.isNull());
    EXPECT_TRUE(Odds->isVisible()) << "the first Escape closes the list";

    // The focus goes into a text field, to show that a field does not swallow the Escape meant for
    // the window.
    Odds->Inputs->PriceEdit->setFocus();
    QTest::keyClick(Odds->windowHandle(), Qt::Key_Escape);
    // Closed, and gone already or soon.
    EXPECT_TRUE(Odds.isNull() || !Odds->isVisible());
    // Closing leaves the deletion to the event loop; sending it by hand lets the last check see
    // the window gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Odds.isNull());
}

// F10 and a lone press and release of Alt must lead to the same state, so both go through the
// whole walk of TMenuKeyTest.
INSTANTIATE_TEST_SUITE_P(WaysIn, TMenuKeyTest,
                         ::testing::Values(TMenuKeyCase{"F10", Qt::Key_F10},
                                           TMenuKeyCase{"Alt", Qt::Key_Alt}),
                         [](const ::testing::TestParamInfo<TMenuKeyCase>& Info) {
                             return std::string(Info.param.Name);
                         });

} // namespace
