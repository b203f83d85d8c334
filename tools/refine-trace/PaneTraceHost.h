#pragma once

#include "run/RunHost.h"
#include "tools/refine-trace/TraceHost.h"
#include "ui/logpane/LogPane.h"

#include <QApplication>

#include <memory>
#include <string>

// A run host that traces every call like TTraceHost and also logs the run
// into two real log panes, sized as in the main window and taking the run's
// steps in blocks as the window's do, so that their RTF files can be written
// without a window. Qt runs on its offscreen platform.
class TPaneTraceHost final : public TRunHost {
public:
    TPaneTraceHost(TTraceHost& Trace, const char* ProgramName);
    ~TPaneTraceHost() override;

    std::int64_t QuietPumps() override { return Trace.QuietPumps(); }
    void TakeSteps(const TRunSteps& Steps, std::span<const TStepCode> Codes) override {
        Trace.TakeSteps(Steps, Codes);
        Upper->AppendSteps(Steps, Codes);
    }
    // The trace has printed the pumps with their steps.
    void ServeEvents() override {}
    void AppendUpper(std::string_view Text, TColour Colour) override {
        Trace.AppendUpper(Text, Colour);
        Upper->AppendLine(Text, Colour);
    }
    void AppendLower(std::string_view Text) override {
        Trace.AppendLower(Text);
        Lower->AppendLine(Text);
    }
    void ScrollUpper() override {
        Trace.ScrollUpper();
        Upper->PageDown();
    }
    void ScrollLower() override {
        Trace.ScrollLower();
        Lower->PageDown();
    }
    bool CancelRequested() override { return Trace.CancelRequested(); }
    std::int32_t ReadPrice() override { return Trace.ReadPrice(); }

    // Saves the upper and the lower log as RTF; an empty path skips that log.
    // Throws EFileError.
    void SaveLogs(const std::string& UpperPath, const std::string& LowerPath);

private:
    TTraceHost& Trace;
    int ArgumentCount = 1;
    char* Arguments[2];
    std::unique_ptr<QApplication> Application;
    std::unique_ptr<TLogPane> Upper;
    std::unique_ptr<TLogPane> Lower;
};
