// What the guide says at a state: the core's advice for the climb 0 -> goal
// entered at the item's level, the stone in its colour and in words, each
// stone's chance; the warning under the user's threshold; no attempt the
// money pays for; fields that hold no valid value; and a long sweep, which
// runs on a worker thread while the window stays served.

#include "tests/ui/guidewindow/GuideWindowSupport.h"

#include "advice/Advice.h"
#include "ui/look/StoneLook.h"

#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace guidetest;

struct TAdviceCase {
    TGuideFieldTexts Texts;
    int Goal;
    int Level;
    std::int64_t Money;
    std::int64_t MiragePrice;
    std::int64_t StonePrice;
};

const TAdviceCase AdviceCases[] = {
    {{}, 10, 7, 30'000'000, 40'000, 200'000},
    {{"12", "8", "2000000000", "40000", "1000000"}, 12, 8, 2'000'000'000, 40'000, 1'000'000},
    {{"4", "0", "500000", "40000", "200000"}, 4, 0, 500'000, 40'000, 200'000},
    {{"10", "9", "1000000", "40000", "200000"}, 10, 9, 1'000'000, 40'000, 200'000},
    {{"1", "0", "50000", "40000", "0"}, 1, 0, 50'000, 40'000, 0},
    // Only a mirage is paid for: the stones are beyond the money.
    {{"10", "3", "200000", "40000", "200000"}, 10, 3, 200'000, 40'000, 200'000},
};

TEST_F(TGuideWindowTest, ShowsTheCoresAdviceForTheSameStateOfTheClimbFromZero) {
    TGuideWindow* Guide = Open();
    for (const TAdviceCase& Case : AdviceCases) {
        SCOPED_TRACE(testing::Message()
                     << "0 -> " << Case.Goal << " at +" << Case.Level << " with " << Case.Money);
        Fill(Guide, Case.Texts);
        const auto Tables =
            SweepAdviceTables({0,
                               Case.Goal,
                               TRefinePrices::OneStonePrice(Case.MiragePrice, Case.StonePrice),
                               Case.Money,
                               {}});
        ASSERT_TRUE(Tables);
        const std::optional<TAdvice> Expected = Advise(*Tables, Case.Level, Case.Money);
        ASSERT_TRUE(Expected && Expected->Best);
        const TAdvicePanel* Shown = Guide->Advice;
        ASSERT_TRUE(Shown->Shown().has_value());
        const TRefineMode Best = *Expected->Best;
        EXPECT_EQ(Shown->Shown()->Best, Best);
        EXPECT_EQ(Shown->NextAttempt->text(),
                  QStringLiteral("Попытка +%1 → +%2").arg(Case.Level).arg(Case.Level + 1));
        EXPECT_EQ(Shown->StoneWords->text(), stonelook::Name(Best));
        EXPECT_EQ(Shown->StoneBadge->text(), stonelook::Letter(Best));
        EXPECT_EQ(Shown->StoneBadge->palette().color(QPalette::Window), stonelook::Colour(Best));
        EXPECT_EQ(Shown->StoneWords->palette().color(QPalette::WindowText),
                  stonelook::Colour(Best));
        EXPECT_EQ(Shown->BestChance->text(), QStringLiteral("Шанс дойти до +%1: %2")
                                                 .arg(Case.Goal)
                                                 .arg(PercentText(Expected->BestChance)));
        EXPECT_TRUE(Shown->Choices[Best]->isChecked());
        for (TRefineMode Mode : AllModes) {
            SCOPED_TRACE(Mode);
            EXPECT_EQ(Shown->Choices[Mode]->isEnabled(), Expected->Affordable[Mode]);
            EXPECT_EQ(Shown->ChoiceChances[Mode]->text(),
                      Expected->Affordable[Mode] ? PercentText(Expected->ModeChance[Mode])
                                                 : QStringLiteral("не хватает денег"));
        }
        EXPECT_EQ(Shown->CheapestPlanChance->text(), PercentText(Expected->CheapestPlanChance));
        EXPECT_TRUE(Guide->Results->SuccessButton->isEnabled());
        EXPECT_TRUE(Guide->Results->FailureButton->isEnabled());
    }
}

// The players' question, in the figures they were given.
TEST_F(TGuideWindowTest, AnItemAtSevenOfTenWithThirtyMillionTakesTheUndergroundStone) {
    TGuideWindow* Guide = Open();
    Fill(Guide);
    const QString Comma = UserDecimalSeparator() == ',' ? QStringLiteral(",") : QStringLiteral(".");
    const auto Percent = [&Comma](const char* Whole, const char* Decimals) {
        return QString::fromUtf8(Whole) + Comma + QString::fromUtf8(Decimals) +
               QStringLiteral(" %");
    };
    EXPECT_EQ(Guide->Advice->StoneWords->text(), QStringLiteral("подземный камень"));
    EXPECT_EQ(Guide->Advice->BestChance->text(),
              QStringLiteral("Шанс дойти до +10: ") + Percent("16", "82"));
    EXPECT_EQ(Guide->Advice->ChoiceChances[rmNoStones]->text(), Percent("13", "10"));
    EXPECT_EQ(Guide->Advice->ChoiceChances[rmHeavenlyStone]->text(), Percent("15", "84"));
    EXPECT_EQ(Guide->Advice->ChoiceChances[rmCreationStone]->text(), Percent("16", "80"));
}

TEST_F(TGuideWindowTest, WarnsOnlyWhileTheChanceIsBelowTheThreshold) {
    TGuideWindow* Guide = Open();
    Fill(Guide); // 16,82 %
    QLabel* const Warning = Guide->Advice->Warning;
    const QString Below17 = QStringLiteral("Шанс дойти до +10 ниже 17 %.");
    const struct {
        bool Asked;
        const char* Percent;
        QString Warning;
    } Cases[] = {
        {true, "17", Below17},    {true, "16", QString()},
        {false, "17", QString()}, {true, "99", QStringLiteral("Шанс дойти до +10 ниже 99 %.")},
        {true, "1", QString()},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Percent);
        Guide->Options->WarnBox->setChecked(Case.Asked);
        Guide->Options->WarningPercentEdit->setText(QString::fromUtf8(Case.Percent));
        EXPECT_EQ(Warning->text(), Case.Warning);
    }

    // A result that takes the chance below the threshold warns at once, and
    // its undo takes the warning away again.
    Guide->Options->WarnBox->setChecked(true);
    Guide->Options->WarningPercentEdit->setText(QStringLiteral("10"));
    EXPECT_TRUE(Warning->text().isEmpty());
    Guide->Advice->Choices[rmHeavenlyStone]->click();
    Guide->Results->FailureButton->click();
    ASSERT_EQ(Guide->Fields->LevelEdit->text(), QStringLiteral("0"));
    ASSERT_LT(Guide->Advice->Shown()->BestChance, 0.1);
    EXPECT_EQ(Warning->text(), QStringLiteral("Шанс дойти до +10 ниже 10 %."));
    Guide->Results->UndoButton->click();
    EXPECT_TRUE(Warning->text().isEmpty());

    // A threshold the field does not hold warns of nothing, and says why.
    for (const char* Wrong : {"0", ""}) {
        SCOPED_TRACE(Wrong);
        Guide->Options->WarningPercentEdit->setText(QString::fromUtf8(Wrong));
        EXPECT_TRUE(Warning->text().isEmpty());
        EXPECT_FALSE(Guide->Options->WarningPercentNote->text().isEmpty());
    }
}

TEST_F(TGuideWindowTest, SaysWhenTheMoneyPaysForNoAttempt) {
    TGuideWindow* Guide = Open();
    // A mirage costs 40 000: 39 999 pays for nothing, 40 000 for one
    // attempt without a stone.
    Fill(Guide, {.Money = "39999"});
    EXPECT_FALSE(Guide->Advice->Shown().has_value());
    EXPECT_EQ(Guide->Advice->Message->text(),
              QStringLiteral("денег не хватает ни на одну попытку"));
    EXPECT_FALSE(Guide->Results->SuccessButton->isEnabled());
    EXPECT_FALSE(Guide->Results->FailureButton->isEnabled());

    Guide->Fields->MoneyEdit->setText(QStringLiteral("40000"));
    WaitForTheSweep(Guide);
    ASSERT_TRUE(Guide->Advice->Shown().has_value());
    EXPECT_EQ(Guide->Advice->Shown()->Best, rmNoStones);
    EXPECT_TRUE(Guide->Results->SuccessButton->isEnabled());
    // The last mirage spent on a failure: nothing is left for another.
    Guide->Results->FailureButton->click();
    EXPECT_EQ(Guide->Fields->MoneyEdit->text(), QStringLiteral("0"));
    EXPECT_EQ(Guide->Advice->Message->text(),
              QStringLiteral("денег не хватает ни на одну попытку"));
    EXPECT_EQ(Guide->Attempts().back().ChanceAfter, 0);
    EXPECT_FALSE(Guide->Results->FailureButton->isEnabled());
}

// Each field at the first and last value it takes and one past each: the
// advice only for values it takes, a note naming the field otherwise.
TEST_F(TGuideWindowTest, TakesEachFieldWithinItsBoundsOnly) {
    TGuideWindow* Guide = Open();
    const struct {
        TDigitEdit* const TGuideFields::*Field;
        const char* Text;
        bool Taken;
        const char* Note;
    } Cases[] = {
        {&TGuideFields::GoalEdit, "1", true, ""},
        {&TGuideFields::GoalEdit, "12", true, ""},
        {&TGuideFields::GoalEdit, "0", false, "цель: от 1 до 12"},
        {&TGuideFields::GoalEdit, "13", false, "цель: от 1 до 12"},
        {&TGuideFields::LevelEdit, "0", true, ""},
        {&TGuideFields::LevelEdit, "12", false, "сейчас: не выше цели"},
        {&TGuideFields::LevelEdit, "10", true, ""}, // the goal, reached
        {&TGuideFields::LevelEdit, "11", false, "сейчас: не выше цели"},
        {&TGuideFields::LevelEdit, "13", false, "сейчас: от 0 до 12"},
        {&TGuideFields::LevelEdit, "-1", false, "сейчас: от 0 до 12"},
        {&TGuideFields::MoneyEdit, "0", true, ""},
        {&TGuideFields::MoneyEdit, "1000000000000000000", true, ""},
        {&TGuideFields::MoneyEdit, "1000000000000000001", false, "деньги: не больше 10¹⁸"},
        {&TGuideFields::MoneyEdit, "-1", false, "деньги: не меньше 0"},
        {&TGuideFields::MiragePriceEdit, "0", true, ""},
        {&TGuideFields::MiragePriceEdit, "2147483647", true, ""},
        {&TGuideFields::MiragePriceEdit, "2147483648", false, "мираж: не больше 2 147 483 647"},
        {&TGuideFields::MiragePriceEdit, "-1", false, "мираж: не меньше 0"},
        {&TGuideFields::StonePriceEdit, "0", true, ""},
        {&TGuideFields::StonePriceEdit, "1000000000000000", true, ""},
        {&TGuideFields::StonePriceEdit, "1000000000000001", false, "камень: не больше 10¹⁵"},
        {&TGuideFields::StonePriceEdit, "-1", false, "камень: не меньше 0"},
        {&TGuideFields::MoneyEdit, "12x", false, "деньги: не число"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        // At 0, so that every goal lies above the item.
        Fill(Guide, {.Level = "0"});
        (Guide->Fields->*Case.Field)->setText(QString::fromUtf8(Case.Text));
        WaitForTheSweep(Guide);
        EXPECT_EQ(Guide->Fields->Note->text(), QString::fromUtf8(Case.Note));
        const bool Answered =
            Guide->Advice->Shown().has_value() ||
            Guide->Advice->Message->text() == QStringLiteral("Цель +10 достигнута.") ||
            Guide->Advice->Message->text() == QStringLiteral("денег не хватает ни на одну попытку");
        EXPECT_EQ(Answered, Case.Taken) << Guide->Advice->Message->text().toStdString();
    }

    // An empty field asks for its value; an empty stone price is no mistake.
    Fill(Guide, {.Money = ""});
    EXPECT_EQ(Guide->Advice->Message->text(), QStringLiteral("Введите, сколько денег осталось."));
    EXPECT_TRUE(Guide->Fields->Note->text().isEmpty());
    Fill(Guide, {.StonePrice = ""});
    EXPECT_EQ(Guide->Advice->Message->text(),
              QStringLiteral("Введите цену камня: совет выбирает камень по ценам."));
    EXPECT_TRUE(Guide->Fields->Note->text().isEmpty());
}

// So much money that the tables' grid is coarser than the prices: the
// chances are lower bounds and say so; less money typed anew is swept on a
// grid of its own, exact again.
TEST_F(TGuideWindowTest, SaysWhereThePricesWereRoundedAndSweepsLessMoneyExactly) {
    TGuideWindow* Guide = Open();
    Fill(Guide, {.Goal = "12", .Level = "0", .Money = "100000000000000"});
    ASSERT_TRUE(Guide->Advice->Shown().has_value());
    EXPECT_TRUE(Guide->Advice->Shown()->Rounded);
    EXPECT_FALSE(Guide->Advice->RoundingNote->text().isEmpty());
    EXPECT_TRUE(Guide->Advice->BestChance->text().contains(QStringLiteral("не меньше")) ||
                Guide->Advice->BestChance->text().contains(QStringLiteral("> ")))
        << Guide->Advice->BestChance->text().toStdString();

    Guide->Fields->MoneyEdit->setText(QStringLiteral("30000000"));
    WaitForTheSweep(Guide);
    ASSERT_TRUE(Guide->Advice->Shown().has_value());
    EXPECT_FALSE(Guide->Advice->Shown()->Rounded);
    EXPECT_TRUE(Guide->Advice->RoundingNote->text().isEmpty());
    const auto Tables =
        SweepAdviceTables({0, 12, TRefinePrices::OneStonePrice(40'000, 200'000), 30'000'000, {}});
    ASSERT_TRUE(Tables);
    EXPECT_EQ(Guide->Advice->Shown()->BestChance, Advise(*Tables, 0, 30'000'000)->BestChance);
}

// A stand-in for the sweep that holds the worker until it is let go (or
// cancelled), so that the window can be watched while a sweep runs.
class THeldSweeper {
public:
    std::atomic<bool> Released{false};
    std::atomic<int> Calls{0};

    TAdviceSweep::TSweeper Sweeper() {
        return [this](const TBudgetClimb& Climb, TSweepControl* Control) {
            ++Calls;
            const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (!Released && std::chrono::steady_clock::now() < Deadline)
                if (!Control->Report(0))
                    return std::optional<TAdviceTables>();
                else
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return SweepAdviceTables(Climb, Control);
        };
    }
};

TEST_F(TGuideWindowTest, ALongSweepRunsOnAWorkerThreadWhileTheWindowIsServed) {
    THeldSweeper Held;
    TGuideWindow Guide({"10", "30000000", "40000", "200000"},
                       {std::chrono::milliseconds(0), Held.Sweeper(), false});
    Guide.Fields->LevelEdit->setText(QStringLiteral("7"));
    ASSERT_TRUE(Guide.Sweeping());
    EXPECT_EQ(Guide.Advice->Message->text(), QStringLiteral("Считается совет…"));
    EXPECT_FALSE(Guide.Advice->Progress->isHidden());
    EXPECT_FALSE(Guide.Advice->CancelButton->isHidden());
    EXPECT_FALSE(Guide.Results->SuccessButton->isEnabled());

    // The window's own events go on meanwhile.
    bool Served = false;
    QTimer::singleShot(20, &Guide, [&Served] { Served = true; });
    ASSERT_TRUE(WaitFor([&] { return Served; }, 10)) << "the window was not served";
    EXPECT_TRUE(Guide.Sweeping());

    Guide.Advice->CancelButton->click();
    EXPECT_FALSE(Guide.Sweeping());
    EXPECT_EQ(Guide.Advice->Message->text(), QStringLiteral("Расчёт отменён."));
    EXPECT_FALSE(Guide.Advice->AgainButton->isHidden());

    Guide.Advice->AgainButton->click();
    ASSERT_TRUE(Guide.Sweeping());
    Held.Released = true;
    ASSERT_TRUE(WaitFor([&] { return Guide.Advice->Shown().has_value(); }))
        << "the advice never came";
    EXPECT_EQ(Guide.Advice->Shown()->Best, rmUndergroundStone);
    EXPECT_TRUE(Guide.Results->SuccessButton->isEnabled());
    EXPECT_EQ(Held.Calls, 2) << "the first sweep, and the one asked for again";

    // Results, their undo, another stone and less money typed only read the
    // tables; more money than they cover sweeps anew.
    Guide.Results->SuccessButton->click();
    Guide.Results->FailureButton->click();
    Guide.Results->UndoButton->click();
    Guide.Fields->LevelEdit->setText(QStringLiteral("3"));
    Guide.Fields->MoneyEdit->setText(QStringLiteral("20000000"));
    EXPECT_EQ(Held.Calls, 2);
    EXPECT_FALSE(Guide.Sweeping());
    Guide.Fields->MoneyEdit->setText(QStringLiteral("40000000"));
    ASSERT_TRUE(WaitFor([&] { return Guide.Advice->Shown().has_value(); }))
        << "the advice never came";
    EXPECT_EQ(Held.Calls, 3);
    EXPECT_EQ(Guide.Advice->Shown()->Money, 40'000'000);
}

} // namespace
