#pragma once

#include "DrawSource.h"
#include "LogPane.h"
#include "RefineRun.h"

#include <cstdint>
#include <string_view>

// Fills Pane with the upper-log lines of no-stones runs 0 -> 12 from Seed, as
// the window logs them, until it holds Lines; the last run is cut short as
// a cancel would cut it, its summary still written. For the tests and
// benchmarks that need a pane holding a real run's lines.
inline void LogRunsInto(TLogPane& Pane, std::int64_t Lines, std::uint32_t Seed) {
    class THost final {
    public:
        THost(TLogPane& Pane, std::int64_t Lines) : Pane(Pane), Lines(Lines) {}
        void AppendUpper(std::string_view Text, TColor Colour) { Pane.AppendLine(Text, Colour); }
        void AppendLower(std::string_view) {}
        void ScrollUpper() { Pane.PageDown(); }
        void ScrollLower() {}
        void PumpEvents() {}
        bool CancelRequested() { return Pane.LineCount() >= Lines; }
        std::int32_t ReadPrice() { return 40000; }

    private:
        TLogPane& Pane;
        std::int64_t Lines;
    };
    for (std::string_view Text : AttemptTexts()) // as the main window does
        Pane.TrustConstantText(Text);
    DrawSource().DrawSeed = Seed;
    THost Host(Pane, Lines);
    while (!Host.CancelRequested())
        TRefineRun::Execute(rmNoStones, MinLevel, MaxLevel, Host);
}
