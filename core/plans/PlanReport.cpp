#include "plans/PlanReport.h"

#include "odds/ClimbDistribution.h"
#include "odds/ClimbMoments.h"
#include "plans/CheapestPlan.h"

TPlanReport MakePlanReport(const TRefinePlan& Plan, const TRefinePrices& Prices,
                           std::optional<std::int64_t> WithinAttempts) {
    const TClimbChain Chain(Plan);
    const TClimbMoments Moments(Chain);
    const TClimbDistribution Distribution(Chain);
    const TPlanExpectations Expected(Chain);
    TPlanReport Report;
    Report.Plan = Plan;
    Report.Prices = Prices;
    Report.Mean = Moments.Mean();
    Report.StandardDeviation = Moments.StandardDeviation();
    for (std::size_t I = 0; I < QuantileLevels.size(); ++I)
        Report.Quantiles[I] = Distribution.AttemptsForChance(QuantileLevels[I].Level);
    if (WithinAttempts)
        Report.Within = TWithinOdds{*WithinAttempts, Distribution.ChanceWithin(*WithinAttempts)};

    Report.MeanAttemptsByMode = Expected.ByMode();
    Report.MeanStones = Expected.Stones();
    Report.MeanMirageCost = Report.Mean * static_cast<long double>(Prices.Mirage);
    for (const TRefineMode Mode : {rmHeavenlyStone, rmUndergroundStone, rmCreationStone})
        Report.MeanStoneCost +=
            Report.MeanAttemptsByMode[Mode] * static_cast<long double>(Prices.Stones[Mode]);
    Report.MeanTotalCost = Report.MeanMirageCost + Report.MeanStoneCost;
    Report.MeanStoneCostRub = Report.MeanStones * StonePriceRub;
    for (int Target = Plan.StartLevel + 1; Target <= Plan.EndLevel; ++Target)
        Report.Levels.push_back({Target, Plan.ModeAt(Target), Expected.AttemptsAt(Target)});

    const TCheapestMode Single = CheapestSingleMode(Plan.StartLevel, Plan.EndLevel, Prices);
    Report.CheapestSingleMode = Single.Mode;
    Report.CheapestSingleModeCost = Single.MeanCost;
    return Report;
}
