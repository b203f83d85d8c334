#pragma once

// What the tests and the differential fuzz target share: a streamed read
// with a read's end wherever they choose, and the first difference between
// its lines and the oracle's.

#include "logfile/line/LineSink.h"
#include "logfile/read/LogFileReader.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace OracleComparison {

// A source whose first read ends at SplitAt, wherever the reader asked to
// read to.
class TSplitSource final : public TByteSource {
public:
    TSplitSource(std::string_view Bytes, std::size_t SplitAt) : Bytes(Bytes), SplitAt(SplitAt) {}

    std::size_t ReadAt(std::int64_t Offset, char* Into, std::size_t Size) override {
        if (std::size_t(Offset) < SplitAt)
            Size = std::min(Size, SplitAt - std::size_t(Offset));
        return TMemoryByteSource(Bytes).ReadAt(Offset, Into, Size);
    }

private:
    std::string_view Bytes;
    std::size_t SplitAt;
};

// Expands repeats into copies of the lines remembered; a repeat of a key
// never remembered throws.
class TExpandingSink final : public TLineSink {
public:
    void Add(TRichLine&& Line) override { Log.Lines.push_back(std::move(Line)); }
    void Remember(TLineKey Key) override {
        if (Key >= LineKeyCount || Log.Lines.empty())
            throw std::logic_error("remembered a key out of range or no line");
        Remembered[Key] = Log.Lines.back();
    }
    void Repeat(TLineKey Key) override { Log.Lines.push_back(Remembered.at(Key)); }

    TLoadedLog Log;
    std::map<TLineKey, TRichLine> Remembered;
};

// Bytes read with the first read ending at SplitAt and every later one
// ReadSize long (0: as long as the rest, so that the split is the only end).
inline TLoadedLog ReadSplit(std::string_view Bytes, std::size_t SplitAt, TColour DefaultColour,
                            std::size_t ReadSize = 0) {
    TSplitSource Source(Bytes, SplitAt);
    TExpandingSink Sink;
    Sink.Log.EndsWithBreak =
        ReadLog(Source, DefaultColour, Sink, {}, ReadSize == 0 ? Bytes.size() + 1 : ReadSize);
    return std::move(Sink.Log);
}

inline std::string Describe(const TRichLine& Line) {
    std::string Text = '"' + Line.Text.toStdString() + '"';
    for (const TColourRun& Run : Line.Runs)
        Text += " [" + std::to_string(Run.Start) + "+" + std::to_string(Run.Length) + " " +
                std::to_string(Run.Colour) + "]";
    return Text;
}

inline bool SameLine(const TRichLine& A, const TRichLine& B) {
    if (A.Text != B.Text || A.Runs.size() != B.Runs.size())
        return false;
    for (std::size_t Index = 0; Index < A.Runs.size(); ++Index)
        if (A.Runs[Index].Start != B.Runs[Index].Start ||
            A.Runs[Index].Length != B.Runs[Index].Length ||
            A.Runs[Index].Colour != B.Runs[Index].Colour)
            return false;
    return true;
}

// The first way in which Actual is not Expected, or nothing.
inline std::optional<std::string> FirstDifference(const TLoadedLog& Expected,
                                                  const TLoadedLog& Actual) {
    const std::size_t Common = std::min(Expected.Lines.size(), Actual.Lines.size());
    for (std::size_t Index = 0; Index < Common; ++Index)
        if (!SameLine(Expected.Lines[Index], Actual.Lines[Index]))
            return "line " + std::to_string(Index) + ": expected " +
                   Describe(Expected.Lines[Index]) + ", got " + Describe(Actual.Lines[Index]);
    if (Expected.Lines.size() != Actual.Lines.size())
        return std::to_string(Expected.Lines.size()) + " lines expected, got " +
               std::to_string(Actual.Lines.size());
    if (Expected.EndsWithBreak != Actual.EndsWithBreak)
        return std::string("final break differs");
    return std::nullopt;
}

} // namespace OracleComparison
