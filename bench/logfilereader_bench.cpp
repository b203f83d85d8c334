// logfilereader-bench: ReadLogFile over contents of about 50 MB each (one
// long line and many short lines, plain text and RTF). Prints the best of
// several rounds of each as MB/s of input.

#include "LogFileReader.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace {

constexpr int Rounds = 5;
constexpr std::size_t TargetSize = 50u << 20;
constexpr double Megabyte = 1 << 20;

QByteArray Repeat(const std::string& Head, const std::string& Piece, const std::string& Tail) {
    std::string Bytes = Head;
    Bytes.reserve(TargetSize + Piece.size() + Tail.size());
    while (Bytes.size() < TargetSize)
        Bytes += Piece;
    Bytes += Tail;
    return QByteArray(Bytes.data(), static_cast<qsizetype>(Bytes.size()));
}

void Measure(const char* Name, const QByteArray& Content) {
    double Best = 1e30;
    std::size_t Lines = 0;
    for (int Round = 0; Round < Rounds; ++Round) {
        const auto Start = std::chrono::steady_clock::now();
        const TLoadedLog Log = ReadLogFile(Content, 0x00FFFFFF);
        const std::chrono::duration<double> Took = std::chrono::steady_clock::now() - Start;
        Best = std::min(Best, Took.count());
        Lines = Log.Lines.size();
    }
    std::printf("%-34s %8.1f MB  %9zu lines  %8.1f MB/s\n", Name, Content.size() / Megabyte, Lines,
                Content.size() / Megabyte / Best);
}

} // namespace

int main() {
    const std::string RtfHead =
        "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 MS Sans "
        "Serif;}}{\\colortbl;\\red251\\green251\\blue0;\\red1\\green255\\blue0;}";
    Measure("plain, one line, ASCII", Repeat("", "0123456789abcdef", ""));
    Measure("plain, one line, Windows-1251", Repeat("", "\xcf\xf0\xe8\xe2\xe5\xf2 ", ""));
    Measure("plain, short lines, UTF-8",
            Repeat("", "\xd0\x9d\xd0\xb5\xd1\x83\xd0\xb4\xd0\xb0\xd1\x87\xd0\xb0 12\r\n", ""));
    Measure("rtf, one line", Repeat(RtfHead + "\\cf1 ", "0123456789abcdef", "}"));
    Measure("rtf, coloured log lines",
            Repeat(RtfHead, "\\cf1 \\'cd\\'e5\\'f3\\'e4\\'e0\\'f7\\'e0 1\\par\\cf2 Ok 2\\par\r\n",
                   "}"));
    return 0;
}
