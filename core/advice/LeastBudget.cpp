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

// The chance of falling short that reaches the goal, with the sweep's slack.
double GoalFalls(TFraction Chance) {
    return double(Chance.Denominator - Chance.Numerator) / double(Chance.Denominator) *
           (1 + GoalSlack);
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

// Money above which the goal is surely reached: for the best plan, the least
// of the modes alone, each of which it may follow; for a fixed plan, the
// goal's quantile of its attempts at its dearest attempt's price.
std::int64_t Ceiling(const TSweptPlan& Swept) {
    const TBudgetGoal& Goal = Swept.Goal;
    if (!Swept.Plan) {
        TWide Least = TWide(MaxSoughtBudget);
        for (TRefineMode Mode : AllModes)
            Least = std::min(Least, Product(LeastBudgetForMode(Goal, Mode)));
        return Capped(Least);
    }
    const TClimbDistribution Distribution(TClimbChain(*Swept.Plan), Goal.EntryLevel());
    std::int64_t Dearest = 0;
    for (int Target = Goal.StartLevel + 1; Target <= Goal.EndLevel; ++Target)
        Dearest = std::max(Dearest, Goal.Prices.AttemptPrice(Swept.Plan->ModeAt(Target)));
    return Capped(TWide(std::uint64_t(Distribution.AttemptsForChance(Goal.Chance))) *
                  TWide(std::uint64_t(Dearest)));
}

// The grids swept one after the other, each until the goal is reached: the
// ceiling's grid, and where that one is rounded first the longest exact grid
// the limits allow, in case the goal lies within it.
std::vector<TMoneyGrid> Passes(const TSweptPlan& Swept) {
    const std::int64_t Top = Ceiling(Swept);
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
    const double StopAt = GoalFalls(Swept.Goal.Chance);
    TLeastBudget Found;
    for (const TMoneyGrid& Grid : Passes(Swept)) {
        money_sweep::TSweepSetup Setup = Swept.SetupFor(Grid);
        Setup.StopAtFalls = StopAt;
        const std::optional<money_sweep::TSweepEnd> End =
            money_sweep::SweepToEnd(money_sweep::FastestSweepBuild(), Setup, Control);
        if (!End)
            return std::nullopt;
        Found.Unit = Grid.Unit;
        Found.Rounded = Grid.Rounded;
        Found.Chance = 1 - End->Falls;
        if (End->Falls <= StopAt) {
            Found.Budget = Grid.MoneyFrom(End->LastStep);
            return Found;
        }
    }
    return Found;
}

std::int64_t StepsOf(const TSweptPlan& Swept) {
    if (Free(Swept))
        return 1;
    std::int64_t Steps = 0;
    for (const TMoneyGrid& Grid : Passes(Swept))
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
