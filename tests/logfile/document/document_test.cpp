/*
 * Exercises a log document that stores lines as references to shared shapes, one for each distinct
 * text and colour, and counts rows through a replaceable measure. Lines come in by loading,
 * appending or inserting and go out by removal; after each the tests compare texts, the final
 * break, row totals and shape use. Whether the content ends with a break is state that appends and
 * edits both read and change. Several tests force a shape to be freed and its id reused, or edits
 * to cross chunk borders, where remembered ids and running totals could go stale.
 */
#include "logfile/document/LogDocument.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Every shape takes as many rows as it has characters, at least one, so that
// row arithmetic is visible in the tests.
class TCharRows final : public TShapeMeasure {
public:
    // An empty line still takes one row; "ab" takes two. The shape's id plays no part.
    std::int32_t RowsOf(TShapeId, const TRichLine& Content) override {
        return std::max<std::int32_t>(1, std::int32_t(Content.Text.size()));
    }
};

// Goes by LineCount, not ParagraphCount, so the empty paragraph after a final break is not listed.
// Tests that care about it check EndsWithBreak or ParagraphCount as well.
std::vector<QString> TextsOf(const TLogDocument& Document) {
    std::vector<QString> Texts;
    for (std::int64_t P = 0; P < Document.LineCount(); ++P)
        Texts.push_back(Document.Paragraph(P).Text);
    return Texts;
}

TLoadedLog LogOf(std::initializer_list<const char*> Lines, bool EndsWithBreak) {
    TLoadedLog Log;
    for (const char* Line : Lines)
        Log.Lines.push_back(MakeRichLine(QString::fromUtf8(Line), clWhite));
    Log.EndsWithBreak = EndsWithBreak;
    return Log;
}

using Texts = std::vector<QString>;

} // namespace

TEST(LogDocument, AppendsShareOneShapePerTextAndColour) {
    TLogDocument Document;
    const std::string Failure = "Не удалось усовершенствовать.";
    const std::string Success = "Усовершенствование прошло успешно!  +1";
    for (int I = 0; I < 1000; ++I) {
        Document.AppendLine(Failure, clFailureLine);
        Document.AppendLine(Success, clSuccessLine);
    }
    Document.AppendLine(Failure, clWhite);
    EXPECT_EQ(Document.LineCount(), 2001);
    EXPECT_EQ(Document.ShapeOfLine(0), Document.ShapeOfLine(1998));
    EXPECT_EQ(Document.ShapeOfLine(1), Document.ShapeOfLine(1999));
    EXPECT_NE(Document.ShapeOfLine(0), Document.ShapeOfLine(2000)); // same text, other colour
    EXPECT_EQ(Document.Shapes().IdLimit(), 3u);
    EXPECT_EQ(Document.Paragraph(1).Text, QString::fromStdString(Success));
    ASSERT_EQ(Document.Paragraph(2000).Runs.size(), 1u);
    EXPECT_EQ(Document.Paragraph(2000).Runs[0].Colour, clWhite);
}

TEST(LogDocument, ReusedBufferWithOtherTextIsNotMistakenForTheOldLine) {
    TLogDocument Document;
    std::string Buffer = "Попыток: 12345";
    Document.AppendLine(Buffer, clWhite);
    // Only the last five bytes change. An append that recognised its text by address and size
    // alone would show 12345 twice.
    Buffer.replace(Buffer.size() - 5, 5, "54321"); // same address, same size
    Document.AppendLine(Buffer, clWhite);
    EXPECT_EQ(Document.Paragraph(0).Text, QString::fromUtf8("Попыток: 12345"));
    EXPECT_EQ(Document.Paragraph(1).Text, QString::fromUtf8("Попыток: 54321"));
}

TEST(LogDocument, AppendedTextWithBreaksBecomesSeveralLines) {
    TLogDocument Document;
    // Each kind of break ends one line, and \r\n counts once; taken as two it would leave an empty
    // line between "b" and "c".
    const std::string Text = "a\nb\r\nc\rd";
    Document.AppendLine(Text, clFailureLine);
    Document.AppendLine(Text, clFailureLine);
    Document.AppendLine("e", clWhite);
    EXPECT_EQ(TextsOf(Document), (Texts{"a", "b", "c", "d", "a", "b", "c", "d", "e"}));
    EXPECT_EQ(Document.Paragraph(3).Runs.at(0).Colour, clFailureLine);
    // Nine lines and the empty paragraph after the final break, at one row each, as no measure was
    // given.
    EXPECT_EQ(Document.RowCount(), 10);
}

TEST(LogDocument, EndsWithBreakDecidesWhereTheAppendedBreakGoes) {
    TLogDocument Document;
    // The last line has no break, so the append puts one before its text and none after. The end
    // is then behind the "d" of "added", at column 5 of paragraph 2.
    Document.Reset(LogOf({"first", "last"}, false), clWhite);
    Document.AppendLine("added", clWhite);
    EXPECT_EQ(TextsOf(Document), (Texts{"first", "last", "added"}));
    EXPECT_FALSE(Document.EndsWithBreak());
    EXPECT_EQ(Document.End(), (TTextPosition{2, 5}));

    // Reset replaces all earlier content. This time the break is already there, so the new text
    // goes after it and is followed by a break of its own, which leaves a third, empty paragraph.
    Document.Reset(LogOf({"first"}, true), clWhite);
    Document.AppendLine("added", clWhite);
    EXPECT_EQ(TextsOf(Document), (Texts{"first", "added"}));
    EXPECT_TRUE(Document.EndsWithBreak());
    EXPECT_EQ(Document.ParagraphCount(), 3);
    EXPECT_EQ(Document.End(), (TTextPosition{2, 0}));
}

TEST(LogDocument, EmptyLastLoadedLineCountsAsAFinalBreak) {
    TLogDocument Document;
    // Loaded as though "a" had ended with a break: the flag passed in is false, yet the document
    // reports a final break and does not list the empty line.
    Document.Reset(LogOf({"a", ""}, false), clWhite);
    EXPECT_EQ(TextsOf(Document), (Texts{"a"}));
    EXPECT_TRUE(Document.EndsWithBreak());
}

// A reader that names lines and repeats them gives the document it would
// give by handing every line over in full, and a repeat shares the shape of
// the line it names, with a user of its own.
TEST(LogDocument, LoadedRepeatsShareTheShapeOfTheLineTheyName) {
    const TRichLine Red = MakeRichLine("red", 0x000000FF);
    const TRichLine Blue = MakeRichLine("blue", 0x00FF0000);
    TCharRows Rows;
    TLogDocument Repeated(&Rows);
    Repeated.Load(
        [&](TLineSink& Sink) {
            // A copy is handed over, because Red is added again further down and compared by
            // shape.
            Sink.Add(TRichLine(Red));
            // Remember gives a key to the line added just before it, and Repeat adds that line
            // again under the key. Keys stay below LineKeyCount, so 7 and the highest one are
            // tried.
            Sink.Remember(7);
            Sink.Add(TRichLine(Blue));
            Sink.Remember(LineKeyCount - 1);
            Sink.Repeat(7);
            Sink.Repeat(LineKeyCount - 1);
            Sink.Add(TRichLine(Red));
            Sink.Remember(LineKeyCount - 1); // the key now names the red line
            Sink.Repeat(LineKeyCount - 1);
            // The reader's result tells whether the content ends with a break.
            return false;
        },
        clWhite);
    EXPECT_EQ(TextsOf(Repeated), (Texts{"red", "blue", "red", "blue", "red", "red"}));
    EXPECT_FALSE(Repeated.EndsWithBreak());
    // Three rows for each "red" and four for each "blue"; without a final break there is no extra
    // row.
    EXPECT_EQ(Repeated.RowCount(), 3 + 4 + 3 + 4 + 3 + 3);
    EXPECT_EQ(Repeated.Shapes().IdLimit(), 2u);
    EXPECT_EQ(Repeated.ShapeOfLine(0), Repeated.ShapeOfLine(5));
    EXPECT_EQ(Repeated.Shapes()[Repeated.ShapeOfLine(0)].Users, 4u);
    EXPECT_EQ(Repeated.Shapes()[Repeated.ShapeOfLine(1)].Users, 2u);

    // Every user is counted: removing all the red lines frees their shape.
    const TShapeId RedShape = Repeated.ShapeOfLine(0);
    // The removals go from the bottom up, so the line numbers of those still to come stay valid.
    // This first one takes the text of both last lines and leaves an empty paragraph behind.
    Repeated.Remove({{4, 0}, {5, 3}});
    Repeated.Remove({{2, 0}, {3, 0}});
    Repeated.Remove({{0, 0}, {1, 0}});
    EXPECT_EQ(TextsOf(Repeated), (Texts{"blue", "blue"}));
    EXPECT_FALSE(Repeated.Shapes()[RedShape].Live);
}

TEST(LogDocument, ReadThatFailsHalfwayLeavesTheDocumentEmpty) {
    TLogDocument Document;
    Document.AppendLine("before", clWhite);
    // The reader throws after handing over one line. Neither that line nor the content from before
    // the load may remain, and their shapes must be gone too; the append afterwards shows that the
    // document can still be used.
    EXPECT_THROW(Document.Load(
                     [](TLineSink& Sink) -> bool {
                         Sink.Add(MakeRichLine("read", clWhite));
                         throw std::runtime_error("read failed");
                     },
                     clWhite),
                 std::runtime_error);
    EXPECT_EQ(Document.LineCount(), 0);
    EXPECT_EQ(Document.Shapes().IdLimit(), 0u);
    Document.AppendLine("after", clWhite);
    EXPECT_EQ(TextsOf(Document), (Texts{"after"}));
}

TEST(LogDocument, InsertSplitsAndRemoveJoinsParagraphs) {
    TLogDocument Document;
    Document.AppendLine("abcdef", clFailureLine);
    // The result is the position just after the inserted text: paragraph 2, column 1, behind the
    // "Z". What followed the insertion point, "def", moves there with its own colour.
    const TTextPosition After = Document.Insert({0, 3}, "X\nY\nZ", clSuccessLine);
    EXPECT_EQ(After, (TTextPosition{2, 1}));
    EXPECT_EQ(TextsOf(Document), (Texts{"abcX", "Y", "Zdef"}));
    const TRichLine& First = Document.Paragraph(0);
    ASSERT_EQ(First.Runs.size(), 2u);
    EXPECT_EQ(First.Runs[0].Colour, clFailureLine);
    EXPECT_EQ(First.Runs[1].Colour, clSuccessLine);
    EXPECT_EQ(First.Runs[1].Start, 3);
    EXPECT_EQ(Document.TextOf({{0, 2}, {2, 2}}), "cX\nY\nZd");
    // Breaks count as one character: c, X, break, Y, break, Z, d.
    EXPECT_EQ(Document.LengthOf({{0, 2}, {2, 2}}, 100), 7);
    // With a limit, only a result above it is required, so counting may stop early and the exact
    // figure is not fixed.
    EXPECT_GT(Document.LengthOf({{0, 2}, {2, 2}}, 3), 3);

    Document.Remove({{0, 2}, {2, 2}});
    EXPECT_EQ(TextsOf(Document), (Texts{"abef"}));
    EXPECT_TRUE(Document.EndsWithBreak());
    ASSERT_EQ(Document.Paragraph(0).Runs.size(), 1u); // the two yellow halves merged again
}

TEST(LogDocument, EditingTheFinalParagraphMovesTheFinalBreak) {
    TLogDocument Document;
    Document.AppendLine("a", clWhite);
    // Typing after the final break makes a last line without a break.
    Document.Insert(Document.End(), "x", clWhite);
    EXPECT_EQ(TextsOf(Document), (Texts{"a", "x"}));
    EXPECT_FALSE(Document.EndsWithBreak());
    // Deleting it again brings the break back.
    Document.Remove({{1, 0}, {1, 1}});
    EXPECT_EQ(TextsOf(Document), (Texts{"a"}));
    EXPECT_TRUE(Document.EndsWithBreak());
    // Deleting the break itself leaves "a" without one.
    Document.Remove({{0, 1}, {1, 0}});
    // The listed text is the same as before the removal; only the flag and the paragraph count
    // tell the two states apart.
    EXPECT_EQ(TextsOf(Document), (Texts{"a"}));
    EXPECT_FALSE(Document.EndsWithBreak());
    EXPECT_EQ(Document.ParagraphCount(), 1);
}

TEST(LogDocument, EditedLineGetsItsOwnShapeAndLeavesTheOthersAlone) {
    TLogDocument Document;
    for (int I = 0; I < 3; ++I)
        Document.AppendLine("same", clWhite);
    Document.Insert({1, 4}, "!", clFailureLine);
    EXPECT_EQ(TextsOf(Document), (Texts{"same", "same!", "same"}));
    EXPECT_EQ(Document.ShapeOfLine(0), Document.ShapeOfLine(2));
    EXPECT_NE(Document.ShapeOfLine(0), Document.ShapeOfLine(1));
}

TEST(LogDocument, FreedShapeIdIsReusedWithoutConfusingTheAppendCache) {
    TLogDocument Document;
    const std::string Text = "one";
    Document.AppendLine(Text, clWhite);
    Document.Remove({{0, 0}, {1, 0}}); // the only line gone: its shape is freed
    EXPECT_EQ(Document.LineCount(), 0);
    // The freed id may go to "two". If the append below still trusted what it remembered for Text,
    // it would add a second "two" instead of "one".
    Document.Insert({0, 0}, "two", clWhite);
    Document.AppendLine(Text, clWhite);
    EXPECT_EQ(TextsOf(Document), (Texts{"two", "one"}));
}

TEST(LogDocument, ConstantTextIsKnownByAddressEvenAfterItsShapeWasFreed) {
    static constexpr std::string_view Constant = "Не удалось усовершенствовать.";
    TLogDocument Document;
    // After this the text may be recognised by its address alone, so its characters must stay in
    // place and unchanged; a static constexpr view of a literal meets that.
    Document.TrustConstantText(Constant);
    Document.AppendLine(Constant, clFailureLine);
    Document.AppendLine(Constant, clFailureLine);
    EXPECT_EQ(Document.ShapeOfLine(0), Document.ShapeOfLine(1));
    Document.Remove({{0, 0}, {2, 0}});         // both lines gone: the shape is freed
    Document.Insert({0, 0}, "other", clWhite); // and its id given to another text
    Document.AppendLine(Constant, clFailureLine);
    // Same address, other colour: recognising the text must not bring back the failure colour.
    Document.AppendLine(Constant, clSuccessLine);
    EXPECT_EQ(TextsOf(Document),
              (Texts{"other", "Не удалось усовершенствовать.", "Не удалось усовершенствовать."}));
    EXPECT_EQ(Document.Paragraph(1).Runs.at(0).Colour, clFailureLine);
    EXPECT_EQ(Document.Paragraph(2).Runs.at(0).Colour, clSuccessLine);
    // Clearing drops the shapes too, so the known address may not lead to an id from before it.
    Document.Clear();
    Document.AppendLine(Constant, clFailureLine);
    EXPECT_EQ(TextsOf(Document), (Texts{"Не удалось усовершенствовать."}));
}

TEST(LogDocument, RowsFollowTheMeasureAcrossChunks) {
    TCharRows Measure;
    TLogDocument Document(&Measure);
    // More than three chunks' worth of lines, so that row sums have to be carried from chunk to
    // chunk.
    const std::int64_t Lines = 3 * std::int64_t(TLineStore::ChunkCapacity) + 5;
    for (std::int64_t I = 0; I < Lines; ++I)
        Document.AppendLine(I % 2 ? "ab" : "abc", clWhite);              // 3, 2, 3, 2 ... rows
    // Each pair of lines takes 3 + 2 = 5 rows, and an odd last line takes 3 more. Seven lines
    // would give 3 * 5 + 3 + 1 = 19.
    const std::int64_t Expected = (Lines / 2) * 5 + (Lines % 2) * 3 + 1; // + the final break's
    EXPECT_EQ(Document.RowCount(), Expected);

    const std::int64_t Line = 2 * std::int64_t(TLineStore::ChunkCapacity) + 1; // odd: "ab"
    const std::int64_t First = Document.FirstRowOf(Line);
    EXPECT_EQ(First, (Line / 2) * 5 + 3);
    EXPECT_EQ(Document.ParagraphAtRow(First + 1).Line, Line);
    EXPECT_EQ(Document.ParagraphAtRow(First + 1).RowInLine, 1);
    EXPECT_EQ(Document.ParagraphAtRow(First + 2).Line, Line + 1);
    EXPECT_EQ(Document.ParagraphAtRow(Expected - 1).Line, Lines); // the empty last paragraph

    // An edit in the middle chunk keeps the totals of the chunks after it.
    Document.Insert({Line, 0}, "xxxx\n", clWhite);
    // The inserted text becomes a line of its own with four rows, and "ab" moves down whole, so
    // the total grows by exactly four.
    EXPECT_EQ(Document.LineCount(), Lines + 1);
    EXPECT_EQ(Document.RowCount(), Expected + 4);
    // Counted back from the end: one row for the final break and three for the last line. That
    // line is "abc" only if Lines is odd, which needs an even ChunkCapacity.
    EXPECT_EQ(Document.FirstRowOf(Lines), Expected + 4 - 3 - 1);
    EXPECT_EQ(Document.Paragraph(Lines).Text, "abc");
}

TEST(LogDocument, RemovingAcrossChunksKeepsTheRest) {
    TLogDocument Document;
    const std::int64_t Lines = 2 * std::int64_t(TLineStore::ChunkCapacity) + 10;
    for (std::int64_t I = 0; I < Lines; ++I)
        Document.AppendLine(std::to_string(I), clWhite);
    Document.Remove({{5, 0}, {Lines - 5, 0}});
    ASSERT_EQ(Document.LineCount(), 10);
    EXPECT_EQ(Document.Paragraph(4).Text, "4");
    EXPECT_EQ(Document.Paragraph(5).Text, QString::number(Lines - 5));
    EXPECT_EQ(Document.Paragraph(9).Text, QString::number(Lines - 1));
    EXPECT_EQ(Document.RowCount(), 11);
}

TEST(LogDocument, RemovingWholeNarrowChunksKeepsTheLinesAround) {
    const std::int64_t Chunk = std::int64_t(TLineStore::ChunkCapacity);
    const std::string Texts[] = {"a", "b", "c"};
    struct TCase {
        std::int64_t From, To;
    };
    // The ranges are the whole first chunk, a whole middle one, a stretch that begins and ends
    // inside chunks, and one from the last line of a chunk to the start of the fourth.
    for (const TCase Case : {TCase{0, Chunk}, TCase{Chunk, 2 * Chunk}, TCase{3, 2 * Chunk + 7},
                             TCase{Chunk - 1, 3 * Chunk}}) {
        TLogDocument Document;
        const std::int64_t Lines = 3 * Chunk + 2;
        for (std::int64_t I = 0; I < Lines; ++I)
            Document.AppendLine(Texts[I % 3], clWhite);
        Document.Remove({{Case.From, 0}, {Case.To, 0}});
        const std::int64_t Left = Lines - (Case.To - Case.From);
        ASSERT_EQ(Document.LineCount(), Left) << Case.From;
        EXPECT_EQ(Document.RowCount(), Left + 1);
        // Looks at both sides of the cut and at the last line. A cut at the very start has no line
        // before it, which gives -1 and is skipped.
        for (std::int64_t Line : {Case.From - 1, Case.From, Left - 1}) {
            if (Line < 0 || Line >= Left)
                continue;
            const std::int64_t Original = Line < Case.From ? Line : Line + (Case.To - Case.From);
            EXPECT_EQ(Document.Paragraph(Line).Text, QString::fromStdString(Texts[Original % 3]))
                << Case.From << " " << Line;
        }
        // Appending goes on after the edit.
        Document.AppendLine("z", clWhite);
        EXPECT_EQ(Document.Paragraph(Left).Text, "z");
    }
}

// After a last line without a break, an appended text that is empty or ends
// in a break takes that line's place: no empty stored line is left behind
// without a final break, which would put the next append after a blank line.
TEST(LogDocument, AppendAfterAnUnbrokenLastLineThatEndsInABreakLeavesTheBreakLast) {
    static constexpr std::string_view Empty = "";
    struct TCase {
        const char* Name;
        std::string_view Appended;
        Texts After; // the lines once "next" is appended as well
    };
    const TCase Cases[] = {
        {"empty text", "", {"last", "next"}},
        {"trusted empty text", Empty, {"last", "next"}},
        {"a lone break", "\n", {"last", "", "next"}},
        {"text and \\r\\n", "a\r\n", {"last", "a", "next"}},
        {"text and \\r", "a\r", {"last", "a", "next"}},
    };
    for (const TCase& Case : Cases) {
        TLogDocument Document;
        Document.TrustConstantText(Empty);
        // The trusted empty text once through the append cache while a break
        // ends the content, so that a fast road could know it; then "last"
        // typed after that break, and the empty line before it deleted.
        Document.AppendLine(Empty, clWhite);
        Document.Insert(Document.End(), "last", clWhite);
        // Leaves "last" as the only line, with no break after it, which is the state the append
        // has to start from.
        Document.Remove({{0, 0}, {1, 0}});
        ASSERT_FALSE(Document.EndsWithBreak());
        Document.AppendLine(Case.Appended, clWhite);
        EXPECT_TRUE(Document.EndsWithBreak()) << Case.Name;
        // After also lists "next", which is not there yet, but the empty paragraph behind the
        // final break makes up for it. For the lone break that is "last", an empty line and the
        // empty end: three.
        EXPECT_EQ(Document.ParagraphCount(), std::int64_t(Case.After.size())) << Case.Name;
        Document.AppendLine("next", clWhite);
        EXPECT_EQ(TextsOf(Document), Case.After) << Case.Name;
        EXPECT_TRUE(Document.EndsWithBreak()) << Case.Name;
    }
}
