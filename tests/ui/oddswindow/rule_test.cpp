// Where the item stands and the rule of its failures: the game's (an item at
// +S is the climb 0 -> E entered there) by default, or the main window's
// runs' (the climb S -> E); the figures of every panel follow it, and the
// runs are set against them only under their own rule.

#include "tests/ui/oddswindow/OddsHoverText.h"
#include "tests/ui/oddswindow/OddsWindowSupport.h"

#include "budget/BudgetSolver.h"
#include "odds/ClimbMoments.h"
#include "plans/CheapestPlan.h"
#include "text/DecimalSeparator.h"
#include "ui/oddswindow/BudgetPanel.h"
#include "ui/oddswindow/FrontierTable.h"
#include "ui/oddswindow/ItemRulePanel.h"
#include "ui/oddswindow/PlanPanel.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>

#include <cmath>

namespace {

using namespace oddstest;

class TRuleTest : public TOddsWindowTest {};

TEST_F(TRuleTest, SaysWhereTheItemStandsAndOffersTheRulesAboveZero) {
    const auto Odds = Make("7", "10");
    const TItemRulePanel* Rule = Odds->ItemRule;
    EXPECT_EQ(Rule->ItemLevel->text(), QStringLiteral("Предмет сейчас на +7:"));
    EXPECT_FALSE(Rule->RuleChoice->isHidden());
    ASSERT_EQ(Rule->RuleChoice->count(), 2);
    EXPECT_EQ(Rule->RuleChoice->itemText(0),
              QStringLiteral("провал без камня сбрасывает до 0, как в игре"));
    EXPECT_EQ(Rule->RuleChoice->itemText(1),
              QStringLiteral("провал без камня сбрасывает до +7, как прогоны главного окна"));
    EXPECT_EQ(Rule->Chosen(), TFailureRule::Game) << "the game's rule at first";
    EXPECT_EQ(Rule->RuleChoice->currentText(), Rule->RuleChoice->itemText(0));

    // The choice names the level typed, and stays as it was.
    Odds->ItemRule->Choose(TFailureRule::MainWindowRuns);
    Odds->Inputs->StartLevelEdit->setText(QStringLiteral("5"));
    EXPECT_EQ(Rule->RuleChoice->currentText(),
              QStringLiteral("провал без камня сбрасывает до +5, как прогоны главного окна"));
    // At 0 both rules are one: nothing to choose.
    Odds->Inputs->StartLevelEdit->setText(QStringLiteral("0"));
    EXPECT_EQ(Rule->ItemLevel->text(), QStringLiteral("Предмет сейчас на +0:"));
    EXPECT_TRUE(Rule->RuleChoice->isHidden());
    EXPECT_EQ(Rule->RuleNote->text(),
              QStringLiteral("провал без камня сбрасывает до 0, как в игре"));
    EXPECT_FALSE(Rule->FromZero());
    // Whatever it says, under any fonts, the row asks no more width than
    // the fields above it: the window's least width is theirs.
    for (const char* Start : {"0", "7"}) {
        Odds->Inputs->StartLevelEdit->setText(QString::fromUtf8(Start));
        EXPECT_LE(Rule->minimumSizeHint().width(), Odds->Inputs->minimumWidth()) << Start;
    }
    // Levels that make no climb stand nowhere.
    Odds->Inputs->StartLevelEdit->setText(QStringLiteral("12"));
    EXPECT_EQ(Rule->ItemLevel->text(), QStringLiteral("Предмет сейчас на: —"));
    EXPECT_TRUE(Rule->RuleChoice->isHidden());
}

TEST_F(TRuleTest, EveryPanelCountsFromTheItemInTheClimbOfTheRuleChosen) {
    // At +7 climbing to +10 with 30 000 000, stones 200 000: by the game's
    // rule the best plan takes the underground stone, 16.82 %.
    const auto Odds = Make("7", "10");
    Odds->Inputs->BudgetEdit->setText(QStringLiteral("30000000"));
    Odds->Plans->StonePriceEdit->setText(QStringLiteral("200000"));
    const TRefinePrices Prices = TRefinePrices::OneStonePrice(40000, 200000);
    for (const auto& [Rule, ClimbStart] :
         {std::pair{TFailureRule::Game, 0}, std::pair{TFailureRule::MainWindowRuns, 7}}) {
        SCOPED_TRACE(ClimbStart);
        Odds->ItemRule->Choose(Rule);
        const std::optional<int> Item = ClimbStart == 0 ? std::optional(7) : std::nullopt;
        ASSERT_TRUE(WaitFor([&] { return Odds->Budget->Answer() != nullptr; }))
            << "no answer within a minute";
        const TBudgetClimb Climb{ClimbStart, 10, Prices, 30'000'000, {}, Item};
        const auto Best = SolveBestWithinBudget(Climb);
        EXPECT_EQ(Odds->Budget->BestChance->text(),
                  QStringLiteral("Лучший шанс уложиться в бюджет: ") +
                      BudgetChanceText(Best->Chance));
        EXPECT_TRUE(Odds->Budget->Words->text().startsWith(QStringLiteral("при +7 → +8: ")));
        EXPECT_EQ(Odds->Budget->Question()->Climb.StartLevel, ClimbStart);
        // The plans from the item.
        const TPlanReport Plan =
            MakePlanReport(CheapestPlan(ClimbStart, 10, Prices).Plan, Prices, std::nullopt, 7);
        EXPECT_EQ(Odds->Plans->MeanAttempts->text(), Real(double(Plan.Mean), 2));
        // The frontier's row of the price counts its attempts from the item.
        ASSERT_TRUE(Odds->Frontier->MarkedRow().has_value());
        const int Marked = *Odds->Frontier->MarkedRow();
        EXPECT_EQ(Odds->Frontier->Rows()[std::size_t(Marked)].Plan, Plan.Plan);
        EXPECT_EQ(Cell(Odds->Frontier->Table, Marked, TFrontierTable::fcAttempts),
                  Real(double(Plan.Mean), 2));
        EXPECT_EQ(Cell(Odds->Frontier->Table, Marked, TFrontierTable::fcStones),
                  Real(double(Plan.MeanStones), 2));
        // The chart: the chance of the chosen mode from the item.
        const TClimbDistribution Distribution(TClimbChain{rmHeavenlyStone, ClimbStart, 10}, 7);
        const double X =
            (Odds->Chart->Shown().AttemptsFrom() + Odds->Chart->Shown().AttemptsTo()) / 2;
        ExpectHoverTextOf(Odds->Chart->Shown().HoverText(X), Distribution);
        EXPECT_EQ(Odds->Chart->Shown().AxisStart(),
                  std::max<std::int64_t>(3, Distribution.AttemptsForChance({1, 1000})));
    }
    // The figure, worked out by the game's rule.
    Odds->ItemRule->Choose(TFailureRule::Game);
    ASSERT_TRUE(WaitFor([&] { return Odds->Budget->Answer() != nullptr; }));
    EXPECT_TRUE(Odds->Budget->BestChance->text().endsWith(
        QStringLiteral("16") + QChar::fromLatin1(UserDecimalSeparator()) + QStringLiteral("82 %")));
    EXPECT_TRUE(
        Odds->Budget->Words->text().startsWith(QStringLiteral("при +7 → +8: подземный камень")));
}

TEST_F(TRuleTest, TheRunsAreSetAgainstTheFiguresOnlyUnderTheirOwnRule) {
    SetFields("7", "9");
    Window->CreationStoneButton->click();
    Window->CreationStoneButton->click();
    ASSERT_EQ(Window->Runs().Size(), 2u);
    TOddsWindow* Odds = Open();
    ASSERT_EQ(Odds->ItemRule->Chosen(), TFailureRule::Game);
    ASSERT_EQ(Odds->Runs->List->count(), 1);
    EXPECT_TRUE(Odds->Runs->List->item(0)->text().startsWith(
        QStringLiteral("Не показаны: прогоны главного окна после провала начинают снова с +7")))
        << Odds->Runs->List->item(0)->text().toStdString();
    EXPECT_EQ(Odds->Chart->RunPoints->dataCount(), 0);

    Odds->ItemRule->Choose(TFailureRule::MainWindowRuns);
    EXPECT_EQ(Odds->Runs->List->count(), 2);
    EXPECT_TRUE(
        Odds->Runs->List->item(0)->text().contains(QStringLiteral(" попыток — удачнее, чем ")));
    EXPECT_EQ(Odds->Chart->RunPoints->dataCount(), 2);
    Odds->ItemRule->Choose(TFailureRule::Game);
    EXPECT_EQ(Odds->Chart->RunPoints->dataCount(), 0) << "taken away again";
}

TEST_F(TRuleTest, ASeriesUnderTheGamesRuleStartsEveryRunWhereTheItemStands) {
    const auto Odds = Make("7", "10");
    Odds->Inputs->ModeChoice->setCurrentIndex(rmUndergroundStone);
    constexpr std::int64_t Runs = 20000;
    Odds->Series->Controls->RunsEdit->setText(QString::number(Runs));
    QSignalSpy Ended(Odds.get(), &TOddsWindow::SeriesEnded);
    Odds->Series->Controls->StartButton->click();
    ASSERT_TRUE(Ended.wait(60000)) << "no series' end within a minute";
    const TSeriesResult& Series = *Odds->LastSeries();
    ASSERT_FALSE(Series.Cancelled);
    // Within five standard errors, on either side, of the mean from +7 in
    // 0 -> 10, which lies far from that of 7 -> 10.
    const TClimbMoments Moments(TClimbChain{rmUndergroundStone, 0, 10});
    const double Error = double(Moments.StandardDeviationFrom(7)) / std::sqrt(double(Runs));
    EXPECT_NEAR(double(Series.Mean), double(Moments.MeanFrom(7)), 5 * Error);
    const long double Apart = TClimbMoments(TClimbChain{rmUndergroundStone, 7, 10}).Mean();
    ASSERT_GT(std::fabs(double(Moments.MeanFrom(7) - Apart)), 20 * Error)
        << "the two rules' means far enough apart to tell";
    EXPECT_EQ(Cell(Odds->Series->Table, TSeriesPanel::srMean, TSeriesPanel::scExact),
              Real(double(Moments.MeanFrom(7)), 2));
}

} // namespace
