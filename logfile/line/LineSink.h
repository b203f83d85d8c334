#pragma once

#include "logfile/line/RichLine.h"

#include <cstdint>

// A name for a line a reader expects to meet again.
using TLineKey = std::uint32_t;
inline constexpr TLineKey LineKeyCount = 4096;

// Where a reader puts the lines it reads, in order. A log repeats a handful
// of lines millions of times; a reader that knows a line is the same as one
// before says so with Repeat, and the sink need not look at its text again.
class TLineSink {
public:
    // The next line.
    virtual void Add(TRichLine&& Line) = 0;
    // The line last added is from now on what Repeat(Key) stands for, until
    // Key is remembered for another line. Key < LineKeyCount.
    virtual void Remember(TLineKey Key) = 0;
    // The next line is the one remembered as Key.
    virtual void Repeat(TLineKey Key) = 0;

protected:
    ~TLineSink() = default;
};
