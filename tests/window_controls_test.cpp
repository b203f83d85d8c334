// The main window's frame, keyboard order and fields.

#include "window_support.h"

#include "UpDown.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

namespace {

// Drives the main window's widgets and checks the state it opens in, the Tab order with Cancel off
// and on, the arrows beside the level fields, and what typing and pasting can put into a field.
// The tests share the fixture's Form and act on it with QTest events, then read the widgets back.
// The arrow checks are a table of cases run through one parameterized test, which picks the field
// and its arrows by name.
TEST_F(TWindowTest, OpensAsAfterStart) {
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Zezuvezov odiruro Orvane"));
    EXPECT_EQ(ApplicationTitle(), QString::fromUtf8(AppTitle));
    EXPECT_EQ(Form->ClientArea->size(), QSize(761, 530));
    Form->show();
    // Equal minimum and maximum sizes leave the user no way to resize the frame.
    EXPECT_EQ(Form->minimumSize(), Form->maximumSize());
    EXPECT_EQ(Form->StartLevelEdit->text(), QStringLiteral("0"));
    EXPECT_EQ(Form->EndLevelEdit->text(), QStringLiteral("12"));
    EXPECT_EQ(Form->MiragePriceEdit->text(), QStringLiteral("40000"));
    EXPECT_TRUE(Form->CheckPending);
    ExpectIdle();
}

// The widgets Tab visits from the upper log, in order, until it comes back.
std::vector<QWidget*> TabCycle(TMainWindow& Form) {
    std::vector<QWidget*> Visited;
    Form.UpperLog->setFocus();
    // The bound ends the walk if Tab never comes back to the upper log. The longest order expected
    // below has 11 widgets, so a walk that gets lost returns 20 and fails the comparison instead
    // of hanging.
    for (int Step = 0; Step < 20; ++Step) {
        Visited.push_back(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == Form.UpperLog)
            break;
    }
    return Visited;
}

TEST_F(TWindowTest, TabOrderStartsInTheUpperLogAndSkipsCancelWhileItIsOff) {
    Form->show();
    QApplication::setActiveWindow(Form.get());
    // Keyboard focus belongs to the active window, so without this wait focusWidget() could still
    // be null and the Tab presses would have no target.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    EXPECT_EQ(QApplication::focusWidget(), Form->UpperLog);

    const std::vector<QWidget*> Idle = TabCycle(*Form);
    EXPECT_EQ(Idle,
              (std::vector<QWidget*>{Form->UpperLog, Form->StartLevelEdit, Form->EndLevelEdit,
                                     Form->CreationStoneButton, Form->NoStonesButton,
                                     Form->HeavenlyStoneButton, Form->UndergroundStoneButton,
                                     Form->MiragePriceEdit, Form->LowerLog, Form->ExitButton}));

    Form->CancelButton->setEnabled(true); // as during a run
    const std::vector<QWidget*> Busy = TabCycle(*Form);
    EXPECT_EQ(Busy, (std::vector<QWidget*>{Form->UpperLog, Form->StartLevelEdit, Form->EndLevelEdit,
                                           Form->CreationStoneButton, Form->NoStonesButton,
                                           Form->HeavenlyStoneButton, Form->UndergroundStoneButton,
                                           Form->CancelButton, Form->MiragePriceEdit,
                                           Form->LowerLog, Form->ExitButton}));
}

struct TStepCase {
    const char* Field; // "start" or "end"
    const char* Before;
    // One int can hold both kinds of case because Qt's codes for the arrow keys are far above 1.
    int Key; // Qt::Key_Up / Key_Down, or 0 to click the upper arrow, 1 the lower
    const char* After;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TStepCase.
void PrintTo(const TStepCase& Case, std::ostream* Out) {
    *Out << Case.Field << " \"" << Case.Before << "\" " << Case.Key;
}

class TUpDownTest : public TWindowTest, public ::testing::WithParamInterface<TStepCase> {};

TEST_P(TUpDownTest, StepsWithinTheRangeWithoutWrapping) {
    const TStepCase& Case = GetParam();
    Form->show();
    const bool Start = std::string(Case.Field) == "start";
    QLineEdit* Field = Start ? static_cast<QLineEdit*>(Form->StartLevelEdit) : Form->EndLevelEdit;
    TUpDown* Arrows = Start ? Form->StartLevelArrows : Form->EndLevelArrows;
    Field->setText(QString::fromUtf8(Case.Before));
    if (Case.Key == 0 || Case.Key == 1) {
        // The upper half of the arrows steps up, the lower half down.
        const QPoint Place(Arrows->width() / 2, Case.Key == 0 ? 2 : Arrows->height() - 3);
        // QTest sends the click straight to the widget it is given, so the child under the point
        // is looked up first. The click then lands in the middle of that child.
        QWidget* Half = Arrows->childAt(Place);
        ASSERT_NE(Half, nullptr);
        QTest::mouseClick(Half, Qt::LeftButton);
    } else {
        QTest::keyClick(Field, Qt::Key(Case.Key));
    }
    EXPECT_EQ(Field->text(), QString::fromUtf8(Case.After));
}

// The cases pin the start level to 0..11 and the end level to 1..12. A value outside is brought to
// the nearest limit before the step: "99" counts as 11, and one down gives "10". "$5" is read as 5
// and the step writes back a plain "6".
INSTANTIATE_TEST_SUITE_P(
    Arrows, TUpDownTest,
    ::testing::Values(TStepCase{"start", "5", 0, "6"}, TStepCase{"start", "11", 0, "11"},
                      TStepCase{"start", "0", 1, "0"}, TStepCase{"start", "0", Qt::Key_Up, "1"},
                      TStepCase{"start", "99", Qt::Key_Down, "10"},
                      TStepCase{"end", "12", Qt::Key_Up, "12"},
                      TStepCase{"end", "12", Qt::Key_Down, "11"}, TStepCase{"end", "1", 1, "1"},
                      TStepCase{"end", "$5", 0, "6"}));

TEST_F(TWindowTest, FieldsTakeOnlyDigitsFromTheKeyboardButAnyPastedText) {
    Form->StartLevelEdit->clear();
    // The letter, the minus and the space are dropped one key at a time, which leaves "12".
    QTest::keyClicks(Form->StartLevelEdit, QStringLiteral("1a-2 x"));
    EXPECT_EQ(Form->StartLevelEdit->text(), QStringLiteral("12"));
    QTest::keyClicks(Form->StartLevelEdit, QStringLiteral("345"));
    EXPECT_EQ(Form->StartLevelEdit->text(), QStringLiteral("12345"))
        << "typing is not limited by the arrows";

    QApplication::clipboard()->setText(QStringLiteral("$A"));
    Form->EndLevelEdit->clear();
    Form->EndLevelEdit->paste();
    EXPECT_EQ(Form->EndLevelEdit->text(), QStringLiteral("$A"));

    QApplication::clipboard()->setText(QStringLiteral("1234567"));
    // The price field holds five characters and opens with "40000", so it must be emptied for the
    // paste to have room.
    Form->MiragePriceEdit->clear();
    Form->MiragePriceEdit->paste();
    EXPECT_EQ(Form->MiragePriceEdit->text(), QStringLiteral("12345"));
    // The field is full, so one more digit changes nothing.
    QTest::keyClicks(Form->MiragePriceEdit, QStringLiteral("6"));
    EXPECT_EQ(Form->MiragePriceEdit->text(), QStringLiteral("12345"));
}

} // namespace
