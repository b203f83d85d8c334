#include "tools/refine-trace/PaneTraceHost.h"

#include <QtGlobal>

namespace {

// The panes' places in the main window: same width, their own heights.
constexpr int PaneWidth = 367;
constexpr int UpperHeight = 356;
constexpr int LowerHeight = 105;

} // namespace

TPaneTraceHost::TPaneTraceHost(TTraceHost& Trace, const char* ProgramName)
    : Trace(Trace), Arguments{const_cast<char*>(ProgramName), nullptr} {
    // A trace never shows a window, whatever display the environment names.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application = std::make_unique<QApplication>(ArgumentCount, Arguments);
    Upper = std::make_unique<TLogPane>();
    Lower = std::make_unique<TLogPane>();
    Upper->resize(PaneWidth, UpperHeight);
    Lower->resize(PaneWidth, LowerHeight);
    // Shown offscreen so that the views have their sizes and PageDown pages
    // as far as it does in the window.
    Upper->show();
    Lower->show();
}

TPaneTraceHost::~TPaneTraceHost() {
    Upper.reset();
    Lower.reset();
    Application.reset();
}

void TPaneTraceHost::SaveLogs(const std::string& UpperPath, const std::string& LowerPath) {
    if (!UpperPath.empty())
        Upper->SaveAsRtf(QString::fromStdString(UpperPath));
    if (!LowerPath.empty())
        Lower->SaveAsRtf(QString::fromStdString(LowerPath));
}
