#include "run/DrawSource.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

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
    TDrawSource Source;
    for (int I = 0; I < 5; ++I)
        EXPECT_EQ(Source.DrawBelow(1), 0u);
    TDrawSource Reference;
    for (int I = 0; I < 5; ++I)
        Reference.DrawBelow(1000);
    EXPECT_EQ(Source.DrawSeed, Reference.DrawSeed);
    EXPECT_NE(Source.DrawSeed, 0u);
}

TEST(DrawSource, StateWrapsModulo32Bits) {
    TDrawSource Source;
    Source.DrawSeed = 0xFFFFFFFFu;
    Source.DrawBelow(2);
    EXPECT_EQ(Source.DrawSeed, std::uint32_t(0xFFFFFFFFull * 134775813ull + 1));
}

TEST(DrawSource, ResultsStayBelowRange) {
    TDrawSource Source;
    Source.DrawSeed = 12345;
    for (std::uint32_t Range : {1u, 2u, 3u, 100u, 4645u, 0x7FFFFFFFu})
        for (int I = 0; I < 1000; ++I)
            ASSERT_LT(Source.DrawBelow(Range), Range);
}

TEST(DrawSource, ProcessWideInstanceIsOne) {
    EXPECT_EQ(&DrawSource(), &DrawSource());
}
