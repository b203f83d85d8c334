/*
 * Checks the random source against known sequences, from its starting seed and from seeds where
 * the state wraps. Each draw advances DrawSeed and scales the result into the requested range, so
 * the state after a number of draws does not depend on the ranges asked for.
 */
#include "run/DrawSource.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A new source on each call, so every sequence starts from the initial seed.
std::vector<std::uint32_t> Draws(std::uint32_t Range, int Count) {
    TDrawSource Source;
    std::vector<std::uint32_t> Result;
    for (int I = 0; I < Count; ++I)
        Result.push_back(Source.DrawBelow(Range));
    return Result;
}

} // namespace

TEST(DrawSource, SequencesFromSeedZero) {
    EXPECT_EQ(Draws(100, 8), (std::vector<std::uint32_t>{0, 3, 86, 20, 27, 67, 31, 16}));
    EXPECT_EQ(Draws(3, 8), (std::vector<std::uint32_t>{0, 0, 2, 0, 0, 2, 0, 0}));
}

TEST(DrawSource, RangeOneYieldsZeroButAdvances) {
    // Stepping with a range of 1 must move the state exactly as a range of 1000 does, which lets
    // other tests count or skip draws without knowing their ranges.
    TDrawSource Source;
    for (int I = 0; I < 5; ++I)
        EXPECT_EQ(Source.DrawBelow(1), 0u);
    TDrawSource Reference;
    for (int I = 0; I < 5; ++I)
        Reference.DrawBelow(1000);
    EXPECT_EQ(Source.DrawSeed, Reference.DrawSeed);
    EXPECT_NE(Source.DrawSeed, 0u);
}

// From seeds where every step's product passes 32 bits, so that the state
// must wrap modulo 2^32; the figures were worked out by hand in arbitrary
// precision, apart from the program.
TEST(DrawSource, SequencesFromSeedsWhoseStepsWrap) {
    struct TCase {
        std::uint32_t Seed;
        std::vector<std::uint32_t> Below100;
        std::uint32_t StateAfter;
    };
    const TCase Cases[] = {
        {0xFFFFFFFFu, {96, 20, 51, 13, 87, 2}, 105731641u},
        {0x80000000u, {50, 53, 36, 70, 77, 17}, 737250114u},
    };
    for (const TCase& Case : Cases) {
        TDrawSource Source;
        Source.DrawSeed = Case.Seed;
        std::vector<std::uint32_t> Drawn;
        for (std::size_t I = 0; I < Case.Below100.size(); ++I)
            Drawn.push_back(Source.DrawBelow(100));
        // Checks results and final state separately, since scaling down to 100 values hides most
        // of the state's bits.
        EXPECT_EQ(Drawn, Case.Below100) << Case.Seed;
        EXPECT_EQ(Source.DrawSeed, Case.StateAfter) << Case.Seed;
    }
}

TEST(DrawSource, ResultsStayBelowRange) {
    TDrawSource Source;
    Source.DrawSeed = 12345;
    for (std::uint32_t Range : {1u, 2u, 3u, 100u, 4645u, 0x7FFFFFFFu})
        for (int I = 0; I < 1000; ++I)
            ASSERT_LT(Source.DrawBelow(Range), Range);
}
