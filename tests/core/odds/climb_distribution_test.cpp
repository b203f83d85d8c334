#include "odds/ClimbDistribution.h"

#include "odds/ClimbMoments.h"
#include "odds/OddsReport.h"
#include "rules/PlanLetters.h"
#include "run/NullRunHost.h"
#include "run/RefineRun.h"
#include "tests/core/oracle/ChainOracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

std::vector<TFraction> StandardLevels() {
    std::vector<TFraction> Levels;
    for (const TQuantileLevel& Level : QuantileLevels)
        Levels.push_back(Level.Level);
    return Levels;
}

__extension__ typedef __int128 Int128;

Int128 Power(std::int64_t Base, std::int64_t Exponent) {
    Int128 Result = 1;
    while (Exponent-- > 0)
        Result *= Base;
    return Result;
}

// A single step is geometric: P(T <= n) = 1 - (1 - p)^n, so its q-quantile is
// ceil(log(1 - q) / log(1 - p)). Where that ratio is a whole number, the
// level may be met exactly: decided in integers.
std::int64_t GeometricQuantile(TFraction P, TFraction Q) {
    const long double Ratio =
        std::log(static_cast<long double>(Q.Denominator - Q.Numerator) / Q.Denominator) /
        std::log(static_cast<long double>(P.Denominator - P.Numerator) / P.Denominator);
    const long double Whole = std::round(Ratio);
    if (std::fabs(Ratio - Whole) > 1e-9L)
        return std::int64_t(std::ceil(Ratio));
    const std::int64_t K = std::int64_t(Whole);
    EXPECT_LE(K, 8) << "too big to decide in 128 bits";
    // (1 - p)^K <= 1 - q ?
    const bool Reached = Power(P.Denominator - P.Numerator, K) * Q.Denominator <=
                         Int128(Q.Denominator - Q.Numerator) * Power(P.Denominator, K);
    return Reached ? K : K + 1;
}

} // namespace

TEST(ClimbDistribution, SingleStepsAreGeometric) {
    std::vector<TFraction> Levels = StandardLevels();
    Levels.insert(Levels.end(), {{1, 3}, {2, 3}, {1, 1000}, {999999, 1000000}, {1, 100}});
    for (TRefineMode Mode : AllModes)
        for (int Start = 0; Start < 12; ++Start) {
            const TClimbChain Chain{Mode, Start, Start + 1};
            const TClimbDistribution Distribution(Chain);
            for (TFraction Level : Levels)
                EXPECT_EQ(Distribution.AttemptsForChance(Level),
                          GeometricQuantile(Chain.SuccessChance(0), Level))
                    << Mode << " " << Start << " -> " << Start + 1 << " at " << Level.Numerator
                    << "/" << Level.Denominator;
        }
}

// Levels met exactly, which the binary neighbours of 0.1 or 0.5 would miss by
// one attempt.
TEST(ClimbDistribution, LevelsMetExactlyCountAsReached) {
    struct TCase {
        TRefineMode Mode;
        int Start;
        TFraction Level;
        std::int64_t Attempts;
    };
    const TCase Cases[] = {
        {rmUndergroundStone, 11, {1, 10}, 1}, // a 10 % step
        {rmCreationStone, 1, {1, 2}, 1},      // a 2-in-4 step
        {rmCreationStone, 1, {3, 4}, 2},      {rmCreationStone, 1, {7, 8}, 3},
        {rmCreationStone, 2, {1, 5}, 1}, // a 2-in-10 step
        {rmCreationStone, 2, {9, 25}, 2},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(TClimbDistribution({Case.Mode, Case.Start, Case.Start + 1})
                      .AttemptsForChance(Case.Level),
                  Case.Attempts)
            << Case.Mode << " " << Case.Start << " at " << Case.Level.Numerator << "/"
            << Case.Level.Denominator;
}

// Every climb whose quantiles stay below a million attempts, against its
// distribution played forward one attempt at a time.
TEST(ClimbDistribution, MatchesTheStepByStepDistribution) {
    constexpr std::int64_t Limit = 1000000;
    const std::vector<TFraction> Levels = StandardLevels();
    int Compared = 0;
    for (TRefineMode Mode : AllModes)
        for (int Start = 0; Start < 12; ++Start)
            for (int End = Start + 1; End <= 12; ++End) {
                if (oracle::Moments(Mode, Start, End).Mean > Limit / 7)
                    continue;
                SCOPED_TRACE(testing::Message() << Mode << " " << Start << " -> " << End);
                const TClimbDistribution Distribution({Mode, Start, End});
                const std::vector<std::int64_t> Stepped =
                    oracle::SteppedQuantiles(TRefinePlan::Uniform(Mode, Start, End), Levels, Limit);
                ASSERT_NE(Stepped.back(), 0);
                for (std::size_t I = 0; I < Levels.size(); ++I)
                    EXPECT_EQ(Distribution.AttemptsForChance(Levels[I]), Stepped[I]) << I;
                ++Compared;
            }
    EXPECT_EQ(Compared, 303); // all but the nine longest climbs without stones
}

TEST(ClimbDistribution, ChanceWithinFollowsTheSteppedDistribution) {
    struct TCase {
        TRefineMode Mode;
        int Start, End;
    };
    for (TCase Case : {TCase{rmNoStones, 0, 5}, TCase{rmHeavenlyStone, 3, 11},
                       TCase{rmUndergroundStone, 0, 12}, TCase{rmCreationStone, 0, 12}}) {
        SCOPED_TRACE(testing::Message() << Case.Mode << " " << Case.Start << " -> " << Case.End);
        const TClimbDistribution Distribution({Case.Mode, Case.Start, Case.End});
        // Nothing before the first E - S attempts; then only straight successes.
        const int Least = Case.End - Case.Start;
        EXPECT_EQ(Distribution.ChanceWithin(0), 0);
        EXPECT_EQ(Distribution.ChanceWithin(Least - 1), 0);
        long double Straight = 1;
        for (int T = Case.Start + 1; T <= Case.End; ++T)
            Straight *= oracle::SuccessChance(Case.Mode, T);
        EXPECT_NEAR(Distribution.ChanceWithin(Least) / Straight, 1, 1e-15);
        EXPECT_EQ(Distribution.ChanceWithin(std::numeric_limits<std::int64_t>::max()), 1);

        oracle::StepThrough(
            Case.Mode, Case.Start, Case.End, [&](std::int64_t Attempt, long double Done) {
                if (Attempt % 97 == 0 || Attempt < 40) {
                    EXPECT_NEAR(Distribution.ChanceWithin(Attempt), Done, Done * 1e-12) << Attempt;
                }
                return Attempt < 200000;
            });
    }
}

// Plans that change the stone from level to level: every plan of the short
// climbs, and long ones that mix all four failure rules, restarts after
// step-backs and stays after restarts.
TEST(ClimbDistribution, MixedPlansMatchTheStepByStepDistribution) {
    constexpr std::int64_t Limit = 1000000;
    std::vector<TRefinePlan> Plans = oracle::ShortClimbPlans(3);
    for (const char* Letters : {"NNNNHHUUUUCC", "CCCUUUUUCCCC", "NCCHUUUUCCCC", "HUHUHUHUHUHC",
                                "UUUUNNNNCCCC", "CNUHCNUHCUUC"})
        Plans.push_back(*PlanOfLetters(Letters, 0, 12));
    Plans.push_back(*PlanOfLetters("NNHHH", 5, 10));
    Plans.push_back(*PlanOfLetters("UNHUC", 7, 12));

    const std::vector<TFraction> Levels = StandardLevels();
    for (const TRefinePlan& Plan : Plans) {
        SCOPED_TRACE(testing::Message()
                     << PlanLetters(Plan) << " " << Plan.StartLevel << " -> " << Plan.EndLevel);
        const TClimbDistribution Distribution{TClimbChain(Plan)};
        const std::vector<std::int64_t> Stepped = oracle::SteppedQuantiles(Plan, Levels, Limit);
        ASSERT_NE(Stepped.back(), 0);
        for (std::size_t I = 0; I < Levels.size(); ++I)
            EXPECT_EQ(Distribution.AttemptsForChance(Levels[I]), Stepped[I]) << I;
        oracle::StepThrough(Plan, [&](std::int64_t Attempt, long double Done) {
            if (Attempt % 211 == 0 || Attempt <= 14) {
                EXPECT_NEAR(Distribution.ChanceWithin(Attempt), Done, Done * 1e-12) << Attempt;
            }
            return Attempt < Stepped.back();
        });
    }
}

// An item above the climb's start: the game's rule for an item at +L is the
// climb 0 -> E from L. The chain stepped from that state, for every plan of
// the climbs from 0 of up to four levels and for long mixed ones.
TEST(ClimbDistribution, AnItemAboveTheStartCountsItsAttemptsFromItsLevel) {
    constexpr std::int64_t Limit = 1000000;
    std::vector<TRefinePlan> Plans;
    for (int End = 2; End <= 4; ++End)
        for (const TRefinePlan& Plan : oracle::AllPlans(0, End))
            Plans.push_back(Plan);
    for (const char* Letters : {"NNNNHHUUUUCC", "CCCUUUUUCCCC", "HUHUHUHUHUHC", "CNUHCNUHCUUC"})
        Plans.push_back(*PlanOfLetters(Letters, 0, 12));
    Plans.push_back(*PlanOfLetters("NNHHHUUUUC", 0, 10));
    Plans.push_back(*PlanOfLetters("UNHUC", 7, 12));

    const std::vector<TFraction> Levels = StandardLevels();
    for (const TRefinePlan& Plan : Plans)
        for (int Item = Plan.StartLevel + 1;
             Item<Plan.EndLevel; Item += Plan.Targets()> 4 ? 3 : 1) {
            SCOPED_TRACE(testing::Message() << PlanLetters(Plan) << " " << Plan.StartLevel << " -> "
                                            << Plan.EndLevel << " at +" << Item);
            const int Entry = Item - Plan.StartLevel;
            const TClimbDistribution Distribution(TClimbChain(Plan), Item);
            const std::vector<std::int64_t> Stepped =
                oracle::SteppedQuantiles(Plan, Levels, Limit, Entry);
            ASSERT_NE(Stepped.back(), 0);
            for (std::size_t I = 0; I < Levels.size(); ++I)
                EXPECT_EQ(Distribution.AttemptsForChance(Levels[I]), Stepped[I]) << I;
            oracle::StepThroughFrom(Plan, Entry, [&](std::int64_t Attempt, long double Done) {
                if (Attempt % 97 == 0 || Attempt <= 14) {
                    EXPECT_NEAR(Distribution.ChanceWithin(Attempt), Done, Done * 1e-12) << Attempt;
                    EXPECT_NEAR(Distribution.ChanceBeyond(Attempt), 1 - Done, (1 - Done) * 1e-9)
                        << Attempt;
                }
                return Attempt < Stepped.back();
            });
        }
}

// The longest climb, as far as stepping can follow it in a test: its P10
// lies past three million attempts.
TEST(ClimbDistribution, LongClimbMatchesStepping) {
    const TClimbDistribution Distribution({rmNoStones, 0, 12});
    const std::vector<std::int64_t> Stepped =
        oracle::SteppedQuantiles(TRefinePlan::Uniform(rmNoStones, 0, 12), {{1, 10}}, 4000000);
    ASSERT_GT(Stepped[0], 3000000);
    EXPECT_EQ(Distribution.AttemptsForChance({1, 10}), Stepped[0]);
}

// Far into a restart climb only the chain's leading mode is left:
// P(T > n) = c r^n, with r the root of the eigenvector equation below and c
// from both eigenvectors, all sums of positive terms. Its quantiles in closed
// form, for the long climbs.
TEST(ClimbDistribution, LongRestartClimbsFollowTheirLeadingMode) {
    int Compared = 0;
    for (TRefineMode Mode : {rmNoStones, rmHeavenlyStone})
        for (int Start = 0; Start < 12; ++Start)
            for (int End = Start + 1; End <= 12; ++End) {
                if (oracle::Moments(Mode, Start, End).Mean < 50000)
                    continue;
                SCOPED_TRACE(testing::Message() << Mode << " " << Start << " -> " << End);
                const int N = End - Start;
                std::vector<long double> P(N);
                for (int I = 0; I < N; ++I)
                    P[I] = oracle::SuccessChance(Mode, Start + 1 + I);
                // Right eigenvector with v_0 = 1: v_i = (p_i v_i+1 + q_i) / r, v_N = 0;
                // r is where the recursion gives back v_0 = 1.
                auto Right = [&](long double R) {
                    std::vector<long double> V(N + 1, 0.0L);
                    for (int I = N - 1; I >= 0; --I)
                        V[I] = (P[I] * V[I + 1] + (1 - P[I])) / R;
                    return V;
                };
                long double Low = 0.9L, High = 1;
                ASSERT_GT(Right(Low)[0], 1);
                for (int Round = 0; Round < 200; ++Round) {
                    const long double Mid = (Low + High) / 2;
                    (Right(Mid)[0] > 1 ? Low : High) = Mid;
                }
                const long double R = (Low + High) / 2;
                const std::vector<long double> V = Right(R);
                // Left eigenvector: l_j = p_0 ... p_j-1 / r^j.
                long double L = 1, SumL = 0, SumLV = 0;
                for (int J = 0; J < N; ++J) {
                    SumL += L;
                    SumLV += L * V[J];
                    L *= P[J] / R;
                }
                const long double C = V[0] * SumL / SumLV;
                const TClimbDistribution Distribution({Mode, Start, End});
                for (const TQuantileLevel& Level : QuantileLevels) {
                    const long double Left =
                        static_cast<long double>(Level.Level.Denominator - Level.Level.Numerator) /
                        Level.Level.Denominator;
                    const long double Exact = std::log(Left / C) / std::log1p(R - 1);
                    EXPECT_GT(std::fabs(Exact - std::round(Exact)), 1e-3L) << "too close to call";
                    EXPECT_EQ(Distribution.AttemptsForChance(Level.Level),
                              std::int64_t(std::ceil(Exact)))
                        << Level.Name;
                }
                ++Compared;
            }
    EXPECT_GE(Compared, 5);
}

// Seeded runs of the real climb through the real draw source fall inside the
// solved distribution: mean within a few standard errors, and the empirical
// distribution within a Kolmogorov-Smirnov band of the solved one.
TEST(ClimbDistribution, RealRunsLandInsideTheDistribution) {
    struct TCase {
        TRefineMode Mode;
        int Start, End, Runs;
    };
    const TCase Cases[] = {
        {rmNoStones, 0, 4, 20000},         {rmNoStones, 8, 10, 20000},
        {rmHeavenlyStone, 0, 6, 20000},    {rmUndergroundStone, 0, 6, 20000},
        {rmUndergroundStone, 5, 9, 10000}, {rmCreationStone, 0, 7, 10000},
    };
    DrawSource().DrawSeed = 20240611;
    TNullRunHost Host;
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(testing::Message() << Case.Mode << " " << Case.Start << " -> " << Case.End);
        const TClimbChain Chain{Case.Mode, Case.Start, Case.End};
        std::vector<std::int64_t> Attempts;
        for (int Run = 0; Run < Case.Runs; ++Run)
            Attempts.push_back(TRefineRun::Execute(Case.Mode, Case.Start, Case.End, Host).Attempts);
        std::sort(Attempts.begin(), Attempts.end());

        long double Sum = 0;
        for (std::int64_t A : Attempts)
            Sum += A;
        const TClimbMoments Moments(Chain);
        const long double StandardError = Moments.StandardDeviation() / std::sqrt(Case.Runs);
        EXPECT_NEAR(Sum / Case.Runs, Moments.Mean(), 4 * StandardError);

        // The empirical CDF is flat between sample values, the solved one
        // rises: the gap is widest at the ends of each flat stretch.
        const TClimbDistribution Distribution(Chain);
        double Widest = Distribution.ChanceWithin(Attempts.front() - 1);
        for (std::size_t I = 0; I < Attempts.size();) {
            std::size_t J = I;
            while (J < Attempts.size() && Attempts[J] == Attempts[I])
                ++J;
            const double Empirical = double(J) / double(Attempts.size());
            const std::int64_t FlatEnd = J < Attempts.size() ? Attempts[J] - 1 : Attempts[I];
            Widest =
                std::max({Widest, std::fabs(Empirical - Distribution.ChanceWithin(Attempts[I])),
                          std::fabs(Empirical - Distribution.ChanceWithin(FlatEnd))});
            I = J;
        }
        // 1.95 / sqrt(n): the band a true distribution leaves once in a thousand.
        EXPECT_LT(Widest, 1.95 / std::sqrt(double(Case.Runs)));
    }
}

namespace {

TEST(ClimbDistribution, ACurveOfChancesGoesOnFromPointToPointAsSingleChancesDo) {
    for (TRefineMode Mode : AllModes) {
        const TClimbChain Climb{Mode, 0, 12};
        const TClimbDistribution Distribution(Climb);
        std::vector<std::int64_t> Points = {0, 1, 12, 13};
        for (double N = 20; N < 1e12; N *= 1.7)
            Points.push_back(std::int64_t(N));
        Points.push_back(std::numeric_limits<std::int64_t>::max());
        const std::vector<double> Curve = Distribution.ChancesWithin(Points);
        ASSERT_EQ(Curve.size(), Points.size());
        for (std::size_t I = 0; I < Points.size(); ++I) {
            const double Single = Distribution.ChanceWithin(Points[I]);
            EXPECT_NEAR(Curve[I], Single, 1e-15 * Single) << "mode " << Mode << " at " << Points[I];
        }
        EXPECT_EQ(Curve[1], 0); // twelve levels take at least twelve attempts
        EXPECT_GT(Curve[2], 0);
        EXPECT_EQ(Curve.back(), 1);
    }
}

TEST(ClimbDistribution, TheChanceBeyondKeepsItsPrecisionFarOutInTheTail) {
    // One step of 6 %: P(T > n) = 0.94^n.
    const TClimbDistribution Step(TClimbChain{rmNoStones, 11, 12});
    for (std::int64_t N : {1, 2, 10, 100, 1000}) {
        const double Exact = std::pow(0.94L, N);
        EXPECT_NEAR(Step.ChanceBeyond(N), Exact, 1e-13 * Exact) << N;
    }
    EXPECT_EQ(Step.ChanceBeyond(0), 1);
    EXPECT_EQ(Step.ChanceBeyond(-5), 1);
    const TClimbDistribution Long(TClimbChain{rmHeavenlyStone, 0, 12});
    for (std::int64_t N : {12, 1000, 100000, 1000000})
        EXPECT_NEAR(Long.ChanceBeyond(N), 1 - Long.ChanceWithin(N), 1e-15) << N;
}

} // namespace
