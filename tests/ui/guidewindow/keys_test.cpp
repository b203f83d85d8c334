// The guide from the keyboard and the desktop: opened from the main window's
// menu or by F11 as one window; the results and their undo by plain keys,
// wherever the focus is, and by their underlined letters; Escape closes it;
// it can stay above every other window.

#include "tests/ui/guidewindow/GuideWindowSupport.h"

#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>

namespace {

using namespace guidetest;

class TGuideKeysTest : public TGuideWindowTest {
protected:
    // The guide opened and active, at +7 of 0 -> 10.
    TGuideWindow* OpenActive() {
        TGuideWindow* Guide = Open();
        Fill(Guide);
        QApplication::setActiveWindow(Guide);
        EXPECT_TRUE(QTest::qWaitForWindowActive(Guide)) << "the guide never became active";
        return Guide;
    }
    static void Press(TGuideWindow* Guide, Qt::Key Key,
                      Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        QTest::keyClick(Guide->windowHandle(), Key, Modifiers);
    }
    // A letter of a Russian keyboard (QTest's own clicks know Latin ones only).
    static void PressLetter(TGuideWindow* Guide, char16_t Capital,
                            Qt::KeyboardModifiers Modifiers) {
        QTest::sendKeyEvent(QTest::Click, Guide->windowHandle(), Qt::Key(Capital),
                            QString(QChar(Capital)).toLower(), Modifiers);
    }
};

TEST_F(TGuideKeysTest, OpensFromTheMenuAndFromF11AsOneSmallToolWindow) {
    const QList<QAction*> Reckoning = Window->menuBar()->actions()[1]->menu()->actions();
    ASSERT_TRUE(Reckoning.contains(Window->GuideAction));
    EXPECT_EQ(ShownText(Window->GuideAction), QStringLiteral("Советник..."));
    EXPECT_EQ(Window->GuideAction->shortcut(), QKeySequence(Qt::Key_F11));
    EXPECT_EQ(Window->GuideWindow(), nullptr);

    const QPointer<TGuideWindow> First = Open();
    ASSERT_FALSE(First.isNull());
    EXPECT_TRUE(First->isVisible());
    EXPECT_FALSE(First->isModal());
    EXPECT_EQ(First->windowTitle(), QStringLiteral("Советник"));
    EXPECT_EQ(First->windowType(), Qt::Tool);
    // Narrow enough to stand beside the game, in the window's font; the
    // offscreen platform under Wine has no fonts, only boxes far wider.
    if (QFontInfo(First->font()).pixelSize() > 0) {
        EXPECT_LE(First->width(), 400) << "narrow enough to stand beside the game";
    }
    EXPECT_EQ(Open(), First.data()) << "a second command raises the same window";
    CloseGuide();
    EXPECT_TRUE(First.isNull());

    Window->show();
    QApplication::setActiveWindow(Window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    QTest::keyClick(Window->windowHandle(), Qt::Key_F11);
    ASSERT_NE(Window->GuideWindow(), nullptr);
    EXPECT_TRUE(Window->GuideWindow()->isVisible());
}

TEST_F(TGuideKeysTest, PlainKeysTellTheResultsWhereverTheFocusIs) {
    TGuideWindow* Guide = OpenActive();
    const struct {
        QWidget* Focus;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        const char* LevelAfter;
    } Cases[] = {
        {Guide->Results->SuccessButton, Qt::Key_Plus, Qt::NoModifier, "8"},
        {Guide->Fields->MoneyEdit, Qt::Key_Plus, Qt::NoModifier, "8"},
        {Guide->Fields->LevelEdit, Qt::Key_Plus, Qt::KeypadModifier, "8"},
        // "+" as Shift and "=" of a Latin keyboard is the platform's to fold
        // into "+"; the offscreen one does not.
        {Guide->Fields->StonePriceEdit, Qt::Key_Plus, Qt::NoModifier, "8"},
        {Guide->Results->FailureButton, Qt::Key_Minus, Qt::NoModifier, "6"},
        {Guide->Options->WarningPercentEdit, Qt::Key_Minus, Qt::KeypadModifier, "6"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Focus->objectName().toStdString());
        Case.Focus->setFocus();
        Press(Guide, Case.Key, Case.Modifiers);
        EXPECT_EQ(Guide->Fields->LevelEdit->text(), QString::fromUtf8(Case.LevelAfter));
        ASSERT_EQ(Guide->Attempts().size(), 1u);
        Press(Guide, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(Guide->Attempts().empty()) << "Ctrl+Z takes it back";
        EXPECT_EQ(Guide->Fields->LevelEdit->text(), QStringLiteral("7"));
    }
    EXPECT_EQ(Guide->Fields->StonePriceEdit->text(), QStringLiteral("200000")) << "nothing typed";
    EXPECT_EQ(Guide->Options->WarningPercentEdit->text(), QStringLiteral("10"));
}

TEST_F(TGuideKeysTest, TheUnderlinedLettersTellTheResultsAndEscapeCloses) {
    TGuideWindow* Guide = OpenActive();
    Guide->Results->SuccessButton->setFocus();
    // A button's letter presses it as a click would be seen, for a moment.
    const auto Told = [Guide](std::size_t Count) {
        return WaitFor([Guide, Count] { return Guide->Attempts().size() == Count; }, 10);
    };
    PressLetter(Guide, u'У', Qt::AltModifier);
    ASSERT_TRUE(Told(1)) << "Alt+У told no success";
    EXPECT_EQ(Guide->Fields->LevelEdit->text(), QStringLiteral("8"));
    PressLetter(Guide, u'Н', Qt::AltModifier);
    ASSERT_TRUE(Told(2)) << "Alt+Н told no failure";
    EXPECT_EQ(Guide->Fields->LevelEdit->text(), QStringLiteral("7"));
    PressLetter(Guide, u'О', Qt::AltModifier);
    ASSERT_TRUE(Told(1)) << "Alt+О took nothing back";
    EXPECT_EQ(Guide->Fields->LevelEdit->text(), QStringLiteral("8"));
    // A field's letter takes the focus to it.
    PressLetter(Guide, u'Д', Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), Guide->Fields->MoneyEdit);

    // No result while none can be told: the goal reached.
    Guide->Fields->LevelEdit->setText(QStringLiteral("10"));
    Press(Guide, Qt::Key_Plus);
    EXPECT_EQ(Guide->Attempts().size(), 1u);

    const QPointer<TGuideWindow> Closing = Guide;
    Press(Guide, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Closing.isNull());
    EXPECT_EQ(Window->GuideWindow(), nullptr);
}

TEST_F(TGuideKeysTest, StaysAboveOtherWindowsWhereAskedAndStaysShown) {
    TGuideWindow* Guide = OpenActive();
    const QPoint Place = Guide->frameGeometry().topLeft();
    EXPECT_FALSE(Guide->windowFlags() & Qt::WindowStaysOnTopHint);
    Guide->Options->OnTopBox->click();
    EXPECT_TRUE(Guide->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(Guide->isVisible());
    EXPECT_EQ(Guide->frameGeometry().topLeft(), Place);
    EXPECT_EQ(Guide->Attempts().size(), 0u);
    ASSERT_TRUE(Guide->Advice->Shown().has_value()) << "nothing else changes";
    Guide->Options->OnTopBox->click();
    EXPECT_FALSE(Guide->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(Guide->isVisible());
}

} // namespace
