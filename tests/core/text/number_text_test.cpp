/*
 * Checks how numbers are turned into text for people: reals without an exponent, digits grouped by
 * three, exact products of 64-bit counts, and chances as percentages. Expected results are written
 * out as literal texts, so rounding and separators are compared character by character. The
 * decimal separator of readable texts is an argument, while plain reals keep a point; the first
 * test repeats this under several process locales.
 */
#include "text/NumberText.h"

#include "tests/support/ProcessLocale.h"

#include <gtest/gtest.h>

TEST(NumberText, PlainRealsHaveFifteenSignificantDigitsAndAPoint) {
    struct TCase {
        double Value;
        const char* Text;
    };
    // Rounding happens at the fifteenth significant digit, and zeros fill the places after it:
    // 123456789012345678 becomes 123456789012346000. The sum 0.1 + 0.2 differs from 0.3 only in
    // its seventeenth digit, so it prints as 0.3. The last literal is closer to 1 than to any
    // other double and is already 1 when passed.
    const TCase Cases[] = {
        {0, "0"},
        {100.0 / 6, "16.6666666666667"},
        {161.624294802941, "161.624294802941"},
        {31528295.6130332, "31528295.6130332"},
        {0.1 + 0.2, "0.3"},
        {669, "669"},
        {-2.5, "-2.5"},
        {1.26113182452133e12, "1261131824521.33"},
        {123456789012345678.0, "123456789012346000"},
        {1.66809843955727e-22, "0.000000000000000000000166809843955727"},
        {0.999999999999999999, "1"},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(PlainReal(Case.Value), Case.Text);
    // Whatever the user's locale, and the process's after setlocale.
    for (const TTestLocale& Locale : TestLocales) {
        SCOPED_TRACE(Locale.Name);
        // Stops the test here with a message naming the locale, before the process is switched to
        // one that is not installed.
        ASSERT_TRUE(LocaleInstalled(Locale.Name)) << MissingLocaleMessage(Locale.Name);
        const TProcessLocale Scope(Locale.Name);
        EXPECT_EQ(PlainReal(-1234.5), "-1234.5");
        EXPECT_EQ(PlainReal(0.000125), "0.000125");
        EXPECT_EQ(ReadableReal(1234.5, 1, Locale.Comma ? ',' : '.'),
                  Locale.Comma ? "1 234,5" : "1 234.5");
    }
}

TEST(NumberText, ReadableNumbersGroupDigitsByThree) {
    EXPECT_EQ(GroupDigits("0"), "0");
    EXPECT_EQ(GroupDigits("999"), "999");
    EXPECT_EQ(GroupDigits("1000"), "1 000");
    // Only the digits before the separator are grouped, and the minus is not counted as one of
    // them.
    EXPECT_EQ(GroupDigits("-1234567,25"), "-1 234 567,25");
    EXPECT_EQ(GroupDigits("9223372036854775807"), "9 223 372 036 854 775 807");
    // A text that does not begin with a number comes back unchanged, even though it contains a
    // long one.
    EXPECT_EQ(GroupDigits("Более 9223372036854775807"), "Более 9223372036854775807");
    EXPECT_EQ(ReadableReal(31528295.6130332, 2, ','), "31 528 295,61");
    // With no decimals asked for, the separator is left out too.
    EXPECT_EQ(ReadableReal(1261131824521.33, 0, '.'), "1 261 131 824 521");
    EXPECT_EQ(ReadableReal(1.005, 2, ','), "1,00"); // the double below 1.005
}

TEST(NumberText, ProductsOfCountsKeepEveryDigitBeyondSixtyFourBits) {
    // Products worked out apart, by long multiplication.
    const struct {
        std::int64_t Left;
        std::int64_t Right;
        // A text, because the larger products fit no 64-bit integer: 614647 x 1000002147483647
        // already needs 70 bits.
        const char* Product;
    } Cases[] = {
        {0, 0, "0"},
        {0, INT64_MAX, "0"},
        {1, 1, "1"},
        {12345, 678, "8369910"},
        {614647, 1000002147483647, "614648319944381177609"},
        {70000000, 1000002147483647, "70000150323855290000000"},
        {INT64_MAX, 1, "9223372036854775807"},
        {INT64_MAX, INT64_MAX, "85070591730234615847396907784232501249"},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(ProductText(Case.Left, Case.Right), Case.Product)
            << Case.Left << " x " << Case.Right;
}

// The argument is a chance from 0 to 1, shown with four decimals unless told otherwise. A chance
// that would round to a full hundred is shown as "greater than" the largest figure below it:
// 0.9999995 is 99.99995 %, which four decimals would turn into 100.
TEST(NumberText, PercentagesShowSmallChancesAndNeverCertainty) {
    EXPECT_EQ(ReadablePercent(0.613849, ','), "61,3849 %");
    EXPECT_EQ(ReadablePercent(0, '.'), "0.0000 %");
    EXPECT_EQ(ReadablePercent(1.2e-5, ','), "0,0012 %");
    EXPECT_EQ(ReadablePercent(1.66809843955727e-22, ','), "0,000000000000000000017 %");
    EXPECT_EQ(ReadablePercent(0.9999995, ','), "> 99,9999 %");
    EXPECT_EQ(ReadablePercent(1, '.'), "> 99.9999 %");
    EXPECT_EQ(ReadablePercent(0.999998, ','), "99,9998 %");
    // Fewer decimals, as where chances stand side by side.
    EXPECT_EQ(ReadablePercent(0.264066, ',', 2), "26,41 %");
    // Two decimals would leave 0,00 here, so more are shown until two significant digits appear.
    // An exact zero, as above, keeps its plain zeros.
    EXPECT_EQ(ReadablePercent(1.2e-5, ',', 2), "0,0012 %");
    EXPECT_EQ(ReadablePercent(0.99996, ',', 2), "> 99,99 %");
}
