#pragma once

#include "logfile/document/LineStore.h"
#include "logfile/document/ShapeTable.h"
#include "logfile/document/TextPosition.h"
#include "logfile/line/LineSink.h"
#include "logfile/line/LoadedLog.h"
#include "run/RunSteps.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

// What the document asks of the view that shows it: how many visual rows a
// shape takes at the view's width.
class TShapeMeasure {
public:
    virtual ~TShapeMeasure() = default;
    // Called for every new shape (an id may be given out again after its
    // shape was freed) and for every shape on Remeasure().
    virtual std::int32_t RowsOf(TShapeId Id, const TRichLine& Content) = 0;
};

// The content of a log pane: a sequence of paragraphs, each a shape.
//
// The content is text with line breaks between paragraphs. When it ends in a
// break, the empty paragraph after that break is not stored: it is the place
// the caret goes to at the end, and it is not counted as a line. So
// LineCount() is the number of lines appended, and ParagraphCount() adds one
// when the content ends in a break.
class TLogDocument {
public:
    using TRowPlace = TLineStore::TRowPlace;

    explicit TLogDocument(TShapeMeasure* Measure = nullptr) : Measure(Measure) {}

    std::int64_t LineCount() const { return Store.Size(); }
    bool EndsWithBreak() const { return Break; }
    std::int64_t ParagraphCount() const { return Store.Size() + (Break ? 1 : 0); }
    const TRichLine& Paragraph(std::int64_t Index) const;
    int ParagraphLength(std::int64_t Index) const { return int(Paragraph(Index).Text.size()); }
    TShapeId ShapeOfLine(std::int64_t Line) const { return Store.At(Line); }
    const TShapeTable& Shapes() const { return ShapeTable; }

    TTextPosition End() const { return Break ? TTextPosition{Store.Size(), 0} : EndOfLastLine(); }
    TTextPosition Clamp(TTextPosition Position) const;

    // Visual rows over all paragraphs, the empty one after a final break
    // included.
    std::int64_t RowCount() const { return Store.RowCount() + (Break ? 1 : 0); }
    std::int64_t FirstRowOf(std::int64_t Paragraph) const;
    TRowPlace ParagraphAtRow(std::int64_t Row) const;
    // Measures every shape again (the view's width or font changed).
    void Remeasure();

    // Adds a line of UTF-8 Text in Colour; the break goes after it when the
    // content ends in one, else before it. Breaks inside Text ("\n", "\r\n"
    // or "\r") make it several lines.
    void AppendLine(std::string_view Text, TColour Colour) {
        // Kept this short so that it inlines into a run's loop.
        const TShapeId Pinned = ShapeTable.FindConstant(Text, Colour);
        if (Pinned != NoShape)
            Store.PushBack(Pinned, ShapeTable.RowsOf(Pinned));
        else
            AppendLineSlow(Text, Colour);
    }

    // See TShapeTable::TrustConstant.
    void TrustConstantText(std::string_view Text) { ShapeTable.TrustConstant(Text); }

    // A run's step table as this document shows it: the shape of each
    // step's line (NoShape for a step that logs none) and its rows now.
    struct TStepShapes {
        std::array<TShapeId, StepCodeCount> Shape{};
        std::array<std::int32_t, StepCodeCount> Rows{};
    };
    // Appends the lines of a run's steps, as AppendLine of each step's text
    // in its colour would. The texts are the program's own and never change,
    // so they are trusted as constant, and resolved once for the table.
    // Returns the shapes, for the view's pass over the same steps.
    const TStepShapes& AppendSteps(const TRunSteps& Steps, std::span<const TStepCode> Codes);

    void Clear();
    // Replaces everything by Log; runs are brought to normal form with
    // DefaultColour where they leave text uncovered.
    void Reset(TLoadedLog Log, TColour DefaultColour);

    // Inserts Text ('\n' between paragraphs) at At in Colour; returns the
    // position after it.
    TTextPosition Insert(TTextPosition At, const QString& Text, TColour Colour);
    void Remove(TTextRange Range);
    // The text of Range with '\n' between paragraphs.
    QString TextOf(TTextRange Range) const;
    // The number of UTF-16 units TextOf(Range) would have, counted only up
    // to Limit + 1 so that a huge range costs no more than a big one.
    std::int64_t LengthOf(TTextRange Range, std::int64_t Limit) const;

    template <typename Visitor>
    void ForEachLine(Visitor&& Visit) const {
        Store.ForEach(Visit);
    }

    // Like Reset, taking the lines one at a time from Read, which hands each
    // to the sink it is given and returns whether the content ends in a
    // break; so a file of millions of lines is never held twice. A line the
    // reader repeats costs no look at its text. If Read throws, the document
    // is left empty.
    using TLineReader = std::function<bool(TLineSink& Sink)>;
    void Load(const TLineReader& Read, TColour DefaultColour);

private:
    class TLoadSink;

    TTextPosition EndOfLastLine() const;
    void AppendLineSlow(std::string_view Text, TColour Colour);
    void MeasureShape(TShapeId Id);
    void AppendLines(std::string_view Text, TColour Colour);
    TShapeId UseShape(TRichLine Content);
    void ReplaceParagraphs(std::int64_t First, std::int64_t Count, std::vector<TRichLine> New);
    void DropEmptyFinalLine();

    void ResolveSteps(const TRunSteps& Steps);

    TShapeMeasure* Measure;
    TShapeTable ShapeTable;
    TLineStore Store;
    bool Break = true;
    // The step table last appended from, resolved; none after a Clear(),
    // which frees every shape.
    const TRunSteps* ResolvedSteps = nullptr;
    TStepShapes StepShapes;
};
