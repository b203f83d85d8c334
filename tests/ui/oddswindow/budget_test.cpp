// The budget's tab: its stone price, one value with the plans'; what it says
// when a sweep is replaced, cancelled or a check series dropped; the last
// answer kept for the same question; the map's bands of modes all but equal,
// the words that follow them, and a rounded map.

#include "tests/ui/oddswindow/OddsWindowSupport.h"

#include "budget/BudgetSolver.h"
#include "ui/controls/DigitEdit.h"
#include "ui/oddswindow/BudgetBands.h"
#include "ui/oddswindow/BudgetMap.h"
#include "ui/oddswindow/BudgetPanel.h"
#include "ui/oddswindow/BudgetPlanWords.h"
#include "ui/oddswindow/BudgetSeriesPanel.h"
#include "ui/oddswindow/PlanPanel.h"
#include "ui/oddswindow/StonePriceRow.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

#include <cmath>
#include <set>

namespace {

using namespace oddstest;

class TBudgetTabTest : public TOddsWindowTest {};

TEST_F(TBudgetTabTest, TheStonePriceIsOneValueTypedOnEitherTab) {
    const auto Odds = Make("0", "10");
    TDigitEdit* OnBudget = Odds->BudgetStonePrice->Edit;
    TDigitEdit* OnPlans = Odds->Plans->StonePriceEdit;
    QTest::keyClicks(OnBudget, QStringLiteral("200000"));
    EXPECT_EQ(OnPlans->text(), QStringLiteral("200000"));
    ASSERT_TRUE(Odds->CheapestPlan().has_value());
    EXPECT_EQ(Odds->CheapestPlan()->Prices, TRefinePrices::OneStonePrice(40000, 200000));
    EXPECT_EQ(WaitForBudget(*Odds).Best.Grid.Budget, 400'000'000);

    QTest::keyClicks(OnPlans, QStringLiteral("0"));
    EXPECT_EQ(OnBudget->text(), QStringLiteral("2000000"));
    EXPECT_EQ(Odds->Budget->Question()->Climb.Prices, TRefinePrices::OneStonePrice(40000, 2000000));
    // A wrong price says so beside both fields; none asks for one.
    OnBudget->setText(QStringLiteral("1000000000000001"));
    EXPECT_EQ(Odds->BudgetStonePrice->Note->text(), QStringLiteral("не больше 10¹⁵"));
    EXPECT_EQ(Odds->Plans->StonePriceNote->text(), QStringLiteral("не больше 10¹⁵"));
    OnBudget->clear();
    EXPECT_TRUE(OnPlans->text().isEmpty());
    EXPECT_TRUE(Odds->BudgetStonePrice->Note->text().isEmpty());
    EXPECT_TRUE(Odds->Budget->Title->text().startsWith(QStringLiteral("Введите цену камня: ")));

    // A series of the plan holds both fields.
    OnBudget->setText(QStringLiteral("200000"));
    Odds->Inputs->ModeChoice->setCurrentIndex(int(AllModes.size()));
    ASSERT_TRUE(Odds->ChartShowsPlan());
    Odds->Series->Controls->RunsEdit->setText(QStringLiteral("1000000"));
    Odds->Series->Controls->StartButton->click();
    ASSERT_TRUE(Odds->SeriesRunning());
    EXPECT_FALSE(OnBudget->isEnabled());
    EXPECT_FALSE(OnPlans->isEnabled());
    Odds->Series->Controls->CancelButton->click();
    ASSERT_TRUE(WaitFor([&] { return OnBudget->isEnabled(); })) << "still held after a minute";
    EXPECT_TRUE(OnPlans->isEnabled());
}

TEST_F(TBudgetTabTest, OnlyTheUsersCancelSaysSoAndADroppedCheckSeriesSaysItStopped) {
    const auto Odds = Make("0", "12", "1");
    Odds->Plans->StonePriceEdit->setText(QStringLiteral("1000000"));
    // A mirage of 1: 10^10 is a sweep at the rounding limit.
    for (const char* Long : {"10000000000", "10000000001"}) {
        SetBudget(*Odds, Long);
        ASSERT_TRUE(Odds->Budget->Searching()) << Long;
        EXPECT_EQ(Odds->Map->Message(), QStringLiteral("Считается…"));
        EXPECT_TRUE(Odds->Budget->Sweep->Status->text().startsWith(QStringLiteral("Считается")));
    }
    // Typed past what is solved: the sweep under way goes without a word.
    SetBudget(*Odds, "2000000000000000000");
    EXPECT_FALSE(Odds->Budget->Searching());
    EXPECT_EQ(Odds->Map->Message(), QStringLiteral("—"));
    EXPECT_TRUE(Odds->Budget->Sweep->Status->isHidden());
    EXPECT_TRUE(Odds->Budget->Title->text().startsWith(QStringLiteral("Бюджет больше 10¹⁸")));
    // The user's cancel does say so.
    SetBudget(*Odds, "10000000000");
    ASSERT_TRUE(Odds->Budget->Searching());
    Odds->Budget->Sweep->CancelButton->click();
    EXPECT_EQ(Odds->Map->Message(), QStringLiteral("Расчёт отменён."));
    EXPECT_EQ(Odds->Budget->Sweep->Status->text(), QStringLiteral("Расчёт отменён."));
    // And a new question after it says nothing of it.
    SetBudget(*Odds, "1000000");
    WaitForBudget(*Odds);
    EXPECT_TRUE(Odds->Budget->Sweep->Status->isHidden());

    // A check series under way when the plan goes says it stopped, and says
    // so until the next series starts.
    Odds->Inputs->PriceEdit->setText(QStringLiteral("40000"));
    SetBudget(*Odds, "10000000000");
    WaitForBudget(*Odds);
    Odds->BudgetSeries->Controls->RunsEdit->setText(QStringLiteral("1000000"));
    Odds->BudgetSeries->Controls->StartButton->click();
    ASSERT_TRUE(Odds->BudgetSeries->Running());
    SetBudget(*Odds, "9000000000");
    WaitForBudget(*Odds);
    EXPECT_FALSE(Odds->BudgetSeries->Running());
    EXPECT_TRUE(Odds->BudgetSeries->Result->text().startsWith(QStringLiteral("Серия остановлена")))
        << Odds->BudgetSeries->Result->text().toStdString();
    Odds->BudgetSeries->Controls->RunsEdit->setText(QStringLiteral("100"));
    Odds->BudgetSeries->Controls->StartButton->click();
    EXPECT_TRUE(Odds->BudgetSeries->Result->text().startsWith(QStringLiteral("Серия идёт")));
    Odds->BudgetSeries->Stop();
}

TEST_F(TBudgetTabTest, TheSameQuestionIsAnsweredAtOnceByAWindowOpenedAgain) {
    // 0 -> 12 at 10^13, the longest sweep the issue names.
    auto Odds = Make("0", "12");
    Odds->Plans->StonePriceEdit->setText(QStringLiteral("1000000"));
    SetBudget(*Odds, "10000000000000");
    ASSERT_TRUE(Odds->Budget->Searching());
    WaitForBudget(*Odds);
    const std::shared_ptr<const TBudgetAnswer> Answer = Odds->Budget->Answer();
    Odds.reset();

    // The budget first, so that the stone price asks the one question.
    Odds = Make("0", "12");
    SetBudget(*Odds, "10000000000000");
    Odds->Plans->StonePriceEdit->setText(QStringLiteral("1000000"));
    EXPECT_FALSE(Odds->Budget->Searching());
    EXPECT_EQ(Odds->Budget->Answer(), Answer) << "the same answer, not a copy";
    EXPECT_EQ(Odds->Map->Message(), QString());
    EXPECT_EQ(Odds->Map->Shown().Plan(), &Answer->Best);
    // A rounded map says so in its corner.
    EXPECT_EQ(Odds->Map->RoundingNote(), QStringLiteral("цены округлены до ") + Count(200000));
    // Another question is asked anew.
    SetBudget(*Odds, "20000000000000");
    EXPECT_TRUE(Odds->Budget->Searching());
}

TEST_F(TBudgetTabTest, TheMapShowsModesAllButEqualAsOneBandAndTheWordsFollowIt) {
    // 0 -> 10, stones of 200 000, 10^8: at +2 -> +3 the plan's stone changes
    // back and forth between modes whose chances are all but equal.
    const auto Odds = Make("0", "10");
    SetBudget(*Odds, "100000000");
    Odds->Plans->StonePriceEdit->setText(QStringLiteral("200000"));
    const TBudgetPlan& Best = WaitForBudget(*Odds).Best;
    ASSERT_GT(Best.RangesAt(3).size(), 10u);
    const TBudgetMapPlot& Plot = Odds->Map->Shown();
    // The row's stretches of one colour, a band all but equal one colour.
    const std::vector<TBandChoice>& Row = Plot.ChoicesAt(3);
    auto Colour = [](const TBandChoice& Choice) {
        return Choice.Merged() ? TBudgetMap::NearlyEqualCell : Choice.Mode ? int(*Choice.Mode) : -1;
    };
    // Where the plan's stone changes every few hundred thousand (from
    // 1 920 000 to 7 200 000, 24 ranges), the map changes colour hardly at
    // all.
    const std::int64_t From = Best.Grid.MoneyFrom(Best.RangesAt(3)[1].FirstUnit);
    const std::int64_t To = Best.Grid.MoneyFrom(Best.RangesAt(3).back().FirstUnit);
    ASSERT_GT(std::count_if(Best.RangesAt(3).begin(), Best.RangesAt(3).end(),
                            [&](const TMoneyRange& Range) {
                                return Best.Grid.MoneyFrom(Range.FirstUnit) >= From &&
                                       Best.Grid.MoneyFrom(Range.FirstUnit) < To;
                            }),
              20);
    int Stretches = 0;
    // The middle of the longest stretch all but equal.
    int Longest = 0;
    int Middle = 0;
    for (std::size_t Column = 0, First = 0; Column < Row.size(); ++Column) {
        const std::int64_t Money = Plot.MoneyOfColumn(int(Column));
        if (Column == 0 || Colour(Row[Column]) != Colour(Row[Column - 1])) {
            Stretches += Money >= From && Money < To;
            First = Column;
        }
        if (Row[Column].Merged() && int(Column - First) >= Longest) {
            Longest = int(Column - First) + 1;
            Middle = int(First + Column) / 2;
        }
    }
    EXPECT_LE(Stretches, 2) << "the changes merged";
    EXPECT_GT(Longest, 20);
    // The words of the start level, where the same noise would read as a
    // stone that changes every few hundred thousand.
    EXPECT_FALSE(Odds->Budget->Words->text().contains(QStringLiteral("ниже ещё")))
        << Odds->Budget->Words->text().toStdString();

    // Pointing at a merged cell names the modes and the tolerance.
    Odds->Tabs->setCurrentIndex(Odds->Tabs->count() - 1);
    Odds->BudgetTabs->setCurrentWidget(Odds->Map->parentWidget());
    Odds->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Odds.get()));
    Odds->Map->replot();
    const double X = Plot.MoneyFrom() + (Plot.MoneyTo() - Plot.MoneyFrom()) * (Middle + 0.5) /
                                            TBudgetMapPlot::MoneyCells;
    QTest::mouseMove(Odds->Map, QPoint(int(std::lround(Odds->Map->xAxis->coordToPixel(X))),
                                       int(Odds->Map->yAxis->coordToPixel(3))));
    EXPECT_TRUE(Odds->Map->HoverText().startsWith(QStringLiteral("+2 → +3, около ")))
        << Odds->Map->HoverText().toStdString();
    EXPECT_TRUE(Odds->Map->HoverText().contains(QStringLiteral(": почти одинаково: ")));
    EXPECT_TRUE(Odds->Map->HoverText().contains(NearlyEqualTolerance()));
    EXPECT_FALSE(Odds->Map->RoundingNote().size()) << "40 000 a step: not rounded";
}

// A plan of one level for the words: its ranges by money, in units of 1.
TBudgetPlan OneLevelPlan(std::vector<TMoneyRange> Ranges, int Start = 0) {
    TBudgetPlan Plan;
    Plan.StartLevel = Start;
    Plan.EndLevel = Start + 1;
    Plan.Grid = MakeMoneyGrid(TRefinePrices::OneStonePrice(1, 1), {true, true, true, true}, 1000);
    Plan.Ranges[std::size_t(Start)] = std::move(Ranges);
    return Plan;
}

TBandChoice Alone(TRefineMode Mode) {
    TBandChoice Choice;
    Choice.Mode = Mode;
    Choice.Near[Mode] = true;
    Choice.Chance = 0.5;
    return Choice;
}

TBandChoice AllButEqual(TRefineMode Mode, std::initializer_list<TRefineMode> Others,
                        double Chance = 0.5) {
    TBandChoice Choice = Alone(Mode);
    for (TRefineMode Other : Others)
        Choice.Near[Other] = true;
    Choice.Chance = Chance;
    return Choice;
}

TEST(BudgetBands, ModesWithinTheToleranceOfTheBestAreAllButEqual) {
    const TBudgetPlan Plan = OneLevelPlan({{2, 1000, rmHeavenlyStone}});
    const TRefinePrices Prices = TRefinePrices::OneStonePrice(1, 1);
    TModeChances::TPoint Point;
    Point.Money = 500;
    auto Set = [&Point](TRefineMode Mode, std::optional<double> Chance) {
        Point.Falls[0][Mode] = Chance ? std::optional(1 - *Chance) : std::nullopt;
    };
    // At the tolerance, and just beyond it; a mode not paid for is none.
    Set(rmNoStones, 0.5 - NearlyEqualChance + 1e-12);
    Set(rmHeavenlyStone, 0.5);
    Set(rmUndergroundStone, 0.5 - NearlyEqualChance - 1e-9);
    Set(rmCreationStone, std::nullopt);
    const TBandChoice Choice = BandChoiceAt(Plan, Prices, Point, 1);
    EXPECT_EQ(Choice.Mode, rmHeavenlyStone);
    EXPECT_EQ(Choice.Near, (std::array<bool, 4>{true, true, false, false}));
    EXPECT_DOUBLE_EQ(Choice.Chance, 0.5);
    EXPECT_EQ(BandName(Choice), QStringLiteral("почти одинаково: без камней или небесный камень"));
    // A free mode reaches the end surely and costs nothing: never merged.
    EXPECT_FALSE(BandChoiceAt(Plan, TRefinePrices::OneStonePrice(0, 1), Point, 1).Merged());
    // No chance at all: any stone, and the money does not reach the end.
    for (TRefineMode Mode : AllModes)
        Set(Mode, 0.0);
    EXPECT_EQ(BandName(BandChoiceAt(Plan, Prices, Point, 1)),
              QStringLiteral("любой камень: до конца уже не хватит денег"));
    // Money that pays for no attempt: no choice.
    Point.Money = 1;
    EXPECT_FALSE(BandChoiceAt(Plan, Prices, Point, 1).Mode.has_value());
}

TEST(BudgetPlanWords, FollowTheBandsOfModesAllButEqual) {
    // From 1000 down: creation, a stretch where creation and underground
    // are all but equal, underground, a stretch of no stones and heavenly
    // all but equal, and no stones.
    const TBudgetPlan Plan = OneLevelPlan({{1, 99, rmNoStones},
                                           {100, 199, rmHeavenlyStone},
                                           {200, 299, rmNoStones},
                                           {300, 599, rmUndergroundStone},
                                           {600, 699, rmCreationStone},
                                           {700, 1000, rmCreationStone}});
    const std::vector<std::int64_t> Money = {50, 150, 250, 350, 450, 550, 650, 750, 850, 950};
    std::vector<TBandChoice> Columns(Money.size());
    for (std::size_t Column = 0; Column < Money.size(); ++Column)
        Columns[Column] = Alone(*Plan.ModeAt(1, Money[Column]));
    // Without a band all but equal, the plan's own ranges.
    EXPECT_EQ(StartLevelWords(Plan, Columns, Money), StartLevelWords(Plan));

    // A band beside a mode it holds is that mode's; one between modes it
    // does not hold is named.
    Columns[6] = AllButEqual(rmCreationStone, {rmUndergroundStone});
    Columns[1] = AllButEqual(rmHeavenlyStone, {rmNoStones});
    Columns[2] = AllButEqual(rmNoStones, {rmHeavenlyStone});
    EXPECT_EQ(StartLevelWords(Plan, Columns, Money),
              QStringLiteral("при +0 → +1: камень мироздания, пока денег больше 599, затем "
                             "подземный камень, пока больше 299, затем без камней"));
    Columns[0] = Alone(rmCreationStone);
    Columns[1] = AllButEqual(rmHeavenlyStone, {rmNoStones});
    Columns[2] = AllButEqual(rmNoStones, {rmHeavenlyStone});
    EXPECT_EQ(StartLevelWords(Plan, Columns, Money),
              QStringLiteral("при +0 → +1: камень мироздания, пока денег больше 599, затем "
                             "подземный камень, пока больше 299, затем почти одинаково: без "
                             "камней или небесный камень, пока больше 99, затем камень "
                             "мироздания"));
    // All of it all but equal: one band.
    for (TBandChoice& Choice : Columns)
        Choice = AllButEqual(rmNoStones, {rmCreationStone});
    EXPECT_EQ(StartLevelWords(Plan, Columns, Money),
              QStringLiteral("при +0 → +1: всегда почти одинаково: без камней или камень "
                             "мироздания"));
    // The words are of the item's level.
    TBudgetPlan Inside = Plan;
    Inside.StartLevel = 0;
    Inside.EndLevel = 9;
    Inside.ItemLevel = 7;
    Inside.Ranges[7] = Plan.Ranges[0];
    EXPECT_TRUE(
        StartLevelWords(Inside).startsWith(QStringLiteral("при +7 → +8: камень мироздания")));
}

} // namespace
