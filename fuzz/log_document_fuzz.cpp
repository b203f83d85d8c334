// Drives a TLogDocument through edits, appends (a run's steps in blocks
// among them) and resets chosen by the input
// and checks it against a plain model: one QString and one colour per UTF-16
// unit for every paragraph, the empty one after a final break included.
#include "logfile/document/LogDocument.h"
#include "logfile/line/RichLine.h"
#include "run/RunSteps.h"

#include <QList>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Names the failed check's line, since inlining hides it from the trace.
void Check(bool Condition, unsigned Line = __builtin_LINE()) {
    if (Condition)
        return;
    std::fprintf(stderr, "check failed at line %u\n", Line);
    std::abort();
}

constexpr std::array<TColour, 4> Colours{clWhite, clFailureLine, clSuccessLine, 0x00123456};

// Texts with the lifetime TrustConstantText asks for. Two of them hold the
// same "x" at different addresses, and some hold breaks or nothing at all.
const char FailureText[] = "Не удалось усовершенствовать.";
const char SuccessText[] = "Усовершенствование прошло успешно!  +1";
const char EmptyText[] = "";
const char BrokenText[] = "two\nlines\r\nthree\r";
const char FirstX[] = "x";
const char SecondX[] = "x";
const char TrailingBreakText[] = "ends in a break\n";
const std::array<std::string_view, 7> ConstantTexts{
    FailureText, SuccessText, EmptyText, BrokenText, FirstX, SecondX, TrailingBreakText};
// Trusted up front; the rest become constant while the document is in use.
constexpr std::size_t TrustedAtStart = 4;

// Pieces generated texts are made of: Cyrillic, a surrogate pair, breaks of
// every kind and bytes that are not UTF-8.
constexpr std::array<std::string_view, 12> Pieces{
    "a", "bc", "Ж", "😀", "\n", "\r\n", "\r", " ", "\xff", "\xd0", "defghijk", "Попыток: "};

// Rows grow with the text so that row sums say something; Width changes only
// with Remeasure, as a view's width does.
class TWidthMeasure final : public TShapeMeasure {
public:
    int Width = 8;
    std::int32_t RowsOf(TShapeId, const TRichLine& Content) override { return Rows(Content.Text); }
    std::int32_t Rows(const QString& Text) const { return 1 + std::int32_t(Text.size() / Width); }
};

class TInput {
public:
    TInput(const std::uint8_t* Data, std::size_t Size) : Data(Data), Size(Size) {}
    bool Done() const { return At >= Size; }
    std::uint8_t Byte() { return At < Size ? Data[At++] : 0; }
    std::uint32_t Below(std::uint32_t Limit) {
        std::uint32_t Value = std::uint32_t(Byte()) << 8 | Byte();
        if (Limit > 0xFFFF)
            Value = Value << 8 | Byte();
        return Limit == 0 ? 0 : Value % Limit;
    }
    TColour Colour() { return Colours[Byte() % Colours.size()]; }
    std::string Text() {
        std::string Result;
        for (int Count = Byte() % 6; Count > 0; --Count)
            Result += Pieces[Byte() % Pieces.size()];
        return Result;
    }

private:
    const std::uint8_t* Data;
    std::size_t Size;
    std::size_t At = 0;
};

struct TParagraph {
    QString Text;
    QList<TColour> Colours; // one per UTF-16 unit; shared between copies
};

class TModel {
public:
    std::vector<TParagraph> Paragraphs{1};

    bool EndsWithBreak() const { return Paragraphs.back().Text.isEmpty(); }
    std::int64_t ParagraphCount() const { return std::int64_t(Paragraphs.size()); }
    std::int64_t LineCount() const { return ParagraphCount() - (EndsWithBreak() ? 1 : 0); }

    TTextPosition Clamp(TTextPosition Position) const {
        Position.Paragraph = std::clamp<std::int64_t>(Position.Paragraph, 0, ParagraphCount() - 1);
        const int Length = int(Paragraphs[std::size_t(Position.Paragraph)].Text.size());
        Position.Column = std::clamp(Position.Column, 0, Length);
        return Position;
    }

    TTextPosition Insert(TTextPosition At, const QString& Text, TColour Colour) {
        At = Clamp(At);
        TParagraph& Target = Paragraphs[std::size_t(At.Paragraph)];
        TParagraph Tail = Slice(Target, At.Column, int(Target.Text.size()));
        Target = Slice(Target, 0, At.Column);
        const QStringList Parts = Text.split(QLatin1Char('\n'));
        std::vector<TParagraph> New;
        for (qsizetype I = 0; I < Parts.size(); ++I) {
            TParagraph Part{Parts[I], QList<TColour>(Parts[I].size(), Colour)};
            if (I == 0)
                Join(Target, Part);
            else
                New.push_back(std::move(Part));
        }
        const auto Place = Paragraphs.begin() + At.Paragraph + 1;
        Paragraphs.insert(Place, New.begin(), New.end());
        TParagraph& Last = Paragraphs[std::size_t(At.Paragraph) + New.size()];
        const TTextPosition After{At.Paragraph + std::int64_t(New.size()), int(Last.Text.size())};
        Join(Last, Tail);
        return After;
    }

    void Remove(TTextRange Range) {
        const TTextPosition Start = Clamp(Range.Start);
        const TTextPosition End = Clamp(Range.End);
        if (!(Start < End))
            return;
        const TParagraph& Last = Paragraphs[std::size_t(End.Paragraph)];
        TParagraph Tail = Slice(Last, End.Column, int(Last.Text.size()));
        TParagraph& First = Paragraphs[std::size_t(Start.Paragraph)];
        First = Slice(First, 0, Start.Column);
        Join(First, Tail);
        Paragraphs.erase(Paragraphs.begin() + Start.Paragraph + 1,
                         Paragraphs.begin() + End.Paragraph + 1);
    }

    // The break goes after the text when the content ends in one, else
    // before it.
    void AppendLine(std::string_view Utf8, TColour Colour) { AppendParts(PartsOf(Utf8, Colour)); }
    void AppendParts(const std::vector<TParagraph>& Parts) {
        const bool Break = EndsWithBreak();
        if (Break)
            Paragraphs.pop_back();
        Paragraphs.insert(Paragraphs.end(), Parts.begin(), Parts.end());
        if (Break)
            Paragraphs.emplace_back();
    }
    static std::vector<TParagraph> PartsOf(std::string_view Utf8, TColour Colour) {
        QString Text = QString::fromUtf8(Utf8.data(), qsizetype(Utf8.size()));
        Text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        Text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        std::vector<TParagraph> Parts;
        for (const QString& Part : Text.split(QLatin1Char('\n')))
            Parts.push_back({Part, QList<TColour>(Part.size(), Colour)});
        return Parts;
    }

    void Reset(const TLoadedLog& Log, TColour Fallback) {
        Paragraphs.clear();
        for (const TRichLine& Line : Log.Lines)
            Paragraphs.push_back(Covered(Line, Fallback));
        if (Paragraphs.empty() || Log.EndsWithBreak)
            Paragraphs.emplace_back();
    }

    QString Whole() const {
        QStringList Texts;
        for (const TParagraph& Paragraph : Paragraphs)
            Texts.push_back(Paragraph.Text);
        return Texts.join(QLatin1Char('\n'));
    }

private:
    static TParagraph Slice(const TParagraph& Paragraph, int From, int To) {
        return {Paragraph.Text.mid(From, To - From), Paragraph.Colours.mid(From, To - From)};
    }
    static void Join(TParagraph& Head, const TParagraph& Tail) {
        Head.Text += Tail.Text;
        Head.Colours.append(Tail.Colours);
    }
    // Each unit takes the colour of the last run that reached it first; a
    // unit no run reaches takes the colour of the run before it.
    static TParagraph Covered(const TRichLine& Line, TColour Fallback) {
        const int Length = int(Line.Text.size());
        TParagraph Result{Line.Text, QList<TColour>(Length, Fallback)};
        int Reached = 0;
        TColour Previous = Fallback;
        for (const TColourRun& Run : Line.Runs) {
            const std::int64_t Start = std::clamp<std::int64_t>(Run.Start, 0, Length);
            const std::int64_t End = std::clamp<std::int64_t>(
                std::int64_t(Run.Start) + std::max(Run.Length, 0), Start, Length);
            if (End <= Reached)
                continue;
            for (std::int64_t I = Reached; I < Start; ++I)
                Result.Colours[I] = Previous;
            for (std::int64_t I = std::max<std::int64_t>(Start, Reached); I < End; ++I)
                Result.Colours[I] = Run.Colour;
            Reached = int(End);
            Previous = Run.Colour;
        }
        for (int I = Reached; I < Length; ++I)
            Result.Colours[I] = Previous;
        return Result;
    }
};

// Runs in normal form and giving each unit the model's colour.
void CheckParagraph(const TRichLine& Line, const TParagraph& Want) {
    Check(Line.Text == Want.Text);
    int Next = 0;
    for (std::size_t R = 0; R < Line.Runs.size(); ++R) {
        const TColourRun& Run = Line.Runs[R];
        Check(Run.Start == Next && Run.Length > 0);
        Check(R == 0 || Line.Runs[R - 1].Colour != Run.Colour);
        for (int I = Run.Start; I < Run.Start + Run.Length; ++I)
            Check(Want.Colours.at(I) == Run.Colour);
        Next = Run.Start + Run.Length;
    }
    Check(Next == Line.Text.size());
}

void CheckCounts(const TLogDocument& Document, const TModel& Model) {
    Check(Document.LineCount() == Model.LineCount());
    Check(Document.ParagraphCount() == Model.ParagraphCount());
    Check(Document.EndsWithBreak() == Model.EndsWithBreak());
    const TParagraph& Last = Model.Paragraphs.back();
    Check(Document.End() == (TTextPosition{Model.ParagraphCount() - 1, int(Last.Text.size())}));
}

void CheckParagraphsAround(const TLogDocument& Document, const TModel& Model, std::int64_t Centre) {
    const std::int64_t From = std::max<std::int64_t>(Centre - 2, 0);
    const std::int64_t To = std::min(Centre + 3, Model.ParagraphCount());
    for (std::int64_t P = From; P < To; ++P)
        CheckParagraph(Document.Paragraph(P), Model.Paragraphs[std::size_t(P)]);
}

void CheckRows(const TLogDocument& Document, const TModel& Model, const TWidthMeasure& Measure,
               TInput& Input) {
    std::vector<std::int64_t> FirstRows;
    std::int64_t Rows = 0;
    for (const TParagraph& Paragraph : Model.Paragraphs) {
        FirstRows.push_back(Rows);
        Rows += Measure.Rows(Paragraph.Text);
    }
    Check(Document.RowCount() == Rows);
    for (int Probe = 0; Probe < 4; ++Probe) {
        const std::int64_t P = Input.Below(std::uint32_t(Model.ParagraphCount()));
        Check(Document.FirstRowOf(P) == FirstRows[std::size_t(P)]);
        const std::int64_t Row = Input.Below(std::uint32_t(std::min<std::int64_t>(Rows, 1 << 30)));
        const auto Place = Document.ParagraphAtRow(Row);
        const auto Holder = std::upper_bound(FirstRows.begin(), FirstRows.end(), Row) - 1;
        Check(Place.Line == Holder - FirstRows.begin());
        Check(Place.RowInLine == Row - *Holder);
    }
}

void CheckAll(const TLogDocument& Document, const TModel& Model, const TWidthMeasure& Measure,
              TInput& Input) {
    CheckCounts(Document, Model);
    // Lines are looked up one by one near the chunk edges and now and then
    // elsewhere; the walk covers the rest.
    constexpr std::int64_t Chunk = std::int64_t(TLineStore::ChunkCapacity);
    constexpr std::int64_t LookupEvery = 61;
    std::int64_t Line = 0;
    struct {
        TShapeId Id = NoShape;
        const QChar* Text = nullptr;
        const TColour* Colours = nullptr;
    } Previous;
    Document.ForEachLine([&](TShapeId Id) {
        const std::int64_t FromEdge = (Line + 2) % Chunk;
        if (FromEdge < 5 || Line % LookupEvery == 0)
            Check(Id == Document.ShapeOfLine(Line));
        const TLineShape& Shape = Document.Shapes()[Id];
        Check(Shape.Live && Shape.Users > 0);
        Check(Shape.Rows == Measure.Rows(Shape.Content.Text));
        // A bulk append's lines share one text in the model too; a line like
        // the one before it on both sides needs no second look.
        const TParagraph& Want = Model.Paragraphs[std::size_t(Line)];
        if (Id != Previous.Id || Want.Text.constData() != Previous.Text ||
            Want.Colours.constData() != Previous.Colours)
            CheckParagraph(Shape.Content, Want);
        Previous = {Id, Want.Text.constData(), Want.Colours.constData()};
        ++Line;
    });
    Check(Line == Document.LineCount());
    if (Model.EndsWithBreak())
        CheckParagraph(Document.Paragraph(Line), Model.Paragraphs.back());
    const TTextRange Everything{{0, 0}, Document.End()};
    const QString Whole = Model.Whole();
    Check(Document.TextOf(Everything) == Whole);
    Check(Document.LengthOf(Everything, Whole.size()) == Whole.size());
    CheckRows(Document, Model, Measure, Input);
}

TTextPosition PositionIn(const TModel& Model, TInput& Input) {
    // A little past the end at times, which both sides clamp.
    const std::int64_t Paragraph = Input.Below(std::uint32_t(Model.ParagraphCount() + 1));
    const int Column = int(Input.Below(64)) - 2;
    return {Paragraph, Column};
}

// A look at a random stretch of the text.
void CheckRange(const TLogDocument& Document, const TModel& Model, TInput& Input) {
    const TTextPosition A = Model.Clamp(PositionIn(Model, Input));
    const TTextPosition B = Model.Clamp(PositionIn(Model, Input));
    const TTextRange Range = RangeBetween(A, B);
    QString Want;
    for (std::int64_t P = Range.Start.Paragraph; P <= Range.End.Paragraph; ++P) {
        const QString& Text = Model.Paragraphs[std::size_t(P)].Text;
        const int From = P == Range.Start.Paragraph ? Range.Start.Column : 0;
        const int To = P == Range.End.Paragraph ? Range.End.Column : int(Text.size());
        if (P > Range.Start.Paragraph)
            Want += QLatin1Char('\n');
        Want += Text.mid(From, To - From);
    }
    Check(Document.TextOf(Range) == Want);
    const std::int64_t Limit = Input.Below(64);
    const std::int64_t Length = Document.LengthOf(Range, Limit);
    Check(Want.size() <= Limit ? Length == Want.size() : Length > Limit);
}

TLoadedLog LogFrom(TInput& Input) {
    TLoadedLog Log;
    for (int Count = Input.Byte() % 5; Count > 0; --Count) {
        TRichLine Line;
        for (int Part = Input.Byte() % 4; Part > 0; --Part)
            Line.Text += QString::fromUtf8(Pieces[Input.Byte() % Pieces.size()]);
        Line.Text.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
        // Runs as a reader might leave them: gaps, overlaps, past the end.
        for (int Run = Input.Byte() % 4; Run > 0; --Run) {
            const int Start = int(Input.Byte() % 16) - 2;
            const int Length = int(Input.Byte() % 16) - 2;
            Line.Runs.push_back({Start, Length, Input.Colour()});
        }
        Log.Lines.push_back(std::move(Line));
    }
    Log.EndsWithBreak = Input.Byte() % 2 == 0;
    return Log;
}

void TraceStep(int Operation, const TLogDocument& Document, const TModel& Model) {
    const QString Got = Document.TextOf({{0, 0}, Document.End()}).replace('\n', QLatin1String("|"));
    const QString Want = Model.Whole().replace('\n', QLatin1String("|"));
    std::fprintf(stderr, "op %d: lines %lld/%lld break %d/%d\n  got  [%s]\n  want [%s]\n",
                 Operation, static_cast<long long>(Document.LineCount()),
                 static_cast<long long>(Model.LineCount()), int(Document.EndsWithBreak()),
                 int(Model.EndsWithBreak()), Got.toUtf8().constData(), Want.toUtf8().constData());
}

// Enough lines to fill a palette or a chunk and step over its edge; the
// counts past a chunk are the rare ones, as they cost the most.
std::uint32_t BulkCount(TInput& Input) {
    constexpr std::uint32_t Chunk = TLineStore::ChunkCapacity;
    constexpr std::array<std::uint32_t, 16> Counts{
        255, 256, 257, 300, 1, 2, 3, 17, 255, 256, 257, 511, 1000, Chunk - 1, Chunk, Chunk + 1};
    return Counts[Input.Byte() % Counts.size()];
}

// Bulk appends cost the most, those of a chunk's size above all; a few per
// input are enough to reach every edge, and two chunk-sized ones reach the
// third chunk.
constexpr int MaxBulkAppends = 4;
constexpr int MaxChunkBulkAppends = 2;
constexpr std::int64_t MaxLinesForFullCheck = 64;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    // LOG_DOCUMENT_FUZZ_TRACE=1 prints every step, for reading a failing input.
    static const bool Trace = std::getenv("LOG_DOCUMENT_FUZZ_TRACE") != nullptr;
    TInput Input(Data, Size);
    TWidthMeasure Measure;
    TLogDocument Document(&Measure);
    TModel Model;
    for (std::size_t I = 0; I < TrustedAtStart; ++I)
        Document.TrustConstantText(ConstantTexts[I]);
    std::size_t Trusted = TrustedAtStart;
    std::string Buffer; // reused for many texts, as a run's summary buffer is
    int BulkAppends = 0;
    int ChunkBulkAppends = 0;

    while (!Input.Done()) {
        std::int64_t Touched = Model.ParagraphCount() - 1;
        const int Operation = Input.Byte() % 13;
        switch (Operation) {
        case 0: { // typing or pasting, breaks included
            const TTextPosition At = PositionIn(Model, Input);
            const std::string Utf8 = Input.Text();
            QString Text = QString::fromUtf8(Utf8.data(), qsizetype(Utf8.size()));
            Text.remove(QLatin1Char('\r'));
            const TColour Colour = Input.Colour();
            const TTextPosition After = Document.Insert(At, Text, Colour);
            Check(After == Model.Insert(At, Text, Colour));
            Touched = At.Paragraph;
            break;
        }
        case 1: { // deleting a selection, given in either order
            const TTextPosition A = PositionIn(Model, Input);
            const TTextPosition B = PositionIn(Model, Input);
            const TTextRange Range = Input.Byte() % 4 == 0 ? TTextRange{A, B} : RangeBetween(A, B);
            Document.Remove(Range);
            Model.Remove(Range);
            Touched = Range.Start.Paragraph;
            break;
        }
        case 2: { // Enter
            const TTextPosition At = PositionIn(Model, Input);
            const TColour Colour = Input.Colour();
            Check(Document.Insert(At, QStringLiteral("\n"), Colour) ==
                  Model.Insert(At, QStringLiteral("\n"), Colour));
            Touched = At.Paragraph;
            break;
        }
        case 3: { // Delete at the end of a paragraph
            const TTextPosition At = Model.Clamp(PositionIn(Model, Input));
            const int Length = int(Model.Paragraphs[std::size_t(At.Paragraph)].Text.size());
            const TTextRange Range{{At.Paragraph, Length}, {At.Paragraph + 1, 0}};
            Document.Remove(Range);
            Model.Remove(Range);
            Touched = At.Paragraph;
            break;
        }
        case 4: { // a text made for this one append
            const std::string Text = Input.Text();
            const TColour Colour = Input.Colour();
            Document.AppendLine(Text, Colour);
            Model.AppendLine(Text, Colour);
            break;
        }
        case 5: { // the reused buffer, often with a text of the same size
            std::string Text = Input.Text();
            if (Input.Byte() % 2 == 0 && !Buffer.empty())
                Text.resize(Buffer.size(), 'q');
            Buffer.assign(Text);
            const TColour Colour = Input.Colour();
            Document.AppendLine(Buffer, Colour);
            Model.AppendLine(Buffer, Colour);
            break;
        }
        case 6: { // a constant text
            const std::string_view Text = ConstantTexts[Input.Byte() % ConstantTexts.size()];
            const TColour Colour = Input.Colour();
            Document.AppendLine(Text, Colour);
            Model.AppendLine(Text, Colour);
            break;
        }
        case 7: { // a block of a run's steps, the road of nearly every line of a run
            const TRunSteps& Steps = RunSteps(TRefineMode(Input.Byte() % 4));
            std::vector<TStepCode> Codes(std::size_t(Input.Byte()) + 1);
            for (TStepCode& Code : Codes)
                Code = TStepCode(Input.Byte() % StepCodeCount);
            Document.AppendSteps(Steps, Codes);
            for (const TStepCode Code : Codes)
                if (Steps[Code].Logs)
                    Model.AppendLine(Steps[Code].Text, Steps[Code].Colour);
            break;
        }
        case 8: { // a long run, or a file of many distinct lines
            std::uint32_t Count = BulkCount(Input);
            if (Count >= TLineStore::ChunkCapacity - 1 && ChunkBulkAppends++ >= MaxChunkBulkAppends)
                Count = 0;
            if (BulkAppends++ >= MaxBulkAppends)
                break;
            // Distinct lines cost a shape each; a few hundred widen a chunk.
            constexpr std::uint32_t MaxDistinct = 1000;
            const bool Distinct = Input.Byte() % 2 == 0 && Count <= MaxDistinct;
            const std::string_view Constant = ConstantTexts[Input.Byte() % 2];
            const TColour Colour = Input.Colour();
            const std::vector<TParagraph> ConstantParts = TModel::PartsOf(Constant, Colour);
            Model.Paragraphs.reserve(Model.Paragraphs.size() + Count * ConstantParts.size() + 1);
            for (std::uint32_t I = 0; I < Count; ++I) {
                if (Distinct) {
                    Buffer.assign("Попыток: ");
                    Buffer += std::to_string(I);
                    Document.AppendLine(Buffer, Colour);
                    Model.AppendLine(Buffer, Colour);
                } else {
                    Document.AppendLine(Constant, Colour);
                    Model.AppendParts(ConstantParts);
                }
            }
            break;
        }
        case 9:
            Document.Clear();
            Model = TModel{};
            break;
        case 10: { // LoadFile
            const TLoadedLog Log = LogFrom(Input);
            const TColour Fallback = Input.Colour();
            Document.Reset(Log, Fallback);
            Model.Reset(Log, Fallback);
            break;
        }
        case 11: // the view's width changed
            Measure.Width = 1 + Input.Byte() % 40;
            Document.Remeasure();
            break;
        case 12:
            if (Trusted < ConstantTexts.size())
                Document.TrustConstantText(ConstantTexts[Trusted++]);
            CheckRange(Document, Model, Input);
            break;
        }
        if (Trace)
            TraceStep(Operation, Document, Model);
        CheckCounts(Document, Model);
        CheckParagraphsAround(Document, Model, std::max<std::int64_t>(Touched, 0));
        if (Model.ParagraphCount() <= MaxLinesForFullCheck)
            CheckAll(Document, Model, Measure, Input);
    }
    CheckAll(Document, Model, Measure, Input);
    return 0;
}
