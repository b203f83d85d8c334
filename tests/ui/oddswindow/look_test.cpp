// The odds window's lists, tooltips, scroll bars and disabled controls as
// the user sees them: read off their pixels, dark text on light or light on
// dark, and a disabled control plainly dimmer than an enabled one.

#include "tests/ui/oddswindow/OddsWindowSupport.h"

#include "ui/controls/UpDown.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QListWidget>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

namespace {

using namespace oddstest;

// The lightest and the darkest grey of a picture: text and its background.
struct TTones {
    int Lightest = 0;
    int Darkest = 255;
    int Contrast() const { return Lightest - Darkest; }
};

TTones TonesOf(const QImage& Picture) {
    TTones Tones;
    for (int Y = 0; Y < Picture.height(); ++Y)
        for (int X = 0; X < Picture.width(); ++X) {
            const int Grey = qGray(Picture.pixel(X, Y));
            Tones.Lightest = std::max(Tones.Lightest, Grey);
            Tones.Darkest = std::min(Tones.Darkest, Grey);
        }
    return Tones;
}

// Text that stands out from what is behind it.
constexpr int Readable = 128;

class TOddsLookTest : public TOddsWindowTest {
protected:
    void SetUp() override {
        TOddsWindowTest::SetUp();
        Odds = Open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Odds));
    }
    TOddsWindow* Odds = nullptr;
};

TEST_F(TOddsLookTest, TheModeListsItemsReadAsTheFieldsDo) {
    QComboBox* Choice = Odds->Inputs->ModeChoice;
    Choice->showPopup();
    QAbstractItemView* List = Choice->view();
    ASSERT_TRUE(List->isVisible());
    QApplication::processEvents();
    // The list as it pops up, frame and all; each item as much of it as
    // shows.
    QWidget* Popup = List->window();
    const QImage Shown = Popup->grab().toImage();
    for (int Row = 0; Row < Choice->count(); ++Row) {
        SCOPED_TRACE(Row);
        const QRect Item = List->visualRect(List->model()->index(Row, 0))
                               .intersected(List->viewport()->rect())
                               .translated(List->viewport()->mapTo(Popup, QPoint()));
        ASSERT_FALSE(Item.isEmpty());
        const TTones Tones = TonesOf(Shown.copy(Item.intersected(Popup->rect())));
        EXPECT_GT(Tones.Contrast(), Readable)
            << "lightest " << Tones.Lightest << ", darkest " << Tones.Darkest;
        EXPECT_LT(Tones.Darkest, 100) << "on the fields' dark blue";
    }
    Choice->hidePopup();
}

TEST_F(TOddsLookTest, TheRunsListsScrollBarArrowsShow) {
    QListWidget* List = Odds->Runs->List;
    for (int I = 0; I < 100; ++I)
        List->addItem(QStringLiteral("1 234 попыток"));
    QApplication::processEvents();
    QScrollBar* Bar = List->verticalScrollBar();
    ASSERT_TRUE(Bar->isVisible());
    // Inside the arrow button at the top (as tall as the bar is wide), away
    // from its edges.
    const int Inset = 3;
    const TTones Arrow =
        TonesOf(Bar->grab(QRect(Inset, Inset, Bar->width() - 2 * Inset, Bar->width() - 2 * Inset))
                    .toImage());
    EXPECT_GT(Arrow.Contrast(), Readable)
        << "lightest " << Arrow.Lightest << ", darkest " << Arrow.Darkest;
}

TEST_F(TOddsLookTest, ATablesTooltipReads) {
    QTableWidget* Table = Odds->Modes->Table;
    const QRect Cell = Table->visualItemRect(Table->item(TModesTable::orP50Attempts, 0));
    QToolTip::showText(Table->viewport()->mapToGlobal(Cell.center()),
                       Table->item(TModesTable::orP50Attempts, 0)->toolTip(), Table->viewport());
    QApplication::processEvents();
    QWidget* Tip = nullptr;
    for (QWidget* Window : QApplication::topLevelWidgets())
        if (Window->inherits("QTipLabel") && Window->isVisible())
            Tip = Window;
    ASSERT_NE(Tip, nullptr);
    const TTones Tones = TonesOf(Tip->grab().toImage());
    EXPECT_GT(Tones.Contrast(), Readable)
        << "lightest " << Tones.Lightest << ", darkest " << Tones.Darkest;
    QToolTip::hideText();
}

// The lightest grey of the control's middle, where its text is: borders and
// arrows lie at its edges.
int TextTone(QWidget* Control) {
    const QRect Middle = Control->rect().adjusted(4, 4, -Control->height(), -4);
    return TonesOf(Control->grab(Middle).toImage()).Lightest;
}

TEST_F(TOddsLookTest, ControlsThatASeriesLocksLookDisabled) {
    TOddsInputs* Inputs = Odds->Inputs;
    QWidget* const Locked[] = {Inputs->StartLevelEdit, Inputs->EndLevelEdit, Inputs->ModeChoice,
                               Odds->Series->Controls->RunsEdit};
    std::vector<int> Enabled;
    for (QWidget* Control : Locked)
        Enabled.push_back(TextTone(Control));
    const QImage ArrowsEnabled = Inputs->StartLevelArrows->grab().toImage();

    Odds->Inputs->ModeChoice->setCurrentIndex(rmNoStones);
    Odds->Series->Controls->RunsEdit->setText(QStringLiteral("1000000"));
    Odds->Series->Controls->StartButton->click();
    ASSERT_TRUE(Odds->SeriesRunning());
    QApplication::processEvents();
    for (std::size_t I = 0; I < std::size(Locked); ++I) {
        SCOPED_TRACE(Locked[I]->metaObject()->className());
        ASSERT_FALSE(Locked[I]->isEnabled());
        const int Disabled = TextTone(Locked[I]);
        EXPECT_LT(Disabled, Enabled[I] - 40) << "dimmer text";
        EXPECT_GT(Disabled, 100) << "still to be read on dark blue";
    }
    EXPECT_NE(Inputs->StartLevelArrows->grab().toImage(), ArrowsEnabled) << "the arrows dim too";
    Odds->Series->Stop();
}

} // namespace
