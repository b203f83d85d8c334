// loadfile-bench [rtf]: TLogPane::LoadFile of files a user may put in place
// of developer.sim, each in a process of its own so that its peak memory is
// its own. Prints the time to load, the time to paint the first page and the
// peak resident memory above what the process held before the load.
//
// The last case is the one a player meets: the RTF the program saves of a
// run of 5 million lines, made by the pane's own writer from a pane that
// logged a real run. Its two figures are rtf_load_mb_per_s and
// rtf_load_peak_mb_over_pane (the peak resident memory during the load above
// what the process holds once the pane has it). With "rtf" only that case
// runs.

#include "tests/ui/logpane/PaneRun.h"
#include "ui/logpane/LogPane.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using TClock = std::chrono::steady_clock;

constexpr std::int64_t RunLines = 5'000'000;
constexpr std::uint32_t RunSeed = 22;
constexpr double Megabyte = 1 << 20;

struct TCase {
    const char* Name;
    std::function<QByteArray()> Content;
};

long PeakKilobytes() {
    rusage Usage{};
    getrusage(RUSAGE_SELF, &Usage);
    return Usage.ru_maxrss;
}

// A line of /proc/self/status in kilobytes ("VmRSS", "VmHWM"), -1 if none.
long StatusKilobytes(const char* Key) {
    std::ifstream Status("/proc/self/status");
    std::string Line;
    const std::size_t KeyLength = std::strlen(Key);
    while (std::getline(Status, Line))
        if (Line.compare(0, KeyLength, Key) == 0 && Line.size() > KeyLength &&
            Line[KeyLength] == ':')
            return std::stol(Line.substr(KeyLength + 1));
    return -1;
}

// Starts the peak resident memory over from the present one, so that the
// peak after a load is the load's own.
bool ResetPeak() {
    std::ofstream ClearRefs("/proc/self/clear_refs");
    ClearRefs << "5";
    return bool(ClearRefs.flush());
}

double SecondsSince(TClock::time_point Start) {
    return std::chrono::duration<double>(TClock::now() - Start).count();
}

QString TemporaryPath(const char* Stem) {
    return QDir::temp().filePath(
        QStringLiteral("%1-%2.sim").arg(Stem).arg(QCoreApplication::applicationPid()));
}

void ShowPane(TLogPane& Pane, QApplication& App) {
    Pane.resize(367, 356);
    Pane.show();
    App.processEvents();
}

void Run(const TCase& Case, int Argc, char** Argv) {
    const QString Path = TemporaryPath("loadfile-bench");
    {
        const QByteArray Bytes = Case.Content();
        QFile File(Path);
        if (!File.open(QIODevice::WriteOnly) || File.write(Bytes) != Bytes.size())
            return;
    }
    QApplication App(Argc, Argv);
    TLogPane Pane;
    ShowPane(Pane, App);
    const long Before = PeakKilobytes();
    const auto Start = TClock::now();
    Pane.LoadFile(Path);
    const double Load = SecondsSince(Start);
    const auto PaintStart = TClock::now();
    Pane.repaint();
    const double Paint = SecondsSince(PaintStart);
    QFile::remove(Path);
    std::printf("%-36s %10lld lines  load %6.2f s  paint %6.2f s  peak +%6ld MB\n", Case.Name,
                static_cast<long long>(Pane.LineCount()), Load, Paint,
                (PeakKilobytes() - Before) / 1024);
}

void SaveRunLog(const QString& Path, int Argc, char** Argv) {
    QApplication App(Argc, Argv);
    TLogPane Pane;
    ShowPane(Pane, App);
    LogRunsInto(Pane, RunLines, RunSeed);
    Pane.SaveAsRtf(Path);
}

void LoadRunLog(const QString& Path, int Argc, char** Argv) {
    QApplication App(Argc, Argv);
    TLogPane Pane;
    ShowPane(Pane, App);
    malloc_trim(0);
    const long ResidentBefore = StatusKilobytes("VmRSS");
    const bool PeakWasReset = ResetPeak();
    const long PeakBefore = PeakKilobytes();
    const auto Start = TClock::now();
    Pane.LoadFile(Path);
    const double Load = SecondsSince(Start);
    const long Peak = PeakWasReset ? StatusKilobytes("VmHWM") : PeakKilobytes();
    malloc_trim(0);
    const long ResidentAfter = StatusKilobytes("VmRSS");
    const double FileMegabytes = double(QFileInfo(Path).size()) / Megabyte;
    std::printf("rtf of a %lld-line run: %.1f MB, %lld lines, load %.2f s, pane %.1f MB%s\n",
                static_cast<long long>(RunLines), FileMegabytes,
                static_cast<long long>(Pane.LineCount()), Load,
                double(ResidentAfter - ResidentBefore) / 1024,
                PeakWasReset || PeakBefore <= ResidentBefore
                    ? ""
                    : " (peak not resettable: taken over the whole process)");
    std::printf("rtf_load_mb_per_s: %.0f\n", FileMegabytes / Load);
    std::printf("rtf_load_peak_mb_over_pane: %.1f\n", double(Peak - ResidentAfter) / 1024);
}

template <typename Work>
void InChild(Work&& Run) {
    std::fflush(stdout);
    const pid_t Child = fork();
    if (Child == 0) {
        Run();
        std::fflush(stdout);
        _exit(0);
    }
    int Status = 0;
    waitpid(Child, &Status, 0);
}

QByteArray Repeated(const char* Piece, qsizetype Times) {
    return QByteArray(Piece).repeated(Times);
}

} // namespace

int main(int Argc, char** Argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const bool RtfOnly = Argc > 1 && std::strcmp(Argv[1], "rtf") == 0;
    constexpr qsizetype Million = 1000000;
    const TCase Cases[] = {
        {"20 million empty lines", [] { return QByteArray(20 * Million, '\n'); }},
        {"20 million short lines", [] { return Repeated("ab12\n", 20 * Million); }},
        {"5 MB line without blanks", [] { return QByteArray(5 << 20, 'x'); }},
        {"5 MB line of words", [] { return Repeated("word ", 1 << 20); }},
        {"50 MB line without blanks", [] { return QByteArray(50 << 20, 'x'); }},
    };
    if (!RtfOnly)
        for (const TCase& Case : Cases)
            InChild([&] { Run(Case, Argc, Argv); });

    const QString RunLog =
        QDir::temp().filePath(QStringLiteral("loadfile-bench-run-%1.rtf").arg(getpid()));
    InChild([&] { SaveRunLog(RunLog, Argc, Argv); });
    InChild([&] { LoadRunLog(RunLog, Argc, Argv); });
    QFile::remove(RunLog);
    return 0;
}
