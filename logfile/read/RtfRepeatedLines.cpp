/*
 * Replays a source line already read from the same entry state, and otherwise watches it being
 * read so that Close can keep its result for the next meeting.
 */
#include "logfile/read/RtfRepeatedLines.h"

const TCachedStretch* TRtfRepeatedLines::Meet(std::string_view Bytes, const TStretchState& Entry,
                                              const TMark& Start) {
    const std::uint64_t Hash = TRepeatedLineCache::HashOf(Bytes, Entry);
    const TCachedStretch* Known = Cache->Find(Hash, Bytes, Entry);
    if (Known == nullptr) {
        Watched.Open = true;
        Watched.EndOffset = Start.Offset + std::int64_t(Bytes.size());
        Watched.Hash = Hash;
        Watched.Entry = Entry;
        Watched.Start = Start;
        Watched.Bytes.assign(Bytes);
        return nullptr;
    }
    // A stretch that completed no line only changes state, which the caller restores from Exit.
    if (Known->GivesLine)
        Sink.Repeat(TRepeatedLineCache::SlotOf(Hash));
    return Known;
}

void TRtfRepeatedLines::Close(const TMark& Now, bool LineEmpty, const TStretchState& Exit) {
    Watched.Open = false;
    const std::uint64_t Breaks = Now.Breaks - Watched.Start.Breaks;
    // A backslash before the newline consumes it as a break, so Close comes at a later newline,
    // past EndOffset, and nothing is kept.
    if (Now.Offset != Watched.EndOffset || Now.StructureChanges != Watched.Start.StructureChanges ||
        Breaks > 1 || !LineEmpty)
        return;
    const TLineKey Key = Cache->Keep(Watched.Hash, Watched.Bytes, Watched.Entry, Exit, Breaks == 1);
    if (Breaks == 1)
        Sink.Remember(Key);
}
