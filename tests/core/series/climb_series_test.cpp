#include "series/ClimbSeries.h"

#include "odds/ClimbDistribution.h"
#include "odds/ClimbMoments.h"
#include "plans/PlanExpectations.h"
#include "rules/PlanLetters.h"
#include "tests/support/TestDeadline.h"

#include <gtest/gtest.h>
#include <pcg_random.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

__extension__ typedef unsigned __int128 TUint128;

const TSeriesEngine BothEngines[] = {TSeriesEngine::PerAttempt, TSeriesEngine::Sampled};

TSeriesResult Played(const TClimbChain& Climb, std::int64_t Runs, std::uint64_t Seed, int Threads,
                     std::vector<std::int64_t> Edges = {},
                     TSeriesEngine Engine = TSeriesEngine::Fastest) {
    TClimbSeries Series({Climb, Runs, Seed, Threads, std::move(Edges), Engine});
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
    for (TSeriesEngine Engine : BothEngines) {
        SCOPED_TRACE(Engine == TSeriesEngine::Sampled ? "sampled" : "per attempt");
        const TSeriesResult One = Played(Climb, 3000, 42, 1, {}, Engine);
        ASSERT_FALSE(One.Cancelled);
        ASSERT_EQ(One.RunsFinished, 3000);
        for (int Threads : {2, 8}) {
            const TSeriesResult Many = Played(Climb, 3000, 42, Threads, {}, Engine);
            EXPECT_EQ(Many.RunAttempts, One.RunAttempts) << Threads << " threads";
            EXPECT_EQ(Many.Mean, One.Mean);
            EXPECT_EQ(Many.P99, One.P99);
            EXPECT_EQ(Many.Attempts, One.Attempts);
        }
        // Another seed, other runs; and the runs of one series are not copies
        // of one another.
        const TSeriesResult Other = Played(Climb, 3000, 43, 8, {}, Engine);
        EXPECT_NE(Other.RunAttempts, One.RunAttempts);
        const std::vector<std::int64_t> Runs(One.RunAttempts.begin(), One.RunAttempts.begin() + 10);
        EXPECT_GT(std::set<std::int64_t>(Runs.begin(), Runs.end()).size(), 5u);
    }
}

// Run k of a series drawn at once, made anew as docs/internals.md says: a fresh pcg64
// seeded with the series' seed on stream k; from the end target down to the
// first, the passes c_t (one, plus the failures drawn at higher targets that
// send the climb to t or below: a restart at any of them, a step back at
// t + 1) and the failures at t, one draw of a fresh geometric distribution
// of the nominal chance when c_t = 1, else of a negative binomial one of c_t
// successes; the run's attempts are the sum of both over the targets.
std::int64_t DrawnAsDocumented(const TRefinePlan& Plan, std::uint64_t Seed, std::int64_t Run) {
    pcg64 Draws(Seed, pcg64::state_type(Run));
    std::int64_t Failures[MaxLevel + 1] = {}; // by target
    std::int64_t Attempts = 0;
    for (int Target = Plan.EndLevel; Target > Plan.StartLevel; --Target) {
        std::int64_t Passes = 1;
        for (int Above = Target + 1; Above <= Plan.EndLevel; ++Above) {
            const TFailRule Fail = ModeRule(Plan.ModeAt(Above)).Fail;
            if (Fail == frRestart || (Fail == frStepBack && Above == Target + 1))
                Passes += Failures[Above];
        }
        const TModeRule& Rule = ModeRule(Plan.ModeAt(Target));
        const std::int32_t Entry = Rule.Table[std::size_t(Target - 1)];
        const double Chance = Rule.Draw == drPercentAtMost ? (Entry + 1) / 100.0 : 2.0 / Entry;
        Failures[Target] =
            Passes == 1 ? std::geometric_distribution<std::int64_t>(Chance)(Draws)
                        : std::negative_binomial_distribution<std::int64_t>(Passes, Chance)(Draws);
        Attempts += Passes + Failures[Target];
    }
    return Attempts;
}

TEST(ClimbSeries, RunKOfASampledSeriesIsDrawnFromStreamKOfItsSeedAsDocumented) {
    TRefinePlan Mixed = TRefinePlan::Uniform(rmUndergroundStone, 1, 12);
    Mixed.SetModeAt(5, rmHeavenlyStone);
    Mixed.SetModeAt(9, rmCreationStone);
    Mixed.SetModeAt(10, rmCreationStone);
    Mixed.SetModeAt(12, rmNoStones);
    const TClimbChain Climbs[] = {
        {rmNoStones, 0, 12}, {rmCreationStone, 3, 12}, TClimbChain(Mixed)};
    for (const TClimbChain& Climb : Climbs) {
        SCOPED_TRACE(testing::Message() << "mode at the end " << Climb.ModeAt(Climb.EndLevel)
                                        << ", " << Climb.StartLevel << " -> " << Climb.EndLevel);
        ASSERT_EQ(TClimbSeries::FastestEngine(Climb), TSeriesEngine::Sampled);
        for (const std::uint64_t Seed :
             {std::uint64_t(0), std::uint64_t(20260522), ~std::uint64_t(0)}) {
            const TSeriesResult Result = Played(Climb, 200, Seed, 3);
            for (const std::int64_t Run : {0, 1, 63, 64, 65, 199})
                EXPECT_EQ(Result.RunAttempts[std::size_t(Run)], DrawnAsDocumented(Climb, Seed, Run))
                    << "seed " << Seed << ", run " << Run;
        }
    }
}

// Which engine a series takes is part of what a seed gives, so docs/internals.md says
// it: drawn at once when the exact mean is at least 60 attempts for each
// target a failure above may fall below, and 8 for each other target.
TEST(ClimbSeries, TheFastestEngineDrawsAtOnceFromTheDocumentedMean) {
    struct TChoice {
        TClimbChain Climb;
        TSeriesEngine Engine;
    };
    const TChoice Choices[] = {
        // Mean 113.0 against 3 x 60 + 8 = 188; mean 367.8 against 248.
        {{rmNoStones, 0, 4}, TSeriesEngine::PerAttempt},
        {{rmNoStones, 0, 5}, TSeriesEngine::Sampled},
        // Mean 21 against 4 x 8 = 32; mean 51 against 40.
        {{rmCreationStone, 0, 4}, TSeriesEngine::PerAttempt},
        {{rmCreationStone, 0, 5}, TSeriesEngine::Sampled},
        // Mean 220.6 against 5 x 60 + 8 = 308; 11 -> 12: 10 against 8.
        {{rmUndergroundStone, 0, 6}, TSeriesEngine::PerAttempt},
        {{rmUndergroundStone, 11, 12}, TSeriesEngine::Sampled},
        {{rmNoStones, 11, 12}, TSeriesEngine::Sampled},
        {{rmHeavenlyStone, 11, 12}, TSeriesEngine::PerAttempt},
    };
    for (const TChoice& Choice : Choices) {
        SCOPED_TRACE(testing::Message()
                     << "mode " << Choice.Climb.ModeAt(Choice.Climb.EndLevel) << ", "
                     << Choice.Climb.StartLevel << " -> " << Choice.Climb.EndLevel);
        EXPECT_EQ(TClimbSeries::FastestEngine(Choice.Climb), Choice.Engine);
        TClimbSeries Series({Choice.Climb, 1, 0, 1, {}});
        EXPECT_EQ(Series.Engine(), Choice.Engine);
    }
}

// Played attempt by attempt; the runs drawn at once are checked above.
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
        const TSeriesResult Result =
            Played(Case.Climb, 300, Case.Seed, 4, {}, TSeriesEngine::PerAttempt);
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
    for (const auto& [Engine, Seed] : {std::pair{TSeriesEngine::PerAttempt, std::uint64_t(7)},
                                       std::pair{TSeriesEngine::PerAttempt, ~std::uint64_t(0) - 1},
                                       std::pair{TSeriesEngine::Sampled, std::uint64_t(7)},
                                       std::pair{TSeriesEngine::Sampled, ~std::uint64_t(0) - 1}}) {
        SCOPED_TRACE(testing::Message() << (Engine == TSeriesEngine::Sampled ? "sampled" : "played")
                                        << ", seeds " << Seed << " and " << Seed + 1);
        const std::vector<std::int64_t> Mine = Played(Climb, Runs, Seed, 4, {}, Engine).RunAttempts;
        const std::vector<std::int64_t> Next =
            Played(Climb, Runs, Seed + 1, 4, {}, Engine).RunAttempts;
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

// A plan that changes the stone from level to level: either engine plays it,
// the same runs whether or not it counts the attempts at each level, and
// the counts come out at the exact expected attempts per level.
TEST(ClimbSeries, APlanIsPlayedLevelByLevelAndItsAttemptsCountedThere) {
    struct TCase {
        const char* Plan;
        int Start, End;
        std::int64_t Runs;
    };
    for (const TSeriesEngine Engine : BothEngines)
        for (const TCase& Case :
             {TCase{"NNHHH", 5, 10, 20000}, TCase{"CNUHCNUHCUUC", 0, 12, 2000}}) {
            SCOPED_TRACE(testing::Message()
                         << Case.Plan
                         << (Engine == TSeriesEngine::Sampled ? " sampled" : " played"));
            const TClimbChain Climb(*PlanOfLetters(Case.Plan, Case.Start, Case.End));
            TSeriesSettings Settings{Climb, Case.Runs, 77, 8, {}, Engine};
            Settings.CountAttemptsByLevel = true;
            TClimbSeries Counting(Settings);
            const TSeriesResult& Counted = Counting.Wait();
            const TSeriesResult Plain = Played(Climb, Case.Runs, 77, 3, {}, Engine);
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
    TClimbSeries Series({{rmNoStones, 0, 12}, 40, 9, Threads, {}, TSeriesEngine::PerAttempt});
    const bool UnderWay = WaitUntil([&] {
        return Series.Progress().Attempts >= 4 * TClimbSeries::AttemptsPerLook || Series.Finished();
    });
    ASSERT_TRUE(UnderWay) << "too few attempts within " << TestPatience.count() << " s";
    ASSERT_FALSE(Series.Finished()) << "the series ended before it could be cancelled";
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

TEST(ClimbSeries, CancelStopsASampledSeriesWithinALookOfEachWorker) {
    constexpr int Threads = 4;
    constexpr std::int64_t Runs = 2'000'000; // a second or more of drawing
    TClimbSeries Series({{rmNoStones, 0, 12}, Runs, 9, Threads, {}});
    ASSERT_EQ(Series.Engine(), TSeriesEngine::Sampled);
    const bool UnderWay = WaitUntil([&] {
        return Series.Progress().RunsFinished >= 4 * TClimbSeries::SampledRunsPerLook ||
               Series.Finished();
    });
    ASSERT_TRUE(UnderWay) << "too few runs within " << TestPatience.count() << " s";
    ASSERT_FALSE(Series.Finished()) << "the series ended before it could be cancelled";
    const TSeriesProgress AtCancel = Series.Progress();
    Series.Cancel();
    const TSeriesResult& Result = Series.Wait();
    EXPECT_TRUE(Result.Cancelled);
    EXPECT_EQ(Result.RunsFinished,
              std::count_if(Result.RunAttempts.begin(), Result.RunAttempts.end(),
                            [](std::int64_t T) { return T > 0; }));
    EXPECT_LE(Result.RunsFinished - AtCancel.RunsFinished,
              2 * Threads * TClimbSeries::SampledRunsPerLook);
    // The attempts counted are those of the runs drawn, and the share done
    // is theirs among all the runs.
    std::int64_t Drawn = 0;
    for (const std::int64_t Attempts : Result.RunAttempts)
        Drawn += Attempts;
    EXPECT_EQ(Result.Attempts, Drawn);
    EXPECT_DOUBLE_EQ(Series.Progress().Share, double(Result.RunsFinished) / double(Runs));
}

// The share done is what the time left is estimated from: it starts at
// nothing, never goes back and comes to the whole as the series ends.
TEST(ClimbSeries, TheShareDoneGrowsToTheWhole) {
    for (TSeriesEngine Engine : BothEngines) {
        SCOPED_TRACE(Engine == TSeriesEngine::Sampled ? "sampled" : "per attempt");
        // Half a second or so of work either way on two workers.
        const std::int64_t Runs = Engine == TSeriesEngine::Sampled ? 400'000 : 60'000;
        TClimbSeries Series({{rmHeavenlyStone, 0, 7}, Runs, 5, 2, {}, Engine});
        double Last = 0;
        int Looks = 0;
        const bool Ended = WaitUntil([&] {
            if (Series.Finished())
                return true;
            const double Share = Series.Progress().Share;
            EXPECT_GE(Share, Last);
            EXPECT_LE(Share, 1.0);
            Last = Share;
            ++Looks;
            return false;
        });
        ASSERT_TRUE(Ended) << "the series did not end within " << TestPatience.count() << " s";
        EXPECT_GT(Looks, 1);
        const TSeriesResult& Result = Series.Wait();
        // Played attempt by attempt the share is the attempts made over the
        // expected ones: the whole to within the series' own spread.
        const TClimbMoments Moments({rmHeavenlyStone, 0, 7});
        const double Spread =
            5 * double(Moments.StandardDeviation() / Moments.Mean()) / std::sqrt(double(Runs));
        EXPECT_NEAR(Series.Progress().Share, 1.0, Engine == TSeriesEngine::Sampled ? 0.0 : Spread);
        EXPECT_EQ(Result.RunsFinished, Runs);
    }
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
        // An item stands inside the climb: S .. E-1.
        {{{rmNoStones, 3, 8}, 10, 1, 1, {}, {}, {}, 2}, "stands at 3 .. 7, not at 2"},
        {{{rmNoStones, 3, 8}, 10, 1, 1, {}, {}, {}, 8}, "stands at 3 .. 7, not at 8"},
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
    EXPECT_THROW(TClimbSeries::FastestEngine(Levels(6, 5)), std::invalid_argument);
    // The edges of what it takes.
    EXPECT_EQ(Played({rmCreationStone, 11, 12}, 1, 3, 1).RunsFinished, 1);
    EXPECT_EQ(Played({rmNoStones, 0, 12}, 1, 3, 1).RunsFinished, 1);
    for (const int Item : {3, 7}) {
        TSeriesSettings Inside{{rmNoStones, 3, 8}, 1, 3, 1, {}};
        Inside.ItemLevel = Item;
        EXPECT_EQ(TClimbSeries(Inside).Wait().RunsFinished, 1) << Item;
    }
}

TEST(ClimbSeries, DroppingASeriesUnderWayStopsIt) {
    constexpr int Threads = 8;
    constexpr std::int64_t Runs = 1000; // about 3 x 10^10 attempts: minutes of work
    using TClock = std::chrono::steady_clock;
    for (int Round = 0; Round < 5; ++Round) {
        SCOPED_TRACE(testing::Message() << "round " << Round);
        const TClock::time_point Start = TClock::now();
        auto Series = std::make_unique<TClimbSeries>(TSeriesSettings{{rmNoStones, 0, 12},
                                                                     Runs,
                                                                     std::uint64_t(Round),
                                                                     Threads,
                                                                     {},
                                                                     TSeriesEngine::PerAttempt});
        const bool Going = WaitUntil([&] {
            return Series->Progress().Attempts >= Threads * TClimbSeries::AttemptsPerLook ||
                   Series->Finished();
        });
        ASSERT_TRUE(Going) << "too few attempts within " << TestPatience.count() << " s";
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
