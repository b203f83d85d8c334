#include "update/CheckFile.h"

#include "text/AsciiText.h"
#include "text/ParseInt32.h"
#include "text/TextDecoding.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace {

constexpr std::string_view Blanks = " \t\v\f\r";

std::string_view TrimBlanks(std::string_view Text) {
    const std::size_t First = Text.find_first_not_of(Blanks);
    if (First == std::string_view::npos)
        return {};
    const std::size_t Last = Text.find_last_not_of(Blanks);
    return Text.substr(First, Last - First + 1);
}

std::string_view StripMatchingQuotes(std::string_view Value) {
    // The size test keeps a lone quotation mark from serving as both ends of a pair. Just one pair
    // is removed, so ""a"" becomes "a" with its inner quotes.
    if (Value.size() >= 2 && (Value.front() == '"' || Value.front() == '\'') &&
        Value.back() == Value.front())
        return Value.substr(1, Value.size() - 2);
    return Value;
}

// The longest start of Utf8 that fits in MaxUnits UTF-16 code units without
// splitting a character.
std::string_view CutToUtf16Units(std::string_view Utf8, std::size_t MaxUnits) {
    std::size_t Units = 0;
    std::size_t Pos = 0;
    while (Pos < Utf8.size()) {
        const auto Lead = static_cast<unsigned char>(Utf8[Pos]);
        // The lead byte gives the sequence length, and a four-byte sequence takes a surrogate
        // pair, two units. With MaxUnits 2, "a" followed by a four-byte character would need 3
        // units, so the loop stops at Pos 1 and keeps "a" alone.
        const std::size_t Length = Lead < 0x80 ? 1 : Lead < 0xE0 ? 2 : Lead < 0xF0 ? 3 : 4;
        const std::size_t Width = Length == 4 ? 2 : 1;
        if (Units + Width > MaxUnits)
            break;
        Units += Width;
        Pos = std::min(Pos + Length, Utf8.size());
    }
    return Utf8.substr(0, Pos);
}

// The value as the program reads it: a NUL ends it, as it ends a C string.
std::string_view CleanValue(std::string_view Raw) {
    // Trimming comes first so that the quotes are at the ends when they are looked for. Blanks
    // inside the quotes therefore survive.
    std::string_view Value = StripMatchingQuotes(TrimBlanks(Raw));
    Value = Value.substr(0, Value.find('\0'));
    return CutToUtf16Units(Value, MaxCheckFileValueUnits);
}

} // namespace

TCheckFile TCheckFile::FromBytes(std::string_view Bytes) {
    return TCheckFile(DecodeTextToUtf8(Bytes, /*AcceptUtf16BigEndian=*/false));
}

TCheckFile TCheckFile::Load(const std::filesystem::path& Path) {
    std::error_code Error;
    if (!std::filesystem::is_regular_file(Path, Error))
        return {};
    const std::uintmax_t Size = std::filesystem::file_size(Path, Error);
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (Error || Size > MaxCheckFileBytes)
        return {};
    std::ifstream File(Path, std::ios::binary);
    if (!File)
        return {};
    std::string Bytes(static_cast<std::size_t>(Size), '\0');
    File.read(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
    // Fewer bytes may arrive than file_size reported. The unread tail is cut off so that its NUL
    // filler is not decoded as text.
    Bytes.resize(static_cast<std::size_t>(File.gcount()));
    return FromBytes(Bytes);
}

std::optional<std::string_view> TCheckFile::FindValue(std::string_view Section,
                                                      std::string_view Key) const {
    const std::string_view All = Text;
    bool InSection = false;
    std::size_t LineStart = 0;
    while (LineStart < All.size()) {
        std::size_t LineEnd = All.find_first_of("\r\n", LineStart);
        if (LineEnd == std::string_view::npos)
            LineEnd = All.size();
        const std::string_view Line = TrimBlanks(All.substr(LineStart, LineEnd - LineStart));
        // Steps over one line-end character. A CR LF pair thus yields an extra empty line, which
        // is skipped below.
        LineStart = LineEnd + 1;

        if (Line.empty() || Line.front() == ';')
            continue;
        if (Line.front() == '[') {
            // Close is at least 1 because the line starts with '[', so Close - 1 cannot wrap. A
            // header without ']' is ignored and the current section goes on.
            const std::size_t Close = Line.rfind(']');
            if (Close == std::string_view::npos)
                continue;
            if (InSection)
                return std::nullopt; // only the first section of the name counts
            InSection = SameIgnoringAsciiCase(TrimBlanks(Line.substr(1, Close - 1)), Section);
            continue;
        }
        if (!InSection)
            continue;
        // The first '=' separates key from value, so a link containing "?a=b" keeps its own equals
        // signs.
        const std::size_t Equals = Line.find('=');
        if (Equals == std::string_view::npos)
            continue;
        if (SameIgnoringAsciiCase(TrimBlanks(Line.substr(0, Equals)), Key))
            return CleanValue(Line.substr(Equals + 1));
    }
    return std::nullopt;
}

std::string TCheckFile::ReadString(std::string_view Section, std::string_view Key,
                                   std::string_view Default) const {
    return ReadIfPresent(Section, Key).value_or(std::string(Default));
}

std::optional<std::string> TCheckFile::ReadIfPresent(std::string_view Section,
                                                     std::string_view Key) const {
    const auto Value = FindValue(Section, Key);
    if (!Value)
        return std::nullopt;
    return std::string(*Value);
}

std::int32_t TCheckFile::ReadInteger(std::string_view Section, std::string_view Key,
                                     std::int32_t Default) const {
    const auto Value = FindValue(Section, Key);
    std::int32_t Result = 0;
    if (Value && TryParseInt32(*Value, Result))
        return Result;
    return Default;
}
