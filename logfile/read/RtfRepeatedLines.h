#pragma once

#include "logfile/line/LineSink.h"
#include "logfile/read/RepeatedLineCache.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// The source lines of an RTF file met again. A line read for the first time
// is watched, and kept if reading it depended on nothing but its bytes and
// the state it began in; a line met again from the same state gives what it
// gave then, without being read.
class TRtfRepeatedLines {
public:
    // Where the reading stands: the file offset, the changes to groups,
    // destinations and tables so far, and the lines handed on.
    struct TMark {
        std::int64_t Offset = 0;
        std::uint64_t StructureChanges = 0;
        std::uint64_t Breaks = 0;
    };

    explicit TRtfRepeatedLines(TLineSink& Sink)
        : Sink(Sink), Cache(std::make_unique<TRepeatedLineCache>()) {}

    // Bytes is a source line, its '\n' included, about to be read from Entry
    // at Start. Read before from the same state: what it left, its line
    // repeated to the sink; otherwise nullptr, and the line is watched.
    const TCachedStretch* Meet(std::string_view Bytes, const TStretchState& Entry,
                               const TMark& Start);

    bool Watching() const { return Watched.Open; }

    // At the '\n' that may end the watched line: it is kept if its reading
    // reached exactly that '\n', changed no group, destination or table on
    // the way, and left at most one line, finished (LineEmpty).
    void Close(const TMark& Now, bool LineEmpty, const TStretchState& Exit);

    // What the kept lines gave depends on the tables: when one changes they
    // are read anew.
    void Forget() { Cache->Clear(); }

private:
    struct TWatchedLine {
        bool Open = false;
        std::int64_t EndOffset = 0; // file offset just past its '\n'
        std::uint64_t Hash = 0;
        TStretchState Entry;
        TMark Start;
        std::string Bytes;
    };

    TLineSink& Sink;
    std::unique_ptr<TRepeatedLineCache> Cache;
    TWatchedLine Watched;
};
