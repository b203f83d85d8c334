#include "odds/ClimbMoments.h"

#include "rules/PlanLetters.h"
#include "tests/core/oracle/ChainOracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

long double Relative(long double Value, long double Expected) {
    return std::fabs(Value - Expected) / std::fabs(Expected);
}

long double Chance(TRefineMode Mode, int Target) {
    const TModeRule& Rule = ModeRule(Mode);
    const long double Entry = Rule.Table[Target - 1];
    return Rule.Draw == drPercentAtMost ? (Entry + 1) / 100 : 2 / Entry;
}

} // namespace

TEST(ClimbMoments, KnownFigures) {
    struct TCase {
        TRefineMode Mode;
        int Start, End;
        long double Mean;
    };
    const TCase Exact[] = {
        {rmNoStones, 11, 12, 100.0L / 6},    {rmHeavenlyStone, 11, 12, 100.0L / 21},
        {rmUndergroundStone, 11, 12, 10},    {rmNoStones, 0, 1, 100.0L / 51},
        {rmCreationStone, 0, 1, 1.5L},       {rmCreationStone, 0, 6, 116},
        {rmCreationStone, 0, 12, 10142 / 2}, // half the sum of the twelve ranges
    };
    for (const TCase& Case : Exact) {
        SCOPED_TRACE(testing::Message() << Case.Mode << " " << Case.Start << " -> " << Case.End);
        EXPECT_LE(Relative(TClimbMoments({Case.Mode, Case.Start, Case.End}).Mean(), Case.Mean),
                  1e-15L);
    }
    // To the printed digits.
    EXPECT_EQ(std::lround(TClimbMoments({rmHeavenlyStone, 0, 6}).Mean() * 100), 16162);
    EXPECT_EQ(std::lround(TClimbMoments({rmUndergroundStone, 0, 6}).Mean() * 100), 22057);
    EXPECT_EQ(std::lround(TClimbMoments({rmNoStones, 0, 12}).Mean() / 1e5), 315);
}

// With the stone of creation a failure keeps the level: the climb is a sum of
// independent geometric steps, mean sum 1/p and variance sum (1 - p) / p^2.
TEST(ClimbMoments, CreationIsASumOfGeometricSteps) {
    for (int Start = 0; Start < 12; ++Start)
        for (int End = Start + 1; End <= 12; ++End) {
            long double Mean = 0, Variance = 0;
            for (int T = Start + 1; T <= End; ++T) {
                const long double P = Chance(rmCreationStone, T);
                Mean += 1 / P;
                Variance += (1 - P) / (P * P);
            }
            const TClimbMoments Moments({rmCreationStone, Start, End});
            EXPECT_LE(Relative(Moments.Mean(), Mean), 1e-15L) << Start << " -> " << End;
            EXPECT_LE(Relative(Moments.Variance(), Variance), 1e-15L) << Start << " -> " << End;
        }
}

// A climb that restarts on every failure ends at its first run of E - S
// successes in a row: the mean is the sum over k of 1 / (p_k ... p_E).
TEST(ClimbMoments, RestartClimbsWaitForARunOfSuccesses) {
    for (TRefineMode Mode : {rmNoStones, rmHeavenlyStone})
        for (int Start = 0; Start < 12; ++Start)
            for (int End = Start + 1; End <= 12; ++End) {
                long double Mean = 0;
                for (int K = Start + 1; K <= End; ++K) {
                    long double Run = 1;
                    for (int T = K; T <= End; ++T)
                        Run *= Chance(Mode, T);
                    Mean += 1 / Run;
                }
                EXPECT_LE(Relative(TClimbMoments({Mode, Start, End}).Mean(), Mean), 1e-15L)
                    << Mode << " " << Start << " -> " << End;
            }
}

// Against the fundamental matrix of the chain, solved densely; the climbs up
// to each level give the running means.
TEST(ClimbMoments, AgreeWithTheFundamentalMatrix) {
    for (TRefineMode Mode : AllModes)
        for (int Start = 0; Start < 12; ++Start)
            for (int End = Start + 1; End <= 12; ++End) {
                SCOPED_TRACE(testing::Message() << Mode << " " << Start << " -> " << End);
                const TClimbMoments Moments({Mode, Start, End});
                const oracle::TMoments Dense = oracle::Moments(Mode, Start, End);
                EXPECT_LE(Relative(Moments.Mean(), Dense.Mean), 1e-12L);
                EXPECT_LE(Relative(Moments.Variance(), Dense.Variance), 1e-12L);
                EXPECT_LE(Relative(Moments.StandardDeviation(), std::sqrt(Dense.Variance)), 1e-12L);
                long double Before = 0;
                for (int Target = Start + 1; Target <= End; ++Target) {
                    const long double UpTo = oracle::Moments(Mode, Start, Target).Mean;
                    EXPECT_LE(Relative(Moments.MeanUpTo(Target), UpTo), 1e-12L) << Target;
                    EXPECT_LE(Relative(Moments.StepMean(Target), UpTo - Before), 1e-9L) << Target;
                    Before = UpTo;
                }
            }
}

// Plans that change the stone from level to level, against the same matrix:
// every plan of the climbs of up to four levels, and long mixed ones.
TEST(ClimbMoments, MixedPlansAgreeWithTheFundamentalMatrix) {
    std::vector<TRefinePlan> Plans = oracle::ShortClimbPlans(4);
    for (const char* Letters : {"NNNNHHUUUUCC", "CCCUUUUUCCCC", "NNNNNNHHUHHC", "HUHUHUHUHUHC",
                                "UUUUNNNNCCCC", "CNUHCNUHCNUH", "NNNNNNNNNNNC", "CUUUUUUUUUUN"})
        Plans.push_back(*PlanOfLetters(Letters, 0, 12));
    for (const TRefinePlan& Plan : Plans) {
        SCOPED_TRACE(testing::Message()
                     << PlanLetters(Plan) << " " << Plan.StartLevel << " -> " << Plan.EndLevel);
        const TClimbMoments Moments{TClimbChain(Plan)};
        const oracle::TMoments Dense = oracle::Moments(Plan);
        EXPECT_LE(Relative(Moments.Mean(), Dense.Mean), 1e-12L);
        EXPECT_LE(Relative(Moments.Variance(), Dense.Variance), 1e-12L);
        // An item at every level of the climb: the chain read from there.
        for (int Item = Plan.StartLevel; Item < Plan.EndLevel; ++Item) {
            const oracle::TMoments From = oracle::Moments(Plan, Item - Plan.StartLevel);
            EXPECT_LE(Relative(Moments.MeanFrom(Item), From.Mean), 1e-12L) << Item;
            EXPECT_LE(Relative(Moments.VarianceFrom(Item), From.Variance), 1e-11L) << Item;
            EXPECT_LE(Relative(Moments.MeanBetween(Item, Plan.EndLevel), From.Mean), 1e-12L);
        }
    }
}
