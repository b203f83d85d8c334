// odds-bench: solves every climb of every mode (4 x 78 cases) for all of its
// figures: mean, spread, quantiles with their costs, the steps and a chance
// within a budget. Prints the best of several rounds.

#include "OddsReport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int Rounds = 15;
constexpr std::int32_t Price = 40000;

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
double BestSeconds(Body&& Work, std::int64_t& Sink) {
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
    return Sink == 0; // never: every case has quantiles
}
