#include "logfile/read/RtfLineBuilder.h"

void TRtfLineBuilder::Append(char32_t Code, TColour Colour) {
    if (Code > MaxCodePoint)
        Code = ReplacementCharacter;
    if (Code < FirstSupplementary) {
        Append(static_cast<char16_t>(Code), Colour);
        return;
    }
    const char32_t Offset = Code - FirstSupplementary;
    Append(static_cast<char16_t>(FirstSurrogate + (Offset >> 10)), Colour);
    Append(static_cast<char16_t>(FirstLowSurrogate + (Offset & 0x3FF)), Colour);
}

void TRtfLineBuilder::Break() {
    if (HasSurrogate)
        RepairSurrogates();
    Sink.Add(TRichLine{Units.Take(), Runs});
    Runs.clear();
    HasSurrogate = false;
    ++BreakCount;
}

// \u can name half of a pair without the other half; such a half becomes
// U+FFFD, which keeps the length and so the runs.
void TRtfLineBuilder::RepairSurrogates() {
    const std::size_t Size = Units.Size();
    for (std::size_t At = 0; At < Size; ++At) {
        const char16_t Unit = Units[At];
        if (IsHighSurrogate(Unit) && At + 1 < Size && IsLowSurrogate(Units[At + 1]))
            ++At;
        else if (IsSurrogate(Unit))
            Units[At] = char16_t(ReplacementCharacter);
    }
}
