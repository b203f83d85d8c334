#pragma once

#include "odds/OddsReport.h"
#include "plans/PlanExpectations.h"
#include "rules/RefinePlan.h"
#include "rules/RefinePrices.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

struct TPlanLevel {
    int TargetLevel = 0;
    TRefineMode Mode = rmNoStones;
    long double MeanAttempts = 0; // made at this target over the climb
};

// Everything the program tells about a plan's climb at given prices, solved
// exactly from the rules. Costs are in the game's money, but for the
// stones' price in roubles.
struct TPlanReport {
    TRefinePlan Plan;
    TRefinePrices Prices;
    // Where the item stands, S .. E-1: every figure counts from there.
    int ItemLevel = 0;
    long double Mean = 0; // attempts, and so mirages
    long double StandardDeviation = 0;
    std::array<std::int64_t, QuantileLevels.size()> Quantiles{}; // attempts, as QuantileLevels
    std::optional<TWithinOdds> Within;
    long double MeanStones = 0;
    TModeAttempts MeanAttemptsByMode{}; // in a stone mode, the stones of its kind
    long double MeanMirageCost = 0;     // Mean x the mirage's price
    long double MeanStoneCost = 0;
    long double MeanTotalCost = 0;
    long double MeanStoneCostRub = 0; // MeanStones x 6.69
    // S+1 .. E: a failure may send the item back below its level.
    std::vector<TPlanLevel> Levels;
    // The cheapest of the four modes alone at the same prices, from the
    // item's level.
    TRefineMode CheapestSingleMode = rmNoStones;
    long double CheapestSingleModeCost = 0;
};

// ItemLevel is where the item stands (S .. E-1; none: at S): an item at +L in
// the game is the climb 0 -> E from L.
TPlanReport MakePlanReport(const TRefinePlan& Plan, const TRefinePrices& Prices,
                           std::optional<std::int64_t> WithinAttempts = std::nullopt,
                           std::optional<int> ItemLevel = std::nullopt);
