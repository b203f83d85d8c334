#include "plans/CheapestPlan.h"

#include "rules/PlanLetters.h"
#include "tests/core/oracle/ChainOracle.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t Mirage = 40000;

struct TPriced {
    const char* Name;
    TRefinePrices Prices;
};

// Stones free, at the mirage's price, dear, prohibitive, and the kinds priced
// apart; the dearest prices taken; and the free cases where every plan of
// some kind costs the same and only the tie rule decides.
const TPriced PriceTable[] = {
    {"stones free", TRefinePrices::OneStonePrice(Mirage, 0)},
    {"stones at M", TRefinePrices::OneStonePrice(Mirage, Mirage)},
    {"stones at 25 M", TRefinePrices::OneStonePrice(Mirage, 25 * Mirage)},
    {"stones at 10^6 M", TRefinePrices::OneStonePrice(Mirage, 1000000 * Mirage)},
    {"heavenly cheap, creation dear", {Mirage, {0, Mirage, 25 * Mirage, 1000 * Mirage}}},
    {"underground free, heavenly prohibitive", {Mirage, {0, 1000000 * Mirage, 0, 25 * Mirage}}},
    {"dearest of all", TRefinePrices::OneStonePrice(2147483647, MaxStonePrice)},
    {"a mirage for 1, creation at 10^15", {1, {0, 3, 40, MaxStonePrice}}},
    {"mirages free", TRefinePrices::OneStonePrice(0, 5)},
    {"everything free", TRefinePrices::OneStonePrice(0, 0)},
    {"mirages and the heavenly stone free", {0, {0, 0, 9, 9}}},
};

// A plan with its expected attempts in each mode, from the dense solve.
struct TEvaluated {
    TRefinePlan Plan;
    std::array<long double, 4> ByMode;

    explicit TEvaluated(const TRefinePlan& Plan) : Plan(Plan), ByMode(oracle::ModeAttempts(Plan)) {}

    long double Cost(const TRefinePrices& Prices) const {
        long double Sum = 0;
        for (int Mode = 0; Mode < 4; ++Mode)
            Sum += ByMode[std::size_t(Mode)] *
                   (static_cast<long double>(Prices.Mirage) + Prices.Stones[std::size_t(Mode)]);
        return Sum;
    }
    long double Stones() const { return ByMode[1] + ByMode[2] + ByMode[3]; }
};

bool Within(long double Value, long double Expected, long double Relative = 1e-12L) {
    return std::fabs(Value - Expected) <= Relative * std::fabs(Expected);
}

std::string Describe(const TRefinePlan& Plan) {
    return PlanLetters(Plan) + " (" + std::to_string(Plan.StartLevel) + " -> " +
           std::to_string(Plan.EndLevel) + ")";
}

} // namespace

// Every climb of up to six levels: the cheapest of all its plans, each
// evaluated on its own. Where the least cost is shared, the tie rule's
// choice, fewer stones, is what the brute force picks too.
TEST(CheapestPlan, IsTheBestOfEveryPlanEvaluatedOneByOne) {
    int Compared = 0, Unique = 0;
    for (int Start = 0; Start < 12; ++Start)
        for (int End = Start + 1; End <= std::min(12, Start + 6); ++End) {
            std::vector<TEvaluated> Plans;
            for (const TRefinePlan& Plan : oracle::AllPlans(Start, End))
                Plans.emplace_back(Plan);
            for (const TPriced& Priced : PriceTable) {
                SCOPED_TRACE(testing::Message() << Start << " -> " << End << ", " << Priced.Name);
                const TCheapestPlan Found = CheapestPlan(Start, End, Priced.Prices);
                long double Least = Plans.front().Cost(Priced.Prices);
                for (const TEvaluated& Plan : Plans)
                    Least = std::min(Least, Plan.Cost(Priced.Prices));
                const TEvaluated Chosen(Found.Plan);
                EXPECT_TRUE(Within(Chosen.Cost(Priced.Prices), Least)) << Describe(Found.Plan);
                EXPECT_TRUE(Within(Found.MeanCost, Least)) << Found.MeanCost << " vs " << Least;
                EXPECT_TRUE(Within(Found.MeanStones, Chosen.Stones()));

                // The cheapest, and among them those with the fewest stones.
                std::vector<const TEvaluated*> Cheapest;
                long double FewestStones = 0;
                for (const TEvaluated& Plan : Plans)
                    if (Within(Plan.Cost(Priced.Prices), Least)) {
                        FewestStones = Cheapest.empty() ? Plan.Stones()
                                                        : std::min(FewestStones, Plan.Stones());
                        Cheapest.push_back(&Plan);
                    }
                std::vector<const TEvaluated*> Fewest;
                for (const TEvaluated* Plan : Cheapest)
                    if (Within(Plan->Stones(), FewestStones))
                        Fewest.push_back(Plan);
                if (Fewest.size() == 1) {
                    EXPECT_EQ(PlanLetters(Found.Plan), PlanLetters(Fewest.front()->Plan));
                    ++Unique;
                }
                ++Compared;
            }
        }
    EXPECT_EQ(Compared, 57 * int(std::size(PriceTable)));
    EXPECT_EQ(Unique, Compared);
}

// Climbs too long for the brute force: no plan one level away from the
// answer is cheaper. A plan changed at one level costs less exactly when
// that level's new attempt, followed by the old plan, does, so this leaves
// no cheaper plan anywhere.
TEST(CheapestPlan, LongClimbsHaveNoCheaperPlanOneLevelAway) {
    for (int Start = 0; Start < 12; ++Start)
        for (int End = Start + 7; End <= 12; ++End)
            for (const TPriced& Priced : PriceTable) {
                SCOPED_TRACE(testing::Message() << Start << " -> " << End << ", " << Priced.Name);
                const TCheapestPlan Found = CheapestPlan(Start, End, Priced.Prices);
                const long double Cost = TEvaluated(Found.Plan).Cost(Priced.Prices);
                EXPECT_TRUE(Within(Found.MeanCost, Cost));
                for (int Target = Start + 1; Target <= End; ++Target)
                    for (const TRefineMode Mode :
                         {rmNoStones, rmHeavenlyStone, rmUndergroundStone, rmCreationStone}) {
                        TRefinePlan Changed = Found.Plan;
                        Changed.SetModeAt(Target, Mode);
                        EXPECT_GE(TEvaluated(Changed).Cost(Priced.Prices) * (1 + 1e-12L), Cost)
                            << Describe(Changed) << " beats " << Describe(Found.Plan);
                    }
            }
}

// The figures worked out apart in exact fractions.
TEST(CheapestPlan, KnownPlansAndTheirCosts) {
    struct TCase {
        int Start, End;
        std::int64_t StonePrice;
        const char* Plan;
        long double Cost, Attempts, Stones;
    };
    const TCase Cases[] = {
        {0, 12, 1000000, "NNNNHHUUUUCC", 4482545943.127828L, 0, 0},
        {5, 10, 200000, "NNHHH", 13858391.489855269L, 0, 0},
        // Stones free: the fewest attempts.
        {0, 12, 0, "CCCUUUUUCCCC", 200706133.15880287L, 5017.653328970072L, 5017.653328970072L},
        {0, 12, 100000, "NCCHUUUUCCCC", 698571465.1787956L, 5031.65371383691L, 4973.053166253191L},
        {0, 12, 10000000, "NNNNNNHHUHHC", 30613112042.173355L, 128601.0167153095L,
         2546.907137356098L},
        {0, 10, 200000, "NNHHHUUUUC", 312531471.031546L, 2561.032735941664L, 1050.4508079693971L},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Plan);
        const TCheapestPlan Found = CheapestPlan(
            Case.Start, Case.End, TRefinePrices::OneStonePrice(Mirage, Case.StonePrice));
        EXPECT_EQ(PlanLetters(Found.Plan), Case.Plan);
        EXPECT_EQ(Found.Plan.StartLevel, Case.Start);
        EXPECT_EQ(Found.Plan.EndLevel, Case.End);
        EXPECT_TRUE(Within(Found.MeanCost, Case.Cost, 1e-15L)) << Found.MeanCost;
        if (Case.Attempts > 0) {
            EXPECT_TRUE(Within(Found.MeanAttempts, Case.Attempts, 1e-15L));
            EXPECT_TRUE(Within(Found.MeanStones, Case.Stones, 1e-15L));
        }
    }
    // The stone of creation alone costs 15 % more, the heavenly stone alone
    // for 5 -> 10 over twice as much.
    EXPECT_TRUE(Within(TEvaluated(TRefinePlan::Uniform(rmCreationStone, 0, 12))
                           .Cost(TRefinePrices::OneStonePrice(Mirage, 1000000)),
                       5273840000.0L));
    EXPECT_EQ(std::lround(TEvaluated(TRefinePlan::Uniform(rmHeavenlyStone, 5, 10))
                              .Cost(TRefinePrices::OneStonePrice(Mirage, 200000))),
              30217077);
}

// From whatever plan the search starts, it ends at the same one, ties
// included: where every plan costs nothing, at no stones anywhere.
TEST(CheapestPlan, TheAnswerDoesNotDependOnTheStart) {
    for (const auto& [Start, End] : {std::pair{0, 12}, std::pair{3, 9}, std::pair{11, 12}})
        for (const TPriced& Priced : PriceTable) {
            SCOPED_TRACE(testing::Message() << Start << " -> " << End << ", " << Priced.Name);
            const TCheapestPlan FromNone = CheapestPlan(Start, End, Priced.Prices);
            EXPECT_LT(FromNone.Rounds, 20);
            std::vector<TRefinePlan> Starts;
            for (const TRefineMode Mode : {rmHeavenlyStone, rmUndergroundStone, rmCreationStone})
                Starts.push_back(TRefinePlan::Uniform(Mode, Start, End));
            Starts.push_back(*PlanOfLetters(
                std::string("CUHNCUHNCUHN").substr(0, std::size_t(End - Start)), Start, End));
            for (const TRefinePlan& From : Starts) {
                const TCheapestPlan Found = CheapestPlan(From, Priced.Prices.AttemptCosts());
                EXPECT_EQ(PlanLetters(Found.Plan), PlanLetters(FromNone.Plan))
                    << "from " << PlanLetters(From);
                EXPECT_LT(Found.Rounds, 20);
            }
        }
    EXPECT_EQ(PlanLetters(CheapestPlan(0, 12, TRefinePrices::OneStonePrice(0, 0)).Plan),
              "NNNNNNNNNNNN");
    EXPECT_EQ(PlanLetters(CheapestPlan(CheapestPlan(0, 12, TRefinePrices::OneStonePrice(0, 0)).Plan,
                                       TRefinePrices::OneStonePrice(0, 0).AttemptCosts())
                              .Plan),
              "NNNNNNNNNNNN");
}
