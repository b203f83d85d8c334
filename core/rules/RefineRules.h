#pragma once

#include "base/Colour.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

// The four ways of refining an item, one per mode button.
enum TRefineMode { rmNoStones, rmHeavenlyStone, rmUndergroundStone, rmCreationStone };
inline constexpr int RefineModeCount = 4;
// Every mode, in the order of the enum.
inline constexpr std::array<TRefineMode, RefineModeCount> AllModes = {
    rmNoStones, rmHeavenlyStone, rmUndergroundStone, rmCreationStone};

inline constexpr int MinLevel = 0;
inline constexpr int MaxLevel = 12;
inline constexpr int MaxStartLevel = MaxLevel - 1;
inline constexpr int MinEndLevel = MinLevel + 1;

// How one draw decides an attempt at target level t.
enum TDrawRule {
    drPercentAtMost,   // success when DrawBelow(100) <= table[t]
    drBelowTwoOfRange, // success when DrawBelow(table[t]) < 2
};

// Where the climb goes after a failed attempt.
enum TFailRule {
    frRestart,  // back to the run's start level
    frStepBack, // one level down, never below the start level
    frStay,     // the same target again
};

// One entry per target level 1 .. 12; index 0 is t = 1.
using TChanceTable = std::array<std::int32_t, MaxLevel>;

struct TModeRule {
    TChanceTable Table;
    TDrawRule Draw;
    TFailRule Fail;
    std::string_view FailureText;      // failure at t >= 2
    std::string_view FirstFailureText; // failure at t = 1
    std::string_view Tag;              // "[без камней]" ...
    std::string_view AttemptsPrefix;   // starts the summary's attempts line
    std::string_view CostPrefix;       // starts the summary's cost line
    bool ReportsStoneCost;
};

// Roubles per attempt for the special stone, in every stone mode.
inline constexpr long double StonePriceRub = 6.69L;

const TModeRule& ModeRule(TRefineMode Mode);

// "Усовершенствование прошло успешно!  +<t>" for t = 1 .. 12, index t - 1.
extern const std::string_view SuccessTexts[MaxLevel];

// The success text for t; the same object every time for a given t.
inline std::string_view SuccessText(int TargetLevel) {
    return SuccessTexts[TargetLevel - 1];
}

// Every text a run logs for an attempt (failures and successes), each the
// very object the run passes. Their bytes never change, so a log may know
// them by address.
std::span<const std::string_view> AttemptTexts();

// The text a failed attempt at target level t logs in Mode.
inline std::string_view FailureText(const TModeRule& Rule, int TargetLevel) {
    return TargetLevel == 1 ? Rule.FirstFailureText : Rule.FailureText;
}

// Whether the draw R succeeds at target level t under Rule's draw rule.
inline std::uint32_t DrawRange(const TModeRule& Rule, int TargetLevel) {
    return Rule.Draw == drPercentAtMost ? 100u : std::uint32_t(Rule.Table[TargetLevel - 1]);
}
inline bool DrawSucceeds(const TModeRule& Rule, int TargetLevel, std::uint32_t R) {
    return Rule.Draw == drPercentAtMost ? R <= std::uint32_t(Rule.Table[TargetLevel - 1]) : R < 2;
}

// The next target level after a failed attempt at t in a run that started at
// StartLevel.
inline int TargetAfterFailure(TFailRule Rule, int TargetLevel, int StartLevel) {
    switch (Rule) {
    case frRestart:
        return StartLevel + 1;
    case frStepBack:
        return TargetLevel > StartLevel + 1 ? TargetLevel - 1 : TargetLevel;
    case frStay:
        break;
    }
    return TargetLevel;
}
