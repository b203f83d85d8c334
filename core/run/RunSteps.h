#pragma once

#include "base/Colour.h"
#include "rules/RefineRules.h"

#include <array>
#include <cstdint>
#include <string_view>

/*
 * A run's attempts as the host sees them: a sequence of steps, each ending
 * in one pump of the events. A step that logs puts its line into the upper
 * log, then pages that log down where the mode says so; the pump step logs
 * nothing (the stone of creation pumps once more before it logs a success).
 *
 * A step is a small code, and what each code logs is fixed per mode for the
 * whole run: a host resolves the few dozen codes once and then takes the
 * steps in blocks of bytes.
 */
using TStepCode = std::uint8_t;

inline constexpr TStepCode PumpStep = 0;
// A success at target level t: codes 1 .. 12.
inline constexpr TStepCode SuccessStep(int TargetLevel) {
    return TStepCode(TargetLevel);
}
// A failure at target level t: codes 13 .. 24.
inline constexpr TStepCode FailureStep(int TargetLevel) {
    return TStepCode(MaxLevel + TargetLevel);
}
inline constexpr int StepCodeCount = 2 * MaxLevel + 1;

struct TStep {
    bool Logs = false;
    std::string_view Text; // one of the rule's texts: the same object every time
    TColour Colour = clWhite;
    bool Scrolls = false; // ScrollUpper() after the line
};

using TRunSteps = std::array<TStep, StepCodeCount>;

// What each step of a run in Mode does. The table lives as long as the
// program, so a host may know it by its address.
const TRunSteps& RunSteps(TRefineMode Mode);
