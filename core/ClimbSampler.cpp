#include "ClimbSampler.h"

#include <cassert>

TClimbSampler::TClimbSampler(const TClimbChain& Chain) : States(Chain.States()) {
    for (int State = 0; State < States; ++State) {
        const std::size_t At = std::size_t(State);
        const TFraction P = Chain.SuccessChance(State);
        // Both below 2^53: the quotient is the nearest double to the chance.
        Chance[At] = double(P.Numerator) / double(P.Denominator);
        Geometric[At] = std::geometric_distribution<std::int64_t>::param_type(Chance[At]);
        AfterFailure[At] = Chain.StateAfterFailure(State);
        // The crossing count above relies on it.
        assert(AfterFailure[At] <= State);
    }
    for (int State = 0; State < States; ++State) {
        bool PassedAgain = false;
        for (int Above = State + 1; Above < States; ++Above)
            PassedAgain |= AfterFailure[std::size_t(Above)] <= State;
        Repeated += PassedAgain;
    }
}
