#include "ui/oddswindow/BudgetPlanWords.h"

#include "ui/oddswindow/OddsTexts.h"

namespace {

// The stones named in words before the rest are only counted.
constexpr int MostNamedStones = 5;

} // namespace

QString MoneyRangeText(const TMoneyGrid& Grid, const TMoneyRange& Range) {
    return QStringOf("от ") + oddstext::Count(Grid.MoneyFrom(Range.FirstUnit)) + QStringOf(" до ") +
           oddstext::Count(Grid.MoneyTo(Range.LastUnit));
}

QString StartLevelWords(const TBudgetPlan& Plan) {
    const int Target = Plan.StartLevel + 1;
    QString Words = QStringLiteral("при +%1 → +%2: ").arg(Plan.StartLevel).arg(Target);
    const auto Ranges = Plan.RangesAt(Target);
    if (Ranges.empty())
        return Words + QStringOf("денег не хватает ни на одну попытку");
    if (Ranges.size() == 1)
        return Words + QStringOf("всегда ") + oddstext::ModeName(Ranges.front().Mode);
    // From the whole budget down, as the money goes.
    const int Count = int(Ranges.size());
    for (int Named = 0; Named < Count; ++Named) {
        const TMoneyRange& Range = Ranges[std::size_t(Count - 1 - Named)];
        if (Named == MostNamedStones) {
            return Words + QStringOf("; ниже ещё ") +
                   oddstext::Counted(Count - Named, oddstext::StoneChangesWord) +
                   QStringOf(" — они на карте");
        }
        if (Named > 0)
            Words += QStringOf(", затем ");
        Words += oddstext::ModeName(Range.Mode);
        // The range below ends just short of this one's first money.
        if (Named < Count - 1)
            Words +=
                (Named == 0 ? QStringOf(", пока денег больше ") : QStringOf(", пока больше ")) +
                oddstext::Count(Plan.Grid.MoneyFrom(Range.FirstUnit) - 1);
    }
    return Words;
}
