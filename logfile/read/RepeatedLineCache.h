#pragma once

#include "logfile/line/LineSink.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// The longest stretch of a file (a source line, its line end included) kept
// for reading again.
inline constexpr std::size_t MaxCachedStretch = 2048;

// The reader's state that decides what a stretch of a file gives, apart from
// the bytes themselves: for RTF the colour, font, \uc count and \u fallback
// still to skip; plain text has none (all zero).
struct TStretchState {
    std::int32_t ColourIndex = 0;
    std::int32_t Font = 0;
    std::int32_t UnicodeFallback = 0;
    std::int32_t FallbackLeft = 0;
    friend bool operator==(const TStretchState&, const TStretchState&) = default;
};

// A stretch of a file read before: its bytes and the state it was read
// from, what it left (the state after it, and at most one whole line), and
// the key that line was remembered under.
struct TCachedStretch {
    std::uint64_t Hash = 0;
    TStretchState Entry;
    TStretchState Exit;
    std::string Bytes;
    std::uint32_t Generation = 0; // the slot holds a stretch while this is the cache's
    bool GivesLine = false;
};

// Stretches of a file already read, found again by their bytes and state so
// that a log's millions of equal lines are read once each. Direct-mapped: a
// stretch goes into the slot its hash names, pushing out what was there; the
// slot's index is the key its line is remembered under in the sink.
class TRepeatedLineCache {
public:
    static constexpr std::size_t SlotCount = LineKeyCount;
    static_assert((SlotCount & (SlotCount - 1)) == 0);

    static std::uint64_t HashOf(std::string_view Bytes, const TStretchState& Entry);

    static TLineKey SlotOf(std::uint64_t Hash) { return TLineKey(Hash & (SlotCount - 1)); }

    // The stretch of exactly these bytes read from Entry, or nullptr.
    const TCachedStretch* Find(std::uint64_t Hash, std::string_view Bytes,
                               const TStretchState& Entry) const {
        const TLineKey Key = SlotOf(Hash);
        const std::unique_ptr<TCachedStretch[]>& Page = Pages[Key / PageSize];
        if (!Page)
            return nullptr;
        const TCachedStretch& Slot = Page[Key % PageSize];
        if (Slot.Generation != Generation || Slot.Hash != Hash || Slot.Entry != Entry ||
            Slot.Bytes.size() != Bytes.size() ||
            std::char_traits<char>::compare(Slot.Bytes.data(), Bytes.data(), Bytes.size()) != 0)
            return nullptr;
        return &Slot;
    }

    // Keeps a stretch; returns the key of its slot.
    TLineKey Keep(std::uint64_t Hash, std::string_view Bytes, const TStretchState& Entry,
                  const TStretchState& Exit, bool GivesLine);

    // Forgets every stretch (what they gave depends on tables that changed),
    // at once whatever the number of slots.
    void Clear();

private:
    // The slots in pages, each made when a stretch is first kept in it, so
    // that a file of a few distinct lines costs a few pages.
    static constexpr std::size_t PageSize = 64;
    std::array<std::unique_ptr<TCachedStretch[]>, SlotCount / PageSize> Pages;
    std::uint32_t Generation = 1;
};
