// The streamed reader gives, for every input, the lines the whole-buffer
// reader gave: the same texts, runs and final break, whatever the size of
// its reads and wherever a read ends.

#include "logfile/line/LineSink.h"
#include "logfile/read/LogFileReader.h"
#include "tests/logfile/oracle/OracleComparison.h"
#include "tests/logfile/oracle/WholeLogReader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <array>
#include <random>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// Both readers are given this same value, so the comparisons do not depend on which colour it is.
constexpr TColour Default = 0x00ABCDEF;

// Read sizes that put an end of a read at every byte (1), at odd places,
// and the program's own.
constexpr std::array<std::size_t, 6> ReadSizes = {1, 2, 3, 7, 64, TInputWindow::DefaultReadSize};

// Reports the first line that differs, so that a failure names it.
::testing::AssertionResult SameLog(const TLoadedLog& Expected, const TLoadedLog& Actual) {
    // An empty result means the logs agree, so it is read only when there is a difference to
    // report.
    if (const auto Difference = OracleComparison::FirstDifference(Expected, Actual))
        return ::testing::AssertionFailure() << *Difference;
    return ::testing::AssertionSuccess();
}

// The explicit length keeps zero bytes, which the UTF-16 texts are full of.
QByteArray BytesOf(const std::string& Text) {
    return QByteArray(Text.data(), qsizetype(Text.size()));
}

// The oracle reads the bytes once as a whole, and its log is the measure for every read size.
// ASSERT leaves this helper at the first size that fails, but the calling test carries on with its
// next step.
void ExpectSameAtEveryReadSize(const std::string& Bytes) {
    const TLoadedLog Expected = WholeLogOracle::ReadLogFile(BytesOf(Bytes), Default);
    for (std::size_t ReadSize : ReadSizes)
        ASSERT_TRUE(SameLog(Expected, ReadLogFile(BytesOf(Bytes), Default, ReadSize)))
            << "read size " << ReadSize;
}

// Goes from 0 up to and including the size, so "abc" is read four times, with the split at 0, 1, 2
// and 3. The work grows with the square of the length, which is why the random tests call this for
// a tenth of their rounds.
void ExpectSameAtEverySplit(const std::string& Bytes) {
    const TLoadedLog Expected = WholeLogOracle::ReadLogFile(BytesOf(Bytes), Default);
    for (std::size_t SplitAt = 0; SplitAt <= Bytes.size(); ++SplitAt)
        ASSERT_TRUE(SameLog(Expected, OracleComparison::ReadSplit(Bytes, SplitAt, Default)))
            << "split at " << SplitAt;
}

// The header holds no source break, so the body's first source line begins with the header and
// differs from any later line of the same text.
std::string Rtf(const std::string& Body) {
    return "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fcharset0 Times;}}"
           "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green255\\blue0;\\red0\\green0\\blue255;}"
           "\\f0 " +
           Body + "}";
}

std::string Times(int Count, const std::string& Piece) {
    std::string Repeated;
    for (int Time = 0; Time < Count; ++Time)
        Repeated += Piece;
    return Repeated;
}

// Groups Depth deep around Inner, between "a" and "b".
std::string Nested(std::size_t Depth, const std::string& Inner) {
    return Rtf(std::string("a").append(Depth, '{').append(Inner).append(Depth, '}').append("b"));
}

// Documents that reach every part of the reader, damaged ones among them;
// several repeat their source lines so that lines are known again.
std::vector<std::string> HandMadeDocuments() {
    // Two source lines that the last document holds three times over. The bytes are the same each
    // time, but the colour in force before them is not: the later copies start under the \cf2 left
    // by the one before.
    const std::string SavedLines = "\\cf1 \\'cd\\'e5\\'f3\\'e4\\'e0\\'f7\\'e0 1\\par\r\n"
                                   "\\cf2 \\'d3\\'f1\\'ef\\'e5\\'f5 2\\par\r\n";
    // Some rows put a boundary where a line-wise reader could slip. In "a\bin5 \par\r\n" the five
    // data bytes are "\par" and the CR, so the data ends between CR and LF; \bin3 before three
    // line feeds makes those data, not source breaks. In the font rows "\'e9\par" stands for
    // different letters after \f1 and \f0, so knowing a source line by its bytes alone would give
    // the wrong text.
    return {
        Rtf("one\\par two\\line three"),
        Rtf("one\\par\r\ntwo\\par\r\n"),
        Rtf("\\par\\par"),
        "{\\rtf1}",
        Rtf("a\\tab b\tc"),
        Rtf("a\r\nb\nc"),
        Rtf("a\\\nb\\\r\nc\\\n"),
        Rtf("a\\cell b\\cell\\row c"),
        Rtf("plain \\cf1 red{\\cf2 green}red\\cf0 auto\\par\\cf3 blue\\plain x"),
        "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf7 x\\cf-1 y}",
        "{\\rtf1{\\colortbl;;\\red0\\green0\\blue255;}\\cf1 x\\cf2 y}",
        "{\\rtf1{\\colortbl;\\red999\\green-5\\blue0;}\\cf1 x}",
        "{\\rtf1{\\colortbl;\\red255}\\cf1 x}",
        "{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}",
        "{\\rtf1\\ansi\\ansicpg1252 caf\\'e9\r\ncaf\\'e9\r\n}",
        "{\\rtf1\\ansicpg437 \\'c0\xC0\x98}",
        "{\\rtf1\\ansicpg1252{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Arial;}}\\f0\\'e9\\f1\\'e9"
        "\\plain\\'e9}",
        "{\\rtf1\\ansicpg1252{\\fonttbl\\f3\\cpg1251 X;}\\f3\\'e9\r\n\\f3\\'e9\r\n\\'e9}",
        "{\\rtf1\\deff1{\\fonttbl{\\f1\\fcharset204 A;}{\\f2\\cpg1252 "
        "B;}}\\'e9\\f2\\'e9\\plain\\'e9}",
        Rtf("\\u1055?\\u1088?\\u1055\\'cf!\\uc0\\u1055 x\\uc2\\u1055\\'3f\\'3fz"),
        Rtf("{\\uc2\\u1055??}\\u1056??\\u-32768?\\u-1?\\u-10188?\\u-8930?"),
        Rtf("\\u-10188?x\\u56606?x{\\uc3\\u1055}abc\\u2000000?x\\u70000 y\\u-70000 z"),
        Rtf("\\uc2000000000\\u1055 " + std::string(20, 'x')),
        // A fallback left over at a source line's end reaches into the next.
        Rtf("\\uc2\r\n" + Times(3, "\\u1\r\nxy\r\nzz\\par\r\n")),
        // So does a font, and with it the code page.
        "{\\rtf1\\ansicpg1252{\\fonttbl{\\f0 A;}{\\f1\\fcharset204 B;}}\r\n" +
            Times(3, "\\f1\r\n\\'e9\\par\r\n\\f0\r\n\\'e9\\par\r\n\\cf1\r\n") + "}",
        Rtf("\\uc3\\u1055\r\n\\tab\r\nab\r\n\\uc3\\u1055\r\n\\tab\r\nab\r\n\\uc3\\u1055\r\n\\tab\r"
            "\nab\r\n"),
        Rtf("\\cf1 {\\cf2 a\\u-10188}\\u-8930?b\\par"),
        Rtf("\\\\\\{\\}a\\~b\\-c\\_d\\lquote x\\rquote\\emdash\\bullet\\endash\\enspace"),
        Rtf("\\foo \\bar123 x\\baz-4y\\b-x\\b- \\par\\b-\r\n-5"),
        Rtf(std::string("\\").append(1000, 'q').append(50, '9').append(" x")),
        Rtf("\\colorschememappingx \\ldblquotex \\rdblquote9 \\qmspace-0 q"),
        "{\\rtf1{\\fonttbl{\\f0\\fnil\\fcharset204 Tahoma;}}{\\stylesheet{\\s0 "
        "Normal;}}{\\info{\\title T}{\\author A}}text}",
        Rtf("{\\*\\generator Gen 1.0;}a{\\*\\unknown {nested} b}c"),
        Rtf("a{\\pict\\pngblip 89504e47}b{\\pict\\bin4 }{\\}}b{\\pict\\bin3 \n\n\n}c\r\n"),
        Rtf("a\\bin5 \\par\r\n\\bin0 x\\bin-2 y\\bin2 \r\nz"),
        Rtf("a{\\pict\\bin99999 xyz"),
        Rtf("{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}\\par"),
        Rtf("a{\\footnote note\r\nnote\r\n}b"),
        "{\\rtf1\\*\\generator x}",
        "{\\rtf1 abc\\par de",
        "{\\rtf1 ab\\'c",
        "{\\rtf1 ab\\'zz}",
        "{\\rtf1 ab\\'",
        "{\\rtf1 ab\\",
        "{\\rtf1 ab\\u",
        "{\\rtf1 ab\\u-",
        "{\\rtf1 ab\\par-",
        "{\\rtf1 a}b}c{d",
        "{\\rtf1{\\colortbl;\\red255",
        "{\\rtf",
        "{\\rtf1 a\x01\x7F"
        "b\\'00c\x09\x1F}",
        Nested(100, "\\cf1 in"),
        Nested(1100, "\\cf1 in\r\nx\r\n"),
        "{\\rtf1 a" + std::string(3000, '{') + "x",
        Rtf("\\cf1 x\r\n{\\colortbl;\\red1\\green2\\blue3;}\\cf1 x\r\n\\cf1 x\r\n"),
        Rtf("\\cf1 x\r\n\\ansicpg1252\\'e9\r\n\\'e9\r\n\\deff1 \\'e9\r\n\\'e9\r\n"),
        Rtf("\\cf1 x\\par\\cf2 y\\par\r\n\\cf1 x\\par\\cf2 y\\par\r\n\\cf3\r\n\\cf3\r\nq\\par\r\n"),
        Rtf("\\cf1 a\\par\r\n\\cf1 a\\par\r\n" + std::string(5000, 'z') +
            "\\par\r\n\\cf1 a\\par\r\n"),
        Rtf("x\r\n\\cf1 a\\par\r\n\\cf1 a\\par\r\n}tail"),
        "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset204 MS Sans Serif;}}\r\n"
        "{\\colortbl "
        ";\\red0\\green251\\blue251;\\red0\\green255\\blue1;\\red255\\green255\\blue255;"
        "}\r\n\\viewkind4\\uc1\\pard\\f0\\fs16\\b\r\n" +
            SavedLines + SavedLines + SavedLines + "\\cf3 \\'c8\\'f2\\'ee\\'e3\\'ee\\par\r\n}\r\n",
    };
}

// Plain text in every encoding the reader takes, breaks of each kind, and
// the places where the encoding is decided late or a sequence is cut.
std::vector<std::string> HandMadeTexts() {
    // The long rows start as more than 300 ASCII bytes, which fit UTF-8 and Windows-1251 alike,
    // and one ends in a lone 0xD0, a UTF-8 lead byte with nothing after it. Others hold sequences
    // UTF-8 forbids: 0xC0 0xAF is overlong, 0xED 0xA0 0x80 encodes a surrogate, and 0xF4 0x90 0x80
    // 0x80 lies above U+10FFFF. In the UTF-16 rows 0xD834 stands once with its low half and once
    // without.
    return {
        "Привет\nмир\n",
        "\xEF\xBB\xBFПривет\r\n",
        "\xEF\xBB\xBF\xEF\xBB\xBFtwo marks\r\n\xEF\xBB\xBF",
        "\xEF\xBB\xBF",
        "\xEF\xBB",
        "\xFF\xFE\x1F\x04\r\0\n\0A\0"s,
        "\xFF\xFE\xFF\xFE\x1F\x04"s,
        "\xFE\xFF\x04\x1F\0\r\0B"s,
        "\xFE\xFF\xFE\xFF\0B\xD8\x34\xDD\x1E\xD8\x34\0x\xDC\x00\0\r\0\r\0\n\xD8"s,
        "\xFF\xFE\x34\xD8\x1E\xDD\x34\xD8x\0\0\xDC\n\0\x34\xD8"s,
        "\xFF\xFE\nA"s,
        "\xCF\xF0\xE8\xE2\xE5\xF2\r\n\xB9 5\x98",
        "a\r\nb\rc\nd\n\re\r",
        "\r\n\r\n\n\r",
        "\n\n",
        "",
        "last",
        "\0\x01\xFF\n"s,
        "ascii for a while " + std::string(300, 'a') + "\n\xD0\x9F\xD1\x80\xD0\xB8" +
            std::string(500, 'b') + "\xD0",
        std::string(300, 'a') + "\n\xD0\x9F\xD1\x80\xD0\xB8\n" + std::string(500, 'b') +
            "\xF0\x9D\x84\x9E\xED\xA0\x80 end",
        "\xEF\xBB\xBF\xF0\x9D\x84\x9E\xF0\x9D\x84\n\xC0\xAF\xE0\x80\xAF\xF4\x90\x80\x80\xF0\x9D",
        "same\nsame\nsame\r\nsame\rsame\nother\nsame",
    };
}

} // namespace

TEST(StreamedLogReader, HandMadeDocumentsReadAsTheWholeBufferReaderReadThem) {
    for (const std::string& Document : HandMadeDocuments()) {
        // Cut to 200 bytes, since some documents run to thousands of characters.
        SCOPED_TRACE(Document.substr(0, 200));
        // The two sweeps complement each other: small read sizes cut the input many times in one
        // reading, the splits cut it at one chosen place.
        ExpectSameAtEveryReadSize(Document);
        ExpectSameAtEverySplit(Document);
    }
}

TEST(StreamedLogReader, PlainTextReadsAsTheWholeBufferReaderReadIt) {
    for (const std::string& Text : HandMadeTexts()) {
        SCOPED_TRACE(Text.substr(0, 200));
        ExpectSameAtEveryReadSize(Text);
        ExpectSameAtEverySplit(Text);
    }
}

TEST(StreamedLogReader, FuzzCorpusReadsAsTheWholeBufferReaderReadIt) {
    int Files = 0;
    for (const char* Folder : {"rtf_reader", "text_decoding", "log_stream"}) {
        // FUZZ_CORPUS_DIR has to be a string literal set by the build, because it is joined to "/"
        // at compile time.
        const QDir Corpus(QStringLiteral(FUZZ_CORPUS_DIR "/") + QLatin1String(Folder));
        for (const QString& Name : Corpus.entryList(QDir::Files)) {
            QFile File(Corpus.filePath(Name));
            ASSERT_TRUE(File.open(QIODevice::ReadOnly)) << Name.toStdString();
            const std::string Bytes = File.readAll().toStdString();
            SCOPED_TRACE(Name.toStdString());
            // As the fuzz target reads them: behind an RTF signature and as
            // they are.
            for (const std::string& Content : {"{\\rtf1" + Bytes, Bytes}) {
                ExpectSameAtEveryReadSize(Content);
                ExpectSameAtEverySplit(Content);
            }
            ++Files;
        }
    }
    // A missing folder just lists no files, and the loops would then pass without reading
    // anything. This count makes that a failure.
    EXPECT_GT(Files, 10);
}

namespace {

// A random RTF document of pieces a log and its damage are made of, its
// source lines drawn from a small set so that many come again, some in
// another state.
std::string RandomDocument(std::mt19937& Random) {
    static const std::vector<std::string> Pieces = {
        "\\cf1 ", "\\cf2 ",    "\\cf3 ",   "\\cf9 ",    "\\plain ", "\\f1 ",   "\\f0 ",
        "\\uc0 ", "\\uc2 ",    "\\u1055?", "\\u-10188", "\\u-8930", "\\'e9",   "\\'c0",
        "\\'9",   "\\tab ",    "\\line ",  "\\par ",    "\\par",    "\\\n",    "\\~",
        "{",      "}",         "{\\*\\x ", "{\\pict ",  "\\bin3 ",  "\\bin1 ", "abc",
        "Ok 2",   " ",         "\xE9",     "\x98",      "\r",       "\n",      "\r\n",
        "\\b",    "\\deff1 ",  "\x01",     ";",         "\\\\",     "\\{",     "\\ansicpg1252 ",
        "\\'",    "\\lquote ", "\\u70000", "\\uc1 ",    "\\cf-1 ",  "\\-",     "\\*",
    };
    std::uniform_int_distribution<std::size_t> PieceOf(0, Pieces.size() - 1);
    // At least one line, since LineOf below draws from 0 to size() - 1, which would wrap around
    // for an empty vector.
    std::vector<std::string> Lines(std::uniform_int_distribution<int>(1, 8)(Random));
    for (std::string& Line : Lines) {
        const int Count = std::uniform_int_distribution<int>(0, 6)(Random);
        for (int Piece = 0; Piece < Count; ++Piece)
            Line += Pieces[PieceOf(Random)];
        // One line in four ends in a bare line feed, which ends the source line but no paragraph,
        // so its text and state run on into the next.
        Line += std::uniform_int_distribution<int>(0, 3)(Random) == 0 ? "\n" : "\\par\r\n";
    }
    std::string Document =
        "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 A;}{\\f1\\fcharset0 B;}}"
        "{\\colortbl;\\red1\\green2\\blue3;\\red4\\green5\\blue6;}\r\n";
    // Up to 40 draws from at most 8 lines: from the ninth draw on, some line must have come twice.
    // Zero draws leave the header alone.
    const int LineCount = std::uniform_int_distribution<int>(0, 40)(Random);
    std::uniform_int_distribution<std::size_t> LineOf(0, Lines.size() - 1);
    for (int Line = 0; Line < LineCount; ++Line)
        Document += Lines[LineOf(Random)];
    // Half of the documents get no closing brace at their end, which adds the unfinished ones.
    if (std::uniform_int_distribution<int>(0, 1)(Random) == 0)
        Document += "}";
    return Document;
}

// Random plain text: a byte-order mark or none, then ASCII, valid and broken
// UTF-8, Windows-1251 and UTF-16 halves, and every kind of break.
std::string RandomText(std::mt19937& Random) {
    // The empty mark is listed twice, so two texts in five start without one and leave the
    // encoding to be found from the bytes.
    static const std::vector<std::string> Marks = {"", "", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
    // Single bytes such as 0xD8 or "a" shift the pairing of everything after them in UTF-16 text,
    // so halves and breaks also arise across pieces. The zero byte needs its s suffix; without it
    // the piece would be empty.
    static const std::vector<std::string> Pieces = {
        "a",        "line",         "\r",           "\n",   "\r\n", "\xD0\x9F", "\xF0\x9D\x84\x9E",
        "\xE2\x82", "\xCF\xF0\xE8", "\x98",         "\xFF", "\xFE", "\0"s,      "\xD8",
        "\xDC",     "\x34\xD8",     "\xEF\xBB\xBF",
    };
    std::string Text =
        Marks[std::uniform_int_distribution<std::size_t>(0, Marks.size() - 1)(Random)];
    const int Count = std::uniform_int_distribution<int>(0, 60)(Random);
    std::uniform_int_distribution<std::size_t> PieceOf(0, Pieces.size() - 1);
    for (int Piece = 0; Piece < Count; ++Piece)
        Text += Pieces[PieceOf(Random)];
    return Text;
}

} // namespace

TEST(StreamedLogReader, RandomDocumentsReadAsTheWholeBufferReaderReadThem) {
    // One generator runs through all rounds, so a document depends on the rounds before it. The
    // trace shows the whole document, which lets a failing one be tried alone.
    std::mt19937 Random(2022);
    for (int Round = 0; Round < 3000; ++Round) {
        const std::string Document = RandomDocument(Random);
        SCOPED_TRACE(Document);
        ExpectSameAtEveryReadSize(Document);
        // A document of 500 bytes takes 501 split readings against six for the read sizes, so 300
        // of the 3000 rounds get them.
        if (Round % 10 == 0)
            ExpectSameAtEverySplit(Document);
    }
}

TEST(StreamedLogReader, RandomTextReadsAsTheWholeBufferReaderReadIt) {
    // A generator of its own keeps these texts the same when the random documents change.
    std::mt19937 Random(1251);
    for (int Round = 0; Round < 3000; ++Round) {
        const std::string Text = RandomText(Random);
        SCOPED_TRACE(Text);
        ExpectSameAtEveryReadSize(Text);
        if (Round % 10 == 0)
            ExpectSameAtEverySplit(Text);
    }
}

// More distinct source lines than the cache has slots, each several times,
// so that slots are taken over by other lines and their keys reused.
TEST(StreamedLogReader, ManyDistinctRepeatedLinesKeepTheirOwnText) {
    std::mt19937 Random(4096);
    std::string Document = "{\\rtf1{\\colortbl;\\red1\\green2\\blue3;}\r\n";
    // Both ends are included, so there are three times LineKeyCount possible lines and one more,
    // too many for each to keep a key of its own.
    std::uniform_int_distribution<int> LineOf(0, 3 * int(LineKeyCount));
    for (int Line = 0; Line < 60'000; ++Line)
        Document += "\\cf1 line " + std::to_string(LineOf(Random)) + "\\par\r\n";
    Document += "}";
    const TLoadedLog Expected = WholeLogOracle::ReadLogFile(BytesOf(Document), Default);
    EXPECT_TRUE(SameLog(Expected, ReadLogFile(BytesOf(Document), Default)));
    // The lines differ in length with their numbers, so reads of 1000 bytes end at shifting places
    // within them. A sweep over every split would be far too slow for 60,000 lines.
    EXPECT_TRUE(SameLog(Expected, ReadLogFile(BytesOf(Document), Default, 1000)));

    // The same check for plain text, where a source line is the line itself with no RTF state
    // around it. The numbers go on from where the document's draws stopped.
    std::string Text;
    for (int Line = 0; Line < 60'000; ++Line)
        Text += "line " + std::to_string(LineOf(Random)) + "\r\n";
    EXPECT_TRUE(SameLog(WholeLogOracle::ReadLogFile(BytesOf(Text), Default),
                        ReadLogFile(BytesOf(Text), Default)));
}
