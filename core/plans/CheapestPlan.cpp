#include "plans/CheapestPlan.h"

#include "odds/ClimbChain.h"
#include "plans/PlanExpectations.h"

#include <cmath>

namespace {

constexpr long double TieTolerance = 1e-12L;
// Far more than the search ever takes (a handful); only a loop that rounding
// kept going could get here, and then the plan in hand is as good as any.
constexpr int MaxRounds = 100;

constexpr TRefineMode Modes[] = {rmNoStones, rmHeavenlyStone, rmUndergroundStone, rmCreationStone};

// Whether A lies below B by more than the tolerance, relative to B.
bool Below(long double A, long double B) {
    return A < B - TieTolerance * std::fabs(B);
}

// What a choice at one target leads to: the expected cost and stones to the end.
struct TOutlook {
    long double Cost = 0;
    long double Stones = 0;
};

bool Preferred(const TOutlook& A, const TOutlook& B) {
    if (Below(A.Cost, B.Cost))
        return true;
    if (Below(B.Cost, A.Cost))
        return false;
    return Below(A.Stones, B.Stones);
}

// An attempt at one target in one mode: its chances and where a failure
// leads, as a state of the climb's chain.
struct TAttempt {
    long double Success = 0;
    long double Failure = 0;
    int StateAfterFailure = 0;
};

} // namespace

TCheapestPlan CheapestPlan(int StartLevel, int EndLevel, const TRefinePrices& Prices) {
    return CheapestPlan(TRefinePlan::Uniform(rmNoStones, StartLevel, EndLevel),
                        Prices.AttemptCosts());
}

TCheapestPlan CheapestPlan(const TRefinePlan& Start, const TModeCosts& Costs) {
    TClimbChain Chain(Start);
    const int States = Chain.States();
    std::array<std::array<TAttempt, std::size(Modes)>, MaxLevel> Attempts;
    for (int State = 0; State < States; ++State)
        for (const TRefineMode Mode : Modes) {
            TClimbChain Trial = Chain;
            Trial.SetModeAt(Chain.TargetOf(State), Mode);
            const TFraction Chance = Trial.SuccessChance(State);
            Attempts[std::size_t(State)][Mode] = {
                static_cast<long double>(Chance.Numerator) / Chance.Denominator,
                static_cast<long double>(Chance.Denominator - Chance.Numerator) /
                    Chance.Denominator,
                Trial.StateAfterFailure(State)};
        }

    for (int Round = 1;; ++Round) {
        const TRefinePlan Evaluated = Chain.Plan();
        const TPlanExpectations Expected(Chain);
        bool Changed = false;
        for (int State = 0; State < States; ++State) {
            // One attempt in Mode here, then the plan as it stands.
            auto Outlook = [&](TRefineMode Mode) {
                const TAttempt& Attempt = Attempts[std::size_t(State)][Mode];
                const TModeAttempts& OnSuccess = Expected.ByModeFrom(State + 1);
                const TModeAttempts& OnFailure = Expected.ByModeFrom(Attempt.StateAfterFailure);
                TModeAttempts Ahead{};
                for (std::size_t Each = 0; Each < Ahead.size(); ++Each)
                    Ahead[Each] =
                        Attempt.Success * OnSuccess[Each] + Attempt.Failure * OnFailure[Each];
                Ahead[Mode] += 1;
                return TOutlook{CostOf(Ahead, Costs), StonesOf(Ahead)};
            };
            TRefineMode Best = Modes[0];
            TOutlook BestOutlook = Outlook(Best);
            for (const TRefineMode Mode : Modes) {
                const TOutlook Candidate = Outlook(Mode);
                if (Preferred(Candidate, BestOutlook)) {
                    Best = Mode;
                    BestOutlook = Candidate;
                }
            }
            const int Target = Chain.TargetOf(State);
            if (Best != Chain.ModeAt(Target) &&
                Preferred(BestOutlook, Outlook(Chain.ModeAt(Target)))) {
                Chain.SetModeAt(Target, Best);
                Changed = true;
            }
        }
        if (!Changed || Round == MaxRounds)
            return {Evaluated, Expected.Cost(Costs), Expected.Attempts(), Expected.Stones(), Round};
    }
}

TCheapestMode CheapestSingleMode(int StartLevel, int EndLevel, const TRefinePrices& Prices) {
    return CheapestSingleMode(StartLevel, EndLevel, StartLevel, Prices);
}

TCheapestMode CheapestSingleMode(int StartLevel, int EndLevel, int ItemLevel,
                                 const TRefinePrices& Prices) {
    const TModeCosts Costs = Prices.AttemptCosts();
    TCheapestMode Best;
    TOutlook BestOutlook;
    for (const TRefineMode Mode : Modes) {
        const TPlanExpectations Expected{TClimbChain(Mode, StartLevel, EndLevel)};
        const TModeAttempts& Ahead = Expected.ByModeFrom(ItemLevel - StartLevel);
        const TOutlook Outlook{CostOf(Ahead, Costs), StonesOf(Ahead)};
        if (Mode == Modes[0] || Preferred(Outlook, BestOutlook)) {
            Best = {Mode, Outlook.Cost};
            BestOutlook = Outlook;
        }
    }
    return Best;
}
