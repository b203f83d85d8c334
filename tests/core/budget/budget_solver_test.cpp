/*
 * Checks the budget solvers, which give the chance of climbing from one level to another on a
 * fixed sum of money, and the plan of which mode to take at each level and each amount left. Small
 * cases go through PricesOf and Climb into SolveBestWithinBudget or PlanChanceWithinBudget, and
 * the answers are held against oracles that work the same chance out separately. A plan's own
 * choices are also walked at the true prices, so both its figure and its modes are tested. Later
 * tests cover coarse grids, very large sums, free modes, cancelling, the two builds of the sweep
 * and the search that runs on its own thread.
 */
#include "budget/BudgetSolver.h"

#include "budget/BudgetSearch.h"
#include "budget/MoneySweep.h"
#include "odds/ClimbDistribution.h"
#include "plans/CheapestPlan.h"
#include "rules/PlanLetters.h"
#include "tests/core/oracle/BudgetOracle.h"
#include "tests/support/TestDeadline.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <numeric>
#include <thread>
#include <vector>

namespace {

// Prices per mode (the mirage and a stone together) for small cases: ties
// of price, a common divisor above 1, and the game's proportions.
const std::array<std::int64_t, 4> SmallPrices[] = {
    {3, 5, 8, 10},
    {2, 4, 4, 4},
    {4, 10, 14, 18},
    {1, 26, 26, 26},
};

// The largest unit that divides every price. Starting from 0 works because gcd(0, x) is x: {4, 10,
// 14, 18} gives 2 and {1, 26, 26, 26} gives 1. Four zero prices would give 0, so callers that
// divide by the unit need at least one price above 0.
std::int64_t UnitOf(const std::array<std::int64_t, 4>& Prices) {
    std::int64_t Unit = 0;
    for (std::int64_t Price : Prices)
        Unit = std::gcd(Unit, Price);
    return Unit;
}

// The mirage and stone prices that make these attempt prices.
TRefinePrices PricesOf(const std::array<std::int64_t, 4>& Attempt) {
    TRefinePrices Prices{Attempt[rmNoStones], {}};
    // A stone's price is what its mode costs beyond an attempt without stones, so {3, 5, 8, 10}
    // becomes a mirage price of 3 and stones of 2, 5 and 7. The difference may be negative: {5, 0,
    // 7, 9} gives a stone of -5, and only the sum of the two is meant to be a real price.
    for (TRefineMode Mode : {rmHeavenlyStone, rmUndergroundStone, rmCreationStone})
        Prices.Stones[Mode] = Attempt[Mode] - Attempt[rmNoStones];
    return Prices;
}

// Leaves the item's level unset, so the chance read is that of the climb's start. A test for an
// item further up sets ItemLevel on the result.
TBudgetClimb Climb(int Start, int End, const std::array<std::int64_t, 4>& Prices,
                   std::int64_t Budget, TSweepLimits Limits = {}) {
    return {Start, End, PricesOf(Prices), Budget, Limits};
}

// Every climb of at most four steps.
std::vector<std::pair<int, int>> ShortClimbs() {
    std::vector<std::pair<int, int>> Climbs;
    for (int Start = MinLevel; Start <= MaxStartLevel; ++Start)
        for (int End = Start + 1; End <= std::min(MaxLevel, Start + 4); ++End)
            Climbs.push_back({Start, End});
    return Climbs;
}

// The mode of the attempt the plan makes at Target with Money.
oracle::TBudgetWalk::TChooser Follow(const TBudgetPlan& Plan) {
    // The chooser holds the plan by reference, so the plan must outlive every walk built from it.
    // It gives no mode where the plan has none for that money.
    return [&Plan](int Target, std::int64_t Money) { return Plan.ModeAt(Target, Money); };
}

// Far above the sweep's rounding and its tolerance of ties over thirty
// decisions, far below any difference between modes of these cases.
constexpr double Close = 1e-10;

} // namespace

// Solves each short climb at 31 budgets and demands two things: the chance stated is the optimum,
// and following the plan's modes really yields it. A right figure with wrong modes would pass the
// first check and fail the second.
TEST(BudgetSolver, BestChanceIsTheBestOverEveryPathAndThePlanAchievesIt) {
    for (const auto& [Start, End] : ShortClimbs())
        for (const auto& Prices : SmallPrices) {
            const std::int64_t Unit = UnitOf(Prices);
            // Made once per climb and price set, outside the loop over budgets, and asked again
            // for each of them.
            oracle::TBestWithinBudget Best({Start, End, Prices});
            // Every third budget carries a remainder. With prices {4, 10, 14, 18} the unit is 2,
            // so step 3 gives 3 * 2 + 1 = 7, which buys no more than 6 does.
            for (std::int64_t Steps = 0; Steps <= 30; ++Steps) {
                // A remainder below the unit pays for nothing.
                const std::int64_t Budget = Steps * Unit + (Steps % 3 == 0 ? Unit - 1 : 0);
                SCOPED_TRACE(testing::Message() << Start << " -> " << End << ", prices "
                                                << Prices[0] << "/" << Prices[1] << "/" << Prices[2]
                                                << "/" << Prices[3] << ", budget " << Budget);
                const auto Plan = SolveBestWithinBudget(Climb(Start, End, Prices, Budget));
                ASSERT_TRUE(Plan);
                // Exact: a unit that divides every price the budget can pay.
                const TMoneyGrid& Grid = Plan->Grid;
                EXPECT_FALSE(Grid.Rounded);
                // A price above the budget can never be paid, so the grid need not fit it. With
                // {4, 10, 14, 18} and a budget of 7 only the 4 counts, and a unit of 4 would be
                // just as exact as one of 2.
                for (std::int64_t Price : Prices) {
                    if (Price <= Budget) {
                        EXPECT_EQ(Price % Grid.Unit, 0);
                    }
                }
                // The division rounds down, so money short of a whole unit is dropped. It uses the
                // grid's own unit, which may be larger than the common divisor of all four prices.
                EXPECT_EQ(Grid.Steps, Budget / Grid.Unit);
                // Chances are asked by the level aimed at, not the level held: an item at Start
                // makes its first attempt at Start + 1.
                const double Expected = double(Best.Chance(Start + 1, Budget));
                EXPECT_NEAR(Plan->Chance, Expected, Close);
                oracle::TBudgetWalk Played({Start, End, Prices}, Follow(*Plan));
                EXPECT_NEAR(double(Played.Chance(Start + 1, Budget)), Expected, Close);
            }
        }
}

// An item above the climb's start (the game's rule for an item at +L is the
// climb 0 -> E at L): the sweep is the same, the chance read is the item's
// level's, and the plan still covers every level, since a failure may send
// the item back below it.
TEST(BudgetSolver, AnItemAboveTheStartGetsTheChanceOfItsLevel) {
    for (const auto& [Start, End] : {std::pair{0, 2}, std::pair{0, 4}, std::pair{3, 7}})
        for (const auto& Prices : SmallPrices) {
            oracle::TBestWithinBudget Best({Start, End, Prices});
            // One mode per level whatever the money, to test the fixed-plan solver with an item
            // above the start as well.
            const TRefinePlan Cheapest = CheapestPlan(Start, End, PricesOf(Prices)).Plan;
            // The money is ignored on purpose: a fixed plan names the same mode for a level
            // however much is left.
            oracle::TBudgetWalk Fixed({Start, End, Prices}, [&Cheapest](int Target, std::int64_t) {
                return std::optional(Cheapest.ModeAt(Target));
            });
            // Begins one above Start, since an item at Start is the plain climb, and stops below
            // End so that at least one level remains to be won.
            for (int Item = Start + 1; Item < End; ++Item)
                for (std::int64_t Steps : {0, 4, 13, 30}) {
                    const std::int64_t Budget = Steps * UnitOf(Prices);
                    SCOPED_TRACE(testing::Message()
                                 << Start << " -> " << End << " at +" << Item << ", prices "
                                 << Prices[0] << "/" << Prices[3] << ", budget " << Budget);
                    TBudgetClimb Case = Climb(Start, End, Prices, Budget);
                    Case.ItemLevel = Item;
                    const auto Plan = SolveBestWithinBudget(Case);
                    ASSERT_TRUE(Plan);
                    EXPECT_EQ(Plan->EntryLevel(), Item);
                    EXPECT_NEAR(Plan->Chance, double(Best.Chance(Item + 1, Budget)), Close);
                    oracle::TBudgetWalk Played({Start, End, Prices}, Follow(*Plan));
                    // The walk begins at the item's next target, but its failures can lead to
                    // levels below the item. It therefore also exercises the plan's choices there.
                    EXPECT_NEAR(double(Played.Chance(Item + 1, Budget)), Plan->Chance, Close);
                    EXPECT_NEAR(PlanChanceWithinBudget(Case, Cheapest)->Chance,
                                double(Fixed.Chance(Item + 1, Budget)), Close);
                }
        }
}

// Each mode's chance beside the best, at money asked in any order, is the
// chance of an attempt in that mode followed by the best over every path;
// none where the money does not pay for the attempt; the plan is the one
// solved without them.
TEST(BudgetSolver, EachModesChanceAtTheMoneyAskedIsItsAttemptThenTheBest) {
    for (const auto& [Start, End] : {std::pair{0, 3}, std::pair{5, 9}, std::pair{11, 12}})
        for (const auto& Prices : SmallPrices) {
            const std::int64_t Unit = UnitOf(Prices);
            const std::int64_t Budget = 30 * Unit;
            oracle::TBestWithinBudget Best({Start, End, Prices});
            // Deliberately out of order, with sums that share a grid step. For {4, 10, 14, 18}
            // this is 60, 0, 3, 4, 18, 14 and 15, where 14 and 15 are both step 7; with a unit of
            // 1 the last two are the same sum twice. Prices[0] - 1 and Prices[0] stand on either
            // side of the first payable attempt.
            const std::vector<std::int64_t> Money = {
                Budget, 0, Prices[0] - 1, Prices[0], Prices[3], 7 * Unit, 7 * Unit + Unit - 1};
            TModeChances Chances;
            const TBudgetClimb Case = Climb(Start, End, Prices, Budget);
            const auto Plan = SolveBestWithinBudget(Case, Money, Chances);
            ASSERT_TRUE(Plan);
            // Asking for the modes' chances must not change which mode the plan takes anywhere.
            EXPECT_EQ(Plan->Ranges, SolveBestWithinBudget(Case)->Ranges);
            // Asserted before the loop indexes the points: one point per sum asked, in the order
            // asked, duplicates included.
            ASSERT_EQ(Chances.Points.size(), Money.size());
            for (std::size_t Point = 0; Point < Money.size(); ++Point)
                for (int Target = Start + 1; Target <= End; ++Target)
                    for (TRefineMode Mode : AllModes) {
                        SCOPED_TRACE(testing::Message()
                                     << Start << " -> " << End << ", prices " << Prices[0] << "/"
                                     << Prices[3] << ", money " << Money[Point] << ", target "
                                     << Target << ", mode " << Mode);
                        const TModeChances::TPoint& At = Chances.Points[Point];
                        EXPECT_EQ(At.Money, Money[Point]);
                        const std::optional<double> Chance = At.Chance(Target, Mode);
                        // An assertion and not an expectation, and it compares with the true money
                        // rather than the grid step: a mode has a chance exactly when its price is
                        // at most the sum asked.
                        ASSERT_EQ(Chance.has_value(), Prices[Mode] <= Money[Point]);
                        if (Chance) {
                            EXPECT_NEAR(*Chance, double(Best.ChanceOf(Mode, Target, Money[Point])),
                                        Close);
                        }
                    }
        }
    // A free mode: every attempt paid for is followed by it, surely.
    TModeChances Free;
    // With 7 in hand a heavenly stone attempt costs 5, and the free mode carries on from the 2
    // left until the end, so its chance is exactly 1. Creation costs 10 and has no chance to give.
    ASSERT_TRUE(SolveBestWithinBudget(Climb(0, 4, {0, 5, 8, 10}, 7), {7}, Free));
    EXPECT_EQ(Free.Points[0].Chance(2, rmHeavenlyStone), 1);
    EXPECT_FALSE(Free.Points[0].Chance(2, rmCreationStone));
}

TEST(BudgetSolver, RangesCoverTheMoneyInOrderAndNameAnOptimalModeEverywhere) {
    for (const auto& [Start, End] : {std::pair{0, 4}, std::pair{6, 9}, std::pair{11, 12}})
        for (const auto& Prices : SmallPrices) {
            const std::int64_t Unit = UnitOf(Prices);
            const std::int64_t Cheapest = *std::min_element(Prices.begin(), Prices.end());
            // Thirty units pay for the dearest attempt of each price set, the largest being 26
            // units. All four prices therefore shape the grid, its unit is Unit, and the last
            // range must end at 30.
            const std::int64_t Budget = 30 * Unit;
            const auto Plan = SolveBestWithinBudget(Climb(Start, End, Prices, Budget));
            ASSERT_TRUE(Plan);
            oracle::TBestWithinBudget Best({Start, End, Prices});
            for (int Target = Start + 1; Target <= End; ++Target) {
                SCOPED_TRACE(testing::Message() << Start << " -> " << End << " at " << Target
                                                << ", prices " << Prices[0] << "/" << Prices[1]
                                                << "/" << Prices[2] << "/" << Prices[3]);
                const auto Ranges = Plan->RangesAt(Target);
                ASSERT_FALSE(Ranges.empty());
                // Below the cheapest attempt there is no range. For {4, 10, 14, 18} the first one
                // starts at 4 / 2 = 2.
                EXPECT_EQ(Ranges.front().FirstUnit, Cheapest / Unit);
                EXPECT_EQ(Ranges.back().LastUnit, 30);
                // Ranges must join without a gap or an overlap, and neighbours must differ in
                // mode, otherwise they should have been one range.
                for (std::size_t I = 0; I < Ranges.size(); ++I) {
                    EXPECT_LE(Ranges[I].FirstUnit, Ranges[I].LastUnit);
                    if (I > 0) {
                        EXPECT_EQ(Ranges[I].FirstUnit, Ranges[I - 1].LastUnit + 1);
                        EXPECT_NE(Ranges[I].Mode, Ranges[I - 1].Mode);
                    }
                }
                // Goes through single coins, not units, so sums between two grid steps are looked
                // up too.
                for (std::int64_t Money = 0; Money <= Budget; ++Money) {
                    const std::optional<TRefineMode> Mode = Plan->ModeAt(Target, Money);
                    ASSERT_EQ(Mode.has_value(), Money >= Cheapest) << Money;
                    if (!Mode)
                        continue;
                    const long double Optimum = Best.Chance(Target, Money);
                    // Compares the chance of the chosen mode, not the mode itself, because several
                    // modes can be equally good at the same money and any of them is a right
                    // answer.
                    EXPECT_NEAR(double(Best.ChanceOf(*Mode, Target, Money)), double(Optimum), Close)
                        << Money;
                    // Where nothing helps, the cheapest attempt; of equal
                    // prices the first of the modes.
                    if (Optimum == 0) {
                        EXPECT_EQ(*Mode,
                                  TRefineMode(std::min_element(Prices.begin(), Prices.end()) -
                                              Prices.begin()))
                            << Money;
                    }
                }
            }
        }
}

TEST(BudgetSolver, FixedPlansAgreeWithTheirWalkAndNeverBeatTheBest) {
    for (const auto& [Start, End] : {std::pair{0, 3}, std::pair{5, 8}, std::pair{9, 12}})
        for (const auto& Prices : SmallPrices)
            for (int Code = 0; Code < 64; ++Code) {
                TRefinePlan Plan{Start, End, {}};
                for (int Target = Start + 1; Target <= End; ++Target)
                    Plan.SetModeAt(Target, TRefineMode((Code >> (2 * (Target - Start - 1))) & 3));
                for (std::int64_t Steps : {0, 7, 30}) {
                    const std::int64_t Budget = Steps * UnitOf(Prices);
                    SCOPED_TRACE(testing::Message() << Start << " -> " << End << ", plan " << Code
                                                    << ", budget " << Budget);
                    const TBudgetClimb Case = Climb(Start, End, Prices, Budget);
                    const auto Fixed = PlanChanceWithinBudget(Case, Plan);
                    ASSERT_TRUE(Fixed);
                    oracle::TBudgetWalk Walk({Start, End, Prices},
                                             [&Plan](int Target, std::int64_t) {
                                                 return std::optional(Plan.ModeAt(Target));
                                             });
                    // The walk checks the fixed plan's figure on its own; the next line checks
                    // that choosing by the money left is never worse than a fixed choice.
                    EXPECT_NEAR(Fixed->Chance, double(Walk.Chance(Start + 1, Budget)), Close);
                    EXPECT_LE(Fixed->Chance, SolveBestWithinBudget(Case)->Chance + Close);
                }
            }
}

// With a single mode the money only counts attempts, so the chance must equal that of the attempt
// distribution, which knows nothing of prices. This covers every climb, including those too long
// for the oracles' tests above.
TEST(BudgetSolver, OneModeAloneHasTheChanceOfAsManyAttemptsAsTheBudgetPays) {
    const std::array<std::int64_t, 4> Prices = {40000, 240000, 1040000, 1040001};
    for (TRefineMode Mode : {rmNoStones, rmHeavenlyStone, rmUndergroundStone, rmCreationStone})
        for (int Start = MinLevel; Start <= MaxStartLevel; ++Start)
            for (int End = Start + 1; End <= MaxLevel; ++End) {
                const TClimbChain Chain(Mode, Start, End);
                const TClimbDistribution Distribution(Chain);
                for (std::int64_t Attempts : {0, 1, 7, 500, 4000}) {
                    // Half a price is added and must buy nothing: 7 attempts at 40000 plus 20000
                    // is 300000, still 7 attempts.
                    const std::int64_t Budget = Attempts * Prices[Mode] + Prices[Mode] / 2;
                    const auto Fixed = PlanChanceWithinBudget(
                        Climb(Start, End, Prices, Budget), TRefinePlan::Uniform(Mode, Start, End));
                    ASSERT_TRUE(Fixed);
                    // The grid of a one-mode plan takes that mode's own price as its unit, so a
                    // step is an attempt. The other three prices play no part.
                    EXPECT_EQ(Fixed->Grid.Steps, Attempts);
                    EXPECT_NEAR(Fixed->Chance, Distribution.ChanceWithin(Attempts), 1e-12)
                        << Mode << ": " << Start << " -> " << End << " in " << Attempts;
                }
            }
}

// Figures known in advance, to the hundredth of a percent.
TEST(BudgetSolver, ClimbsOfTenAndTwelveLevelsAtTheGamesPrices) {
    const TBudgetClimb Ten{0, 10, TRefinePrices::OneStonePrice(40000, 200000), 100'000'000, {}};
    const TRefinePlan Cheapest = CheapestPlan(0, 10, Ten.Prices).Plan;
    // One letter per level from +1 to +10. The plan is pinned first, because the chance expected
    // for it below holds only for these modes.
    EXPECT_EQ(PlanLetters(Cheapest), "NNHHHUUUUC");
    const auto Best = SolveBestWithinBudget(Ten);
    ASSERT_TRUE(Best);
    // The tolerance is half of a hundredth of a percent. Choosing by the money left reaches +10 in
    // 26.41 % of climbs, about twice the 13.14 % of the cheapest plan held fixed.
    EXPECT_NEAR(Best->Chance, 0.2641, 0.00005);
    EXPECT_NEAR(PlanChanceWithinBudget(Ten, Cheapest)->Chance, 0.1314, 0.00005);
    EXPECT_NEAR(
        PlanChanceWithinBudget(Ten, TRefinePlan::Uniform(rmUndergroundStone, 0, 10))->Chance,
        0.0855, 0.00005);

    const TBudgetClimb Twelve{
        0, 12, TRefinePrices::OneStonePrice(40000, 1000000), 5'000'000'000, {}};
    EXPECT_NEAR(SolveBestWithinBudget(Twelve)->Chance, 0.7236, 0.00005);
    EXPECT_NEAR(
        PlanChanceWithinBudget(Twelve, TRefinePlan::Uniform(rmCreationStone, 0, 12))->Chance,
        0.5506, 0.00005);
}

TEST(BudgetSolver, ACoarserUnitGivesALowerBoundThatThePlanReachesAtTheTruePrices) {
    // Limits so small that the steps, or the ring, force a coarser unit.
    const TSweepLimits Coarse[] = {{40, 1 << 18}, {1000, 1}};
    for (const auto& [Start, End] : {std::pair{0, 4}, std::pair{7, 10}, std::pair{11, 12}})
        for (const auto& Prices : SmallPrices)
            for (const TSweepLimits& Limits : Coarse) {
                // The exact grid would need 97 steps, above the first limit of 40. The second
                // limit leaves room for the steps but not for the span of the ring. The extra 1
                // leaves a remainder wherever the unit is above 1.
                const std::int64_t Budget = 97 * UnitOf(Prices) + 1;
                SCOPED_TRACE(testing::Message() << Start << " -> " << End << ", prices "
                                                << Prices[0] << "/" << Prices[1] << ", limits "
                                                << Limits.MaxSteps << "/" << Limits.MaxRingSpan);
                const auto Exact = SolveBestWithinBudget(Climb(Start, End, Prices, Budget));
                const auto Rounded =
                    SolveBestWithinBudget(Climb(Start, End, Prices, Budget, Limits));
                ASSERT_TRUE(Exact && Rounded);
                // Without this the comparison below would hold trivially, with two exact answers
                // set side by side.
                ASSERT_TRUE(Rounded->Grid.Rounded);
                EXPECT_LE(Rounded->Grid.Steps, Limits.MaxSteps);
                EXPECT_LE(Rounded->Chance, Exact->Chance + Close);
                oracle::TBudgetWalk Played({Start, End, Prices}, Follow(*Rounded));
                // The other side of the bound: played at the true prices, the coarse plan does at
                // least as well as it claims, so its figure is a promise that is kept.
                EXPECT_GE(double(Played.Chance(Start + 1, Budget)), Rounded->Chance - Close);
                // Fixed plans follow the same rule: on a coarse grid their chance may fall but
                // never rise.
                for (TRefineMode Mode : AllModes)
                    EXPECT_LE(PlanChanceWithinBudget(Climb(Start, End, Prices, Budget, Limits),
                                                     TRefinePlan::Uniform(Mode, Start, End))
                                  ->Chance,
                              PlanChanceWithinBudget(Climb(Start, End, Prices, Budget),
                                                     TRefinePlan::Uniform(Mode, Start, End))
                                      ->Chance +
                                  Close);
            }
}

TEST(BudgetSolver, HugePricesAndBudgetsStayInRange) {
    // Prices without a common divisor: 10^18 units, far too many steps.
    const std::array<std::int64_t, 4> Prices = {999'999'999'999'989, 1'000'000'000'000'000,
                                                1'000'000'000'000'007, 1'000'000'000'000'037};
    // 10^18 still fits a signed 64-bit integer, whose limit is about 9.2 * 10^18. There is little
    // room above it, so sums and products of money and steps have to stay small.
    const std::int64_t Budget = 1'000'000'000'000'000'000;
    const auto Plan = SolveBestWithinBudget(Climb(0, 12, Prices, Budget));
    ASSERT_TRUE(Plan);
    EXPECT_TRUE(Plan->Grid.Rounded);
    EXPECT_LE(Plan->Grid.Steps, TSweepLimits{}.MaxSteps);
    // Between the best of 999 attempts at the dearest price and of 1000 at
    // the cheapest, each solved on its own exact grid.
    const auto Dearer =
        SolveBestWithinBudget(Climb(0, 12, {Prices[3], Prices[3], Prices[3], Prices[3]}, Budget));
    const auto Cheaper =
        SolveBestWithinBudget(Climb(0, 12, {Prices[0], Prices[0], Prices[0], Prices[0]}, Budget));
    // 10^18 falls just short of 1000 attempts at the dearest price, and 1000 at the cheapest come
    // to 999,999,999,999,989,000, which it covers. These counts make the two climbs real bounds on
    // the mixed one.
    ASSERT_EQ(Dearer->Grid.Steps, 999);
    ASSERT_EQ(Cheaper->Grid.Steps, 1000);
    EXPECT_GE(Plan->Chance, Dearer->Chance - Close);
    EXPECT_LE(Plan->Chance, Cheaper->Chance + Close);
    for (int Target = 1; Target <= 12; ++Target) {
        const auto Ranges = Plan->RangesAt(Target);
        ASSERT_FALSE(Ranges.empty());
        // Even with rounding, no range may start at money that cannot pay for the cheapest
        // attempt, and the last one must reach the whole budget, remainder included.
        EXPECT_GE(Plan->Grid.MoneyFrom(Ranges.front().FirstUnit), Prices[0]);
        EXPECT_EQ(Plan->Grid.MoneyTo(Ranges.back().LastUnit), Budget);
    }
}

// A free attempt can be repeated without end, so the chance is exactly 1 even with no money at
// all. The sets include four zero prices, where the prices offer no common divisor to use as a
// unit.
TEST(BudgetSolver, AFreeModeReachesTheEndSurely) {
    for (const auto& Prices :
         {std::array<std::int64_t, 4>{5, 0, 7, 9}, std::array<std::int64_t, 4>{0, 0, 0, 0},
          std::array<std::int64_t, 4>{3, 4, 0, 0}}) {
        // The first mode with a price of 0, which is also the one the plan must name when several
        // are free: index 1, 0 and 2 for the three sets.
        const TRefineMode Free =
            TRefineMode(std::find(Prices.begin(), Prices.end(), 0) - Prices.begin());
        const auto Plan = SolveBestWithinBudget(Climb(2, 9, Prices, 1'000'000'000'000'000'000));
        ASSERT_TRUE(Plan);
        EXPECT_EQ(Plan->Chance, 1);
        for (int Target = 3; Target <= 9; ++Target) {
            EXPECT_EQ(Plan->ModeAt(Target, 0), Free);
            EXPECT_EQ(Plan->ModeAt(Target, 1'000'000'000'000'000'000), Free);
        }
        EXPECT_EQ(PlanChanceWithinBudget(Climb(2, 9, Prices, 0), TRefinePlan::Uniform(Free, 2, 9))
                      ->Chance,
                  1);
    }
}

// A fixed plan with free and paid levels: at each money, the free levels'
// chances by repeating their one-attempt equations until they settle.
TEST(BudgetSolver, FreeLevelsOfAFixedPlanFollowTheirPaidOnes) {
    const std::array<std::int64_t, 4> Prices = {0, 3, 5, 0}; // no stones and creation free
    const int Start = 2, End = 7;
    for (const char* Letters : {"NNHNN", "UNCNH", "CCCCU", "NHNHN"}) {
        const TRefinePlan Plan = *PlanOfLetters(Letters, Start, End);
        // Chance[money][target - Start - 1].
        std::vector<std::vector<long double>> Chance;
        // Money rises one at a time because a paid attempt reads the row of a smaller sum, which
        // must be finished by then. Each row's index is its sum.
        for (std::int64_t Money = 0; Money <= 40; ++Money) {
            std::vector<long double> Row(std::size_t(End - Start), 0.0L);
            // Past the end the climb is won. A free attempt leaves the money as it is and so reads
            // the row still being worked out; a paid one reads a finished row, such as row 1 after
            // paying 3 out of 4.
            auto At = [&](int Target, std::int64_t Left) -> long double {
                if (Target > End)
                    return 1;
                return Left == Money ? Row[std::size_t(Target - Start - 1)]
                                     : Chance[std::size_t(Left)][std::size_t(Target - Start - 1)];
            };
            // The row starts at 0 and each round can only raise it, so it settles from below on
            // the true chance. Free levels that lead to each other need the many rounds.
            for (int Round = 0; Round < 20000; ++Round)
                for (int Target = Start + 1; Target <= End; ++Target) {
                    const TRefineMode Mode = Plan.ModeAt(Target);
                    // A level that cannot be paid for ends the climb. In CCCCU the last level
                    // costs 5, so with 4 in hand every level's chance stays 0, although the first
                    // four are free.
                    if (Prices[Mode] > Money) {
                        Row[std::size_t(Target - Start - 1)] = 0;
                        continue;
                    }
                    const long double P = oracle::SuccessChance(Mode, Target);
                    const std::int64_t Left = Money - Prices[Mode];
                    const int Failed = TargetAfterFailure(ModeRule(Mode).Fail, Target, Start);
                    Row[std::size_t(Target - Start - 1)] =
                        P * At(Target + 1, Left) + (1 - P) * At(Failed, Left);
                }
            Chance.push_back(Row);
            const auto Fixed = PlanChanceWithinBudget(Climb(Start, End, Prices, Money), Plan);
            ASSERT_TRUE(Fixed);
            EXPECT_NEAR(Fixed->Chance, double(Row[0]), 1e-12) << Letters << " with " << Money;
        }
    }
}

// A budget one short of the cheapest price still gives a plan, with chance 0, no ranges and no
// mode. An empty result is kept for a cancelled sweep.
TEST(BudgetSolver, BelowTheCheapestAttemptNothingIsPaidFor) {
    const auto Plan = SolveBestWithinBudget(Climb(11, 12, {40, 50, 60, 70}, 39));
    ASSERT_TRUE(Plan);
    EXPECT_EQ(Plan->Chance, 0);
    EXPECT_TRUE(Plan->RangesAt(12).empty());
    EXPECT_FALSE(Plan->ModeAt(12, 39));
}

TEST(BudgetSolver, ACancelledSweepStopsAndGivesNothing) {
    // 0 -> 12 over 5 * 10^7 money steps: seconds of work.
    const TBudgetClimb Long = Climb(0, 12, {40000, 1040000, 1040000, 1040000}, 2'000'000'000'000);
    // 2 * 10^12 / 40000 is 5 * 10^7, and the step for no money makes one more.
    const std::int64_t Total = SweepSteps(GridForBest(Long));
    ASSERT_EQ(Total, 50'000'001);
    {
        TSweepControl Control;
        Control.Cancel();
        EXPECT_FALSE(SolveBestWithinBudget(Long, &Control));
        // The sweep looks at the control only once every StepsPerLook steps, so a cancel made
        // before the start may still let that many through.
        EXPECT_LE(Control.StepsDone(), TSweepControl::StepsPerLook);
    }
    {
        TSweepControl Control;
        std::optional<TBudgetPlan> Plan;
        std::atomic<bool> Through{false};
        std::thread Worker([&] {
            Plan = SolveBestWithinBudget(Long, &Control);
            Through = true;
        });
        // Also ends when the worker is through, so a sweep that stops early fails at once instead
        // of using up the whole wait.
        const bool Going = WaitUntil([&] { return Control.StepsDone() > 0 || Through; });
        Control.Cancel();
        // Joined before any assertion: a failed one returns from the test, and destroying a thread
        // that is still joinable ends the program. Plan is also written by the worker and may be
        // read only after the join.
        Worker.join();
        ASSERT_TRUE(Going) << "no step reported within " << TestPatience.count() << " s";
        ASSERT_GT(Control.StepsDone(), 0) << "the sweep ended without reporting a step";
        EXPECT_FALSE(Plan);
        EXPECT_LT(Control.StepsDone(), Total);
    }
    {
        // Uncancelled, the count comes to every step of the sweep.
        TSweepControl Control;
        const TBudgetClimb Short =
            Climb(0, 12, {40000, 1040000, 1040000, 1040000}, 400'000'000'000);
        ASSERT_TRUE(SolveBestWithinBudget(Short, &Control));
        EXPECT_EQ(Control.StepsDone(), SweepSteps(GridForBest(Short)));
    }
}

// Far beyond what a climb needs its chances of falling short pass below the
// least normal double, which the sweep flushes to 0 for speed: its caller's
// arithmetic must keep its subnormals (the distribution's double-double
// sums rely on exact rounding), and the sweep gives what it gave before.
TEST(BudgetSolver, TheSweepLeavesTheCallersSubnormalsAsTheyWere) {
    // At 10^13 the chance of falling short from 0 -> 3 passes 10^-308 long
    // before the budget.
    const TBudgetClimb Far = Climb(0, 3, {40000, 1040000, 1040000, 1040000}, 10'000'000'000'000);
    const auto Plan = SolveBestWithinBudget(Far);
    ASSERT_TRUE(Plan);
    EXPECT_EQ(Plan->Chance, 1);
    // Volatile keeps the compiler from working out the quotient beforehand. A quarter of the least
    // normal double is subnormal, so it comes out as 0 if the processor is still flushing when the
    // division runs.
    volatile double Least = DBL_MIN;
    EXPECT_GT(Least / 4, 0.0) << "subnormals flushed after the sweep";
    // Cancelled, it puts them back as well.
    TSweepControl Control;
    Control.Cancel();
    EXPECT_FALSE(SolveBestWithinBudget(Far, &Control));
    EXPECT_GT(Least / 4, 0.0);
}

// Past the money at which every level's chance of falling short has passed
// below the least double, the sweep knows the rest without making it: every
// row 0, the cheapest mode taken. Below that money the plan is the one a
// shorter sweep makes; above it, the cheapest mode to the end; every step
// counted.
TEST(BudgetSolver, WhereEveryLevelIsSureTheRestIsTheCheapestModeToTheEnd) {
    // 0 -> 5 at the game's proportions: sure from about 194 000 on.
    const std::array<std::int64_t, 4> Prices{1, 26, 26, 26};
    // Just short of the money where every level is sure, so the shorter sweep makes all of its
    // rows and can vouch for the long one up to here.
    constexpr std::int64_t Before = 190'000;
    const TBudgetClimb Far = Climb(0, 5, Prices, 400'000);
    TSweepControl Control;
    const auto Plan = SolveBestWithinBudget(Far, &Control);
    const TBudgetClimb NearClimb = Climb(0, 5, Prices, Before);
    const auto Near = SolveBestWithinBudget(NearClimb);
    ASSERT_TRUE(Plan && Near);
    // The steps that were skipped count as done, otherwise a caller's progress would stop short of
    // the total.
    EXPECT_EQ(Control.StepsDone(), SweepSteps(GridForBest(Far)));
    EXPECT_EQ(Plan->Chance, 1);
    const auto NearEnd = money_sweep::SweepToEnd(
        money_sweep::FastestSweepBuild(), SweepForBest(NearClimb, GridForBest(NearClimb)), nullptr);
    ASSERT_TRUE(NearEnd);
    // The chance alone cannot show this: it rounds to 1 long before the chance of falling short
    // reaches 0.
    ASSERT_GT(NearEnd->Falls, 0) << "the shorter sweep ends before every level is sure";
    for (int Target = 1; Target <= 5; ++Target) {
        SCOPED_TRACE(Target);
        const TMoneyRange Last = Plan->RangesAt(Target).back();
        EXPECT_EQ(Last.Mode, rmNoStones);
        EXPECT_EQ(Last.LastUnit, 400'000);
        EXPECT_LT(Last.FirstUnit, 200'000);
        // Asserts rather than expects, so one difference does not print up to 190,001 failures per
        // level.
        for (std::int64_t Money = 0; Money <= Before; ++Money)
            ASSERT_EQ(Plan->ModeAt(Target, Money), Near->ModeAt(Target, Money)) << Money;
    }
    // A fixed plan's sweep ends the same way.
    TSweepControl FixedControl;
    const auto Fixed =
        PlanChanceWithinBudget(Far, TRefinePlan::Uniform(rmHeavenlyStone, 0, 5), &FixedControl);
    ASSERT_TRUE(Fixed);
    EXPECT_EQ(Fixed->Chance, 1);
    // Uses the grid of the answer, since a fixed plan's unit comes from its own modes and differs
    // from that of the best plan.
    EXPECT_EQ(FixedControl.StepsDone(), SweepSteps(Fixed->Grid));
}

// The sweep's build for processors with AVX2 gives the baseline's every bit.
TEST(BudgetSolver, BothBuildsOfTheSweepAgreeToTheBit) {
    using namespace money_sweep;
    // Without AVX2 there is no second build to run, so the test is skipped and not passed.
    if (FastestSweepBuild() != sbAvx2)
        GTEST_SKIP() << "no AVX2 build, or a processor without it";
    struct TCase {
        TSweepSetup Setup;
        int Start;
    };
    std::vector<TCase> Cases;
    for (const auto& [Start, End] : {std::pair{0, 12}, std::pair{3, 8}, std::pair{10, 11}}) {
        const TBudgetClimb Best =
            Climb(Start, End, {40000, 240000, 1040000, 1040000}, 4'000'000'000);
        Cases.push_back({SweepForBest(Best, GridForBest(Best)), Start});
        // Free attempts without stones between paid ones.
        const TBudgetClimb Mixed = Climb(Start, End, {0, 240000, 1040000, 1040000}, 4'000'000'000);
        TRefinePlan Plan{Start, End, {}};
        // Targets divisible by 4 get the mode without stones, which is free here, so 0 -> 12 and 3
        // -> 8 mix free levels with paid ones.
        for (int Target = Start + 1; Target <= End; ++Target)
            Plan.SetModeAt(Target, AllModes[std::size_t(Target % 4)]);
        Cases.push_back({SweepForPlan(Mixed, Plan, GridForPlan(Mixed, Plan)), Start});
    }
    for (const TCase& Case : Cases) {
        TRangesByLevel Baseline, Avx2;
        const auto A = SweepIn(sbBaseline, Case.Setup, nullptr, &Baseline, Case.Start);
        const auto B = SweepIn(sbAvx2, Case.Setup, nullptr, &Avx2, Case.Start);
        ASSERT_TRUE(A && B);
        // Compares the bytes because == would accept 0.0 for -0.0 and refuse a NaN equal to itself
        // bit for bit.
        EXPECT_EQ(std::memcmp(&*A, &*B, sizeof(double)), 0) << *A << " " << *B;
        EXPECT_EQ(Baseline, Avx2);
        // A best sweep writes down its ranges for each level, while a fixed plan has no choice to
        // record and leaves them empty.
        EXPECT_EQ(Case.Setup.Fixed, Baseline[std::size_t(Case.Start)].empty());
    }
}

// The search must give the very figures of the direct calls, so they are compared for equality and
// without a tolerance.
TEST(BudgetSearch, AnswersOnItsOwnThreadWhatTheSolversAnswer) {
    const TBudgetClimb Ten{0, 10, TRefinePrices::OneStonePrice(40000, 200000), 100'000'000, {}};
    std::vector<TRefinePlan> Modes;
    for (TRefineMode Mode : AllModes)
        Modes.push_back(TRefinePlan::Uniform(Mode, 0, 10));
    TBudgetSearch Search({Ten, Modes, {30'000'000}});
    const std::optional<TBudgetAnswer>& Answer = Search.Wait();
    ASSERT_TRUE(Answer);
    EXPECT_TRUE(Search.Finished());
    EXPECT_EQ(Search.Progress(), 1);
    const auto Best = SolveBestWithinBudget(Ten);
    EXPECT_EQ(Answer->Best.Chance, Best->Chance);
    EXPECT_EQ(Answer->Best.Ranges, Best->Ranges);
    ASSERT_EQ(Answer->Fixed.size(), 4u);
    // Fixed answers come in the order of the plans handed in. They can be looked up by mode here
    // because the plans were added in the order of AllModes.
    for (TRefineMode Mode : AllModes)
        EXPECT_EQ(Answer->Fixed[Mode].Chance,
                  PlanChanceWithinBudget(Ten, TRefinePlan::Uniform(Mode, 0, 10))->Chance);
    TModeChances Probed;
    SolveBestWithinBudget(Ten, {30'000'000}, Probed);
    ASSERT_EQ(Answer->Probed.Points.size(), 1u);
    // Compares the chances of falling short, which still tell apart cases whose chance of success
    // has rounded to 1.
    EXPECT_EQ(Answer->Probed.Points[0].Falls, Probed.Points[0].Falls);
}

TEST(BudgetSearch, CancelStopsItWithoutAnAnswer) {
    TBudgetSearch Search({Climb(0, 12, {40000, 1040000, 1040000, 1040000}, 2'000'000'000'000), {}});
    // Waits until work has begun, so the cancel hits a running search; a search that ends by
    // itself stops the wait too and is reported below.
    const bool Going = WaitUntil([&] { return Search.Progress() > 0 || Search.Finished(); });
    ASSERT_TRUE(Going) << "no progress within " << TestPatience.count() << " s";
    ASSERT_GT(Search.Progress(), 0) << "the search ended without its progress moving";
    Search.Cancel();
    EXPECT_FALSE(Search.Wait());
    EXPECT_TRUE(Search.Finished());
    // A cancelled search counts as finished, but its progress stays below 1, so a caller can tell
    // an end from a full answer.
    EXPECT_LT(Search.Progress(), 1);
}
