/*
 * Runs one table of texts through both ways of reading a 32-bit integer: TryParseInt32, which
 * reports failure by its result, and ParseInt32, which throws EConvertError. The two have to agree
 * on each row. A separate test fixes the wording of the error.
 */
#include "text/ParseInt32.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct TCase {
    const char* Text;
    std::optional<std::int32_t> Expected; // nullopt: not an integer
};

// Hexadecimal texts are bit patterns, so $FFFFFFFF is -1, and a minus before one negates it.
// Leading zeros do not count towards the length. Spaces may lead but not follow.
const TCase Cases[] = {
    {"0", 0},
    {"40000", 40000},
    {"  12", 12},
    {"+7", 7},
    {"-7", -7},
    {"0005", 5},
    {"2147483647", 2147483647},
    {"-2147483648", -2147483647 - 1},
    {"00000000000000000000042", 42},
    {"$A", 10},
    {"$ff", 255},
    {"x1F", 31},
    {"X1f", 31},
    {"0x8A", 138},
    {"0X8a", 138},
    {"$FFFFFFFF", -1},
    {"0xFFFFFFFF", -1},
    {"$80000000", -2147483647 - 1},
    {"-$10", -16},
    {" -0x1", -1},
    {"$00000000FF", 255},
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"-", std::nullopt},
    {"+", std::nullopt},
    {"12 ", std::nullopt},
    {"\t12", std::nullopt},
    {"1 2", std::nullopt},
    {"abc", std::nullopt},
    {"12a", std::nullopt},
    {"2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"99999999999999999999", std::nullopt},
    {"$", std::nullopt},
    {"0x", std::nullopt},
    {"$100000000", std::nullopt},
    {"$G", std::nullopt},
    {"--1", std::nullopt},
    {"0x-1", std::nullopt},
    {"1.5", std::nullopt},
};

} // namespace

TEST(ParseInt32, AcceptsAndRefusesAsTheFieldsNeed) {
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(std::string("text: '") + Case.Text + "'");
        std::int32_t Value = 0;
        const bool Ok = TryParseInt32(Case.Text, Value);
        // Has to be an ASSERT: going on after a mismatch could dereference an empty Expected
        // below.
        ASSERT_EQ(Ok, Case.Expected.has_value());
        if (Ok) {
            EXPECT_EQ(Value, *Case.Expected);
            EXPECT_EQ(ParseInt32(Case.Text), *Case.Expected);
        } else {
            EXPECT_THROW(ParseInt32(Case.Text), EConvertError);
        }
    }
}

TEST(ParseInt32, FailureNamesTheText) {
    try {
        ParseInt32("абв");
        // Reached only if nothing was thrown.
        FAIL() << "no exception";
    } catch (const EConvertError& Error) {
        EXPECT_STREQ(Error.what(), "''абв'' is not a valid integer value");
    }
    EXPECT_EQ(InvalidIntegerMessage(""), "'''' is not a valid integer value");
}
