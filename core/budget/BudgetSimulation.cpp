#include "budget/BudgetSimulation.h"

#include "series/ClimbSeries.h"

#include <pcg_random.hpp>

#include <algorithm>
#include <array>
#include <cassert>

namespace {

// A worker takes this many runs at a time from the shared counter.
constexpr std::int64_t RunsPerChunk = 64;

// The plan laid out for the loop: per target, its ranges, and per mode its
// success cut, failure rule and price in whole units and the rest.
struct TPlayedPlan {
    struct TModeCost {
        std::int64_t Units;
        std::int64_t Rest;
    };

    const TBudgetPlan& Plan;
    std::array<std::array<std::uint64_t, MaxLevel + 1>, RefineModeCount> Cut{};
    std::array<std::array<int, MaxLevel + 1>, RefineModeCount> AfterFailure{};
    std::array<TModeCost, RefineModeCount> Cost{};

    TPlayedPlan(const TBudgetPlan& Plan, const TRefinePrices& Prices) : Plan(Plan) {
        for (TRefineMode Mode : AllModes) {
            const TModeRule& Rule = ModeRule(Mode);
            for (int Target = Plan.StartLevel + 1; Target <= Plan.EndLevel; ++Target) {
                Cut[Mode][std::size_t(Target)] = SuccessCut(Rule, Target);
                AfterFailure[Mode][std::size_t(Target)] =
                    TargetAfterFailure(Rule.Fail, Target, Plan.StartLevel);
            }
            const std::int64_t Price = Prices.AttemptPrice(Mode);
            Cost[Mode] = {Price / Plan.Grid.Unit, Price % Plan.Grid.Unit};
        }
    }
};

// Where a run stands: its target, the money left as Units x unit + Rest, and
// per level the range last looked at. The money only falls, so a level's
// range is found by stepping down from there.
struct TRunState {
    int Target = 0;
    std::int64_t Units = 0;
    std::int64_t Rest = 0;
    std::array<std::ptrdiff_t, MaxLevel + 1> Cursor{};
    bool Over = false; // reached the end, or no attempt left to pay for

    explicit TRunState(const TBudgetPlan& Plan)
        : Target(Plan.EntryLevel() + 1), Units(Plan.Grid.Budget / Plan.Grid.Unit),
          Rest(Plan.Grid.Budget % Plan.Grid.Unit) {
        for (int Level = Plan.StartLevel + 1; Level <= Plan.EndLevel; ++Level)
            Cursor[std::size_t(Level)] = std::ptrdiff_t(Plan.RangesAt(Level).size()) - 1;
    }

    bool Reached(const TBudgetPlan& Plan) const { return Target > Plan.EndLevel; }
};

// At most Budget more attempts of the run; their number.
std::int64_t Advance(const TPlayedPlan& Played, pcg64& Draws, TRunState& Run, std::int64_t Budget) {
    const TBudgetPlan& Plan = Played.Plan;
    std::int64_t Made = 0;
    while (Made < Budget) {
        if (Run.Reached(Plan)) {
            Run.Over = true;
            break;
        }
        const std::span<const TMoneyRange> Ranges = Plan.RangesAt(Run.Target);
        std::ptrdiff_t& At = Run.Cursor[std::size_t(Run.Target)];
        while (At >= 0 && Ranges[std::size_t(At)].FirstUnit > Run.Units)
            --At;
        if (At < 0) {
            Run.Over = true;
            break;
        }
        const TRefineMode Mode = Ranges[std::size_t(At)].Mode;
        Run.Units -= Played.Cost[Mode].Units;
        Run.Rest -= Played.Cost[Mode].Rest;
        if (Run.Rest < 0) {
            Run.Rest += Plan.Grid.Unit;
            --Run.Units;
        }
        // The grid never deems an attempt affordable that is not.
        assert(Run.Units >= 0);
        ++Made;
        Run.Target = Draws() < Played.Cut[Mode][std::size_t(Run.Target)]
                         ? Run.Target + 1
                         : Played.AfterFailure[Mode][std::size_t(Run.Target)];
    }
    return Made;
}

} // namespace

TBudgetSimulation::TBudgetSimulation(TBudgetSimulationSettings Settings)
    : Given(std::move(Settings)), Begin(TClock::now()), Workers(Given.Runs, RunsPerChunk) {
    assert(Given.Runs >= 1 && Given.Runs <= MaxRuns && Given.Threads >= 1);
    Workers.Start(
        Given.Threads, [this] { Work(); }, [this] { SumUp(); });
}

TBudgetSimulation::~TBudgetSimulation() = default;

TBudgetSimulationProgress TBudgetSimulation::Progress() const {
    const std::chrono::duration<double> Elapsed = TClock::now() - Begin;
    return {RunsFinished.load(std::memory_order_relaxed),
            AttemptsMade.load(std::memory_order_relaxed), Elapsed.count()};
}

const TBudgetSimulationResult& TBudgetSimulation::Wait() {
    Workers.Wait();
    return Result;
}

void TBudgetSimulation::SumUp() {
    Result.Seconds = std::chrono::duration<double>(TClock::now() - Begin).count();
    Result.Attempts = AttemptsMade.load();
    Result.RunsFinished = RunsFinished.load();
    Result.Reached = Reached.load();
    Result.Cancelled = Result.RunsFinished < Given.Runs;
}

void TBudgetSimulation::Work() {
    const TPlayedPlan Played(Given.Plan, Given.Prices);
    std::int64_t Attempts = 0;
    std::int64_t Finished = 0;
    std::int64_t Successes = 0;
    auto Report = [&] {
        AttemptsMade.fetch_add(Attempts, std::memory_order_relaxed);
        RunsFinished.fetch_add(Finished, std::memory_order_relaxed);
        Reached.fetch_add(Successes, std::memory_order_relaxed);
        Attempts = Finished = Successes = 0;
        return !Workers.CancelRequested();
    };
    bool Going = true;
    for (auto Runs = Workers.NextChunk(); Going && !Runs.Empty(); Runs = Workers.NextChunk()) {
        for (std::int64_t Run = Runs.First; Going && Run < Runs.Last; ++Run) {
            pcg64 Draws(Given.Seed, pcg64::state_type(Run));
            TRunState State(Given.Plan);
            while (Going && !State.Over) {
                Attempts += Advance(Played, Draws, State, AttemptsPerLook - Attempts);
                if (State.Over) {
                    Successes += State.Reached(Given.Plan);
                    ++Finished;
                }
                if (Attempts >= AttemptsPerLook)
                    Going = Report();
            }
        }
    }
    Report();
}
