// What the odds window keeps between starts: its fields, its chart's mode
// and its place, back at the next start; the main window's own choices of
// this session first; a damaged or missing file gives the defaults. The
// file lies in the test run's own folder (window_main.cpp).

#include "tests/ui/oddswindow/OddsWindowSupport.h"

#include "ui/oddswindow/BudgetMap.h"
#include "ui/oddswindow/ItemRulePanel.h"
#include "ui/oddswindow/MoneyGoalPanel.h"
#include "ui/oddswindow/OddsSettings.h"
#include "ui/oddswindow/PlanPanel.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QSettings>

#include <string>

namespace {

using namespace oddstest;

class TOddsSettingsTest : public TOddsWindowTest {
protected:
    void SetUp() override {
        QFile::remove(OddsSettingsFile());
        TOddsWindowTest::SetUp();
    }
    void TearDown() override {
        TOddsWindowTest::TearDown();
        QFile::remove(OddsSettingsFile());
    }
    // The program started anew: a fresh main window.
    void Restart() {
        Window.reset();
        DeleteClosedWindows();
        TOddsWindowTest::SetUp();
    }
    static void Write(const char* Text) {
        QDir().mkpath(QFileInfo(OddsSettingsFile()).path());
        QFile File(OddsSettingsFile());
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(Text);
    }
};

TEST_F(TOddsSettingsTest, KeepsTheFieldsTheModeAndThePlaceBetweenStarts) {
    ASSERT_TRUE(OddsSettingsFile().endsWith(QStringLiteral("/orvane-sim/orvane-sim.conf")));
    EXPECT_TRUE(OddsSettingsFile().startsWith(QDir::tempPath())) << "never the user's own file";
    TOddsWindow* Odds = Open();
    Odds->Inputs->PriceEdit->setText(QStringLiteral("35000"));
    Odds->Inputs->BudgetEdit->setText(QStringLiteral("123456789"));
    Odds->Plans->StonePriceEdit->setText(QStringLiteral("250000"));
    Odds->Series->Controls->RunsEdit->setText(QStringLiteral("2500"));
    Odds->Inputs->ModeChoice->setCurrentIndex(rmUndergroundStone);
    Odds->move(30, 20);
    Odds->resize(Odds->minimumSize() + QSize(50, 10));
    const QSize Size = Odds->size();
    Odds->close();
    ASSERT_TRUE(QFile::exists(OddsSettingsFile()));

    Restart();
    Odds = Open();
    EXPECT_EQ(Odds->Inputs->PriceEdit->text(), QStringLiteral("35000"));
    EXPECT_EQ(Odds->Inputs->BudgetEdit->text(), QStringLiteral("123456789"));
    EXPECT_EQ(Odds->Series->Controls->RunsEdit->text(), QStringLiteral("2500"));
    EXPECT_EQ(Odds->Plans->StonePriceEdit->text(), QStringLiteral("250000"));
    ASSERT_TRUE(Odds->CheapestPlan().has_value()) << "the plan of the kept prices";
    EXPECT_EQ(Odds->CheapestPlan()->Prices, TRefinePrices::OneStonePrice(35000, 250000));
    EXPECT_EQ(Odds->ChartMode(), rmUndergroundStone);
    // The place is kept; the test's screen of 800 x 600 holds no odds
    // window wholly, so it is taken back only on a real one.
    QSettings File(OddsSettingsFile(), QSettings::IniFormat);
    EXPECT_EQ(QRect(File.value(QStringLiteral("OddsWindow/X")).toInt(),
                    File.value(QStringLiteral("OddsWindow/Y")).toInt(),
                    File.value(QStringLiteral("OddsWindow/Width")).toInt(),
                    File.value(QStringLiteral("OddsWindow/Height")).toInt()),
              QRect(QPoint(30, 20), Size));
    EXPECT_EQ(Cell(Odds->Modes->Table, TModesTable::orP90MirageCost, rmNoStones),
              Count(TClimbDistribution({rmNoStones, 0, 12}).AttemptsForChance({9, 10}) * 35000))
        << "the figures are for the kept price";
    // The main window's fields start as they always do.
    EXPECT_EQ(Window->MiragePriceEdit->text(), QStringLiteral("40000"));
    Odds->close();

    // What the user chose in the main window in this session comes first.
    Restart();
    SetFields("0", "4", "777");
    Window->CreationStoneButton->click();
    Odds = Open();
    EXPECT_EQ(Odds->Inputs->PriceEdit->text(), QStringLiteral("777"));
    EXPECT_EQ(Odds->ChartMode(), rmCreationStone);
    EXPECT_EQ(Odds->Inputs->BudgetEdit->text(), QStringLiteral("123456789"));

    // A field left wrong keeps what was kept before; a stone price taken
    // away stays away.
    Odds->Inputs->BudgetEdit->setText(QStringLiteral("12x"));
    Odds->Plans->StonePriceEdit->setText(QString());
    Odds->close();
    Restart();
    Odds = Open();
    EXPECT_EQ(Odds->Inputs->BudgetEdit->text(), QStringLiteral("123456789"));
    EXPECT_TRUE(Odds->Plans->StonePriceEdit->text().isEmpty());
}

TEST_F(TOddsSettingsTest, KeepsTheCheapestPlanAsTheChartsChoice) {
    TOddsWindow* Odds = Open();
    Odds->Plans->StonePriceEdit->setText(QStringLiteral("250000"));
    Odds->Inputs->ModeChoice->setCurrentIndex(rmUndergroundStone);
    Odds->Inputs->ModeChoice->setCurrentIndex(int(AllModes.size()));
    ASSERT_TRUE(Odds->ChartShowsPlan());
    Odds->close();

    Restart();
    Odds = Open();
    EXPECT_TRUE(Odds->ChartShowsPlan());
    EXPECT_EQ(Odds->ChartMode(), rmUndergroundStone) << "the mode to go back to";
    // Without a stone price there is no plan to show: the mode instead.
    Odds->Plans->StonePriceEdit->setText(QString());
    EXPECT_FALSE(Odds->ChartShowsPlan());
    Odds->Plans->StonePriceEdit->setText(QStringLiteral("250000"));
    Odds->Inputs->ModeChoice->setCurrentIndex(int(AllModes.size()));
    Odds->close();

    // A run made in the main window in this session chooses its mode.
    Restart();
    Window->CreationStoneButton->click();
    Odds = Open();
    EXPECT_FALSE(Odds->ChartShowsPlan());
    EXPECT_EQ(Odds->ChartMode(), rmCreationStone);
    Odds->hide();
    delete Odds;

    // A damaged value is no choice of the plan.
    for (const char* Plan : {"2", "-1", "yes", ""}) {
        SCOPED_TRACE(Plan);
        Write(
            (std::string("[OddsWindow]\nStonePrice=250000\nChartMode=2\nChartPlan=") + Plan + "\n")
                .c_str());
        Restart();
        Odds = Open();
        EXPECT_FALSE(Odds->ChartShowsPlan());
        EXPECT_EQ(Odds->ChartMode(), rmUndergroundStone);
        Odds->hide();
        delete Odds;
    }
}

TEST_F(TOddsSettingsTest, KeepsTheRuleOfFailuresAndTheChanceTheMoneyIsAskedFor) {
    TOddsWindow* Odds = Open();
    ASSERT_EQ(Odds->ItemRule->Chosen(), TFailureRule::Game);
    ASSERT_EQ(Odds->MoneyGoal->GoalEdit->text(), QStringLiteral("90"));
    Odds->ItemRule->Choose(TFailureRule::MainWindowRuns);
    Odds->MoneyGoal->GoalEdit->setText(QStringLiteral("99,5"));
    Odds->close();
    Restart();
    Odds = Open();
    EXPECT_EQ(Odds->ItemRule->Chosen(), TFailureRule::MainWindowRuns)
        << "kept, though the item stands at 0 now";
    EXPECT_EQ(Odds->MoneyGoal->GoalEdit->text(), QStringLiteral("99,5"));
    // A goal left wrong keeps the one before.
    Odds->MoneyGoal->GoalEdit->setText(QStringLiteral("100"));
    Odds->close();
    Restart();
    Odds = Open();
    EXPECT_EQ(Odds->MoneyGoal->GoalEdit->text(), QStringLiteral("99,5"));
    Odds->hide();
    delete Odds;

    // Damaged values give the game's rule and 90 %.
    for (const char* Text : {"[OddsWindow]\nFailureRule=2\nChanceGoal=100\n",
                             "[OddsWindow]\nFailureRule=x\nChanceGoal=0\n",
                             "[OddsWindow]\nFailureRule=\nChanceGoal=12345678901234567890\n"}) {
        SCOPED_TRACE(Text);
        Write(Text);
        Restart();
        Odds = Open();
        EXPECT_EQ(Odds->ItemRule->Chosen(), TFailureRule::Game);
        EXPECT_EQ(Odds->MoneyGoal->GoalEdit->text(), QStringLiteral("90"));
        Odds->hide();
        delete Odds;
    }
}

TEST_F(TOddsSettingsTest, AKeptLongBudgetShowsItsProgressAtOnceAndIsNotSweptAgainThisSession) {
    // A mirage of 1: a sweep at the rounding limit, a second or more.
    Write("[OddsWindow]\nPrice=1\nStonePrice=1000000\nBudget=10000000000\n");
    TOddsWindow* Odds = Open();
    // Before the first frame: the kept question, and its progress in view.
    ASSERT_TRUE(Odds->Budget->Question().has_value());
    EXPECT_EQ(Odds->Budget->Question()->Climb.Budget, 10'000'000'000);
    ASSERT_TRUE(Odds->Budget->Searching());
    EXPECT_FALSE(Odds->Budget->Progress->isHidden());
    EXPECT_EQ(Odds->Map->Message(), QStringLiteral("Считается…"));
    ASSERT_TRUE(WaitFor([&] { return Odds->Budget->Answer() != nullptr; }))
        << "no answer within a minute";
    const std::shared_ptr<const TBudgetAnswer> Answer = Odds->Budget->Answer();
    Odds->close();
    DeleteClosedWindows();

    // Opened again in the same session: the answer at once.
    Odds = Open();
    EXPECT_FALSE(Odds->Budget->Searching());
    EXPECT_EQ(Odds->Budget->Answer(), Answer);
    EXPECT_EQ(Odds->Map->Message(), QString());
}

TEST_F(TOddsSettingsTest, ADamagedOrMissingFileGivesTheDefaults) {
    TOddsWindow* Defaults = Open();
    const QString Budget = Defaults->Inputs->BudgetEdit->text();
    const QString Runs = Defaults->Series->Controls->RunsEdit->text();
    const QSize Size = Defaults->size();
    const QPoint Place = Defaults->frameGeometry().topLeft();
    Defaults->hide();
    delete Defaults;

    const char* const Damaged[] = {
        "\x01\x02 not an ini file \xff\xfe\n[[[",
        "[OddsWindow]\nPrice=-5\nStonePrice=1e6\nBudget=12e4\nRuns=0\nChartMode=7\nX=abc\n"
        "Y=1\nWidth=-3\nHeight=20\n",
        "[OddsWindow]\nPrice=99999999999\nStonePrice=1000000000000001\n"
        "Budget=99999999999999999999\nRuns=1000001\n"
        "ChartMode=-1\nX=100000000\nY=100000000\nWidth=800\nHeight=600\n",
        "[OddsWindow]\nPrice=\nBudget=\nRuns=\nChartMode=\n",
    };
    for (const char* Text : Damaged) {
        SCOPED_TRACE(Text);
        Write(Text);
        Restart();
        TOddsWindow* Odds = Open();
        EXPECT_EQ(Odds->Inputs->PriceEdit->text(), QStringLiteral("40000"));
        EXPECT_EQ(Odds->Inputs->BudgetEdit->text(), Budget);
        EXPECT_TRUE(Odds->Plans->StonePriceEdit->text().isEmpty());
        EXPECT_EQ(Odds->Series->Controls->RunsEdit->text(), Runs);
        EXPECT_EQ(Odds->ChartMode(), rmHeavenlyStone);
        EXPECT_EQ(Odds->size(), Size);
        EXPECT_EQ(Odds->frameGeometry().topLeft(), Place) << "beside the main window";
        Odds->hide();
        delete Odds;
    }
}

} // namespace
