// odds-bench: solves every climb of every mode (4 x 78 cases) for all of its
// figures: mean, spread, quantiles with their costs, the steps and a chance
// within a budget. The cheapest plan of every climb at three stone prices,
// and the frontier of plans of every climb. The best chance within a budget:
// the sweep's time per money step, in each of its builds, and a typical
// budget's whole answer. The least money for a chance, and the advice at a
// state from the tables of chances by money. Then the series of simulated
// climbs: one worker's time per attempt against the bare loop of core-bench,
// how the throughput grows with up to eight workers, the runs per second of
// the longest climb, and where drawing a climb at once overtakes playing its
// attempts. Prints the best of several rounds.

#include "advice/Advice.h"
#include "advice/BudgetForChance.h"
#include "bench/BareClimb.h"
#include "budget/BudgetSearch.h"
#include "budget/BudgetSolver.h"
#include "odds/ClimbMoments.h"
#include "odds/OddsReport.h"
#include "plans/CheapestPlan.h"
#include "plans/PlanFrontier.h"
#include "series/ClimbSeries.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr int Rounds = 15;
constexpr std::int32_t Price = 40000;
// Stones cheap, at the price the program's examples take, and dear.
constexpr std::int64_t StonePrices[] = {100000, 1000000, 10000000};

std::vector<TClimbChain> AllClimbs() {
    std::vector<TClimbChain> Climbs;
    for (TRefineMode Mode : {rmNoStones, rmHeavenlyStone, rmUndergroundStone, rmCreationStone})
        for (int Start = MinLevel; Start <= MaxStartLevel; ++Start)
            for (int End = Start + 1; End <= MaxLevel; ++End)
                Climbs.push_back({Mode, Start, End});
    return Climbs;
}

// Seconds of the fastest round; Sink keeps the work from being optimised away.
template <typename Body>
double BestSeconds(Body&& Work, std::int64_t& Sink, int Rounds = ::Rounds) {
    double Best = 1e300;
    for (int Round = 0; Round < Rounds; ++Round) {
        const auto Begin = std::chrono::steady_clock::now();
        Sink += Work();
        const std::chrono::duration<double> Elapsed = std::chrono::steady_clock::now() - Begin;
        Best = std::min(Best, Elapsed.count());
    }
    return Best;
}

std::int64_t Solve(const TClimbChain& Climb) {
    // A budget of a thousand attempts a level: neither out of reach nor certain.
    const TOddsReport Report = MakeOddsReport(Climb, Price, std::int64_t(Climb.States()) * 1000);
    return Report.Quantiles.back().Attempts + std::int64_t(Report.Within->Chance * 1e6);
}

// Seconds per attempt of the bare loop: a no-stones climb 0 -> 12 from
// DrawSeed 0, as core-bench times it.
double BareSecondsPerAttempt() {
    double Best = 1e300;
    for (int Round = 0; Round < 7; ++Round) {
        DrawSource().DrawSeed = 0;
        const auto Begin = std::chrono::steady_clock::now();
        const std::int64_t Attempts = BareClimb(ModeRule(rmNoStones), 0, 12);
        const std::chrono::duration<double> Elapsed = std::chrono::steady_clock::now() - Begin;
        Best = std::min(Best, Elapsed.count() / double(Attempts));
    }
    return Best;
}

struct TSeriesSpeed {
    double AttemptsPerSecond = 0;
    double RunsPerSecond = 0;
};

// The best of a few series on Threads workers.
TSeriesSpeed SeriesSpeed(const TClimbChain& Climb, std::int64_t Runs, int Threads,
                         TSeriesEngine Engine) {
    TSeriesSpeed Best;
    for (int Round = 0; Round < 3; ++Round) {
        TClimbSeries Series({Climb, Runs, std::uint64_t(Round), Threads, {}, Engine});
        const TSeriesResult& Result = Series.Wait();
        Best.AttemptsPerSecond =
            std::max(Best.AttemptsPerSecond, double(Result.Attempts) / Result.Seconds);
        Best.RunsPerSecond = std::max(Best.RunsPerSecond, double(Runs) / Result.Seconds);
    }
    return Best;
}

double SeriesAttemptsPerSecond(const TClimbChain& Climb, std::int64_t Runs, int Threads) {
    return SeriesSpeed(Climb, Runs, Threads, TSeriesEngine::PerAttempt).AttemptsPerSecond;
}

const char* EngineName(TSeriesEngine Engine) {
    return Engine == TSeriesEngine::Sampled ? "sampled" : "per-attempt";
}

} // namespace

int main() {
    const std::vector<TClimbChain> Climbs = AllClimbs();
    std::int64_t Sink = 0;
    const double All = BestSeconds(
        [&] {
            std::int64_t Sum = 0;
            for (const TClimbChain& Climb : Climbs)
                Sum += Solve(Climb);
            return Sum;
        },
        Sink);
    const double Longest = BestSeconds([] { return Solve({rmNoStones, 0, 12}); }, Sink);

    std::printf("cases: %zu\n", Climbs.size());
    std::printf("odds_longest_case_us: %.1f (no stones 0 -> 12)\n", Longest * 1e6);
    std::printf("odds_us_per_case: %.1f\n", All * 1e6 / double(Climbs.size()));
    std::printf("odds_all_ms: %.2f\n", All * 1e3);

    // Every climb S < E, the same 78 for the plans as for each mode.
    std::vector<std::pair<int, int>> Climbs78;
    for (const TClimbChain& Climb : Climbs)
        if (Climb.ModeAt(Climb.EndLevel) == rmNoStones)
            Climbs78.emplace_back(Climb.StartLevel, Climb.EndLevel);
    int MostRounds = 0;
    const double Plans = BestSeconds(
        [&] {
            std::int64_t Sum = 0;
            for (const auto& [Start, End] : Climbs78)
                for (const std::int64_t Stone : StonePrices) {
                    const TCheapestPlan Found =
                        CheapestPlan(Start, End, TRefinePrices::OneStonePrice(Price, Stone));
                    MostRounds = std::max(MostRounds, Found.Rounds);
                    Sum += std::int64_t(Found.MeanStones);
                }
            return Sum;
        },
        Sink);
    const std::size_t PlanCases = Climbs78.size() * std::size(StonePrices);
    std::printf("plan_cases: %zu (every climb at 3 stone prices), at most %d rounds\n", PlanCases,
                MostRounds);
    std::printf("plan_us_per_case: %.1f (target <= 200)\n", Plans * 1e6 / double(PlanCases));

    std::size_t MostRows = 0;
    const double Frontiers = BestSeconds(
        [&] {
            std::int64_t Sum = 0;
            for (const auto& [Start, End] : Climbs78) {
                const std::vector<TFrontierRow> Rows = PlanFrontier(Start, End, Price);
                MostRows = std::max(MostRows, Rows.size());
                Sum += std::int64_t(Rows.size());
            }
            return Sum;
        },
        Sink);
    std::printf("frontier_ms_all: %.2f (every climb at M = 40000, at most %zu plans; target <= "
                "200)\n",
                Frontiers * 1e3, MostRows);

    // 0 -> 12 at M = 40 000 and stones of 1 000 000: a unit of 40 000, so a
    // budget of 4 * 10^11 is 10^7 money steps.
    const TRefinePrices StonePrice = TRefinePrices::OneStonePrice(Price, 1'000'000);
    const TBudgetClimb Long{0, 12, StonePrice, 400'000'000'000, {}};
    const TMoneyGrid LongGrid = GridForBest(Long);
    const money_sweep::TSweepSetup LongSweep = SweepForBest(Long, LongGrid);
    for (const money_sweep::TSweepBuild Build : {money_sweep::sbBaseline, money_sweep::sbAvx2}) {
        money_sweep::TRangesByLevel Ranges;
        if (!money_sweep::SweepIn(Build, LongSweep, nullptr, &Ranges))
            continue; // a build this processor cannot run
        const double Seconds = BestSeconds(
            [&] {
                money_sweep::TRangesByLevel Ranges;
                return std::int64_t(*money_sweep::SweepIn(Build, LongSweep, nullptr, &Ranges) *
                                    1e6);
            },
            Sink, 5);
        std::printf("budget_ns_per_step_%s: %.2f (0 -> 12, %lld steps, all 12 levels)\n",
                    Build == money_sweep::sbAvx2 ? "avx2" : "baseline",
                    Seconds * 1e9 / double(SweepSteps(LongGrid)),
                    static_cast<long long>(SweepSteps(LongGrid)));
    }
    const double PerStep = BestSeconds(
        [&] { return std::int64_t(SolveBestWithinBudget(Long)->Chance * 1e6); }, Sink, 5);
    std::printf("budget_ns_per_step: %.2f (the build this processor runs; target <= 20)\n",
                PerStep * 1e9 / double(SweepSteps(LongGrid)));

    // A typical budget: the best plan alone, and with the chances beside it
    // (each mode alone, the cheapest plan) as the odds window asks for them.
    const TBudgetClimb Typical{0, 12, StonePrice, 10'000'000'000, {}};
    const double Best = BestSeconds(
        [&] { return std::int64_t(SolveBestWithinBudget(Typical)->Chance * 1e6); }, Sink);
    const TRefinePlan Cheapest = CheapestPlan(0, 12, StonePrice).Plan;
    const double Answer = BestSeconds(
        [&] {
            double Sum = SolveBestWithinBudget(Typical)->Chance;
            for (TRefineMode Mode : AllModes)
                Sum += PlanChanceWithinBudget(Typical, TRefinePlan::Uniform(Mode, 0, 12))->Chance;
            Sum += PlanChanceWithinBudget(Typical, Cheapest)->Chance;
            return std::int64_t(Sum * 1e6);
        },
        Sink);
    std::printf("budget_ms_typical: %.2f (0 -> 12, stones 1000000, budget 10^10, %lld steps; "
                "target <= 100)\n",
                Best * 1e3, static_cast<long long>(SweepSteps(GridForBest(Typical))));
    std::printf("budget_ms_typical_with_fixed_plans: %.2f (and each mode alone, the cheapest "
                "plan)\n",
                Answer * 1e3);

    // The least money for a 90 % chance: the whole answer the budget tab asks
    // for (the best plan by money left, the cheapest plan, each mode alone),
    // and the best plan's sweep alone.
    const TBudgetGoal Goal{0, 12, {}, StonePrice, {9, 10}};
    const double BudgetFor =
        BestSeconds([&] { return *AnswerBudgetForChance(Goal)->Best.Budget; }, Sink);
    const double BudgetForBest =
        BestSeconds([&] { return *LeastBudgetForBest(Goal)->Budget; }, Sink);
    const std::optional<TBudgetForChance> Found = AnswerBudgetForChance(Goal);
    std::printf("budget_for_ms_typical: %.2f (0 -> 12, stones 1000000, P 90 %%: best plan %lld, "
                "cheapest plan %lld, creation alone %s; target <= 50)\n",
                BudgetFor * 1e3, static_cast<long long>(*Found->Best.Budget),
                static_cast<long long>(*Found->CheapestPlanBudget.Budget),
                Found->ModeAlone[rmCreationStone].BudgetDigits().c_str());
    std::printf("budget_for_ms_best_plan: %.2f (its sweep alone, at most %lld steps)\n",
                BudgetForBest * 1e3, static_cast<long long>(LeastBudgetStepsForBest(Goal)));

    // Advice at +8 of 0 -> 12 with 2 000 000 000 left: the guide's first
    // answer (the tables for that money, then the advice), the one question
    // alone as the tool asks it, and each later answer from the tables.
    const TBudgetClimb Guide{0, 12, StonePrice, 2'000'000'000, {}};
    const double FirstAnswer = BestSeconds(
        [&] {
            const std::optional<TAdviceTables> Tables = SweepAdviceTables(Guide);
            return std::int64_t(Advise(*Tables, 8, Guide.Budget)->BestChance * 1e6);
        },
        Sink);
    const double OneQuestion = BestSeconds(
        [&] {
            const std::optional<TAdviceTables> Tables = SweepAdviceTablesAt(Guide);
            return std::int64_t(Advise(*Tables, 8, Guide.Budget)->BestChance * 1e6);
        },
        Sink);
    const std::optional<TAdviceTables> Tables = SweepAdviceTables(Guide);
    constexpr int Answers = 100000;
    const double Later = BestSeconds(
        [&] {
            double Sum = 0;
            for (int I = 0; I < Answers; ++I)
                Sum += Advise(*Tables, I % 12, Guide.Budget - std::int64_t(I) * 19'997)->BestChance;
            return std::int64_t(Sum);
        },
        Sink, 5);
    const double TableBytes =
        2.0 * double(Tables->Best.Grid().Steps + 1) * 12 * double(sizeof(double));
    std::printf("advise_ms_typical: %.2f (0 -> 12 at +8 with 2000000000: both tables, %lld steps "
                "each, and the first answer; target <= 10)\n",
                FirstAnswer * 1e3, static_cast<long long>(SweepSteps(Tables->Best.Grid())));
    std::printf("advise_ms_one_question: %.2f (only the rows that answer reads)\n",
                OneQuestion * 1e3);
    std::printf("advise_us_per_answer: %.3f (from the tables at hand; they take %.1f MB)\n",
                Later * 1e6 / Answers, TableBytes / 1e6);

    // The longest sweep the odds window makes, at the rounding limit: its
    // whole answer, the best plan and the cheapest plan's chance beside it.
    const TBudgetClimb AtLimit{0, 12, StonePrice, 10'000'000'000'000, {}};
    const double Limit = BestSeconds(
        [&] {
            TBudgetSearch Search({AtLimit, {Cheapest}});
            return std::int64_t(Search.Wait()->Best.Chance * 1e6);
        },
        Sink, 3);
    std::printf("budget_ms_at_limit: %.0f (0 -> 12, stones 1000000, budget 10^13, %lld steps "
                "a plan; target <= 1000)\n",
                Limit * 1e3, static_cast<long long>(SweepSteps(GridForBest(AtLimit))));

    // The same climb as the bare loop, on one worker: eight runs of about
    // 31.5 million attempts each.
    const double Bare = BareSecondsPerAttempt();
    const double Worker = 1 / SeriesAttemptsPerSecond({rmNoStones, 0, 12}, 8, 1);
    std::printf("bare_loop_ns_per_attempt: %.3f\n", Bare * 1e9);
    std::printf("batch_ns_per_attempt: %.3f\n", Worker * 1e9);
    std::printf("batch_vs_bare_ratio: %.2f (target <= 1.3)\n", Worker / Bare);

    // As many runs per worker in both: the same work for each thread.
    const int Cores = int(std::max(1u, std::thread::hardware_concurrency()));
    const int Workers = std::min(8, Cores);
    const TClimbChain Climb{rmHeavenlyStone, 0, 12};
    const std::int64_t RunsPerWorker = 2000;
    const double One = SeriesAttemptsPerSecond(Climb, RunsPerWorker, 1);
    const double Many = SeriesAttemptsPerSecond(Climb, RunsPerWorker * Workers, Workers);
    std::printf("batch_attempts_per_s: %.3g on 1 worker, %.3g on %d\n", One, Many, Workers);
    std::printf("batch_parallel_efficiency: %.2f on %d workers of %d cores (target >= 0.7)\n",
                Many / (Workers * One), Workers, Cores);

    // The longest climb as a series plays it, and as it played it attempt by
    // attempt: a few runs each, at over 30 million attempts a run.
    const TClimbChain NoStonesToTwelve{rmNoStones, 0, 12};
    const double Played =
        SeriesSpeed(NoStonesToTwelve, 4 * Workers, Workers, TSeriesEngine::PerAttempt)
            .RunsPerSecond;
    const double Drawn =
        SeriesSpeed(NoStonesToTwelve, 1'000'000, Workers, TSeriesEngine::Fastest).RunsPerSecond;
    std::printf("series_none_0_12_runs_per_s: %.0f on %d workers, %s (target >= 100000); "
                "per attempt %.1f\n",
                Drawn, Workers, EngineName(TClimbSeries::FastestEngine(NoStonesToTwelve)), Played);
    const double DrawnOne =
        SeriesSpeed(NoStonesToTwelve, 1'000'000 / Workers, 1, TSeriesEngine::Sampled).RunsPerSecond;
    std::printf("series_sampled_parallel_efficiency: %.2f on %d workers\n",
                Drawn / (Workers * DrawnOne), Workers);

    // Either engine on one worker, about the mean where the fastest engine
    // changes from one to the other: runs per second of each.
    const TClimbChain Crossings[] = {
        {rmNoStones, 0, 3},         {rmNoStones, 0, 4},         {rmNoStones, 0, 5},
        {rmHeavenlyStone, 0, 6},    {rmHeavenlyStone, 0, 7},    {rmHeavenlyStone, 0, 8},
        {rmUndergroundStone, 0, 6}, {rmUndergroundStone, 0, 7}, {rmUndergroundStone, 0, 8},
        {rmCreationStone, 0, 4},    {rmCreationStone, 0, 5},    {rmCreationStone, 4, 6},
    };
    for (const TClimbChain& Climb : Crossings) {
        const std::int64_t Runs = 200'000;
        const double PerAttempt =
            SeriesSpeed(Climb, Runs, 1, TSeriesEngine::PerAttempt).RunsPerSecond;
        const double Sampled = SeriesSpeed(Climb, Runs, 1, TSeriesEngine::Sampled).RunsPerSecond;
        std::printf("series_engines mode %d %d -> %d, mean %.0f: per attempt %.3g runs/s, "
                    "sampled %.3g; fastest picks %s\n",
                    int(Climb.ModeAt(Climb.EndLevel)), Climb.StartLevel, Climb.EndLevel,
                    double(TClimbMoments(Climb).Mean()), PerAttempt, Sampled,
                    EngineName(TClimbSeries::FastestEngine(Climb)));
    }
    return Sink == 0; // never: every case has quantiles
}
