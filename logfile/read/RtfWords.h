#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

// The RTF control words the log reader acts on, and what each does.
enum class TRtfWordAction : std::uint8_t {
    None,         // any word the reader does not know
    SkipGroup,    // a destination whose content is never text of the document
    FontTable,    // \fonttbl
    ColourTable,  // \colortbl
    Colour,       // \cf
    Plain,        // \plain
    Font,         // \f
    DefaultFont,  // \deff
    AnsiCodePage, // \ansicpg
    UnicodeCount, // \uc
    Unicode,      // \u
    Break,        // a word that ends a line
    Character,    // a word that stands for one character
    FontCharset,  // \fcharset, in the font table
    FontCodePage, // \cpg, in the font table
    Red,          // the colour table's components
    Green,
    Blue,
};

struct TRtfWord {
    std::string_view Word;
    TRtfWordAction Action;
    char16_t Character = 0; // for TRtfWordAction::Character
};

namespace RtfWordsDetail {

using enum TRtfWordAction;

// Sorted once at compile time so that a word is found by binary search.
inline constexpr auto Table = [] {
    auto Words = std::to_array<TRtfWord>({
        // Destinations whose content is never text of the document.
        {"aftncn", SkipGroup},
        {"aftnsep", SkipGroup},
        {"aftnsepc", SkipGroup},
        {"annotation", SkipGroup},
        {"atnauthor", SkipGroup},
        {"atnid", SkipGroup},
        {"bkmkend", SkipGroup},
        {"bkmkstart", SkipGroup},
        {"colorschememapping", SkipGroup},
        {"datastore", SkipGroup},
        {"docvar", SkipGroup},
        {"filetbl", SkipGroup},
        {"fldinst", SkipGroup},
        {"footer", SkipGroup},
        {"footerf", SkipGroup},
        {"footerl", SkipGroup},
        {"footerr", SkipGroup},
        {"footnote", SkipGroup},
        {"ftncn", SkipGroup},
        {"ftnsep", SkipGroup},
        {"ftnsepc", SkipGroup},
        {"generator", SkipGroup},
        {"header", SkipGroup},
        {"headerf", SkipGroup},
        {"headerl", SkipGroup},
        {"headerr", SkipGroup},
        {"info", SkipGroup},
        {"latentstyles", SkipGroup},
        {"listoverridetable", SkipGroup},
        {"listtable", SkipGroup},
        {"nonshppict", SkipGroup},
        {"object", SkipGroup},
        {"objdata", SkipGroup},
        {"pict", SkipGroup},
        {"pn", SkipGroup},
        {"revtbl", SkipGroup},
        {"rsidtbl", SkipGroup},
        {"rxe", SkipGroup},
        {"shpinst", SkipGroup},
        {"stylesheet", SkipGroup},
        {"tc", SkipGroup},
        {"template", SkipGroup},
        {"themedata", SkipGroup},
        {"txe", SkipGroup},
        {"userprops", SkipGroup},
        {"xe", SkipGroup},
        {"xmlnstbl", SkipGroup},
        // Tables and the character state.
        {"fonttbl", FontTable},
        {"colortbl", ColourTable},
        {"cf", Colour},
        {"plain", Plain},
        {"f", Font},
        {"deff", DefaultFont},
        {"ansicpg", AnsiCodePage},
        {"uc", UnicodeCount},
        {"u", Unicode},
        {"fcharset", FontCharset},
        {"cpg", FontCodePage},
        {"red", Red},
        {"green", Green},
        {"blue", Blue},
        // Line ends.
        {"line", Break},
        {"page", Break},
        {"par", Break},
        {"row", Break},
        {"sect", Break},
        // Words that stand for one character.
        {"bullet", Character, 0x2022},
        {"cell", Character, u'\t'},
        {"emdash", Character, 0x2014},
        {"emspace", Character, 0x2003},
        {"endash", Character, 0x2013},
        {"enspace", Character, 0x2002},
        {"ldblquote", Character, 0x201C},
        {"lquote", Character, 0x2018},
        {"qmspace", Character, 0x2005},
        {"rdblquote", Character, 0x201D},
        {"rquote", Character, 0x2019},
        {"tab", Character, u'\t'},
    });
    std::sort(Words.begin(), Words.end(),
              [](const TRtfWord& A, const TRtfWord& B) { return A.Word < B.Word; });
    return Words;
}();

inline constexpr std::size_t LongestWord =
    std::max_element(Table.begin(), Table.end(), [](const TRtfWord& A, const TRtfWord& B) {
        return A.Word.size() < B.Word.size();
    })->Word.size();

} // namespace RtfWordsDetail

// A word longer than this is none the reader knows.
inline constexpr std::size_t LongestRtfWord = RtfWordsDetail::LongestWord;

inline TRtfWord RtfWordOf(std::string_view Word) {
    const auto& Table = RtfWordsDetail::Table;
    const auto Found = std::lower_bound(
        Table.begin(), Table.end(), Word,
        [](const TRtfWord& Entry, std::string_view Key) { return Entry.Word < Key; });
    if (Found != Table.end() && Found->Word == Word)
        return *Found;
    return {Word, TRtfWordAction::None};
}
