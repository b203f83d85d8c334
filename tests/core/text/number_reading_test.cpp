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

// Turns a reading into text, so a failed check prints which reading came back. The comparisons
// below go by the characters: either one side is a std::string or EXPECT_STREQ is used, since
// comparing two const char* with EQ would compare addresses. The last return is reached only by a
// value outside the four enumerators.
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
    // Kept without the sign, which lives in Negative alone. The longest text has 12 hexadecimal
    // digits, so this stays below 2^48.
    TWide Magnitude = 0;
};

// Builds the text from left to right, in the order a number has to have: up to two spaces, an
// optional sign, an optional hexadecimal prefix, digits. The value is summed along the way, so the
// expected result never depends on the code under test. The text " -$1F", for example, comes with
// Negative and Hex set and Magnitude 31.
TMadeNumber MadeNumber(std::mt19937_64& Random) {
    static const char* const Prefixes[] = {"$", "x", "X", "0x", "0X"};
    static const char HexDigits[] = "0123456789abcdefABCDEF";
    TMadeNumber Made;
    Made.Text.append(Random() % 3, ' ');
    // Three equal outcomes: 0 writes no sign, 1 a minus, 2 a plus. Negative is set for the minus
    // only, so an explicit plus reads like no sign.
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
        // 22 is the number of characters in HexDigits without its terminating zero: ten digits and
        // six letters in each case. Changing that string means changing this number.
        const char Digit = Made.Hex ? HexDigits[Random() % 22] : char('0' + Random() % 10);
        Made.Text += Digit;
        // Digits come before letters in ASCII, so the comparison tells them apart. Setting bit
        // 0x20 makes a capital small: 'B' becomes 'b', which gives 1 + 10 = 11.
        const int Value = Digit <= '9' ? Digit - '0' : (Digit | 0x20) - 'a' + 10;
        Made.Magnitude = Made.Magnitude * (Made.Hex ? 16 : 10) + Value;
    }
    return Made;
}

TEST(NumberReading, Int32TellsANumberBeyondTheRangeFromNoNumber) {
    // The seed is fixed, so each run starts from the same sequence of draws, and the text printed
    // by a failed check can be met again.
    std::mt19937_64 Random(7);
    for (int Case = 0; Case < 200000; ++Case) {
        const TMadeNumber Made = MadeNumber(Random);
        // A hexadecimal number is a 32-bit pattern; a decimal one a value.
        const TWide Limit = Made.Hex ? TWide(0xFFFFFFFFu) : TWide(2147483647) + Made.Negative;
        TNumberReading Expected = TNumberReading::Number;
        // For a decimal text the limit grows by one when Negative is true: -2147483648 is still a
        // Number, while 2147483648 is TooLarge. For a hexadecimal text the limit is the same with
        // either sign, so -$FFFFFFFF counts as a Number too.
        if (Made.Magnitude > Limit)
            Expected = Made.Negative ? TNumberReading::TooSmall : TNumberReading::TooLarge;
        std::int32_t Value = 0;
        const TNumberReading Read = ReadInt32Text(Made.Text, Value);
        ASSERT_EQ(NameOf(Read), std::string(NameOf(Expected))) << Made.Text;
        // Only decimal values are compared. A hexadecimal pattern with its top bit set, such as
        // $FFFFFFFF, does not fit an int32 as its magnitude, so for those the reading alone is
        // checked.
        if (Expected == TNumberReading::Number && !Made.Hex) {
            ASSERT_EQ(TWide(Value), Made.Negative ? -Made.Magnitude : Made.Magnitude) << Made.Text;
        }

        // The same text with a character no number has is none, however
        // long it is.
        std::string Spoilt = Made.Text;
        // The + 1 lets the character land after the last digit as well as before the first. A
        // space is not among the four, because leading spaces belong to a valid text and one put
        // there would spoil nothing.
        Spoilt.insert(Random() % (Spoilt.size() + 1), 1, "g.\t,"[Random() % 4]);
        std::int32_t Unused = 0;
        ASSERT_STREQ(NameOf(ReadInt32Text(Spoilt, Unused)), "NotANumber") << Spoilt;
    }
}

struct TCase {
    const char* Text;
    TNumberReading Expected;
};

// The rows pair size with form. "99999999999" is TooLarge, but the same digits with a space after
// them are NotANumber, so a reader may not settle on a range error before it has seen the whole
// text.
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
    // Counts take a narrower form than the 32-bit fields: a plus, a leading space and a $ prefix
    // are all refused here. A minus with digits is still understood, and gives TooSmall rather
    // than NotANumber.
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
        // No accepted row reads as -7, so finding it afterwards shows that a refused text did not
        // write to the output.
        std::int64_t Value = -7;
        EXPECT_STREQ(NameOf(ReadCountText(Case.Text, Value)), NameOf(Case.Expected)) << Case.Text;
        if (Case.Expected != TNumberReading::Number) {
            EXPECT_EQ(Value, -7) << "left as it was";
        }
    }
    // Starts at 0 so that a read that wrote nothing would fail the check; the loop above looks at
    // the reading of this text but not at its value.
    std::int64_t Largest = 0;
    ReadCountText("9223372036854775807", Largest);
    EXPECT_EQ(Largest, INT64_MAX);
}

// The notes the fields show, from what the user typed: the first and the
// last value each field takes, one past each, and the texts that are no
// number at all.
TEST(NumberNote, SaysWhatIsWrongWithAFieldsText) {
    // Chooses the reader for a row: knInt32 goes through ReadInt32Text, knCount through
    // ReadCountText.
    enum TKind { knInt32, knCount };
    struct TNoteCase {
        TKind Kind;
        const char* Text;
        TNumberLimits Limits;
        const char* Note;
    };
    // With the third member true, a value past a limit is answered with the whole range, "от 0 до
    // 11"; otherwise the note names only the upper limit. The fourth member, where given, stands
    // in the note for that limit's digits, as "10¹⁵" does for StonePrice.
    constexpr TNumberLimits StartLevel{0, 11, true};
    constexpr TNumberLimits EndLevel{1, 12, true};
    constexpr TNumberLimits Price{0, INT32_MAX};
    constexpr TNumberLimits Budget{0, INT64_MAX};
    constexpr TNumberLimits StonePrice{0, 1'000'000'000'000'000, false, "10¹⁵"};
    constexpr TNumberLimits Runs{1, 1'000'000, true};
    // A negative number gets "не меньше 0" in every field, even where the lowest value is 1: for
    // EndLevel "0" yields "от 1 до 12" but "-3" yields "не меньше 0". A text too large for the
    // type gets the same note as one just past the field's limit.
    const TNoteCase Cases[] = {
        {knInt32, "0", StartLevel, ""},
        {knInt32, "11", StartLevel, ""},
        {knInt32, "$B", StartLevel, ""},
        {knInt32, "12", StartLevel, "от 0 до 11"},
        {knInt32, "99999999999", StartLevel, "от 0 до 11"},
        {knInt32, "-1", StartLevel, "не меньше 0"},
        {knInt32, "-99999999999", StartLevel, "не меньше 0"},
        {knInt32, "", StartLevel, "не число"},
        {knInt32, "1", EndLevel, ""},
        {knInt32, "12", EndLevel, ""},
        {knInt32, "0", EndLevel, "от 1 до 12"},
        {knInt32, "13", EndLevel, "от 1 до 12"},
        {knInt32, "-3", EndLevel, "не меньше 0"},
        {knInt32, "0", Price, ""},
        {knInt32, "2147483647", Price, ""},
        {knInt32, "2147483648", Price, "не больше 2 147 483 647"},
        {knInt32, "-5", Price, "не меньше 0"},
        {knInt32, "-2147483649", Price, "не меньше 0"},
        {knInt32, "abc", Price, "не число"},
        {knCount, "0", Budget, ""},
        {knCount, "9223372036854775807", Budget, ""},
        {knCount, "9223372036854775808", Budget, "не больше 9 223 372 036 854 775 807"},
        {knCount, "-3", Budget, "не меньше 0"},
        {knCount, "1e9", Budget, "не число"},
        {knCount, "1000000000000000", StonePrice, ""},
        {knCount, "1000000000000001", StonePrice, "не больше 10¹⁵"},
        {knCount, "9999999999999999999", StonePrice, "не больше 10¹⁵"},
        {knCount, "-1", StonePrice, "не меньше 0"},
        {knCount, "1", Runs, ""},
        {knCount, "1000000", Runs, ""},
        {knCount, "0", Runs, "от 1 до 1 000 000"},
        {knCount, "1000001", Runs, "от 1 до 1 000 000"},
        {knCount, "99999999999999999999", Runs, "от 1 до 1 000 000"},
        {knCount, "-5", Runs, "не меньше 0"},
        {knCount, "", Runs, "не число"},
    };
    for (const TNoteCase& Case : Cases) {
        std::int64_t Value = 0;
        TNumberReading Reading;
        if (Case.Kind == knInt32) {
            std::int32_t Narrow = 0;
            Reading = ReadInt32Text(Case.Text, Narrow);
            // Widened because NumberNote takes one value type for both kinds of field.
            Value = Narrow;
        } else {
            Reading = ReadCountText(Case.Text, Value);
        }
        // The note needs both the reading and the value. "12" in StartLevel reads as a Number and
        // only the limits refuse it, while "99999999999" fails in the reading itself; both must
        // come out as "от 0 до 11".
        EXPECT_EQ(NumberNote(Reading, Value, Case.Limits), Case.Note) << '"' << Case.Text << '"';
    }
}

} // namespace
