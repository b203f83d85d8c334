// loadfile-bench: TLogPane::LoadFile of files a user may put in place of
// developer.sim, each in a process of its own so that its peak memory is its
// own. Prints the time to load, the time to paint the first page and the
// peak resident memory above what the process held before the load.

#include "LogPane.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <chrono>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using TClock = std::chrono::steady_clock;

struct TCase {
    const char* Name;
    std::function<QByteArray()> Content;
};

long PeakKilobytes() {
    rusage Usage{};
    getrusage(RUSAGE_SELF, &Usage);
    return Usage.ru_maxrss;
}

double SecondsSince(TClock::time_point Start) {
    return std::chrono::duration<double>(TClock::now() - Start).count();
}

void Run(const TCase& Case, int Argc, char** Argv) {
    const QString Path = QDir::temp().filePath(
        QStringLiteral("loadfile-bench-%1.sim").arg(QCoreApplication::applicationPid()));
    {
        const QByteArray Bytes = Case.Content();
        QFile File(Path);
        if (!File.open(QIODevice::WriteOnly) || File.write(Bytes) != Bytes.size())
            return;
    }
    QApplication App(Argc, Argv);
    TLogPane Pane;
    Pane.resize(367, 356);
    Pane.show();
    App.processEvents();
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

QByteArray Repeated(const char* Piece, qsizetype Times) {
    return QByteArray(Piece).repeated(Times);
}

} // namespace

int main(int Argc, char** Argv) {
    constexpr qsizetype Million = 1000000;
    const TCase Cases[] = {
        {"20 million empty lines", [] { return QByteArray(20 * Million, '\n'); }},
        {"20 million short lines", [] { return Repeated("ab12\n", 20 * Million); }},
        {"5 MB line without blanks", [] { return QByteArray(5 << 20, 'x'); }},
        {"5 MB line of words", [] { return Repeated("word ", 1 << 20); }},
        {"50 MB line without blanks", [] { return QByteArray(50 << 20, 'x'); }},
    };
    for (const TCase& Case : Cases) {
        std::fflush(stdout);
        const pid_t Child = fork();
        if (Child == 0) {
            Run(Case, Argc, Argv);
            std::fflush(stdout);
            _exit(0);
        }
        int Status = 0;
        waitpid(Child, &Status, 0);
    }
    return 0;
}
