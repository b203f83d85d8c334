#include "ClimbSeries.h"

#include "ClimbDistribution.h"
#include "ClimbMoments.h"

#include <gtest/gtest.h>
#include <pcg_random.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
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

// The attempts of one climb played from a fresh pcg64 on stream Stream of
// Seed, one draw per attempt, decided by the run's own rule of the plan's
// mode at the target on the high half of the draw times the range.
std::int64_t ClimbOnStream(const TClimbChain& Climb, std::uint64_t Seed, std::uint64_t Stream) {
    pcg64 Draws(Seed, Stream);
    int Target = Climb.StartLevel + 1;
    std::int64_t Attempts = 0;
    while (Target <= Climb.EndLevel) {
        ++Attempts;
        const TModeRule& Rule = ModeRule(Climb.ModeAt(Target));
        const std::uint32_t R = DrawOf(Draws(), DrawRange(Rule, Target));
        Target = DrawSucceeds(Rule, Target, R)
                     ? Target + 1
                     : TargetAfterFailure(Rule.Fail, Target, Climb.StartLevel);
    }
    return Attempts;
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

TEST(ClimbSeries, RunKIsTheClimbOnStreamKOfTheSeed) {
    // Heavenly stones up to 7, then the stone of creation, then underground ones.
    TClimbChain Mixed{rmHeavenlyStone, 1, 11};
    for (int Target = 8; Target <= 11; ++Target)
        Mixed.SetModeAt(Target, Target <= 9 ? rmCreationStone : rmUndergroundStone);
    struct TCase {
        TClimbChain Climb;
        std::uint64_t Seed;
    };
    const TCase Cases[] = {
        {{rmUndergroundStone, 2, 9}, 42},
        {{rmCreationStone, 0, 8}, 0},
        {{rmNoStones, 3, 8}, ~std::uint64_t(0)},
        {{rmHeavenlyStone, 0, 10}, 2026},
        {Mixed, 5},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(testing::Message()
                     << Case.Climb.StartLevel << " -> " << Case.Climb.EndLevel
                     << ", mode at the end " << Case.Climb.ModeAt(Case.Climb.EndLevel) << ", seed "
                     << Case.Seed);
        const TSeriesResult Result = Played(Case.Climb, 300, Case.Seed, 4);
        ASSERT_EQ(Result.RunsFinished, 300);
        for (std::uint64_t Run = 0; Run < 300; ++Run)
            ASSERT_EQ(Result.RunAttempts[Run], ClimbOnStream(Case.Climb, Case.Seed, Run))
                << "run " << Run;
    }
}

TEST(ClimbSeries, NeighbouringSeedsShareNoRun) {
    // A wide spread of attempts: two runs of their own seldom agree.
    const TClimbChain Climb{rmCreationStone, 0, 8};
    constexpr std::int64_t Runs = 400;
    constexpr std::int64_t MaxShift = 100;
    for (const std::uint64_t Seed : {std::uint64_t(7), ~std::uint64_t(0) - 1}) {
        SCOPED_TRACE(testing::Message() << "seeds " << Seed << " and " << Seed + 1);
        const std::vector<std::int64_t> Mine = Played(Climb, Runs, Seed, 4).RunAttempts;
        const std::vector<std::int64_t> Next = Played(Climb, Runs, Seed + 1, 4).RunAttempts;
        // Run k of one seed against run k + Shift of the other, either way.
        for (std::int64_t Shift = -MaxShift; Shift <= MaxShift; ++Shift) {
            std::int64_t Same = 0;
            std::int64_t Compared = 0;
            for (std::int64_t K = std::max<std::int64_t>(0, -Shift); K < Runs && K + Shift < Runs;
                 ++K, ++Compared)
                Same += Next[std::size_t(K)] == Mine[std::size_t(K + Shift)];
            EXPECT_LT(Same, Compared / 10) << "shift " << Shift;
        }
    }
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

TEST(ClimbSeries, RefusesWhatItCannotPlayInEveryBuild) {
    struct TCase {
        TSeriesSettings Settings;
        const char* Says;
    };
    // Levels set by hand: a plan made for them would reach past its table.
    const auto Levels = [](int Start, int End) {
        TClimbChain Climb;
        Climb.StartLevel = Start;
        Climb.EndLevel = End;
        return Climb;
    };
    const TClimbChain Climb{rmNoStones, 0, 1};
    const TCase Cases[] = {
        {{Levels(5, 5), 10, 1, 1, {}}, "not from 5 to 5"},
        {{Levels(6, 5), 10, 1, 1, {}}, "not from 6 to 5"},
        {{Levels(-1, 3), 10, 1, 1, {}}, "not from -1 to 3"},
        {{Levels(0, 13), 10, 1, 1, {}}, "not from 0 to 13"},
        {{Climb, 0, 1, 1, {}}, "1 .. 100000000 runs, not 0"},
        {{Climb, -3, 1, 1, {}}, "1 .. 100000000 runs, not -3"},
        {{Climb, TClimbSeries::MaxRuns + 1, 1, 1, {}}, "1 .. 100000000 runs, not 100000001"},
        {{Climb, 10, 1, 0, {}}, "at least one thread, not 0"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Says);
        try {
            TClimbSeries Series(Case.Settings);
            ADD_FAILURE() << "taken";
        } catch (const std::invalid_argument& Error) {
            EXPECT_NE(std::string(Error.what()).find(Case.Says), std::string::npos) << Error.what();
        }
    }
    // The edges of what it takes.
    EXPECT_EQ(Played({rmCreationStone, 11, 12}, 1, 3, 1).RunsFinished, 1);
    EXPECT_EQ(Played({rmNoStones, 0, 12}, 1, 3, 1).RunsFinished, 1);
}

TEST(ClimbSeries, DroppingASeriesUnderWayStopsIt) {
    constexpr int Threads = 8;
    constexpr std::int64_t Runs = 1000; // about 3 x 10^10 attempts: minutes of work
    using TClock = std::chrono::steady_clock;
    for (int Round = 0; Round < 5; ++Round) {
        SCOPED_TRACE(testing::Message() << "round " << Round);
        const TClock::time_point Start = TClock::now();
        auto Series = std::make_unique<TClimbSeries>(
            TSeriesSettings{{rmNoStones, 0, 12}, Runs, std::uint64_t(Round), Threads, {}});
        while (Series->Progress().Attempts < Threads * TClimbSeries::AttemptsPerLook)
            std::this_thread::yield();
        const TClock::time_point UnderWay = TClock::now();
        ASSERT_FALSE(Series->Finished());
        ASSERT_LT(Series->Progress().RunsFinished, Runs);

        Series.reset();
        // Every worker makes at most a look's worth more attempts: about what
        // it had made when the series was found under way, where the whole
        // series would take some ten thousand times as long.
        const TClock::duration Dropping = TClock::now() - UnderWay;
        const TClock::duration Bound =
            std::max<TClock::duration>(50 * (UnderWay - Start), std::chrono::seconds(2));
        EXPECT_LT(Dropping, Bound)
            << std::chrono::duration<double>(Dropping).count() << " s to drop, "
            << std::chrono::duration<double>(UnderWay - Start).count() << " s to get under way";
    }
}

} // namespace
