/*
 * Checks the plan report's figures against values computed separately from the same plan. For each
 * table case the item's level becomes an entry state of the chain, and that one state feeds the
 * moments, stepped quantiles, visits and attempts per mode that the report must match. Costs are
 * rebuilt from the attempts per mode, both for the plan itself and for the four plans of a single
 * mode it is compared with. A second test pins known figures for one climb.
 */
#include "plans/PlanReport.h"

#include "rules/PlanLetters.h"
#include "tests/core/oracle/ChainOracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The tolerance scales with the expected value, so an expected zero, such as the attempts in a
// mode the plan never uses, must be met exactly.
void ExpectClose(long double Value, long double Expected, long double Relative = 1e-12L) {
    EXPECT_LE(std::fabs(Value - Expected), Relative * std::fabs(Expected))
        << Value << " vs " << Expected;
}

// From the entry state on: an item above the climb's start.
long double OracleCost(const TRefinePlan& Plan, const TRefinePrices& Prices, int Entry = 0) {
    const auto ByMode = oracle::ModeAttemptsFrom(Plan)[std::size_t(Entry)];
    long double Cost = 0;
    // Each attempt pays for one mirage plus the stone of its mode; the price tables here keep
    // entry 0, no stones, at zero.
    for (int Mode = 0; Mode < 4; ++Mode)
        Cost += ByMode[std::size_t(Mode)] *
                (static_cast<long double>(Prices.Mirage) + Prices.Stones[std::size_t(Mode)]);
    return Cost;
}

} // namespace

// Every figure of a report against the chain's dense solve and its
// distribution stepped one attempt at a time; for an item above the start
// (the game's rule: an item at +L in the climb 0 -> E), the same chain read
// from its level.
TEST(PlanReport, FiguresMatchTheIndependentEvaluation) {
    struct TCase {
        const char* Plan;
        int Start, End;
        TRefinePrices Prices;
        std::int64_t Within;
        int Item;
    };
    // The first five items stand at the climb's start, the last four above it, where the entry
    // state is no longer 0.
    const TCase Cases[] = {
        {"NNNNHHUUUUCC", 0, 12, TRefinePrices::OneStonePrice(40000, 1000000), 15000, 0},
        {"NNHHH", 5, 10, TRefinePrices::OneStonePrice(40000, 200000), 100, 5},
        {"CUHN", 3, 7, {1, {0, 7, 1000000000000000, 0}}, 1, 3},
        {"U", 11, 12, {2147483647, {0, 0, 1000000000000000, 0}}, 10, 11},
        {"CNUHCNUHCUUC", 0, 12, {40000, {0, 100, 2000, 30000}}, 20000, 0},
        {"NNNNHHUUUUCC", 0, 12, TRefinePrices::OneStonePrice(40000, 1000000), 15000, 7},
        {"NNHHHUUUUC", 0, 10, TRefinePrices::OneStonePrice(40000, 200000), 300, 9},
        {"CNUHCNUHCUUC", 0, 12, {40000, {0, 100, 2000, 30000}}, 20000, 1},
        {"NNHHH", 5, 10, TRefinePrices::OneStonePrice(40000, 200000), 100, 8},
    };
    std::vector<TFraction> Levels;
    for (const TQuantileLevel& Level : QuantileLevels)
        Levels.push_back(Level.Level);
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(testing::Message() << Case.Plan << " at +" << Case.Item);
        // States count from the climb's start: an item at +8 in 5 -> 10 enters at state 3.
        const int Entry = Case.Item - Case.Start;
        const TRefinePlan Plan = *PlanOfLetters(Case.Plan, Case.Start, Case.End);
        const TPlanReport Report = MakePlanReport(Plan, Case.Prices, Case.Within, Case.Item);
        EXPECT_EQ(Report.Plan, Plan);
        EXPECT_EQ(Report.Prices, Case.Prices);
        EXPECT_EQ(Report.ItemLevel, Case.Item);

        const oracle::TMoments Moments = oracle::Moments(Plan, Entry);
        ExpectClose(Report.Mean, Moments.Mean);
        ExpectClose(Report.StandardDeviation, std::sqrt(Moments.Variance));
        const std::vector<std::int64_t> Stepped =
            oracle::SteppedQuantiles(Plan, Levels, 10000000, Entry);
        for (std::size_t I = 0; I < Levels.size(); ++I)
            EXPECT_EQ(Report.Quantiles[I], Stepped[I]) << QuantileLevels[I].Name;
        // Stops the test here if the chance is absent, since the lines below dereference it.
        ASSERT_TRUE(Report.Within);
        EXPECT_EQ(Report.Within->Attempts, Case.Within);
        oracle::StepThroughFrom(Plan, Entry, [&](std::int64_t Attempt, long double Done) {
            if (Attempt == Case.Within) {
                // For CUHN from 3 to 7 with one attempt allowed the chance is zero, as four levels
                // need at least four attempts; the tolerance is then zero too.
                EXPECT_NEAR(Report.Within->Chance, double(Done), 1e-12 * double(Done));
            }
            return Attempt < Case.Within;
        });

        const auto ByMode = oracle::ModeAttemptsFrom(Plan)[std::size_t(Entry)];
        const long double Stones = ByMode[1] + ByMode[2] + ByMode[3];
        for (int Mode = 0; Mode < 4; ++Mode)
            ExpectClose(Report.MeanAttemptsByMode[std::size_t(Mode)], ByMode[std::size_t(Mode)]);
        ExpectClose(Report.MeanStones, Stones);
        // This figure takes 6.69 for a stone of any kind, whatever the case's own prices are.
        ExpectClose(Report.MeanStoneCostRub, Stones * 6.69L);
        ExpectClose(Report.MeanMirageCost, Moments.Mean * Case.Prices.Mirage);
        ExpectClose(Report.MeanTotalCost, OracleCost(Plan, Case.Prices, Entry));
        // The expected value is a difference of two larger sums, which loses digits when mirages
        // make up most of the cost, hence the looser tolerance.
        ExpectClose(Report.MeanStoneCost,
                    OracleCost(Plan, Case.Prices, Entry) - Moments.Mean * Case.Prices.Mirage,
                    1e-9L);

        // Every level from S + 1, those below the item's too: a failure may
        // send it back there.
        const std::vector<long double> Visits = oracle::Visits(Plan, Entry);
        ASSERT_EQ(Report.Levels.size(), Visits.size());
        for (std::size_t I = 0; I < Visits.size(); ++I) {
            EXPECT_EQ(Report.Levels[I].TargetLevel, Case.Start + 1 + int(I));
            EXPECT_EQ(Report.Levels[I].Mode, Plan.ModeAt(Case.Start + 1 + int(I)));
            ExpectClose(Report.Levels[I].MeanAttempts, Visits[I]);
        }

        // The cheapest mode alone, from the four plans that use one mode.
        auto ModeCost = [&](int Mode) {
            return OracleCost(TRefinePlan::Uniform(TRefineMode(Mode), Case.Start, Case.End),
                              Case.Prices, Entry);
        };
        int Cheapest = 0;
        // The strict comparison leaves a tie with the lower mode number.
        for (int Mode = 1; Mode < 4; ++Mode)
            if (ModeCost(Mode) < ModeCost(Cheapest))
                Cheapest = Mode;
        EXPECT_EQ(Report.CheapestSingleMode, Cheapest);
        ExpectClose(Report.CheapestSingleModeCost, ModeCost(Cheapest));
    }
}

// The climb the program's figures start from: the best plan for a stone at
// 1 000 000 costs 15 % less than the stone of creation alone.
TEST(PlanReport, TheSavingAgainstTheCheapestModeAlone) {
    const TPlanReport Report = MakePlanReport(*PlanOfLetters("NNNNHHUUUUCC", 0, 12),
                                              TRefinePrices::OneStonePrice(40000, 1000000));
    EXPECT_EQ(Report.CheapestSingleMode, rmCreationStone);
    // 5 071 expected attempts at 40 000 + 1 000 000 each.
    ExpectClose(Report.CheapestSingleModeCost, 5273840000.0L);
    ExpectClose(Report.MeanTotalCost, 4482545943.127828L, 1e-15L);
    EXPECT_EQ(std::lround(100 * (1 - Report.MeanTotalCost / Report.CheapestSingleModeCost)), 15);
    // No number of attempts was passed, so the report holds no chance.
    EXPECT_FALSE(Report.Within);
}
