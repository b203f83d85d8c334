#include "ui/logpane/LineLayouts.h"

#include "ui/look/QtColour.h"

#include <QFontMetrics>
#include <QList>
#include <QTextOption>

#include <algorithm>

namespace {

// Wrapping at word boundaries looks, for every row, for the end of the word
// that overflows it, so a word of a million letters (a file that is one long
// line without blanks) costs a million looks per row and keeps the pane
// frozen for minutes. A word this long is cut anywhere in either mode, so a
// paragraph holding one wraps anywhere throughout.
constexpr qsizetype MaxWordForWordWrap = 1024;

bool HasOverlongWord(const QString& Text) {
    qsizetype Word = 0;
    for (QChar C : Text) {
        Word = C.isSpace() ? 0 : Word + 1;
        if (Word > MaxWordForWordWrap)
            return true;
    }
    return false;
}

QTextOption WrapOptionFor(const QString& Text) {
    QTextOption Option;
    Option.setWrapMode(HasOverlongWord(Text) ? QTextOption::WrapAnywhere
                                             : QTextOption::WrapAtWordBoundaryOrAnywhere);
    return Option;
}

} // namespace

void TLineLayouts::SetFont(const QFont& NewFont) {
    Font = NewFont;
    Height = std::max(QFontMetrics(Font).lineSpacing(), 1);
    Metrics.emplace(Font);
    Advances.assign(SimpleScriptEnd, -1.0f);
    Kept.clear();
}

// Laying a text out costs some microseconds; a loaded file of distinct
// lines would pay that for each. A line of simple script whose letters,
// measured one by one, take well under the width needs no layout to be
// known as one row: kerning and ligatures only ever narrow such text a
// little, and the margin covers more than that.
bool TLineLayouts::SurelyFitsOneRow(const QString& Text) {
    constexpr qreal Margin = 0.9;
    if (!Metrics)
        return false;
    qreal Sum = 0;
    const qreal Limit = Width * Margin;
    for (QChar C : Text) {
        const char16_t Unit = C.unicode();
        if (Unit >= SimpleScriptEnd || Unit < 0x20)
            return false;
        float& Advance = Advances[Unit];
        if (Advance < 0)
            Advance = float(Metrics->horizontalAdvance(C));
        Sum += Advance;
        if (Sum > Limit)
            return false;
    }
    return true;
}

void TLineLayouts::SetWrapWidth(int NewWidth) {
    NewWidth = std::max(NewWidth, 1);
    if (NewWidth == Width)
        return;
    Width = NewWidth;
    Kept.clear();
}

std::unique_ptr<QTextLayout> TLineLayouts::Build(const TRichLine& Content) const {
    auto Layout = std::make_unique<QTextLayout>(Content.Text, Font);
    Layout->setTextOption(WrapOptionFor(Content.Text));
    QList<QTextLayout::FormatRange> Formats;
    Formats.reserve(qsizetype(Content.Runs.size()));
    for (const TColourRun& Run : Content.Runs) {
        QTextLayout::FormatRange Range;
        Range.start = Run.Start;
        Range.length = Run.Length;
        Range.format.setForeground(QColorOf(Run.Colour));
        Formats.push_back(Range);
    }
    Layout->setFormats(Formats);
    Layout->setCacheEnabled(true);
    Layout->beginLayout();
    for (int Row = 0;; ++Row) {
        QTextLine Line = Layout->createLine();
        if (!Line.isValid())
            break;
        Line.setLineWidth(Width);
        Line.setPosition(QPointF(0, Row * Height));
    }
    Layout->endLayout();
    return Layout;
}

const QTextLayout& TLineLayouts::LayoutOf(TShapeId Id, const TRichLine& Content) {
    auto It = Kept.find(Id);
    if (It != Kept.end())
        return *It->second;
    if (Kept.size() >= MaxKept)
        Kept.clear();
    return *Kept.emplace(Id, Build(Content)).first->second;
}

std::int32_t TLineLayouts::RowsOf(TShapeId Id, const TRichLine& Content) {
    Kept.erase(Id);
    if (Content.Text.isEmpty() || SurelyFitsOneRow(Content.Text))
        return 1;
    // Colours do not move the breaks, so measuring needs no formats.
    QTextLayout Layout(Content.Text, Font);
    Layout.setTextOption(WrapOptionFor(Content.Text));
    Layout.beginLayout();
    std::int32_t Rows = 0;
    for (QTextLine Line = Layout.createLine(); Line.isValid(); Line = Layout.createLine()) {
        Line.setLineWidth(Width);
        ++Rows;
    }
    Layout.endLayout();
    return std::max(Rows, 1);
}
