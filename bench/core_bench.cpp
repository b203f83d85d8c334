// core-bench: a no-stones run 0 -> 12 from seed 0 through TRefineRun::Execute
// with a host that does nothing, against a bare loop of the same draws and
// rules. Prints the best of several rounds of each.

#include "bench/BareClimb.h"
#include "run/NullRunHost.h"
#include "run/RefineRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

constexpr int Rounds = 7;
constexpr int StartLevel = 0;
constexpr int EndLevel = 12;

// Attempts is overwritten each round, so the caller gets the last round's count.
template <typename Body>
double BestSeconds(Body&& Run, std::int64_t& Attempts) {
    double Best = 1e300;
    for (int Round = 0; Round < Rounds; ++Round) {
        // Without this restart a round would go on from the draws the last one left and time a
        // different climb.
        DrawSource().DrawSeed = 0;
        const auto Begin = std::chrono::steady_clock::now();
        Attempts = Run();
        const std::chrono::duration<double> Elapsed = std::chrono::steady_clock::now() - Begin;
        // The minimum sheds rounds slowed by other work on the machine.
        Best = std::min(Best, Elapsed.count());
    }
    return Best;
}

} // namespace

int main() {
    std::int64_t CoreAttempts = 0;
    std::int64_t BareAttempts = 0;
    TNullRunHost Host;
    const double Core = BestSeconds(
        [&] { return TRefineRun::Execute(rmNoStones, StartLevel, EndLevel, Host).Attempts; },
        CoreAttempts);
    const double Bare = BestSeconds(
        [&] { return BareClimb(ModeRule(rmNoStones), StartLevel, EndLevel); }, BareAttempts);
    // Equal counts are the check that both loops played the same climb; if they differ, the times
    // can't be compared and none are printed.
    if (CoreAttempts != BareAttempts) {
        std::fprintf(stderr, "attempts differ: %lld vs %lld\n", (long long)CoreAttempts,
                     (long long)BareAttempts);
        return 1;
    }
    std::printf("attempts: %lld\n", (long long)CoreAttempts);
    // For example, 0.08 s over 32 million attempts prints 80.00 ms and 2.50 ns/attempt.
    std::printf("core_execute_ms: %.2f (%.2f ns/attempt)\n", Core * 1e3,
                Core * 1e9 / double(CoreAttempts));
    std::printf("bare_loop_ms: %.2f (%.2f ns/attempt)\n", Bare * 1e3,
                Bare * 1e9 / double(BareAttempts));
    // A ratio of 1.30 means Execute took 30 % longer than the bare loop.
    std::printf("core_vs_bare_ratio: %.2f\n", Core / Bare);
    return 0;
}
