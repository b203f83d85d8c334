#pragma once

#include "rules/RefineRules.h"
#include "run/DrawSource.h"
#include "run/RunHost.h"
#include "run/RunSummary.h"

#include <cstdint>

// How a climb ended: its attempts, and whether it got to its end level or
// stopped at a cancel request short of it.
struct TClimbOutcome {
    std::int64_t Attempts = 0;
    bool ReachedEnd = false;
};

// One click on a mode button: attempts from StartLevel to EndLevel under one
// mode, every attempt logged through the host, then the summary.
class TRefineRun {
public:
    // Plays the run and appends its summary to both logs. StartLevel and
    // EndLevel must be valid (0 <= StartLevel < EndLevel <= 12). Throws
    // EConvertError, with no summary written, when the host cannot read the
    // price.
    static TRunSummary Execute(TRefineMode Mode, int StartLevel, int EndLevel, TRunHost& Host);

    // Execute in its two halves, for a caller that keeps the outcome: the
    // attempts with their lines, then the summary of Attempts.
    static TClimbOutcome Climb(TRefineMode Mode, int StartLevel, int EndLevel, TRunHost& Host);
    static TRunSummary Summarise(TRefineMode Mode, std::int64_t Attempts, TRunHost& Host);
};
