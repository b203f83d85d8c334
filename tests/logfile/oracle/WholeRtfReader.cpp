/*
 * Reads an RTF document held in one buffer and hands its visible text on as lines with colour
 * runs. A tokenizer cuts the bytes into tokens, the reader applies them to a stack of group
 * states, and a line builder gathers the resulting UTF-16 units until a break sends the line to
 * the sink. The font and colour tables fill as their groups are read and are consulted when a
 * character is emitted, so they affect only text that comes after them. Reading stops when the
 * root group closes or the input ends.
 */
#include "tests/logfile/oracle/WholeLogReader.h"

#include "text/TextDecoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>

namespace WholeLogOracle {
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

constexpr char16_t ReplacementCharacter = 0xFFFD;
constexpr char16_t NonBreakingSpace = 0x00A0;
constexpr char16_t NonBreakingHyphen = 0x2011;
constexpr char32_t MaxCodePoint = 0x10FFFF;
constexpr int UnicodeParameterWrap = 0x10000;

// Runs store int offsets; a longer line is broken so that they cannot overflow.
constexpr qsizetype MaxLineLength = std::numeric_limits<int>::max() - 1;

constexpr bool IsHighSurrogate(char16_t Unit) {
    return Unit >= 0xD800 && Unit <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char16_t Unit) {
    return Unit >= 0xDC00 && Unit <= 0xDFFF;
}

bool IsAsciiLetter(char Byte) {
    return (Byte >= 'a' && Byte <= 'z') || (Byte >= 'A' && Byte <= 'Z');
}
bool IsPrintableAscii(char Byte) {
    return Byte >= 0x20 && Byte < 0x7F;
}
bool IsAsciiDigit(char Byte) {
    return Byte >= '0' && Byte <= '9';
}

int HexValue(char Byte) {
    if (IsAsciiDigit(Byte))
        return Byte - '0';
    if (Byte >= 'a' && Byte <= 'f')
        return Byte - 'a' + 10;
    if (Byte >= 'A' && Byte <= 'F')
        return Byte - 'A' + 10;
    return -1;
}

// Collects characters into lines and colour runs.
class TLineBuilder {
public:
    explicit TLineBuilder(const TLineSink& Sink) : Sink(Sink) {}

    // Adds one UTF-16 unit, extending the last run where it can; the runs thus cover the text
    // without gaps and their lengths add up to its size.
    void Append(char16_t Unit, TColour Colour) {
        if (Text.size() >= MaxLineLength)
            Break();
        // Both halves of a pair stay in one run even if a colour change fell
        // between them.
        const bool ContinuesPair =
            IsLowSurrogate(Unit) && !Text.isEmpty() && IsHighSurrogate(Text.back().unicode());
        if (!Runs.empty() && (Runs.back().Colour == Colour || ContinuesPair))
            ++Runs.back().Length;
        else
            Runs.push_back({static_cast<int>(Text.size()), 1, Colour});
        Text.append(QChar(Unit));
    }

    // Printable ASCII, the bulk of most documents, in one step.
    void AppendAscii(std::string_view Ascii, TColour Colour) {
        while (!Ascii.empty()) {
            if (Text.size() >= MaxLineLength)
                Break();
            const auto Length = static_cast<qsizetype>(
                std::min<std::size_t>(Ascii.size(), MaxLineLength - Text.size()));
            if (!Runs.empty() && Runs.back().Colour == Colour)
                Runs.back().Length += static_cast<int>(Length);
            else
                Runs.push_back({static_cast<int>(Text.size()), static_cast<int>(Length), Colour});
            Text.append(QLatin1StringView(Ascii.data(), Length));
            Ascii.remove_prefix(static_cast<std::size_t>(Length));
        }
    }

    void Append(char32_t Code, TColour Colour) {
        if (Code > MaxCodePoint)
            Code = ReplacementCharacter;
        if (Code < 0x10000) {
            // The cast picks the overload for a single unit; without it the call would recurse
            // into this one.
            Append(static_cast<char16_t>(Code), Colour);
            return;
        }
        // U+1F600, for example, leaves the offset 0xF600, whose upper bits give 0xD83D and whose
        // lower ten give 0xDE00.
        const char32_t Offset = Code - 0x10000;
        Append(static_cast<char16_t>(0xD800 + (Offset >> 10)), Colour);
        Append(static_cast<char16_t>(0xDC00 + (Offset & 0x3FF)), Colour);
    }

    // Ends the current line, empty or not, so "a\par\par b" gives an empty line between a and b.
    void Break() {
        RepairSurrogates();
        Sink(TRichLine{std::move(Text), std::move(Runs)});
        // A moved-from string or vector has no promised content, so both are reset before the next
        // line starts.
        Text = QString();
        Runs.clear();
    }

    // Hands on the last line if it has no break; true if there was none.
    bool Finish() {
        // Text is empty both after a break and when nothing was ever emitted, so a document
        // without text returns true and adds no line.
        const bool EndsWithBreak = Text.isEmpty();
        if (!EndsWithBreak)
            Break();
        return EndsWithBreak;
    }

private:
    // \u can name half of a pair without the other half; such a half becomes
    // U+FFFD, which keeps the length and so the runs.
    void RepairSurrogates() {
        const qsizetype Size = Text.size();
        for (qsizetype At = 0; At < Size; ++At) {
            const char16_t Unit = Text.at(At).unicode();
            if (IsHighSurrogate(Unit) && At + 1 < Size && IsLowSurrogate(Text.at(At + 1).unicode()))
                ++At;
            else if (IsHighSurrogate(Unit) || IsLowSurrogate(Unit))
                Text[At] = QChar(ReplacementCharacter);
        }
    }

    // Kept by reference, so the sink must outlive the builder.
    const TLineSink& Sink;
    QString Text;
    std::vector<TColourRun> Runs;
};

// Which fields are set depends on Kind: Word and the parameter for a control word, Text for text,
// Byte for a hex byte or a control symbol. The views point into the tokenizer's input and are
// valid only as long as that buffer.
struct TToken {
    enum class TKind { End, GroupOpen, GroupClose, ControlWord, ControlSymbol, HexByte, Text };
    TKind Kind = TKind::End;
    std::string_view Word;
    std::string_view Text;
    bool HasParameter = false;
    int Parameter = 0;
    unsigned char Byte = 0;
};

// Splits RTF into tokens; handles \binN itself so that binary data is never
// read as RTF.
class TRtfTokenizer {
public:
    explicit TRtfTokenizer(std::string_view Bytes) : Bytes(Bytes) {}

    // Returns the End token once the input is used up; a single backslash as the last byte gives
    // End too, as nothing is left for it to escape.
    TToken Next() {
        TToken Token;
        if (At >= Bytes.size())
            return Token;
        const char Byte = Bytes[At++];
        if (Byte == '{') {
            Token.Kind = TToken::TKind::GroupOpen;
        } else if (Byte == '}') {
            Token.Kind = TToken::TKind::GroupClose;
        } else if (Byte != '\\') {
            ReadText(Token);
        } else if (At < Bytes.size()) {
            ReadControl(Token);
        }
        return Token;
    }

private:
    // Text comes as one token up to the next brace or backslash.
    void ReadText(TToken& Token) {
        const std::size_t TextStart = At - 1;
        while (At < Bytes.size() && Bytes[At] != '{' && Bytes[At] != '}' && Bytes[At] != '\\')
            ++At;
        Token.Kind = TToken::TKind::Text;
        Token.Text = Bytes.substr(TextStart, At - TextStart);
    }

    void ReadControl(TToken& Token) {
        if (!IsAsciiLetter(Bytes[At])) {
            ReadControlSymbol(Token);
            return;
        }
        const std::size_t WordStart = At;
        while (At < Bytes.size() && IsAsciiLetter(Bytes[At]))
            ++At;
        Token.Kind = TToken::TKind::ControlWord;
        Token.Word = Bytes.substr(WordStart, At - WordStart);
        ReadParameter(Token);
        // One space after a control word is its delimiter and is swallowed; a second one is text.
        // In "\tab  x" the line gets a tab, a space and x.
        if (At < Bytes.size() && Bytes[At] == ' ')
            ++At;
        // The raw bytes start after the delimiter, so the jump has to follow it. It is cut to what
        // is left, which keeps At within the buffer when the parameter is too large.
        if (Token.Word == "bin" && Token.Parameter > 0)
            At +=
                std::min<std::size_t>(static_cast<std::size_t>(Token.Parameter), Bytes.size() - At);
    }

    void ReadParameter(TToken& Token) {
        bool Negative = false;
        // A minus belongs to the parameter only if a digit follows; in "\tab-x" it stays in the
        // input as text.
        if (At + 1 < Bytes.size() && Bytes[At] == '-' && IsAsciiDigit(Bytes[At + 1])) {
            Negative = true;
            ++At;
        }
        if (At >= Bytes.size() || !IsAsciiDigit(Bytes[At]))
            return;
        // Every digit is consumed, but the value saturates instead of
        // overflowing.
        constexpr std::int64_t Limit = std::numeric_limits<int>::max();
        // The value is capped after each digit, so the next step is at most ten times the int
        // limit plus nine, well within 64 bits; the negative of the cap still fits an int.
        std::int64_t Value = 0;
        while (At < Bytes.size() && IsAsciiDigit(Bytes[At]))
            Value = std::min(Limit, Value * 10 + (Bytes[At++] - '0'));
        Token.HasParameter = true;
        Token.Parameter = static_cast<int>(Negative ? -Value : Value);
    }

    void ReadControlSymbol(TToken& Token) {
        const char Symbol = Bytes[At++];
        if (Symbol == '\'') {
            const int High = At < Bytes.size() ? HexValue(Bytes[At]) : -1;
            const int Low = At + 1 < Bytes.size() ? HexValue(Bytes[At + 1]) : -1;
            if (High >= 0 && Low >= 0) {
                At += 2;
                Token.Kind = TToken::TKind::HexByte;
                Token.Byte = static_cast<unsigned char>(High << 4 | Low);
                return;
            }
            // A lone digit still belongs to the broken escape.
            if (High >= 0)
                ++At;
        }
        // A broken hex escape comes here as well, with the apostrophe as its symbol, which the
        // reader shows as nothing: in "\'4g" the 4 is lost and g is text.
        Token.Kind = TToken::TKind::ControlSymbol;
        Token.Byte = static_cast<unsigned char>(Symbol);
    }

    std::string_view Bytes;
    std::size_t At = 0;
};

// Destinations whose content is never text of the document.
constexpr auto SkippedDestinations = std::to_array<std::string_view>({
    "aftncn",
    "aftnsep",
    "aftnsepc",
    "annotation",
    "atnauthor",
    "atnid",
    "bkmkend",
    "bkmkstart",
    "colorschememapping",
    "datastore",
    "docvar",
    "filetbl",
    "fldinst",
    "footer",
    "footerf",
    "footerl",
    "footerr",
    "footnote",
    "ftncn",
    "ftnsep",
    "ftnsepc",
    "generator",
    "header",
    "headerf",
    "headerl",
    "headerr",
    "info",
    "latentstyles",
    "listoverridetable",
    "listtable",
    "nonshppict",
    "object",
    "objdata",
    "pict",
    "pn",
    "revtbl",
    "rsidtbl",
    "rxe",
    "shpinst",
    "stylesheet",
    "tc",
    "template",
    "themedata",
    "txe",
    "userprops",
    "xe",
    "xmlnstbl",
});

struct TNamedCharacter {
    std::string_view Word;
    char16_t Character;
};

// Control words that stand for one character.
constexpr auto NamedCharacters = std::to_array<TNamedCharacter>({
    {"bullet", 0x2022},
    {"cell", u'\t'},
    {"emdash", 0x2014},
    {"emspace", 0x2003},
    {"endash", 0x2013},
    {"enspace", 0x2002},
    {"ldblquote", 0x201C},
    {"lquote", 0x2018},
    {"qmspace", 0x2005},
    {"rdblquote", 0x201D},
    {"rquote", 0x2019},
    {"tab", u'\t'},
});

// Control words that end a line.
constexpr auto LineBreakWords =
    std::to_array<std::string_view>({"line", "page", "par", "row", "sect"});

template <std::size_t Size>
bool Contains(const std::array<std::string_view, Size>& Words, std::string_view Word) {
    return std::find(Words.begin(), Words.end(), Word) != Words.end();
}

enum class TDestination { Body, FontTable, ColourTable };

// The settings a group inherits from its parent and loses at its closing brace: in "{\cf1 a{\cf2
// b}c}" c is in colour 1 again.
struct TGroupState {
    TDestination Destination = TDestination::Body;
    int ColourIndex = 0;
    int Font = 0;
    int UnicodeFallback = DefaultUnicodeFallback;
};

// A colour table entry without components is "auto", the default colour.
struct TColourEntry {
    std::optional<TColour> Colour;
};

// Applies tokens to the group stack and the tables. State() needs a non-empty stack, which Handle
// ensures by ignoring all but braces until the first group opens. An instance reads its document
// once, as the tokenizer does not rewind.
class TRtfReader {
public:
    TRtfReader(std::string_view Bytes, TColour DefaultColour, const TLineSink& Sink)
        : Tokens(Bytes), DefaultColour(DefaultColour), Lines(Sink) {}

    bool Read() {
        for (TToken Token = Tokens.Next(); Token.Kind != TToken::TKind::End;
             Token = Tokens.Next()) {
            if (!Handle(Token))
                break;
        }
        return Lines.Finish();
    }

private:
    // False once the document's outermost group has closed.
    bool Handle(const TToken& Token) {
        // Braces come first, since they have to be counted inside a skipped group as well to find
        // its end.
        switch (Token.Kind) {
        case TToken::TKind::GroupOpen:
            OpenGroup();
            return true;
        case TToken::TKind::GroupClose:
            return CloseGroup();
        default:
            break;
        }
        if (SkippedDepth > 0 || Groups.empty())
            return true;
        // Text counts its fallback characters one at a time in HandleText, while any other token
        // below counts as a single character, a control word included.
        if (Token.Kind == TToken::TKind::Text) {
            HandleText(Token.Text);
            return true;
        }
        if (FallbackLeft > 0) {
            --FallbackLeft;
            return true;
        }
        switch (Token.Kind) {
        case TToken::TKind::ControlWord:
            HandleControlWord(Token);
            break;
        case TToken::TKind::ControlSymbol:
            HandleControlSymbol(Token.Byte);
            break;
        case TToken::TKind::HexByte:
            HandleByte(Token.Byte, true);
            break;
        default:
            break;
        }
        return true;
    }

    void OpenGroup() {
        // A fallback ends at a brace, so characters missing from it cannot eat text of another
        // group.
        FallbackLeft = 0;
        // Within a skipped group each further brace only deepens the count. At the depth limit,
        // the group that would be number 1025 starts a skip of its own.
        if (SkippedDepth > 0 || Groups.size() >= MaxGroupDepth) {
            ++SkippedDepth;
            return;
        }
        // The destination is inherited too, so that "{\f0 Arial;}" inside \fonttbl is read as
        // table content.
        Groups.push_back(Groups.empty() ? TGroupState{} : Groups.back());
    }

    bool CloseGroup() {
        FallbackLeft = 0;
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
        if (Groups.size() <= 1)
            return;
        const TDestination Destination = Groups.back().Destination;
        // The group leaves the stack at once and its remaining content only moves the depth count;
        // the size test above ensures that a parent is left for Groups.back(). Text emitted before
        // this point stays in the line.
        Groups.pop_back();
        SkippedDepth = 1;
        // Skipping a group nested in a font entry keeps the entry open: in "{\f0{\*\panose
        // 02}\fcharset204 Arial;}" the charset still goes to font 0. Only skipping the table
        // itself ends it.
        if (Destination == TDestination::FontTable && Groups.back().Destination != Destination)
            DefiningFont.reset();
    }

    TGroupState& State() { return Groups.back(); }

    void HandleControlWord(const TToken& Token) {
        const std::string_view Word = Token.Word;
        // A word without a number acts as if it had 0, so \cf alone returns to colour 0; where the
        // difference counts, HasParameter is passed on or tested.
        const int Parameter = Token.HasParameter ? Token.Parameter : 0;
        // The tables get the word first, since \f defines a font inside \fonttbl but chooses one
        // elsewhere. What they do not claim falls through to the chain below, so a nested
        // destination is skipped there too.
        switch (State().Destination) {
        case TDestination::FontTable:
            if (HandleFontTableWord(Word, Token.HasParameter, Parameter))
                return;
            break;
        case TDestination::ColourTable:
            if (HandleColourTableWord(Word, Parameter))
                return;
            break;
        case TDestination::Body:
            break;
        }
        if (Contains(SkippedDestinations, Word)) {
            SkipCurrentGroup();
        } else if (Word == "fonttbl") {
            State().Destination = TDestination::FontTable;
        } else if (Word == "colortbl") {
            State().Destination = TDestination::ColourTable;
            // A later colour table replaces the earlier one; runs already made keep their colours,
            // as they hold the colour and not its number.
            ColourTable.clear();
            PendingColour = {};
        } else if (Word == "cf") {
            State().ColourIndex = Parameter;
        } else if (Word == "plain") {
            State().ColourIndex = 0;
            State().Font = DefaultFont;
        } else if (Word == "f") {
            State().Font = Parameter;
        } else if (Word == "deff") {
            DefaultFont = Parameter;
            State().Font = Parameter;
        } else if (Word == "ansicpg") {
            if (Parameter == CyrillicCodePage || Parameter == WesternCodePage)
                DocumentCodePage = Parameter;
        } else if (Word == "uc") {
            State().UnicodeFallback = std::clamp(Parameter, 0, MaxUnicodeFallback);
        } else if (Word == "u") {
            if (Token.HasParameter)
                HandleUnicode(Parameter);
        } else if (State().Destination == TDestination::Body) {
            // Only in the body do words make text, so \par or \tab inside a table adds nothing to
            // the log.
            HandleBodyWord(Word);
        }
    }

    void HandleBodyWord(std::string_view Word) {
        if (Contains(LineBreakWords, Word)) {
            Lines.Break();
            return;
        }
        const auto Named =
            std::find_if(NamedCharacters.begin(), NamedCharacters.end(),
                         [&](const TNamedCharacter& Entry) { return Entry.Word == Word; });
        if (Named != NamedCharacters.end())
            Emit(Named->Character);
    }

    bool HandleFontTableWord(std::string_view Word, bool HasParameter, int Parameter) {
        if (Word == "f" && HasParameter) {
            DefiningFont = Parameter;
            // An existing font keeps its entry. Once the map is full a new number gets none, and
            // the words after it find nothing to change.
            if (FontCodePages.size() < MaxFontTableSize)
                FontCodePages.emplace(Parameter, 0);
            return true;
        }
        if (!DefiningFont)
            return Word == "fcharset" || Word == "cpg";
        const auto Font = FontCodePages.find(*DefiningFont);
        if (Word == "fcharset") {
            // 0 sends every other charset to the document's code page. \cpg writes the same entry,
            // so the later of the two words decides.
            if (Font != FontCodePages.end())
                Font->second = Parameter == CyrillicCharset ? CyrillicCodePage : 0;
            return true;
        }
        if (Word == "cpg") {
            if (Font != FontCodePages.end() &&
                (Parameter == CyrillicCodePage || Parameter == WesternCodePage))
                Font->second = Parameter;
            return true;
        }
        return false;
    }

    bool HandleColourTableWord(std::string_view Word, int Parameter) {
        // Red is in the lowest byte: \red1\green2\blue3 gives 0x030201.
        const int Shift = Word == "red" ? 0 : Word == "green" ? 8 : Word == "blue" ? 16 : -1;
        if (Shift < 0)
            return false;
        // Clamped to a byte, since 300 or -1 would spill into the other components.
        const TColour Component =
            static_cast<TColour>(std::clamp(Parameter, 0, MaxColourComponent));
        // The old byte is cleared first, so a repeated component replaces the earlier one.
        // Components not named stay 0, and one is enough to make the entry a colour instead of
        // auto.
        PendingColour.Colour =
            (PendingColour.Colour.value_or(0) & ~(TColour(0xFF) << Shift)) | Component << Shift;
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
            // A backslash before \r\n breaks only once: \r is the symbol, and \n arrives as text,
            // where HandleText drops it.
            if (State().Destination == TDestination::Body)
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

    void HandleText(std::string_view Text) {
        std::size_t At = 0;
        while (At < Text.size()) {
            const auto Byte = static_cast<unsigned char>(Text[At]);
            // Line ends in the source are layout, not text, and do not count
            // as fallback characters either.
            if (Byte == '\r' || Byte == '\n') {
                ++At;
                continue;
            }
            if (FallbackLeft > 0) {
                --FallbackLeft;
                ++At;
                continue;
            }
            if (State().Destination == TDestination::Body) {
                std::size_t End = At;
                while (End < Text.size() && IsPrintableAscii(Text[End]))
                    ++End;
                // End equals At at a tab, another control character or a byte of 0x7F and up; that
                // one byte goes through HandleByte, and the loop tries again.
                if (End > At) {
                    Lines.AppendAscii(Text.substr(At, End - At), CurrentColour());
                    At = End;
                    continue;
                }
            }
            HandleByte(Byte, false);
            ++At;
        }
    }

    // Escaped tells \'3b from a plain semicolon: only the plain one ends a table entry.
    void HandleByte(unsigned char Byte, bool Escaped) {
        switch (State().Destination) {
        case TDestination::ColourTable:
            if (Byte == ';' && !Escaped)
                EndColourEntry();
            return;
        case TDestination::FontTable:
            if (Byte == ';' && !Escaped)
                DefiningFont.reset();
            return;
        case TDestination::Body:
            break;
        }
        if (Byte >= 0x80)
            Emit(CodePageOf(State().Font) == WesternCodePage ? Cp1252ToUnicode(Byte)
                                                             : Cp1251ToUnicode(Byte));
        else
            Emit(static_cast<char32_t>(Byte));
    }

    // For "{\colortbl;\red255\green0\blue0;}" the first semicolon stores an auto entry as number 0
    // and the second stores 0x0000FF as number 1, which \cf1 then picks.
    void EndColourEntry() {
        if (ColourTable.size() < MaxColourTableSize)
            ColourTable.push_back(PendingColour);
        PendingColour = {};
    }

    int CodePageOf(int Font) const {
        const auto Found = FontCodePages.find(Font);
        return Found != FontCodePages.end() && Found->second != 0 ? Found->second
                                                                  : DocumentCodePage;
    }

    TColour CurrentColour() const {
        const int Index = Groups.back().ColourIndex;
        // \cf can name any int, so both ends are checked before the cast; a number beyond the
        // table gives the default colour, as does an auto entry.
        if (Index < 0 || static_cast<std::size_t>(Index) >= ColourTable.size())
            return DefaultColour;
        return ColourTable[static_cast<std::size_t>(Index)].Colour.value_or(DefaultColour);
    }

    // Control characters other than the tab have no place in a line.
    void Emit(char32_t Code) {
        if (State().Destination == TDestination::Body && (Code >= 0x20 || Code == u'\t'))
            Lines.Append(Code, CurrentColour());
    }
    void Emit(char16_t Unit) { Emit(static_cast<char32_t>(Unit)); }

    TRtfTokenizer Tokens;
    TColour DefaultColour;
    TLineBuilder Lines;

    std::vector<TGroupState> Groups;
    // Depth inside a group being skipped; its own state is not kept.
    std::uint64_t SkippedDepth = 0;
    // Characters of a \u fallback still to be dropped.
    int FallbackLeft = 0;

    std::vector<TColourEntry> ColourTable;
    TColourEntry PendingColour;
    // Font number -> code page (0: the document's).
    std::unordered_map<int, int> FontCodePages;
    // The font that \fcharset and \cpg apply to; empty between entries.
    std::optional<int> DefiningFont;
    int DefaultFont = 0;
    int DocumentCodePage = DefaultCodePage;
};

} // namespace

// Tests the prefix only: "{\rtf1" passes, while a space or a byte order mark in front makes the
// content plain text to ReadLogFile.
bool IsRtf(std::string_view Bytes) {
    return Bytes.starts_with(RtfSignature);
}

bool ReadRtfLog(std::string_view Bytes, TColour DefaultColour, const TLineSink& Sink) {
    return TRtfReader(Bytes, DefaultColour, Sink).Read();
}

} // namespace WholeLogOracle
