/*
 * Turns log text into shape ids and back: each way in, whether append, load or edit, finds or
 * makes a shape in ShapeTable, and Store keeps one id per line. A new shape is measured before its
 * rows are added to Store's sums. Unpinned shapes live by their user count, so adding or removing
 * a line goes with AddUser or DropUser. Break stands for the empty paragraph after a final break,
 * and an empty store has Break set; paths that could leave an empty last line without it end in
 * DropEmptyFinalLine.
 */
#include "logfile/document/LogDocument.h"

#include <QStringList>

#include <algorithm>

namespace {

// Paragraph returns this by reference, so it must outlive the call.
const TRichLine EmptyParagraph;

} // namespace

// The reference may point into the shape table's vector, which moves when a shape is added, so
// callers copy what they need before they change the document.
const TRichLine& TLogDocument::Paragraph(std::int64_t Index) const {
    if (Index >= Store.Size())
        return EmptyParagraph;
    return ShapeTable[Store.At(Index)].Content;
}

// Needs a stored line; End() calls it only without a final break, when there is one.
TTextPosition TLogDocument::EndOfLastLine() const {
    return {Store.Size() - 1, int(ShapeTable[Store.Back()].Content.Text.size())};
}

TTextPosition TLogDocument::Clamp(TTextPosition Position) const {
    const std::int64_t Last = std::max<std::int64_t>(ParagraphCount() - 1, 0);
    // The paragraph is settled first because the column's limit depends on it. With lines "ab" and
    // "c" and a final break, paragraph 9, column 5 becomes paragraph 2, column 0.
    Position.Paragraph = std::clamp<std::int64_t>(Position.Paragraph, 0, Last);
    Position.Column = std::clamp(Position.Column, 0, ParagraphLength(Position.Paragraph));
    return Position;
}

std::int64_t TLogDocument::FirstRowOf(std::int64_t Paragraph) const {
    return Store.FirstRowOf(Paragraph, ShapeTable);
}

TLogDocument::TRowPlace TLogDocument::ParagraphAtRow(std::int64_t Row) const {
    // With 5 stored rows, row 7 gives the empty paragraph when Break is set, and otherwise becomes
    // row 4, the last stored one.
    if (Row >= Store.RowCount()) {
        if (Break || Store.Size() == 0)
            return {Store.Size(), 0};
        Row = Store.RowCount() - 1;
    }
    return Store.LineAtRow(std::max<std::int64_t>(Row, 0), ShapeTable);
}

void TLogDocument::MeasureShape(TShapeId Id) {
    const std::int32_t Rows = Measure ? Measure->RowsOf(Id, ShapeTable[Id].Content) : 1;
    // At least one row, since a line of none could not be found by any row.
    ShapeTable.SetRows(Id, std::max(Rows, 1));
}

void TLogDocument::Remeasure() {
    bool Changed = false;
    for (TShapeId Id = 0; Id < ShapeTable.IdLimit(); ++Id) {
        // Freed ids stay below IdLimit() until they are given out again, and no line shows them.
        if (!ShapeTable[Id].Live)
            continue;
        const std::int32_t Before = ShapeTable.RowsOf(Id);
        MeasureShape(Id);
        Changed = Changed || ShapeTable.RowsOf(Id) != Before;
    }
    // Line sums depend only on shape rows, so they are summed again only when one of those
    // differs.
    if (Changed)
        Store.Recount(ShapeTable);
}

void TLogDocument::AppendLineSlow(std::string_view Text, TColour Colour) {
    // An empty text never reaches the append cache, so it is never pinned and
    // the fast road never meets it: after a last line without a break it adds
    // only that break, which is no stored line.
    if (Text.empty()) {
        // After "a" with a break, an empty text is stored as a second line and Break stays set;
        // after "a" without one, the count stays 1 and Break becomes set.
        if (Break) {
            const TShapeId Id = UseShape(TRichLine{});
            Store.PushBack(Id, ShapeTable.RowsOf(Id));
        }
        Break = true;
        return;
    }
    bool Created = false;
    const TShapeId Id = ShapeTable.InternAppended(Text, Colour, Created);
    // Text holds line breaks, so it has to be split into several lines.
    if (Id == NoShape) {
        AppendLines(Text, Colour);
        return;
    }
    if (Created)
        MeasureShape(Id);
    ShapeTable.AddUser(Id);
    Store.PushBack(Id, ShapeTable.RowsOf(Id));
}

void TLogDocument::ResolveSteps(const TRunSteps& Steps) {
    for (std::size_t Code = 0; Code < Steps.size(); ++Code) {
        const TStep& Step = Steps[Code];
        TShapeId Id = NoShape;
        if (Step.Logs) {
            // Must come before the interning, which pins only texts already trusted. StepShapes
            // holds ids without being a user, so the pin is what keeps them valid.
            ShapeTable.TrustConstant(Step.Text);
            bool Created = false;
            Id = ShapeTable.InternAppended(Step.Text, Step.Colour, Created);
            if (Created)
                MeasureShape(Id);
        }
        StepShapes.Shape[Code] = Id;
    }
    ResolvedSteps = &Steps;
}

const TLogDocument::TStepShapes& TLogDocument::AppendSteps(const TRunSteps& Steps,
                                                           std::span<const TStepCode> Codes) {
    // The table is known by its address alone, so its steps must stay unchanged there between
    // calls.
    if (ResolvedSteps != &Steps)
        ResolveSteps(Steps);
    // Read again every time: a new width or font measures the shapes anew.
    for (std::size_t Code = 0; Code < Steps.size(); ++Code) {
        const TShapeId Id = StepShapes.Shape[Code];
        // NoShape is no index into the table, so it must not reach RowsOf.
        StepShapes.Rows[Code] = Id == NoShape ? 0 : ShapeTable.RowsOf(Id);
    }
    // No users are added, as the shapes are pinned.
    Store.PushCodes(Codes, StepShapes.Shape, StepShapes.Rows);
    return StepShapes;
}

void TLogDocument::AppendLines(std::string_view Text, TColour Colour) {
    QString Unicode = QString::fromUtf8(Text.data(), qsizetype(Text.size()));
    // Pairs go first; otherwise "a\r\nb" would give "a", an empty line and "b".
    Unicode.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    Unicode.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& Piece : Unicode.split(QLatin1Char('\n'))) {
        const TShapeId Id = UseShape(MakeRichLine(Piece, Colour));
        Store.PushBack(Id, ShapeTable.RowsOf(Id));
    }
    // A text ending in a break, after a last line without one, leaves the
    // content ending in a break.
    DropEmptyFinalLine();
}

// Counts one user per call, so the caller stores the returned id once for each call.
TShapeId TLogDocument::UseShape(TRichLine Content) {
    bool Created = false;
    const TShapeId Id = ShapeTable.Intern(std::move(Content), Created);
    if (Created)
        MeasureShape(Id);
    ShapeTable.AddUser(Id);
    return Id;
}

void TLogDocument::Clear() {
    Store.Clear();
    ShapeTable.Clear();
    Break = true;
    ResolvedSteps = nullptr;
}

void TLogDocument::Reset(TLoadedLog Log, TColour DefaultColour) {
    Load(
        [&Log](TLineSink& Sink) {
            for (TRichLine& Line : Log.Lines)
                Sink.Add(std::move(Line));
            return Log.EndsWithBreak;
        },
        DefaultColour);
}

// Lines as a reader hands them over: a new one is interned, a repeat is
// the shape remembered for it.
class TLogDocument::TLoadSink final : public TLineSink {
public:
    // Keys index Remembered directly, so it has an entry for each possible key from the start.
    TLoadSink(TLogDocument& Document, TColour DefaultColour)
        : Document(Document), DefaultColour(DefaultColour), Remembered(LineKeyCount, NoShape) {}

    void Add(TRichLine&& Line) override {
        // Equal looks must have equal runs before interning, which compares content.
        Normalise(Line, DefaultColour);
        Last = Document.UseShape(std::move(Line));
        Document.Store.PushBack(Last, Document.ShapeTable.RowsOf(Last));
    }
    // Binds Key to the line last passed to Add; Repeat leaves Last alone. A key must be remembered
    // before it is repeated, as its entry is NoShape until then.
    void Remember(TLineKey Key) override { Remembered[Key] = Last; }
    void Repeat(TLineKey Key) override {
        // Shapes only gain users while a file loads, so a remembered one is
        // still the same shape.
        const TShapeId Id = Remembered[Key];
        Document.ShapeTable.AddUser(Id);
        Document.Store.PushBack(Id, Document.ShapeTable.RowsOf(Id));
    }

private:
    TLogDocument& Document;
    TColour DefaultColour;
    std::vector<TShapeId> Remembered;
    TShapeId Last = NoShape;
};

void TLogDocument::Load(const TLineReader& Read, TColour DefaultColour) {
    Clear();
    TLoadSink Sink(*this, DefaultColour);
    bool EndsWithBreak = true;
    try {
        EndsWithBreak = Read(Sink);
    } catch (...) {
        // Lines added before the failure go too, together with their shapes.
        Clear();
        throw;
    }
    // A reader that adds no line may still return false, but an empty store needs Break set.
    Break = EndsWithBreak || Store.Size() == 0;
    DropEmptyFinalLine();
}

// Turns a stored empty last line into the final break, which is the same text. One is enough: "a",
// "", "" without a break becomes "a", "" with one, both "a\n\n".
void TLogDocument::DropEmptyFinalLine() {
    if (Break || Store.Size() == 0)
        return;
    const TShapeId Last = Store.At(Store.Size() - 1);
    if (!ShapeTable[Last].Content.Text.isEmpty())
        return;
    Store.Splice(Store.Size() - 1, 1, {}, ShapeTable);
    ShapeTable.DropUser(Last);
    Break = true;
}

void TLogDocument::ReplaceParagraphs(std::int64_t First, std::int64_t Count,
                                     std::vector<TRichLine> New) {
    // Taken before the splice, which changes the count.
    const bool TouchesFinal = First + Count >= ParagraphCount();
    // The paragraph after a final break is not stored. With 3 lines and Break set, replacing
    // paragraph 3 removes 0 lines and adds the new ones at the end.
    const std::int64_t Replaced = std::min(First + Count, Store.Size()) - First;
    std::vector<TShapeId> Ids;
    Ids.reserve(New.size());
    for (TRichLine& Line : New)
        Ids.push_back(UseShape(std::move(Line)));
    // The new shapes hold their users already, so no id dropped here can be
    // given out again before the splice removes it.
    Store.ForEachIn(First, First + Replaced, [this](TShapeId Id) { ShapeTable.DropUser(Id); });
    Store.Splice(First, Replaced, Ids, ShapeTable);
    if (TouchesFinal) {
        // The last new paragraph now ends the content, so no break follows it, unless it is empty
        // and the next call turns it into one.
        Break = Store.Size() == 0;
        DropEmptyFinalLine();
    }
}

TTextPosition TLogDocument::Insert(TTextPosition At, const QString& Text, TColour Colour) {
    At = Clamp(At);
    const TRichLine& Target = Paragraph(At.Paragraph);
    // Tail and the head below are copies, so Target is no longer needed when ReplaceParagraphs
    // adds shapes.
    const TRichLine Tail = SliceOf(Target, At.Column, int(Target.Text.size()));
    std::vector<TRichLine> New;
    New.push_back(SliceOf(Target, 0, At.Column));
    const QStringList Pieces = Text.split(QLatin1Char('\n'));
    for (qsizetype I = 0; I < Pieces.size(); ++I) {
        if (I > 0)
            New.emplace_back();
        AppendRichLine(New.back(), MakeRichLine(Pieces[I], Colour));
    }
    // Taken before the tail joins and New is moved away. Inserting "x\ny" at column 2 of "abcd"
    // gives "abx" and "ycd", and the position is column 1 of the second.
    const TTextPosition After{At.Paragraph + std::int64_t(New.size()) - 1,
                              int(New.back().Text.size())};
    AppendRichLine(New.back(), Tail);
    ReplaceParagraphs(At.Paragraph, 1, std::move(New));
    return After;
}

void TLogDocument::Remove(TTextRange Range) {
    const TTextPosition Start = Clamp(Range.Start);
    const TTextPosition End = Clamp(Range.End);
    if (!(Start < End))
        return;
    // What is left of the first and last paragraphs becomes one. Removing from column 1 of "abc"
    // to column 2 of "fgh" leaves "ah", whatever lay between.
    TRichLine Joined = SliceOf(Paragraph(Start.Paragraph), 0, Start.Column);
    const TRichLine& Last = Paragraph(End.Paragraph);
    AppendRichLine(Joined, SliceOf(Last, End.Column, int(Last.Text.size())));
    std::vector<TRichLine> New;
    New.push_back(std::move(Joined));
    ReplaceParagraphs(Start.Paragraph, End.Paragraph - Start.Paragraph + 1, std::move(New));
}

QString TLogDocument::TextOf(TTextRange Range) const {
    const TTextPosition Start = Clamp(Range.Start);
    const TTextPosition End = Clamp(Range.End);
    QString Text;
    for (std::int64_t P = Start.Paragraph; P <= End.Paragraph; ++P) {
        const QString& Whole = Paragraph(P).Text;
        const int From = P == Start.Paragraph ? Start.Column : 0;
        const int To = P == End.Paragraph ? End.Column : int(Whole.size());
        if (P > Start.Paragraph)
            Text += QLatin1Char('\n');
        // A negative length would make mid take the rest of the text, so a range reversed within
        // one paragraph is held at 0 and gives nothing.
        Text += QStringView(Whole).mid(From, std::max(To - From, 0));
    }
    return Text;
}

std::int64_t TLogDocument::LengthOf(TTextRange Range, std::int64_t Limit) const {
    const TTextPosition Start = Clamp(Range.Start);
    const TTextPosition End = Clamp(Range.End);
    if (Start.Paragraph == End.Paragraph)
        return std::max(End.Column - Start.Column, 0);
    // For "abc", "de", "fgh" from column 1 to column 2 of the last, this starts at 3 - 1 + 2 = 4;
    // the loop adds 1 + 2 and then 1, giving 8.
    std::int64_t Length = ParagraphLength(Start.Paragraph) - Start.Column + End.Column;
    // The loop stops once Length passes Limit, so a larger result only tells that the range is
    // longer: with Limit 5 the same range returns 7.
    for (std::int64_t P = Start.Paragraph + 1; P <= End.Paragraph && Length <= Limit; ++P)
        Length += 1 + (P < End.Paragraph ? ParagraphLength(P) : 0);
    return Length;
}
