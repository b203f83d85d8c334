#pragma once

#include "rules/RefinePlan.h"
#include "rules/RefinePrices.h"
#include "series/ClimbSeries.h"

// What the runs of a finished series of Plan cost on average at Prices, in
// the game's money: every attempt its mirage, and its level's stone. The
// series must have counted its attempts by level.
long double SeriesMeanCost(const TSeriesResult& Series, const TRefinePlan& Plan,
                           const TRefinePrices& Prices);
