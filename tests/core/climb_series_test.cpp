#include "ClimbSeries.h"

#include "ClimbDistribution.h"
#include "ClimbMoments.h"
#include "PlanExpectations.h"
#include "PlanLetters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <set>
#include <thread>
#include <vector>

namespace {

__extension__ typedef unsigned __int128 TUint128;

const TRefineMode AllModes[] = {rmNoStones, rmHeavenlyStone, rmUndergroundStone, rmCreationStone};

TSeriesResult Played(const TClimbChain& Climb, std::int64_t Runs, std::uint64_t Seed, int Threads,
                     std::vector<std::int64_t> Edges = {}) {
    TClimbSeries Series({Climb, Runs, Seed, Threads, std::move(Edges)});
    return Series.Wait();
}

// The r a 64-bit draw X stands for: the high half of X x range.
std::uint32_t DrawOf(std::uint64_t X, std::uint32_t Range) {
    return std::uint32_t((TUint128(X) * Range) >> 64);
}

TEST(ClimbSeries, SuccessCutSplitsTheDrawsWhereTheRunsRuleDoes) {
    for (TRefineMode Mode : AllModes) {
        const TModeRule& Rule = ModeRule(Mode);
        for (int Target = 1; Target <= MaxLevel; ++Target) {
            SCOPED_TRACE(testing::Message() << "mode " << Mode << ", target " << Target);
            const std::uint32_t Range = DrawRange(Rule, Target);
            const std::uint64_t Cut = SuccessCut(Rule, Target);
            EXPECT_TRUE(DrawSucceeds(Rule, Target, DrawOf(Cut - 1, Range)));
            EXPECT_FALSE(DrawSucceeds(Rule, Target, DrawOf(Cut, Range)));
            EXPECT_TRUE(DrawSucceeds(Rule, Target, DrawOf(0, Range)));
            EXPECT_FALSE(DrawSucceeds(Rule, Target, DrawOf(~std::uint64_t(0), Range)));
            // The chance Cut / 2^64 is the nominal one to within 2^-64.
            const TFraction Nominal = TClimbChain{Mode, Target - 1, Target}.SuccessChance(0);
            const TUint128 Exact = (TUint128(Nominal.Numerator) << 64) / Nominal.Denominator;
            EXPECT_LE(Cut > Exact ? Cut - Exact : Exact - Cut, 1u);
        }
    }
}

TEST(ClimbSeries, ASeedGivesTheSameRunsWhateverTheThreads) {
    const TClimbChain Climb{rmUndergroundStone, 2, 9};
    const TSeriesResult One = Played(Climb, 3000, 42, 1);
    ASSERT_FALSE(One.Cancelled);
    ASSERT_EQ(One.RunsFinished, 3000);
    for (int Threads : {2, 8}) {
        const TSeriesResult Many = Played(Climb, 3000, 42, Threads);
        EXPECT_EQ(Many.RunAttempts, One.RunAttempts) << Threads << " threads";
        EXPECT_EQ(Many.Mean, One.Mean);
        EXPECT_EQ(Many.P99, One.P99);
        EXPECT_EQ(Many.Attempts, One.Attempts);
    }
    // Another seed, other runs; and the runs of one series are not copies
    // of one another.
    const TSeriesResult Other = Played(Climb, 3000, 43, 8);
    EXPECT_NE(Other.RunAttempts, One.RunAttempts);
    const std::vector<std::int64_t> Runs(One.RunAttempts.begin(), One.RunAttempts.begin() + 10);
    EXPECT_GT(std::set<std::int64_t>(Runs.begin(), Runs.end()).size(), 5u);
}

TEST(ClimbSeries, FiguresAreTakenOverTheRunsAsTheExactOnesAreOverTheChances) {
    const std::vector<std::int64_t> Edges = {0, 5, 10, 50, 100, 1000};
    const TSeriesResult Result = Played({rmHeavenlyStone, 0, 5}, 1001, 7, 4, Edges);
    std::vector<std::int64_t> Sorted = Result.RunAttempts;
    std::sort(Sorted.begin(), Sorted.end());
    // The ceil(qN)-th smallest: 501st, 901st (900.9 rounds up), 991st.
    EXPECT_EQ(Result.P50, Sorted[500]);
    EXPECT_EQ(Result.P90, Sorted[900]);
    EXPECT_EQ(Result.P99, Sorted[990]);
    long double Sum = 0;
    for (std::int64_t Attempts : Sorted)
        Sum += Attempts;
    EXPECT_EQ(Result.Mean, Sum / 1001);
    EXPECT_EQ(Result.Attempts, std::int64_t(Sum));
    // Bins are (low, high]: a run of exactly 5 attempts falls in the first.
    ASSERT_EQ(Result.HistogramCounts.size(), Edges.size() - 1);
    for (std::size_t Bin = 0; Bin + 1 < Edges.size(); ++Bin)
        EXPECT_EQ(
            Result.HistogramCounts[Bin],
            std::count_if(Sorted.begin(), Sorted.end(),
                          [&](std::int64_t T) { return T > Edges[Bin] && T <= Edges[Bin + 1]; }))
            << "bin " << Bin;
    EXPECT_GT(std::count(Sorted.begin(), Sorted.end(), 5), 0) << "no run sat on an edge";
}

struct TAgreementCase {
    TClimbChain Climb;
    std::int64_t Runs;
};

TEST(ClimbSeries, MeanAndMedianAgreeWithTheExactOdds) {
    const TAgreementCase Cases[] = {
        {{rmNoStones, 0, 6}, 20000},         {{rmHeavenlyStone, 0, 10}, 5000},
        {{rmUndergroundStone, 3, 12}, 5000}, {{rmCreationStone, 0, 9}, 20000},
        {{rmNoStones, 11, 12}, 50000},
    };
    // Five standard errors: a false alarm about once in three million.
    constexpr double Sigmas = 5;
    for (const TAgreementCase& Case : Cases) {
        SCOPED_TRACE(testing::Message() << "mode " << Case.Climb.ModeAt(Case.Climb.EndLevel) << ", "
                                        << Case.Climb.StartLevel << " -> " << Case.Climb.EndLevel);
        const TSeriesResult Result = Played(Case.Climb, Case.Runs, 2026, 8);
        const TClimbMoments Moments(Case.Climb);
        const double N = double(Case.Runs);
        EXPECT_NEAR(double(Result.Mean), double(Moments.Mean()),
                    Sigmas * double(Moments.StandardDeviation()) / std::sqrt(N));
        // The sample median's chance under the exact distribution lies near
        // one half: the share of runs at or below it is binomial.
        const TClimbDistribution Distribution(Case.Climb);
        const double Band = Sigmas * 0.5 / std::sqrt(N);
        EXPECT_GE(Distribution.ChanceWithin(Result.P50), 0.5 - Band);
        EXPECT_LE(Distribution.ChanceWithin(Result.P50 - 1), 0.5 + Band);
    }
}

// A plan that changes the stone from level to level: the series plays it,
// the same runs whether or not it counts the attempts at each level, and
// the counts come out at the exact expected attempts per level.
TEST(ClimbSeries, APlanIsPlayedLevelByLevelAndItsAttemptsCountedThere) {
    struct TCase {
        const char* Plan;
        int Start, End;
        std::int64_t Runs;
    };
    for (const TCase& Case : {TCase{"NNHHH", 5, 10, 20000}, TCase{"CNUHCNUHCUUC", 0, 12, 2000}}) {
        SCOPED_TRACE(Case.Plan);
        const TClimbChain Climb(*PlanOfLetters(Case.Plan, Case.Start, Case.End));
        TSeriesSettings Settings{Climb, Case.Runs, 77, 8, {}};
        Settings.CountAttemptsByLevel = true;
        TClimbSeries Counting(Settings);
        const TSeriesResult& Counted = Counting.Wait();
        const TSeriesResult Plain = Played(Climb, Case.Runs, 77, 3);
        EXPECT_EQ(Counted.RunAttempts, Plain.RunAttempts);
        EXPECT_EQ(Plain.LevelAttempts, (std::array<std::int64_t, MaxLevel>{}));

        const TClimbMoments Moments(Climb);
        const TPlanExpectations Expected(Climb);
        const double N = double(Case.Runs);
        EXPECT_NEAR(double(Counted.Mean), double(Moments.Mean()),
                    5 * double(Moments.StandardDeviation()) / std::sqrt(N));
        // Attempts at one level never exceed the climb's, so neither does
        // their second moment: a bound on each count's standard error.
        const double Spread =
            std::sqrt(double(Moments.Variance() + Moments.Mean() * Moments.Mean()) / N);
        std::int64_t Sum = 0;
        for (int Target = 1; Target <= MaxLevel; ++Target) {
            const std::int64_t Count = Counted.LevelAttempts[std::size_t(Target - 1)];
            Sum += Count;
            if (Target <= Case.Start) {
                EXPECT_EQ(Count, 0);
            } else {
                EXPECT_NEAR(double(Count) / N, double(Expected.AttemptsAt(Target)), 5 * Spread)
                    << "+" << Target;
            }
        }
        EXPECT_EQ(Sum, Counted.Attempts);
    }
}

TEST(ClimbSeries, CancelStopsEveryWorkerAndCountsTheRunsThatFinished) {
    constexpr int Threads = 4;
    // About 10^9 attempts in all: far more than the test waits for.
    TClimbSeries Series({{rmNoStones, 0, 12}, 40, 9, Threads, {}});
    while (Series.Progress().Attempts < 4 * TClimbSeries::AttemptsPerLook)
        std::this_thread::yield();
    const TSeriesProgress AtCancel = Series.Progress();
    Series.Cancel();
    const TSeriesResult& Result = Series.Wait();
    EXPECT_TRUE(Series.Finished());
    EXPECT_TRUE(Result.Cancelled);
    EXPECT_LT(Result.RunsFinished, 40);
    EXPECT_EQ(Result.RunsFinished,
              std::count_if(Result.RunAttempts.begin(), Result.RunAttempts.end(),
                            [](std::int64_t T) { return T > 0; }));
    EXPECT_EQ(Series.Progress().RunsFinished, Result.RunsFinished);
    // Each worker had at most one look's worth unreported at the cancel and
    // makes at most one look's worth more before it sees the request.
    EXPECT_LE(Result.Attempts - AtCancel.Attempts, 2 * Threads * TClimbSeries::AttemptsPerLook);
}

TEST(ClimbSeries, DroppingASeriesUnderWayStopsIt) {
    // The destructor cancels and joins; a hang here is the failure.
    for (int Round = 0; Round < 5; ++Round)
        TClimbSeries Series({{rmNoStones, 0, 12}, 1000, std::uint64_t(Round), 8, {}});
    SUCCEED();
}

} // namespace
