#include "advice/LeastBudget.h"

#include "budget/BudgetSolver.h"
#include "budget/MoneySweep.h"
#include "odds/ClimbDistribution.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <vector>

namespace {

__extension__ typedef unsigned __int128 TWide;

// A grid so fine that nothing is rounded: the prices' own divisor.
constexpr TSweepLimits Unlimited{std::int64_t(1) << 62, std::int64_t(1) << 62};

std::int64_t Capped(TWide Money) {
    return Money > TWide(MaxSoughtBudget) ? MaxSoughtBudget : std::int64_t(Money);
}

TWide Product(const TModeBudget& Budget) {
    return TWide(std::uint64_t(Budget.Attempts)) * TWide(std::uint64_t(Budget.AttemptPrice));
}

TBudgetClimb ClimbOf(const TBudgetGoal& Goal, std::int64_t Budget) {
    return {Goal.StartLevel, Goal.EndLevel, Goal.Prices, Budget, Goal.Limits, Goal.ItemLevel};
}

[[maybe_unused]] bool ValidGoal(const TBudgetGoal& Goal) {
    return IsClimb(Goal.StartLevel, Goal.EndLevel) && Goal.EntryLevel() >= Goal.StartLevel &&
           Goal.EntryLevel() < Goal.EndLevel && Goal.Chance.Numerator > 0 &&
           Goal.Chance.Numerator < Goal.Chance.Denominator;
}

// The chance of falling short that reaches the goal, with the sweep's slack:
// a share of the smaller of the goal and its shortfall, so that neither a
// goal near 0 nor one near 1 loses its meaning to it.
double GoalFalls(TFraction Chance) {
    const double Short = double(Chance.Denominator - Chance.Numerator) / double(Chance.Denominator);
    return Short + GoalSlack * std::min(Short, 1 - Short);
}

// How one kind of plan is swept: its grid for a budget, and its sweep there.
struct TSweptPlan {
    const TBudgetGoal& Goal;
    const TRefinePlan* Plan; // none: the best plan

    TMoneyGrid GridFor(std::int64_t Budget, const TSweepLimits& Limits) const {
        TBudgetClimb Climb = ClimbOf(Goal, Budget);
        Climb.Limits = Limits;
        return Plan ? GridForPlan(Climb, *Plan) : GridForBest(Climb);
    }
    money_sweep::TSweepSetup SetupFor(const TMoneyGrid& Grid) const {
        const TBudgetClimb Climb = ClimbOf(Goal, Grid.Budget);
        return Plan ? SweepForPlan(Climb, *Plan, Grid) : SweepForBest(Climb, Grid);
    }
};

// Money that surely reaches the goal at the true prices, exactly from a
// distribution: for the best plan the least of the modes alone, each of which
// it may follow; for a fixed plan the goal's quantile of its attempts, each
// paid at its dearest attempt's price.
struct TCeiling {
    TWide Money = 0;
    double Chance = 0; // there, at least
    std::int64_t Unit = 1;
};

TCeiling CeilingOf(const TSweptPlan& Swept) {
    const TBudgetGoal& Goal = Swept.Goal;
    TCeiling Ceiling;
    if (!Swept.Plan) {
        bool First = true;
        for (TRefineMode Mode : AllModes) {
            const TModeBudget Alone = LeastBudgetForMode(Goal, Mode);
            if (First || Product(Alone) < Ceiling.Money) {
                const TClimbDistribution Distribution(
                    TClimbChain(Mode, Goal.StartLevel, Goal.EndLevel), Goal.EntryLevel());
                Ceiling = {Product(Alone), Distribution.ChanceWithin(Alone.Attempts),
                           std::max<std::int64_t>(Alone.AttemptPrice, 1)};
                First = false;
            }
        }
        return Ceiling;
    }
    const TClimbDistribution Distribution(TClimbChain(*Swept.Plan), Goal.EntryLevel());
    std::int64_t Dearest = 0;
    for (int Target = Goal.StartLevel + 1; Target <= Goal.EndLevel; ++Target)
        Dearest = std::max(Dearest, Goal.Prices.AttemptPrice(Swept.Plan->ModeAt(Target)));
    const std::int64_t Attempts = Distribution.AttemptsForChance(Goal.Chance);
    return {TWide(std::uint64_t(Attempts)) * TWide(std::uint64_t(Dearest)),
            Distribution.ChanceWithin(Attempts), std::max<std::int64_t>(Dearest, 1)};
}

// The grids swept one after the other, each until the goal is reached: the
// ceiling's grid, and where that one is rounded first the longest exact grid
// the limits allow, in case the goal lies within it.
std::vector<TMoneyGrid> Passes(const TSweptPlan& Swept, const TCeiling& Ceiling) {
    const std::int64_t Top = Capped(Ceiling.Money);
    const TSweepLimits& Limits = Swept.Goal.Limits;
    const TMoneyGrid Last = Swept.GridFor(Top, Limits);
    if (!Last.Rounded)
        return {Last};
    const std::int64_t Divisor = Swept.GridFor(Top, Unlimited).Unit;
    const std::int64_t Reach =
        Capped(std::min(TWide(std::uint64_t(Limits.MaxSteps)) * TWide(std::uint64_t(Divisor)),
                        TWide(std::uint64_t(Top))));
    const TMoneyGrid Exact = Swept.GridFor(Reach, Limits);
    if (Exact.Rounded || Exact.Budget >= Top)
        return {Last};
    return {Exact, Last};
}

// Whether every attempt the plan makes is free, so that no money is needed.
bool Free(const TSweptPlan& Swept) {
    const TRefinePrices& Prices = Swept.Goal.Prices;
    if (!Swept.Plan) {
        for (TRefineMode Mode : AllModes)
            if (Prices.AttemptPrice(Mode) == 0)
                return true;
        return false;
    }
    for (int Target = Swept.Goal.StartLevel + 1; Target <= Swept.Goal.EndLevel; ++Target)
        if (Prices.AttemptPrice(Swept.Plan->ModeAt(Target)) != 0)
            return false;
    return true;
}

std::optional<TLeastBudget> SweepUpward(const TSweptPlan& Swept, TSweepControl* Control) {
    assert(ValidGoal(Swept.Goal));
    if (Free(Swept)) {
        if (Control && !Control->Report(1))
            return std::nullopt;
        return TLeastBudget{0, 1, 1, false};
    }
    const TCeiling Ceiling = CeilingOf(Swept);
    const double StopAt = GoalFalls(Swept.Goal.Chance);
    for (const TMoneyGrid& Grid : Passes(Swept, Ceiling)) {
        money_sweep::TSweepSetup Setup = Swept.SetupFor(Grid);
        Setup.StopAtFalls = StopAt;
        const std::optional<money_sweep::TSweepEnd> End =
            money_sweep::SweepToEnd(money_sweep::FastestSweepBuild(), Setup, Control);
        if (!End)
            return std::nullopt;
        if (End->Falls <= StopAt)
            return TLeastBudget{Grid.MoneyFrom(End->LastStep), 1 - End->Falls, Grid.Unit,
                                Grid.Rounded};
    }
    // A grid rounded so coarsely that the attempts the goal needs pass its
    // steps: the ceiling is enough all the same, and no less is known to be.
    if (Ceiling.Money > TWide(MaxSoughtBudget))
        return TLeastBudget{std::nullopt, 0, Ceiling.Unit, true};
    return TLeastBudget{std::int64_t(Ceiling.Money), Ceiling.Chance, Ceiling.Unit, true};
}

std::int64_t StepsOf(const TSweptPlan& Swept) {
    if (Free(Swept))
        return 1;
    std::int64_t Steps = 0;
    for (const TMoneyGrid& Grid : Passes(Swept, CeilingOf(Swept)))
        Steps += SweepSteps(Grid);
    return Steps;
}

} // namespace

std::optional<std::int64_t> TModeBudget::Budget() const {
    const TWide Money = Product(*this);
    if (Money > TWide(std::numeric_limits<std::int64_t>::max()))
        return std::nullopt;
    return std::int64_t(Money);
}

std::string TModeBudget::BudgetDigits() const {
    TWide Money = Product(*this);
    std::string Digits;
    do {
        Digits.push_back(char('0' + int(Money % 10)));
        Money /= 10;
    } while (Money != 0);
    return {Digits.rbegin(), Digits.rend()};
}

std::optional<TLeastBudget> LeastBudgetForBest(const TBudgetGoal& Goal, TSweepControl* Control) {
    return SweepUpward({Goal, nullptr}, Control);
}

std::optional<TLeastBudget> LeastBudgetForPlan(const TBudgetGoal& Goal, const TRefinePlan& Plan,
                                               TSweepControl* Control) {
    assert(Plan.StartLevel == Goal.StartLevel && Plan.EndLevel == Goal.EndLevel);
    return SweepUpward({Goal, &Plan}, Control);
}

TModeBudget LeastBudgetForMode(const TBudgetGoal& Goal, TRefineMode Mode) {
    assert(ValidGoal(Goal));
    const TClimbDistribution Distribution(TClimbChain(Mode, Goal.StartLevel, Goal.EndLevel),
                                          Goal.EntryLevel());
    return {Mode, Distribution.AttemptsForChance(Goal.Chance), Goal.Prices.AttemptPrice(Mode)};
}

std::int64_t LeastBudgetStepsForBest(const TBudgetGoal& Goal) {
    return StepsOf({Goal, nullptr});
}

std::int64_t LeastBudgetStepsForPlan(const TBudgetGoal& Goal, const TRefinePlan& Plan) {
    return StepsOf({Goal, &Plan});
}
