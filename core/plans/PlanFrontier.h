#pragma once

#include "rules/RefinePlan.h"

#include <cstdint>
#include <vector>

// A plan that is the cheapest while one price for all three stones lies
// between two bounds.
struct TFrontierRow {
    TRefinePlan Plan;
    long double StonePriceFrom = 0;
    long double StonePriceTo = 0; // infinity for the last row
    long double MeanAttempts = 0;
    long double MeanStones = 0;
};

// Every plan of the climb S -> E (IsClimb) that is the cheapest for some
// stone price c, one price for the three stones, at the mirage price M; the
// cheapest at c = 0 first, each row's interval going on where the last one's
// ended, up to infinity. Ties as the cheapest plan's: at c = 0 and at every
// bound, the plan taken is the one that is cheapest just above it.
//
// A plan costs M x attempts + c x stones, a line in c, so the least cost is
// a concave broken line whose pieces are the rows. From the plan cheapest at
// c, the next bound is the least c' >= c where a plan that differs from it at
// one level, and needs fewer stones, costs as much (the crossing of two
// lines); no plan can get cheaper before one of those does. The next row's
// plan is the cheapest just above c'. The bounds are the crossings worked
// out, not searched for.
std::vector<TFrontierRow> PlanFrontier(int StartLevel, int EndLevel, std::int64_t MiragePrice);
