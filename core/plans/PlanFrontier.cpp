#include "plans/PlanFrontier.h"

#include "odds/ClimbChain.h"
#include "plans/CheapestPlan.h"
#include "plans/PlanExpectations.h"

#include <limits>

namespace {

// Far more rows than any climb has (0 -> 12 has a few dozen); each row needs
// fewer stones than the last, so only rounding gone astray could get here.
constexpr int MaxRows = 1000;

constexpr TRefineMode Modes[] = {rmNoStones, rmHeavenlyStone, rmUndergroundStone, rmCreationStone};

TModeCosts CostsAt(std::int64_t MiragePrice, long double StonePrice) {
    const long double Mirage = static_cast<long double>(MiragePrice);
    return {Mirage, Mirage + StonePrice, Mirage + StonePrice, Mirage + StonePrice};
}

// A plan's line in c: M x Attempts + c x Stones.
struct TLine {
    long double Attempts = 0;
    long double Stones = 0;
};

TLine LineOf(const TRefinePlan& Plan) {
    const TPlanExpectations Expected{TClimbChain(Plan)};
    return {Expected.Attempts(), Expected.Stones()};
}

} // namespace

std::vector<TFrontierRow> PlanFrontier(int StartLevel, int EndLevel, std::int64_t MiragePrice) {
    const long double Mirage = static_cast<long double>(MiragePrice);
    const long double Infinity = std::numeric_limits<long double>::infinity();
    std::vector<TFrontierRow> Rows;
    TRefinePlan Plan = CheapestPlan(TRefinePlan::Uniform(rmNoStones, StartLevel, EndLevel),
                                    CostsAt(MiragePrice, 0))
                           .Plan;
    long double From = 0;
    while (int(Rows.size()) < MaxRows) {
        const TLine Line = LineOf(Plan);
        long double To = Infinity;
        TRefinePlan Crossing = Plan;
        for (int Target = StartLevel + 1; Target <= EndLevel; ++Target)
            for (const TRefineMode Mode : Modes) {
                if (Mode == Plan.ModeAt(Target))
                    continue;
                TRefinePlan Changed = Plan;
                Changed.SetModeAt(Target, Mode);
                const TLine Other = LineOf(Changed);
                if (Other.Stones >= Line.Stones)
                    continue; // stays dearer as stones get dearer
                const long double Meets =
                    Mirage * (Other.Attempts - Line.Attempts) / (Line.Stones - Other.Stones);
                if (Meets < To) {
                    To = Meets;
                    Crossing = Changed;
                }
            }
        // Rounding may put a crossing a hair before the row's start: the
        // plan then holds for no price at all and gets no row.
        if (To > From)
            Rows.push_back({Plan, From, To, Line.Attempts, Line.Stones});
        if (To == Infinity)
            break;
        From = std::max(From, To);
        TRefinePlan Next = CheapestPlan(Plan, CostsAt(MiragePrice, From)).Plan;
        // Should rounding keep the plan, or lead to one no leaner, the plan
        // that crosses it is the one to go on with.
        if (!(LineOf(Next).Stones < Line.Stones))
            Next = Crossing;
        Plan = Next;
    }
    return Rows;
}
