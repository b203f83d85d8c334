#pragma once

#include "odds/ClimbChain.h"
#include "rules/RefinePrices.h"

#include <array>

// Expected attempts in each mode, by TRefineMode: for a stone mode, the
// stones of its kind.
using TModeAttempts = std::array<long double, 4>;

// What Attempts cost at Costs per attempt.
long double CostOf(const TModeAttempts& Attempts, const TModeCosts& Costs);
// The stones among Attempts: those of the three stone modes.
long double StonesOf(const TModeAttempts& Attempts);

// The expected attempts of a plan's climb, solved exactly: at each target
// level, in each mode, and from any target on to the end.
//
// The climb rises one level at a time, so it is a sequence of passages, the
// passage j lasting from the first attempt at state j to the first at j + 1.
// It makes one attempt at j and, on a failure, falls to f(j) <= j, then makes
// the passages f(j) .. j - 1 and j once more. For the vector P_j of its
// expected attempts at every state,
//     P_j = (e_j + q_j (P_f(j) + ... + P_j-1)) / p_j,
// which solves the chain's linear system of expected visits state by state
// in sums and products of non-negative terms: nothing cancels, however far
// the means run.
class TPlanExpectations {
public:
    explicit TPlanExpectations(const TClimbChain& Chain);

    // Over the whole climb.
    long double AttemptsAt(int TargetLevel) const { return Visits[std::size_t(TargetLevel - 1)]; }
    const TModeAttempts& ByMode() const { return ToGo[0]; }
    long double Attempts() const;
    long double Stones() const { return StonesOf(ByMode()); }
    long double Cost(const TModeCosts& Costs) const { return CostOf(ByMode(), Costs); }

    // From the first attempt at State (0 .. States()) to the end; none from
    // State = States(), the end itself.
    const TModeAttempts& ByModeFrom(int State) const { return ToGo[std::size_t(State)]; }
    // From the first attempt at State to the end, the expected attempts at
    // each target level (index t - 1; a failure may send the item back below
    // State).
    std::array<long double, MaxLevel> AttemptsAtFrom(int State) const;

private:
    int States = 0;
    // Passages[j][i]: the expected attempts at state i during passage j;
    // only i <= j can be met.
    std::array<std::array<long double, MaxLevel>, MaxLevel> Passages{};
    int StartLevel = 0;
    std::array<long double, MaxLevel> Visits{}; // index t - 1
    std::array<TModeAttempts, MaxLevel + 1> ToGo{};
};
