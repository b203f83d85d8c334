/*
 * Weighs the modes' chances at one point of money against the best of them and puts the outcome
 * into words. BandChoiceAt starts from the plan's mode and adds the modes close to the best;
 * BandName reads those marks back.
 */
#include "ui/oddswindow/BudgetBands.h"

#include "ui/oddswindow/OddsTexts.h"

#include <QStringList>

#include <algorithm>

int TBandChoice::NearCount() const {
    return int(std::count(Near.begin(), Near.end(), true));
}

TBandChoice BandChoiceAt(const TBudgetPlan& Plan, const TRefinePrices& Prices,
                         const TModeChances::TPoint& Point, int TargetLevel) {
    TBandChoice Choice;
    Choice.Mode =
        Plan.ModeAt(TargetLevel, std::clamp<std::int64_t>(Point.Money, 0, Plan.Grid.Budget));
    if (!Choice.Mode)
        return Choice;
    Choice.Near[*Choice.Mode] = true;
    for (TRefineMode Mode : AllModes)
        if (Prices.AttemptPrice(Mode) == 0)
            return Choice;
    std::optional<double> Best;
    for (TRefineMode Mode : AllModes)
        if (const std::optional<double> Chance = Point.Chance(TargetLevel, Mode))
            Best = std::max(Best.value_or(*Chance), *Chance);
    if (!Best)
        return Choice;
    Choice.Chance = *Best;
    for (TRefineMode Mode : AllModes)
        if (const std::optional<double> Chance = Point.Chance(TargetLevel, Mode))
            Choice.Near[Mode] = Choice.Near[Mode] || *Best - *Chance <= NearlyEqualChance;
    return Choice;
}

QString BandName(const TBandChoice& Choice) {
    if (!Choice.Mode)
        return QString();
    if (!Choice.Merged())
        return oddstext::ModeName(*Choice.Mode);
    // Asked only after Merged(): a choice that was never weighed also has Chance 0, but it has a
    // single mark and is named by its mode above.
    if (Choice.Chance == 0)
        return QStringOf("любой камень: до конца уже не хватит денег");
    QStringList Names;
    for (TRefineMode Mode : AllModes)
        if (Choice.Near[Mode])
            Names << oddstext::ModeName(Mode);
    return QStringOf("почти одинаково: ") + Names.join(QStringOf(" или "));
}

QString NearlyEqualTolerance() {
    return QStringOf("(разница шансов не больше ") + oddstext::Real(100 * NearlyEqualChance, 2) +
           QStringOf(" %)");
}
