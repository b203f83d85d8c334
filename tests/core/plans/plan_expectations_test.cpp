#include "plans/PlanExpectations.h"

#include "rules/PlanLetters.h"
#include "tests/core/oracle/ChainOracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Every plan of the climbs of up to four levels, and long mixed ones.
std::vector<TRefinePlan> PlansToCheck() {
    std::vector<TRefinePlan> Plans = oracle::ShortClimbPlans(4);
    for (const char* Letters : {"NNNNHHUUUUCC", "CCCUUUUUCCCC", "NNNNNNNNNNNN", "UUUUUUUUUUUU",
                                "CNUHCNUHCNUH", "UUUUNNNNCCCC"})
        Plans.push_back(*PlanOfLetters(Letters, 0, 12));
    Plans.push_back(*PlanOfLetters("HUNCUH", 6, 12));
    return Plans;
}

void ExpectClose(long double Value, long double Expected) {
    EXPECT_LE(std::fabs(Value - Expected), 1e-12L * std::fabs(Expected))
        << Value << " vs " << Expected;
}

} // namespace

// Attempts at each level against the start's row of the fundamental matrix;
// those in each mode, from each target on, against its columns.
TEST(PlanExpectations, AgreeWithTheDenseSolveOfTheChain) {
    for (const TRefinePlan& Plan : PlansToCheck()) {
        SCOPED_TRACE(testing::Message()
                     << PlanLetters(Plan) << " " << Plan.StartLevel << " -> " << Plan.EndLevel);
        const TPlanExpectations Expected{TClimbChain(Plan)};
        const std::vector<long double> Visits = oracle::Visits(Plan);
        long double All = 0;
        for (int Target = Plan.StartLevel + 1; Target <= Plan.EndLevel; ++Target) {
            ExpectClose(Expected.AttemptsAt(Target),
                        Visits[std::size_t(Target - Plan.StartLevel - 1)]);
            All += Visits[std::size_t(Target - Plan.StartLevel - 1)];
        }
        ExpectClose(Expected.Attempts(), All);
        const auto FromEach = oracle::ModeAttemptsFrom(Plan);
        for (int State = 0; State <= Plan.Targets(); ++State)
            for (int Mode = 0; Mode < 4; ++Mode)
                ExpectClose(Expected.ByModeFrom(State)[std::size_t(Mode)],
                            FromEach[std::size_t(State)][std::size_t(Mode)]);
        const auto& ByMode = FromEach.front();
        ExpectClose(Expected.Stones(), ByMode[1] + ByMode[2] + ByMode[3]);
    }
}

// A mode alone: its stones are its attempts, and 0 -> 12 with the stone of
// creation makes half the sum of the ranges, 5 071, of them.
TEST(PlanExpectations, CostsFollowFromTheAttemptsInEachMode) {
    const TPlanExpectations Creation{TClimbChain(rmCreationStone, 0, 12)};
    ExpectClose(Creation.ByMode()[rmCreationStone], 5071);
    EXPECT_EQ(Creation.ByMode()[rmNoStones], 0);
    ExpectClose(Creation.Cost(TRefinePrices::OneStonePrice(40000, 1000000).AttemptCosts()),
                5273840000.0L);
    // Priced apart: only the stones of the kinds used count.
    const TRefinePlan Mixed = *PlanOfLetters("NNHHH", 5, 10);
    const TPlanExpectations Expected{TClimbChain(Mixed)};
    const TRefinePrices Prices{40000, {0, 7, 1000000, 3000000}};
    ExpectClose(Expected.Cost(Prices.AttemptCosts()),
                40000 * Expected.Attempts() + 7 * Expected.ByMode()[rmHeavenlyStone]);
    ExpectClose(Expected.Stones(), Expected.ByMode()[rmHeavenlyStone]);
}
