// The odds window from the keyboard alone: Tab and Shift+Tab reach every
// control of the page shown and come round again, leaving a table at once;
// the arrows move within a table; the focused tab shows it; the labels'
// letters take the focus to their fields.

#include "tests/ui/oddswindow/OddsWindowSupport.h"

#include "ui/oddswindow/BudgetPanel.h"
#include "ui/oddswindow/BudgetSeriesPanel.h"
#include "ui/oddswindow/FrontierTable.h"
#include "ui/oddswindow/PlanPanel.h"
#include "ui/oddswindow/StonePriceRow.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>

#include <vector>

namespace {

using namespace oddstest;

class TOddsKeyboardTest : public TOddsWindowTest {
protected:
    void SetUp() override {
        TOddsWindowTest::SetUp();
        Odds = Open();
        QApplication::setActiveWindow(Odds);
        ASSERT_TRUE(QTest::qWaitForWindowActive(Odds));
    }

    void Press(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        QTest::keyClick(Odds->windowHandle(), Key, Modifiers);
    }
    void PressLetter(char16_t Capital, Qt::KeyboardModifiers Modifiers) {
        const QString Typed = QString(QChar(Capital)).toLower();
        QTest::sendKeyEvent(QTest::Click, Odds->windowHandle(), Qt::Key(Capital), Typed, Modifiers);
    }

    // Where the focus goes from From by Key, until it comes back to From
    // (or, failing that, for a hundred steps).
    std::vector<QWidget*> Round(QWidget* From, Qt::KeyboardModifiers Modifiers) {
        From->setFocus(Qt::TabFocusReason);
        std::vector<QWidget*> Visited{QApplication::focusWidget()};
        for (int Step = 0; Step < 100; ++Step) {
            Press(Qt::Key_Tab, Modifiers);
            QWidget* Now = QApplication::focusWidget();
            if (Now == From)
                return Visited;
            Visited.push_back(Now);
        }
        ADD_FAILURE() << "the focus never came back";
        return Visited;
    }

    TOddsWindow* Odds = nullptr;
};

TEST_F(TOddsKeyboardTest, TabAndShiftTabReachEveryControlOfThePageShownBothWays) {
    TOddsInputs* Inputs = Odds->Inputs;
    // What the left column holds, then the tabs, then each page's controls.
    const std::vector<QWidget*> Column = {Inputs->StartLevelEdit,
                                          Inputs->EndLevelEdit,
                                          Inputs->PriceEdit,
                                          Inputs->BudgetEdit,
                                          Inputs->ModeChoice,
                                          Odds->Modes->Table,
                                          Odds->Runs->List,
                                          Odds->Series->Controls->RunsEdit,
                                          Odds->Series->Controls->StartButton,
                                          Odds->Series->Table,
                                          Odds->Tabs->tabBar()};
    Odds->Plans->StonePriceEdit->setText(QStringLiteral("1000000"));
    const std::vector<std::vector<QWidget*>> Pages = {
        {},
        {Odds->Plans->StonePriceEdit, Odds->Frontier->Table},
        {Odds->BudgetStonePrice->Edit, Odds->BudgetTabs->tabBar(),
         Odds->BudgetSeries->Controls->RunsEdit, Odds->BudgetSeries->Controls->StartButton},
    };
    for (int Page = 0; Page < int(Pages.size()); ++Page) {
        SCOPED_TRACE(Page);
        Odds->Tabs->setCurrentIndex(Page);
        QApplication::processEvents();
        std::vector<QWidget*> Expected = Column;
        Expected.insert(Expected.end(), Pages[std::size_t(Page)].begin(),
                        Pages[std::size_t(Page)].end());
        EXPECT_EQ(Round(Inputs->StartLevelEdit, Qt::NoModifier), Expected);
        // Backwards: the same controls the other way round.
        std::vector<QWidget*> Backwards(Expected.rbegin(), Expected.rend() - 1);
        Backwards.insert(Backwards.begin(), Inputs->StartLevelEdit);
        EXPECT_EQ(Round(Inputs->StartLevelEdit, Qt::ShiftModifier), Backwards);
    }
}

TEST_F(TOddsKeyboardTest, TheArrowsMoveWithinATableAndTabLeavesIt) {
    QTableWidget* Table = Odds->Modes->Table;
    Table->setFocus(Qt::TabFocusReason);
    Table->setCurrentCell(0, 0);
    Press(Qt::Key_Right);
    Press(Qt::Key_Down);
    EXPECT_EQ(Table->currentRow(), 1);
    EXPECT_EQ(Table->currentColumn(), 1);
    EXPECT_EQ(QApplication::focusWidget(), Table);
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Odds->Runs->List);
    Press(Qt::Key_Tab, Qt::ShiftModifier);
    Press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), Odds->Inputs->ModeChoice);
}

TEST_F(TOddsKeyboardTest, TheTabTheKeyboardIsOnIsMarked) {
    QTabBar* Bar = Odds->Tabs->tabBar();
    const QRect Current = Bar->tabRect(Bar->currentIndex());
    Odds->Inputs->StartLevelEdit->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const QImage Unfocused = Bar->grab(Current).toImage();
    Bar->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const QImage Focused = Bar->grab(Current).toImage();
    ASSERT_EQ(Focused.size(), Unfocused.size());
    // The mark: a frame of white round the tab, which the unfocused tab lacks.
    int Whiter = 0;
    for (int X = 0; X < Focused.width(); ++X)
        for (int Y : {0, Focused.height() - 1})
            Whiter += qGray(Focused.pixel(X, Y)) > qGray(Unfocused.pixel(X, Y)) + 60;
    EXPECT_GT(Whiter, Focused.width()) << "its top and bottom edges light up";
    // The arrows go from tab to tab.
    Press(Qt::Key_Right);
    EXPECT_EQ(Odds->Tabs->currentIndex(), 1);
}

TEST_F(TOddsKeyboardTest, EachFieldsLabelTakesTheFocusToItByItsLetter) {
    Odds->Inputs->ModeChoice->setFocus();
    const struct {
        char16_t Letter;
        QWidget* Field;
    } Cases[] = {{u'Н', Odds->Inputs->StartLevelEdit}, {u'К', Odds->Inputs->EndLevelEdit},
                 {u'Ц', Odds->Inputs->PriceEdit},      {u'Б', Odds->Inputs->BudgetEdit},
                 {u'Р', Odds->Inputs->ModeChoice},     {u'П', Odds->Series->Controls->RunsEdit}};
    for (const auto& Case : Cases) {
        PressLetter(Case.Letter, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), Case.Field) << int(Case.Letter);
    }
    // The stone price's on its own page.
    Odds->Tabs->setCurrentIndex(1);
    PressLetter(u'М', Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), Odds->Plans->StonePriceEdit);
}

} // namespace
