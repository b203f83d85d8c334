#include "advice/LeastBudget.h"

#include "advice/BudgetForChance.h"
#include "budget/BudgetSolver.h"
#include "odds/ClimbDistribution.h"
#include "plans/CheapestPlan.h"
#include "rules/PlanLetters.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numeric>
#include <thread>

namespace {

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

double Share(TFraction Chance) {
    return double(Chance.Numerator) / double(Chance.Denominator);
}

// The budget solver's chance with Budget: the best plan's, or the plan's.
double SolvedChance(const TBudgetGoal& Goal, const std::optional<TRefinePlan>& Plan,
                    std::int64_t Budget) {
    const TBudgetClimb Climb{Goal.StartLevel, Goal.EndLevel, Goal.Prices,
                             Budget,          Goal.Limits,   Goal.ItemLevel};
    return Plan ? PlanChanceWithinBudget(Climb, *Plan)->Chance
                : SolveBestWithinBudget(Climb)->Chance;
}

// The least budget by growing it one unit at a time and asking the budget
// solver each time; none past Most units. Where a chance lies within the
// sweep's rounding of the goal, the scan cannot tell which side it is on:
// Near says so.
struct TScan {
    std::optional<std::int64_t> Budget;
    bool Near = false;
};
TScan ScanBudget(const TBudgetGoal& Goal, const std::optional<TRefinePlan>& Plan, std::int64_t Unit,
                 std::int64_t Most) {
    TScan Scan;
    for (std::int64_t Units = 0; Units <= Most; ++Units) {
        const double Chance = SolvedChance(Goal, Plan, Units * Unit);
        Scan.Near = Scan.Near || std::fabs(Chance - Share(Goal.Chance)) < 1e-9;
        if (Chance >= Share(Goal.Chance)) {
            Scan.Budget = Units * Unit;
            return Scan;
        }
    }
    return Scan;
}

const TRefinePrices TenPrices = TRefinePrices::OneStonePrice(40000, 200000);
const TRefinePrices TwelvePrices = TRefinePrices::OneStonePrice(40000, 1000000);

} // namespace

// The least budget of the best plan and of fixed ones (the cheapest plan,
// each mode alone) against a scan of the budget one unit at a time, on
// climbs short enough to scan; climbs from 0 with the item above it too.
TEST(LeastBudget, BestAndFixedPlansMatchAScanOneUnitAtATime) {
    struct TClimb {
        int Start, End;
        std::optional<int> Item;
    };
    const TClimb Climbs[] = {{0, 1, {}}, {0, 3, {}},  {0, 3, 2},   {0, 4, 3},
                             {4, 7, {}}, {9, 11, {}}, {11, 12, {}}};
    const TFraction Goals[] = {{1, 3}, {1, 2}, {3, 4}, {9, 10}, {99, 100}};
    constexpr std::int64_t MostUnits = 1500;
    int Scanned = 0;
    for (const TClimb& Climb : Climbs)
        for (const auto& Prices : SmallPrices)
            for (const TFraction Chance : Goals) {
                const TBudgetGoal Goal{Climb.Start, Climb.End, Climb.Item, PricesOf(Prices),
                                       Chance};
                std::vector<std::optional<TRefinePlan>> Plans = {
                    std::nullopt, CheapestPlan(Climb.Start, Climb.End, Goal.Prices).Plan};
                for (TRefineMode Mode : AllModes)
                    Plans.push_back(TRefinePlan::Uniform(Mode, Climb.Start, Climb.End));
                for (const std::optional<TRefinePlan>& Plan : Plans) {
                    SCOPED_TRACE(testing::Message()
                                 << Climb.Start << " -> " << Climb.End << " at +"
                                 << Goal.EntryLevel() << ", prices " << Prices[0] << "/"
                                 << Prices[1] << "/" << Prices[2] << "/" << Prices[3] << ", goal "
                                 << Chance.Numerator << "/" << Chance.Denominator << ", plan "
                                 << (Plan ? PlanLetters(*Plan) : "best"));
                    const auto Found =
                        Plan ? LeastBudgetForPlan(Goal, *Plan) : LeastBudgetForBest(Goal);
                    ASSERT_TRUE(Found);
                    ASSERT_TRUE(Found->Budget);
                    EXPECT_FALSE(Found->Rounded);
                    EXPECT_EQ(*Found->Budget % Found->Unit, 0);
                    if (*Found->Budget > MostUnits * UnitOf(Prices))
                        continue;
                    const TScan Scan = ScanBudget(Goal, Plan, UnitOf(Prices), MostUnits);
                    ASSERT_FALSE(Scan.Near) << "a goal the scan cannot decide";
                    EXPECT_EQ(Found->Budget, Scan.Budget);
                    EXPECT_NEAR(Found->Chance, SolvedChance(Goal, Plan, *Found->Budget), 1e-12);
                    ++Scanned;
                }
            }
    EXPECT_GT(Scanned, 500);
}

// A mode alone, exactly from its distribution, against the sweep of the plan
// that uses it everywhere, where the sweep's steps fit its limits.
TEST(LeastBudget, AModeAloneFromItsDistributionMatchesTheSweep) {
    const TRefinePrices Prices{40000, {0, 200000, 1000000, 1000001}};
    int Compared = 0;
    for (TRefineMode Mode : AllModes)
        for (int Start = MinLevel; Start <= MaxStartLevel; ++Start)
            for (int End = Start + 1; End <= MaxLevel; ++End)
                for (const int Item : {Start, (Start + End) / 2})
                    for (const TFraction Chance : {TFraction{1, 2}, TFraction{9, 10}}) {
                        SCOPED_TRACE(testing::Message()
                                     << Mode << ": " << Start << " -> " << End << " at +" << Item
                                     << ", goal " << Chance.Numerator);
                        const TBudgetGoal Goal{Start, End, Item, Prices, Chance};
                        const TModeBudget Alone = LeastBudgetForMode(Goal, Mode);
                        EXPECT_EQ(Alone.Mode, Mode);
                        EXPECT_EQ(Alone.AttemptPrice, Prices.AttemptPrice(Mode));
                        // A few million steps at most: the rest is too long
                        // to sweep in a test.
                        if (Alone.Attempts > 3'000'000)
                            continue;
                        const auto Swept =
                            LeastBudgetForPlan(Goal, TRefinePlan::Uniform(Mode, Start, End));
                        ASSERT_TRUE(Swept && Swept->Budget);
                        EXPECT_FALSE(Swept->Rounded);
                        EXPECT_EQ(Alone.Budget(), Swept->Budget);
                        ++Compared;
                    }
    EXPECT_GT(Compared, 500);
}

// The figures known in advance: 0 -> 10 at a mirage of 40 000 and a stone of
// 200 000, for a 90 % chance; a no-stones 0 -> 12 at 99 % needs 5.8 * 10^12.
TEST(LeastBudget, TheBudgetsForNinetyPercentOfTen) {
    const TBudgetGoal Goal{0, 10, {}, TenPrices, {9, 10}};
    const auto Answer = AnswerBudgetForChance(Goal);
    ASSERT_TRUE(Answer);
    EXPECT_EQ(Answer->Best.Budget, 507'600'000);
    EXPECT_EQ(PlanLetters(Answer->CheapestPlan), "NNHHHUUUUC");
    EXPECT_EQ(Answer->CheapestPlanBudget.Budget, 605'480'000);
    EXPECT_EQ(Answer->ModeAlone[rmCreationStone].Budget(), 614'160'000);
    EXPECT_EQ(Answer->ModeAlone[rmUndergroundStone].Budget(), 2'462'880'000);
    EXPECT_EQ(Answer->ModeAlone[rmNoStones].Budget(), 20'907'240'000);
    EXPECT_EQ(Answer->Best.Unit, 40000);
    EXPECT_FALSE(Answer->Best.Rounded);
    EXPECT_GE(Answer->Best.Chance, 0.9);

    const TModeBudget NoStones =
        LeastBudgetForMode({0, 12, {}, TwelvePrices, {99, 100}}, rmNoStones);
    EXPECT_NEAR(double(NoStones.ApproximateBudget()), 5.8e12, 0.01e12);
    EXPECT_EQ(NoStones.BudgetDigits(), std::to_string(*NoStones.Budget()));
}

// The game's rule for an item at +7 climbing to +10: less money than from 0,
// and more than the main window's runs 7 -> 10 need, where a failure never
// falls below +7.
TEST(LeastBudget, AnItemAtSevenNeedsWhatTheClimbFromItsLevelTakes) {
    const TBudgetGoal Game{0, 10, 7, TenPrices, {9, 10}};
    const TBudgetGoal FromZero{0, 10, {}, TenPrices, {9, 10}};
    const TBudgetGoal Runs{7, 10, {}, TenPrices, {9, 10}};
    const auto AtSeven = LeastBudgetForBest(Game);
    ASSERT_TRUE(AtSeven && AtSeven->Budget);
    EXPECT_LT(*AtSeven->Budget, *LeastBudgetForBest(FromZero)->Budget);
    EXPECT_GT(*AtSeven->Budget, *LeastBudgetForBest(Runs)->Budget);
    EXPECT_LT(SolvedChance(Game, std::nullopt, *AtSeven->Budget - 40000), 0.9);
    EXPECT_GE(SolvedChance(Game, std::nullopt, *AtSeven->Budget), 0.9);
}

// Where the ceiling's steps pass the limits: first an exact sweep as far as
// they allow, which finds 0 -> 10's 507 600 000 (12 690 steps) under a limit
// of 14 000; under 10 000 a coarser unit, whose budget is enough at the true
// prices and at least the exact one; under 300, fewer steps than the 2 559
// attempts the goal needs, the stone of creation's own budget.
TEST(LeastBudget, PastTheLimitsARoundedBudgetIsEnoughAtTheTruePrices) {
    TBudgetGoal Goal{0, 10, {}, TenPrices, {9, 10}};
    Goal.Limits.MaxSteps = 14'000;
    const auto Exact = LeastBudgetForBest(Goal);
    ASSERT_TRUE(Exact);
    EXPECT_FALSE(Exact->Rounded);
    EXPECT_EQ(Exact->Budget, 507'600'000);

    for (const TSweepLimits Limits :
         {TSweepLimits{10'000, 1 << 17}, TSweepLimits{300, 1 << 17}, TSweepLimits{50'000, 3}}) {
        SCOPED_TRACE(testing::Message() << Limits.MaxSteps << "/" << Limits.MaxRingSpan);
        Goal.Limits = Limits;
        const TRefinePlan Cheapest = CheapestPlan(0, 10, TenPrices).Plan;
        const auto Best = LeastBudgetForBest(Goal);
        const auto Fixed = LeastBudgetForPlan(Goal, Cheapest);
        ASSERT_TRUE(Best && Best->Budget && Fixed && Fixed->Budget);
        EXPECT_TRUE(Best->Rounded);
        EXPECT_TRUE(Fixed->Rounded);
        EXPECT_EQ(*Best->Budget % Best->Unit, 0);
        if (Limits.MaxSteps == 300) {
            EXPECT_EQ(Best->Budget, 614'160'000);
            EXPECT_EQ(Best->Unit, 240'000);
        } else {
            EXPECT_GT(Best->Unit, 40000);
        }
        EXPECT_GE(*Best->Budget, 507'600'000);
        EXPECT_GE(*Fixed->Budget, 605'480'000);
        // Solved exactly at the true prices, the budget found is enough.
        Goal.Limits = {};
        EXPECT_GE(SolvedChance(Goal, std::nullopt, *Best->Budget), 0.9);
        EXPECT_GE(SolvedChance(Goal, Cheapest, *Fixed->Budget), 0.9);
        EXPECT_LE(Best->Chance, SolvedChance(Goal, std::nullopt, *Best->Budget) + 1e-12);
    }
}

// Chances at the ends of what a goal may be, and where no sum the sweep
// looks at is enough.
TEST(LeastBudget, GoalsAtTheEndsOfTheirRange) {
    const TRefinePrices Prices = PricesOf({3, 5, 8, 10});
    // Any chance at all: the cheapest attempt that can reach +12.
    const auto Least = LeastBudgetForBest({11, 12, {}, Prices, {1, 1'000'000'000'000}});
    ASSERT_TRUE(Least);
    EXPECT_EQ(Least->Budget, 3);
    const TModeBudget OneAttempt =
        LeastBudgetForMode({11, 12, {}, Prices, {1, 1'000'000'000'000}}, rmCreationStone);
    EXPECT_EQ(OneAttempt.Attempts, 1);
    // As near certainty as a goal gets: a budget whose chance is above it,
    // one unit less is not.
    const TBudgetGoal Sure{11, 12, {}, Prices, {999'999'999'999, 1'000'000'000'000}};
    const auto Most = LeastBudgetForBest(Sure);
    ASSERT_TRUE(Most && Most->Budget);
    EXPECT_GE(1 - SolvedChance(Sure, std::nullopt, *Most->Budget), 0);
    EXPECT_LE(1 - SolvedChance(Sure, std::nullopt, *Most->Budget), 1e-12 * (1 + 1e-9));
    EXPECT_GT(1 - SolvedChance(Sure, std::nullopt, *Most->Budget - 1), 1e-12);

    // The stone of creation at the dearest price the program takes: 0 -> 12
    // at 99.9 % passes 2^63, which only the digits can say, and the sweep
    // of that plan finds nothing below the most it looks at.
    TBudgetGoal Dear{0, 12, {}, {40000, {0, 0, 0, MaxStonePrice}}, {999, 1000}};
    const TModeBudget Creation = LeastBudgetForMode(Dear, rmCreationStone);
    EXPECT_FALSE(Creation.Budget());
    // Attempts x (10^15 + 40 000): the attempts, then 15 digits of attempts
    // x 40 000.
    const std::string Tail = std::to_string(Creation.Attempts * 40000);
    EXPECT_EQ(Creation.BudgetDigits(),
              std::to_string(Creation.Attempts) + std::string(15 - Tail.size(), '0') + Tail);
    Dear.Limits.MaxSteps = 1000;
    const auto Swept = LeastBudgetForPlan(Dear, TRefinePlan::Uniform(rmCreationStone, 0, 12));
    ASSERT_TRUE(Swept);
    EXPECT_FALSE(Swept->Budget);
    EXPECT_TRUE(Swept->Rounded);
}

TEST(LeastBudget, FreeAttemptsNeedNoMoney) {
    const TRefinePrices FreeMirage{0, {0, 5, 5, 5}};
    const TBudgetGoal Goal{0, 12, 4, FreeMirage, {99, 100}};
    EXPECT_EQ(LeastBudgetForBest(Goal)->Budget, 0);
    EXPECT_EQ(LeastBudgetForBest(Goal)->Chance, 1);
    EXPECT_EQ(LeastBudgetForPlan(Goal, TRefinePlan::Uniform(rmNoStones, 0, 12))->Budget, 0);
    EXPECT_EQ(LeastBudgetForMode(Goal, rmNoStones).Budget(), 0);
    // One paid level among free ones needs money for its attempts alone.
    TRefinePlan Mixed = TRefinePlan::Uniform(rmNoStones, 0, 12);
    Mixed.SetModeAt(12, rmCreationStone);
    const auto Paid = LeastBudgetForPlan(Goal, Mixed);
    ASSERT_TRUE(Paid && Paid->Budget);
    EXPECT_EQ(
        *Paid->Budget,
        5 * LeastBudgetForMode({11, 12, {}, FreeMirage, {99, 100}}, rmCreationStone).Attempts);
}

TEST(LeastBudget, ItReportsItsStepsAndStopsWhenCancelled) {
    const TBudgetGoal Goal{0, 12, {}, TwelvePrices, {9, 10}};
    {
        TSweepControl Control;
        const auto Answer = AnswerBudgetForChance(Goal, &Control);
        ASSERT_TRUE(Answer);
        EXPECT_GT(Control.StepsDone(), 0);
        EXPECT_LE(Control.StepsDone(), BudgetForChanceSteps(Goal));
        EXPECT_EQ(Answer->Best.Budget, LeastBudgetForBest(Goal)->Budget);
    }
    {
        TSweepControl Control;
        Control.Cancel();
        EXPECT_FALSE(AnswerBudgetForChance(Goal, &Control));
        EXPECT_LE(Control.StepsDone(), TSweepControl::StepsPerLook);
    }
    {
        // No stones alone at 99 % from the start: two long sweeps, an exact
        // one and a rounded one, stopped from another thread.
        const TBudgetGoal Long{
            0, 12, {}, {40000, {0, MaxStonePrice, MaxStonePrice, MaxStonePrice}}, {99, 100}};
        const std::int64_t Total = LeastBudgetStepsForBest(Long);
        ASSERT_GT(Total, TSweepLimits{}.MaxSteps);
        TSweepControl Control;
        std::optional<TLeastBudget> Found;
        std::thread Worker([&] { Found = LeastBudgetForBest(Long, &Control); });
        const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (Control.StepsDone() == 0 && std::chrono::steady_clock::now() < Deadline)
            std::this_thread::yield();
        Control.Cancel();
        Worker.join();
        ASSERT_GT(Control.StepsDone(), 0) << "the sweep made no step in 30 s";
        EXPECT_FALSE(Found);
        EXPECT_LT(Control.StepsDone(), Total);
    }
}
