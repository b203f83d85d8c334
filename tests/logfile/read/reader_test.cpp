/*
 * Feeds byte strings held in memory to the log reader and checks the lines, colour runs and
 * final-break flag that come back. Most tests are tables of TCase rows that ExpectCases sends
 * through Read, comparing texts and flag and having ExpectRunsCoverText check the runs. Those rows
 * hold no colours, so the colour tests compare the result of RunTextsOf instead. One test calls
 * ReadLog with a TTextSink, which shows the order of the lines and the repeats that a loaded log
 * does not tell apart.
 */
#include "logfile/line/LineSink.h"
#include "logfile/read/LogFileReader.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <map>
#include <random>
#include <string>
#include <vector>

using namespace std::string_literals;

// Lets a failing check show texts instead of their bytes.
QT_BEGIN_NAMESPACE
void PrintTo(const QString& Text, std::ostream* Out) {
    *Out << '"' << Text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// Differs from zero and from the three table colours, so text that fell back to the default cannot
// pass for text coloured by the table.
constexpr TColour Default = 0x00ABCDEF;
constexpr TColour Red = MakeColour(255, 0, 0);
constexpr TColour Green = MakeColour(0, 255, 0);
constexpr TColour Blue = MakeColour(0, 0, 255);

// The length is passed on its own because the UTF-16 and binary cases hold zero bytes, at which a
// plain C string would end.
TLoadedLog Read(const std::string& Bytes) {
    return ReadLogFile(QByteArray(Bytes.data(), qsizetype(Bytes.size())), Default);
}

QStringList TextsOf(const TLoadedLog& Log) {
    QStringList Texts;
    for (const TRichLine& Line : Log.Lines)
        Texts << Line.Text;
    return Texts;
}

// The runs of every line are in order, non-empty, and cover its text exactly.
void ExpectRunsCoverText(const TLoadedLog& Log) {
    for (const TRichLine& Line : Log.Lines) {
        // Where the next run has to start. Runs of lengths 2 and 3 move it from 0 to 2 to 5, which
        // must be the text's size; a gap or an overlap shows as a wrong Start, and an empty line
        // passes with no runs at all.
        int Next = 0;
        for (const TColourRun& Run : Line.Runs) {
            EXPECT_EQ(Run.Start, Next);
            EXPECT_GT(Run.Length, 0);
            Next = Run.Start + Run.Length;
        }
        EXPECT_EQ(Next, Line.Text.size());
    }
}

// Text and colour of each run of one line, e.g. {{"ab", Red}, {"c", Default}}.
using TRunTexts = std::vector<std::pair<QString, TColour>>;
// Neighbouring runs of one colour are not joined here, so a comparison also fails when the reader
// splits text that should be a single run.
TRunTexts RunTextsOf(const TRichLine& Line) {
    TRunTexts Runs;
    for (const TColourRun& Run : Line.Runs)
        Runs.emplace_back(Line.Text.mid(Run.Start, Run.Length), Run.Colour);
    return Runs;
}

// Builds "{\rtf1 <Body>}" with a colour table of red, green and blue as 1..3.
std::string Rtf(const std::string& Body) {
    // The leading ';' leaves entry 0 empty, which makes red number 1 and \cf0 the default colour.
    // The space after \f0 ends that control word; without it a body starting with a digit would
    // change the font number.
    return "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}"
           "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green255\\blue0;\\red0\\green0\\blue255;}"
           "\\f0 " +
           Body + "}";
}

struct TCase {
    const char* Name;
    std::string Bytes;
    QStringList Lines;
    // Input that yields no line at all counts as ending with a break: "" and "{\rtf1}" expect no
    // lines and true, "last" expects one line and false.
    bool EndsWithBreak;
};

void ExpectCases(const std::vector<TCase>& Cases) {
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const TLoadedLog Log = Read(Case.Bytes);
        EXPECT_EQ(TextsOf(Log), Case.Lines);
        EXPECT_EQ(Log.EndsWithBreak, Case.EndsWithBreak);
        ExpectRunsCoverText(Log);
    }
}

} // namespace

// "\r\n" is one break but "\n\r" is two, so "d\n\re" has an empty line in the middle. The
// Windows-1251 row carries no mark: in UTF-8 the byte 0xCF needs a continuation byte after it, and
// 0xF0 is not one. Rows with zero bytes need the s suffix, or the literal would end at the first
// of them.
TEST(PlainTextLog, EncodingsAndLineBreaks) {
    ExpectCases({
        {"utf-8", "Привет\nмир\n", {"Привет", "мир"}, true},
        {"utf-8 mark", "\xEF\xBB\xBFПривет\r\n", {"Привет"}, true},
        {"utf-16 le", "\xFF\xFE\x1F\x04\r\0\n\0A\0"s, {"П", "A"}, false},
        {"utf-16 be", "\xFE\xFF\x04\x1F\0\r\0B"s, {"П", "B"}, false},
        // A last odd byte is half a unit, and dropped.
        {"utf-16 le odd", "\xFF\xFE\x41\0B"s, {"A"}, false},
        {"utf-16 be odd", "\xFE\xFF\0A\0\n\0"s, {"A"}, true},
        {"utf-16 mark and a byte", "\xFF\xFE\n"s, {}, true},
        {"windows-1251", "\xCF\xF0\xE8\xE2\xE5\xF2\r\n\xB9 5", {"Привет", "№ 5"}, false},
        {"mixed breaks", "a\r\nb\rc\nd\n\re", {"a", "b", "c", "d", "", "e"}, false},
        {"empty lines", "\n\n", {"", ""}, true},
        {"empty file", "", {}, true},
        {"no final break", "last", {"last"}, false},
        {"binary", "\0\x01\xFF\n"s, {QString(QChar(0)) + QChar(1) + "я"}, true},
    });
}

TEST(PlainTextLog, EachLineIsOneRunInTheDefaultColour) {
    const TLoadedLog Log = Read("ab\n\ncd");
    ASSERT_EQ(Log.Lines.size(), 3u);
    EXPECT_EQ(RunTextsOf(Log.Lines[0]), (TRunTexts{{"ab", Default}}));
    EXPECT_TRUE(Log.Lines[1].Runs.empty());
    EXPECT_EQ(RunTextsOf(Log.Lines[2]), (TRunTexts{{"cd", Default}}));
}

// Keeps the texts of the lines a reader hands on, repeats included.
class TTextSink final : public TLineSink {
public:
    void Add(TRichLine&& Line) override { Received << Line.Text; }
    // Names the line received last, so it has to come after that line's Add. A key given again
    // takes the new text, and Repeat then hands on that one.
    void Remember(TLineKey Key) override { Remembered[Key] = Received.back(); }
    void Repeat(TLineKey Key) override {
        Received << Remembered[Key];
        ++Repeats;
    }

    QStringList Received;
    std::map<TLineKey, QString> Remembered;
    int Repeats = 0;
};

// A file of nothing but breaks, then one word, streamed line by line; the
// empty lines are known again rather than read again.
TEST(LogFile, SinkReceivesEveryLineInOrder) {
    constexpr int BreakCount = 5'000'000;
    struct TForm {
        std::string Head;
        std::string Break;
        bool KnownAgain; // each empty line a source line of its own
    };
    // The second form has no source break, so the whole file is one source line and its repeats
    // are not checked.
    for (const TForm& Form : {TForm{"", "\n", true}, TForm{"{\\rtf1 ", "\\par ", false},
                              TForm{"{\\rtf1 ", "\\par\r\n", true}}) {
        std::string Content = Form.Head;
        for (int Line = 0; Line < BreakCount; ++Line)
            Content += Form.Break;
        Content += "x";
        TMemoryByteSource Source(Content);
        TTextSink Sink;
        const bool EndsWithBreak = ReadLog(Source, Default, Sink);
        ASSERT_EQ(Sink.Received.size(), BreakCount + 1) << Form.Break;
        EXPECT_EQ(Sink.Received.count(""), BreakCount);
        EXPECT_EQ(Sink.Received.back(), "x");
        EXPECT_FALSE(EndsWithBreak);
        if (Form.KnownAgain) {
            // The first empty line is new. In the RTF form its source line also holds the head,
            // "{\rtf1 \par\r\n", so the second one, "\par\r\n", is new as well; from the third on
            // they can be repeats.
            EXPECT_GE(Sink.Repeats, BreakCount - 2);
        }
    }
}

TEST(LogFile, FiftyMegabyteSingleLine) {
    constexpr int Size = 50 * 1024 * 1024;
    std::string Plain(Size, 'x');
    const TLoadedLog PlainLog = Read(Plain);
    ASSERT_EQ(PlainLog.Lines.size(), 1u);
    // Sizes are compared rather than texts, since a failed text comparison would print all 50 MiB.
    EXPECT_EQ(PlainLog.Lines[0].Text.size(), Size);
    ExpectRunsCoverText(PlainLog);

    const TLoadedLog RtfLog = Read(Rtf("\\cf1 " + Plain));
    ASSERT_EQ(RtfLog.Lines.size(), 1u);
    EXPECT_EQ(RunTextsOf(RtfLog.Lines[0]).size(), 1u);
    EXPECT_EQ(RtfLog.Lines[0].Text.size(), Size);
    EXPECT_FALSE(RtfLog.EndsWithBreak);
}

// A closing \par ends its line and opens no further one. \cell becomes a tab and \row a break, so
// "a\cell b\cell\row c" reads as "a", tab, "b", tab, then a line "c".
TEST(RtfLog, ParagraphsLineBreaksAndTabs) {
    ExpectCases({
        {"par and line", Rtf("one\\par two\\line three"), {"one", "two", "three"}, false},
        {"final par", Rtf("one\\par\r\ntwo\\par\r\n"), {"one", "two"}, true},
        {"empty paragraphs", Rtf("\\par\\par"), {"", ""}, true},
        {"empty document", "{\\rtf1}", {}, true},
        {"tabs", Rtf("a\\tab b\tc"), {"a\tb\tc"}, false},
        {"source line breaks are not text", Rtf("a\r\nb\nc"), {"abc"}, false},
        {"backslash newline is a paragraph", Rtf("a\\\nb"), {"a", "b"}, false},
        {"table cells and rows", Rtf("a\\cell b\\cell\\row c"), {"a\tb\t", "c"}, false},
    });
}

// The closing brace alone brings red back after "green", and \plain drops blue for the default.
TEST(RtfLog, ColoursFromTheTableAndGroupsRestoreThem) {
    const TLoadedLog Log =
        Read(Rtf("plain \\cf1 red{\\cf2 green}red\\cf0 auto\\par\\cf3 blue\\plain x"));
    ASSERT_EQ(Log.Lines.size(), 2u);
    EXPECT_EQ(
        RunTextsOf(Log.Lines[0]),
        (TRunTexts{
            {"plain ", Default}, {"red", Red}, {"green", Green}, {"red", Red}, {"auto", Default}}));
    EXPECT_EQ(RunTextsOf(Log.Lines[1]), (TRunTexts{{"blue", Blue}, {"x", Default}}));
}

TEST(RtfLog, ColourTableEntries) {
    struct TColourCase {
        const char* Name;
        std::string Table;
        std::string Body;
        TColour Expected;
    };
    // An entry counts once its ';' is reached: ";\red255" holds just the empty entry 0, so \cf1
    // finds nothing and gives the default. Components are limited to 0..255, which turns
    // \red999\green-5 into 255 and 0, plain red.
    const TColourCase Cases[] = {
        {"index past the table", ";\\red255\\green0\\blue0;", "\\cf7 x", Default},
        {"negative index", ";\\red255\\green0\\blue0;", "\\cf-1 x", Default},
        {"omitted entry is auto", ";;\\red0\\green0\\blue255;", "\\cf1 x", Default},
        {"explicit first entry", "\\red0\\green0\\blue255;", "\\cf0 x", Blue},
        {"missing components are zero", ";\\green255;", "\\cf1 x", Green},
        {"components clamp", ";\\red999\\green-5\\blue0;", "\\cf1 x", Red},
        {"no table at all", "", "\\cf1 x", Default},
        {"entry without its semicolon", ";\\red255", "\\cf1 x", Default},
    };
    for (const TColourCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const TLoadedLog Log = Read("{\\rtf1{\\colortbl" + Case.Table + "}" + Case.Body + "}");
        ASSERT_EQ(Log.Lines.size(), 1u);
        EXPECT_EQ(RunTextsOf(Log.Lines[0]), (TRunTexts{{"x", Case.Expected}}));
    }
}

// The byte 0xE9 is é in Windows-1252 and й in Windows-1251, so it tells which page was used. In
// the font case \f1 switches to Cyrillic by its charset 204, and \plain goes back to the
// document's page.
TEST(RtfLog, EightBitTextInTheDocumentsCodePage) {
    ExpectCases({
        {"ansicpg1251",
         "{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}",
         {"Привет"},
         false},
        {"ansicpg1252", "{\\rtf1\\ansi\\ansicpg1252 caf\\'e9}", {"café"}, false},
        {"no code page: Windows-1251", "{\\rtf1\\ansi \\'c0\\'ff}", {"Ая"}, false},
        {"unsupported code page: Windows-1251", "{\\rtf1\\ansicpg437 \\'c0}", {"А"}, false},
        {"raw 8-bit bytes", "{\\rtf1\\ansicpg1252 caf\xE9}", {"café"}, false},
        {"upper-case hex", "{\\rtf1\\ansicpg1251 \\'C0}", {"А"}, false},
        {"Cyrillic font in a Western document",
         "{\\rtf1\\ansicpg1252{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Arial;}}\\f0\\'e9\\f1\\'e9"
         "\\plain\\'e9}",
         {"éйé"},
         false},
        {"font code page",
         "{\\rtf1\\ansicpg1252{\\fonttbl\\f3\\cpg1251 X;}\\f3\\'e9}",
         {"й"},
         false},
    });
}

TEST(RtfLog, UnicodeCharactersAndTheirFallbacks) {
    ExpectCases({
        {"fallback of one", Rtf("\\u1055?\\u1088?"), {"Пр"}, false},
        {"fallback as hex", Rtf("\\u1055\\'cf!"), {"П!"}, false},
        {"uc0", Rtf("\\uc0\\u1055 x"), {"Пx"}, false},
        {"uc2", Rtf("\\uc2\\u1055\\'3f\\'3fz"), {"Пz"}, false},
        {"uc in a group only", Rtf("{\\uc2\\u1055??}\\u1056??"), {"ПР?"}, false},
        {"negative values",
         Rtf("\\u-32768?\\u-1?"),
         {QString(QChar(0x8000)) + QChar(0xFFFF)},
         false},
        {"pair from negatives", Rtf("\\u-10188?\\u-8930?"), {"𝄞"}, false},
        {"lone high half", Rtf("\\u-10188?x"), {"\uFFFDx"}, false},
        {"lone low half", Rtf("\\u56606?x"), {"\uFFFDx"}, false},
        {"group close ends the fallback", Rtf("{\\uc3\\u1055}abc"), {"Пabc"}, false},
        {"above the planes", Rtf("\\u2000000?x"), {"\uFFFDx"}, false},
        {"huge fallback count is bounded",
         Rtf("\\uc2000000000\\u1055 " + std::string(20, 'x')),
         {"П" + QString(4, 'x')},
         false},
    });
}

// A hyphen belongs to a control word only when digits follow: \baz-4 takes it as a sign, \b-x
// leaves "-x" as text.
TEST(RtfLog, ControlSymbolsAndNamedCharacters) {
    ExpectCases({
        {"escapes", Rtf("\\\\\\{\\}"), {"\\{}"}, false},
        {"spaces and hyphens", Rtf("a\\~b\\-c\\_d"), {"a\u00A0bc\u2011d"}, false},
        {"named", Rtf("\\lquote x\\rquote\\emdash\\bullet"), {"\u2018x\u2019\u2014\u2022"}, false},
        {"unknown words", Rtf("\\foo \\bar123 x\\baz-4y"), {"xy"}, false},
        {"word ends at a hyphen without digits", Rtf("\\b-x"), {"-x"}, false},
        {"over-long word and number",
         Rtf(std::string("\\").append(1000, 'q').append(50, '9').append(" x")),
         {"x"},
         false},
    });
}

// \bin4 makes the four bytes after its space, "}{\}", data; the brace behind them is the one that
// closes the picture. Taken as syntax, they would upset the group count and lose "b".
TEST(RtfLog, DestinationsThatAreNotTextAreSkipped) {
    ExpectCases({
        {"header tables",
         "{\\rtf1{\\fonttbl{\\f0\\fnil\\fcharset204 Tahoma;}}{\\stylesheet{\\s0 "
         "Normal;}}{\\info{\\title T}{\\author A}}text}",
         {"text"},
         false},
        {"ignorable destinations",
         Rtf("{\\*\\generator Gen 1.0;}a{\\*\\unknown {nested} b}c"),
         {"ac"},
         false},
        {"picture with hex data", Rtf("a{\\pict\\pngblip 89504e47}b"), {"ab"}, false},
        {"binary data may hold braces", Rtf("a{\\pict\\bin4 }{\\}}b"), {"ab"}, false},
        {"binary length past the end", Rtf("a{\\pict\\bin99999 xyz"), {"a"}, false},
        {"field shows its result",
         Rtf("{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}"),
         {"link"},
         false},
        {"footnote", Rtf("a{\\footnote note}b"), {"ab"}, false},
        {"star at the root is ignored", "{\\rtf1\\*\\generator x}", {"x"}, false},
    });
}

// A bad hex escape loses its \' but keeps the characters after it, so \'zz leaves "zz". Control
// bytes are dropped while 0x7F stays. The literals are cut after \x7F because the "b" would
// otherwise be read as one more hex digit.
TEST(RtfLog, DamagedAndTruncatedDocumentsKeepWhatCanBeRead) {
    ExpectCases({
        {"no closing brace", "{\\rtf1 abc\\par de", {"abc", "de"}, false},
        {"truncated hex", "{\\rtf1 ab\\'c", {"ab"}, false},
        {"bad hex", "{\\rtf1 ab\\'zz}", {"abzz"}, false},
        {"trailing backslash", "{\\rtf1 ab\\", {"ab"}, false},
        {"truncated unicode", "{\\rtf1 ab\\u", {"ab"}, false},
        {"text after the document", "{\\rtf1 a}b}c{d", {"a"}, false},
        {"truncated colour table", "{\\rtf1{\\colortbl;\\red255", {}, true},
        {"just the signature", "{\\rtf", {}, true},
        {"control characters",
         "{\\rtf1 a\x01\x7F"
         "b\\'00c}",
         {"a\x7F"
          "bc"},
         false},
    });
}

TEST(RtfLog, DeepNestingSkipsOnlyTheTooDeepGroups) {
    // Depth 2 with "x" builds a{{x}}b. For "b" to appear after a million levels, the skipped
    // groups must still be counted, so that their closing braces match.
    const auto Nested = [](int Depth, const std::string& Inner) {
        return Rtf(
            std::string("a").append(Depth, '{').append(Inner).append(Depth, '}').append("b"));
    };
    ExpectCases({
        {"shallow", Nested(100, "\\cf1 in"), {"ainb"}, false},
        {"deep", Nested(1'000'000, "\\cf1 in"), {"ab"}, false},
        {"never closed", "{\\rtf1 a" + std::string(10'000'000, '{') + "x", {"a"}, false},
    });
    const TLoadedLog Log = Read(Nested(100, "\\cf1 in"));
    EXPECT_EQ(RunTextsOf(Log.Lines.at(0)),
              (TRunTexts{{"a", Default}, {"in", Red}, {"b", Default}}));
}

// Random bytes after the signature, a fixed seed: the cheap relative of the
// fuzz target, run with every build.
TEST(RtfLog, RandomContentKeepsTheLinesWellFormed) {
    // The fixed seed makes a failure come back, though the standard leaves the distributions'
    // algorithm open, so another standard library may draw other bytes.
    std::mt19937 Random(20261222);
    const std::string Alphabet = "{}\\'*;uc0123456789-abfrtpl \r\n\xE9\xC0";
    for (int Round = 0; Round < 2000; ++Round) {
        std::string Bytes = "{\\rtf1";
        const int Length = std::uniform_int_distribution<int>(0, 300)(Random);
        for (int At = 0; At < Length; ++At)
            Bytes += Alphabet[std::uniform_int_distribution<std::size_t>(0, Alphabet.size() -
                                                                                1)(Random)];
        const TLoadedLog Log = Read(Bytes);
        ExpectRunsCoverText(Log);
        for (const TRichLine& Line : Log.Lines)
            for (qsizetype At = 0; At < Line.Text.size(); ++At) {
                // A high half must have its low half right behind it, and ++At steps over that
                // one. Any low half the loop itself meets is therefore alone, and fails.
                const QChar Unit = Line.Text.at(At);
                if (Unit.isHighSurrogate())
                    ASSERT_TRUE(At + 1 < Line.Text.size() && Line.Text.at(++At).isLowSurrogate());
                else
                    ASSERT_FALSE(Unit.isLowSurrogate());
            }
    }
}
