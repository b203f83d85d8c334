#pragma once

#include "odds/ClimbChain.h"
#include "odds/DoubleDouble.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// The distribution of T, the attempts of a climb: P(T > n) = a M^n 1, with M
// the chain's matrix over the targets and a the start, is taken from the
// powers M, M^2, M^4, ... by binary lifting, so any n up to 2^62 costs a few
// dozen products. Every entry is a non-negative chance and no step subtracts,
// so small chances keep their relative precision.
//
// Rounding policy: a chance level q is taken as reached at n when the
// computed P(T <= n) is at least q, or, for q above one half, when the
// computed P(T > n) is at most 1 - q, each with a relative slack of 2^-64.
// The computation itself errs by about n * 2^-104 relatively, far below the
// slack for any climb, so a level met exactly (q = 1/2 at one attempt of a
// 50 % step) counts as reached; to decide wrongly, the true chance would have
// to lie within 2^-64 of q without being q.
//
// The attempts are counted from where the item stands: the climb's start, or
// a level L above it (S <= L < E) from which the same chain goes on, its
// failures still falling as the climb's rules say. An item at +L in the game,
// where a failure drops it towards 0, is the climb 0 -> E from L.
class TClimbDistribution {
public:
    explicit TClimbDistribution(const TClimbChain& Chain)
        : TClimbDistribution(Chain, Chain.StartLevel) {}
    TClimbDistribution(const TClimbChain& Chain, int ItemLevel);

    // The smallest n >= 1 with P(T <= n) >= Level, for 0 < Level < 1 with a
    // denominator below 2^53: the Level-quantile of T, or the budget of
    // attempts that reaches the end with at least that chance.
    std::int64_t AttemptsForChance(TFraction Level) const;

    // P(T <= Attempts), to the last bit of a double; 0 for Attempts <= 0.
    double ChanceWithin(std::int64_t Attempts) const;
    // P(T > Attempts), kept to its own relative precision however small it
    // is (1 - ChanceWithin would lose it); 1 for Attempts <= 0.
    double ChanceBeyond(std::int64_t Attempts) const;
    // ChanceWithin at each of Attempts, which must not decrease: each point
    // goes on from the last, so a curve of a few hundred points costs about
    // as much as a few dozen single chances.
    std::vector<double> ChancesWithin(std::span<const std::int64_t> Attempts) const;

private:
    using TRow = std::array<TDoubleDouble, MaxLevel + 1>;

    const TDoubleDouble* Power(int Exponent) const {
        return &Powers[std::size_t(Exponent) * Size * Size];
    }
    // Row (the chances of each target and of the end) after 2^Exponent more attempts.
    TRow Advanced(const TRow& Row, int Exponent) const;
    TRow Start() const;
    // Row after Attempts more attempts; Attempts below 2^Top.
    TRow AdvancedBy(TRow Row, std::int64_t Attempts) const;

    int Size;  // the transient targets and the end, which absorbs
    int Entry; // the state the item stands in
    // M^(2^k) for k = 0 .. Top, Size x Size each; at 2^Top attempts no row
    // survives with more than 2^-64.
    std::vector<TDoubleDouble> Powers;
    int Top = 0;
};
