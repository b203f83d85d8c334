// logfilereader-bench: the log reader over contents of about 50 MB each (one
// long line and many short lines, plain text and RTF), the lines handed to a
// sink that only counts them, so that the figure is the reader's own. Prints
// the best of several rounds of each as MB/s of input, beside the same for
// the whole-buffer reader the tests keep as their oracle.

#include "logfile/line/LineSink.h"
#include "logfile/read/LogFileReader.h"
#include "tests/logfile/oracle/WholeLogReader.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace {

constexpr int Rounds = 5;
constexpr std::size_t TargetSize = 50u << 20;
constexpr double Megabyte = 1 << 20;
constexpr TColour White = 0x00FFFFFF;

std::string Repeat(const std::string& Head, const std::string& Piece, const std::string& Tail) {
    std::string Bytes = Head;
    Bytes.reserve(TargetSize + Piece.size() + Tail.size());
    while (Bytes.size() < TargetSize)
        Bytes += Piece;
    Bytes += Tail;
    return Bytes;
}

class TCountingSink final : public TLineSink {
public:
    void Add(TRichLine&&) override { ++Lines; }
    void Remember(TLineKey) override {}
    void Repeat(TLineKey) override { ++Lines; }
    std::size_t Lines = 0;
};

// The best time of Rounds runs of Read, which returns the lines it read.
double BestSeconds(const std::function<std::size_t()>& Read, std::size_t& Lines) {
    double Best = 1e30;
    for (int Round = 0; Round < Rounds; ++Round) {
        const auto Start = std::chrono::steady_clock::now();
        Lines = Read();
        const std::chrono::duration<double> Took = std::chrono::steady_clock::now() - Start;
        Best = std::min(Best, Took.count());
    }
    return Best;
}

void Measure(const char* Name, const std::string& Content) {
    std::size_t Lines = 0;
    const double Streamed = BestSeconds(
        [&] {
            TMemoryByteSource Source(Content);
            TCountingSink Sink;
            ReadLog(Source, White, Sink);
            return Sink.Lines;
        },
        Lines);
    std::size_t WholeLines = 0;
    const QByteArray Bytes(Content.data(), qsizetype(Content.size()));
    const double Whole = BestSeconds(
        [&] { return WholeLogOracle::ReadLogFile(Bytes, White).Lines.size(); }, WholeLines);
    const double Size = double(Content.size()) / Megabyte;
    std::printf("%-34s %6.1f MB %9zu lines  %8.1f MB/s  (whole-buffer reader %7.1f MB/s)%s\n", Name,
                Size, Lines, Size / Streamed, Size / Whole,
                Lines == WholeLines ? "" : "  LINE COUNTS DIFFER");
}

} // namespace

int main() {
    const std::string RtfHead =
        "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 MS Sans "
        "Serif;}}{\\colortbl;\\red251\\green251\\blue0;\\red1\\green255\\blue0;}\r\n";
    const std::string Attempt = "\\cf1 \\'cd\\'e5 \\'f3\\'e4\\'e0\\'eb\\'ee\\'f1\\'fc "
                                "\\'f3\\'f1\\'ee\\'e2\\'e5\\'f0\\'f8\\'e5\\'ed\\'f1\\'f2\\'e2"
                                "\\'ee\\'e2\\'e0\\'f2\\'fc.";
    Measure("plain, one line, ASCII", Repeat("", "0123456789abcdef", ""));
    Measure("plain, one line, Windows-1251", Repeat("", "\xcf\xf0\xe8\xe2\xe5\xf2 ", ""));
    Measure("plain, short lines, UTF-8",
            Repeat("", "\xd0\x9d\xd0\xb5\xd1\x83\xd0\xb4\xd0\xb0\xd1\x87\xd0\xb0 12\r\n", ""));
    Measure("rtf, one line", Repeat(RtfHead + "\\cf1 ", "0123456789abcdef", "}"));
    Measure("rtf, two log lines per source line",
            Repeat(RtfHead, Attempt + " 1\\par\\cf2 Ok 2\\par\r\n", "}"));
    Measure("rtf, log lines as the pane saves them",
            Repeat(RtfHead, Attempt + " 1\\par\r\n\\cf2 Ok 2\\par\r\n", "}"));
    std::string Distinct = RtfHead;
    for (int Line = 0; Distinct.size() < TargetSize; ++Line)
        Distinct += Attempt + ' ' + std::to_string(Line) + "\\par\r\n";
    Measure("rtf, every log line a new one", Distinct + "}");
    return 0;
}
