#include "advice/Advice.h"

#include "budget/MoneySweep.h"
#include "odds/ClimbChain.h"
#include "plans/CheapestPlan.h"

#include <algorithm>

namespace {

template <typename Sweep>
std::optional<TAdviceTables> MakeTables(const TBudgetClimb& Climb, Sweep&& SweepOne) {
    std::optional<TChanceByMoney> Best = SweepOne(std::nullopt);
    if (!Best)
        return std::nullopt;
    const TRefinePlan Cheapest = CheapestPlan(Climb.StartLevel, Climb.EndLevel, Climb.Prices).Plan;
    std::optional<TChanceByMoney> Fixed = SweepOne(Cheapest);
    if (!Fixed)
        return std::nullopt;
    return TAdviceTables{std::move(*Best), Cheapest, std::move(*Fixed)};
}

// The modes in the order the sweep weighs them: by price, then as listed.
std::array<TRefineMode, RefineModeCount> ByPrice(const TRefinePrices& Prices) {
    std::array<TRefineMode, RefineModeCount> Order = AllModes;
    std::stable_sort(Order.begin(), Order.end(), [&](TRefineMode A, TRefineMode B) {
        return Prices.AttemptPrice(A) < Prices.AttemptPrice(B);
    });
    return Order;
}

// The chance of falling short after one attempt in Mode at Level with Units,
// the best plan after it: the sweep's own sum, term for term, so that the
// choice here is the one the sweep made.
double FallsAfter(const TChanceByMoney& Best, TRefineMode Mode, int Level, std::int64_t Units) {
    const int Start = Best.StartLevel();
    const TClimbChain Chain(Mode, Start, Best.EndLevel());
    const int State = Level - Start;
    const TFraction Chance = Chain.SuccessChance(State);
    const double Success = double(Chance.Numerator) / double(Chance.Denominator);
    const double Failure =
        double(Chance.Denominator - Chance.Numerator) / double(Chance.Denominator);
    const std::int64_t Left = Units - Best.Grid().CostUnits[Mode];
    const int Fallen = Start + Chain.StateAfterFailure(State);
    return Success * Best.Falls(Level + 1, Left) + Failure * Best.Falls(Fallen, Left);
}

} // namespace

std::optional<TAdviceTables> SweepAdviceTables(const TBudgetClimb& Climb, TSweepControl* Control) {
    return MakeTables(Climb, [&](const std::optional<TRefinePlan>& Plan) {
        return TChanceByMoney::Sweep(Climb, Plan, Control);
    });
}

std::optional<TAdviceTables> SweepAdviceTablesAt(const TBudgetClimb& Climb,
                                                 TSweepControl* Control) {
    return MakeTables(Climb, [&](const std::optional<TRefinePlan>& Plan) {
        return TChanceByMoney::SweepAt(Climb, Plan, Control);
    });
}

std::int64_t AdviceTablesSteps(const TBudgetClimb& Climb) {
    return TChanceByMoney::StepsOfSweep(Climb) +
           TChanceByMoney::StepsOfSweep(
               Climb, CheapestPlan(Climb.StartLevel, Climb.EndLevel, Climb.Prices).Plan);
}

std::optional<TAdvice> Advise(const TAdviceTables& Tables, int Level, std::int64_t Money) {
    const TChanceByMoney& Best = Tables.Best;
    const TChanceByMoney& Fixed = Tables.CheapestPlanChances;
    if (Level < Best.StartLevel() || Level >= Best.EndLevel() || !Best.Covers(Money) ||
        !Fixed.Covers(Money))
        return std::nullopt;
    const TRefinePrices& Prices = Best.Prices();
    const TMoneyGrid& Grid = Best.Grid();
    TAdvice Advice;
    Advice.Level = Level;
    Advice.Money = Money;
    Advice.Rounded = Grid.Rounded || Fixed.Grid().Rounded;
    for (TRefineMode Mode : AllModes)
        Advice.Affordable[Mode] = Prices.AttemptPrice(Mode) <= Money;
    Advice.CheapestPlanChance = Fixed.Chance(Level, Money);

    if (const std::optional<TRefineMode> Free = Best.FreeMode()) {
        // After any attempt the free mode reaches the end surely; it is the
        // cheapest of them all.
        for (TRefineMode Mode : AllModes)
            Advice.ModeChance[Mode] = Advice.Affordable[Mode] ? 1 : 0;
        Advice.Best = *Free;
        Advice.BestChance = 1;
        return Advice;
    }

    const std::int64_t Units = Grid.UnitsOf(Money);
    bool Weighed = false;
    double BestFalls = 1;
    for (TRefineMode Mode : ByPrice(Prices)) {
        if (!Advice.Affordable[Mode])
            continue;
        // On a rounded grid a mode the money pays for may cost more units
        // than it has: its chance is then only known to be at least 0.
        if (Grid.CostUnits[Mode] > Units) {
            if (!Advice.Best)
                Advice.Best = Mode;
            continue;
        }
        if (!Best.Keeps(Units - Grid.CostUnits[Mode]))
            return std::nullopt;
        const double Falls = FallsAfter(Best, Mode, Level, Units);
        Advice.ModeChance[Mode] = 1 - Falls;
        // A later mode only where it falls short less often by more than
        // the sweep's tolerance of ties, as the sweep chooses.
        if (!Weighed || Falls < BestFalls * (1 - money_sweep::TieTolerance)) {
            Advice.Best = Mode;
            BestFalls = Falls;
            Weighed = true;
        }
    }
    Advice.BestChance = 1 - BestFalls;
    return Advice;
}
