#pragma once

#include "DrawSource.h"
#include "RefineRules.h"
#include "RunHost.h"
#include "RunSummary.h"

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

private:
    template <typename Host>
    static std::int64_t Climb(TRefineMode Mode, int StartLevel, int EndLevel, Host& RunHost);
};

template <typename Host>
std::int64_t TRefineRun::Climb(TRefineMode Mode, int StartLevel, int EndLevel, Host& RunHost) {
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
                return Attempts;
        } else if (!Succeeded) {
            return Attempts;
        }
        RunHost.AppendUpper(SuccessText(T), clSuccessLine);
        RunHost.ScrollUpper();
        RunHost.PumpEvents();
        ++T;
        if (T > EndLevel || (!Creation && RunHost.CancelRequested()))
            return Attempts;
    }
}

template <typename Host>
TRunSummary TRefineRun::Execute(TRefineMode Mode, int StartLevel, int EndLevel, Host& RunHost) {
    const std::int64_t Attempts = Climb(Mode, StartLevel, EndLevel, RunHost);
    TRunSummary Summary = MakeSummary(Mode, Attempts, RunHost.ReadPrice());
    RunHost.AppendUpper(Summary.AttemptsLine, clWhite);
    RunHost.AppendLower(Summary.AttemptsLine);
    RunHost.AppendUpper(Summary.CostLine, clWhite);
    RunHost.AppendLower(Summary.CostLine);
    RunHost.ScrollUpper();
    RunHost.ScrollLower();
    return Summary;
}
