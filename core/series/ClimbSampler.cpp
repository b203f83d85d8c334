#include "series/ClimbSampler.h"

#include <cassert>
#include <cmath>

#if defined(__GLIBC__)
// The negative binomial draws above call lgamma (the standard library's
// Poisson draw does, a few times per draw). glibc's lgamma stores the sign of
// the gamma function in the global signgam on every call, so workers drawing
// at once keep taking that one cache line from each other: eight workers drew
// at about half the pace of eight lone ones. This program reads signgam
// nowhere, so its lgamma is glibc's reentrant one, which returns the same
// value and writes only to a local. The definition here takes the place of
// libm's for the whole program.
extern "C" double lgamma(double X) noexcept {
    int Sign;
    return lgamma_r(X, &Sign);
}
#elif defined(__MINGW32__)
// mingw-w64's lgamma stores the sign in the global signgam as glibc's does.
// The link sends every call of lgamma here instead (-Wl,--wrap=lgamma, see
// CMakeLists.txt), to mingw-w64's reentrant form, which lgamma itself calls.
extern "C" double __lgamma_r(double X, int* Sign);
extern "C" double __wrap_lgamma(double X) {
    int Sign;
    return __lgamma_r(X, &Sign);
}
#endif

TClimbSampler::TClimbSampler(const TClimbChain& Chain, int EntryState)
    : States(Chain.States()), Entry(EntryState) {
    assert(Entry >= 0 && Entry < States);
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
