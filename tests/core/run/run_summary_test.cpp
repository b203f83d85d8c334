/*
 * Checks the numbers and texts a run's summary is made of: the stone cost, the mirage cost and the
 * two lines that show them. Number formatting is pinned first on its own, then through the lines
 * from MakeSummary, so a failure in both points to the formatting. The decimal separator depends
 * on the locale, so a test that compares a fractional cost sets a locale first and keeps that
 * object alive through the comparisons.
 */
#include "run/RunSummary.h"
#include "tests/support/ProcessLocale.h"
#include "tests/support/StoneCostTexts.h"
#include "text/DecimalSeparator.h"
#include "text/GeneralFormat.h"

#include <gtest/gtest.h>

#include <iterator>
#include <limits>
#include <string>
#include <vector>

using ScopedLocale = TScopedNumericLocale;

TEST(RunSummary, StoneCostInGeneralFormat) {
    ScopedLocale Locale("C");
    struct TCase {
        std::int64_t Attempts;
        const char* Text;
    };
    const TCase Cases[] = {
        {0, "0"},
        {1, "6.69"},
        {3, "20.07"},
        {100, "669"},
        {7, "46.83"},
        {6136407, "41052562.83"},
        {31500000, "210735000"},
        {1000000000000000, "6690000000000000"},
        {123456789012345, "825925918492588"}, // 15 significant digits, rounded
        // Still fixed-point with an integer part of 20 digits, its last ones zeros.
        {std::numeric_limits<std::int64_t>::max(), "61704358926558500000"},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(FormatGeneral(StoneCostOf(Case.Attempts)), Case.Text) << Case.Attempts;
    EXPECT_EQ(FormatGeneral(0.000123), "0.000123");
    EXPECT_EQ(FormatGeneral(-2.5), "-2.5");
    // The sum is 0.30000000000000004 as a double; 15 significant digits hide the error.
    EXPECT_EQ(FormatGeneral(0.1 + 0.2), "0.3");
    EXPECT_EQ(FormatGeneral(999999999999999.9), "1000000000000000"); // rounding carries
}

// The window runs with the process locale taken from the environment, where
// the C library's own number formatting writes the locale's separator.
TEST(RunSummary, StoneCostUnderTheProcessLocale) {
    // Copied into a vector so that one more case can join the shared table.
    std::vector<TStoneCostText> Cases(std::begin(StoneCostTexts), std::end(StoneCostTexts));
    // 15 significant digits
    Cases.push_back({1234567890123, "8259259184922,87", "8259259184922.87"});
    for (const TTestLocale& Locale : TestLocales) {
        TProcessLocale Process(Locale.Name);
        // An assertion that ends the whole test: under a locale that was not applied, the
        // comparisons below would check the wrong separator.
        ASSERT_TRUE(Process.Applied) << MissingLocaleMessage(Locale.Name);
        for (const TStoneCostText& Case : Cases)
            EXPECT_EQ(FormatGeneral(StoneCostOf(Case.Attempts)), Case.In(Locale))
                << Locale.Name << ", " << Case.Attempts << " attempts";
    }
    // 44 attempts give 44 * 6.69 = 294.36, shown with a comma, and 44 * 40000 = 1760000.
    TProcessLocale Russian("ru_RU.UTF-8");
    EXPECT_EQ(MakeSummary(rmUndergroundStone, 44, 40000).CostLine,
              "[подземный камень] Стоимость камней: 294,36 руб, Cтоимость миражей: 1760000");
}

TEST(RunSummary, DecimalSeparatorFollowsTheUserLocale) {
    {
        ScopedLocale Locale("ru_RU.UTF-8");
        EXPECT_EQ(UserDecimalSeparator(), ',');
        EXPECT_EQ(FormatGeneral(StoneCostOf(1)), "6,69");
        // A whole cost shows neither a separator nor trailing zeros.
        EXPECT_EQ(FormatGeneral(StoneCostOf(100)), "669");
    }
    {
        ScopedLocale Locale("C");
        EXPECT_EQ(UserDecimalSeparator(), '.');
    }
    {
        ScopedLocale Locale("en_US.UTF-8");
        EXPECT_EQ(UserDecimalSeparator(), '.');
    }
}

TEST(RunSummary, LinesOfEveryMode) {
    ScopedLocale Locale("ru_RU.UTF-8");
    struct TCase {
        TRefineMode Mode;
        std::int64_t Attempts;
        std::int32_t Price;
        const char* AttemptsLine;
        const char* CostLine;
    };
    // Without stones the cost line has no stone part. The lowest price is written as a difference
    // because 2147483648 does not fit an int.
    const TCase Cases[] = {
        {rmNoStones, 6136407, 40000, "[без камней] Попыток\\Миражей\\Камней: 6136407",
         "[без камней] Cтоимость миражей: 245456280000"},
        {rmHeavenlyStone, 3, 40000, "[небесный камень] Попыток\\Миражей\\Камней: 3",
         "[небесный камень] Стоимость камней: 20,07 руб, Cтоимость миражей: 120000"},
        {rmUndergroundStone, 100, 0, "[подземный камень] Попыток\\Миражей\\Камней: 100",
         "[подземный камень] Стоимость камней: 669 руб, Cтоимость миражей: 0"},
        {rmCreationStone, 1, -5, "[камень мироздания] Попыток\\Миражей\\Камней: 1",
         "[камень мироздания] Стоимость камней: 6,69 руб, Cтоимость миражей: -5"},
        {rmNoStones, 2, -2147483647 - 1, "[без камней] Попыток\\Миражей\\Камней: 2",
         "[без камней] Cтоимость миражей: -4294967296"},
    };
    for (const TCase& Case : Cases) {
        const TRunSummary Summary = MakeSummary(Case.Mode, Case.Attempts, Case.Price);
        EXPECT_EQ(Summary.AttemptsLine, Case.AttemptsLine);
        EXPECT_EQ(Summary.CostLine, Case.CostLine);
        // Attempts is 64-bit, so Price is widened before the multiplication; 6136407 * 40000 would
        // not fit 32 bits.
        EXPECT_EQ(Summary.MirageCost, Case.Attempts * Case.Price);
        EXPECT_FALSE(Summary.MirageCostOverflow);
    }
    EXPECT_EQ(MakeSummary(rmNoStones, 5, 1).StoneCost, 0.0);
    // Exact equality of doubles: a cost computed with different rounding than StoneCostOf would
    // fail here.
    EXPECT_EQ(MakeSummary(rmHeavenlyStone, 5, 1).StoneCost, StoneCostOf(5));
}

TEST(RunSummary, MirageCostNeverWraps) {
    constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
    // Exactly the largest value is still a number.
    EXPECT_EQ(MakeSummary(rmNoStones, Max, 1).CostLine,
              "[без камней] Cтоимость миражей: 9223372036854775807");

    // 2^33 * (2^31 - 1) = 2^64 - 2^33, which would wrap to -8589934592 in 64 bits.
    const TRunSummary Above = MakeSummary(rmNoStones, std::int64_t(1) << 33, 2147483647);
    EXPECT_TRUE(Above.MirageCostOverflow);
    EXPECT_EQ(Above.MirageCost, Max);
    EXPECT_EQ(Above.CostLine, "[без камней] Cтоимость миражей: Более 9223372036854775807");
    // Max / 2 + 1 is 2^62, so doubling it gives 2^63, just one above the largest value.
    const TRunSummary JustAbove = MakeSummary(rmCreationStone, Max / 2 + 1, 2);
    // Only the mirage part is searched for, since this mode's line also holds a stone cost and no
    // locale is set here.
    EXPECT_NE(JustAbove.CostLine.find("Cтоимость миражей: Более 9223372036854775807"),
              std::string::npos);

    // Below the smallest value the exact product, not a wrapped one.
    const TRunSummary Below = MakeSummary(rmNoStones, std::int64_t(1) << 33, -2147483647 - 1);
    // The product is 2^33 * -2^31 = -2^64, which would wrap to a harmless-looking 0. The flag is
    // set in this direction too, though the text carries the exact number instead of a bound.
    EXPECT_TRUE(Below.MirageCostOverflow);
    EXPECT_EQ(Below.CostLine, "[без камней] Cтоимость миражей: -18446744073709551616");
}
