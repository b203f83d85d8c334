/*
 * Gathers a plan's figures into one report. The plan becomes a chain, from which the moments, the
 * distribution and the expectations are each built; costs then follow from the expected attempts
 * and the prices, and the best single mode is priced from the same item level for comparison.
 */
#include "plans/PlanReport.h"

#include "odds/ClimbDistribution.h"
#include "odds/ClimbMoments.h"
#include "plans/CheapestPlan.h"

TPlanReport MakePlanReport(const TRefinePlan& Plan, const TRefinePrices& Prices,
                           std::optional<std::int64_t> WithinAttempts,
                           std::optional<int> ItemLevel) {
    const int Item = ItemLevel.value_or(Plan.StartLevel);
    // The expectations count states from the start of the climb, while the moments and the
    // distribution take the level itself: an item at +5 in a climb from 3 enters at state 2.
    const int Entry = Item - Plan.StartLevel;
    const TClimbChain Chain(Plan);
    const TClimbMoments Moments(Chain);
    const TClimbDistribution Distribution(Chain, Item);
    const TPlanExpectations Expected(Chain);
    TPlanReport Report;
    Report.Plan = Plan;
    Report.Prices = Prices;
    Report.ItemLevel = Item;
    Report.Mean = Moments.MeanFrom(Item);
    Report.StandardDeviation = Moments.StandardDeviationFrom(Item);
    for (std::size_t I = 0; I < QuantileLevels.size(); ++I)
        Report.Quantiles[I] = Distribution.AttemptsForChance(QuantileLevels[I].Level);
    // Without a limit on attempts, Within stays empty.
    if (WithinAttempts)
        Report.Within = TWithinOdds{*WithinAttempts, Distribution.ChanceWithin(*WithinAttempts)};

    Report.MeanAttemptsByMode = Expected.ByModeFrom(Entry);
    Report.MeanStones = StonesOf(Report.MeanAttemptsByMode);
    Report.MeanMirageCost = Report.Mean * static_cast<long double>(Prices.Mirage);
    // rmNoStones is left out because such attempts use no stone; their mirages are already in
    // MeanMirageCost.
    for (const TRefineMode Mode : {rmHeavenlyStone, rmUndergroundStone, rmCreationStone})
        Report.MeanStoneCost +=
            Report.MeanAttemptsByMode[Mode] * static_cast<long double>(Prices.Stones[Mode]);
    Report.MeanTotalCost = Report.MeanMirageCost + Report.MeanStoneCost;
    Report.MeanStoneCostRub = Report.MeanStones * StonePriceRub;
    const std::array<long double, MaxLevel> AtLevel = Expected.AttemptsAtFrom(Entry);
    // Targets at or below the item's level are listed too, since a failure can lead back to them.
    for (int Target = Plan.StartLevel + 1; Target <= Plan.EndLevel; ++Target)
        Report.Levels.push_back({Target, Plan.ModeAt(Target), AtLevel[std::size_t(Target - 1)]});

    const TCheapestMode Single = CheapestSingleMode(Plan.StartLevel, Plan.EndLevel, Item, Prices);
    Report.CheapestSingleMode = Single.Mode;
    Report.CheapestSingleModeCost = Single.MeanCost;
    return Report;
}
