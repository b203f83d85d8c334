// What the odds window keeps between starts: its fields, its chart's mode
// and its place, back at the next start; the main window's own choices of
// this session first; a damaged or missing file gives the defaults. The
// file lies in the test run's own folder (window_main.cpp).

#include "tests/ui/oddswindow/OddsWindowSupport.h"

#include "ui/controls/SettingsFile.h"
#include "ui/oddswindow/BudgetMap.h"
#include "ui/oddswindow/ItemRulePanel.h"
#include "ui/oddswindow/MoneyGoalPanel.h"
#include "ui/oddswindow/OddsSettings.h"
#include "ui/oddswindow/PlanPanel.h"

#include <QComboBox>
#include <QDateTime>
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
        QFile::remove(SettingsFile());
        TOddsWindowTest::SetUp();
    }
    void TearDown() override {
        TOddsWindowTest::TearDown();
        QFile::remove(SettingsFile());
    }
    // The program started anew: a fresh main window.
    void Restart() {
        Window.reset();
        DeleteClosedWindows();
        TOddsWindowTest::SetUp();
    }
    static void Write(const char* Text) {
        QDir().mkpath(QFileInfo(SettingsFile()).path());
        QFile File(SettingsFile());
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(Text);
        ASSERT_TRUE(File.flush());
        // Qt keeps a settings file it has read until its size or time
        // changes; a file of the same size written within the clock's tick
        // would be taken for the one before. Each gets a time of its own.
        static int Writes = 0;
        ASSERT_TRUE(File.setFileTime(QDateTime::currentDateTime().addSecs(++Writes),
                                     QFileDevice::FileModificationTime));
    }
};

TEST_F(TOddsSettingsTest, KeepsTheFieldsTheModeAndThePlaceBetweenStarts) {
    ASSERT_TRUE(SettingsFile().endsWith(QStringLiteral("/orvane-sim/orvane-sim.conf")));
    EXPECT_TRUE(SettingsFile().startsWith(QDir::tempPath())) << "never the user's own file";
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
    ASSERT_TRUE(QFile::exists(SettingsFile()));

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
    QSettings File(SettingsFile(), QSettings::IniFormat);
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
    EXPECT_FALSE(Odds->Budget->Sweep->Progress->isHidden());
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
        // One past the last value each takes, and one below the first.
        "[OddsWindow]\nPrice=2147483648\nStonePrice=1000000000000001\n"
        "Budget=9223372036854775808\nRuns=1000001\nChartMode=4\nChartPlan=2\nX=1048577\nY=0\n"
        "Width=1048577\nHeight=600\n",
        "[OddsWindow]\nPrice=-1\nStonePrice=-1\nBudget=-1\nRuns=0\nChartMode=-1\nChartPlan=-1\n"
        "X=0\nY=-1048577\nWidth=0\nHeight=0\n",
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

// Each kept number from the file as it is read, at the edges of what it
// takes: its first and last values are kept, one past either is damage and
// left out.
TEST_F(TOddsSettingsTest, EachKeptNumberIsTakenFromItsFirstToItsLastValue) {
    using TKept = std::optional<QString> (*)(const TOddsSettings&);
    const TKept Price = [](const TOddsSettings& Kept) { return Kept.PriceText; };
    const TKept StonePrice = [](const TOddsSettings& Kept) { return Kept.StonePriceText; };
    const TKept Budget = [](const TOddsSettings& Kept) { return Kept.BudgetText; };
    const TKept Runs = [](const TOddsSettings& Kept) { return Kept.RunsText; };
    const TKept Mode = [](const TOddsSettings& Kept) {
        return Kept.ChartMode ? std::optional(QString::number(int(*Kept.ChartMode))) : std::nullopt;
    };
    const TKept Plan = [](const TOddsSettings& Kept) {
        return Kept.ChartPlan ? std::optional(QString::number(int(*Kept.ChartPlan))) : std::nullopt;
    };
    // The place is kept whole or not at all: its other three values are
    // good ones.
    const TKept Place = [](const TOddsSettings& Kept) -> std::optional<QString> {
        if (!Kept.Place)
            return std::nullopt;
        return QStringLiteral("%1,%2,%3,%4")
            .arg(Kept.Place->x())
            .arg(Kept.Place->y())
            .arg(Kept.Place->width())
            .arg(Kept.Place->height());
    };
    const struct {
        const char* Lines;
        TKept Read;
        const char* Kept; // nullptr: left out
    } Cases[] = {
        {"Price=0", Price, "0"},
        {"Price=-1", Price, nullptr},
        {"Price=2147483647", Price, "2147483647"},
        {"Price=2147483648", Price, nullptr},
        // The price is read as the field reads it, hexadecimal too.
        {"Price=$7FFFFFFF", Price, "$7FFFFFFF"},
        {"Price=$80000000", Price, nullptr},
        {"StonePrice=0", StonePrice, "0"},
        {"StonePrice=-1", StonePrice, nullptr},
        {"StonePrice=1000000000000000", StonePrice, "1000000000000000"},
        {"StonePrice=1000000000000001", StonePrice, nullptr},
        {"Budget=0", Budget, "0"},
        {"Budget=-1", Budget, nullptr},
        {"Budget=9223372036854775807", Budget, "9223372036854775807"},
        {"Budget=9223372036854775808", Budget, nullptr},
        {"Runs=0", Runs, nullptr},
        {"Runs=1", Runs, "1"},
        {"Runs=1000000", Runs, "1000000"},
        {"Runs=1000001", Runs, nullptr},
        {"ChartMode=-1", Mode, nullptr},
        {"ChartMode=0", Mode, "0"},
        {"ChartMode=3", Mode, "3"},
        {"ChartMode=4", Mode, nullptr},
        {"ChartPlan=-1", Plan, nullptr},
        {"ChartPlan=0", Plan, "0"},
        {"ChartPlan=1", Plan, "1"},
        {"ChartPlan=2", Plan, nullptr},
        {"X=-1048577\nY=0\nWidth=100\nHeight=100", Place, nullptr},
        {"X=-1048576\nY=0\nWidth=100\nHeight=100", Place, "-1048576,0,100,100"},
        {"X=1048576\nY=0\nWidth=100\nHeight=100", Place, "1048576,0,100,100"},
        {"X=1048577\nY=0\nWidth=100\nHeight=100", Place, nullptr},
        {"X=0\nY=-1048577\nWidth=100\nHeight=100", Place, nullptr},
        {"X=0\nY=-1048576\nWidth=100\nHeight=100", Place, "0,-1048576,100,100"},
        {"X=0\nY=1048576\nWidth=100\nHeight=100", Place, "0,1048576,100,100"},
        {"X=0\nY=1048577\nWidth=100\nHeight=100", Place, nullptr},
        {"X=0\nY=0\nWidth=0\nHeight=100", Place, nullptr},
        {"X=0\nY=0\nWidth=1\nHeight=100", Place, "0,0,1,100"},
        {"X=0\nY=0\nWidth=1048576\nHeight=100", Place, "0,0,1048576,100"},
        {"X=0\nY=0\nWidth=1048577\nHeight=100", Place, nullptr},
        {"X=0\nY=0\nWidth=100\nHeight=0", Place, nullptr},
        {"X=0\nY=0\nWidth=100\nHeight=1", Place, "0,0,100,1"},
        {"X=0\nY=0\nWidth=100\nHeight=1048576", Place, "0,0,100,1048576"},
        {"X=0\nY=0\nWidth=100\nHeight=1048577", Place, nullptr},
        // No field takes a longer text than 19 characters.
        {"Runs=0000000000000000001", Runs, "0000000000000000001"},
        {"Runs=00000000000000000001", Runs, nullptr},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Lines);
        Write((std::string("[OddsWindow]\n") + Case.Lines + "\n").c_str());
        const std::optional<QString> Kept = Case.Read(TOddsSettings::Load());
        if (Case.Kept)
            EXPECT_EQ(Kept, QString::fromUtf8(Case.Kept));
        else
            EXPECT_FALSE(Kept.has_value()) << Kept->toStdString();
    }
}

} // namespace
