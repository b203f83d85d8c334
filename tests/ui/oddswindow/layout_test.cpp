// The odds window's size and place: made of layouts that give the room a
// user adds to the chart, small enough for a laptop's screen, opened beside
// the main window where the screen has room, and refilled from the main
// window by F9 while it is open.

#include "tests/ui/oddswindow/OddsWindowSupport.h"

#include "odds/ClimbMoments.h"
#include "ui/look/WindowPlacement.h"
#include "ui/oddswindow/ItemRulePanel.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>

// Readable failures: gtest would print the rectangle's bytes.
inline void PrintTo(const QRect& Rect, std::ostream* Out) {
    *Out << '(' << Rect.x() << ", " << Rect.y() << ' ' << Rect.width() << 'x' << Rect.height()
         << ')';
}

namespace {

using namespace oddstest;

// A laptop's screen less a task bar of 40 pixels, and room for a title bar
// of 30 and a border of 4 round the window's client area.
constexpr QSize LaptopRoom{1366, 728};
constexpr QSize RoughFrame{8, 34};

TEST_F(TOddsWindowTest, GivesTheRoomAUserAddsToTheChartAndFitsALaptopScreen) {
    TOddsWindow* Odds = Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Odds));
    const QSize Least = Odds->minimumSize();
    EXPECT_LE(Least.width() + RoughFrame.width(), LaptopRoom.width());
    EXPECT_LE(Least.height() + RoughFrame.height(), LaptopRoom.height());
    EXPECT_GT(Odds->maximumWidth(), Least.width()) << "it can be made wider";
    EXPECT_GT(Odds->maximumHeight(), Least.height()) << "and higher";

    Odds->resize(Least);
    QApplication::processEvents();
    const QSize ChartBefore = Odds->Chart->size();
    const QRect TableBefore = Odds->Modes->Table->geometry();
    const QPoint StartButtonBefore = Odds->Series->Controls->StartButton->mapTo(Odds, QPoint());
    Odds->resize(Least + QSize(300, 120));
    QApplication::processEvents();
    EXPECT_EQ(Odds->Chart->width(), ChartBefore.width() + 300);
    EXPECT_EQ(Odds->Chart->height(), ChartBefore.height() + 120);
    EXPECT_EQ(Odds->Modes->Table->geometry(), TableBefore) << "the tables keep their width";
    EXPECT_EQ(Odds->Series->Controls->StartButton->mapTo(Odds, QPoint()).x(),
              StartButtonBefore.x());

    // The splitter hands width from the chart to the panels.
    ASSERT_EQ(Odds->Splitter->count(), 2);
    EXPECT_TRUE(Odds->Splitter->widget(0)->isAncestorOf(Odds->Modes));
    EXPECT_TRUE(Odds->Splitter->widget(1)->isAncestorOf(Odds->Chart));
    QList<int> Widths = Odds->Splitter->sizes();
    Widths[0] += 200;
    Widths[1] -= 200;
    Odds->Splitter->setSizes(Widths);
    QApplication::processEvents();
    EXPECT_EQ(Odds->Modes->Table->width(), TableBefore.width() + 200);
    EXPECT_EQ(Odds->Series->Table->width(), Odds->Modes->Table->width());
    EXPECT_EQ(Odds->Chart->width(), ChartBefore.width() + 100);
}

TEST_F(TOddsWindowTest, F9OnTheOpenWindowBringsItUpWithTheMainWindowsLevelsAndPrice) {
    SetFields("2", "8", "500");
    TOddsWindow* Odds = Open();
    Odds->Inputs->BudgetEdit->setText(QStringLiteral("123456"));
    SetFields("9", "4", "$10");
    ASSERT_EQ(Open(), Odds);
    EXPECT_EQ(Odds->Inputs->StartLevelEdit->text(), QStringLiteral("9"));
    EXPECT_EQ(Odds->Inputs->EndLevelEdit->text(), QStringLiteral("4"));
    EXPECT_EQ(Odds->Inputs->PriceEdit->text(), QStringLiteral("$10"));
    EXPECT_EQ(Odds->Inputs->BudgetEdit->text(), QStringLiteral("123456")) << "its own field stays";
    EXPECT_FALSE(Odds->Inputs->EndLevelNote->text().isEmpty()) << "9 -> 4 is no climb";

    SetFields("3", "10", "16");
    Open();
    Odds->ItemRule->Choose(TFailureRule::MainWindowRuns);
    const QString Mean = Real(double(TClimbMoments({rmNoStones, 3, 10}).Mean()), 2);
    EXPECT_EQ(Cell(Odds->Modes->Table, TModesTable::orMeanAttempts, rmNoStones), Mean);
    EXPECT_EQ(Cell(Odds->Modes->Table, TModesTable::orMeanMirageCost, rmNoStones),
              Real(double(TClimbMoments({rmNoStones, 3, 10}).Mean() * 16), 0));

    // A series holds its climb: the levels wait, the price comes.
    Odds->Inputs->ModeChoice->setCurrentIndex(rmNoStones);
    SetFields("0", "12");
    Open();
    Odds->Series->Controls->RunsEdit->setText(QStringLiteral("1000000"));
    Odds->Series->Controls->StartButton->click();
    ASSERT_TRUE(Odds->SeriesRunning());
    SetFields("1", "5", "77");
    Open();
    EXPECT_EQ(Odds->Inputs->StartLevelEdit->text(), QStringLiteral("0"));
    EXPECT_EQ(Odds->Inputs->EndLevelEdit->text(), QStringLiteral("12"));
    EXPECT_EQ(Odds->Inputs->PriceEdit->text(), QStringLiteral("77"));
    Odds->Series->Stop();
}

// A screen of 1366 x 728 free pixels from (100, 50), with a main window
// 763 x 570 on it.
constexpr QRect Screen{100, 50, 1366, 728};
constexpr QSize Wanted{1202, 673};
constexpr QSize Least{1038, 620};

struct TPlaceCase {
    const char* Name;
    QRect Anchor;
    QRect Expected;
};

TEST(WindowPlacement, BesideTheAnchorWhereThereIsRoomElseOverItsLargerFreeSide) {
    const TPlaceCase Cases[] = {
        // The room on the right holds the whole window.
        {"right", {100, 60, 160, 300}, {260, 60, 1202, 673}},
        // The left holds it, the right does not.
        {"left", {1303, 150, 160, 300}, {101, 105, 1202, 673}},
        // The main window centred: neither side holds the window, which
        // stands against the edge of the larger side at its least width.
        {"centred, left larger", {402, 129, 763, 570}, {100, 105, 1038, 673}},
        {"centred, right larger", {401, 129, 763, 570}, {428, 105, 1038, 673}},
        // More room than the least width on the larger side, less than wanted.
        {"wide side", {100, 60, 300, 300}, {400, 60, 1066, 673}},
        // A main window partly off the screen.
        {"off the top-left", {-200, -100, 763, 570}, {428, 50, 1038, 673}},
        {"off the bottom-right", {1300, 700, 763, 570}, {100, 105, 1200, 673}},
    };
    for (const TPlaceCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const QRect Placed = PlaceBeside(Case.Anchor, Wanted, Least, Screen);
        EXPECT_EQ(Placed, Case.Expected);
        EXPECT_TRUE(Screen.contains(Placed));
        if (Placed.width() == Wanted.width() && Screen.contains(Case.Anchor)) {
            EXPECT_FALSE(Placed.intersects(Case.Anchor));
        }
    }
}

TEST(WindowPlacement, NoBiggerThanTheScreenUnlessItsLeastSizeIs) {
    const QRect Small{0, 0, 1280, 600};
    // As high as the screen; as wide as the larger side beside the anchor.
    EXPECT_EQ(PlaceBeside({500, 10, 200, 200}, Wanted, {600, 500}, Small), QRect(680, 0, 600, 600));
    // Too big even at its least size: its title bar stays in sight.
    EXPECT_EQ(PlaceBeside({500, 10, 200, 200}, Wanted, {1300, 640}, Small).topLeft(), QPoint(0, 0));
}

// Against the screen's right and bottom edges, the second window keeps room
// for a desktop's frame round it, whatever frame the platform tells of (under
// Wine an X window manager draws a frame the program is told too little of).
TEST(WindowPlacement, PutBesideKeepsRoomForAWholeFrameOnTheScreen) {
    const QRect Room = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget Anchor;
    Anchor.setGeometry(Room.right() - 160, Room.bottom() - 120, 150, 100);
    Anchor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Anchor));
    QWidget Second;
    Second.setMinimumSize(200, 150);
    PutBeside(&Second, &Anchor, {300, 200});
    Second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Second));
    const QRect Client = Second.geometry();
    EXPECT_EQ(Client.size(), QSize(300, 200));
    EXPECT_TRUE(Room.contains(Client.marginsAdded(LeastFrame)))
        << "client " << Client.x() << ", " << Client.y() << " in " << Room.width() << "x"
        << Room.height();
    EXPECT_TRUE(Room.contains(FrameOfPlace(Second.pos(), Second.size(), &Second)));
}

} // namespace
