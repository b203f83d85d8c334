#include "ui/oddswindow/BudgetPlanWords.h"

#include "ui/oddswindow/OddsTexts.h"

#include <algorithm>

namespace {

// The stones named in words before the rest are only counted.
constexpr int MostNamedStones = 5;

QString Opening(const TBudgetPlan& Plan) {
    return QStringLiteral("при +%1 → +%2: ").arg(Plan.EntryLevel()).arg(Plan.EntryLevel() + 1);
}

// Names, from the whole budget down, each but the last with the money above
// which it holds: "A, пока денег больше X, затем B, …".
QString Sequence(const std::vector<QString>& Names, const std::vector<std::int64_t>& Above) {
    QString Words;
    const int Count = int(Names.size());
    for (int Named = 0; Named < Count; ++Named) {
        if (Named == MostNamedStones)
            return Words + QStringOf("; ниже ещё ") +
                   oddstext::Counted(Count - Named, oddstext::StoneChangesWord) +
                   QStringOf(" — они на карте");
        if (Named > 0)
            Words += QStringOf(", затем ");
        Words += Names[std::size_t(Named)];
        if (Named < Count - 1)
            Words +=
                (Named == 0 ? QStringOf(", пока денег больше ") : QStringOf(", пока больше ")) +
                oddstext::Count(Above[std::size_t(Named)]);
    }
    return Words;
}

// The range of the level that holds Money.
const TMoneyRange* RangeAt(const TBudgetPlan& Plan, int Target, std::int64_t Money) {
    const std::int64_t Units = Plan.Grid.UnitsOf(Money);
    for (const TMoneyRange& Range : Plan.RangesAt(Target))
        if (Units >= Range.FirstUnit && Units <= Range.LastUnit)
            return &Range;
    return nullptr;
}

} // namespace

QString MoneyRangeText(const TMoneyGrid& Grid, const TMoneyRange& Range) {
    return QStringOf("от ") + oddstext::Count(Grid.MoneyFrom(Range.FirstUnit)) + QStringOf(" до ") +
           oddstext::Count(Grid.MoneyTo(Range.LastUnit));
}

QString StartLevelWords(const TBudgetPlan& Plan) {
    const auto Ranges = Plan.RangesAt(Plan.EntryLevel() + 1);
    if (Ranges.empty())
        return Opening(Plan) + QStringOf("денег не хватает ни на одну попытку");
    if (Ranges.size() == 1)
        return Opening(Plan) + QStringOf("всегда ") + oddstext::ModeName(Ranges.front().Mode);
    std::vector<QString> Names;
    std::vector<std::int64_t> Above;
    for (auto Range = Ranges.rbegin(); Range != Ranges.rend(); ++Range) {
        Names.push_back(oddstext::ModeName(Range->Mode));
        // The range below ends just short of this one's first money.
        Above.push_back(Plan.Grid.MoneyFrom(Range->FirstUnit) - 1);
    }
    return Opening(Plan) + Sequence(Names, Above);
}

QString StartLevelWords(const TBudgetPlan& Plan, const std::vector<TBandChoice>& Columns,
                        const std::vector<std::int64_t>& Money) {
    if (std::none_of(Columns.begin(), Columns.end(),
                     [](const TBandChoice& Choice) { return Choice.Merged(); }))
        return StartLevelWords(Plan);
    const int Target = Plan.EntryLevel() + 1;
    // Stretches of columns alike, from the top down: their highest and
    // lowest column.
    struct TStretch {
        TBandChoice Choice;
        int Top = 0;
        int Low = 0;
    };
    // Columns all but equal in a row are one band, whichever modes come
    // near in each: it names those near throughout (those near anywhere in
    // it, where fewer than two are near throughout).
    auto Alike = [](const TBandChoice& A, const TBandChoice& B) {
        return A.Merged() || B.Merged() ? A.Merged() && B.Merged() : A.Mode == B.Mode;
    };
    struct TNearModes {
        std::array<bool, RefineModeCount> Throughout{};
        std::array<bool, RefineModeCount> Anywhere{};
    };
    std::vector<TStretch> Stretches;
    std::vector<TNearModes> Near;
    for (int Column = int(Columns.size()) - 1; Column >= 0; --Column) {
        const TBandChoice& Choice = Columns[std::size_t(Column)];
        if (!Choice.Mode)
            continue;
        if (!Stretches.empty() && Alike(Stretches.back().Choice, Choice)) {
            Stretches.back().Low = Column;
            for (TRefineMode Mode : AllModes) {
                Near.back().Throughout[Mode] = Near.back().Throughout[Mode] && Choice.Near[Mode];
                Near.back().Anywhere[Mode] = Near.back().Anywhere[Mode] || Choice.Near[Mode];
            }
        } else {
            Stretches.push_back({Choice, Column, Column});
            Near.push_back({Choice.Near, Choice.Near});
        }
    }
    for (std::size_t K = 0; K < Stretches.size(); ++K) {
        TBandChoice& Choice = Stretches[K].Choice;
        if (!Choice.Merged())
            continue;
        Choice.Near = Near[K].Throughout;
        if (!Choice.Merged())
            Choice.Near = Near[K].Anywhere;
    }
    // A stretch all but equal beside one of a mode it holds is that mode's
    // too: taking that mode there costs next to nothing, and the words need
    // not name each crossing of two modes.
    for (std::size_t K = 0; K < Stretches.size();) {
        const TStretch& Here = Stretches[K];
        auto Holds = [&Here](const TStretch& Beside) {
            return Here.Choice.Merged() && !Beside.Choice.Merged() &&
                   Here.Choice.Near[*Beside.Choice.Mode];
        };
        if (K > 0 && Holds(Stretches[K - 1])) {
            Stretches[K - 1].Low = Here.Low;
            Stretches.erase(Stretches.begin() + std::ptrdiff_t(K));
        } else if (K + 1 < Stretches.size() && Holds(Stretches[K + 1])) {
            Stretches[K + 1].Top = Here.Top;
            Stretches.erase(Stretches.begin() + std::ptrdiff_t(K));
        } else {
            ++K;
        }
    }
    // Neighbours of one mode meet again where a stretch between them went.
    for (std::size_t K = 1; K < Stretches.size();) {
        if (Alike(Stretches[K - 1].Choice, Stretches[K].Choice)) {
            Stretches[K - 1].Low = Stretches[K].Low;
            Stretches.erase(Stretches.begin() + std::ptrdiff_t(K));
        } else {
            ++K;
        }
    }
    if (Stretches.empty())
        return StartLevelWords(Plan);
    if (Stretches.size() == 1)
        return Opening(Plan) + QStringOf("всегда ") + BandName(Stretches.front().Choice);
    std::vector<QString> Names;
    std::vector<std::int64_t> Above;
    for (std::size_t K = 0; K < Stretches.size(); ++K) {
        const TStretch& Upper = Stretches[K];
        Names.push_back(BandName(Upper.Choice));
        if (K + 1 == Stretches.size())
            break;
        const TStretch& Lower = Stretches[K + 1];
        // Between the two stretches' columns, the plan's own bound where a
        // stretch of one mode gives it exactly, else the upper column's money.
        const std::int64_t From = Money[std::size_t(Lower.Top)];
        const std::int64_t To = Money[std::size_t(Upper.Low)];
        std::int64_t Bound = To - 1;
        if (const TMoneyRange* Range = RangeAt(Plan, Target, From);
            Range && !Lower.Choice.Merged() && Plan.Grid.MoneyTo(Range->LastUnit) < To)
            Bound = Plan.Grid.MoneyTo(Range->LastUnit);
        else if (const TMoneyRange* Range = RangeAt(Plan, Target, To);
                 Range && !Upper.Choice.Merged() && Plan.Grid.MoneyFrom(Range->FirstUnit) > From)
            Bound = Plan.Grid.MoneyFrom(Range->FirstUnit) - 1;
        Above.push_back(Bound);
    }
    return Opening(Plan) + Sequence(Names, Above);
}
