#pragma once

#include "odds/ClimbChain.h"

#include <array>

// Mean and variance of the attempts of a climb, and where they pile up.
//
// The climb rises one level at a time, so its attempts are the sum of the
// independent passages from level t - 1 to t, for every t in S+1 .. E. A
// failure at t falls to a lower target f and costs the passages f .. t-1
// again before the next try at t. Solving the chain's linear systems level by
// level this way uses only sums and products of positive numbers: no
// cancellation, even where the mean runs to tens of millions.
class TClimbMoments {
public:
    explicit TClimbMoments(const TClimbChain& Chain);

    long double Mean() const { return ClimbMean; }
    long double Variance() const { return ClimbVariance; }
    long double StandardDeviation() const;

    // Expected attempts of the passage from level Target - 1 to Target, for
    // Target in S+1 .. E.
    long double StepMean(int TargetLevel) const { return Steps[TargetLevel - 1].Mean; }
    // Expected attempts from the start level S up to TargetLevel.
    long double MeanUpTo(int TargetLevel) const { return MeanBetween(StartLevel, TargetLevel); }
    // From an item at FromLevel (S .. TargetLevel) up to TargetLevel: the
    // passages of the levels in between, whose failures still fall by the
    // climb's rules.
    long double MeanBetween(int FromLevel, int TargetLevel) const;
    // The whole of the climb's attempts from an item at ItemLevel (S .. E-1).
    long double MeanFrom(int ItemLevel) const { return MeanBetween(ItemLevel, EndLevel); }
    long double VarianceFrom(int ItemLevel) const;
    long double StandardDeviationFrom(int ItemLevel) const;

private:
    struct TMoments {
        long double Mean = 0;
        long double Variance = 0;
    };

    int StartLevel;
    int EndLevel;
    std::array<TMoments, MaxLevel> Steps{}; // index t - 1
    long double ClimbMean = 0;
    long double ClimbVariance = 0;
};
