/*
 * Saves a pane's log as RTF and loads RTF or plain text back, through real files in a temporary
 * folder. The usual path fills a TLogPane with AppendLine, writes it with SaveAsRtf, reads it into
 * a second pane with LoadFile and compares the two paragraph by paragraph: text, colour runs and
 * whether the last line ends with a break. The failure tests make a load or save fail or stop,
 * then check the message of the EFileError or the returned value, and what is left in the pane and
 * on disk. One test drives TRtfWriter without a pane, to compare the size it announces with the
 * bytes it writes.
 */
#include "logfile/write/RtfWriter.h"
#include "ui/logpane/LogPane.h"

#include "base/Errors.h"
#include "logfile/read/InputWindow.h"
#include "tests/support/FileLimits.h"
#include "tests/support/OrdinaryUser.h"
#include "tests/support/SystemReason.h"
#include "tests/ui/logpane/PaneRun.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each test gets a fresh folder, removed with the fixture, so a test that lists the folder sees
// only what it put there itself or what a save left behind.
class LogPaneFiles : public testing::Test {
protected:
    QString PathOf(const char* Name) const { return Folder.filePath(QString::fromLatin1(Name)); }

    // An ASSERT leaves only the function it stands in: when the write fails, the test is marked
    // failed but its body runs on. The file is closed on return, so the bytes can be read back at
    // once by path.
    void WriteFile(const QString& Path, const QByteArray& Bytes) {
        QFile File(Path);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        ASSERT_EQ(File.write(Bytes), Bytes.size());
    }
    // A file that cannot be opened reads as empty, the same as an empty file, so callers compare
    // with content that is not empty.
    static QByteArray ReadFile(const QString& Path) {
        QFile File(Path);
        return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
    }
    // Hidden and system entries are listed too, so that a leftover temporary file shows up under a
    // dotted name as well. Folders are not listed, and the names come sorted, which is the order
    // the expected lists are written in.
    QStringList FolderEntries() const {
        return QDir(Folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
    // The pane's lines after loading Bytes from a file.
    std::vector<QString> LoadedLines(const QByteArray& Bytes) {
        // The name is the same for every call, so nothing but the bytes can tell the loader which
        // format or encoding it has. A later call in the same test overwrites the file.
        const QString Path = PathOf("developer.sim");
        WriteFile(Path, Bytes);
        TLogPane Pane;
        Pane.LoadFile(Path);
        std::vector<QString> Lines;
        for (std::int64_t I = 0; I < Pane.LineCount(); ++I)
            Lines.push_back(Pane.LineText(I));
        return Lines;
    }

    QTemporaryDir Folder;
};

// Turns the outcome of a load or save into text that one EXPECT_EQ can compare. Only EFileError is
// caught: any other exception leaves the function and fails the test.
std::string ErrorOf(const std::function<void()>& Action) {
    try {
        Action();
    } catch (const EFileError& Error) {
        return Error.what();
    }
    return "no error";
}

using Lines = std::vector<QString>;

} // namespace

// The lines hold what RTF has to escape or encode: doubled blanks, backslashes, braces, a tab,
// Cyrillic, characters that code page 1251 lacks, an emoji made of two UTF-16 units, and a colour
// given as a bare number.
TEST_F(LogPaneFiles, RtfRoundTripKeepsTextAndColours) {
    TLogPane Saved;
    Saved.AppendLine("Не удалось усовершенствовать.  Уровень совершенства не изменился",
                     clFailureLine);
    Saved.AppendLine("Усовершенствование прошло успешно!  +1", clSuccessLine);
    Saved.AppendLine("[без камней] Попыток\\Миражей\\Камней: 2", clWhite);
    Saved.AppendLine("{braces}\ttab «quotes» № Ёё ü € 日本 😀");
    Saved.AppendLine("");
    Saved.AppendLine("after an empty line", 0x00123456);
    // Typed text in another colour joins the last line, which then has no
    // final break.
    Saved.AppendLine("", clSuccessLine);
    // AppendLine leaves the caret after the final break. The first Backspace takes away the break
    // of the line just appended, the second that of the line above, so the caret ends up behind
    // "after an empty line" and InsertText goes on there.
    QTest::keyClick(&Saved, Qt::Key_Backspace);
    QTest::keyClick(&Saved, Qt::Key_Backspace);
    Saved.InsertText(" typed");
    // One run in 0x00123456 for the appended text and one in clSuccessLine for " typed", since the
    // last AppendLine set the insertion colour.
    ASSERT_EQ(Saved.Content().Paragraph(Saved.LineCount() - 1).Runs.size(), 2u);
    ASSERT_FALSE(Saved.Content().EndsWithBreak());
    const QString Path = PathOf("simlogfile.RTF");
    Saved.SaveAsRtf(Path);

    const QByteArray Bytes = ReadFile(Path);
    EXPECT_TRUE(Bytes.startsWith("{\\rtf1\\ansi\\ansicpg1251"));
    // The colour table entries of clFailureLine and clSuccessLine, compared as text so that a
    // mistake made alike in saving and loading cannot hide.
    EXPECT_TRUE(Bytes.contains("\\red251\\green251\\blue0;"));
    EXPECT_TRUE(Bytes.contains("\\red1\\green255\\blue0;"));
    EXPECT_TRUE(Bytes.contains("MS Sans Serif;"));
    EXPECT_TRUE(Bytes.contains("\\b"));
    EXPECT_TRUE(Bytes.contains("\\'cd\\'e5 ")); // "Не "
    // RTF writes a UTF-16 unit as a signed 16-bit number: the emoji U+1F600 is D83D DE00, and
    // 0xD83D is 55357, less 65536 gives -10179. The question mark is what a reader without Unicode
    // shows instead.
    EXPECT_TRUE(Bytes.contains("\\u-10179?"));  // the emoji's high surrogate

    TLogPane Loaded;
    Loaded.LoadFile(Path);
    // Must stop the test on a mismatch, because the loop reads both documents by Saved's line
    // numbers.
    ASSERT_EQ(Loaded.LineCount(), Saved.LineCount());
    EXPECT_EQ(Loaded.Content().EndsWithBreak(), Saved.Content().EndsWithBreak());
    for (std::int64_t Line = 0; Line < Saved.LineCount(); ++Line) {
        const TRichLine& Want = Saved.Content().Paragraph(Line);
        const TRichLine& Got = Loaded.Content().Paragraph(Line);
        // SameContent answers only yes or no, so the text is compared on its own first to have a
        // failure print both strings.
        EXPECT_EQ(Got.Text, Want.Text) << "line " << Line;
        EXPECT_TRUE(SameContent(Got, Want)) << "colours of line " << Line;
    }
}

// LineCount is 2 for "one\ntwo" and for "one\ntwo\n" alike, so only EndsWithBreak shows whether
// the save added a break that the log did not have.
TEST_F(LogPaneFiles, LastLineWithoutBreakStaysWithoutOne) {
    WriteFile(PathOf("in.txt"), "one\ntwo");
    TLogPane Pane;
    Pane.LoadFile(PathOf("in.txt"));
    EXPECT_FALSE(Pane.Content().EndsWithBreak());
    Pane.SaveAsRtf(PathOf("out.rtf"));
    TLogPane Loaded;
    Loaded.LoadFile(PathOf("out.rtf"));
    EXPECT_EQ(Loaded.LineCount(), 2);
    EXPECT_EQ(Loaded.LineText(1), "two");
    EXPECT_FALSE(Loaded.Content().EndsWithBreak());
}

// The same two lines in five forms: UTF-8 with and without its mark, UTF-16 in both byte orders,
// and code page 1251. The 1251 bytes cannot pass for UTF-8: 0xCF opens a two-byte sequence there,
// and 0xF0 cannot continue it.
TEST_F(LogPaneFiles, PlainTextEncodings) {
    const QString Text = QString::fromUtf8("Проверка\nвторая");
    const Lines Want{QString::fromUtf8("Проверка"), QString::fromUtf8("вторая")};
    QByteArray Utf16LE("\xFF\xFE", 2);
    QByteArray Utf16BE("\xFE\xFF", 2);
    // The units are split by hand so that the result does not depend on the machine's byte order:
    // П is U+041F, stored as 1F 04 in the first array and as 04 1F in the second.
    for (QChar C : Text) {
        Utf16LE.append(char(C.unicode() & 0xFF)).append(char(C.unicode() >> 8));
        Utf16BE.append(char(C.unicode() >> 8)).append(char(C.unicode() & 0xFF));
    }
    EXPECT_EQ(LoadedLines("\xEF\xBB\xBF" + Text.toUtf8()), Want);
    EXPECT_EQ(LoadedLines(Utf16LE), Want);
    EXPECT_EQ(LoadedLines(Utf16BE), Want);
    EXPECT_EQ(LoadedLines(Text.toUtf8()), Want);
    EXPECT_EQ(LoadedLines("\xCF\xF0\xEE\xE2\xE5\xF0\xEA\xE0\n\xE2\xF2\xEE\xF0\xE0\xFF"),
              Want); // 1251
}

// Each file holds red text before its damage; that text must come through
// whole and red, and nothing that follows the document's end.
TEST_F(LogPaneFiles, DamagedRtfLoadsWhatCanBeRead) {
    // Red is the lowest byte of a TColour, so this is the \red255\green0\blue0 entry that \cf1
    // picks in the cases below.
    constexpr TColour Red = 0x000000FF;
    struct TCase {
        const char* Damage;
        QByteArray Bytes;
        Lines Kept;         // the texts before the damage, one per line
        bool LastLineWhole; // false: the damage may add to the last line
    };
    const TCase Cases[] = {
        {"cut off in a paragraph",
         "{\\rtf1\\ansi{\\colortbl;\\red255\\green0\\blue0;}\\cf1 red text\\par trunc",
         {"red text", "trunc"},
         true},
        {"text after the closing brace",
         "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1 red}}}}}} text after closing \\par",
         {"red"},
         true},
        {"unclosed groups",
         "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1 red\\par "
         "{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{ deep",
         {"red", " deep"},
         true},
        {"bad control words",
         "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1 red \\cf999 \\'zz \\u99999999999 "
         "\\bin999999999 x",
         {"red "},
         false},
        {"a header cut short", "{\\rtf", {}, true},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Damage);
        WriteFile(PathOf("developer.sim"), Case.Bytes);
        TLogPane Pane;
        Pane.LoadFile(PathOf("developer.sim"));
        // Also guards the indexing below. For the header cut short both sides are 0 and the loop
        // has nothing to look at.
        ASSERT_EQ(Pane.LineCount(), std::int64_t(Case.Kept.size()));
        for (std::size_t I = 0; I < Case.Kept.size(); ++I) {
            const TRichLine& Line = Pane.Content().Paragraph(std::int64_t(I));
            const QString& Kept = Case.Kept[I];
            // Every line before the last one must match exactly. In the last line of the bad
            // control words only the start is fixed, since what those words leave behind may
            // follow "red ".
            if (Case.LastLineWhole || I + 1 < Case.Kept.size())
                EXPECT_EQ(Line.Text.toStdString(), Kept.toStdString());
            else
                EXPECT_TRUE(Line.Text.startsWith(Kept)) << Line.Text.toStdString();
            // Runs[0] is read next, so a line without runs has to end the test here. The first run
            // may be longer than the kept text, when the damage adds characters in the same
            // colour, but not shorter: that would mean a colour change inside it.
            ASSERT_FALSE(Line.Runs.empty());
            EXPECT_EQ(Line.Runs[0].Colour, Red) << "line " << I;
            EXPECT_GE(Line.Runs[0].Length, Kept.size()) << "line " << I;
        }
    }
    // The byte after \bin is binary data, not text.
    EXPECT_FALSE(LoadedLines(Cases[3].Bytes).at(0).contains('x'));
}

// Files a user may put in place of developer.sim. Each loads whole, in
// well-formed lines, and the pane shows it.
TEST_F(LogPaneFiles, BadDeveloperFilesLoadAndShow) {
    // The standard fixes the output of mt19937 for a given seed, so the bytes are the same in
    // every run and a failure can be repeated.
    std::mt19937 Random(7);
    QByteArray Binary(256 * 1024, Qt::Uninitialized);
    for (char& Byte : Binary)
        Byte = char(Random() & 0xFF);
    struct TCase {
        const char* Name;
        QByteArray Bytes;
        std::int64_t Lines; // -1: any number
        bool EndsWithBreak;
    };
    // The colour table cut short holds no document text yet, and an empty document counts as
    // ending with a break. \bin20 claims 20 bytes and finds 3, which are data, so only the line
    // "a" remains. The arrays with NUL bytes need their length given, or they would end at the
    // first NUL. The UTF-16 literal is split because an "a" right behind \xFE would be read as
    // another hex digit. A CR LF pair is one break, hence a million lines and not two.
    const TCase Cases[] = {
        {"binary", Binary, -1, false},
        {"binary behind an RTF signature", "{\\rtf1" + Binary, -1, false},
        {"RTF cut inside a control word", "{\\rtf1\\ansi{\\colortbl;\\red255\\gr", 0, true},
        {"RTF cut inside a \\bin", "{\\rtf1 a\\par \\bin20 abc", 1, true},
        {"NUL bytes in text", QByteArray("a\0b\nc\0", 6), 2, false},
        {"UTF-16 mark and an odd byte",
         QByteArray("\xFF\xFE"
                    "a\0b\0c",
                    7),
         1, false},
        // Before a paragraph with an overlong word wrapped anywhere, laying
        // this out took about half an hour (a look to the end of the word
        // for every row), far past ctest's timeout.
        {"3 MB line without blanks", QByteArray(3 << 20, 'x'), 1, false},
        {"a million empty lines", QByteArray(1000000, '\n'), 1000000, true},
        {"a million CR LF", QByteArray("\r\n").repeated(1000000), 1000000, true},
    };
    for (const TCase& Case : Cases) {
        const QString Path = PathOf("developer.sim");
        WriteFile(Path, Case.Bytes);
        TLogPane Pane;
        Pane.resize(367, 356);
        Pane.LoadFile(Path);
        if (Case.Lines >= 0) {
            EXPECT_EQ(Pane.LineCount(), Case.Lines) << Case.Name;
        }
        EXPECT_EQ(Pane.Content().EndsWithBreak(), Case.EndsWithBreak) << Case.Name;
        // The runs of a line must cover its text without gap or overlap: each starts where the one
        // before ended, and the lengths add up to the text's. An empty line passes with no runs, 0
        // against 0. Looking at 5000 lines at most keeps the million-line cases quick.
        for (std::int64_t Line = 0; Line < std::min<std::int64_t>(Pane.LineCount(), 5000); ++Line) {
            const TRichLine& Content = Pane.Content().Paragraph(Line);
            int Covered = 0;
            for (const TColourRun& Run : Content.Runs) {
                ASSERT_EQ(Run.Start, Covered) << Case.Name << " line " << Line;
                Covered += Run.Length;
            }
            ASSERT_EQ(Covered, Content.Text.size()) << Case.Name << " line " << Line;
        }
        EXPECT_FALSE(Pane.grab().isNull()) << Case.Name; // lays out and paints the first page
    }
}

// A saved log of a real run, many reads long, loads back line for line, and
// the progress climbs read by read to the file's size.
TEST_F(LogPaneFiles, SavedRunLogLoadsBackLineForLineWithItsProgress) {
    // The pane is filled by real runs and not by one repeated line, so the file has the mix of
    // texts and colours a user's log has. LogRunsInto may stop short of the count, which the
    // ASSERT after it catches.
    TLogPane Saved;
    LogRunsInto(Saved, 150'000, 22);
    ASSERT_GE(Saved.LineCount(), 150'000);
    Saved.AppendLine("typed at the end", 0x00123456);
    const QString Path = PathOf("developer.sim");
    Saved.SaveAsRtf(Path);
    const std::int64_t Size = QFileInfo(Path).size();
    // Makes sure the file takes more than four reads of the default size. With a smaller file the
    // check for at least four progress reports would say nothing about climbing.
    ASSERT_GT(Size, 4 * std::int64_t(TInputWindow::DefaultReadSize));

    TLogPane Loaded;
    std::vector<std::int64_t> Reported;
    // Load progress is counted in bytes, with the file's size as the total on every call. Equal
    // neighbours are allowed by is_sorted below, but the last report has to be the whole size.
    Loaded.LoadFile(Path, [&](std::int64_t Done, std::int64_t Total) {
        EXPECT_EQ(Total, Size);
        Reported.push_back(Done);
    });
    ASSERT_GE(Reported.size(), 4u);
    EXPECT_TRUE(std::is_sorted(Reported.begin(), Reported.end()));
    EXPECT_EQ(Reported.back(), Size);

    ASSERT_EQ(Loaded.LineCount(), Saved.LineCount());
    EXPECT_EQ(Loaded.Content().EndsWithBreak(), Saved.Content().EndsWithBreak());
    // Collects the different pairs of text and colour. A pair describes a line fully only because
    // no line here has more than one run, which the loop asserts; a line without runs is entered
    // with colour 0. The size of the set is then the number of shapes expected in the loaded
    // document.
    std::set<std::pair<QString, TColour>> Distinct;
    for (std::int64_t Line = 0; Line < Saved.LineCount(); ++Line) {
        const TRichLine& Want = Saved.Content().Paragraph(Line);
        // An ASSERT, since one line lost or doubled would shift all that follow and report each of
        // them.
        ASSERT_TRUE(SameContent(Loaded.Content().Paragraph(Line), Want)) << "line " << Line;
        ASSERT_LE(Want.Runs.size(), 1u);
        Distinct.emplace(Want.Text, Want.Runs.empty() ? 0 : Want.Runs.front().Colour);
    }
    // A run's lines are a handful of texts: the load keeps one shape each.
    EXPECT_EQ(Loaded.Content().Shapes().IdLimit(), Distinct.size());
}

// The pane holds a line beforehand, so a load that cleared the content before opening the file
// would be noticed.
TEST_F(LogPaneFiles, LoadOfAMissingFileThrowsAndKeepsTheContent) {
    TLogPane Pane;
    Pane.AppendLine("kept");
    const QString Path = PathOf("missing.sim");
    EXPECT_EQ(ErrorOf([&] { Pane.LoadFile(Path); }), "Cannot open file \"" + Path.toStdString() +
                                                         "\". " +
                                                         SystemReason(TSystemFailure::NoSuchFile));
    EXPECT_EQ(Pane.LineCount(), 1);
}

TEST_F(LogPaneFiles, SaveIntoAMissingFolderNamesPathAndReason) {
    TLogPane Pane;
    Pane.AppendLine("x");
    const QString Path = PathOf("no-such-folder/simlogfile.RTF");
    const std::string Error = ErrorOf([&] { Pane.SaveAsRtf(Path); });
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the message begins with the text. The same form is used in the tests below.
    EXPECT_EQ(Error.rfind("Cannot create file \"" + Path.toStdString() + "\". ", 0), 0u) << Error;
    EXPECT_GT(Error.size(), Path.size() + 22) << "the system's reason is missing";
}

// Places the file cannot be created in, even by root. Each names the path
// and the system's reason, and leaves nothing behind.
TEST_F(LogPaneFiles, SaveWhereNoFileCanBeCreated) {
    // Stands where the last case's path needs a folder, so the path runs through an ordinary file.
    WriteFile(PathOf("plain-file"), "x");
    ASSERT_TRUE(QDir(Folder.path()).mkdir("folder"));
    struct TCase {
        const char* Name;
        QString Path;
        std::string Reason; // part of the system's reason
    };
    const TCase Cases[] = {
        {"missing folder", PathOf("no-such-folder/simlogfile.RTF"),
         SystemReason(TSystemFailure::NoSuchFolder)},
        {"folder without write rights", "/sys/simlogfile.RTF",
         SystemReason(TSystemFailure::AccessDenied)},
        {"a folder by that name", PathOf("folder"), ""},
        {"a file in place of the folder", PathOf("plain-file/simlogfile.RTF"), ""},
    };
    TLogPane Pane;
    Pane.AppendLine("x");
    for (const TCase& Case : Cases) {
        // /sys belongs to Linux. On a system without it this case is passed over and not counted
        // as a failure.
        if (Case.Path.startsWith("/sys/") && !QDir("/sys").exists())
            continue;
        const std::string Error = ErrorOf([&] { Pane.SaveAsRtf(Case.Path); });
        const std::string Prefix = "Cannot create file \"" + Case.Path.toStdString() + "\". ";
        EXPECT_EQ(Error.rfind(Prefix, 0), 0u) << Case.Name << ": " << Error;
        EXPECT_GT(Error.size(), Prefix.size()) << Case.Name << ": the system's reason is missing";
        EXPECT_NE(Error.find(Case.Reason), std::string::npos) << Case.Name << ": " << Error;
    }
    // FolderEntries names files only, so the subfolder is not in this list; the next check sees
    // that it is still there and empty.
    EXPECT_EQ(FolderEntries(), QStringList{"plain-file"});
    EXPECT_EQ(QDir(PathOf("folder")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{});
    EXPECT_EQ(Pane.LineCount(), 1);
}

// A log larger than the disk's free room: a tmpfs of 64 KiB where the test
// may mount one (root), else skipped. The save is refused before anything is
// written, in the user's language; a disk that fills up while the log is
// being written is the file size limit's case below.
TEST_F(LogPaneFiles, SaveLargerThanTheFreeRoomIsRefusedBeforeWriting) {
    const QString Disk = PathOf("disk");
    ASSERT_TRUE(QDir(Folder.path()).mkdir("disk"));
    // Mounted over the empty folder, so the older log written next lies on the small disk and the
    // save meets its limit.
    TSmallDisk SmallDisk(Disk, 64 * 1024);
    if (!SmallDisk.Mounted())
        GTEST_SKIP() << "no small file system can be mounted here (Linux: tmpfs, as root)";
    const QString Path = Disk + "/simlogfile.RTF";
    WriteFile(Path, "previous log");
    TLogPane Pane;
    // Each Cyrillic letter is written as four bytes, like \'cd, so the 26 letters of this line
    // make 104 bytes and 20000 lines more than 2 MB: far above 64 KiB, yet small enough for the 4
    // MiB disk at the end.
    for (int I = 0; I < 20000; ++I)
        Pane.AppendLine("Не удалось усовершенствовать.", clFailureLine);
    bool ProgressTold = false;
    const std::string Error = ErrorOf([&] {
        // The callback's result tells the save whether to go on. The assignment yields true, so
        // the flag is set without stopping anything, and a refusal can only come from the check of
        // the free room.
        Pane.SaveAsRtf(Path, [&](std::int64_t, std::int64_t) { return ProgressTold = true; });
    });
    // Read while the disk is still mounted, since a tmpfs loses its files when it is unmounted.
    // The same folder then serves as the mount point of the larger disk.
    const QByteArray Kept = ReadFile(Path);
    const QStringList Left = QDir(Disk).entryList(QDir::Files | QDir::Hidden);
    SmallDisk.Unmount();

    // The file system keeps a little of the 64 KiB for itself.
    const std::string Said = "Недостаточно места на диске: нужно 3 МБ, свободно ";
    // Only the start and the end of the message are compared: the figure between them is the free
    // room, which depends on the file system.
    EXPECT_EQ(Error.substr(0, Said.size()), Said) << Error;
    EXPECT_TRUE(Error.ends_with(" КБ. Лог не сохранён.")) << Error;
    EXPECT_FALSE(ProgressTold) << "nothing was written";
    EXPECT_EQ(Kept, "previous log");
    EXPECT_EQ(Left, QStringList{"simlogfile.RTF"}); // no temporary file left behind
    EXPECT_EQ(Pane.LineCount(), 20000);

    // The same log fits a disk with room for it.
    TSmallDisk Roomy(Disk, 4 * 1024 * 1024);
    ASSERT_TRUE(Roomy.Mounted());
    EXPECT_EQ(ErrorOf([&] { Pane.SaveAsRtf(Path); }), "no error");
    EXPECT_GT(QFileInfo(Path).size(), 64 * 1024);
}

// A save the user stops keeps the older file as it was and leaves nothing
// beside it.
TEST_F(LogPaneFiles, StoppedSaveKeepsTheOlderFile) {
    const QString Path = PathOf("simlogfile.RTF");
    WriteFile(Path, "previous log");
    TLogPane Pane;
    for (int I = 0; I < 300000; ++I)
        Pane.AppendLine("Не удалось усовершенствовать.", clFailureLine);
    std::int64_t Calls = 0;
    // The first call returns true (1 < 2) and the second false, so a save that obeys makes no
    // third call. Being stopped is no error: SaveAsRtf returns false and does not throw.
    const bool Saved = Pane.SaveAsRtf(Path, [&](std::int64_t, std::int64_t) {
        ++Calls;
        return Calls < 2;
    });
    EXPECT_FALSE(Saved);
    EXPECT_EQ(Calls, 2) << "no more progress once stopped";
    EXPECT_EQ(ReadFile(Path), "previous log");
    EXPECT_EQ(FolderEntries(), QStringList{"simlogfile.RTF"});
}

// What the room is checked against is the very number of bytes written.
TEST(RtfWriter, SizeIsTheBytesWritten) {
    // No lines at all, one plain line, and three lines with characters to escape, characters
    // outside 1251 and an empty text: the places where a computed size could part from the written
    // one.
    const std::vector<std::vector<std::pair<QString, TColour>>> Contents = {
        {},
        {{QStringLiteral("одна строка"), clWhite}},
        {{QStringLiteral("Не удалось"), clFailureLine},
         {QStringLiteral("{\\}\tтаб € 😀"), clSuccessLine},
         {QString(), clWhite}},
    };
    for (const bool FinalBreak : {true, false}) {
        for (const auto& Lines : Contents) {
            TLoadedLog Log;
            // One run covers the whole text, its length counted in UTF-16 units, so the emoji
            // counts as two. An empty text gets no run, in keeping with the rule that the lengths
            // of the runs add up to the text's.
            for (const auto& [Text, Colour] : Lines)
                Log.Lines.push_back({Text, Text.isEmpty() ? std::vector<TColourRun>{}
                                                          : std::vector<TColourRun>{
                                                                {0, int(Text.size()), Colour}}});
            Log.EndsWithBreak = FinalBreak;
            // Document and Log are built anew in each round, because Reset is given the log by
            // move.
            TLogDocument Document;
            Document.Reset(std::move(Log), clWhite);
            TRtfWriter Writer(Document, {QStringLiteral("MS Sans Serif"), 16, true});
            QBuffer Written;
            Written.open(QIODevice::WriteOnly);
            ASSERT_EQ(Writer.WriteTo(Written), TRtfWriter::TOutcome::Written);
            EXPECT_EQ(Writer.Size(), Written.size()) << Lines.size() << " lines, " << FinalBreak;
        }
    }
}

TEST_F(LogPaneFiles, FailedWriteLeavesTheExistingFileAsItWas) {
    const QString Path = PathOf("simlogfile.RTF");
    WriteFile(Path, "previous log");
    TLogPane Pane;
    for (int I = 0; I < 200000; ++I)
        Pane.AppendLine("Не удалось усовершенствовать.", clFailureLine);

    std::string Error;
    // ErrorOf catches the EFileError inside the limited action, so it does not pass through
    // WithFileSizeLimit. The 200000 lines need many times 64 KiB, so the failure comes in the
    // middle of writing, and the message is the one for a failed write, not for a file that cannot
    // be created.
    if (!WithFileSizeLimit(64 * 1024, [&] { Error = ErrorOf([&] { Pane.SaveAsRtf(Path); }); }))
        GTEST_SKIP() << "this system cannot limit the size of a process's files";

    EXPECT_EQ(Error, "Failed to Save Stream");
    EXPECT_EQ(ReadFile(Path), "previous log");
    EXPECT_EQ(FolderEntries(), QStringList{"simlogfile.RTF"}); // no temporary file left behind
    EXPECT_EQ(Pane.LineCount(), 200000);
}

// A shared folder: the user may write the log file that is there, but may
// not create files beside it, so no temporary file can take its place.
TEST_F(LogPaneFiles, SaveOverAFileInAFolderTheUserMayNotWrite) {
    const QString Shared = PathOf("shared");
    ASSERT_TRUE(QDir(Folder.path()).mkdir("shared"));
    const QString Writable = Shared + "/simlogfile.RTF";
    const QString Large = Shared + "/large.RTF";
    const QString ReadOnly = Shared + "/readonly.RTF";
    const QString Missing = Shared + "/simlogfile2.RTF";
    // The files have to exist before the folder loses its write right below. Missing is left out
    // on purpose: saving there needs a new file.
    for (const QString& Path : {Writable, Large, ReadOnly})
        WriteFile(Path, "previous log");
    // The encoded path is a temporary that lives until the end of the full expression, so it is
    // passed straight into each system call and no pointer to it is kept.
    const auto Native = [](const QString& Path) { return QFile::encodeName(Path); };
    ASSERT_EQ(chmod(Native(Folder.path()), 0755), 0); // others may enter
    ASSERT_EQ(chmod(Native(Writable), 0666), 0);
    ASSERT_EQ(chmod(Native(Large), 0666), 0);
    ASSERT_EQ(chmod(Native(ReadOnly), 0444), 0);
    ASSERT_EQ(chmod(Native(Shared), 0555), 0);
    // A destructor runs on every way out of the test, also when an ASSERT or GTEST_SKIP returns
    // early. It keeps its own copy of the path.
    struct TWritableAgain { // so that the folder can be removed
        QByteArray Path;
        ~TWritableAgain() { chmod(Path, 0755); }
    } WritableAgain{Native(Shared)};
    struct stat Before {};
    ASSERT_EQ(stat(Native(Writable), &Before), 0);

    TLogPane Pane;
    Pane.AppendLine("Не удалось усовершенствовать.", clFailureLine);
    Pane.AppendLine("Усовершенствование прошло успешно!  +1", clSuccessLine);
    TLogPane LargePane;
    for (int I = 0; I < 20000; ++I)
        LargePane.AppendLine("Не удалось усовершенствовать.", clFailureLine);

    // The action reports by printing lines of a name, a tab and a message to Out, and the checks
    // are made afterwards on Got. If the file is out of reach it prints a single line, which then
    // fails the check for four lines and is shown there.
    const std::vector<std::string> Got = LinesFromOrdinaryUser([&](std::FILE* Out) {
        if (access(Native(Writable), W_OK) != 0) {
            std::fprintf(Out, "out of reach\t%s\n", std::strerror(errno));
            return;
        }
        // Tries out what the test rests on: that this user cannot create a file in a folder with
        // mode 0555. O_EXCL makes sure that success means a new file, which is removed again
        // before the test is skipped.
        const int Probe = open(Native(Shared + "/probe"), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (Probe >= 0) {
            close(Probe);
            unlink(Native(Shared + "/probe"));
            std::fputs("skip\tthis user may create files in a folder without write rights\n", Out);
            return;
        }
        const auto Report = [&](const char* Name, const std::string& Error) {
            std::fprintf(Out, "%s\t%s\n", Name, Error.c_str());
        };
        // The order of the four reports is the order in which Got is indexed below.
        Report("writable", ErrorOf([&] { Pane.SaveAsRtf(Writable); }));
        Report("missing", ErrorOf([&] { Pane.SaveAsRtf(Missing); }));
        Report("read-only", ErrorOf([&] { Pane.SaveAsRtf(ReadOnly); }));
        if (!WithFileSizeLimit(
                16 * 1024, [&] { Report("full", ErrorOf([&] { LargePane.SaveAsRtf(Large); })); }))
            Report("full", "no file size limit");
    });
    ASSERT_FALSE(Got.empty());
    // The mark "skip" and its tab are five characters, so substr(5) leaves just the reason.
    if (Got[0].rfind("skip\t", 0) == 0)
        GTEST_SKIP() << Got[0].substr(5);

    const auto CannotCreate = [](const QString& Path) {
        return "Cannot create file \"" + Path.toStdString() + "\". ";
    };
    ASSERT_EQ(Got.size(), 4u) << testing::PrintToString(Got);
    EXPECT_EQ(Got[0], "writable\tno error");
    EXPECT_EQ(Got[1],
              "missing\t" + CannotCreate(Missing) + SystemReason(TSystemFailure::AccessDenied));
    // The reason is Qt's own here: it looks at the file's rights first.
    const std::string ReadOnlyPrefix = "read-only\t" + CannotCreate(ReadOnly);
    EXPECT_EQ(Got[2].rfind(ReadOnlyPrefix, 0), 0u) << Got[2];
    EXPECT_GT(Got[2].size(), ReadOnlyPrefix.size()) << "the reason is missing";
    EXPECT_EQ(Got[3], "full\tFailed to Save Stream");

    // Written in place: the same file, its owner and rights kept, its content the log's.
    struct stat After {};
    ASSERT_EQ(stat(Native(Writable), &After), 0);
    // Replacing the file by a new one would give another inode number, so the same number shows
    // that the log was written into the file that was there. The mask 07777 drops the file type
    // from st_mode and leaves the rights.
    EXPECT_EQ(After.st_ino, Before.st_ino);
    EXPECT_EQ(After.st_uid, Before.st_uid);
    EXPECT_EQ(After.st_mode & 07777, 0666u);
    TLogPane Loaded;
    Loaded.LoadFile(Writable);
    ASSERT_EQ(Loaded.LineCount(), 2);
    EXPECT_EQ(Loaded.LineText(1), "Усовершенствование прошло успешно!  +1");
    EXPECT_EQ(Loaded.Content().Paragraph(1).Runs.at(0).Colour, clSuccessLine);

    // The read-only file must keep its bytes as well as its name. large.RTF is checked by name
    // only, and the list also shows that neither a temporary file nor simlogfile2.RTF was made.
    EXPECT_EQ(ReadFile(ReadOnly), "previous log");
    EXPECT_EQ(QDir(Shared).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"large.RTF", "readonly.RTF", "simlogfile.RTF"}));
}

// Save progress is counted in lines, not in bytes as when loading, so the total is 100000. It must
// grow with every call and end at the total.
TEST_F(LogPaneFiles, ProgressReachesTheTotal) {
    TLogPane Pane;
    for (int I = 0; I < 100000; ++I)
        Pane.AppendLine("line", clWhite);
    std::int64_t Calls = 0;
    // Below any count, so that a first report of 0 passes the strict comparison too.
    std::int64_t Last = -1;
    Pane.SaveAsRtf(PathOf("p.rtf"), [&](std::int64_t Done, std::int64_t Total) {
        ++Calls;
        EXPECT_GT(Done, Last);
        EXPECT_EQ(Total, 100000);
        Last = Done;
        return true;
    });
    EXPECT_GE(Calls, 2);
    EXPECT_EQ(Last, 100000);
}
