/*
 * Pins the rules of the four refine modes: the chance tables, what a failure does to the next
 * target level, and the exact texts of every attempt. ModeRule gives the rule record of a mode,
 * and DrawRange, DrawSucceeds, TargetAfterFailure and FailureText work from that record or its
 * fail rule. Target levels run from 1 to MaxLevel, while tables and expected lists start at index
 * 0, so level T is found at T - 1. The texts are compared byte for byte, down to double blanks and
 * look-alike letters.
 */
#include "rules/RefineRules.h"

#include <gtest/gtest.h>

#include <string>

TEST(RefineRules, TablesAndRules) {
    // In the first three tables an entry is the highest winning draw out of 100, so 5 stands for
    // the six draws 0 to 5, or 6 %. In the creation table an entry is the range itself, of which
    // two draws win: 4645 gives a chance of 2/4645.
    const TChanceTable NoStones = {50, 30, 30, 30, 30, 30, 30, 30, 25, 20, 11, 5};
    const TChanceTable Heavenly = {65, 45, 45, 45, 45, 45, 45, 45, 40, 35, 27, 20};
    const TChanceTable Underground = {54, 34, 34, 34, 34, 34, 34, 34, 29, 24, 16, 9};
    const TChanceTable Creation = {3, 4, 10, 25, 60, 130, 215, 405, 750, 1370, 2525, 4645};
    EXPECT_EQ(ModeRule(rmNoStones).Table, NoStones);
    EXPECT_EQ(ModeRule(rmHeavenlyStone).Table, Heavenly);
    EXPECT_EQ(ModeRule(rmUndergroundStone).Table, Underground);
    EXPECT_EQ(ModeRule(rmCreationStone).Table, Creation);

    EXPECT_EQ(ModeRule(rmNoStones).Fail, frRestart);
    EXPECT_EQ(ModeRule(rmHeavenlyStone).Fail, frRestart);
    EXPECT_EQ(ModeRule(rmUndergroundStone).Fail, frStepBack);
    EXPECT_EQ(ModeRule(rmCreationStone).Fail, frStay);
    EXPECT_FALSE(ModeRule(rmNoStones).ReportsStoneCost);
    EXPECT_TRUE(ModeRule(rmHeavenlyStone).ReportsStoneCost);
    EXPECT_TRUE(ModeRule(rmUndergroundStone).ReportsStoneCost);
    EXPECT_TRUE(ModeRule(rmCreationStone).ReportsStoneCost);
}

TEST(RefineRules, DrawRulesAtTheirBoundaries) {
    const TModeRule& NoStones = ModeRule(rmNoStones);
    // The percentage modes draw below 100 at every level, and only the winning bound comes from
    // the table. Level 12 has the entry 5, so 5 wins and 6 loses.
    EXPECT_EQ(DrawRange(NoStones, 12), 100u);
    EXPECT_TRUE(DrawSucceeds(NoStones, 1, 50)); // at most, not below
    EXPECT_FALSE(DrawSucceeds(NoStones, 1, 51));
    EXPECT_TRUE(DrawSucceeds(NoStones, 12, 5));
    EXPECT_FALSE(DrawSucceeds(NoStones, 12, 6));

    const TModeRule& Creation = ModeRule(rmCreationStone);
    // Here the table entry sets the range, and the winning draws stay 0 and 1 at each level. At
    // level 1 that is two draws out of three.
    EXPECT_EQ(DrawRange(Creation, 1), 3u);
    EXPECT_EQ(DrawRange(Creation, 12), 4645u);
    EXPECT_TRUE(DrawSucceeds(Creation, 12, 0));
    EXPECT_TRUE(DrawSucceeds(Creation, 12, 1));
    EXPECT_FALSE(DrawSucceeds(Creation, 12, 2));
}

TEST(RefineRules, NextTargetAfterFailure) {
    struct TCase {
        TFailRule Rule;
        int Target, Start, Next;
    };
    // Restart goes to Start + 1 whatever the target was. Step back goes one down but never below
    // Start + 1: with Start 5, target 8 becomes 7, while target 6 stays 6. Stay keeps the target,
    // so 12 remains 12.
    const TCase Cases[] = {
        {frRestart, 1, 0, 1},  {frRestart, 7, 0, 1},  {frRestart, 7, 5, 6},
        {frRestart, 6, 5, 6},  {frStepBack, 7, 0, 6}, {frStepBack, 2, 0, 1},
        {frStepBack, 1, 0, 1}, {frStepBack, 6, 5, 6}, {frStepBack, 8, 5, 7},
        {frStay, 1, 0, 1},     {frStay, 12, 3, 12},   {frRestart, 12, 11, 12},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(TargetAfterFailure(Case.Rule, Case.Target, Case.Start), Case.Next)
            << "rule " << Case.Rule << " t " << Case.Target << " S " << Case.Start;
}

TEST(RefineRules, EveryAttemptTextByteForByte) {
    // Each written out whole: two blanks before the plus sign, none after it.
    const std::string Successes[MaxLevel] = {
        "Усовершенствование прошло успешно!  +1",  "Усовершенствование прошло успешно!  +2",
        "Усовершенствование прошло успешно!  +3",  "Усовершенствование прошло успешно!  +4",
        "Усовершенствование прошло успешно!  +5",  "Усовершенствование прошло успешно!  +6",
        "Усовершенствование прошло успешно!  +7",  "Усовершенствование прошло успешно!  +8",
        "Усовершенствование прошло успешно!  +9",  "Усовершенствование прошло успешно!  +10",
        "Усовершенствование прошло успешно!  +11", "Усовершенствование прошло успешно!  +12",
    };
    // Levels 10 to 12 check that a two-digit number is written in full.
    for (int T = 1; T <= MaxLevel; ++T)
        EXPECT_EQ(SuccessText(T), Successes[T - 1]) << "success at " << T;

    // The texts differ in punctuation as well as in words: these three have one blank between the
    // sentences and a full stop at the end, unlike the text for level 1 below.
    const std::string ToZero = "Не удалось усовершенствовать. Уровень совершенства упал до 0.";
    const std::string ByOne = "Не удалось усовершенствовать. Уровень совершенства снижен на 1.";
    const std::string Same = "Не удалось усовершенствовать. Уровень совершенства не изменился.";
    // Two blanks after the first full stop, no closing one.
    const std::string AtOne =
        "\xD0\x9D\xD0\xB5 \xD1\x83\xD0\xB4\xD0\xB0\xD0\xBB\xD0\xBE\xD1\x81\xD1\x8C "
        "\xD1\x83\xD1\x81\xD0\xBE\xD0\xB2\xD0\xB5\xD1\x80\xD1\x88\xD0\xB5\xD0\xBD\xD1\x81\xD1\x82"
        "\xD0\xB2\xD0\xBE\xD0\xB2\xD0\xB0\xD1\x82\xD1\x8C.  "
        "\xD0\xA3\xD1\x80\xD0\xBE\xD0\xB2\xD0\xB5"
        "\xD0\xBD\xD1\x8C \xD1\x81\xD0\xBE\xD0\xB2\xD0\xB5\xD1\x80\xD1\x88\xD0\xB5\xD0\xBD\xD1\x81"
        "\xD1\x82\xD0\xB2\xD0\xB0 \xD0\xBD\xD0\xB5 \xD0\xB8\xD0\xB7\xD0\xBC\xD0\xB5\xD0\xBD\xD0\xB8"
        "\xD0\xBB\xD1\x81\xD1\x8F";

    // The failure text of every mode at every target level 1 .. 12.
    struct TCase {
        TRefineMode Mode;
        std::string Tag;
        std::string Failures[MaxLevel];
    };
    // A failure at target 1 has no level to lose, so three modes share a text of their own there.
    // The creation mode never loses a level and uses its usual text at level 1 too.
    const TCase Cases[] = {
        {rmNoStones,
         "[без камней]",
         {AtOne, ToZero, ToZero, ToZero, ToZero, ToZero, ToZero, ToZero, ToZero, ToZero, ToZero,
          ToZero}},
        {rmHeavenlyStone,
         "[небесный камень]",
         {AtOne, ToZero, ToZero, ToZero, ToZero, ToZero, ToZero, ToZero, ToZero, ToZero, ToZero,
          ToZero}},
        {rmUndergroundStone,
         "[подземный камень]",
         {AtOne, ByOne, ByOne, ByOne, ByOne, ByOne, ByOne, ByOne, ByOne, ByOne, ByOne, ByOne}},
        {rmCreationStone,
         "[камень мироздания]",
         {Same, Same, Same, Same, Same, Same, Same, Same, Same, Same, Same, Same}},
    };
    // The text depends on the mode and the target level alone; no start level is passed in, even
    // though a climb that starts higher does not really fall to 0.
    for (const TCase& Case : Cases) {
        const TModeRule& Rule = ModeRule(Case.Mode);
        for (int T = 1; T <= MaxLevel; ++T)
            EXPECT_EQ(FailureText(Rule, T), Case.Failures[T - 1])
                << "mode " << Case.Mode << ", failure at " << T;
        EXPECT_EQ(Rule.Tag, Case.Tag);
        // The doubled backslashes are C++ escapes; the text itself has single ones.
        EXPECT_EQ(Rule.AttemptsPrefix, Case.Tag + " Попыток\\Миражей\\Камней: ");
    }

    // "Cтоимость миражей" starts with a Latin C; "Стоимость камней" with a Cyrillic Es.
    EXPECT_EQ(ModeRule(rmNoStones).CostPrefix, "[без камней] C\xD1\x82оимость миражей: ");
    // The two letters look the same on screen, so the Cyrillic one is spelled out in bytes.
    // Retyping the word could swap them unnoticed, and the comparison would then fail.
    EXPECT_EQ(ModeRule(rmHeavenlyStone).CostPrefix, "[небесный камень] \xD0\xA1тоимость камней: ");
    EXPECT_EQ(ModeRule(rmUndergroundStone).CostPrefix,
              "[подземный камень] \xD0\xA1тоимость камней: ");
    EXPECT_EQ(ModeRule(rmCreationStone).CostPrefix,
              "[камень мироздания] \xD0\xA1тоимость камней: ");
}

// Compares addresses, not contents: repeated calls must return a view of the same stored
// characters, not of a string built anew each time. Callers can then recognise a text by its
// pointer.
TEST(RefineRules, SuccessTextIsOneObjectPerLevel) {
    EXPECT_EQ(SuccessText(3).data(), SuccessText(3).data());
    EXPECT_NE(SuccessText(3).data(), SuccessText(4).data());
}
