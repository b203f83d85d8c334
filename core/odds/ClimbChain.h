#pragma once

#include "rules/RefinePlan.h"
#include "rules/RefineRules.h"

#include <cstdint>

// A chance as an exact ratio of integers, so that 0.999 stays 999/1000 and a
// 10 % step's 1/10 is met exactly, not at the binary neighbour of 0.1.
struct TFraction {
    std::int64_t Numerator = 0;
    std::int64_t Denominator = 1;
};

// One climb S -> E under a plan, as an absorbing Markov chain over the
// targets S+1 .. E: state i is target S + 1 + i; a success at the last one
// ends the climb. An attempt at target t follows the rules of the plan's
// mode at t: its chance, and where a failure sends the climb (a restart goes
// back to S + 1 whatever the mode of the level it fails at).
//
// The chances are the nominal ones, (table[t] + 1) / 100 and 2 / table[t]:
// the draw source's are within 2^-32 of them.
struct TClimbChain : TRefinePlan {
    TClimbChain() = default;
    TClimbChain(TRefineMode Mode, int StartLevel, int EndLevel)
        : TRefinePlan(Uniform(Mode, StartLevel, EndLevel)) {}
    explicit TClimbChain(const TRefinePlan& Plan) : TRefinePlan(Plan) {}

    int States() const { return EndLevel - StartLevel; }
    int TargetOf(int State) const { return StartLevel + 1 + State; }
    const TModeRule& RuleOf(int State) const { return ModeRule(ModeAt(TargetOf(State))); }

    TFraction SuccessChance(int State) const {
        const TModeRule& Rule = RuleOf(State);
        const std::int64_t Entry = Rule.Table[TargetOf(State) - 1];
        return Rule.Draw == drPercentAtMost ? TFraction{Entry + 1, 100} : TFraction{2, Entry};
    }

    // Never above State: the climb only ever rises one target at a time.
    int StateAfterFailure(int State) const {
        return TargetAfterFailure(RuleOf(State).Fail, TargetOf(State), StartLevel) - StartLevel - 1;
    }

    const TRefinePlan& Plan() const { return *this; }
};

// Whether 0 <= Start < End <= 12.
inline bool IsClimb(int StartLevel, int EndLevel) {
    return StartLevel >= MinLevel && StartLevel < EndLevel && EndLevel <= MaxLevel;
}
