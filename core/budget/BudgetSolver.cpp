/*
 * Works out the chance of ending a climb within a budget, either with the best mode for each level
 * and amount of money or along a fixed plan. Both ways put the money on a grid, describe the climb
 * as a TSweepSetup and leave the work to the money sweep, which counts in F, the chance of falling
 * short. Free attempts use up no money and are kept out of the swept modes: a free mode settles
 * the best plan at once, while a fixed plan's free levels become weights on its paid ones. For
 * probed money, rows kept during the sweep are combined afterwards into the chances of single
 * modes.
 */
#include "budget/BudgetSolver.h"

#include "budget/MoneySweep.h"
#include "odds/ClimbChain.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

namespace {

using namespace money_sweep;

// Marks the modes the plan plays at one level or more, so that its grid is made for their prices
// and not for modes it has no use for.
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
    // The sort is stable so that modes of equal price stay in the order of AllModes: prices 5, 3,
    // 3 give the second, the third, then the first.
    std::stable_sort(Order.begin(), Order.end(), [&](TRefineMode A, TRefineMode B) {
        return Climb.Prices.AttemptPrice(A) < Climb.Prices.AttemptPrice(B);
    });
    for (TRefineMode Mode : Order) {
        // An attempt of 0 units leaves the money where it was, so its row would depend on itself;
        // FreeMode and FreeLevels deal with those attempts instead.
        if (!Grid.Affordable(Mode) || Grid.CostUnits[Mode] == 0)
            continue;
        // The swept modes are packed by price, so an index into Modes is not a TRefineMode;
        // Swept.Mode keeps which one it is.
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
            // Taken from the whole numbers, not as 1 - Success, which would carry over the
            // rounding of Success: for 999999/1000000 this is 1/1000000, rounded once.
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
    // Maps a state to its row among the free ones, -1 for a paid state: with states 1 and 3 free,
    // Index[1] is 0 and Index[3] is 1.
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
    // Row K says that F at a free state is P times F one state up plus Q times F after a failure.
    // If state 0 is free with P = 1/2 and state 1 is paid, a failure stays at 0: the left side is
    // 1 - 1/2, the right side 1/2 at state 1, and dividing gives state 1 the weight 1.
    for (std::size_t K = 0; K < N; ++K) {
        const int State = Free.States[K];
        const TFraction Chance = Chain.SuccessChance(State);
        const long double P = static_cast<long double>(Chance.Numerator) / Chance.Denominator;
        const long double Q =
            static_cast<long double>(Chance.Denominator - Chance.Numerator) / Chance.Denominator;
        Rows[K][K] += 1;
        // Adds to what the row holds, because a failure that stays at its level falls on the
        // diagonal, where the 1 already is: Q = 1/4 leaves 3/4 there.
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
        // The largest entry left in the column becomes the pivot, which keeps the rounding small
        // and avoids dividing by a zero that a swap can remove.
        std::size_t Pivot = Col;
        for (std::size_t Row = Col + 1; Row < N; ++Row)
            if (std::abs(Rows[Row][Col]) > std::abs(Rows[Pivot][Col]))
                Pivot = Row;
        std::swap(Rows[Col], Rows[Pivot]);
        const long double Diagonal = Rows[Col][Col];
        for (std::size_t J = 0; J < N + Lanes; ++J)
            Rows[Col][J] /= Diagonal;
        // The column is cleared in the rows above as well as below, so no back substitution is
        // needed afterwards.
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
        // Indexed by state, not by paid level: the entries of free states stay 0, since Add put
        // their weights in the left block.
        std::array<double, Lanes> Weights{};
        for (std::size_t J = 0; J < Lanes; ++J)
            Weights[J] = double(Rows[K][N + J]);
        Free.Weights.push_back(Weights);
    }
    return Free;
}

// Filled by hand, since a local std::array of bool starts with indeterminate values.
std::array<bool, RefineModeCount> EveryModeUsed() {
    std::array<bool, RefineModeCount> Uses;
    Uses.fill(true);
    return Uses;
}

// Where several modes are free, the first in the order of AllModes is taken.
std::optional<TRefineMode> FreeMode(const TRefinePrices& Prices) {
    for (TRefineMode Mode : AllModes)
        if (Prices.AttemptPrice(Mode) == 0)
            return Mode;
    return std::nullopt;
}

// The money in units, each mode's attempt paid from it: the rows its chance
// is read from.
std::vector<std::int64_t> SampleSteps(const TSweepSetup& Setup, const TMoneyGrid& Grid,
                                      const std::vector<std::int64_t>& Money) {
    std::vector<std::int64_t> Steps;
    for (const std::int64_t Asked : Money) {
        // Clamped and rounded just as in ReadModeChances, which looks these rows up again; the two
        // must stay alike or it would read the wrong row.
        const std::int64_t Units = Grid.UnitsOf(std::clamp<std::int64_t>(Asked, 0, Grid.Budget));
        for (int M = 0; M < Setup.ModeCount; ++M)
            if (Setup.Modes[std::size_t(M)].Units <= Units)
                Steps.push_back(Units - Setup.Modes[std::size_t(M)].Units);
    }
    // Order is needed for the binary search in ReadModeChances, and amounts close together share
    // rows: 10 and 11 units with modes of 3 and 4 units give 7, 6, 8, 7, kept as 6, 7, 8.
    std::sort(Steps.begin(), Steps.end());
    Steps.erase(std::unique(Steps.begin(), Steps.end()), Steps.end());
    return Steps;
}

// Each mode's F at every state from the rows after its attempt, as the
// sweep works it out: a success one state up (the end past the last), a
// failure by the mode's rule.
TModeChances ReadModeChances(const TSweepSetup& Setup, const TMoneyGrid& Grid, int StartLevel,
                             const std::vector<std::int64_t>& Money, const TSampledRows& Rows) {
    TModeChances Chances;
    for (const std::int64_t Asked : Money) {
        TModeChances::TPoint Point;
        // The money as asked, even where the clamp below reads it as 0 or as the whole budget.
        Point.Money = Asked;
        const std::int64_t Units = Grid.UnitsOf(std::clamp<std::int64_t>(Asked, 0, Grid.Budget));
        for (int M = 0; M < Setup.ModeCount; ++M) {
            const TSweptMode& Swept = Setup.Modes[std::size_t(M)];
            // A mode the money cannot pay for is left as the point starts out, not given a chance.
            if (Swept.Units > Units)
                continue;
            // The search hits the exact row, because SampleSteps stored this same difference for
            // each mode the money pays for.
            const std::size_t Row = std::size_t(
                std::lower_bound(Rows.Steps.begin(), Rows.Steps.end(), Units - Swept.Units) -
                Rows.Steps.begin());
            auto Falls = [&](int State) {
                return State >= Setup.States ? 0.0 : Rows.At(Row, State);
            };
            for (int State = 0; State < Setup.States; ++State) {
                // A step back from the first state stays there, as the climb does not go below its
                // start level.
                const int Down = Swept.Fail == frRestart    ? 0
                                 : Swept.Fail == frStepBack ? std::max(State - 1, 0)
                                                            : State;
                // With success 0.6 and F 0.1 one state up, failure 0.4 and F 0.5 where it lands,
                // this gives 0.06 + 0.2 = 0.26. The index is the level the item stands at, one
                // below the attempt's target.
                Point.Falls[std::size_t(StartLevel + State)][Swept.Mode] =
                    Swept.Success[State] * Falls(State + 1) + Swept.Failure[State] * Falls(Down);
            }
        }
        Chances.Points.push_back(Point);
    }
    return Chances;
}

// With a free mode every attempt the money pays for is followed by the free
// mode's, which reaches the end surely.
TModeChances SureModeChances(const TBudgetClimb& Climb, const std::vector<std::int64_t>& Money) {
    TModeChances Chances;
    for (const std::int64_t Asked : Money) {
        TModeChances::TPoint Point;
        Point.Money = Asked;
        // True prices are compared with the money as asked, with no grid between; modes that cost
        // more keep the point's initial value.
        for (int Target = Climb.StartLevel + 1; Target <= Climb.EndLevel; ++Target)
            for (TRefineMode Mode : AllModes)
                if (Climb.Prices.AttemptPrice(Mode) <= Asked)
                    Point.Falls[std::size_t(Target - 1)][Mode] = 0.0;
        Chances.Points.push_back(Point);
    }
    return Chances;
}

// Declared ahead because the two public overloads call it before its definition. Money and Chances
// go together: both null, or both set.
std::optional<TBudgetPlan> SolveBest(const TBudgetClimb& Climb, TSweepControl* Control,
                                     const std::vector<std::int64_t>* Money, TModeChances* Chances);

} // namespace

// TBudgetSearch counts its total steps on this same grid, so a change here moves both the solving
// and the progress shown.
TMoneyGrid GridForBest(const TBudgetClimb& Climb) {
    std::array<bool, RefineModeCount> Uses = EveryModeUsed();
    if (const auto Free = FreeMode(Climb.Prices)) {
        // No sweep: all the money is one cell of the free mode.
        Uses.fill(false);
        Uses[*Free] = true;
    }
    return MakeMoneyGrid(Climb.Prices, Uses, Climb.Budget, Climb.Limits);
}

// Made from the plan's own modes, so its unit and steps may differ from those of the best plan's
// grid for the same climb.
TMoneyGrid GridForPlan(const TBudgetClimb& Climb, const TRefinePlan& Plan) {
    return MakeMoneyGrid(Climb.Prices, ModesOf(Plan), Climb.Budget, Climb.Limits);
}

money_sweep::TSweepSetup SweepForBest(const TBudgetClimb& Climb, const TMoneyGrid& Grid) {
    TSweepSetup Setup;
    Setup.States = Climb.EndLevel - Climb.StartLevel;
    Setup.Steps = Grid.Steps;
    // States count from the start level: a climb from 5 with the item at 7 is read at state 2.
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
    // Gives each state at most the one mode the plan names for it. Where that mode costs 0 units
    // SetModes leaves it out, and the weights in Free stand in for it.
    SetModes(Setup, Climb, Grid, [&Chain](TRefineMode Mode, int State) {
        return Chain.ModeAt(Chain.TargetOf(State)) == Mode;
    });
    Setup.Free = FreeLevels(Chain, Climb.Prices);
    return Setup;
}

std::optional<TBudgetPlan> SolveBestWithinBudget(const TBudgetClimb& Climb,
                                                 TSweepControl* Control) {
    return SolveBest(Climb, Control, nullptr, nullptr);
}

// Chances is written only when a plan is returned; a cancelled call leaves it as it was.
std::optional<TBudgetPlan> SolveBestWithinBudget(const TBudgetClimb& Climb,
                                                 const std::vector<std::int64_t>& Money,
                                                 TModeChances& Chances, TSweepControl* Control) {
    return SolveBest(Climb, Control, &Money, &Chances);
}

namespace {

std::optional<TBudgetPlan> SolveBest(const TBudgetClimb& Climb, TSweepControl* Control,
                                     const std::vector<std::int64_t>* Money,
                                     TModeChances* Chances) {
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
        // One range from 0 to the last step, so ModeAt names the free mode even with no money
        // left.
        for (int Target = Climb.StartLevel + 1; Target <= Climb.EndLevel; ++Target)
            Plan.Ranges[std::size_t(Target - 1)] = {{0, Plan.Grid.Steps, *Free}};
        // Reports the whole sweep as done although none was made, so that the caller's progress
        // still adds up; a cancel request still gives none.
        if (Control && !Control->Report(SweepSteps(Plan.Grid)))
            return std::nullopt;
        if (Money)
            *Chances = SureModeChances(Climb, *Money);
        return Plan;
    }

    const TSweepSetup Setup = SweepForBest(Climb, Plan.Grid);
    TSampledRows Rows;
    // The rows to keep must be named before the sweep, which fills them in as it passes.
    if (Money)
        Rows.Steps = SampleSteps(Setup, Plan.Grid, *Money);
    // The sweep writes the chosen modes straight into Plan.Ranges; if it is cancelled, the partly
    // filled plan is dropped.
    const std::optional<TSweepEnd> End =
        SweepToEnd(FastestSweepBuild(), Setup, Control, &Plan.Ranges, Climb.StartLevel, nullptr,
                   Money ? &Rows : nullptr);
    if (!End)
        return std::nullopt;
    // The sweep ends with the chance of falling short: 0.25 there is a chance of 0.75 here.
    Plan.Chance = 1 - End->Falls;
    if (Money)
        *Chances = ReadModeChances(Setup, Plan.Grid, Climb.StartLevel, *Money, Rows);
    return Plan;
}

} // namespace

std::optional<TPlanChance> PlanChanceWithinBudget(const TBudgetClimb& Climb,
                                                  const TRefinePlan& Plan, TSweepControl* Control) {
    assert(IsClimb(Climb.StartLevel, Climb.EndLevel));
    assert(Climb.EntryLevel() >= Climb.StartLevel && Climb.EntryLevel() < Climb.EndLevel);
    // The plan's levels are used as the sweep's states, so both must span the same climb.
    assert(Plan.StartLevel == Climb.StartLevel && Plan.EndLevel == Climb.EndLevel);
    TPlanChance Result{GridForPlan(Climb, Plan), 0};
    const TSweepSetup Setup = SweepForPlan(Climb, Plan, Result.Grid);
    // With no paid level there is nothing to sweep: free attempts go on until the end is reached.
    // The steps are reported all the same, as in SolveBest.
    if (int(Setup.Free.States.size()) == Setup.States) {
        Result.Chance = 1;
        if (Control && !Control->Report(SweepSteps(Result.Grid)))
            return std::nullopt;
        return Result;
    }
    // Unlike SweepToEnd, this gives the chance of reaching the end itself, so it is not taken from
    // 1.
    const std::optional<double> Chance = Sweep(Setup, Control);
    if (!Chance)
        return std::nullopt;
    Result.Chance = *Chance;
    return Result;
}
