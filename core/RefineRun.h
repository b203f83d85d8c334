#pragma once

#include "DrawSource.h"
#include "RefineRules.h"
#include "RunHost.h"
#include "RunSummary.h"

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
    //
    // A template so that a host class marked final gets its calls inlined;
    // through a TRunHost& every call is virtual.
    template <typename Host>
    static TRunSummary Execute(TRefineMode Mode, int StartLevel, int EndLevel, Host& RunHost);

    // Execute in its two halves, for a caller that keeps the outcome: the
    // attempts with their lines, then the summary of Attempts.
    template <typename Host>
    static TClimbOutcome Climb(TRefineMode Mode, int StartLevel, int EndLevel, Host& RunHost);
    template <typename Host>
    static TRunSummary Summarise(TRefineMode Mode, std::int64_t Attempts, Host& RunHost);
};

template <typename Host>
TClimbOutcome TRefineRun::Climb(TRefineMode Mode, int StartLevel, int EndLevel, Host& RunHost) {
    const TModeRule& Rule = ModeRule(Mode);
    const bool Creation = Rule.Draw == drBelowTwoOfRange;
    TDrawSource& Source = DrawSource();
    auto Attempt = [&](int T) {
        return DrawSucceeds(Rule, T, Source.DrawBelow(DrawRange(Rule, T)));
    };

    std::int64_t Attempts = 0;
    int T = StartLevel + 1;
    for (;;) {
        bool Succeeded = Attempt(T);
        ++Attempts;
        while (!Succeeded && !RunHost.CancelRequested()) {
            RunHost.AppendUpper(FailureText(Rule, T), clFailureLine);
            if (Rule.ReportsStoneCost)
                RunHost.ScrollUpper();
            RunHost.PumpEvents();
            T = TargetAfterFailure(Rule.Fail, T, StartLevel);
            Succeeded = Attempt(T);
            ++Attempts;
        }
        if (Creation) {
            // A success drawn as the cancel arrives goes unlogged here.
            RunHost.PumpEvents();
            if (RunHost.CancelRequested() || !Succeeded)
                return {Attempts, false};
        } else if (!Succeeded) {
            return {Attempts, false};
        }
        RunHost.AppendUpper(SuccessText(T), clSuccessLine);
        RunHost.ScrollUpper();
        RunHost.PumpEvents();
        ++T;
        if (T > EndLevel || (!Creation && RunHost.CancelRequested()))
            return {Attempts, T > EndLevel};
    }
}

template <typename Host>
TRunSummary TRefineRun::Execute(TRefineMode Mode, int StartLevel, int EndLevel, Host& RunHost) {
    return Summarise(Mode, Climb(Mode, StartLevel, EndLevel, RunHost).Attempts, RunHost);
}

template <typename Host>
TRunSummary TRefineRun::Summarise(TRefineMode Mode, std::int64_t Attempts, Host& RunHost) {
    TRunSummary Summary = MakeSummary(Mode, Attempts, RunHost.ReadPrice());
    RunHost.AppendUpper(Summary.AttemptsLine, clWhite);
    RunHost.AppendLower(Summary.AttemptsLine);
    RunHost.AppendUpper(Summary.CostLine, clWhite);
    RunHost.AppendLower(Summary.CostLine);
    RunHost.ScrollUpper();
    RunHost.ScrollLower();
    return Summary;
}
