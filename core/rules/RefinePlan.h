#pragma once

#include "rules/RefineRules.h"

#include <array>
#include <optional>

// Which mode every attempt of a climb S -> E is made in, by its target level:
// the attempt at target t (S+1 .. E) uses ModeAt(t). A mode button's run is
// the plan that uses one mode everywhere.
//
// The entries outside S+1 .. E stay rmNoStones, so that two plans of the same
// climb compare equal exactly when they make the same choices.
struct TRefinePlan {
    int StartLevel = 0;
    int EndLevel = 1;
    std::array<TRefineMode, MaxLevel> Modes{}; // index t - 1

    // The plan that makes every attempt in Mode.
    static TRefinePlan Uniform(TRefineMode Mode, int StartLevel, int EndLevel) {
        TRefinePlan Plan{StartLevel, EndLevel, {}};
        for (int Target = StartLevel + 1; Target <= EndLevel; ++Target)
            Plan.SetModeAt(Target, Mode);
        return Plan;
    }

    int Targets() const { return EndLevel - StartLevel; }
    TRefineMode ModeAt(int TargetLevel) const { return Modes[std::size_t(TargetLevel - 1)]; }
    void SetModeAt(int TargetLevel, TRefineMode Mode) {
        Modes[std::size_t(TargetLevel - 1)] = Mode;
    }

    // The one mode of a plan that uses the same everywhere.
    std::optional<TRefineMode> SingleMode() const {
        for (int Target = StartLevel + 2; Target <= EndLevel; ++Target)
            if (ModeAt(Target) != ModeAt(StartLevel + 1))
                return std::nullopt;
        return ModeAt(StartLevel + 1);
    }

    bool operator==(const TRefinePlan&) const = default;
};
