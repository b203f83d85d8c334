#include "odds/OddsReport.h"

#include "odds/ClimbDistribution.h"
#include "odds/ClimbMoments.h"
#include "run/RunSummary.h"

TAttemptsCost CostOfAttempts(TRefineMode Mode, std::int64_t Attempts, std::int32_t Price) {
    // The run's own summary, so the product, its overflow text and the stone
    // cost are the very ones a run of this length would show. The no-stones
    // cost line is its prefix followed by the mirage cost alone.
    const TRunSummary Summary = MakeSummary(rmNoStones, Attempts, Price);
    TAttemptsCost Cost;
    Cost.Attempts = Attempts;
    Cost.MirageCost = Summary.CostLine.substr(ModeRule(rmNoStones).CostPrefix.size());
    if (ModeRule(Mode).ReportsStoneCost)
        Cost.StoneCostRub = StoneCostOf(Attempts);
    return Cost;
}

TOddsReport MakeOddsReport(const TClimbChain& Climb, std::int32_t Price,
                           std::optional<std::int64_t> WithinAttempts,
                           std::optional<int> ItemLevel) {
    // A mode's report: its quantiles' costs are those a run of the mode shows.
    const TRefineMode Mode = Climb.SingleMode().value();
    const int Item = ItemLevel.value_or(Climb.StartLevel);
    const TClimbMoments Moments(Climb);
    const TClimbDistribution Distribution(Climb, Item);
    TOddsReport Report;
    Report.Mode = Mode;
    Report.Climb = Climb;
    Report.ItemLevel = Item;
    Report.Price = Price;
    Report.Mean = Moments.MeanFrom(Item);
    Report.StandardDeviation = Moments.StandardDeviationFrom(Item);
    Report.MeanMirageCost = Report.Mean * Price;
    if (ModeRule(Mode).ReportsStoneCost)
        Report.MeanStoneCostRub = Report.Mean * StonePriceRub;
    for (std::size_t I = 0; I < QuantileLevels.size(); ++I)
        Report.Quantiles[I] =
            CostOfAttempts(Mode, Distribution.AttemptsForChance(QuantileLevels[I].Level), Price);
    for (int Target = Item + 1; Target <= Climb.EndLevel; ++Target)
        Report.Steps.push_back(
            {Target, Moments.StepMean(Target), Moments.MeanBetween(Item, Target)});
    if (WithinAttempts)
        Report.Within = TWithinOdds{*WithinAttempts, Distribution.ChanceWithin(*WithinAttempts)};
    return Report;
}
