#include "logfile/read/RepeatedLineCache.h"

#include <cstring>

namespace {

constexpr std::uint64_t Multiplier = 0x9E3779B97F4A7C15ull;
constexpr std::uint64_t SecondSeed = 0xC2B2AE3D27D4EB4Full;

std::uint64_t Word(const char* At) {
    std::uint64_t Value;
    std::memcpy(&Value, At, sizeof Value);
    return Value;
}

std::uint64_t Step(std::uint64_t Hash, std::uint64_t Value) {
    Hash = (Hash ^ Value) * Multiplier;
    return Hash ^ (Hash >> 32);
}

} // namespace

// Two independent lanes of a multiply-and-fold over 8-byte words, so that a
// line of a few hundred bytes costs a few dozen cycles: equal stretches are
// then compared byte by byte, so the hash only has to spread them over the
// slots.
std::uint64_t TRepeatedLineCache::HashOf(std::string_view Bytes, const TStretchState& Entry) {
    std::uint64_t First = Step(Bytes.size(), std::uint64_t(std::uint32_t(Entry.ColourIndex)) << 32 |
                                                 std::uint32_t(Entry.Font));
    std::uint64_t Second =
        Step(SecondSeed, std::uint64_t(std::uint32_t(Entry.UnicodeFallback)) << 32 |
                             std::uint32_t(Entry.FallbackLeft));
    const char* At = Bytes.data();
    std::size_t Left = Bytes.size();
    for (; Left >= 16; At += 16, Left -= 16) {
        First = Step(First, Word(At));
        Second = Step(Second, Word(At + 8));
    }
    if (Left >= 8) {
        First = Step(First, Word(At));
        At += 8;
        Left -= 8;
    }
    std::uint64_t Tail = 0;
    if (Left > 0) // an empty line's bytes may have no address at all
        std::memcpy(&Tail, At, Left);
    Second = Step(Second, Tail);
    return Step(First, Second);
}

TLineKey TRepeatedLineCache::Keep(std::uint64_t Hash, std::string_view Bytes,
                                  const TStretchState& Entry, const TStretchState& Exit,
                                  bool GivesLine) {
    const TLineKey Key = SlotOf(Hash);
    std::unique_ptr<TCachedStretch[]>& Page = Pages[Key / PageSize];
    if (!Page)
        Page.reset(new TCachedStretch[PageSize]);
    TCachedStretch& Slot = Page[Key % PageSize];
    Slot.Hash = Hash;
    Slot.Entry = Entry;
    Slot.Exit = Exit;
    Slot.Bytes.assign(Bytes); // a slot's buffer is reused: no allocation once warm
    Slot.Generation = Generation;
    Slot.GivesLine = GivesLine;
    return Key;
}

void TRepeatedLineCache::Clear() {
    if (++Generation != 0)
        return;
    // After 2^32 clears the numbers come round: every slot starts over.
    for (std::unique_ptr<TCachedStretch[]>& Page : Pages)
        if (Page)
            for (std::size_t Index = 0; Index < PageSize; ++Index)
                Page[Index].Generation = 0;
    Generation = 1;
}
