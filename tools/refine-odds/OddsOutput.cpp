/*
 * Turns columns of fields into the tool's printed text, either tab-separated lines or aligned
 * tables. TsvText reads Key and Plain of a field, while the two table functions read Label and
 * Readable, and an empty Key or Label keeps a field out of that form. Both tables work in two
 * passes: the first finds the widest text of each column, the second writes the cells padded to
 * it.
 */
#include "tools/refine-odds/OddsOutput.h"

#include <algorithm>
#include <cassert>

namespace {

constexpr std::string_view RowIndent = "  ";
constexpr std::string_view ColumnGap = "  ";

// Letters on the terminal: every UTF-8 sequence counts once.
std::size_t Width(std::string_view Text) {
    // Bytes of the form 10xxxxxx continue a UTF-8 sequence and are skipped: "до" is four bytes but
    // counts 2. Padding by size() would shift Cyrillic rows.
    return std::size_t(
        std::count_if(Text.begin(), Text.end(), [](char C) { return (C & 0xC0) != 0x80; }));
}

void Pad(std::string& Out, std::size_t Spaces) {
    Out.append(Spaces, ' ');
}

void AppendFooter(std::string& Out, std::string_view Footer) {
    if (!Footer.empty()) {
        Out += '\n';
        Out += Footer;
        Out += '\n';
    }
}

} // namespace

std::string TsvText(std::span<const TOddsColumn> Columns) {
    std::string Out;
    for (const TOddsColumn& Column : Columns) {
        // Compared by address, so that equal columns still get their empty line between them.
        if (&Column != &Columns.front())
            Out += '\n';
        for (const TOddsField& Field : Column) {
            if (Field.Key.empty())
                continue;
            Out += Field.Key;
            Out += '\t';
            Out += Field.Plain;
            Out += '\n';
        }
    }
    return Out;
}

std::string TableText(std::string_view Title, std::span<const std::string> Headings,
                      std::span<const TOddsColumn> Columns, std::string_view Footer) {
    assert(!Columns.empty() && Headings.size() == Columns.size());
    // The first column supplies the labels and the row order for all, so every column must hold
    // the same fields in the same order.
    const TOddsColumn& Rows = Columns.front();
    auto Shown = [](const TOddsField& Field) { return !Field.Label.empty(); };
    auto IsHeading = [](const TOddsField& Field) { return Field.Readable.empty(); };

    // Includes the indent: a widest label of 7 letters gives 9. Headings are left out, as they
    // have no figures beside them to align.
    std::size_t LabelWidth = 0;
    for (const TOddsField& Field : Rows)
        if (Shown(Field) && !IsHeading(Field))
            LabelWidth = std::max(LabelWidth, RowIndent.size() + Width(Field.Label));
    std::vector<std::size_t> Widths;
    for (std::size_t C = 0; C < Columns.size(); ++C) {
        assert(Columns[C].size() == Rows.size());
        std::size_t Widest = Width(Headings[C]);
        for (const TOddsField& Field : Columns[C])
            Widest = std::max(Widest, Width(Field.Readable));
        Widths.push_back(Widest);
    }

    std::string Out(Title);
    Out += "\n\n";
    Pad(Out, LabelWidth);
    for (std::size_t C = 0; C < Columns.size(); ++C) {
        Out += ColumnGap;
        // Widths holds the maximum over these same texts, so the unsigned subtraction cannot wrap
        // below zero.
        Pad(Out, Widths[C] - Width(Headings[C]));
        Out += Headings[C];
    }
    Out += '\n';
    for (std::size_t R = 0; R < Rows.size(); ++R) {
        if (!Shown(Rows[R]))
            continue;
        if (IsHeading(Rows[R])) {
            Out += Rows[R].Label;
            Out += '\n';
            continue;
        }
        Out += RowIndent;
        Out += Rows[R].Label;
        // The indent is already written, so it comes off the width along with the label.
        Pad(Out, LabelWidth - RowIndent.size() - Width(Rows[R].Label));
        for (std::size_t C = 0; C < Columns.size(); ++C) {
            const std::string& Value = Columns[C][R].Readable;
            Out += ColumnGap;
            Pad(Out, Widths[C] - Width(Value));
            Out += Value;
        }
        Out += '\n';
    }
    AppendFooter(Out, Footer);
    return Out;
}

std::string RowTableText(std::string_view Title, std::span<const TOddsColumn> Rows,
                         std::string_view Footer) {
    assert(!Rows.empty());
    const TOddsColumn& Heads = Rows.front();
    std::vector<std::size_t> Widths;
    for (std::size_t F = 0; F < Heads.size(); ++F) {
        std::size_t Widest = Width(Heads[F].Label);
        for (const TOddsColumn& Row : Rows) {
            assert(Row.size() == Heads.size());
            Widest = std::max(Widest, Width(Row[F].Readable));
        }
        Widths.push_back(Widest);
    }
    auto Line = [&](std::string& Out, auto&& TextOf) {
        Out += RowIndent;
        for (std::size_t F = 0; F < Heads.size(); ++F) {
            // Unlabelled fields are skipped in the heading line and in every row alike, which
            // keeps the columns in step.
            if (Heads[F].Label.empty())
                continue;
            const std::string& Text = TextOf(F);
            if (F > 0)
                Out += ColumnGap;
            Pad(Out, Widths[F] - Width(Text));
            Out += Text;
        }
        Out += '\n';
    };

    std::string Out(Title);
    Out += "\n\n";
    Line(Out, [&](std::size_t F) -> const std::string& { return Heads[F].Label; });
    for (const TOddsColumn& Row : Rows)
        Line(Out, [&](std::size_t F) -> const std::string& { return Row[F].Readable; });
    AppendFooter(Out, Footer);
    return Out;
}
