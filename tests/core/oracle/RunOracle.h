#pragma once

// The climb played as its steps read, one host call at a time, drawing from
// the program's source: what the real climb, which hands its steps over in
// blocks, is checked against.

#include "rules/RefineRules.h"
#include "run/DrawSource.h"

#include <cstdint>
#include <string>

namespace oracle {

struct TLiteralOutcome {
    std::int64_t Attempts = 0;
    bool ReachedEnd = false;
};

// Calls: AppendUpper(text, colour), ScrollUpper(), PumpEvents(),
// CancelRequested(), as a host takes them.
template <typename Calls>
TLiteralOutcome LiteralClimb(TRefineMode Mode, int Start, int End, Calls& Host) {
    const TModeRule& Rule = ModeRule(Mode);
    const bool Creation = Mode == rmCreationStone;
    TDrawSource& Source = DrawSource();
    std::int64_t Attempts = 0;
    auto Attempt = [&](int T) {
        ++Attempts;
        const std::uint32_t Entry = std::uint32_t(Rule.Table[T - 1]);
        return Creation ? Source.DrawBelow(Entry) < 2 : Source.DrawBelow(100) <= Entry;
    };
    auto AfterFailure = [&](int T) {
        switch (Mode) {
        case rmNoStones:
        case rmHeavenlyStone:
            return Start + 1;
        case rmUndergroundStone:
            return T > Start + 1 ? T - 1 : T;
        case rmCreationStone:
            break;
        }
        return T;
    };

    int T = Start + 1;
    for (;;) {
        bool Succeeded = Attempt(T);
        while (!Succeeded && !Host.CancelRequested()) {
            Host.AppendUpper(T == 1 ? Rule.FirstFailureText : Rule.FailureText, clFailureLine);
            if (Mode != rmNoStones)
                Host.ScrollUpper();
            Host.PumpEvents();
            T = AfterFailure(T);
            Succeeded = Attempt(T);
        }
        if (Creation) {
            Host.PumpEvents();
            if (Host.CancelRequested())
                return {Attempts, false};
        } else if (!Succeeded) {
            return {Attempts, false};
        }
        Host.AppendUpper("Усовершенствование прошло успешно!  +" + std::to_string(T),
                         clSuccessLine);
        Host.ScrollUpper();
        Host.PumpEvents();
        ++T;
        if (T > End)
            return {Attempts, true};
        if (!Creation && Host.CancelRequested())
            return {Attempts, false};
    }
}

} // namespace oracle
