#include "logfile/read/PlainTextReader.h"

#include "logfile/read/RepeatedLineCache.h"
#include "logfile/read/UnitBuffer.h"
#include "text/CodePoints.h"
#include "text/TextDecoding.h"

#include <limits>
#include <memory>
#include <vector>

namespace {

// Runs store int offsets; a longer line is cut into pieces of this size.
constexpr std::size_t MaxLineLength = std::numeric_limits<int>::max();
// Longer lines are seldom repeated and are not worth keeping a copy of.
constexpr std::size_t MaxCachedUnits = MaxCachedStretch / sizeof(char16_t);
// A UTF-8 sequence or a UTF-16 pair is never longer.
constexpr std::size_t LongestSequence = 4;

constexpr char16_t ByteOrderMark = 0xFEFF;

bool IsBreak(char16_t Unit) {
    return Unit == u'\n' || Unit == u'\r';
}

// Gathers decoded units into lines; a line met before is handed on as a
// repeat.
class TPlainLines {
public:
    TPlainLines(TColour Colour, TLineSink& Sink)
        : Colour(Colour), Sink(Sink), Cache(std::make_unique<TRepeatedLineCache>()) {}

    void Add(char16_t Unit) {
        if (AtTextStart) {
            AtTextStart = false;
            // A mark that opens the decoded text is dropped, as Qt's UTF-8
            // decoder drops it: a file that begins with two marks shows
            // neither.
            if (Unit == ByteOrderMark)
                return;
        }
        if (AfterReturn) {
            AfterReturn = false;
            if (Unit == u'\n')
                return;
        }
        if (IsBreak(Unit)) {
            EndLine();
            AfterReturn = Unit == u'\r';
            EndsWithBreak = true;
            return;
        }
        if (Units.Size() >= MaxLineLength)
            EndLine();
        Units.Push(Unit);
        EndsWithBreak = false;
    }

    // ASCII without line breaks, the bulk of most files.
    void AddAscii(const char* Bytes, std::size_t Count) {
        if (Count == 0)
            return;
        Add(static_cast<unsigned char>(*Bytes));
        for (++Bytes, --Count; Count > 0;) {
            if (Units.Size() >= MaxLineLength)
                EndLine();
            const std::size_t Length = std::min(Count, MaxLineLength - Units.Size());
            Units.AppendBytes(Bytes, Length);
            Bytes += Length;
            Count -= Length;
        }
    }

    void AddCode(char32_t Code) {
        if (Code < FirstSupplementary) {
            Add(char16_t(Code));
            return;
        }
        const char32_t Offset = Code - FirstSupplementary;
        Add(char16_t(FirstSurrogate + (Offset >> 10)));
        Add(char16_t(FirstLowSurrogate + (Offset & 0x3FF)));
    }

    bool Finish() {
        if (!EndsWithBreak)
            EndLine();
        return EndsWithBreak;
    }

private:
    void EndLine() {
        if (Units.Size() > MaxCachedUnits) {
            Sink.Add(Line());
            return;
        }
        const std::string_view Bytes = Units.Bytes();
        const std::uint64_t Hash = TRepeatedLineCache::HashOf(Bytes, {});
        if (Cache->Find(Hash, Bytes, {}) != nullptr) {
            Sink.Repeat(TRepeatedLineCache::SlotOf(Hash));
            Units.Clear();
            return;
        }
        const TLineKey Key = Cache->Keep(Hash, Bytes, {}, {}, true);
        Sink.Add(Line());
        Sink.Remember(Key);
    }

    TRichLine Line() {
        const int Length = int(Units.Size());
        TRichLine Made{Units.Take(), {}};
        if (Length > 0)
            Made.Runs.push_back({0, Length, Colour});
        return Made;
    }

    TColour Colour;
    TLineSink& Sink;
    std::unique_ptr<TRepeatedLineCache> Cache;
    TUnitBuffer Units;
    bool AtTextStart = true;
    bool AfterReturn = false;
    bool EndsWithBreak = true; // also for an empty text
};

// Where the decoders stand: the bytes read and not yet decoded.
class TDecoding {
public:
    TDecoding(TInputWindow& In, TPlainLines& Lines) : In(In), Lines(Lines) {}

    // Windows-1251: one unit per byte.
    void Cp1251() {
        while (In.Ensure(1)) {
            for (const char* At = In.Begin(); At < In.End(); ++At)
                Lines.Add(char16_t(Cp1251ToUnicode(static_cast<unsigned char>(*At))));
            In.ConsumeTo(In.End());
        }
    }

    // UTF-8 where each byte that starts no valid sequence gives U+FFFD.
    void Utf8() {
        while (In.Ensure(LongestSequence)) {
            const std::string_view Bytes(In.Begin(), In.Available());
            // A sequence is decoded once all of it is at hand (or the file
            // has ended), so that none is cut between two reads.
            const std::size_t Until =
                In.Exhausted() ? Bytes.size() : Bytes.size() - (LongestSequence - 1);
            std::size_t At = 0;
            while (At < Until) {
                const std::size_t Ascii = AsciiRun(Bytes, At);
                if (Ascii > At) {
                    AddAsciiWithBreaks(Bytes.substr(At, Ascii - At));
                    At = Ascii;
                    continue;
                }
                const std::size_t Length = Utf8SequenceLength(Bytes, At);
                if (Length == 0) {
                    Lines.Add(ReplacementCharacter);
                    ++At;
                    continue;
                }
                Lines.AddCode(DecodeSequence(Bytes.substr(At, Length)));
                At += Length;
            }
            In.Consume(At);
        }
    }

    // UTF-16 of either byte order; an unpaired surrogate gives U+FFFD and an
    // odd byte at the end is dropped.
    void Utf16(bool BigEndian) {
        while (In.Ensure(LongestSequence)) {
            const char* At = In.Begin();
            const char* const End = In.End();
            const auto UnitAt = [BigEndian](const char* Byte) -> char16_t {
                const auto First = static_cast<unsigned char>(Byte[0]);
                const auto Second = static_cast<unsigned char>(Byte[1]);
                return BigEndian ? char16_t(First << 8 | Second) : char16_t(Second << 8 | First);
            };
            const auto Left = [&] { return std::size_t(End - At); };
            while (Left() >= LongestSequence || (In.Exhausted() && Left() >= 2)) {
                const char16_t Unit = UnitAt(At);
                At += 2;
                if (!IsSurrogate(Unit)) {
                    Lines.Add(Unit);
                    continue;
                }
                if (IsHighSurrogate(Unit) && Left() >= 2) {
                    const char16_t Next = UnitAt(At);
                    if (IsLowSurrogate(Next)) {
                        Lines.Add(Unit);
                        Lines.Add(Next);
                        At += 2;
                        continue;
                    }
                }
                Lines.Add(ReplacementCharacter);
            }
            In.ConsumeTo(At);
            if (In.Exhausted() && Left() < 2)
                return;
        }
    }

    // ASCII up to the first other byte; false when the file ends first.
    bool AsciiUntilOther() {
        while (In.Ensure(1)) {
            const std::string_view Bytes(In.Begin(), In.Available());
            const std::size_t Ascii = AsciiRun(Bytes, 0);
            AddAsciiWithBreaks(Bytes.substr(0, Ascii));
            In.Consume(Ascii);
            if (Ascii < Bytes.size())
                return true;
        }
        return false;
    }

private:
    static std::size_t AsciiRun(std::string_view Bytes, std::size_t At) {
        while (At < Bytes.size() && static_cast<unsigned char>(Bytes[At]) < 0x80)
            ++At;
        return At;
    }

    void AddAsciiWithBreaks(std::string_view Ascii) {
        std::size_t Start = 0;
        for (std::size_t At = 0; At < Ascii.size(); ++At) {
            if (Ascii[At] != '\n' && Ascii[At] != '\r')
                continue;
            Lines.AddAscii(Ascii.data() + Start, At - Start);
            Lines.Add(char16_t(Ascii[At]));
            Start = At + 1;
        }
        Lines.AddAscii(Ascii.data() + Start, Ascii.size() - Start);
    }

    // The code point of a valid sequence of 2 to 4 bytes.
    static char32_t DecodeSequence(std::string_view Sequence) {
        const auto Byte = [&](std::size_t At) {
            return char32_t(static_cast<unsigned char>(Sequence[At]));
        };
        switch (Sequence.size()) {
        case 2:
            return (Byte(0) & 0x1F) << 6 | (Byte(1) & 0x3F);
        case 3:
            return (Byte(0) & 0x0F) << 12 | (Byte(1) & 0x3F) << 6 | (Byte(2) & 0x3F);
        default:
            return (Byte(0) & 0x07) << 18 | (Byte(1) & 0x3F) << 12 | (Byte(2) & 0x3F) << 6 |
                   (Byte(3) & 0x3F);
        }
    }

    TInputWindow& In;
    TPlainLines& Lines;
};

// Whether the file from Offset on is valid UTF-8, read through a window of
// its own so that the reading stays where it is.
bool RestIsValidUtf8(TByteSource& Source, std::int64_t Offset, std::size_t ReadSize) {
    TInputWindow Scan(Source, LongestSequence, ReadSize, Offset);
    while (Scan.Ensure(LongestSequence)) {
        const std::string_view Bytes(Scan.Begin(), Scan.Available());
        const std::size_t Valid = ValidUtf8PrefixLength(Bytes);
        // What fails within the last few bytes may be a sequence the next
        // read completes.
        if (Valid < Bytes.size() && (Scan.Exhausted() || Bytes.size() - Valid >= LongestSequence))
            return false;
        Scan.Consume(Valid);
    }
    return true;
}

} // namespace

bool ReadPlainTextLog(TInputWindow& In, TByteSource& Source, std::size_t ReadSize, TColour Colour,
                      TLineSink& Sink) {
    TPlainLines Lines(Colour, Sink);
    TDecoding Decoding(In, Lines);
    In.Ensure(3);
    const TByteOrderMark Mark = DetectByteOrderMark(std::string_view(In.Begin(), In.Available()));
    In.Consume(ByteOrderMarkLength(Mark));
    switch (Mark) {
    case TByteOrderMark::Utf8:
        Decoding.Utf8();
        break;
    case TByteOrderMark::Utf16LE:
        Decoding.Utf16(false);
        break;
    case TByteOrderMark::Utf16BE:
        Decoding.Utf16(true);
        break;
    case TByteOrderMark::None:
        // ASCII reads the same either way; the first other byte decides.
        if (Decoding.AsciiUntilOther()) {
            if (RestIsValidUtf8(Source, In.OffsetOf(In.Begin()), ReadSize))
                Decoding.Utf8();
            else
                Decoding.Cp1251();
        }
        break;
    }
    return Lines.Finish();
}
