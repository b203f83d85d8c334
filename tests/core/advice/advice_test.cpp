#include "advice/Advice.h"

#include "advice/ClimbState.h"
#include "plans/CheapestPlan.h"
#include "tests/core/oracle/AdviceOracle.h"
#include "tests/core/oracle/BudgetOracle.h"

#include <gtest/gtest.h>

#include <chrono>
#include <numeric>
#include <thread>

namespace {

// Attempt prices per mode (the mirage and a stone together): ties of price,
// a common divisor above 1, and the game's proportions.
const std::array<std::int64_t, 4> SmallPrices[] = {
    {3, 5, 8, 10},
    {2, 4, 4, 4},
    {4, 10, 14, 18},
    {1, 26, 26, 26},
};

std::int64_t UnitOf(const std::array<std::int64_t, 4>& Prices) {
    return std::accumulate(Prices.begin(), Prices.end(), std::int64_t(0),
                           [](std::int64_t A, std::int64_t B) { return std::gcd(A, B); });
}

TRefinePrices PricesOf(const std::array<std::int64_t, 4>& Attempt) {
    TRefinePrices Prices{Attempt[rmNoStones], {}};
    for (TRefineMode Mode : {rmHeavenlyStone, rmUndergroundStone, rmCreationStone})
        Prices.Stones[Mode] = Attempt[Mode] - Attempt[rmNoStones];
    return Prices;
}

// Far above the sweep's rounding over thirty decisions, far below any
// difference between modes of these cases.
constexpr double Close = 1e-10;

const TRefinePrices TenPrices = TRefinePrices::OneStonePrice(40000, 200000);

} // namespace

// The advice at every level and every money up to the top, read from one
// pair of tables, against a search over every path; climbs from 0 with the
// item above it (the game's rule), and climbs from higher starts (the main
// window's runs).
TEST(Advice, EachModesChanceAndTheChoiceMatchASearchOverEveryPath) {
    const std::pair<int, int> Climbs[] = {{0, 1}, {0, 2}, {0, 3},  {0, 4},
                                          {2, 5}, {5, 9}, {8, 12}, {11, 12}};
    for (const auto& [Start, End] : Climbs)
        for (const auto& Prices : SmallPrices) {
            const std::int64_t Unit = UnitOf(Prices);
            const std::int64_t Top = 30 * Unit + Unit - 1;
            const TBudgetClimb Climb{Start, End, PricesOf(Prices), Top, {}};
            const auto Tables = SweepAdviceTables(Climb);
            ASSERT_TRUE(Tables);
            EXPECT_EQ(Tables->CheapestPlan, CheapestPlan(Start, End, Climb.Prices).Plan);
            oracle::TEveryPath Paths({Start, End, Prices});
            const TRefinePlan& Cheapest = Tables->CheapestPlan;
            oracle::TBudgetWalk Fixed({Start, End, Prices}, [&Cheapest](int Target, std::int64_t) {
                return std::optional(Cheapest.ModeAt(Target));
            });
            for (int Level = Start; Level < End; ++Level)
                for (std::int64_t Money = 0; Money <= Top; ++Money) {
                    SCOPED_TRACE(testing::Message()
                                 << Start << " -> " << End << " at +" << Level << " with " << Money
                                 << ", prices " << Prices[0] << "/" << Prices[1] << "/" << Prices[2]
                                 << "/" << Prices[3]);
                    const std::optional<TAdvice> Advice = Advise(*Tables, Level, Money);
                    ASSERT_TRUE(Advice);
                    EXPECT_FALSE(Advice->Rounded);
                    const double Best = double(Paths.Best(Level, Money));
                    std::optional<TRefineMode> Expected;
                    for (TRefineMode Mode : AllModes) {
                        EXPECT_EQ(Advice->Affordable[Mode], Prices[Mode] <= Money) << Mode;
                        const double After = double(Paths.After(Mode, Level, Money));
                        EXPECT_NEAR(Advice->ModeChance[Mode], After, Close) << Mode;
                        // Of the modes as good as the best, the cheapest,
                        // then the first.
                        if (Prices[Mode] <= Money && After > Best - Close &&
                            (!Expected || Prices[Mode] < Prices[*Expected]))
                            Expected = Mode;
                    }
                    EXPECT_EQ(Advice->Best, Expected);
                    EXPECT_NEAR(Advice->BestChance, Best, Close);
                    EXPECT_NEAR(Tables->Best.Chance(Level, Money), Best, Close);
                    EXPECT_NEAR(Advice->CheapestPlanChance, double(Fixed.Chance(Level + 1, Money)),
                                Close);
                }

            // One question at the top alone, without the rows below it.
            const auto Once = SweepAdviceTablesAt(Climb);
            ASSERT_TRUE(Once);
            for (int Level = Start; Level < End; ++Level) {
                const auto Alone = Advise(*Once, Level, Top);
                const auto FromTable = Advise(*Tables, Level, Top);
                ASSERT_TRUE(Alone && FromTable);
                EXPECT_EQ(Alone->ModeChance, FromTable->ModeChance);
                EXPECT_EQ(Alone->Best, FromTable->Best);
                EXPECT_EQ(Alone->CheapestPlanChance, FromTable->CheapestPlanChance);
            }
        }
}

// An item at +7 climbing 0 -> 10 with 30 000 000 left, a stone at 200 000:
// the underground stone, 16.82 %; no stones 13.10 %, heavenly 15.84 %,
// creation 16.80 %.
TEST(Advice, AnItemAtSevenOfTenWithThirtyMillionTakesTheUndergroundStone) {
    const auto Tables = SweepAdviceTablesAt({0, 10, TenPrices, 30'000'000, {}});
    ASSERT_TRUE(Tables);
    const auto Advice = Advise(*Tables, 7, 30'000'000);
    ASSERT_TRUE(Advice);
    EXPECT_EQ(Advice->Best, rmUndergroundStone);
    EXPECT_NEAR(Advice->BestChance, 0.1682, 0.00005);
    EXPECT_EQ(Advice->BestChance, Advice->ModeChance[rmUndergroundStone]);
    EXPECT_NEAR(Advice->ModeChance[rmNoStones], 0.1310, 0.00005);
    EXPECT_NEAR(Advice->ModeChance[rmHeavenlyStone], 0.1584, 0.00005);
    EXPECT_NEAR(Advice->ModeChance[rmCreationStone], 0.1680, 0.00005);
}

TEST(Advice, MoneyForNoAttemptAdvisesNothing) {
    const TBudgetClimb Climb{0, 10, TenPrices, 1'000'000, {}};
    const auto Tables = SweepAdviceTables(Climb);
    ASSERT_TRUE(Tables);
    for (const std::int64_t Money : {std::int64_t(0), std::int64_t(39'999)}) {
        const auto Advice = Advise(*Tables, 3, Money);
        ASSERT_TRUE(Advice);
        EXPECT_FALSE(Advice->Best);
        EXPECT_EQ(Advice->BestChance, 0);
        EXPECT_EQ(Advice->CheapestPlanChance, 0);
        for (TRefineMode Mode : AllModes) {
            EXPECT_FALSE(Advice->Affordable[Mode]);
            EXPECT_EQ(Advice->ModeChance[Mode], 0);
        }
    }
    // The first money that pays for a mirage alone.
    const auto Mirage = Advise(*Tables, 9, 40'000);
    ASSERT_TRUE(Mirage);
    EXPECT_EQ(Mirage->Best, rmNoStones);
    EXPECT_EQ(Mirage->Affordable, (std::array<bool, 4>{true, false, false, false}));
    EXPECT_NEAR(Mirage->BestChance, 0.21, 1e-15);
}

// Levels S-1 and E, money past the top or below 0, and money below the rows
// a one-question table keeps: no answer rather than a wrong one.
TEST(Advice, QuestionsTheTablesDoNotCoverGetNoAnswer) {
    const TBudgetClimb Climb{3, 8, TenPrices, 10'000'000, {}};
    const auto Tables = SweepAdviceTables(Climb);
    ASSERT_TRUE(Tables);
    EXPECT_TRUE(Advise(*Tables, 3, 0));
    EXPECT_TRUE(Advise(*Tables, 7, 10'000'000));
    EXPECT_FALSE(Advise(*Tables, 2, 5'000'000));
    EXPECT_FALSE(Advise(*Tables, 8, 5'000'000));
    EXPECT_FALSE(Advise(*Tables, 5, 10'000'001));
    EXPECT_FALSE(Advise(*Tables, 5, -1));
    const auto Once = SweepAdviceTablesAt(Climb);
    ASSERT_TRUE(Once);
    EXPECT_TRUE(Advise(*Once, 5, 10'000'000));
    EXPECT_FALSE(Advise(*Once, 5, 9'000'000));
}

TEST(Advice, AFreeModeFinishesSurelyAfterAnyAttempt) {
    const TRefinePrices Prices{0, {0, 5, 7, 9}}; // free attempts without stones
    const auto Tables = SweepAdviceTables({0, 12, Prices, 6, {}});
    ASSERT_TRUE(Tables);
    for (const std::int64_t Money : {0, 5, 6}) {
        const auto Advice = Advise(*Tables, 11, Money);
        ASSERT_TRUE(Advice);
        EXPECT_EQ(Advice->Best, rmNoStones);
        EXPECT_EQ(Advice->BestChance, 1);
        EXPECT_EQ(Advice->CheapestPlanChance, 1);
        EXPECT_EQ(Advice->ModeChance[rmHeavenlyStone], Money >= 5 ? 1 : 0);
        EXPECT_EQ(Advice->ModeChance[rmCreationStone], 0);
    }
}

// A table too long for its limits counts in a coarser unit: every chance is
// then at most the exact one, and says it is a lower bound.
TEST(Advice, ARoundedTableGivesLowerBounds) {
    const TBudgetClimb Exact{0, 10, TenPrices, 60'000'000, {}};
    TBudgetClimb Coarse = Exact;
    Coarse.Limits.MaxSteps = 200;
    const auto Fine = SweepAdviceTables(Exact);
    const auto Rough = SweepAdviceTables(Coarse);
    ASSERT_TRUE(Fine && Rough);
    ASSERT_TRUE(Rough->Best.Grid().Rounded);
    for (int Level = 0; Level < 10; ++Level)
        for (std::int64_t Money = 0; Money <= 60'000'000; Money += 1'370'000) {
            const auto Low = Advise(*Rough, Level, Money);
            const auto True = Advise(*Fine, Level, Money);
            ASSERT_TRUE(Low && True);
            EXPECT_TRUE(Low->Rounded);
            EXPECT_LE(Low->BestChance, True->BestChance + Close) << Level << " " << Money;
            EXPECT_LE(Low->CheapestPlanChance, True->CheapestPlanChance + Close);
            for (TRefineMode Mode : AllModes)
                EXPECT_LE(Low->ModeChance[Mode], True->ModeChance[Mode] + Close);
            EXPECT_EQ(Low->Best.has_value(), True->Best.has_value());
        }
}

TEST(Advice, TheTablesReportTheirStepsAndStopWhenCancelled) {
    const TBudgetClimb Climb{
        0, 12, TRefinePrices::OneStonePrice(40000, 1000000), 2'000'000'000, {}};
    {
        TSweepControl Control;
        ASSERT_TRUE(SweepAdviceTables(Climb, &Control));
        EXPECT_EQ(Control.StepsDone(), AdviceTablesSteps(Climb));
    }
    {
        TSweepControl Control;
        Control.Cancel();
        EXPECT_FALSE(SweepAdviceTables(Climb, &Control));
        EXPECT_FALSE(SweepAdviceTablesAt(Climb, &Control));
        EXPECT_LE(Control.StepsDone(), 2 * TSweepControl::StepsPerLook);
    }
}

// Each mode's rule for a result, at the start, above it and at the top of
// the climb, and the money an attempt needs.
TEST(ClimbState, AResultMovesTheStateByTheGamesRules) {
    struct TCase {
        int Start, End;
        TClimbState Before;
        TRefineMode Mode;
        bool Success;
        std::optional<TClimbState> After;
    };
    const TRefinePrices Prices{10, {0, 5, 7, 9}};
    const TCase Cases[] = {
        // Successes rise one level and pay the mirage and the stone.
        {0, 10, {4, 100}, rmNoStones, true, TClimbState{5, 90}},
        {0, 10, {9, 19}, rmCreationStone, true, TClimbState{10, 0}},
        {3, 8, {3, 17}, rmUndergroundStone, true, TClimbState{4, 0}},
        // Failures: back to the start without a stone and with the heavenly
        // stone, one down with the underground stone, none with creation.
        {0, 10, {7, 100}, rmNoStones, false, TClimbState{0, 90}},
        {0, 10, {7, 100}, rmHeavenlyStone, false, TClimbState{0, 85}},
        {0, 10, {7, 100}, rmUndergroundStone, false, TClimbState{6, 83}},
        {0, 10, {7, 100}, rmCreationStone, false, TClimbState{7, 81}},
        {4, 10, {7, 100}, rmNoStones, false, TClimbState{4, 90}},
        {4, 10, {7, 100}, rmHeavenlyStone, false, TClimbState{4, 85}},
        // At the start a failure leaves the item where it is in every mode.
        {0, 10, {0, 100}, rmUndergroundStone, false, TClimbState{0, 83}},
        {4, 10, {4, 100}, rmUndergroundStone, false, TClimbState{4, 83}},
        {4, 10, {4, 100}, rmNoStones, false, TClimbState{4, 90}},
        {4, 10, {5, 100}, rmUndergroundStone, false, TClimbState{4, 83}},
        // Money one short of the attempt, a level at or past the end or
        // below the start: no such attempt.
        {0, 10, {4, 16}, rmUndergroundStone, true, std::nullopt},
        {0, 10, {4, 9}, rmNoStones, false, std::nullopt},
        {0, 10, {10, 100}, rmNoStones, true, std::nullopt},
        {4, 10, {3, 100}, rmNoStones, true, std::nullopt},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(testing::Message() << Case.Start << " -> " << Case.End << " at +"
                                        << Case.Before.Level << " with " << Case.Before.Money
                                        << ", mode " << Case.Mode << ", success " << Case.Success);
        EXPECT_EQ(StateAfter(Case.Before, Case.Start, Case.End, Case.Mode, Case.Success, Prices),
                  Case.After);
    }
}

// The guide after each result: the tables made once for the money at the
// start answer every state the results lead to, as fresh tables for that
// money would.
TEST(Advice, TheTablesOfTheFirstMoneyServeEveryLaterState) {
    const TBudgetClimb Climb{0, 10, TenPrices, 30'000'000, {}};
    const auto Tables = SweepAdviceTables(Climb);
    ASSERT_TRUE(Tables);
    TClimbState State{7, 30'000'000};
    const bool Results[] = {false, true, false, false, true, true, false, true, true};
    for (const bool Success : Results) {
        const auto Advice = Advise(*Tables, State.Level, State.Money);
        ASSERT_TRUE(Advice);
        ASSERT_TRUE(Advice->Best);
        TBudgetClimb Now = Climb;
        Now.Budget = State.Money;
        const auto Fresh = Advise(*SweepAdviceTablesAt(Now), State.Level, State.Money);
        ASSERT_TRUE(Fresh);
        EXPECT_EQ(Advice->Best, Fresh->Best);
        EXPECT_EQ(Advice->ModeChance, Fresh->ModeChance);
        const auto Next = StateAfter(State, 0, 10, *Advice->Best, Success, TenPrices);
        ASSERT_TRUE(Next);
        if (Next->Level == 10)
            break;
        State = *Next;
    }
}
