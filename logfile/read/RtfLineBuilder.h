#pragma once

#include "base/Colour.h"
#include "logfile/line/LineSink.h"
#include "logfile/read/UnitBuffer.h"
#include "text/CodePoints.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

// Collects the characters of an RTF file's body into a line and its colour
// runs, in buffers that live for the whole read; only a finished line is
// copied out, to Sink.
class TRtfLineBuilder {
public:
    // Runs store int offsets; a longer line is broken so that they cannot
    // overflow.
    static constexpr std::size_t MaxLineLength = std::numeric_limits<int>::max() - 1;

    explicit TRtfLineBuilder(TLineSink& Sink) : Sink(Sink) {}

    bool Empty() const { return Units.Empty(); }
    // Lines handed on so far.
    std::uint64_t Breaks() const { return BreakCount; }

    // Bytes that stand for themselves (the tab, ASCII from the space on).
    void AppendLatin1(const char* Bytes, std::size_t Count, TColour Colour) {
        while (Count > 0) {
            if (Units.Size() >= MaxLineLength)
                Break();
            const std::size_t Length = std::min(Count, MaxLineLength - Units.Size());
            OpenRun(Length, Colour);
            Units.AppendBytes(Bytes, Length);
            Bytes += Length;
            Count -= Length;
        }
    }

    // A unit that is no half of a surrogate pair.
    void AppendPlainUnit(char16_t Unit, TColour Colour) {
        if (Units.Size() >= MaxLineLength)
            Break();
        OpenRun(1, Colour);
        Units.Push(Unit);
    }

    void Append(char16_t Unit, TColour Colour) {
        if (Units.Size() >= MaxLineLength)
            Break();
        // Both halves of a pair stay in one run even if a colour change fell
        // between them.
        const bool ContinuesPair =
            IsLowSurrogate(Unit) && !Units.Empty() && IsHighSurrogate(Units.Back());
        if (ContinuesPair)
            ++Runs.back().Length;
        else
            OpenRun(1, Colour);
        HasSurrogate = HasSurrogate || IsSurrogate(Unit);
        Units.Push(Unit);
    }

    // A code point, as one unit or a surrogate pair; past U+10FFFF, U+FFFD.
    void Append(char32_t Code, TColour Colour);

    // Hands the line on and starts the next.
    void Break();

    // Hands on the last line if it has no break; true if there was none.
    bool Finish() {
        const bool EndsWithBreak = Units.Empty();
        if (!EndsWithBreak)
            Break();
        return EndsWithBreak;
    }

private:
    void OpenRun(std::size_t Length, TColour Colour) {
        if (!Runs.empty() && Runs.back().Colour == Colour)
            Runs.back().Length += int(Length);
        else
            Runs.push_back({int(Units.Size()), int(Length), Colour});
    }

    void RepairSurrogates();

    TLineSink& Sink;
    TUnitBuffer Units;
    std::vector<TColourRun> Runs;
    bool HasSurrogate = false;
    std::uint64_t BreakCount = 0;
};
