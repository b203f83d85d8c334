#include "budget/BudgetSolver.h"

#include "budget/MoneySweep.h"
#include "odds/ClimbChain.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

namespace {

using namespace money_sweep;

std::array<bool, RefineModeCount> ModesOf(const TRefinePlan& Plan) {
    std::array<bool, RefineModeCount> Uses{};
    for (int Target = Plan.StartLevel + 1; Target <= Plan.EndLevel; ++Target)
        Uses[Plan.ModeAt(Target)] = true;
    return Uses;
}

// The modes the grid can pay for, by price and then in the modes' order,
// each with its chances at the states where UsedAt(mode, state) holds.
template <typename UsedAtState>
void SetModes(TSweepSetup& Setup, const TBudgetClimb& Climb, const TMoneyGrid& Grid,
              UsedAtState&& UsedAt) {
    std::array<TRefineMode, RefineModeCount> Order = AllModes;
    std::stable_sort(Order.begin(), Order.end(), [&](TRefineMode A, TRefineMode B) {
        return Climb.Prices.AttemptPrice(A) < Climb.Prices.AttemptPrice(B);
    });
    for (TRefineMode Mode : Order) {
        if (!Grid.Affordable(Mode) || Grid.CostUnits[Mode] == 0)
            continue;
        TSweptMode& Swept = Setup.Modes[std::size_t(Setup.ModeCount++)];
        Swept.Mode = Mode;
        Swept.Units = Grid.CostUnits[Mode];
        Swept.Fail = ModeRule(Mode).Fail;
        const TClimbChain Chain(Mode, Climb.StartLevel, Climb.EndLevel);
        for (int State = 0; State < Setup.States; ++State) {
            if (!UsedAt(Mode, State))
                continue;
            const TFraction Chance = Chain.SuccessChance(State);
            Swept.Success[State] = double(Chance.Numerator) / double(Chance.Denominator);
            Swept.Failure[State] =
                double(Chance.Denominator - Chance.Numerator) / double(Chance.Denominator);
            Swept.Used[State] = -1;
        }
    }
}

// The weights of the free levels of Chain: with A their chances among each
// other and C those towards the paid levels, x = (I - A)^-1 C (the end,
// where F is 0, adds nothing),
// by Gauss-Jordan elimination (the chances leave the free levels surely, so
// I - A is regular).
TFreeLevels FreeLevels(const TClimbChain& Chain, const TRefinePrices& Prices) {
    TFreeLevels Free;
    std::array<int, Lanes> Index;
    Index.fill(-1);
    for (int State = 0; State < Chain.States(); ++State)
        if (Prices.AttemptPrice(Chain.ModeAt(Chain.TargetOf(State))) == 0) {
            Index[std::size_t(State)] = int(Free.States.size());
            Free.States.push_back(State);
        }
    const std::size_t N = Free.States.size();
    if (N == 0)
        return Free;
    // [I - A | C], row by row.
    std::array<std::array<long double, Lanes + Lanes>, Lanes> Rows{};
    for (std::size_t K = 0; K < N; ++K) {
        const int State = Free.States[K];
        const TFraction Chance = Chain.SuccessChance(State);
        const long double P = static_cast<long double>(Chance.Numerator) / Chance.Denominator;
        const long double Q =
            static_cast<long double>(Chance.Denominator - Chance.Numerator) / Chance.Denominator;
        Rows[K][K] += 1;
        auto Add = [&](int To, long double Weight) {
            if (To == Chain.States())
                return;
            if (Index[std::size_t(To)] >= 0)
                Rows[K][std::size_t(Index[std::size_t(To)])] -= Weight;
            else
                Rows[K][N + std::size_t(To)] += Weight;
        };
        Add(State + 1, P);
        Add(Chain.StateAfterFailure(State), Q);
    }
    for (std::size_t Col = 0; Col < N; ++Col) {
        std::size_t Pivot = Col;
        for (std::size_t Row = Col + 1; Row < N; ++Row)
            if (std::abs(Rows[Row][Col]) > std::abs(Rows[Pivot][Col]))
                Pivot = Row;
        std::swap(Rows[Col], Rows[Pivot]);
        const long double Diagonal = Rows[Col][Col];
        for (std::size_t J = 0; J < N + Lanes; ++J)
            Rows[Col][J] /= Diagonal;
        for (std::size_t Row = 0; Row < N; ++Row)
            if (Row != Col && Rows[Row][Col] != 0) {
                const long double Factor = Rows[Row][Col];
                for (std::size_t J = 0; J < N + Lanes; ++J)
                    Rows[Row][J] -= Factor * Rows[Col][J];
            }
    }
    // The left block is now the identity: row K holds the weights of free
    // state K.
    for (std::size_t K = 0; K < N; ++K) {
        std::array<double, Lanes> Weights{};
        for (std::size_t J = 0; J < Lanes; ++J)
            Weights[J] = double(Rows[K][N + J]);
        Free.Weights.push_back(Weights);
    }
    return Free;
}

std::array<bool, RefineModeCount> EveryModeUsed() {
    std::array<bool, RefineModeCount> Uses;
    Uses.fill(true);
    return Uses;
}

std::optional<TRefineMode> FreeMode(const TRefinePrices& Prices) {
    for (TRefineMode Mode : AllModes)
        if (Prices.AttemptPrice(Mode) == 0)
            return Mode;
    return std::nullopt;
}

} // namespace

TMoneyGrid GridForBest(const TBudgetClimb& Climb) {
    std::array<bool, RefineModeCount> Uses = EveryModeUsed();
    if (const auto Free = FreeMode(Climb.Prices)) {
        // No sweep: all the money is one cell of the free mode.
        Uses.fill(false);
        Uses[*Free] = true;
    }
    return MakeMoneyGrid(Climb.Prices, Uses, Climb.Budget, Climb.Limits);
}

TMoneyGrid GridForPlan(const TBudgetClimb& Climb, const TRefinePlan& Plan) {
    return MakeMoneyGrid(Climb.Prices, ModesOf(Plan), Climb.Budget, Climb.Limits);
}

money_sweep::TSweepSetup SweepForBest(const TBudgetClimb& Climb, const TMoneyGrid& Grid) {
    TSweepSetup Setup;
    Setup.States = Climb.EndLevel - Climb.StartLevel;
    Setup.Steps = Grid.Steps;
    Setup.ReadState = Climb.EntryLevel() - Climb.StartLevel;
    SetModes(Setup, Climb, Grid, [](TRefineMode, int) { return true; });
    return Setup;
}

money_sweep::TSweepSetup SweepForPlan(const TBudgetClimb& Climb, const TRefinePlan& Plan,
                                      const TMoneyGrid& Grid) {
    const TClimbChain Chain(Plan);
    TSweepSetup Setup;
    Setup.States = Chain.States();
    Setup.Steps = Grid.Steps;
    Setup.Fixed = true;
    Setup.ReadState = Climb.EntryLevel() - Climb.StartLevel;
    SetModes(Setup, Climb, Grid, [&Chain](TRefineMode Mode, int State) {
        return Chain.ModeAt(Chain.TargetOf(State)) == Mode;
    });
    Setup.Free = FreeLevels(Chain, Climb.Prices);
    return Setup;
}

std::optional<TBudgetPlan> SolveBestWithinBudget(const TBudgetClimb& Climb,
                                                 TSweepControl* Control) {
    assert(IsClimb(Climb.StartLevel, Climb.EndLevel));
    assert(Climb.EntryLevel() >= Climb.StartLevel && Climb.EntryLevel() < Climb.EndLevel);
    TBudgetPlan Plan;
    Plan.StartLevel = Climb.StartLevel;
    Plan.EndLevel = Climb.EndLevel;
    Plan.ItemLevel = Climb.ItemLevel;
    Plan.Grid = GridForBest(Climb);
    if (const auto Free = FreeMode(Climb.Prices)) {
        // Its attempts go on until the end is reached, which it is surely;
        // of equal chances the cheaper, and nothing is cheaper.
        Plan.Chance = 1;
        for (int Target = Climb.StartLevel + 1; Target <= Climb.EndLevel; ++Target)
            Plan.Ranges[std::size_t(Target - 1)] = {{0, Plan.Grid.Steps, *Free}};
        if (Control && !Control->Report(SweepSteps(Plan.Grid)))
            return std::nullopt;
        return Plan;
    }

    const std::optional<double> Chance =
        Sweep(SweepForBest(Climb, Plan.Grid), Control, &Plan.Ranges, Climb.StartLevel);
    if (!Chance)
        return std::nullopt;
    Plan.Chance = *Chance;
    return Plan;
}

std::optional<TPlanChance> PlanChanceWithinBudget(const TBudgetClimb& Climb,
                                                  const TRefinePlan& Plan, TSweepControl* Control) {
    assert(IsClimb(Climb.StartLevel, Climb.EndLevel));
    assert(Climb.EntryLevel() >= Climb.StartLevel && Climb.EntryLevel() < Climb.EndLevel);
    assert(Plan.StartLevel == Climb.StartLevel && Plan.EndLevel == Climb.EndLevel);
    TPlanChance Result{GridForPlan(Climb, Plan), 0};
    const TSweepSetup Setup = SweepForPlan(Climb, Plan, Result.Grid);
    if (int(Setup.Free.States.size()) == Setup.States) {
        Result.Chance = 1;
        if (Control && !Control->Report(SweepSteps(Result.Grid)))
            return std::nullopt;
        return Result;
    }
    const std::optional<double> Chance = Sweep(Setup, Control);
    if (!Chance)
        return std::nullopt;
    Result.Chance = *Chance;
    return Result;
}
