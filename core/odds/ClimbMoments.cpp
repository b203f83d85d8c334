#include "odds/ClimbMoments.h"

#include <cmath>

TClimbMoments::TClimbMoments(const TClimbChain& Chain)
    : StartLevel(Chain.StartLevel), EndLevel(Chain.EndLevel) {
    for (int State = 0; State < Chain.States(); ++State) {
        // Back from the failure target to this step's level: the passages in
        // between, each independent of the others.
        TMoments Back;
        for (int Passage = Chain.StateAfterFailure(State); Passage < State; ++Passage) {
            Back.Mean += Steps[Chain.TargetOf(Passage) - 1].Mean;
            Back.Variance += Steps[Chain.TargetOf(Passage) - 1].Variance;
        }
        // One attempt; on a failure (chance Q) the way back and this passage
        // once more:  X = 1 + B (Back + X'),  B ~ Bernoulli(Q).
        const TFraction Chance = Chain.SuccessChance(State);
        const long double P = static_cast<long double>(Chance.Numerator) / Chance.Denominator;
        const long double Q =
            static_cast<long double>(Chance.Denominator - Chance.Numerator) / Chance.Denominator;
        TMoments& Step = Steps[Chain.TargetOf(State) - 1];
        Step.Mean = (1 + Q * Back.Mean) / P;
        const long double Again = Back.Mean + Step.Mean;
        Step.Variance = Q * Back.Variance / P + Q * Again * Again;
        ClimbMean += Step.Mean;
        ClimbVariance += Step.Variance;
    }
}

long double TClimbMoments::StandardDeviation() const {
    return std::sqrt(ClimbVariance);
}

long double TClimbMoments::MeanBetween(int FromLevel, int TargetLevel) const {
    long double Sum = 0;
    for (int Target = FromLevel + 1; Target <= TargetLevel; ++Target)
        Sum += Steps[Target - 1].Mean;
    return Sum;
}

long double TClimbMoments::VarianceFrom(int ItemLevel) const {
    // The passages are independent, so their variances add.
    long double Sum = 0;
    for (int Target = ItemLevel + 1; Target <= EndLevel; ++Target)
        Sum += Steps[Target - 1].Variance;
    return Sum;
}

long double TClimbMoments::StandardDeviationFrom(int ItemLevel) const {
    return std::sqrt(VarianceFrom(ItemLevel));
}
