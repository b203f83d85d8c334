// The form of a count's word, checked against counts written out as a
// Russian reader says them.

#include "text/RussianPlural.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

// The order of the forms matters: the one after 1, the one after 2 to 4, the one after 5 and more.
constexpr TCountWord Attempts{"попытка", "попытки", "попыток"};

struct TCase {
    std::int64_t Count;
    const char* Word;
};

TEST(RussianPlural, EachCountTakesTheFormAReaderSays) {
    // The last two digits decide first: 11 to 14 take the third form, so 112 differs from 102.
    // Otherwise the last digit decides. Negative counts go by their digits alone, -23 like 23; the
    // lowest int64 is listed because its magnitude has no positive int64.
    const TCase Cases[] = {
        {0, "попыток"},
        {1, "попытка"},
        {2, "попытки"},
        {3, "попытки"},
        {4, "попытки"},
        {5, "попыток"},
        {10, "попыток"},
        {11, "попыток"},
        {12, "попыток"},
        {14, "попыток"},
        {15, "попыток"},
        {20, "попыток"},
        {21, "попытка"},
        {22, "попытки"},
        {24, "попытки"},
        {25, "попыток"},
        {100, "попыток"},
        {101, "попытка"},
        {102, "попытки"},
        {110, "попыток"},
        {111, "попыток"},
        {112, "попыток"},
        {114, "попыток"},
        {115, "попыток"},
        {121, "попытка"},
        {1011, "попыток"},
        {1021, "попытка"},
        {1'000'000, "попыток"},
        {1'000'001, "попытка"},
        {31'532'462, "попытки"},
        // The ends of the count's type.
        {std::numeric_limits<std::int64_t>::max(), "попыток"},     // ...807
        {std::numeric_limits<std::int64_t>::max() - 6, "попытка"}, // ...801
        {std::numeric_limits<std::int64_t>::min(), "попыток"},     // -...808
        {-1, "попытка"},
        {-12, "попыток"},
        {-23, "попытки"},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(std::string(RussianCountWord(Case.Count, Attempts)), Case.Word) << Case.Count;
}

// The function picks a form by its place and knows nothing of grammatical case, so a caller can
// pass any set of three. Here the second and third are equal, and 3 and 11 give the same word.
TEST(RussianPlural, ACaseOtherThanTheNominativeListsItsOwnForms) {
    // "из 1 прогона", "из 3 прогонов", "из 21 прогона", "из 11 прогонов".
    constexpr TCountWord OutOfRuns{"прогона", "прогонов", "прогонов"};
    EXPECT_EQ(RussianCountWord(1, OutOfRuns), "прогона");
    EXPECT_EQ(RussianCountWord(3, OutOfRuns), "прогонов");
    EXPECT_EQ(RussianCountWord(21, OutOfRuns), "прогона");
    EXPECT_EQ(RussianCountWord(11, OutOfRuns), "прогонов");
    // A fraction needs no count: it takes the second form of the set.
    EXPECT_EQ(RussianFractionWord(Attempts), "попытки") << "2,5 попытки";
}

} // namespace
