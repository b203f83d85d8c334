#include "logfile/read/RtfReader.h"

#include "logfile/read/RtfLineBuilder.h"
#include "logfile/read/RtfRepeatedLines.h"
#include "logfile/read/RtfWords.h"
#include "text/AsciiText.h"
#include "text/CodePoints.h"
#include "text/TextDecoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

namespace {

constexpr std::string_view RtfSignature = "{\\rtf";

// Real documents nest a few dozen groups deep; deeper groups are skipped as a
// whole so that a file of braces costs no memory.
constexpr std::size_t MaxGroupDepth = 1024;
// Enough for any real document; more entries are ignored so that a table
// cannot grow without bound.
constexpr std::size_t MaxColourTableSize = 32768;
constexpr std::size_t MaxFontTableSize = 32768;
// The widest fallback of a \u character that a writer has a reason to emit.
constexpr int MaxUnicodeFallback = 16;
constexpr int DefaultUnicodeFallback = 1;
constexpr int MaxColourComponent = 255;

constexpr int CyrillicCodePage = 1251;
constexpr int WesternCodePage = 1252;
// Without \ansicpg, 8-bit text is taken as the code page the program's users
// write in, the same assumption as for plain-text files.
constexpr int DefaultCodePage = CyrillicCodePage;
constexpr int CyrillicCharset = 204;

constexpr char16_t NonBreakingSpace = 0x00A0;
constexpr char16_t NonBreakingHyphen = 0x2011;
constexpr int UnicodeParameterWrap = 0x10000;

// The first letters of a control word that are kept; any longer word is one
// the reader does not know, so the rest need only be counted.
constexpr std::size_t KeptWordLetters = LongestRtfWord + 1;
// "\bin" and its digits are read before its data is skipped.
constexpr std::string_view BinaryWord = "bin";

// What a byte of body text does, looked up once per byte.
enum class TTextByte : std::uint8_t {
    Shown,    // the tab and ASCII from the space on: the character itself
    EightBit, // 0x80 .. 0xFF: a character of the code page
    Newline,  // layout of the source, and where a source line begins
    Return,   // layout of the source
    Dropped,  // other control characters have no place in a line
    Special,  // '{', '}' or '\': ends the text
};

constexpr auto TextBytes = [] {
    std::array<TTextByte, 256> Kinds{};
    for (int Byte = 0; Byte < 256; ++Byte) {
        TTextByte Kind = TTextByte::Shown;
        if (Byte >= 0x80)
            Kind = TTextByte::EightBit;
        else if (Byte == '\n')
            Kind = TTextByte::Newline;
        else if (Byte == '\r')
            Kind = TTextByte::Return;
        else if (Byte < 0x20 && Byte != '\t')
            Kind = TTextByte::Dropped;
        else if (Byte == '{' || Byte == '}' || Byte == '\\')
            Kind = TTextByte::Special;
        Kinds[std::size_t(Byte)] = Kind;
    }
    return Kinds;
}();

TTextByte KindOf(char Byte) {
    return TextBytes[static_cast<unsigned char>(Byte)];
}

// The upper halves of the two code pages as UTF-16 units, made once.
using TUpperHalf = std::array<char16_t, 128>;

TUpperHalf UpperHalfOf(char32_t (*ToUnicode)(unsigned char)) {
    TUpperHalf Units{};
    for (std::size_t Index = 0; Index < Units.size(); ++Index)
        Units[Index] = char16_t(ToUnicode(static_cast<unsigned char>(0x80 + Index)));
    return Units;
}

const TUpperHalf& UpperHalf(int CodePage) {
    static const TUpperHalf Cyrillic = UpperHalfOf(Cp1251ToUnicode);
    static const TUpperHalf Western = UpperHalfOf(Cp1252ToUnicode);
    return CodePage == WesternCodePage ? Western : Cyrillic;
}

enum class TDestination : std::uint8_t { Body, FontTable, ColourTable };

struct TGroupState {
    TDestination Destination = TDestination::Body;
    int ColourIndex = 0;
    int Font = 0;
    int UnicodeFallback = DefaultUnicodeFallback;
};

// A colour table entry without components is "auto", the default colour.
using TColourEntry = std::optional<TColour>;

class TRtfReader {
public:
    TRtfReader(TInputWindow& In, TColour DefaultColour, TLineSink& Sink)
        : In(In), DefaultColour(DefaultColour), Lines(Sink), Repeats(Sink) {
        TakeWindow();
    }

    bool Read() {
        for (;;) {
            if (Pos == End && !Fill(1))
                break;
            const char Byte = *Pos;
            if (Byte == '{') {
                ++Pos;
                OpenGroup();
            } else if (Byte == '}') {
                ++Pos;
                if (!CloseGroup())
                    break;
            } else if (Byte == '\\') {
                ++Pos;
                // A backslash as the very last byte is nothing.
                if (Pos == End && !Fill(1))
                    break;
                ReadControl();
            } else {
                ReadText();
            }
        }
        In.ConsumeTo(Pos);
        return Lines.Finish();
    }

private:
    // ---- The input

    void TakeWindow() {
        Pos = In.Begin();
        End = In.End();
    }

    // Makes Wanted bytes available from Pos where the file has them; false
    // when none are left.
    bool Fill(std::size_t Wanted) {
        In.ConsumeTo(Pos);
        const bool Any = In.Ensure(Wanted);
        TakeWindow();
        return Any;
    }

    // The next byte without consuming it, or -1 at the end of the input.
    int Peek() {
        if (Pos == End && !Fill(1))
            return -1;
        return static_cast<unsigned char>(*Pos);
    }

    // Tokens other than braces and text count for nothing inside a skipped
    // group or before the document's group opens.
    bool Ignoring() const { return SkippedDepth > 0 || Groups.empty(); }

    // A control word or symbol taken as a character of a \u fallback.
    bool TakenAsFallback() {
        if (FallbackLeft == 0)
            return false;
        --FallbackLeft;
        return true;
    }

    // ---- Groups

    void OpenGroup() {
        FallbackLeft = 0;
        ++StructureChanges;
        if (SkippedDepth > 0 || Groups.size() >= MaxGroupDepth) {
            ++SkippedDepth;
            return;
        }
        Groups.push_back(Groups.empty() ? TGroupState{} : Groups.back());
    }

    // False once the document's outermost group has closed.
    bool CloseGroup() {
        FallbackLeft = 0;
        ++StructureChanges;
        if (SkippedDepth > 0) {
            --SkippedDepth;
            return true;
        }
        if (Groups.empty())
            return true;
        const TGroupState Closed = Groups.back();
        Groups.pop_back();
        if (Closed.Destination == TDestination::FontTable)
            DefiningFont.reset();
        return !Groups.empty();
    }

    // The root group is the document itself and is never skipped.
    void SkipCurrentGroup() {
        ++StructureChanges;
        if (Groups.size() <= 1)
            return;
        const TDestination Destination = Groups.back().Destination;
        Groups.pop_back();
        SkippedDepth = 1;
        if (Destination == TDestination::FontTable && Groups.back().Destination != Destination)
            DefiningFont.reset();
    }

    TGroupState& State() { return Groups.back(); }
    bool InBody() const { return Groups.back().Destination == TDestination::Body; }

    // ---- Text

    void ReadText() {
        if (Ignoring()) {
            SkipText();
            return;
        }
        if (!InBody()) {
            ReadTableText();
            return;
        }
        ReadBodyText();
    }

    // Text inside a skipped group, up to the next brace or backslash.
    void SkipText() {
        for (;;) {
            while (Pos < End && KindOf(*Pos) != TTextByte::Special)
                ++Pos;
            if (Pos < End || !Fill(1))
                return;
        }
    }

    // Text of the font or colour table: only its semicolons count.
    void ReadTableText() {
        while (Peek() >= 0) {
            const TTextByte Kind = KindOf(*Pos);
            if (Kind == TTextByte::Special)
                return;
            const unsigned char Byte = static_cast<unsigned char>(*Pos++);
            if (Kind == TTextByte::Newline || Kind == TTextByte::Return)
                continue;
            if (!TakenAsFallback())
                HandleByte(Byte, false);
        }
    }

    void ReadBodyText() {
        const TColour Colour = CurrentColour();
        for (;;) {
            if (Pos == End && !Fill(1))
                return;
            const TTextByte Kind = KindOf(*Pos);
            if (Kind == TTextByte::Special) {
                // \'xx, most of the text of a Cyrillic log, without leaving
                // the text.
                if (!ReadHexInText(Colour))
                    return;
                continue;
            }
            // Line ends in the source are layout, not text, and do not count
            // as fallback characters either.
            if (Kind == TTextByte::Return) {
                ++Pos;
                continue;
            }
            if (Kind == TTextByte::Newline) {
                ++Pos;
                AtSourceLineStart();
                // Lines taken from the cache may have left another colour.
                return;
            }
            if (TakenAsFallback()) {
                ++Pos;
                continue;
            }
            if (Kind == TTextByte::Shown) {
                const char* RunEnd = Pos + 1;
                while (RunEnd < End && KindOf(*RunEnd) == TTextByte::Shown)
                    ++RunEnd;
                Lines.AppendLatin1(Pos, std::size_t(RunEnd - Pos), Colour);
                Pos = RunEnd;
            } else if (Kind == TTextByte::EightBit) {
                Lines.AppendPlainUnit(EightBitUnit(static_cast<unsigned char>(*Pos)), Colour);
                ++Pos;
            } else {
                ++Pos; // dropped
            }
        }
    }

    // At a special byte of body text: reads it if it begins a whole \'xx
    // escape, as the control symbol would be read; false for anything else.
    bool ReadHexInText(TColour Colour) {
        if (End - Pos < 4 || Pos[0] != '\\' || Pos[1] != '\'')
            return false;
        const int High = HexDigitValue(Pos[2]);
        const int Low = HexDigitValue(Pos[3]);
        if (High < 0 || Low < 0)
            return false;
        Pos += 4;
        if (TakenAsFallback())
            return true;
        const auto Byte = static_cast<unsigned char>(High << 4 | Low);
        if (Byte >= 0x80)
            Lines.AppendPlainUnit(EightBitUnit(Byte), Colour);
        else if (Byte >= 0x20 || Byte == '\t')
            Lines.AppendPlainUnit(Byte, Colour);
        return true;
    }

    // ---- Source lines met again

    TStretchState StretchState() const {
        const TGroupState& Group = Groups.back();
        return {Group.ColourIndex, Group.Font, Group.UnicodeFallback, FallbackLeft};
    }

    void Restore(const TStretchState& State) {
        TGroupState& Group = Groups.back();
        Group.ColourIndex = State.ColourIndex;
        Group.Font = State.Font;
        Group.UnicodeFallback = State.UnicodeFallback;
        FallbackLeft = State.FallbackLeft;
    }

    // Pos is just past a '\n' of body text. A source line that ends within
    // the lookahead and was read before from the same state gives what it
    // gave then; a new one is read and watched.
    void AtSourceLineStart() {
        if (Repeats.Watching())
            Repeats.Close(Mark(), Lines.Empty(), StretchState());
        if (!Lines.Empty())
            return;
        for (;;) {
            if (!Fill(MaxCachedStretch))
                return;
            const auto* Newline = static_cast<const char*>(
                std::memchr(Pos, '\n', std::min(std::size_t(End - Pos), MaxCachedStretch)));
            if (Newline == nullptr)
                return;
            const std::string_view Bytes(Pos, std::size_t(Newline + 1 - Pos));
            const TCachedStretch* Known = Repeats.Meet(Bytes, StretchState(), Mark());
            if (Known == nullptr)
                return;
            Restore(Known->Exit);
            Pos += Bytes.size();
        }
    }

    TRtfRepeatedLines::TMark Mark() const {
        return {In.OffsetOf(Pos), StructureChanges, Lines.Breaks()};
    }

    // What the kept source lines gave depends on the tables; when one
    // changes they are read anew.
    void TablesChanged() {
        ++StructureChanges;
        Repeats.Forget();
        CodePageKnown = false;
    }

    // ---- Control words and symbols

    void ReadControl() {
        const unsigned char First = static_cast<unsigned char>(*Pos);
        if (!IsAsciiLetter(*Pos)) {
            ++Pos;
            ReadControlSymbol(First);
            return;
        }
        std::array<char, KeptWordLetters> Kept;
        std::size_t Letters = 0;
        for (int Byte = Peek(); Byte >= 0 && IsAsciiLetter(char(Byte)); Byte = Peek()) {
            if (Letters < Kept.size())
                Kept[Letters] = char(Byte);
            ++Letters;
            ++Pos;
        }
        const std::string_view Word(Kept.data(), std::min(Letters, Kept.size()));

        bool HasParameter = false;
        int Parameter = 0;
        ReadParameter(HasParameter, Parameter);
        if (Peek() == ' ')
            ++Pos;
        if (Word == BinaryWord && Parameter > 0) {
            SkipBytes(std::uint64_t(Parameter));
            ++StructureChanges;
        }
        if (Ignoring() || TakenAsFallback())
            return;
        const TRtfWord Known = Letters <= LongestRtfWord ? RtfWordOf(Word) : TRtfWord{};
        HandleControlWord(Known, HasParameter, HasParameter ? Parameter : 0);
    }

    void ReadParameter(bool& HasParameter, int& Parameter) {
        bool Negative = false;
        if (Peek() == '-') {
            Fill(2);
            if (End - Pos >= 2 && IsAsciiDigit(Pos[1])) {
                Negative = true;
                ++Pos;
            }
        }
        int Byte = Peek();
        if (Byte < 0 || !IsAsciiDigit(char(Byte)))
            return;
        // Every digit is consumed, but the value saturates instead of
        // overflowing.
        constexpr std::int64_t Limit = std::numeric_limits<int>::max();
        std::int64_t Value = 0;
        for (; Byte >= 0 && IsAsciiDigit(char(Byte)); Byte = Peek()) {
            Value = std::min(Limit, Value * 10 + (Byte - '0'));
            ++Pos;
        }
        HasParameter = true;
        Parameter = static_cast<int>(Negative ? -Value : Value);
    }

    // \binN data, never read as RTF; it may run past the end.
    void SkipBytes(std::uint64_t Count) {
        while (Count > 0 && Peek() >= 0) {
            const std::size_t Here = std::size_t(std::min<std::uint64_t>(Count, End - Pos));
            Pos += Here;
            Count -= Here;
        }
    }

    void ReadControlSymbol(unsigned char Symbol) {
        if (Symbol == '\'') {
            Fill(2);
            const int High = Pos < End ? HexDigitValue(Pos[0]) : -1;
            const int Low = End - Pos >= 2 ? HexDigitValue(Pos[1]) : -1;
            if (High >= 0 && Low >= 0) {
                Pos += 2;
                if (!Ignoring() && !TakenAsFallback())
                    HandleByte(static_cast<unsigned char>(High << 4 | Low), true);
                return;
            }
            // A lone digit still belongs to the broken escape.
            if (High >= 0)
                ++Pos;
        }
        if (Ignoring() || TakenAsFallback())
            return;
        HandleControlSymbol(Symbol);
    }

    void HandleControlWord(const TRtfWord& Word, bool HasParameter, int Parameter) {
        switch (State().Destination) {
        case TDestination::FontTable:
            if (HandleFontTableWord(Word.Action, HasParameter, Parameter))
                return;
            break;
        case TDestination::ColourTable:
            if (HandleColourTableWord(Word.Action, Parameter))
                return;
            break;
        case TDestination::Body:
            break;
        }
        switch (Word.Action) {
        case TRtfWordAction::SkipGroup:
            SkipCurrentGroup();
            break;
        case TRtfWordAction::FontTable:
            ++StructureChanges;
            State().Destination = TDestination::FontTable;
            break;
        case TRtfWordAction::ColourTable:
            State().Destination = TDestination::ColourTable;
            ColourTable.clear();
            PendingColour = {};
            TablesChanged();
            break;
        case TRtfWordAction::Colour:
            State().ColourIndex = Parameter;
            break;
        case TRtfWordAction::Plain:
            State().ColourIndex = 0;
            State().Font = DefaultFont;
            break;
        case TRtfWordAction::Font:
            State().Font = Parameter;
            break;
        case TRtfWordAction::DefaultFont:
            DefaultFont = Parameter;
            State().Font = Parameter;
            TablesChanged();
            break;
        case TRtfWordAction::AnsiCodePage:
            if (Parameter == CyrillicCodePage || Parameter == WesternCodePage)
                DocumentCodePage = Parameter;
            TablesChanged();
            break;
        case TRtfWordAction::UnicodeCount:
            State().UnicodeFallback = std::clamp(Parameter, 0, MaxUnicodeFallback);
            break;
        case TRtfWordAction::Unicode:
            if (HasParameter)
                HandleUnicode(Parameter);
            break;
        case TRtfWordAction::Break:
            if (InBody())
                Lines.Break();
            break;
        case TRtfWordAction::Character:
            if (InBody())
                Emit(Word.Character);
            break;
        default:
            break;
        }
    }

    bool HandleFontTableWord(TRtfWordAction Action, bool HasParameter, int Parameter) {
        if (Action == TRtfWordAction::Font && HasParameter) {
            DefiningFont = Parameter;
            if (FontCodePages.size() < MaxFontTableSize)
                FontCodePages.emplace(Parameter, 0);
            TablesChanged();
            return true;
        }
        if (!DefiningFont)
            return Action == TRtfWordAction::FontCharset || Action == TRtfWordAction::FontCodePage;
        const auto Defined = FontCodePages.find(*DefiningFont);
        if (Action == TRtfWordAction::FontCharset) {
            if (Defined != FontCodePages.end())
                Defined->second = Parameter == CyrillicCharset ? CyrillicCodePage : 0;
            TablesChanged();
            return true;
        }
        if (Action == TRtfWordAction::FontCodePage) {
            if (Defined != FontCodePages.end() &&
                (Parameter == CyrillicCodePage || Parameter == WesternCodePage))
                Defined->second = Parameter;
            TablesChanged();
            return true;
        }
        return false;
    }

    bool HandleColourTableWord(TRtfWordAction Action, int Parameter) {
        const int Shift = Action == TRtfWordAction::Red     ? 0
                          : Action == TRtfWordAction::Green ? 8
                          : Action == TRtfWordAction::Blue  ? 16
                                                            : -1;
        if (Shift < 0)
            return false;
        const TColour Component =
            static_cast<TColour>(std::clamp(Parameter, 0, MaxColourComponent));
        PendingColour = (PendingColour.value_or(0) & ~(TColour(0xFF) << Shift)) | Component
                                                                                      << Shift;
        return true;
    }

    void HandleControlSymbol(unsigned char Symbol) {
        switch (Symbol) {
        case '\\':
        case '{':
        case '}':
            HandleByte(Symbol, false);
            break;
        case '~':
            Emit(NonBreakingSpace);
            break;
        case '_':
            Emit(NonBreakingHyphen);
            break;
        case '\t':
            Emit(u'\t');
            break;
        case '\r':
        case '\n':
            if (InBody())
                Lines.Break();
            break;
        case '*':
            // Every destination marked ignorable is one this reader does not
            // know.
            SkipCurrentGroup();
            break;
        default:
            // \- (optional hyphen) and the index and formula symbols show
            // nothing.
            break;
        }
    }

    void HandleUnicode(int Parameter) {
        // Writers give values above 32767 as negative 16-bit numbers.
        const std::int64_t Value =
            Parameter < 0 ? std::int64_t(Parameter) + UnicodeParameterWrap : Parameter;
        if (Value < 0)
            Emit(ReplacementCharacter);
        else
            Emit(static_cast<char32_t>(Value));
        FallbackLeft = State().UnicodeFallback;
    }

    void HandleByte(unsigned char Byte, bool Escaped) {
        switch (State().Destination) {
        case TDestination::ColourTable:
            if (Byte == ';' && !Escaped) {
                if (ColourTable.size() < MaxColourTableSize)
                    ColourTable.push_back(PendingColour);
                PendingColour = {};
                TablesChanged();
            }
            return;
        case TDestination::FontTable:
            if (Byte == ';' && !Escaped) {
                DefiningFont.reset();
                ++StructureChanges;
            }
            return;
        case TDestination::Body:
            break;
        }
        if (Byte >= 0x80)
            Emit(EightBitUnit(Byte));
        else
            Emit(static_cast<char32_t>(Byte));
    }

    // ---- Characters

    char16_t EightBitUnit(unsigned char Byte) {
        const int Font = Groups.back().Font;
        if (!CodePageKnown || Font != CodePageFont) {
            const auto Found = FontCodePages.find(Font);
            const int CodePage = Found != FontCodePages.end() && Found->second != 0
                                     ? Found->second
                                     : DocumentCodePage;
            FontUpperHalf = &UpperHalf(CodePage);
            CodePageFont = Font;
            CodePageKnown = true;
        }
        return (*FontUpperHalf)[Byte - 0x80];
    }

    TColour CurrentColour() const {
        const int Index = Groups.back().ColourIndex;
        if (Index < 0 || static_cast<std::size_t>(Index) >= ColourTable.size())
            return DefaultColour;
        return ColourTable[static_cast<std::size_t>(Index)].value_or(DefaultColour);
    }

    // Control characters other than the tab have no place in a line.
    void Emit(char32_t Code) {
        if (InBody() && (Code >= 0x20 || Code == u'\t'))
            Lines.Append(Code, CurrentColour());
    }
    void Emit(char16_t Unit) { Emit(static_cast<char32_t>(Unit)); }

    TInputWindow& In;
    const char* Pos = nullptr;
    const char* End = nullptr;

    TColour DefaultColour;
    TRtfLineBuilder Lines;

    std::vector<TGroupState> Groups;
    // Depth inside a group being skipped; its own state is not kept.
    std::uint64_t SkippedDepth = 0;
    // Characters of a \u fallback still to be dropped.
    int FallbackLeft = 0;

    std::vector<TColourEntry> ColourTable;
    TColourEntry PendingColour;
    // Font number -> code page (0: the document's).
    std::unordered_map<int, int> FontCodePages;
    std::optional<int> DefiningFont;
    int DefaultFont = 0;
    int DocumentCodePage = DefaultCodePage;

    // The code page of the font last looked up, so that 8-bit text costs a
    // table lookup, not a search of the font table.
    bool CodePageKnown = false;
    int CodePageFont = 0;
    const TUpperHalf* FontUpperHalf = nullptr;

    // Counts every change of group, destination or table, so that a source
    // line read for the cache can tell whether it made one.
    std::uint64_t StructureChanges = 0;
    TRtfRepeatedLines Repeats;
};

} // namespace

bool IsRtf(std::string_view Bytes) {
    return Bytes.starts_with(RtfSignature);
}

bool ReadRtfLog(TInputWindow& In, TColour DefaultColour, TLineSink& Sink) {
    return TRtfReader(In, DefaultColour, Sink).Read();
}
