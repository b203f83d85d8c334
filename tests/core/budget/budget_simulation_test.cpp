#include "budget/BudgetSimulation.h"

#include "budget/BudgetSolver.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const TBudgetClimb TenWithStones{
    0, 10, TRefinePrices::OneStonePrice(40000, 200000), 100'000'000, {}};

TBudgetSimulationResult Simulate(const TBudgetPlan& Plan, const TRefinePrices& Prices,
                                 std::int64_t Runs, std::uint64_t Seed, int Threads) {
    TBudgetSimulation Simulation({Plan, Prices, Runs, Seed, Threads});
    return Simulation.Wait();
}

// Four and a half standard errors of a share of N runs with chance P.
double Bound(double P, std::int64_t N) {
    return 4.5 * std::sqrt(P * (1 - P) / double(N));
}

} // namespace

TEST(BudgetSimulation, RunsUnderTheBestPlanReachTheEndAsOftenAsItsChanceSays) {
    constexpr std::int64_t Runs = 20000;
    // Exact, and on a grid coarse enough to round: its runs, at the true
    // prices, do at least as well as it says.
    for (const TSweepLimits Limits : {TSweepLimits{}, TSweepLimits{300, 1 << 18}}) {
        TBudgetClimb Climb = TenWithStones;
        Climb.Limits = Limits;
        const auto Plan = SolveBestWithinBudget(Climb);
        ASSERT_TRUE(Plan);
        const TBudgetSimulationResult Result = Simulate(*Plan, Climb.Prices, Runs, 7, 4);
        EXPECT_FALSE(Result.Cancelled);
        EXPECT_EQ(Result.RunsFinished, Runs);
        if (Plan->Grid.Rounded)
            EXPECT_GE(Result.Chance(), Plan->Chance - Bound(Plan->Chance, Runs));
        else
            EXPECT_NEAR(Result.Chance(), Plan->Chance, Bound(Plan->Chance, Runs));
    }
}

// An item at +7 in the game with 30 000 000 left: the runs start there, and
// a failure drops the item towards 0.
TEST(BudgetSimulation, RunsStartAtThePlansItemLevel) {
    constexpr std::int64_t Runs = 20000;
    TBudgetClimb Climb{0, 10, TRefinePrices::OneStonePrice(40000, 200000), 30'000'000, {}, 7};
    const auto Plan = SolveBestWithinBudget(Climb);
    ASSERT_TRUE(Plan);
    EXPECT_EQ(Plan->EntryLevel(), 7);
    const TBudgetSimulationResult Result = Simulate(*Plan, Climb.Prices, Runs, 11, 4);
    EXPECT_NEAR(Result.Chance(), Plan->Chance, Bound(Plan->Chance, Runs));
    // From 0 the same money reaches +10 less than half as often: runs that
    // started there would fall far short of the item's chance.
    Climb.ItemLevel = std::nullopt;
    const double FromZero = SolveBestWithinBudget(Climb)->Chance;
    EXPECT_GT(Result.Chance(), FromZero + 2 * Bound(FromZero, Runs));
}

TEST(BudgetSimulation, ASeedGivesTheSameRunsOnAnyNumberOfThreads) {
    const auto Plan = SolveBestWithinBudget(TenWithStones);
    ASSERT_TRUE(Plan);
    const TBudgetSimulationResult One = Simulate(*Plan, TenWithStones.Prices, 3000, 42, 1);
    const TBudgetSimulationResult Many = Simulate(*Plan, TenWithStones.Prices, 3000, 42, 7);
    EXPECT_EQ(One.Reached, Many.Reached);
    EXPECT_EQ(One.Attempts, Many.Attempts);
    EXPECT_NE(One.Reached, Simulate(*Plan, TenWithStones.Prices, 3000, 43, 7).Reached);
}

TEST(BudgetSimulation, ARunStopsWhereThePlanPaysForNothingMore) {
    // Money for two attempts at +12 and no stone: 6 % each.
    const TBudgetClimb Climb{11, 12, TRefinePrices::OneStonePrice(10, 1000), 25, {}};
    const auto Plan = SolveBestWithinBudget(Climb);
    ASSERT_TRUE(Plan);
    const TBudgetSimulationResult Result = Simulate(*Plan, Climb.Prices, 40000, 3, 2);
    EXPECT_NEAR(Plan->Chance, 1 - 0.94 * 0.94, 1e-15);
    EXPECT_NEAR(Result.Chance(), Plan->Chance, Bound(Plan->Chance, 40000));
    EXPECT_LE(Result.Attempts, 2 * Result.RunsFinished);
}

TEST(BudgetSimulation, CancelStopsTheRuns) {
    // Free attempts without stones, 0 -> 12: tens of millions of attempts a run.
    const TBudgetClimb Free{0, 12, TRefinePrices::OneStonePrice(0, 5), 1000, {}};
    const auto Plan = SolveBestWithinBudget(Free);
    ASSERT_TRUE(Plan);
    TBudgetSimulation Simulation({*Plan, Free.Prices, 1000, 1, 2});
    while (Simulation.Progress().Attempts == 0)
        std::this_thread::yield();
    Simulation.Cancel();
    const TBudgetSimulationResult& Result = Simulation.Wait();
    EXPECT_TRUE(Result.Cancelled);
    EXPECT_LT(Result.RunsFinished, 1000);
    EXPECT_TRUE(Simulation.Finished());
}
