/*
 * Checks the figures gathered for a climb's odds against independent sources. Costs of a given
 * number of attempts are compared with literal values and with the run summary's own output. A
 * full report is then compared with the moment and distribution solvers it should agree with to
 * the last bit, and lastly, for an item already above the start, with the dense and stepped
 * oracles, where small relative tolerances replace equality.
 */
#include "odds/OddsReport.h"

#include "odds/ClimbDistribution.h"
#include "odds/ClimbMoments.h"
#include "run/RunSummary.h"
#include "tests/core/oracle/ChainOracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

TEST(OddsReport, CostsAreWhatARunOfThatLengthReports) {
    constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
    struct TCase {
        TRefineMode Mode;
        std::int64_t Attempts;
        std::int32_t Price;
        const char* Mirage;
        double Stone;
    };
    // The large cases sit around the 64-bit limit: (Max / 2 + 1) * 2 is 2^63, one above Max, so
    // the text becomes a bound instead of a number. The negative product also leaves the 64-bit
    // range yet must still be printed in full.
    const TCase Cases[] = {
        {rmHeavenlyStone, 3, 40000, "120000", 20.07},
        {rmNoStones, 21853753, 40000, "874150120000", 0},
        {rmUndergroundStone, 100, 0, "0", 669},
        {rmCreationStone, 7, -5, "-35", 46.83},
        {rmNoStones, Max / 2, 3, "Более 9223372036854775807", 0},
        {rmCreationStone, Max / 2 + 1, 2, "Более 9223372036854775807", 3.0852e19},
        {rmNoStones, Max / 2, -3, "-13835058055282163709", 0}, // exact, as the run writes it
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(testing::Message()
                     << Case.Mode << " " << Case.Attempts << " x " << Case.Price);
        const TAttemptsCost Cost = CostOfAttempts(Case.Mode, Case.Attempts, Case.Price);
        EXPECT_EQ(Cost.Attempts, Case.Attempts);
        EXPECT_EQ(Cost.MirageCost, Case.Mirage);
        // The tolerance scales with the expected value, so a stone cost of 0 must match exactly.
        EXPECT_NEAR(Cost.StoneCostRub, Case.Stone, Case.Stone * 1e-3);
        // The very figures of the run's summary.
        const TRunSummary Summary = MakeSummary(Case.Mode, Case.Attempts, Case.Price);
        EXPECT_EQ(Cost.StoneCostRub, Summary.StoneCost);
        // The ": " before the figure keeps a longer number that merely ends in the same digits
        // from passing.
        EXPECT_TRUE(Summary.CostLine.ends_with(": " + Cost.MirageCost));
    }
}

TEST(OddsReport, GathersTheSolvedFigures) {
    const TClimbChain Climb{rmUndergroundStone, 2, 9};
    const TOddsReport Report = MakeOddsReport(Climb, 12345, 500);
    const TClimbMoments Moments(Climb);
    const TClimbDistribution Distribution(Climb);
    EXPECT_EQ(Report.MeanMirageCost, Moments.Mean() * 12345);
    EXPECT_EQ(Report.MeanStoneCostRub, Moments.Mean() * StonePriceRub);
    for (std::size_t I = 0; I < QuantileLevels.size(); ++I) {
        const std::int64_t Attempts = Distribution.AttemptsForChance(QuantileLevels[I].Level);
        EXPECT_EQ(Report.Quantiles[I].Attempts, Attempts) << QuantileLevels[I].Name;
        EXPECT_EQ(Report.Quantiles[I].MirageCost, std::to_string(Attempts * 12345));
        // The first quantile has no predecessor, and I - 1 would wrap around at 0.
        if (I > 0) {
            EXPECT_GE(Report.Quantiles[I].Attempts, Report.Quantiles[I - 1].Attempts);
        }
    }
    // Climb 2 -> 9 has targets 3 to 9, hence seven steps; the assertion stops the test before
    // front() and back() could touch an empty list.
    ASSERT_EQ(Report.Steps.size(), 7u);
    for (const TStepOdds& Step : Report.Steps) {
        EXPECT_EQ(Step.StepMean, Moments.StepMean(Step.TargetLevel));
        EXPECT_EQ(Step.MeanUpTo, Moments.MeanUpTo(Step.TargetLevel));
    }
    EXPECT_EQ(Report.Steps.front().TargetLevel, 3);
    EXPECT_EQ(Report.Steps.back().TargetLevel, 9);
    ASSERT_TRUE(Report.Within);
    EXPECT_EQ(Report.Within->Attempts, 500);
    EXPECT_EQ(Report.Within->Chance, Distribution.ChanceWithin(500));

    // Without an attempt count the report leaves Within empty.
    const TOddsReport NoStones = MakeOddsReport({rmNoStones, 0, 3}, 1);
    EXPECT_EQ(NoStones.MeanStoneCostRub, 0);
    EXPECT_EQ(NoStones.Quantiles[0].StoneCostRub, 0);
    EXPECT_FALSE(NoStones.Within);
}

// An item at +6 in the game (a failure drops it towards 0): the climb 0 -> 10
// read from +6, against the chain's dense solve and stepping from that state.
TEST(OddsReport, AnItemAboveTheStartCountsFromItsLevel) {
    for (TRefineMode Mode : AllModes) {
        SCOPED_TRACE(Mode);
        const TClimbChain Climb{Mode, 0, 10};
        const TOddsReport Report = MakeOddsReport(Climb, 40000, 300, 6);
        // The oracle's entry is the item's level less the start, 6 - 0 = 6, the state attempting
        // +7.
        const oracle::TMoments Dense = oracle::Moments(Climb, 6);
        EXPECT_EQ(Report.ItemLevel, 6);
        EXPECT_NEAR(double(Report.Mean / Dense.Mean), 1, 1e-12);
        EXPECT_NEAR(double(Report.StandardDeviation / std::sqrt(Dense.Variance)), 1, 1e-11);
        std::vector<TFraction> Levels;
        for (const TQuantileLevel& Level : QuantileLevels)
            Levels.push_back(Level.Level);
        // The stepping fills quantiles in list order and leaves 0 for those not reached within the
        // limit, so giving up shows as a mismatch.
        const std::vector<std::int64_t> Stepped =
            oracle::SteppedQuantiles(Climb, Levels, 100'000'000, 6);
        for (std::size_t I = 0; I < Levels.size(); ++I)
            EXPECT_EQ(Report.Quantiles[I].Attempts, Stepped[I]) << QuantileLevels[I].Name;
        // The steps from +7 on, each counted from +6.
        ASSERT_EQ(Report.Steps.size(), 4u);
        for (const TStepOdds& Step : Report.Steps) {
            // The shorter climb 0 -> TargetLevel has TargetLevel states, so entry 6 exists only
            // from target 7 on; there it is the last state.
            const long double UpTo =
                oracle::Moments(TRefinePlan::Uniform(Mode, 0, Step.TargetLevel), 6).Mean;
            EXPECT_NEAR(double(Step.MeanUpTo / UpTo), 1, 1e-12) << Step.TargetLevel;
        }
        EXPECT_EQ(Report.Steps.front().TargetLevel, 7);
    }
}
