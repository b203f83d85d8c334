#include "plans/PlanFrontier.h"

#include "plans/CheapestPlan.h"
#include "rules/PlanLetters.h"
#include "tests/core/oracle/ChainOracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

struct TLine {
    TRefinePlan Plan;
    long double Attempts = 0;
    long double Stones = 0;

    explicit TLine(const TRefinePlan& Plan) : Plan(Plan) {
        const auto ByMode = oracle::ModeAttempts(Plan);
        Attempts = ByMode[0] + ByMode[1] + ByMode[2] + ByMode[3];
        Stones = ByMode[1] + ByMode[2] + ByMode[3];
    }
    long double Cost(long double Mirage, long double StonePrice) const {
        return Mirage * Attempts + StonePrice * Stones;
    }
};

bool Within(long double Value, long double Expected, long double Relative = 1e-12L) {
    return std::fabs(Value - Expected) <= Relative * std::fabs(Expected);
}

// A few prices inside a row's interval. Not at its very ends: there two
// plans cost the same to within the cheapest plan's tolerance of ties, and
// the tie goes to fewer stones.
std::vector<long double> PricesInside(const TFrontierRow& Row) {
    const long double From = Row.StonePriceFrom;
    if (std::isinf(Row.StonePriceTo))
        return {From * 1.25L + 1, From * 3 + 10, From * 1000 + 1e6L};
    const long double Width = Row.StonePriceTo - From;
    return {From + Width / 4, From + Width / 2, Row.StonePriceTo - Width / 4};
}

const std::int64_t Mirages[] = {40000, 1, 2147483647};

} // namespace

TEST(PlanFrontier, FromTheFewestAttemptsToNoStonesAtAll) {
    const std::vector<TFrontierRow> Rows = PlanFrontier(0, 12, 40000);
    ASSERT_EQ(Rows.size(), 25u);
    EXPECT_EQ(PlanLetters(Rows.front().Plan), "CCCUUUUUCCCC");
    EXPECT_EQ(Rows.front().StonePriceFrom, 0);
    EXPECT_TRUE(Within(Rows.front().MeanAttempts, 5017.653328970072L));
    EXPECT_TRUE(Within(Rows.front().MeanStones, Rows.front().MeanAttempts));
    // The plan of a stone at 1 000 000.
    EXPECT_EQ(PlanLetters(Rows[10].Plan), "NNNNHHUUUUCC");
    EXPECT_LT(Rows[10].StonePriceFrom, 1e6L);
    EXPECT_GT(Rows[10].StonePriceTo, 1e6L);
    EXPECT_EQ(PlanLetters(Rows.back().Plan), "NNNNNNNNNNNN");
    EXPECT_EQ(Rows.back().MeanStones, 0);
    EXPECT_NEAR(double(Rows.back().StonePriceFrom) / 1e11, 1.89, 0.005);
    EXPECT_TRUE(std::isinf(Rows.back().StonePriceTo));
    // Without a price for mirages nothing beats using no stones.
    const std::vector<TFrontierRow> Free = PlanFrontier(0, 12, 0);
    ASSERT_EQ(Free.size(), 1u);
    EXPECT_EQ(PlanLetters(Free.front().Plan), "NNNNNNNNNNNN");
    EXPECT_TRUE(std::isinf(Free.front().StonePriceTo));
}

// Every climb: the intervals run without a gap from 0 to infinity, the two
// plans at a bound cost the same there, and inside each interval the
// cheapest plan is the row's.
TEST(PlanFrontier, TheRowsAreTheCheapestPlansOfContiguousIntervals) {
    for (const std::int64_t Mirage : Mirages)
        for (int Start = 0; Start < 12; ++Start)
            for (int End = Start + 1; End <= 12; ++End) {
                SCOPED_TRACE(testing::Message() << Start << " -> " << End << " at " << Mirage);
                const std::vector<TFrontierRow> Rows = PlanFrontier(Start, End, Mirage);
                ASSERT_FALSE(Rows.empty());
                EXPECT_EQ(Rows.front().StonePriceFrom, 0);
                EXPECT_TRUE(std::isinf(Rows.back().StonePriceTo));
                EXPECT_EQ(PlanLetters(Rows.back().Plan),
                          std::string(std::size_t(End - Start), 'N'));
                for (std::size_t I = 0; I < Rows.size(); ++I) {
                    const TFrontierRow& Row = Rows[I];
                    SCOPED_TRACE(PlanLetters(Row.Plan));
                    EXPECT_LT(Row.StonePriceFrom, Row.StonePriceTo);
                    const TLine Line(Row.Plan);
                    EXPECT_TRUE(Within(Row.MeanAttempts, Line.Attempts));
                    EXPECT_TRUE(Within(Row.MeanStones, Line.Stones));
                    if (I + 1 < Rows.size()) {
                        const TFrontierRow& Next = Rows[I + 1];
                        EXPECT_EQ(Row.StonePriceTo, Next.StonePriceFrom);
                        EXPECT_LT(Next.MeanStones, Row.MeanStones);
                        const long double Bound = Row.StonePriceTo;
                        EXPECT_TRUE(
                            Within(TLine(Next.Plan).Cost(Mirage, Bound), Line.Cost(Mirage, Bound)));
                    }
                    for (const long double Price : PricesInside(Row)) {
                        const TModeCosts Costs = {Mirage + 0.0L, Mirage + Price, Mirage + Price,
                                                  Mirage + Price};
                        const TRefinePlan Cheapest =
                            CheapestPlan(TRefinePlan::Uniform(rmNoStones, Start, End), Costs).Plan;
                        EXPECT_EQ(PlanLetters(Cheapest), PlanLetters(Row.Plan)) << Price;
                    }
                }
            }
}

// Against every plan of the short climbs: none lies below the broken line
// of the rows at any bound (between bounds both are straight, so none lies
// below it anywhere), and a plan that meets it at both ends of an interval
// is that interval's.
TEST(PlanFrontier, NoPlanOfAShortClimbIsLeftOut) {
    for (const std::int64_t Mirage : Mirages)
        for (int Start = 0; Start < 12; ++Start)
            for (int End = Start + 1; End <= std::min(12, Start + 5); ++End) {
                SCOPED_TRACE(testing::Message() << Start << " -> " << End << " at " << Mirage);
                const std::vector<TFrontierRow> Rows = PlanFrontier(Start, End, Mirage);
                std::vector<TLine> Lines;
                for (const TRefinePlan& Plan : oracle::AllPlans(Start, End))
                    Lines.emplace_back(Plan);
                for (const TFrontierRow& Row : Rows) {
                    const TLine RowLine(Row.Plan);
                    const bool Last = std::isinf(Row.StonePriceTo);
                    const long double Far = Last ? Row.StonePriceFrom * 2 + 1 : Row.StonePriceTo;
                    const long double Low = RowLine.Cost(Mirage, Row.StonePriceFrom);
                    const long double High = RowLine.Cost(Mirage, Far);
                    for (const TLine& Line : Lines) {
                        const long double AtLow = Line.Cost(Mirage, Row.StonePriceFrom);
                        const long double AtHigh = Line.Cost(Mirage, Far);
                        EXPECT_GE(AtLow, Low - 1e-12L * Low) << PlanLetters(Line.Plan);
                        EXPECT_GE(AtHigh, High - 1e-12L * High) << PlanLetters(Line.Plan);
                        if (Within(AtLow, Low) && Within(AtHigh, High)) {
                            EXPECT_EQ(PlanLetters(Line.Plan), PlanLetters(Row.Plan));
                        }
                    }
                }
            }
}
