// The main window's frame, keyboard order and fields.

#include "window_support.h"

#include "UpDown.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

namespace {

TEST_F(TWindowTest, OpensAsAfterStart) {
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Zezuvezov odiruro Orvane"));
    EXPECT_EQ(ApplicationTitle(), QString::fromUtf8(AppTitle));
    EXPECT_EQ(Form->ClientArea->size(), QSize(761, 530));
    Form->show();
    EXPECT_EQ(Form->minimumSize(), Form->maximumSize());
    EXPECT_EQ(Form->Edit1->text(), QStringLiteral("0"));
    EXPECT_EQ(Form->Edit2->text(), QStringLiteral("12"));
    EXPECT_EQ(Form->Edit3->text(), QStringLiteral("40000"));
    EXPECT_TRUE(Form->CheckPending);
    ExpectIdle();
}

// The widgets Tab visits from the upper log, in order, until it comes back.
std::vector<QWidget*> TabCycle(TMainWindow& Form) {
    std::vector<QWidget*> Visited;
    Form.RichEdit1->setFocus();
    for (int Step = 0; Step < 20; ++Step) {
        Visited.push_back(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == Form.RichEdit1)
            break;
    }
    return Visited;
}

TEST_F(TWindowTest, TabOrderStartsInTheUpperLogAndSkipsCancelWhileItIsOff) {
    Form->show();
    QApplication::setActiveWindow(Form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    EXPECT_EQ(QApplication::focusWidget(), Form->RichEdit1);

    const std::vector<QWidget*> Idle = TabCycle(*Form);
    EXPECT_EQ(Idle, (std::vector<QWidget*>{Form->RichEdit1, Form->Edit1, Form->Edit2, Form->BitBtn1,
                                           Form->BitBtn4, Form->BitBtn5, Form->BitBtn6, Form->Edit3,
                                           Form->RichEdit2, Form->Button1}));

    Form->BitBtn8->setEnabled(true); // as during a run
    const std::vector<QWidget*> Busy = TabCycle(*Form);
    EXPECT_EQ(Busy,
              (std::vector<QWidget*>{Form->RichEdit1, Form->Edit1, Form->Edit2, Form->BitBtn1,
                                     Form->BitBtn4, Form->BitBtn5, Form->BitBtn6, Form->BitBtn8,
                                     Form->Edit3, Form->RichEdit2, Form->Button1}));
}

struct TStepCase {
    const char* Field; // "start" or "end"
    const char* Before;
    int Key; // Qt::Key_Up / Key_Down, or 0 to click the upper arrow, 1 the lower
    const char* After;
};

void PrintTo(const TStepCase& Case, std::ostream* Out) {
    *Out << Case.Field << " \"" << Case.Before << "\" " << Case.Key;
}

class TUpDownTest : public TWindowTest, public ::testing::WithParamInterface<TStepCase> {};

TEST_P(TUpDownTest, StepsWithinTheRangeWithoutWrapping) {
    const TStepCase& Case = GetParam();
    Form->show();
    const bool Start = std::string(Case.Field) == "start";
    QLineEdit* Field = Start ? static_cast<QLineEdit*>(Form->Edit1) : Form->Edit2;
    TUpDown* Arrows = Start ? Form->UpDown1 : Form->UpDown2;
    Field->setText(QString::fromUtf8(Case.Before));
    if (Case.Key == 0 || Case.Key == 1) {
        // The upper half of the arrows steps up, the lower half down.
        const QPoint Place(Arrows->width() / 2, Case.Key == 0 ? 2 : Arrows->height() - 3);
        QWidget* Half = Arrows->childAt(Place);
        ASSERT_NE(Half, nullptr);
        QTest::mouseClick(Half, Qt::LeftButton);
    } else {
        QTest::keyClick(Field, Qt::Key(Case.Key));
    }
    EXPECT_EQ(Field->text(), QString::fromUtf8(Case.After));
}

INSTANTIATE_TEST_SUITE_P(
    Arrows, TUpDownTest,
    ::testing::Values(TStepCase{"start", "5", 0, "6"}, TStepCase{"start", "11", 0, "11"},
                      TStepCase{"start", "0", 1, "0"}, TStepCase{"start", "0", Qt::Key_Up, "1"},
                      TStepCase{"start", "99", Qt::Key_Down, "10"},
                      TStepCase{"end", "12", Qt::Key_Up, "12"},
                      TStepCase{"end", "12", Qt::Key_Down, "11"}, TStepCase{"end", "1", 1, "1"},
                      TStepCase{"end", "$5", 0, "6"}));

TEST_F(TWindowTest, FieldsTakeOnlyDigitsFromTheKeyboardButAnyPastedText) {
    Form->Edit1->clear();
    QTest::keyClicks(Form->Edit1, QStringLiteral("1a-2 x"));
    EXPECT_EQ(Form->Edit1->text(), QStringLiteral("12"));
    QTest::keyClicks(Form->Edit1, QStringLiteral("345"));
    EXPECT_EQ(Form->Edit1->text(), QStringLiteral("12345"))
        << "typing is not limited by the arrows";

    QApplication::clipboard()->setText(QStringLiteral("$A"));
    Form->Edit2->clear();
    Form->Edit2->paste();
    EXPECT_EQ(Form->Edit2->text(), QStringLiteral("$A"));

    QApplication::clipboard()->setText(QStringLiteral("1234567"));
    Form->Edit3->clear();
    Form->Edit3->paste();
    EXPECT_EQ(Form->Edit3->text(), QStringLiteral("12345"));
    QTest::keyClicks(Form->Edit3, QStringLiteral("6"));
    EXPECT_EQ(Form->Edit3->text(), QStringLiteral("12345"));
}

} // namespace
