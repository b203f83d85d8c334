// The results the player tells the guide: each moves the item by the game's
// rules (a failure without a stone or with the heavenly one drops it to 0,
// with the underground one by a level but never below 0, with the stone of
// creation it stays) and the money by the attempt's price; undo takes the
// last one back; the list follows.

#include "tests/ui/guidewindow/GuideWindowSupport.h"

#include "ui/look/StoneLook.h"

namespace {

using namespace guidetest;

struct TResultCase {
    int Level;
    TRefineMode Mode;
    bool Success;
    int LevelAfter;
    std::int64_t Price;
};

// At +7, at +1 and at 0 of the climb 0 -> 10, in every mode.
const TResultCase ResultCases[] = {
    {7, rmNoStones, true, 8, MirageOnly},
    {7, rmNoStones, false, 0, MirageOnly},
    {7, rmHeavenlyStone, true, 8, MirageAndStone},
    {7, rmHeavenlyStone, false, 0, MirageAndStone},
    {7, rmUndergroundStone, true, 8, MirageAndStone},
    {7, rmUndergroundStone, false, 6, MirageAndStone},
    {7, rmCreationStone, true, 8, MirageAndStone},
    {7, rmCreationStone, false, 7, MirageAndStone},
    {1, rmNoStones, false, 0, MirageOnly},
    {1, rmUndergroundStone, false, 0, MirageAndStone},
    {1, rmCreationStone, false, 1, MirageAndStone},
    {0, rmNoStones, false, 0, MirageOnly},
    {0, rmHeavenlyStone, false, 0, MirageAndStone},
    {0, rmUndergroundStone, false, 0, MirageAndStone},
    {0, rmCreationStone, false, 0, MirageAndStone},
    {0, rmHeavenlyStone, true, 1, MirageAndStone},
};

constexpr std::int64_t StartMoney = 30'000'000;

TEST_F(TGuideWindowTest, EachResultMovesTheItemByTheGamesRulesAndUndoTakesItBack) {
    TGuideWindow* Guide = Open();
    ASSERT_NE(Guide, nullptr);
    for (const TResultCase& Case : ResultCases) {
        SCOPED_TRACE(testing::Message() << "+" << Case.Level << " " << Case.Mode
                                        << (Case.Success ? " success" : " failure"));
        const std::string Level = std::to_string(Case.Level);
        Fill(Guide, {.Level = Level.c_str()});
        ASSERT_TRUE(Guide->Advice->Shown().has_value());
        // The stone the player really used, where it is not the advised one.
        Guide->Advice->Choices[Case.Mode]->click();
        ASSERT_EQ(Guide->Advice->ChosenMode(), Case.Mode);
        (Case.Success ? Guide->Results->SuccessButton : Guide->Results->FailureButton)->click();

        const std::int64_t MoneyAfter = StartMoney - Case.Price;
        EXPECT_EQ(Guide->Fields->LevelEdit->text(), QString::number(Case.LevelAfter));
        EXPECT_EQ(Guide->Fields->MoneyEdit->text(), QString::number(MoneyAfter));
        ASSERT_EQ(Guide->Attempts().size(), 1u);
        const TGuideAttempt& Told = Guide->Attempts().back();
        EXPECT_EQ(Told.Before, (TClimbState{Case.Level, StartMoney}));
        EXPECT_EQ(Told.After, (TClimbState{Case.LevelAfter, MoneyAfter}));
        EXPECT_EQ(Told.Mode, Case.Mode);
        EXPECT_EQ(Told.Success, Case.Success);
        // It answers again at once, for where the item is now.
        ASSERT_TRUE(Guide->Advice->Shown().has_value());
        EXPECT_EQ(Guide->Advice->Shown()->Level, Case.LevelAfter);
        EXPECT_EQ(Guide->Advice->Shown()->Money, MoneyAfter);
        EXPECT_EQ(Told.ChanceAfter, Guide->Advice->Shown()->BestChance);
        EXPECT_FALSE(Guide->Sweeping()) << "a result only reads the tables";

        ASSERT_EQ(Guide->List->Table->rowCount(), 1);
        EXPECT_EQ(CellText(Guide, 0, TAttemptList::acLevels),
                  QStringLiteral("+%1 → +%2").arg(Case.Level).arg(Case.LevelAfter));
        EXPECT_EQ(CellText(Guide, 0, TAttemptList::acStone), stonelook::Letter(Case.Mode));
        EXPECT_EQ(CellText(Guide, 0, TAttemptList::acMoney),
                  QString::fromStdString(GroupDigits(std::to_string(MoneyAfter))));
        EXPECT_EQ(CellText(Guide, 0, TAttemptList::acChance),
                  PercentText(Guide->Advice->Shown()->BestChance));

        Guide->Results->UndoButton->click();
        EXPECT_EQ(Guide->Fields->LevelEdit->text(), Level.c_str());
        EXPECT_EQ(Guide->Fields->MoneyEdit->text(), QString::number(StartMoney));
        EXPECT_TRUE(Guide->Attempts().empty());
        EXPECT_EQ(Guide->List->Table->rowCount(), 0);
        EXPECT_FALSE(Guide->Results->UndoButton->isEnabled());
        ASSERT_TRUE(Guide->Advice->Shown().has_value());
        EXPECT_EQ(Guide->Advice->Shown()->Level, Case.Level);
    }
}

TEST_F(TGuideWindowTest, UndoTakesResultsBackNewestFirstAndTheGoalReachedEndsTheResults) {
    TGuideWindow* Guide = Open();
    Fill(Guide, {.Level = "8"});
    QPushButton* const Success = Guide->Results->SuccessButton;
    QPushButton* const Failure = Guide->Results->FailureButton;
    // With the advised stones: a success, a failure, then successes up to
    // +10, ten at the most wherever the failure left the item.
    Success->click();
    Failure->click();
    for (int Left = 10; Left > 0 && Success->isEnabled(); --Left)
        Success->click();
    const std::vector<TGuideAttempt> Told = Guide->Attempts();
    ASSERT_GE(Told.size(), 3u);
    for (std::size_t Next = 1; Next < Told.size(); ++Next)
        EXPECT_EQ(Told[Next].Before, Told[Next - 1].After) << Next;
    EXPECT_EQ(Told.back().After.Level, 10);
    EXPECT_EQ(Told.back().ChanceAfter, 1);
    const int Last = int(Told.size()) - 1;
    EXPECT_EQ(CellText(Guide, Last, TAttemptList::acChance), QStringLiteral("100 %"));
    EXPECT_EQ(Guide->Advice->Message->text(), QStringLiteral("Цель +10 достигнута."));
    EXPECT_FALSE(Success->isEnabled());
    EXPECT_FALSE(Failure->isEnabled());
    EXPECT_TRUE(Guide->Results->UndoButton->isEnabled());

    for (int Left = Last; Left >= 0; --Left) {
        Guide->Results->UndoButton->click();
        ASSERT_EQ(Guide->Attempts().size(), std::size_t(Left));
        EXPECT_EQ(Guide->Fields->LevelEdit->text(), QString::number(Told[Left].Before.Level));
        EXPECT_EQ(Guide->Fields->MoneyEdit->text(), QString::number(Told[Left].Before.Money));
        EXPECT_EQ(Guide->List->Table->rowCount(), Left);
        EXPECT_TRUE(Success->isEnabled());
    }

    Success->click();
    Guide->List->ClearButton->click();
    EXPECT_TRUE(Guide->Attempts().empty());
    EXPECT_EQ(Guide->List->Table->rowCount(), 0);
    EXPECT_FALSE(Guide->Results->UndoButton->isEnabled());
    EXPECT_EQ(Guide->Fields->LevelEdit->text(), QStringLiteral("9"))
        << "the item stays where it is";
}

} // namespace
