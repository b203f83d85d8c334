// Why a field's text is no number: the reading is checked against texts
// made from their parts, whose value the test knows as it writes them
// (up to 14 decimal or 12 hexadecimal digits, far beyond 32 bits and within
// 64), and against hand-picked ones.

#include "text/NumberReading.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

namespace {

using TWide = std::int64_t;

const char* NameOf(TNumberReading Reading) {
    switch (Reading) {
    case TNumberReading::Number:
        return "Number";
    case TNumberReading::NotANumber:
        return "NotANumber";
    case TNumberReading::TooLarge:
        return "TooLarge";
    case TNumberReading::TooSmall:
        return "TooSmall";
    }
    return "?";
}

// A text written as ParseInt32's numbers are, and what it stands for: the
// decimal value, or the hexadecimal bit pattern with its sign.
struct TMadeNumber {
    std::string Text;
    bool Negative = false;
    bool Hex = false;
    TWide Magnitude = 0;
};

TMadeNumber MadeNumber(std::mt19937_64& Random) {
    static const char* const Prefixes[] = {"$", "x", "X", "0x", "0X"};
    static const char HexDigits[] = "0123456789abcdefABCDEF";
    TMadeNumber Made;
    Made.Text.append(Random() % 3, ' ');
    const unsigned Sign = Random() % 3;
    Made.Negative = Sign == 1;
    if (Sign > 0)
        Made.Text += Made.Negative ? '-' : '+';
    Made.Hex = Random() % 3 == 0;
    if (Made.Hex)
        Made.Text += Prefixes[Random() % 5];
    // Lengths about the range's edge are the ones that matter.
    const int Digits = 1 + int(Random() % (Made.Hex ? 12 : 14));
    for (int I = 0; I < Digits; ++I) {
        const char Digit = Made.Hex ? HexDigits[Random() % 22] : char('0' + Random() % 10);
        Made.Text += Digit;
        const int Value = Digit <= '9' ? Digit - '0' : (Digit | 0x20) - 'a' + 10;
        Made.Magnitude = Made.Magnitude * (Made.Hex ? 16 : 10) + Value;
    }
    return Made;
}

TEST(NumberReading, Int32TellsANumberBeyondTheRangeFromNoNumber) {
    std::mt19937_64 Random(7);
    for (int Case = 0; Case < 200000; ++Case) {
        const TMadeNumber Made = MadeNumber(Random);
        // A hexadecimal number is a 32-bit pattern; a decimal one a value.
        const TWide Limit = Made.Hex ? TWide(0xFFFFFFFFu) : TWide(2147483647) + Made.Negative;
        TNumberReading Expected = TNumberReading::Number;
        if (Made.Magnitude > Limit)
            Expected = Made.Negative ? TNumberReading::TooSmall : TNumberReading::TooLarge;
        std::int32_t Value = 0;
        const TNumberReading Read = ReadInt32Text(Made.Text, Value);
        ASSERT_EQ(NameOf(Read), std::string(NameOf(Expected))) << Made.Text;
        if (Expected == TNumberReading::Number && !Made.Hex) {
            ASSERT_EQ(TWide(Value), Made.Negative ? -Made.Magnitude : Made.Magnitude) << Made.Text;
        }

        // The same text with a character no number has is none, however
        // long it is.
        std::string Spoilt = Made.Text;
        Spoilt.insert(Random() % (Spoilt.size() + 1), 1, "g.\t,"[Random() % 4]);
        std::int32_t Unused = 0;
        ASSERT_STREQ(NameOf(ReadInt32Text(Spoilt, Unused)), "NotANumber") << Spoilt;
    }
}

struct TCase {
    const char* Text;
    TNumberReading Expected;
};

TEST(NumberReading, Int32AndCountsByHand) {
    const TCase Int32Cases[] = {
        {"40000", TNumberReading::Number},           {"99999999999", TNumberReading::TooLarge},
        {"2147483648", TNumberReading::TooLarge},    {"-2147483649", TNumberReading::TooSmall},
        {"  +3000000000", TNumberReading::TooLarge}, {"$100000000", TNumberReading::TooLarge},
        {"-0x1FFFFFFFF", TNumberReading::TooSmall},  {"", TNumberReading::NotANumber},
        {"   ", TNumberReading::NotANumber},         {"-", TNumberReading::NotANumber},
        {"$", TNumberReading::NotANumber},           {"99999999999 ", TNumberReading::NotANumber},
        {"1e99", TNumberReading::NotANumber},        {"--99999999999", TNumberReading::NotANumber},
    };
    for (const TCase& Case : Int32Cases) {
        std::int32_t Value = 0;
        EXPECT_STREQ(NameOf(ReadInt32Text(Case.Text, Value)), NameOf(Case.Expected)) << Case.Text;
    }
    const TCase CountCases[] = {
        {"0", TNumberReading::Number},
        {"9223372036854775807", TNumberReading::Number},
        {"9223372036854775808", TNumberReading::TooLarge},
        {"99999999999999999999999", TNumberReading::TooLarge},
        {"-1", TNumberReading::TooSmall},
        {"-99999999999999999999999", TNumberReading::TooSmall},
        {"", TNumberReading::NotANumber},
        {"-", TNumberReading::NotANumber},
        {"+5", TNumberReading::NotANumber},
        {" 5", TNumberReading::NotANumber},
        {"1e9", TNumberReading::NotANumber},
        {"$10", TNumberReading::NotANumber},
    };
    for (const TCase& Case : CountCases) {
        std::int64_t Value = -7;
        EXPECT_STREQ(NameOf(ReadCountText(Case.Text, Value)), NameOf(Case.Expected)) << Case.Text;
        if (Case.Expected != TNumberReading::Number) {
            EXPECT_EQ(Value, -7) << "left as it was";
        }
    }
    std::int64_t Largest = 0;
    ReadCountText("9223372036854775807", Largest);
    EXPECT_EQ(Largest, INT64_MAX);
}

} // namespace
