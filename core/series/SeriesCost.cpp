/*
 * Weights the attempts made at each target level by what one attempt costs in the plan's mode for
 * that level, then averages over the finished runs.
 */
#include "series/SeriesCost.h"

long double SeriesMeanCost(const TSeriesResult& Series, const TRefinePlan& Plan,
                           const TRefinePrices& Prices) {
    const TModeCosts Costs = Prices.AttemptCosts();
    long double Sum = 0;
    for (int Target = Plan.StartLevel + 1; Target <= Plan.EndLevel; ++Target)
        Sum += static_cast<long double>(Series.LevelAttempts[std::size_t(Target - 1)]) *
               Costs[Plan.ModeAt(Target)];
    // With no finished run the mean is 0, not a division by zero.
    return Series.RunsFinished > 0 ? Sum / static_cast<long double>(Series.RunsFinished) : 0;
}
