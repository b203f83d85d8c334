#pragma once

#include "odds/ClimbChain.h"

#include <array>
#include <cstdint>
#include <random>

// Draws the attempts T of a whole climb at once, in a dozen draws, where
// playing it attempt by attempt would take T of them (31.5 million on
// average without stones from 0 to 12).
//
// Why it is exact. Give every target t a stream of its own: the outcomes of
// the attempts at t, one after the other, independent trials of chance p_t.
// Playing the climb with one stream per target has the same law as playing it
// with one stream for all, since each attempt's outcome is independent of
// everything before it whatever stream it is read from. Now look at the climb
// from the top down:
//
// - Let c_t be the number of successes at t. Each success at t crosses the
//   step from t to t + 1 upwards. The climb starts below that step and ends
//   above it, so it crosses it upwards once more than downwards: c_t = 1 + d_t,
//   with d_t the failures at targets u > t that send the climb to t or below.
//   Under the three failure rules that is every failure at a higher target
//   with a restart, and every failure at t + 1 with a step back; a failure
//   that stays crosses nothing. At the top, c_E = 1.
// - The attempts at t are the first ones of t's stream, up to and including
//   its c_t-th success: the climb never comes back to t after crossing the
//   step above it for the last time. So the failures at t, f_t, are the
//   failures before the c_t-th success of t's stream.
// - d_t, and so c_t, depend only on the streams of the targets above t (by
//   induction from the top), which are independent of t's stream. Given c_t,
//   f_t is therefore negative binomial: the failures before the c_t-th success
//   in trials of chance p_t; geometric when c_t = 1.
// - T = sum over t of (c_t + f_t).
//
// So the targets are drawn from E down to S + 1, each from what the targets
// above it gave. Without stones and with the heavenly stone this is a chain of
// negative binomials whose counts grow towards the start (every failure
// restarts the climb); with the underground stone each target's count is one
// more than the failures just above it; with the stone of creation every
// count is 1 and T is a sum of geometric counts. Any plan that mixes the
// modes is covered the same way, since no failure rule sends the climb above
// the target that failed.
//
// The draws use the standard library's distributions with the nominal
// chance p_t as a double, a fresh distribution for every draw, so that what a
// run draws depends only on its own generator and not on the runs drawn
// before it by the same worker.
//
// An item that starts at a state above the climb's first, inside the same
// chain, stands above every step below its entry when it starts and when it
// ends: it crosses each of them upwards as often as downwards, c_t = d_t
// (none at all where no failure above sends it back).
class TClimbSampler {
public:
    // EntryState: where the item starts, 0 .. States - 1.
    explicit TClimbSampler(const TClimbChain& Chain, int EntryState = 0);

    // With AtState, the attempts at each state are added to it too.
    template <typename Generator>
    std::int64_t Attempts(Generator& Draws,
                          std::array<std::int64_t, MaxLevel>* AtState = nullptr) const {
        // d_t by state, added to as the targets above are drawn.
        std::array<std::int64_t, MaxLevel> DownCrossings{};
        std::int64_t Total = 0;
        for (int State = States - 1; State >= 0; --State) {
            const std::size_t At = std::size_t(State);
            const std::int64_t Successes = (State >= Entry) + DownCrossings[At];
            if (Successes == 0)
                continue;
            const std::int64_t Failures =
                Successes == 1 ? std::geometric_distribution<std::int64_t>(Geometric[At])(Draws)
                               : std::negative_binomial_distribution<std::int64_t>(
                                     Successes, Chance[At])(Draws);
            for (int Below = AfterFailure[At]; Below < State; ++Below)
                DownCrossings[std::size_t(Below)] += Failures;
            Total += Successes + Failures;
            if (AtState)
                (*AtState)[At] += Successes + Failures;
        }
        return Total;
    }

    // The targets that may be passed more than once (some failure above them
    // falls below them): each is one negative binomial draw, every other
    // target one geometric draw.
    int RepeatedStates() const { return Repeated; }

private:
    int States;
    int Entry;
    int Repeated = 0;
    // By state: the chance of a success, and the state a failure leads to.
    std::array<double, MaxLevel> Chance{};
    std::array<int, MaxLevel> AfterFailure{};
    std::array<std::geometric_distribution<std::int64_t>::param_type, MaxLevel> Geometric{};
};
