// The odds window's plans: the cheapest plan at the stone price and the
// frontier of plans, the best chance within the budget with its map and its
// words, and the series that play both, against the solvers and against
// figures worked out apart from the window.

#include "tests/ui/oddswindow/OddsWindowSupport.h"

#include "odds/ClimbDistribution.h"
#include "plans/CheapestPlan.h"
#include "rules/PlanLetters.h"
#include "text/DecimalSeparator.h"
#include "ui/oddswindow/BudgetMap.h"
#include "ui/oddswindow/BudgetPanel.h"
#include "ui/oddswindow/BudgetPlanWords.h"
#include "ui/oddswindow/BudgetSeriesPanel.h"
#include "ui/oddswindow/FrontierTable.h"
#include "ui/oddswindow/ItemRulePanel.h"
#include "ui/oddswindow/PlanPanel.h"
#include "ui/oddswindow/PlanStrip.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTabWidget>

#include <cmath>

namespace {

using namespace oddstest;

// A chance as the window writes it, from its digits as they were worked out
// apart from the program: "26,41 %" under a Russian locale.
QString ChanceWritten(const char* Whole, const char* Decimals) {
    return QString::fromUtf8(Whole) + QChar::fromLatin1(UserDecimalSeparator()) +
           QString::fromUtf8(Decimals) + QStringLiteral(" %");
}

class TOddsPlansTest : public TOddsWindowTest {};

TEST_F(TOddsPlansTest, ThePlanPanelShowsTheCheapestPlanAndItsSaving) {
    struct TCase {
        const char* Start;
        const char* End;
        const char* StonePrice;
        const char* Plan;
        const char* Saving;
    };
    // The saving against the cheapest mode alone: 4 482 545 944 against
    // 5 273 840 000, and 13 858 391 against 30 217 077 for 5 -> 10 as the
    // main window's runs climb it.
    const TCase Cases[] = {
        {"0", "12", "1000000", "NNNNHHUUUUCC", "на 15 % дешевле, чем только камень мироздания"},
        {"5", "10", "200000", "NNHHH", "на 54 % дешевле, чем только небесный камень"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Plan);
        const auto Odds = Make(Case.Start, Case.End);
        Odds->ItemRule->Choose(TFailureRule::MainWindowRuns);
        EXPECT_FALSE(Odds->CheapestPlan().has_value()) << "no stone price yet";
        EXPECT_FALSE(Odds->Plans->Strip->Plan().has_value());
        EXPECT_EQ(Odds->Inputs->ModeChoice->count(), 4);
        SetStonePrice(*Odds, Case.StonePrice);

        ASSERT_TRUE(Odds->Plans->Strip->Plan().has_value());
        EXPECT_EQ(PlanLetters(*Odds->Plans->Strip->Plan()), Case.Plan);
        EXPECT_EQ(Odds->Plans->Saving->text(), QString::fromUtf8(Case.Saving));
        const TPlanReport& Shown = *Odds->CheapestPlan();
        EXPECT_EQ(Odds->Plans->MeanCost->text(), Real(double(Shown.MeanTotalCost), 0));
        EXPECT_EQ(Odds->Plans->MeanAttempts->text(), Real(double(Shown.Mean), 2));
        EXPECT_EQ(Odds->Plans->MeanStones->text(), Real(double(Shown.MeanStones), 2));
        // The quantiles of the plan's own distribution.
        const TClimbDistribution Distribution{TClimbChain(Shown.Plan)};
        EXPECT_EQ(Odds->Plans->Quantiles->text(),
                  Count(Distribution.AttemptsForChance({1, 2})) + QStringLiteral(" / ") +
                      Count(Distribution.AttemptsForChance({9, 10})) + QStringLiteral(" / ") +
                      Count(Distribution.AttemptsForChance({99, 100})));
        EXPECT_EQ(Odds->Inputs->ModeChoice->count(), 5) << "the plan is offered to the chart";
    }
}

TEST_F(TOddsPlansTest, ThePlanFollowsThePricesAndEveryFieldRefusesWhatItCannotTake) {
    const auto Odds = Make("0", "12");
    SetStonePrice(*Odds, "1000000");
    // Stones nearly free: the fewest attempts, whatever their stones.
    SetStonePrice(*Odds, "0");
    EXPECT_EQ(PlanLetters(*Odds->Plans->Strip->Plan()), "CCCUUUUUCCCC");
    Odds->Inputs->PriceEdit->setText(QStringLiteral("0"));
    EXPECT_EQ(Odds->Plans->Saving->text(), QStringLiteral("то же, что без камней"))
        << "all free: no plan saves anything";
    Odds->Inputs->PriceEdit->setText(QStringLiteral("40000"));

    // A wrong price: what hangs on it reads "—", and nothing of the price
    // before stays.
    const struct {
        TDigitEdit* Field;
        const char* Text;
        QLabel* Note;
        const char* Shown;
    } Refused[] = {
        {Odds->Plans->StonePriceEdit, "abc", Odds->Plans->StonePriceNote, "не число"},
        {Odds->Plans->StonePriceEdit, "1000000000000001", Odds->Plans->StonePriceNote,
         "не больше 10¹⁵"},
        {Odds->Plans->StonePriceEdit, "9999999999999999999", Odds->Plans->StonePriceNote,
         "не больше 10¹⁵"},
        {Odds->Plans->StonePriceEdit, "-5", Odds->Plans->StonePriceNote, "не меньше 0"},
        {Odds->Inputs->PriceEdit, "-5", Odds->Inputs->PriceNote, "не меньше 0"},
    };
    for (const auto& Case : Refused) {
        SCOPED_TRACE(Case.Text);
        SetStonePrice(*Odds, "1000000");
        ASSERT_EQ(PlanLetters(*Odds->Plans->Strip->Plan()), "NNNNHHUUUUCC");
        const QString Before = Case.Field->text();
        Case.Field->setText(QString::fromUtf8(Case.Text));
        EXPECT_EQ(Case.Note->text(), QString::fromUtf8(Case.Shown));
        EXPECT_FALSE(Odds->Plans->Strip->Plan().has_value());
        EXPECT_FALSE(Odds->CheapestPlan().has_value());
        EXPECT_EQ(Odds->Plans->MeanCost->text(), QStringLiteral("—"));
        EXPECT_EQ(Odds->Budget->Title->text(), QStringLiteral("—"));
        EXPECT_EQ(Cell(Odds->Modes->Table, TModesTable::orChanceWithinBudget, rmCreationStone),
                  QStringLiteral("—"));
        EXPECT_EQ(Odds->Inputs->ModeChoice->count(), 4) << "no plan to offer the chart";
        EXPECT_EQ(Odds->Frontier->Table->rowCount() == 0, Case.Field == Odds->Inputs->PriceEdit)
            << "the frontier hangs on the mirage price alone";
        Case.Field->setText(Before);
    }

    // Cleared, the plan and its chart entry go; the chart goes back to the
    // mode it showed before.
    Odds->Inputs->ModeChoice->setCurrentIndex(int(AllModes.size()));
    ASSERT_TRUE(Odds->ChartShowsPlan());
    SetStonePrice(*Odds, "");
    EXPECT_TRUE(Odds->Plans->StonePriceNote->text().isEmpty());
    EXPECT_FALSE(Odds->Plans->Strip->Plan().has_value());
    EXPECT_FALSE(Odds->ChartShowsPlan());
    EXPECT_EQ(Odds->Inputs->ModeChoice->count(), 4);
    EXPECT_EQ(Odds->Inputs->ModeChoice->currentIndex(), int(rmHeavenlyStone));
    EXPECT_EQ(Odds->Chart->Shown().Curve().size(), Odds->Chart->Curve->dataCount());
    EXPECT_FALSE(Odds->Budget->Question().has_value()) << "no budget plan without a stone price";
}

TEST_F(TOddsPlansTest, TheFrontierMarksTheRowOfTheStonePrice) {
    const auto Odds = Make("0", "12");
    const TFrontierTable* Frontier = Odds->Frontier;
    ASSERT_EQ(Frontier->Table->rowCount(), 25) << "the frontier at a mirage of 40 000";
    EXPECT_FALSE(Frontier->MarkedRow().has_value());
    EXPECT_EQ(Cell(Frontier->Table, 0, TFrontierTable::fcPrices).left(5), QStringLiteral("от 0 "));
    EXPECT_EQ(Cell(Frontier->Table, 24, TFrontierTable::fcStones), Real(0, 2)) << "no stones";

    for (const char* Price : {"0", "1000000", "10000000", "999999999999999"}) {
        SCOPED_TRACE(Price);
        SetStonePrice(*Odds, Price);
        ASSERT_TRUE(Frontier->MarkedRow().has_value());
        const int Row = *Frontier->MarkedRow();
        // The marked row's plan is the cheapest plan at the price, solved on
        // its own.
        const std::int64_t Stone = std::stoll(Price);
        EXPECT_EQ(Frontier->Rows()[std::size_t(Row)].Plan,
                  CheapestPlan(0, 12, TRefinePrices::OneStonePrice(40000, Stone)).Plan);
        EXPECT_TRUE(
            Cell(Frontier->Table, Row, TFrontierTable::fcPrices).startsWith(QStringLiteral("▶ ")));
        int Marked = 0;
        for (int Each = 0; Each < Frontier->Table->rowCount(); ++Each)
            Marked += Cell(Frontier->Table, Each, TFrontierTable::fcPrices)
                          .startsWith(QStringLiteral("▶"));
        EXPECT_EQ(Marked, 1);
        EXPECT_EQ(Frontier->Table->item(Row, TFrontierTable::fcStones)->toolTip(),
                  QStringLiteral(
                      "Введённая цена камня попадает в эту строку: её стратегия и есть лучшая."));
        const auto* Strip = qobject_cast<const TPlanStrip*>(
            Frontier->Table->cellWidget(Row, TFrontierTable::fcPlan));
        ASSERT_NE(Strip, nullptr);
        EXPECT_EQ(Strip->Plan(), Odds->CheapestPlan()->Plan);
    }

    // Another mirage price, another frontier: 5 -> 10 at a price of 0 costs
    // stones alone, and the fewest stones are none at all.
    Odds->ItemRule->Choose(TFailureRule::MainWindowRuns);
    Odds->Inputs->StartLevelEdit->setText(QStringLiteral("5"));
    Odds->Inputs->EndLevelEdit->setText(QStringLiteral("10"));
    Odds->Inputs->PriceEdit->setText(QStringLiteral("0"));
    ASSERT_GE(Frontier->Table->rowCount(), 1);
    EXPECT_EQ(PlanLetters(Frontier->Rows().back().Plan), "NNNNN");
    EXPECT_TRUE(std::isinf(double(Frontier->Rows().back().StonePriceTo)));
}

TEST_F(TOddsPlansTest, TheFrontiersTitleCountsItsPlansInTheWordTheirCountAsks) {
    // The plans refine-odds --frontier lists for these climbs at 40 000.
    const auto Odds = Make("0", "12");
    for (const auto& [End, Plans] : {std::pair{"10", "21 стратегия"},
                                     {"11", "23 стратегии"},
                                     {"6", "11 стратегий"},
                                     {"12", "25 стратегий"}}) {
        Odds->Inputs->EndLevelEdit->setText(QString::fromUtf8(End));
        EXPECT_TRUE(Odds->Frontier->Title->text().endsWith(QStringLiteral("): ") +
                                                           QString::fromUtf8(Plans)))
            << Odds->Frontier->Title->text().toStdString();
    }
    // A mean number of attempts has decimals: "2,50 попытки".
    SetStonePrice(*Odds, "1000000");
    for (const QString& Tip : Odds->Plans->Strip->Tips())
        EXPECT_TRUE(Tip.endsWith(QStringLiteral(" попытки на этом уровне"))) << Tip.toStdString();
}

TEST_F(TOddsPlansTest, TheFrontierCopiesEveryDigitOfItsPricesAndThePlansLetters) {
    const auto Odds = Make("0", "12");
    SetStonePrice(*Odds, "1000000");
    QTableWidget* Table = Odds->Frontier->Table;
    ASSERT_TRUE(Odds->Frontier->MarkedRow().has_value());
    // The marked row, and the last one, whose price the cell gives in
    // billions.
    Table->clearSelection();
    Table->setRangeSelected({*Odds->Frontier->MarkedRow(), 0, *Odds->Frontier->MarkedRow(),
                             TFrontierTable::fcColumnCount - 1},
                            true);
    Table->setRangeSelected({24, 0, 24, TFrontierTable::fcColumnCount - 1}, true);
    QAction* Copy = nullptr;
    for (QAction* Each : Table->actions())
        if (Each->shortcut() == QKeySequence::Copy)
            Copy = Each;
    ASSERT_NE(Copy, nullptr) << "Ctrl+C copies the frontier";
    QGuiApplication::clipboard()->clear();
    Copy->trigger();
    const QString Text = QGuiApplication::clipboard()->text();
    const QChar Point = QChar::fromLatin1(UserDecimalSeparator());
    EXPECT_TRUE(Text.startsWith(QStringLiteral("от 735214 до 2206777\tББББННППППММ\t15222") +
                                Point + QStringLiteral("42\t3873") + Point +
                                QStringLiteral("65\r\n")))
        << Text.toStdString();
    EXPECT_TRUE(Text.endsWith(QStringLiteral("\t\r\nот 189169773679\tББББББББББББ\t31528295") +
                              Point + QStringLiteral("61\t0") + Point + QStringLiteral("00\r\n")))
        << Text.toStdString() << ": every digit, the rows between left empty, no row labels";
}

// The frontier's bounds grow with the mirage price: at 33 039 one lies just
// under ten billion, at 211 400 one just under a trillion. In the cells they
// read as three digits of the next width or unit; copied, every digit.
TEST_F(TOddsPlansTest, TheFrontiersShortPricesNearAPowerOfTenKeepThreeDigits) {
    const auto Odds = Make("0", "12");
    QTableWidget* Table = Odds->Frontier->Table;
    const auto Written = [](const char* Text) {
        return QString::fromUtf8(Text).replace(QLatin1Char(','),
                                               QChar::fromLatin1(UserDecimalSeparator()));
    };
    const struct {
        const char* MiragePrice;
        int Row;
        const char* Shown;
        const char* Copied;
    } Cases[] = {
        {"33039", 22, "от 1,12 млрд до 10,0 млрд", "от 1124990877 до 9999962957\t"},
        {"33039", 23, "от 10,0 млрд до 156 млрд", "от 9999962958 до 156249503813\t"},
        {"211400", 23, "от 64,0 млрд до 1,00 трлн", "от 63984750425 до 999762253889\t"},
        {"211400", 24, "от 1,00 трлн", "от 999762253890\t"},
    };
    QAction* Copy = nullptr;
    for (QAction* Each : Table->actions())
        if (Each->shortcut() == QKeySequence::Copy)
            Copy = Each;
    ASSERT_NE(Copy, nullptr);
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Shown);
        Odds->Inputs->PriceEdit->setText(QString::fromUtf8(Case.MiragePrice));
        ASSERT_EQ(Table->rowCount(), 25);
        EXPECT_EQ(Cell(Table, Case.Row, TFrontierTable::fcPrices), Written(Case.Shown));
        Table->clearSelection();
        Table->setRangeSelected({Case.Row, 0, Case.Row, TFrontierTable::fcColumnCount - 1}, true);
        QGuiApplication::clipboard()->clear();
        Copy->trigger();
        const QString Text = QGuiApplication::clipboard()->text();
        EXPECT_TRUE(Text.startsWith(QString::fromUtf8(Case.Copied))) << Text.toStdString();
    }
}

TEST(FrontierPrices, NameTheWholePricesOfARow) {
    const TRefinePlan Plan = TRefinePlan::Uniform(rmNoStones, 0, 1);
    const long double Infinity = std::numeric_limits<long double>::infinity();
    const struct {
        long double From;
        long double To;
        const char* All;
        const char* Short;
    } Cases[] = {
        {0, 12287.4L, "от 0 до 12 287", "от 0 до 12 287"},
        // A price at a bound is the next row's: its plan is the one cheapest
        // just above.
        {12287.4L, 12566, "от 12 288 до 12 565", "от 12 288 до 12 565"},
        {12106859115.5L, 189169773678.2L, "от 12 106 859 116 до 189 169 773 678",
         "от 12,1 млрд до 189 млрд"},
        {189169773678.2L, Infinity, "от 189 169 773 679", "от 189 млрд"},
        {3.5e12L, Infinity, "от 3 500 000 000 000", "от 3,50 трлн"},
        // A billion and a trillion are the first prices of their units.
        {999'999'998.5L, 1'000'000'000.5L, "от 999 999 999 до 1 000 000 000",
         "от 999 999 999 до 1,00 млрд"},
        {999e9L, 1e12L + 0.5L, "от 999 000 000 000 до 1 000 000 000 000",
         "от 999 млрд до 1,00 трлн"},
        // Rounded to three digits first: near a power of ten the rounding
        // carries into the next width, or the next unit.
        {9.996e9L, Infinity, "от 9 996 000 000", "от 10,0 млрд"},
        {99.96e9L, Infinity, "от 99 960 000 000", "от 100 млрд"},
        {999.6e9L, Infinity, "от 999 600 000 000", "от 1,00 трлн"},
        {9.9996e12L, Infinity, "от 9 999 600 000 000", "от 10,0 трлн"},
        // Half up.
        {9'994'999'999, 9'995'000'001, "от 9 994 999 999 до 9 995 000 000",
         "от 9,99 млрд до 10,0 млрд"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.All);
        const TFrontierRow Row{Plan, Case.From, Case.To, 0, 0};
        // The decimal comma is the test locale's.
        EXPECT_EQ(FrontierPricesText(Row, TPriceDigits::All), QString::fromUtf8(Case.All));
        EXPECT_EQ(FrontierPricesText(Row, TPriceDigits::Short),
                  QString::fromUtf8(Case.Short)
                      .replace(QLatin1Char(','), QChar::fromLatin1(UserDecimalSeparator())));
    }
    EXPECT_TRUE(FrontierPricesText({Plan, 10.2L, 10.7L, 0, 0}, TPriceDigits::All)
                    .startsWith(QStringLiteral("около 10")))
        << "no whole price between";
}

TEST_F(TOddsPlansTest, ASeriesOfTheChosenPlanAgreesWithItsExactMean) {
    const auto Odds = Make("0", "7");
    SetStonePrice(*Odds, "200000");
    const TRefinePlan Plan = Odds->CheapestPlan()->Plan;
    ASSERT_FALSE(Plan.SingleMode().has_value()) << "a plan that changes the stone";
    Odds->Inputs->ModeChoice->setCurrentIndex(int(AllModes.size()));
    ASSERT_TRUE(Odds->ChartShowsPlan());
    EXPECT_EQ(Odds->Chart->Shown().Curve().size(), Odds->Chart->Curve->dataCount());
    EXPECT_EQ(Cell(Odds->Series->Table, TSeriesPanel::srMean, TSeriesPanel::scExact),
              Real(double(Odds->CheapestPlan()->Mean), 2));

    constexpr std::int64_t Runs = 20000;
    Odds->Series->Controls->RunsEdit->setText(QString::number(Runs));
    QSignalSpy Ended(Odds.get(), &TOddsWindow::SeriesEnded);
    Odds->Series->Controls->StartButton->click();
    ASSERT_TRUE(Odds->SeriesRunning());
    EXPECT_FALSE(Odds->Plans->StonePriceEdit->isEnabled()) << "the plan stays while it plays";
    EXPECT_FALSE(Odds->Inputs->PriceEdit->isEnabled());
    ASSERT_TRUE(Ended.wait(60000));
    EXPECT_TRUE(Odds->Plans->StonePriceEdit->isEnabled());

    const TSeriesResult& Series = *Odds->LastSeries();
    ASSERT_FALSE(Series.Cancelled);
    EXPECT_EQ(Series.RunsFinished, Runs);
    // Within five standard errors of the plan's exact mean, which the
    // distribution of its own chain gives.
    const TPlanReport& Exact = *Odds->CheapestPlan();
    const double StandardError = double(Exact.StandardDeviation) / std::sqrt(double(Runs));
    EXPECT_NEAR(double(Series.Mean), double(Exact.Mean), 5 * StandardError);
    // The same series played apart from the window: the window played the
    // plan, not a mode.
    TClimbSeries Same({TClimbChain(Plan), Runs, FixedSeed, 3, Odds->Chart->HistogramEdges()});
    EXPECT_EQ(Same.Wait().Mean, Series.Mean);
    EXPECT_EQ(Same.Wait().HistogramCounts, Series.HistogramCounts);
}

TEST_F(TOddsPlansTest, WithAStonePriceTheModesMoneyRowsCountMiragesAndStonesAlike) {
    // 11 -> 12 at 40 000, as the main window's runs climb it: the heavenly
    // stone takes the fewest mirages, but with stones of 1 000 000 going
    // without them is far cheaper.
    const auto Odds = Make("11", "12");
    Odds->ItemRule->Choose(TFailureRule::MainWindowRuns);
    const QTableWidget* Table = Odds->Modes->Table;
    auto Label = [&](TModesTable::TRow Row) { return Table->verticalHeaderItem(Row)->text(); };
    auto Starred = [&](int Column) {
        return Table->horizontalHeaderItem(Column)->text().contains(QStringLiteral("★"));
    };
    using Row = TModesTable::TRow;
    // Attempts 11 -> 12 (refine-odds): P50 12, 3, 7, 1 610; mean 100/6, 100/21,
    // 10, 2 322,5.
    EXPECT_EQ(Label(Row::orMeanMirageCost), QStringLiteral("Миражи в среднем"));
    EXPECT_EQ(Label(Row::orMeanStoneCost), QStringLiteral("Камни в среднем, руб"));
    EXPECT_EQ(Cell(Table, Row::orP50MirageCost, rmNoStones), Count(480000));
    EXPECT_EQ(Cell(Table, Row::orP50MirageCost, rmHeavenlyStone), Count(120000));
    EXPECT_TRUE(Starred(rmHeavenlyStone));

    SetStonePrice(*Odds, "1000000");
    EXPECT_EQ(Label(Row::orMeanMirageCost), QStringLiteral("Стоимость в среднем"));
    EXPECT_EQ(Label(Row::orP50MirageCost), QStringLiteral("Стоимость, P50 (5 из 10)"));
    EXPECT_EQ(Label(Row::orP90MirageCost), QStringLiteral("Стоимость, P90 (9 из 10)"));
    EXPECT_EQ(Label(Row::orMeanStoneCost), QStringLiteral("Камни в среднем"));
    EXPECT_EQ(Cell(Table, Row::orP50MirageCost, rmNoStones), Count(480000));
    EXPECT_EQ(Cell(Table, Row::orP50MirageCost, rmHeavenlyStone), Count(3120000));
    EXPECT_EQ(Cell(Table, Row::orP50MirageCost, rmUndergroundStone), Count(7280000));
    EXPECT_EQ(Cell(Table, Row::orP50MirageCost, rmCreationStone), Count(1674400000));
    EXPECT_EQ(Cell(Table, Row::orMeanMirageCost, rmNoStones), Real(100.0 / 6 * 40000, 0));
    EXPECT_EQ(Cell(Table, Row::orMeanMirageCost, rmHeavenlyStone), Real(100.0 / 21 * 1040000, 0));
    EXPECT_EQ(Cell(Table, Row::orMeanStoneCost, rmHeavenlyStone), Real(100.0 / 21 * 1000000, 0));
    EXPECT_EQ(Cell(Table, Row::orMeanStoneCost, rmCreationStone), Real(2322.5 * 1000000, 0));
    EXPECT_EQ(Cell(Table, Row::orMeanStoneCost, rmNoStones), QStringLiteral("—"));
    for (int Column = 0; Column < 4; ++Column)
        EXPECT_EQ(Starred(Column), Column == rmNoStones) << Column;
    EXPECT_TRUE(
        Table->horizontalHeaderItem(rmNoStones)->toolTip().contains(QStringLiteral("камней")));

    // Beyond 64 bits every digit stays: 0 -> 12 with the heavenly stone,
    // P90 of 204 889 attempts at 10^15 + 40 000 each.
    Odds->Inputs->StartLevelEdit->setText(QStringLiteral("0"));
    SetStonePrice(*Odds, "1000000000000000");
    EXPECT_EQ(Cell(Table, Row::orP90MirageCost, rmHeavenlyStone),
              QStringLiteral("204 889 000 008 195 560 000"));

    // A stone price that is no number: the money that counts it reads "—",
    // and no mode is judged cheapest; taken away, the mirages' rows return.
    SetStonePrice(*Odds, "abc");
    EXPECT_EQ(Label(Row::orMeanMirageCost), QStringLiteral("Стоимость в среднем"));
    for (Row Money :
         {Row::orMeanMirageCost, Row::orP50MirageCost, Row::orP90MirageCost, Row::orMeanStoneCost})
        EXPECT_EQ(Cell(Table, Money, rmHeavenlyStone), QStringLiteral("—")) << Money;
    for (int Column = 0; Column < 4; ++Column)
        EXPECT_FALSE(Starred(Column)) << Column;
    SetStonePrice(*Odds, "");
    EXPECT_EQ(Label(Row::orMeanMirageCost), QStringLiteral("Миражи в среднем"));
    EXPECT_TRUE(Starred(rmCreationStone)) << "0 -> 12 by mirages alone";
}

TEST_F(TOddsPlansTest, TheModesBudgetRowCountsEachAttemptsStoneWhileAStonePriceIsSet) {
    const auto Odds = Make("0", "8");
    SetBudget(*Odds, "50000000");
    const QTableWidget* Table = Odds->Modes->Table;
    auto Expect = [&](std::int64_t StonePrice) {
        for (TRefineMode Mode : AllModes) {
            SCOPED_TRACE(Mode);
            const std::int64_t Price = 40000 + (Mode == rmNoStones ? 0 : StonePrice);
            EXPECT_EQ(Cell(Table, TModesTable::orChanceWithinBudget, Mode),
                      Percent(TClimbDistribution({Mode, 0, 8}).ChanceWithin(50000000 / Price)));
        }
    };
    Expect(0);
    SetStonePrice(*Odds, "210000");
    Expect(210000);
    EXPECT_EQ(Odds->Inputs->BudgetNote->text(), QString());

    // Mirages for nothing: only the stones limit, and the note says which
    // mode the budget does not.
    Odds->Inputs->PriceEdit->setText(QStringLiteral("0"));
    EXPECT_EQ(Cell(Table, TModesTable::orChanceWithinBudget, rmNoStones), QStringLiteral("—"));
    EXPECT_EQ(Cell(Table, TModesTable::orChanceWithinBudget, rmCreationStone),
              Percent(TClimbDistribution({rmCreationStone, 0, 8}).ChanceWithin(50000000 / 210000)));
    EXPECT_EQ(Odds->Inputs->BudgetNote->text(),
              QStringLiteral("без камней при цене 0 не ограничивает"));
}

TEST_F(TOddsPlansTest, TheBudgetPanelSetsTheBestChanceBesideTheOthers) {
    // 0 -> 10, stones of 200 000, 10^8 in all: 26.41 % with the best plan,
    // 13.14 % with the cheapest plan NNHHHUUUUC, 8.55 % with the
    // underground stone alone.
    const auto Odds = Make("0", "10");
    EXPECT_TRUE(Odds->Budget->Title->text().startsWith(QStringLiteral("Введите цену камня")));
    SetBudget(*Odds, "100000000");
    SetStonePrice(*Odds, "200000");
    const TBudgetAnswer& Answer = WaitForBudget(*Odds);
    EXPECT_EQ(Odds->Budget->BestChance->text(),
              QStringLiteral("Лучший шанс уложиться в бюджет: ") + ChanceWritten("26", "41"));
    EXPECT_EQ(PlanLetters(*Odds->Budget->CheapestStrip->Plan()), "NNHHHUUUUC");
    EXPECT_EQ(Odds->Budget->CheapestChance->text(), ChanceWritten("13", "14"));
    EXPECT_EQ(Odds->Budget->ModeChances[rmUndergroundStone]->text(), ChanceWritten("8", "55"));
    EXPECT_TRUE(Odds->Budget->RoundingNote->text().isEmpty()) << "40 000 a step: no rounding";
    EXPECT_TRUE(Odds->Budget->Words->text().startsWith(QStringLiteral("при +0 → +1: ")));

    // The modes alone, solved from their distributions, are what the same
    // sweep gives for a plan of one mode.
    for (TRefineMode Mode : AllModes) {
        SCOPED_TRACE(Mode);
        const auto Alone = PlanChanceWithinBudget(Odds->Budget->Question()->Climb,
                                                  TRefinePlan::Uniform(Mode, 0, 10));
        ASSERT_TRUE(Alone.has_value());
        EXPECT_EQ(Odds->Budget->ModeChances[Mode]->text(), BudgetChanceText(Alone->Chance));
        EXPECT_FALSE(Alone->Grid.Rounded);
    }
    EXPECT_GE(Answer.Best.Chance, Answer.Fixed.front().Chance);
}

TEST_F(TOddsPlansTest, OnlyFreeAttemptsMakeACertaintyHoweverNearAChanceComes) {
    // Mirages for nothing: without stones the climb cannot run out of money.
    const auto Odds = Make("0", "5", "0");
    SetBudget(*Odds, "10000000");
    SetStonePrice(*Odds, "100000");
    WaitForBudget(*Odds);
    const QString Certain = QStringLiteral("100 %");
    EXPECT_EQ(Odds->Budget->BestChance->text(),
              QStringLiteral("Лучший шанс уложиться в бюджет: ") + Certain);
    EXPECT_EQ(PlanLetters(*Odds->Budget->CheapestStrip->Plan()), "NNNNN");
    EXPECT_EQ(Odds->Budget->CheapestChance->text(), Certain);
    EXPECT_EQ(Odds->Budget->ModeChances[rmNoStones]->text(), Certain);
    EXPECT_NE(Odds->Budget->ModeChances[rmCreationStone]->text(), Certain)
        << "a hundred stones of creation may all fail";

    // A budget of thousands of climbs: as near to 1 as a double goes, but
    // never sure.
    Odds->Inputs->PriceEdit->setText(QStringLiteral("40000"));
    SetBudget(*Odds, "10000000000");
    const TBudgetAnswer& Answer = WaitForBudget(*Odds);
    ASSERT_GT(Answer.Best.Chance, 0.9999);
    EXPECT_EQ(Odds->Budget->BestChance->text(), QStringLiteral("Лучший шанс уложиться в бюджет: ") +
                                                    QStringLiteral("> ") +
                                                    ChanceWritten("99", "99"));
}

TEST_F(TOddsPlansTest, TheMapDrawsTheSolversRangesAndNamesThemOnHover) {
    const auto Odds = Make("0", "12");
    SetBudget(*Odds, "2000000000");
    SetStonePrice(*Odds, "1000000");
    const TBudgetPlan& Best = WaitForBudget(*Odds).Best;
    QCPColorMapData* Data = Odds->Map->Cells->data();
    ASSERT_EQ(Data->valueSize(), 12 * TBudgetMapPlot::RowsPerLevel);
    ASSERT_GT(Data->keySize(), 100);

    // Each cell, at the money and level QCustomPlot draws it at, holds the
    // mode of the solver's range that money lies in, or none below the
    // level's first range; or, where the solver's chances of two modes there
    // differ by at most 0.02 %, the band of modes all but equal.
    TModeChances Chances;
    ASSERT_TRUE(SolveBestWithinBudget(Odds->Budget->Question()->Climb,
                                      TBudgetMapPlot::ColumnMoney(Best.Grid), Chances));
    int Checked = 0;
    int Merged = 0;
    std::array<int, RefineModeCount> Seen{};
    for (int Column = 0; Column < Data->keySize(); ++Column)
        for (int Row = 0; Row < Data->valueSize(); ++Row) {
            double Key = 0;
            double Value = 0;
            Data->cellToCoord(Column, Row, &Key, &Value);
            const int Target = int(std::lround(Value));
            const auto Money = std::int64_t(std::floor(std::pow(10.0, Key)));
            std::optional<TRefineMode> Expected;
            for (const TMoneyRange& Range : Best.RangesAt(Target))
                if (Money >= Best.Grid.MoneyFrom(Range.FirstUnit) &&
                    Money <= Best.Grid.MoneyTo(Range.LastUnit))
                    Expected = Range.Mode;
            const double Shown = Data->cell(Column, Row);
            const TModeChances::TPoint& Point = Chances.Points[std::size_t(Column)];
            ASSERT_EQ(Point.Money, Money);
            double Highest = 0;
            for (TRefineMode Mode : AllModes)
                Highest = std::max(Highest, Point.Chance(Target, Mode).value_or(0));
            int Near = 0;
            for (TRefineMode Mode : AllModes)
                if (const auto Chance = Point.Chance(Target, Mode))
                    Near += Highest - *Chance <= 2e-4;
            if (Expected && Near > 1) {
                ++Merged;
                EXPECT_EQ(Shown, double(TBudgetMap::NearlyEqualCell)) << Target << " " << Money;
            } else if (Expected) {
                ++Seen[*Expected];
                EXPECT_EQ(Shown, double(*Expected)) << Target << " " << Money;
            } else {
                EXPECT_TRUE(std::isnan(Shown)) << Target << " " << Money;
            }
            ++Checked;
        }
    EXPECT_EQ(Checked, Data->keySize() * Data->valueSize());
    for (TRefineMode Mode : AllModes)
        EXPECT_GT(Seen[Mode], 0) << "every stone on the map at 2 * 10^9: " << Mode;
    EXPECT_GT(Merged, 0) << "and stretches where the modes are all but equal";
    // The cells' colours are the legend's.
    for (int Value = 0; Value <= TBudgetMap::NearlyEqualCell; ++Value)
        EXPECT_EQ(Odds->Map->Cells->gradient().color(double(Value),
                                                     {0, double(TBudgetMap::NearlyEqualCell)}),
                  Odds->Map->LegendEntries[std::size_t(Value)]->brush().color().rgb());

    // Pointing at the middle of the top level's band names a range of the
    // solver's.
    Odds->Tabs->setCurrentIndex(Odds->Tabs->count() - 1);
    Odds->BudgetTabs->setCurrentWidget(Odds->Map->parentWidget());
    Odds->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Odds.get()));
    Odds->Map->replot();
    const double X = (Odds->Map->Shown().MoneyFrom() + Odds->Map->Shown().MoneyTo()) / 2;
    const QPoint At(int(Odds->Map->xAxis->coordToPixel(X)),
                    int(Odds->Map->yAxis->coordToPixel(12)));
    QTest::mouseMove(Odds->Map, At);
    const auto Money =
        std::int64_t(std::floor(std::pow(10.0, Odds->Map->xAxis->pixelToCoord(At.x()))));
    QString Expected;
    for (const TMoneyRange& Range : Best.RangesAt(12))
        if (Money >= Best.Grid.MoneyFrom(Range.FirstUnit) &&
            Money <= Best.Grid.MoneyTo(Range.LastUnit))
            Expected = QStringLiteral("+11 → +12, ") + MoneyRangeText(Best.Grid, Range) +
                       QStringLiteral(": ") + oddstext::ModeName(Range.Mode);
    ASSERT_FALSE(Expected.isEmpty());
    EXPECT_EQ(Odds->Map->HoverText(), Expected);
}

TEST(BudgetPlanWords, NameTheStartLevelsStonesAsTheMoneyRunsDown) {
    TBudgetPlan Plan;
    Plan.StartLevel = 0;
    Plan.EndLevel = 2;
    Plan.Grid = MakeMoneyGrid(TRefinePrices::OneStonePrice(40000, 200000), {true, true, true, true},
                              100000000);
    ASSERT_EQ(Plan.Grid.Unit, 40000);
    EXPECT_EQ(StartLevelWords(Plan),
              QStringLiteral("при +0 → +1: денег не хватает ни на одну попытку"));
    Plan.Ranges[0] = {{1, 2499, rmNoStones}};
    EXPECT_EQ(StartLevelWords(Plan), QStringLiteral("при +0 → +1: всегда без камней"));
    // From the whole budget down; each stone until the money falls to the
    // top of the range below.
    Plan.Ranges[0] = {
        {1, 39, rmNoStones}, {40, 181, rmHeavenlyStone}, {182, 2499, rmUndergroundStone}};
    EXPECT_EQ(StartLevelWords(Plan),
              QStringLiteral("при +0 → +1: подземный камень, пока денег больше 7 279 999, затем "
                             "небесный камень, пока больше 1 599 999, затем без камней"));
    // A stone that changes often: the first few, and a count of the rest.
    Plan.Ranges[0].clear();
    for (std::int64_t Unit = 1; Unit < 2490; Unit += 10)
        Plan.Ranges[0].push_back(
            {Unit, Unit + 9, Unit / 10 % 2 == 0 ? rmNoStones : rmHeavenlyStone});
    const QString Many = StartLevelWords(Plan);
    EXPECT_EQ(Many.count(QStringLiteral("затем")), 4);
    EXPECT_TRUE(Many.endsWith(QStringLiteral("; ниже ещё 244 смены камня — они на карте")))
        << Many.toStdString();
}

TEST_F(TOddsPlansTest, ARoundedSweepSaysSoAndItsChanceIsALowerBound) {
    // A mirage of 1 and stones of 1 000 000: the dearest attempt would be a
    // ring of a million steps, so the unit is 8.
    const auto Odds = Make("0", "12", "1");
    SetBudget(*Odds, "3000000");
    SetStonePrice(*Odds, "1000000");
    const TBudgetPlan& Best = WaitForBudget(*Odds).Best;
    ASSERT_TRUE(Best.Grid.Rounded);
    ASSERT_LT(Best.Chance, 0.99);
    EXPECT_EQ(Odds->Budget->RoundingNote->text(),
              QStringLiteral("цены округлены до ") + Count(Best.Grid.Unit) +
                  QStringLiteral(": шанс не меньше ") + BudgetChanceText(Best.Chance));
    EXPECT_TRUE(Odds->Budget->BestChance->text().contains(QStringLiteral(": не меньше ")))
        << Odds->Budget->BestChance->text().toStdString();

    // A chance above the last digit shown says "at least" by itself.
    const auto Short = Make("0", "5", "1");
    SetBudget(*Short, "3000000");
    SetStonePrice(*Short, "1000000");
    const TBudgetPlan& Sure = WaitForBudget(*Short).Best;
    ASSERT_TRUE(Sure.Grid.Rounded);
    EXPECT_EQ(Short->Budget->RoundingNote->text(),
              QStringLiteral("цены округлены до ") + Count(Sure.Grid.Unit) +
                  QStringLiteral(": шанс > 99,99 %")
                      .replace(QLatin1Char(','), QChar::fromLatin1(UserDecimalSeparator())));
    EXPECT_FALSE(Short->Budget->BestChance->text().contains(QStringLiteral("не меньше")));
}

TEST_F(TOddsPlansTest, ALongSweepShowsItsProgressAndCancelsAtOnce) {
    // Rounded to 5 * 10^7 steps twice over: seconds of work.
    const auto Odds = Make("0", "12");
    SetBudget(*Odds, "10000000000000");
    SetStonePrice(*Odds, "1000000");
    ASSERT_TRUE(Odds->Budget->Searching());
    EXPECT_FALSE(Odds->Budget->Sweep->Progress->isHidden());
    EXPECT_TRUE(Odds->Budget->Sweep->CancelButton->isEnabled());
    EXPECT_EQ(Odds->Map->Message(), QStringLiteral("Считается…"));
    EXPECT_TRUE(Odds->Budget->BestChance->text().isEmpty());
    ASSERT_TRUE(WaitFor([&] { return Odds->Budget->Sweep->Progress->value() > 0; }))
        << "the sweep's progress never moved";

    Odds->Budget->Sweep->CancelButton->click();
    EXPECT_FALSE(Odds->Budget->Searching()) << "the worker is joined by the click";
    EXPECT_EQ(Odds->Budget->Sweep->Status->text(), QStringLiteral("Расчёт отменён."));
    EXPECT_EQ(Odds->Map->Message(), QStringLiteral("Расчёт отменён."));
    EXPECT_TRUE(Odds->Budget->Sweep->Progress->isHidden());
    EXPECT_FALSE(Odds->Budget->Sweep->AgainButton->isHidden());
    EXPECT_EQ(Odds->Budget->Answer(), nullptr);

    // Asked again, and then a new input cancels the long sweep for a short
    // one, whose answer is the one shown.
    Odds->Budget->Sweep->AgainButton->click();
    ASSERT_TRUE(Odds->Budget->Searching());
    SetBudget(*Odds, "5000000000");
    const TBudgetAnswer& Answer = WaitForBudget(*Odds);
    EXPECT_EQ(Answer.Best.Grid.Budget, 5000000000);
    EXPECT_FALSE(Answer.Best.Grid.Rounded);
    // 0 -> 12 with 5 * 10^9: 72.36 % against 55.06 % for the stone of
    // creation alone.
    EXPECT_EQ(Odds->Budget->BestChance->text(),
              QStringLiteral("Лучший шанс уложиться в бюджет: ") + ChanceWritten("72", "36"));
    EXPECT_EQ(Odds->Budget->ModeChances[rmCreationStone]->text(), ChanceWritten("55", "06"));
    EXPECT_EQ(Odds->Map->Message(), QString());
}

TEST_F(TOddsPlansTest, ClosingTheWindowStopsASweepAndASeriesUnderWay) {
    for (const bool Series : {false, true}) {
        SCOPED_TRACE(Series ? "series" : "sweep");
        SetFields("0", "12");
        const QPointer<TOddsWindow> Odds = Open();
        SetStonePrice(*Odds, "1000000");
        if (Series) {
            // Climbs with 10^10 each: minutes for a million of them.
            SetBudget(*Odds, "10000000000");
            WaitForBudget(*Odds);
            Odds->BudgetSeries->Controls->RunsEdit->setText(QStringLiteral("1000000"));
            Odds->BudgetSeries->Controls->StartButton->click();
            ASSERT_TRUE(Odds->BudgetSeries->Running());
        } else {
            SetBudget(*Odds, "10000000000000");
            ASSERT_TRUE(Odds->Budget->Searching());
        }
        Odds->close();
        // The workers are joined as the window goes; a hang here is the fault.
        DeleteClosedWindows();
        EXPECT_TRUE(Odds.isNull());
    }
}

TEST_F(TOddsPlansTest, ASeriesUnderTheBudgetPlanReachesTheEndAsOftenAsTheExactChance) {
    const auto Odds = Make("0", "8");
    SetBudget(*Odds, "30000000");
    SetStonePrice(*Odds, "200000");
    const TBudgetPlan& Best = WaitForBudget(*Odds).Best;
    ASSERT_GT(Best.Chance, 0.2);
    ASSERT_LT(Best.Chance, 0.8);

    constexpr std::int64_t Runs = 40000;
    Odds->BudgetSeries->Controls->RunsEdit->setText(QString::number(Runs));
    QSignalSpy Ended(Odds->BudgetSeries, &TBudgetSeriesPanel::Ended);
    // Enter in the field, as the user starts it.
    QTest::keyClick(Odds->BudgetSeries->Controls->RunsEdit, Qt::Key_Return);
    ASSERT_TRUE(Odds->BudgetSeries->Running());
    ASSERT_TRUE(Ended.wait(60000));
    const TBudgetSimulationResult& Played = *Odds->BudgetSeries->Last();
    ASSERT_FALSE(Played.Cancelled);
    EXPECT_EQ(Played.RunsFinished, Runs);
    // Within five standard errors of the exact chance.
    const double StandardError = std::sqrt(Best.Chance * (1 - Best.Chance) / double(Runs));
    EXPECT_NEAR(Played.Chance(), Best.Chance, 5 * StandardError);
    EXPECT_TRUE(Odds->BudgetSeries->Result->text().contains(BudgetChanceText(Played.Chance())));
    EXPECT_TRUE(Odds->BudgetSeries->Result->text().contains(QStringLiteral("(точно ") +
                                                            BudgetChanceText(Best.Chance)));

    // Another budget, another plan: its series goes.
    SetBudget(*Odds, "20000000");
    EXPECT_FALSE(Odds->BudgetSeries->Last().has_value());
    EXPECT_TRUE(Odds->BudgetSeries->Result->text().isEmpty());
}

} // namespace
