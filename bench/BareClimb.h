#pragma once

#include "rules/RefineRules.h"
#include "run/DrawSource.h"

#include <cstdint>

// A climb with nothing around it: draw from the program's source, compare,
// apply the failure rule. What the benchmarks hold the real loops against.
inline std::int64_t BareClimb(const TModeRule& Rule, int Start, int End) {
    TDrawSource& Source = DrawSource();
    std::int64_t Attempts = 0;
    int T = Start + 1;
    while (T <= End) {
        ++Attempts;
        if (DrawSucceeds(Rule, T, Source.DrawBelow(DrawRange(Rule, T))))
            ++T;
        else
            T = TargetAfterFailure(Rule.Fail, T, Start);
    }
    return Attempts;
}
