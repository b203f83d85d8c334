// The ASCII reading of bytes and the whole-number parser the fields and the
// tools share: the bytes of a UTF-8 letter are never ASCII letters or digits,
// and nothing around a number passes.

#include "text/AsciiText.h"
#include "text/ParseNumber.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

TEST(AsciiText, LettersDigitsAndHexDigitsAreAsciiOnly) {
    for (const char Letter : {'a', 'z', 'A', 'Z', 'q'})
        EXPECT_TRUE(IsAsciiLetter(Letter)) << Letter;
    // The neighbours of the letter ranges, and the bytes of "Ä" in UTF-8.
    for (const char Other : {'@', '[', '`', '{', '0', ' ', '\xC3', '\x84'})
        EXPECT_FALSE(IsAsciiLetter(Other)) << int(Other);
    struct TDigit {
        char Byte;
        int Value;
    };
    for (const TDigit Digit : {TDigit{'0', 0},
                               {'9', 9},
                               {'a', 10},
                               {'f', 15},
                               {'A', 10},
                               {'F', 15},
                               {'g', -1},
                               {'G', -1},
                               {'/', -1},
                               {':', -1},
                               {'`', -1},
                               {'@', -1},
                               {'\xC3', -1}})
        EXPECT_EQ(HexDigitValue(Digit.Byte), Digit.Value) << Digit.Byte;
}

TEST(AsciiText, CaseFoldsAsciiLettersAlone) {
    EXPECT_TRUE(SameIgnoringAsciiCase("FileName", "FILENAME"));
    EXPECT_TRUE(SameIgnoringAsciiCase("", ""));
    EXPECT_FALSE(SameIgnoringAsciiCase("FileName", "FileNam"));
    // "@" and "`" are one bit away from "[" and "{"; they are not letters.
    EXPECT_FALSE(SameIgnoringAsciiCase("[", "{"));
    EXPECT_FALSE(SameIgnoringAsciiCase("@", "`"));
    // "Ä" and "ä": other bytes, not folded.
    EXPECT_FALSE(SameIgnoringAsciiCase("\xC3\x84", "\xC3\xA4"));
    EXPECT_TRUE(StartsWithIgnoringAsciiCase("HTTPS://host/", "https://"));
    EXPECT_FALSE(StartsWithIgnoringAsciiCase("http:/", "http://"));
    EXPECT_FALSE(StartsWithIgnoringAsciiCase(" http://", "http://"));
}

template <typename Number>
std::optional<Number> Parsed(const std::string& Text) {
    Number Value{};
    if (!ParseNumber(Text, Value))
        return std::nullopt;
    return Value;
}

TEST(ParseNumber, TakesTheWholeTextAsADecimalNumberOfItsType) {
    EXPECT_EQ(Parsed<std::int64_t>("0"), 0);
    EXPECT_EQ(Parsed<std::int64_t>("9223372036854775807"),
              std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(Parsed<std::int64_t>("-12"), -12);
    EXPECT_EQ(Parsed<std::uint64_t>("18446744073709551615"),
              std::numeric_limits<std::uint64_t>::max());
    for (const char* Refused :
         {"", " 1", "1 ", "+1", "1e3", "0x10", "1.5", "12a", "−1", "9223372036854775808"})
        EXPECT_EQ(Parsed<std::int64_t>(Refused), std::nullopt) << Refused;
    EXPECT_EQ(Parsed<std::uint64_t>("-1"), std::nullopt) << "no sign for an unsigned type";
    EXPECT_EQ(Parsed<std::uint32_t>("4294967296"), std::nullopt);

    std::int32_t Kept = 7;
    EXPECT_FALSE(ParseNumber("2147483648", Kept));
    EXPECT_EQ(Kept, 7) << "a refused text leaves the value as it was";
}

} // namespace
