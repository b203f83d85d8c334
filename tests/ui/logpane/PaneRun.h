#pragma once

#include "run/DrawSource.h"
#include "run/RefineRun.h"
#include "ui/logpane/LogPane.h"

#include <cstdint>
#include <span>
#include <string_view>

// Hosts runs in a pane as the main window hosts them in its upper log, steps
// in blocks, and cancels once the pane holds Lines.
class TPaneRunHost final : public TRunHost {
public:
    TPaneRunHost(TLogPane& Pane, std::int64_t Lines) : Pane(Pane), Lines(Lines) {}

    // The window's block of steps between two served pumps.
    std::int64_t QuietPumps() override { return StepsPerServedPump - 1; }
    void TakeSteps(const TRunSteps& Steps, std::span<const TStepCode> Codes) override {
        Pane.AppendSteps(Steps, Codes);
    }
    // The cancel request changes only here, as the host promises.
    void ServeEvents() override { Cancel = Pane.LineCount() >= Lines; }
    bool CancelRequested() override { return Cancel; }
    void AppendUpper(std::string_view Text, TColour Colour) override {
        Pane.AppendLine(Text, Colour);
    }
    void AppendLower(std::string_view) override {}
    void ScrollUpper() override { Pane.PageDown(); }
    void ScrollLower() override {}
    std::int32_t ReadPrice() override { return 40000; }

    bool Full() const { return Pane.LineCount() >= Lines; }

private:
    static constexpr std::int64_t StepsPerServedPump = 256;
    TLogPane& Pane;
    std::int64_t Lines;
    bool Cancel = false;
};

// Fills Pane with the upper-log lines of no-stones runs 0 -> 12 from Seed
// until it holds at least Lines; the last run is cut short as a cancel would
// cut it, its summary still written. For the tests and benchmarks that need
// a pane holding a real run's lines.
inline void LogRunsInto(TLogPane& Pane, std::int64_t Lines, std::uint32_t Seed) {
    DrawSource().DrawSeed = Seed;
    TPaneRunHost Host(Pane, Lines);
    // A run that logs nothing would never fill the pane: the caller then
    // finds it short.
    for (std::int64_t Before = -1; !Host.Full() && Pane.LineCount() > Before;) {
        Before = Pane.LineCount();
        TRefineRun::Execute(rmNoStones, MinLevel, MaxLevel, Host);
    }
}
