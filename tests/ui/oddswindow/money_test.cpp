// "Сколько нужно денег": the least money for a chance in the budget's tab,
// for the best plan by money left, the cheapest plan and each mode alone,
// against a scan of the money one unit at a time; the curve of the chance
// against the money and what pointing at it reads; the goal's field.

#include "tests/ui/oddswindow/OddsWindowSupport.h"

#include "advice/LeastBudget.h"
#include "budget/BudgetSolver.h"
#include "odds/ClimbDistribution.h"
#include "text/DecimalSeparator.h"
#include "ui/controls/CopyableCells.h"
#include "ui/oddswindow/ChanceGoal.h"
#include "ui/oddswindow/ItemRulePanel.h"
#include "ui/oddswindow/MoneyCurve.h"
#include "ui/oddswindow/MoneyGoalPanel.h"
#include "ui/oddswindow/PlanPanel.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

#include <cmath>
#include <functional>

namespace {

using namespace oddstest;

const TFraction Goals[] = {{9, 10}, {1, 2}, {99, 100}};

// Where a chance counts as reaching a goal, as the least budget is defined:
// short of it by at most a tiny share of the smaller of goal and shortfall.
bool Reaches(double Chance, TFraction Goal) {
    const double Wanted = double(Goal.Numerator) / double(Goal.Denominator);
    return Chance >= Wanted - GoalSlack * std::min(Wanted, 1 - Wanted);
}

// The least money, a whole number of Units, whose chance reaches Goal,
// found by trying every amount from 0 up.
std::int64_t ScanMoney(std::int64_t Unit, TFraction Goal,
                       const std::function<double(std::int64_t)>& ChanceWith) {
    std::int64_t Money = 0;
    while (!Reaches(ChanceWith(Money), Goal))
        Money += Unit;
    return Money;
}

// The fewest attempts whose chance reaches Goal, one attempt at a time.
std::int64_t ScanAttempts(const TClimbDistribution& Distribution, TFraction Goal) {
    std::vector<std::int64_t> Attempts(200000);
    for (std::size_t N = 0; N < Attempts.size(); ++N)
        Attempts[N] = std::int64_t(N) + 1;
    const std::vector<double> Chances = Distribution.ChancesWithin(Attempts);
    for (std::size_t N = 0; N < Chances.size(); ++N)
        if (Reaches(Chances[N], Goal))
            return std::int64_t(N) + 1;
    ADD_FAILURE() << "no climb of this test takes that long";
    return 0;
}

class TMoneyGoalTest : public TOddsWindowTest {
protected:
    std::unique_ptr<TOddsWindow> Make(const char* Start, const char* End,
                                      const char* StonePrice = "200000") {
        auto Odds = TOddsWindowTest::Make(Start, End);
        Odds->Plans->StonePriceEdit->setText(QString::fromUtf8(StonePrice));
        return Odds;
    }
    static const TMoneyGoalAnswer& WaitForMoney(TOddsWindow& Odds) {
        EXPECT_TRUE(WaitFor([&] { return Odds.MoneyGoal->Answer() != nullptr; }))
            << "no answer within a minute";
        return *Odds.MoneyGoal->Answer();
    }
    static QString Shown(const TOddsWindow& Odds, int Row, int Goal) {
        return Odds.MoneyGoal->Table->item(Row, Goal)->text();
    }
};

TEST_F(TMoneyGoalTest, TheLeastMoneyOfEachRowIsWhereAScanOfTheMoneyFirstReachesTheChance) {
    // An item at +2 in 0 -> 4 by the game's rule, and the climb 2 -> 4 of
    // the main window's runs; an attempt 40 000 without a stone, 240 000
    // with one.
    const TRefinePrices Prices = TRefinePrices::OneStonePrice(40000, 200000);
    for (const auto& [Rule, ClimbStart] :
         {std::pair{TFailureRule::Game, 0}, std::pair{TFailureRule::MainWindowRuns, 2}}) {
        SCOPED_TRACE(ClimbStart);
        const auto Odds = Make("2", "4");
        Odds->ItemRule->Choose(Rule);
        const TMoneyGoalAnswer& Answer = WaitForMoney(*Odds);
        const std::optional<int> Item = ClimbStart == 0 ? std::optional(2) : std::optional<int>();
        const TBudgetClimb Climb{ClimbStart, 4, Prices, 0, {}, Item};
        auto WithMoney = [&Climb](std::int64_t Money) {
            TBudgetClimb With = Climb;
            With.Budget = Money;
            return With;
        };
        const TRefinePlan& Cheapest = Answer.Budgets[0].CheapestPlan;
        for (int Goal = 0; Goal < 3; ++Goal) {
            SCOPED_TRACE(Goal);
            EXPECT_EQ(Shown(*Odds, TMoneyGoalPanel::mrBest, Goal),
                      Count(ScanMoney(40000, Goals[Goal], [&](std::int64_t Money) {
                          return SolveBestWithinBudget(WithMoney(Money))->Chance;
                      })));
            EXPECT_EQ(Shown(*Odds, TMoneyGoalPanel::mrCheapestPlan, Goal),
                      Count(ScanMoney(40000, Goals[Goal], [&](std::int64_t Money) {
                          return PlanChanceWithinBudget(WithMoney(Money), Cheapest)->Chance;
                      })));
            for (TRefineMode Mode : AllModes)
                EXPECT_EQ(
                    Shown(*Odds, TMoneyGoalPanel::ModeRow(Mode), Goal),
                    Count(ScanAttempts(TClimbDistribution({Mode, ClimbStart, 4}, 2), Goals[Goal]) *
                          Prices.AttemptPrice(Mode)))
                    << Mode;
        }
        EXPECT_TRUE(Odds->MoneyGoal->RoundingNote->isHidden()) << "nothing rounded";
    }
}

TEST_F(TMoneyGoalTest, ZeroToTenAtTheIssuesPricesAndTheTableCopiesItsSums) {
    // 0 -> 10, mirage 40 000, a stone 200 000, 90 %: 507 600 000 with the
    // best plan by money left, 605 480 000 with the cheapest plan
    // (NNHHHUUUUC), 614 160 000 with the stone of creation alone,
    // 2 462 880 000 with the underground stone, 20 907 240 000 without.
    const auto Odds = Make("0", "10");
    WaitForMoney(*Odds);
    const struct {
        int Row;
        const char* Money;
    } Expected[] = {
        {TMoneyGoalPanel::mrBest, "507 600 000"},
        {TMoneyGoalPanel::mrCheapestPlan, "605 480 000"},
        {TMoneyGoalPanel::ModeRow(rmCreationStone), "614 160 000"},
        {TMoneyGoalPanel::ModeRow(rmUndergroundStone), "2 462 880 000"},
        {TMoneyGoalPanel::ModeRow(rmNoStones), "20 907 240 000"},
    };
    for (const auto& Row : Expected)
        EXPECT_EQ(Shown(*Odds, Row.Row, 0), QString::fromUtf8(Row.Money)) << Row.Row;
    EXPECT_EQ(Odds->MoneyGoal->Table->horizontalHeaderItem(0)->text(), QStringLiteral("90 %"));
    // A mode's sum is its attempts at the attempt's price, the count's word
    // in the form the count asks.
    EXPECT_EQ(
        Odds->MoneyGoal->Table->item(TMoneyGoalPanel::ModeRow(rmUndergroundStone), 0)->toolTip(),
        Count(2'462'880'000) + QStringLiteral(": ") + Count(10'262) +
            QStringLiteral(" попытки по ") + Count(240'000));
    EXPECT_TRUE(Odds->MoneyGoal->Table->verticalHeaderItem(TMoneyGoalPanel::mrCheapestPlan)
                    ->toolTip()
                    .contains(QStringLiteral("ББНННППППМ")));

    // Copied, the sums are digits, with the rows' labels and the goals.
    QTableWidget* Table = Odds->MoneyGoal->Table;
    Table->setRangeSelected({0, 0, 1, 2}, true);
    QAction* Copy = nullptr;
    for (QAction* Each : Table->actions())
        if (Each->shortcut() == QKeySequence::Copy)
            Copy = Each;
    ASSERT_NE(Copy, nullptr) << "Ctrl+C copies the table";
    QGuiApplication::clipboard()->clear();
    Copy->trigger();
    const QString Text = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(Text.startsWith(QStringLiteral("лучшая стратегия\t507600000\t")))
        << Text.toStdString();
}

TEST_F(TMoneyGoalTest, ARoundedSumIsMarkedAsEnoughAndTheNoteSaysWhy) {
    // A mirage of 1 and stones of 1 000 000: the sweep's unit is coarser
    // than the prices' divisor, and the sums found suffice at the true ones.
    const auto Odds = Make("0", "12", "1000000");
    Odds->Inputs->PriceEdit->setText(QStringLiteral("1"));
    const TMoneyGoalAnswer& Answer = WaitForMoney(*Odds);
    const TLeastBudget& Best = Answer.Budgets[0].Best;
    ASSERT_TRUE(Best.Rounded);
    EXPECT_EQ(Shown(*Odds, TMoneyGoalPanel::mrBest, 0), QStringLiteral("≤ ") + Count(*Best.Budget));
    EXPECT_FALSE(Odds->MoneyGoal->RoundingNote->isHidden());
    EXPECT_TRUE(Odds->MoneyGoal->RoundingNote->text().startsWith(
        QStringLiteral("≤ — цены округлены вверх до кратных ")));
    // Enough at the true prices: the best plan does no worse there than the
    // mirages alone, which reach the goal with it.
    const TClimbDistribution NoStones({rmNoStones, 0, 12});
    EXPECT_TRUE(Reaches(NoStones.ChanceWithin(*Best.Budget), Goals[0]));
    // The modes alone are exact whatever the sweep's unit.
    EXPECT_FALSE(
        Shown(*Odds, TMoneyGoalPanel::ModeRow(rmNoStones), 0).startsWith(QStringLiteral("≤")));
}

// Where the system's style and fonts make the headings and rows taller than
// a line of the font, as Wine's do on its own display, the table grows with
// them: no row is cut off.
TEST_F(TMoneyGoalTest, EveryRowOfTheTableShowsWholeWhateverTheFonts) {
    const auto Odds = Make("0", "6");
    WaitForMoney(*Odds);
    Odds->Tabs->setCurrentIndex(Odds->Tabs->count() - 1);
    Odds->BudgetTabs->setCurrentWidget(Odds->MoneyGoal);
    Odds->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Odds.get()));
    const QTableWidget* Table = Odds->MoneyGoal->Table;
    for (int Row = 0; Row < Table->rowCount(); ++Row) {
        EXPECT_GE(Table->rowHeight(Row), Table->fontMetrics().height()) << Row;
        EXPECT_LE(Table->rowViewportPosition(Row) + Table->rowHeight(Row),
                  Table->viewport()->height())
            << Row;
    }
}

TEST_F(TMoneyGoalTest, TheCurveReadsEachPlansChanceAndMarksTheGoalsSums) {
    const auto Odds = Make("0", "6");
    const TMoneyGoalAnswer& Answer = WaitForMoney(*Odds);
    const TRefinePrices Prices = TRefinePrices::OneStonePrice(40000, 200000);
    const TMoneyCurvePlot& Plot = Odds->MoneyGoal->Curve->Shown();
    ASSERT_TRUE(Plot.HasCurve());
    ASSERT_FALSE(Answer.CurveRounded);
    // Every tenth point against the solvers at its money.
    const TRefinePlan& Cheapest = Answer.Budgets[0].CheapestPlan;
    const TClimbDistribution Mode({Answer.BestMode, 0, 6});
    for (std::size_t Point = 0; Point < Answer.Curve.size(); Point += 10) {
        const TMoneyCurvePoint& At = Answer.Curve[Point];
        SCOPED_TRACE(At.Money);
        const TBudgetClimb Climb{0, 6, Prices, At.Money, {}};
        EXPECT_NEAR(At.Best, SolveBestWithinBudget(Climb)->Chance, 1e-12);
        EXPECT_NEAR(At.CheapestPlan, PlanChanceWithinBudget(Climb, Cheapest)->Chance, 1e-12);
        EXPECT_NEAR(At.Mode, Mode.ChanceWithin(At.Money / Prices.AttemptPrice(Answer.BestMode)),
                    1e-12);
        EXPECT_GE(At.Best, At.CheapestPlan - 1e-12) << "no plan beats the best";
        EXPECT_GE(At.Best, At.Mode - 1e-12);
    }
    EXPECT_EQ(Answer.Curve.front().Money, 40000) << "from the cheapest attempt";
    // The best single mode is the one of the least sum for the goal.
    for (TRefineMode Alone : AllModes)
        EXPECT_LE(Answer.Budgets[0].ModeAlone[Answer.BestMode].ApproximateBudget(),
                  Answer.Budgets[0].ModeAlone[Alone].ApproximateBudget());
    // The upright marks stand at the table's sums for the goal.
    EXPECT_DOUBLE_EQ(*Plot.GoalBudgetX(TMoneyCurvePlot::mcBest),
                     std::log10(double(*Answer.Budgets[0].Best.Budget)));
    EXPECT_DOUBLE_EQ(*Plot.GoalBudgetX(TMoneyCurvePlot::mcMode),
                     std::log10(double(*Answer.Budgets[0].ModeAlone[Answer.BestMode].Budget())));
    EXPECT_EQ(Plot.GoalPercent(), 90);

    // Pointing at the curve names the money of the nearest point and its
    // three chances.
    Odds->Tabs->setCurrentIndex(Odds->Tabs->count() - 1);
    Odds->BudgetTabs->setCurrentWidget(Odds->MoneyGoal);
    Odds->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Odds.get()));
    TMoneyCurve* Curve = Odds->MoneyGoal->Curve;
    Curve->replot();
    const QPoint Middle = Curve->axisRect()->rect().center();
    QTest::mouseMove(Curve, Middle);
    const QString Hover = Curve->HoverText();
    const QStringList Lines = Hover.split(QLatin1Char('\n'));
    ASSERT_EQ(Lines.size(), 4) << Hover.toStdString();
    const double X = Curve->xAxis->pixelToCoord(Middle.x());
    const auto Nearest = std::min_element(Answer.Curve.begin(), Answer.Curve.end(),
                                          [X](const auto& A, const auto& B) {
                                              return std::fabs(std::log10(double(A.Money)) - X) <
                                                     std::fabs(std::log10(double(B.Money)) - X);
                                          });
    EXPECT_EQ(Lines[0], QStringLiteral("деньги ") + Count(Nearest->Money));
    EXPECT_EQ(Lines[1], QStringLiteral("лучшая стратегия: ") + BudgetChanceText(Nearest->Best));
    EXPECT_EQ(Lines[2], QStringLiteral("самая дешёвая в среднем: ") +
                            BudgetChanceText(Nearest->CheapestPlan));
    EXPECT_EQ(Lines[3], ModeAloneName(Answer.BestMode) + QStringLiteral(": ") +
                            BudgetChanceText(Nearest->Mode));
}

TEST(LeastMoneyText, EveryDigitBelowATrillionAndThreeFromThereOn) {
    const QChar Point = QChar::fromLatin1(UserDecimalSeparator());
    const struct {
        std::int64_t Attempts;
        std::int64_t Price;
        QString Shown;
    } Cases[] = {
        {24'999'999, 40000, QStringLiteral("999 999 960 000")},
        {25'000'000, 40000, QStringLiteral("1") + Point + QStringLiteral("00 трлн")},
        {72'596'569, 40000, QStringLiteral("2") + Point + QStringLiteral("90 трлн")},
        // 2^62 attempts at 2^62: past 64 bits, whole in the copy.
        {std::int64_t(1) << 62, std::int64_t(1) << 62,
         QStringLiteral("21267647932558653966460912964485513216")},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Attempts);
        const TModeBudget Budget{rmNoStones, Case.Attempts, Case.Price};
        if (Budget.ApproximateBudget() < 1e30L) {
            EXPECT_EQ(LeastMoneyText(Budget), Case.Shown);
        } else {
            EXPECT_TRUE(LeastMoneyText(Budget).endsWith(QStringLiteral(" трлн")));
            EXPECT_EQ(Budget.BudgetDigits(), Case.Shown.toStdString()) << "copied whole";
        }
    }
    EXPECT_EQ(LeastMoneyText(TLeastBudget{507'600'000, 0.9, 40000, false}),
              QStringLiteral("507 600 000"));
    EXPECT_EQ(LeastMoneyText(TLeastBudget{507'600'000, 0.9, 80000, true}),
              QStringLiteral("≤ 507 600 000"));
    EXPECT_TRUE(LeastMoneyText(TLeastBudget{std::nullopt, 0, 1, true})
                    .startsWith(QStringLiteral("больше ")));
}

TEST(ChanceGoal, TakesAPercentAbove0AndBelow100AndSaysWhatElseIsWrong) {
    const struct {
        const char* Text;
        TChanceGoalReading Reading;
        TFraction Chance;
    } Cases[] = {
        {"90", TChanceGoalReading::Goal, {9, 10}},
        {" 99,9 ", TChanceGoalReading::Goal, {999, 1000}},
        {"99.9", TChanceGoalReading::Goal, {999, 1000}},
        // The first and last goals of the most decimals, and one past each.
        {"0,0000000001", TChanceGoalReading::Goal, {1, 1000000000000}},
        {"99,9999999999", TChanceGoalReading::Goal, {999999999999, 1000000000000}},
        {"0", TChanceGoalReading::OutOfRange, {}},
        {"100", TChanceGoalReading::OutOfRange, {}},
        {"0,00000000001", TChanceGoalReading::TooManyDecimals, {}},
        {"-5", TChanceGoalReading::OutOfRange, {}},
        {"123456789012345678901234", TChanceGoalReading::OutOfRange, {}},
        {"", TChanceGoalReading::NotANumber, {}},
        {",", TChanceGoalReading::NotANumber, {}},
        {"9,0,1", TChanceGoalReading::NotANumber, {}},
        {"90%", TChanceGoalReading::NotANumber, {}},
        {"abc", TChanceGoalReading::NotANumber, {}},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        const TChanceGoalText Read = ReadChanceGoalText(QString::fromUtf8(Case.Text));
        EXPECT_EQ(Read.Reading, Case.Reading);
        if (Case.Reading == TChanceGoalReading::Goal) {
            EXPECT_EQ(Read.Chance.Numerator, Case.Chance.Numerator);
            EXPECT_EQ(Read.Chance.Denominator, Case.Chance.Denominator);
        }
    }
    EXPECT_EQ(ChanceGoalNote(TChanceGoalReading::OutOfRange),
              QStringLiteral("больше 0 и меньше 100"));
    EXPECT_EQ(ChanceGoalNote(TChanceGoalReading::NotANumber), QStringLiteral("не число"));
    EXPECT_EQ(ChanceGoalNote(TChanceGoalReading::TooManyDecimals),
              QStringLiteral("не больше 10 знаков после запятой"));
    EXPECT_EQ(ReadChanceGoalText(QStringLiteral("99.5")).Shown,
              QStringLiteral("99") + QChar::fromLatin1(UserDecimalSeparator()) +
                  QStringLiteral("5 %"));
}

TEST_F(TMoneyGoalTest, ANewGoalAsksAgainAndAWrongOneLeavesNoSum) {
    const auto Odds = Make("0", "5");
    const TMoneyGoalAnswer First = WaitForMoney(*Odds);
    Odds->MoneyGoal->GoalEdit->setText(QStringLiteral("99,5"));
    const TMoneyGoalAnswer& Second = WaitForMoney(*Odds);
    EXPECT_EQ(Second.Budgets[0].Goal.Chance.Numerator, 199);
    EXPECT_EQ(Second.Budgets[0].Goal.Chance.Denominator, 200);
    EXPECT_GT(*Second.Budgets[0].Best.Budget, *First.Budgets[0].Best.Budget);
    EXPECT_EQ(Odds->MoneyGoal->Table->horizontalHeaderItem(0)->text(),
              QStringLiteral("99") + QChar::fromLatin1(UserDecimalSeparator()) +
                  QStringLiteral("5 %"));

    Odds->MoneyGoal->GoalEdit->setText(QStringLiteral("100"));
    EXPECT_EQ(Odds->MoneyGoal->GoalNote->text(), QStringLiteral("больше 0 и меньше 100"));
    EXPECT_EQ(Odds->MoneyGoal->Answer(), nullptr);
    EXPECT_TRUE(Shown(*Odds, TMoneyGoalPanel::mrBest, 0).isEmpty());
    EXPECT_EQ(Odds->MoneyGoal->Curve->Message(), QStringLiteral("—"));

    // Without a stone price there is nothing to ask.
    Odds->MoneyGoal->GoalEdit->setText(QStringLiteral("90"));
    Odds->Plans->StonePriceEdit->setText(QString());
    EXPECT_TRUE(Odds->MoneyGoal->Title->text().startsWith(QStringLiteral("Введите цену камня")));
    EXPECT_FALSE(Odds->MoneyGoal->Searching());
}

TEST_F(TMoneyGoalTest, ALongSearchShowsItsProgressCancelsAndTheSameQuestionIsAnsweredAgain) {
    // A mirage of 1: every question sweeps the rounding limit, seconds in all.
    const auto Odds = Make("0", "12", "1000000");
    Odds->Inputs->PriceEdit->setText(QStringLiteral("1"));
    ASSERT_TRUE(Odds->MoneyGoal->Searching());
    EXPECT_FALSE(Odds->MoneyGoal->Sweep->Progress->isHidden());
    EXPECT_EQ(Odds->MoneyGoal->Curve->Message(), QStringLiteral("Считается…"));
    ASSERT_TRUE(WaitFor([&] { return Odds->MoneyGoal->Sweep->Progress->value() > 0; }))
        << "no progress within a minute";
    Odds->MoneyGoal->Sweep->CancelButton->click();
    EXPECT_FALSE(Odds->MoneyGoal->Searching()) << "the workers are joined by the click";
    EXPECT_EQ(Odds->MoneyGoal->Sweep->Status->text(), QStringLiteral("Расчёт отменён."));
    EXPECT_FALSE(Odds->MoneyGoal->Sweep->AgainButton->isHidden());
    Odds->MoneyGoal->Sweep->AgainButton->click();
    const std::shared_ptr<const TMoneyGoalAnswer> Answer =
        (WaitForMoney(*Odds), Odds->MoneyGoal->Answer());

    // The window opened anew with the same question: the answer at once.
    const auto Again = Make("0", "12", "1000000");
    Again->Inputs->PriceEdit->setText(QStringLiteral("1"));
    EXPECT_FALSE(Again->MoneyGoal->Searching());
    EXPECT_EQ(Again->MoneyGoal->Answer(), Answer);
}

} // namespace
