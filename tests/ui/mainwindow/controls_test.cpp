// The main window's frame, keyboard order and fields.

#include "tests/ui/WindowSupport.h"

#include "ui/controls/UpDown.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

namespace {

// Start-up state is pinned by literal values, so a change of a default level, price or window size
// has to be made here too. The title drawn in the window and the application's own title are
// checked apart, since they come from different places.
TEST_F(TWindowTest, OpensAsAfterStart) {
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("Zezuvezov odiruro Orvane"));
    EXPECT_EQ(ApplicationTitle(), QString::fromUtf8(AppTitle));
    EXPECT_EQ(Window->ClientArea->size(), QSize(761, 530));
    Window->show();
    // Equal smallest and largest sizes mean the user cannot resize the window. This is checked
    // after show(), when the layout is in force.
    EXPECT_EQ(Window->minimumSize(), Window->maximumSize());
    EXPECT_EQ(Window->StartLevelEdit->text(), QStringLiteral("0"));
    EXPECT_EQ(Window->EndLevelEdit->text(), QStringLiteral("12"));
    EXPECT_EQ(Window->MiragePriceEdit->text(), QStringLiteral("40000"));
    EXPECT_TRUE(Window->CheckPending);
    ExpectIdle();
}

// The widgets Tab visits from the upper log, in order, until it comes back.
std::vector<QWidget*> TabCycle(TMainWindow& Window) {
    std::vector<QWidget*> Visited;
    Window.UpperLog->setFocus();
    // Twenty steps are a ceiling, so a Tab chain that never returns to the upper log ends in a
    // failed comparison instead of an endless loop. The longest order expected below has 11
    // widgets.
    for (int Step = 0; Step < 20; ++Step) {
        // The widget is noted before Tab moves on, so the upper log stands first in the result and
        // is not repeated at its end.
        Visited.push_back(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == Window.UpperLog)
            break;
    }
    return Visited;
}

TEST_F(TWindowTest, TabOrderStartsInTheUpperLogAndSkipsCancelWhileItIsOff) {
    Window->show();
    QApplication::setActiveWindow(Window.get());
    // Without an active window QApplication::focusWidget() is null, so the test stops here when
    // activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    EXPECT_EQ(QApplication::focusWidget(), Window->UpperLog);

    const std::vector<QWidget*> Idle = TabCycle(*Window);
    // Qt passes over disabled widgets on Tab, which is why Cancel is missing. The arrows are
    // missing as well: they are worked with the mouse or with Up and Down in the field.
    EXPECT_EQ(Idle, (std::vector<QWidget*>{Window->UpperLog, Window->StartLevelEdit,
                                           Window->EndLevelEdit, Window->CreationStoneButton,
                                           Window->NoStonesButton, Window->HeavenlyStoneButton,
                                           Window->UndergroundStoneButton, Window->MiragePriceEdit,
                                           Window->LowerLog, Window->ExitButton}));

    // Just the enabled state changes here and no run is started. Cancel then appears before the
    // price field and the rest keeps its order.
    Window->CancelButton->setEnabled(true); // as during a run
    const std::vector<QWidget*> Busy = TabCycle(*Window);
    EXPECT_EQ(Busy,
              (std::vector<QWidget*>{Window->UpperLog, Window->StartLevelEdit, Window->EndLevelEdit,
                                     Window->CreationStoneButton, Window->NoStonesButton,
                                     Window->HeavenlyStoneButton, Window->UndergroundStoneButton,
                                     Window->CancelButton, Window->MiragePriceEdit,
                                     Window->LowerLog, Window->ExitButton}));
}

struct TStepCase {
    const char* Field; // "start" or "end"
    const char* Before;
    int Key; // Qt::Key_Up / Key_Down, or 0 to click the upper arrow, 1 the lower
    const char* After;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TStepCase. Without it a failed case would be printed as raw bytes.
void PrintTo(const TStepCase& Case, std::ostream* Out) {
    *Out << Case.Field << " \"" << Case.Before << "\" " << Case.Key;
}

class TUpDownTest : public TWindowTest, public ::testing::WithParamInterface<TStepCase> {};

TEST_P(TUpDownTest, StepsWithinTheRangeWithoutWrapping) {
    const TStepCase& Case = GetParam();
    Window->show();
    const bool Start = std::string(Case.Field) == "start";
    QLineEdit* Field =
        Start ? static_cast<QLineEdit*>(Window->StartLevelEdit) : Window->EndLevelEdit;
    TUpDown* Arrows = Start ? Window->StartLevelArrows : Window->EndLevelArrows;
    Field->setText(QString::fromUtf8(Case.Before));
    if (Case.Key == 0 || Case.Key == 1) {
        // The upper half of the arrows steps up, the lower half down.
        const QPoint Place(Arrows->width() / 2, Case.Key == 0 ? 2 : Arrows->height() - 3);
        // The arrows have a child widget for each half. The probe point lies two pixels inside the
        // top or bottom edge, and the click then goes to the child found there, not to the arrows
        // as a whole.
        QWidget* Half = Arrows->childAt(Place);
        ASSERT_NE(Half, nullptr);
        QTest::mouseClick(Half, Qt::LeftButton);
    } else {
        QTest::keyClick(Field, Qt::Key(Case.Key));
    }
    EXPECT_EQ(Field->text(), QString::fromUtf8(Case.After));
}

// The start level runs from 0 to 11 and the end level from 1 to 12, and a step past either limit
// leaves the text alone. A value out of range is brought in first: 99 counts as 11, and one step
// down gives 10. "$5" is read as 5, so a step up gives a plain 6.
INSTANTIATE_TEST_SUITE_P(
    Arrows, TUpDownTest,
    ::testing::Values(TStepCase{"start", "5", 0, "6"}, TStepCase{"start", "11", 0, "11"},
                      TStepCase{"start", "0", 1, "0"}, TStepCase{"start", "0", Qt::Key_Up, "1"},
                      TStepCase{"start", "99", Qt::Key_Down, "10"},
                      TStepCase{"end", "12", Qt::Key_Up, "12"},
                      TStepCase{"end", "12", Qt::Key_Down, "11"}, TStepCase{"end", "1", 1, "1"},
                      TStepCase{"end", "$5", 0, "6"}));

TEST_F(TWindowTest, FieldsTakeOnlyDigitsFromTheKeyboardButAnyPastedText) {
    Window->StartLevelEdit->clear();
    // The letters, the minus and the space are dropped one by one, which leaves 1 and 2.
    QTest::keyClicks(Window->StartLevelEdit, QStringLiteral("1a-2 x"));
    EXPECT_EQ(Window->StartLevelEdit->text(), QStringLiteral("12"));
    QTest::keyClicks(Window->StartLevelEdit, QStringLiteral("345"));
    EXPECT_EQ(Window->StartLevelEdit->text(), QStringLiteral("12345"))
        << "typing is not limited by the arrows";

    // Pasting goes round the digit filter, so code that reads a level must cope with text like
    // this.
    QApplication::clipboard()->setText(QStringLiteral("$A"));
    Window->EndLevelEdit->clear();
    Window->EndLevelEdit->paste();
    EXPECT_EQ(Window->EndLevelEdit->text(), QStringLiteral("$A"));

    // The price field holds five characters. Seven pasted digits are cut to the first five, and a
    // sixth typed afterwards is refused.
    QApplication::clipboard()->setText(QStringLiteral("1234567"));
    Window->MiragePriceEdit->clear();
    Window->MiragePriceEdit->paste();
    EXPECT_EQ(Window->MiragePriceEdit->text(), QStringLiteral("12345"));
    QTest::keyClicks(Window->MiragePriceEdit, QStringLiteral("6"));
    EXPECT_EQ(Window->MiragePriceEdit->text(), QStringLiteral("12345"));
}

} // namespace
