/*
 * Builds one table per mode, on the first request for any of them, and hands out references to
 * them afterwards.
 */
#include "run/RunSteps.h"

namespace {

TRunSteps StepsOf(TRefineMode Mode) {
    const TModeRule& Rule = ModeRule(Mode);
    // The pump step's entry keeps its defaults, so it neither logs nor scrolls.
    TRunSteps Steps{};
    for (int Target = MinEndLevel; Target <= MaxLevel; ++Target) {
        Steps[SuccessStep(Target)] = {true, SuccessText(Target), clSuccessLine, true};
        // Without stones a failure line is not followed by a page down.
        Steps[FailureStep(Target)] = {true, FailureText(Rule, Target), clFailureLine,
                                      Rule.ReportsStoneCost};
    }
    return Steps;
}

} // namespace

const TRunSteps& RunSteps(TRefineMode Mode) {
    // All is indexed by Mode below, so the entries must stand in the order of the mode values.
    static const std::array<TRunSteps, 4> All = {StepsOf(rmNoStones), StepsOf(rmHeavenlyStone),
                                                 StepsOf(rmUndergroundStone),
                                                 StepsOf(rmCreationStone)};
    return All[Mode];
}
