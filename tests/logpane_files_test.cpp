/*
 * Loads files written into a temporary folder and saves panes as RTF there, then compares lines,
 * colour runs, the final break, error texts and what is left on disk. Loading goes from raw bytes
 * through LoadFile to LineText and Content. Saving goes from AppendLine through SaveAsRtf, then
 * either back through LoadFile or into a failure whose message ErrorOf hands over as a string. The
 * failing saves also inspect folder contents, so an extra file written by such a test changes the
 * list it must expect.
 */
#include "LogPane.h"

#include "Errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/mount.h>
#include <sys/resource.h>

namespace {

class LogPaneFiles : public testing::Test {
protected:
    QString PathOf(const char* Name) const { return Folder.filePath(QString::fromLatin1(Name)); }

    // The ASSERT macros leave only this helper, so after a failed write the calling test is marked
    // as failed but runs on. The file is closed, and so flushed, when File goes out of scope,
    // before the caller reads the path.
    void WriteFile(const QString& Path, const QByteArray& Bytes) {
        QFile File(Path);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        ASSERT_EQ(File.write(Bytes), Bytes.size());
    }
    // A file that cannot be opened reads as empty, so compare the result with text that is not
    // empty.
    static QByteArray ReadFile(const QString& Path) {
        QFile File(Path);
        return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
    }
    // Hidden and system entries are listed so that a leftover temporary file with a leading dot is
    // seen too. Folders are not listed.
    QStringList FolderEntries() const {
        return QDir(Folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
    // The pane's lines after loading Bytes from a file.
    std::vector<QString> LoadedLines(const QByteArray& Bytes) {
        // One name serves repeated calls within a test, because opening with WriteOnly cuts the
        // older content away.
        const QString Path = PathOf("developer.sim");
        WriteFile(Path, Bytes);
        TLogPane Pane;
        Pane.LoadFile(Path);
        std::vector<QString> Lines;
        for (std::int64_t I = 0; I < Pane.LineCount(); ++I)
            Lines.push_back(Pane.LineText(I));
        return Lines;
    }

    // Each test gets a new fixture and so an empty folder, which is removed with its files when
    // the test ends.
    QTemporaryDir Folder;
};

// Catches EFileError alone; another kind of exception goes through to googletest and fails the
// test. An Action that ends normally gives "no error", which then shows up in the failed
// comparison.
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
    // Two breaks follow the last text, its own and that of the empty line just appended, so it
    // takes two Backspaces to get back to the text.
    QTest::keyClick(&Saved, Qt::Key_Backspace);
    QTest::keyClick(&Saved, Qt::Key_Backspace);
    Saved.InsertText(" typed");
    // These two checks make sure the saved content really has a line of two colours and no final
    // break; without them the round trip could pass without trying either.
    ASSERT_EQ(Saved.Content().Paragraph(Saved.LineCount() - 1).Runs.size(), 2u);
    ASSERT_FALSE(Saved.Content().EndsWithBreak());
    const QString Path = PathOf("simlogfile.RTF");
    Saved.SaveAsRtf(Path);

    const QByteArray Bytes = ReadFile(Path);
    EXPECT_TRUE(Bytes.startsWith("{\\rtf1\\ansi\\ansicpg1251"));
    EXPECT_TRUE(Bytes.contains("\\red251\\green251\\blue0;"));
    EXPECT_TRUE(Bytes.contains("\\red1\\green255\\blue0;"));
    EXPECT_TRUE(Bytes.contains("MS Sans Serif;"));
    EXPECT_TRUE(Bytes.contains("\\b"));
    // The blank belongs to the text: \' takes exactly two hex digits and needs no delimiter after
    // it.
    EXPECT_TRUE(Bytes.contains("\\'cd\\'e5 ")); // "Не "
    EXPECT_TRUE(Bytes.contains("\\u-10179?"));  // the emoji's high surrogate

    TLogPane Loaded;
    Loaded.LoadFile(Path);
    // Must stop the test on a difference, since the loop below uses the saved line numbers to
    // index the loaded pane.
    ASSERT_EQ(Loaded.LineCount(), Saved.LineCount());
    EXPECT_EQ(Loaded.Content().EndsWithBreak(), Saved.Content().EndsWithBreak());
    for (std::int64_t Line = 0; Line < Saved.LineCount(); ++Line) {
        const TRichLine& Want = Saved.Content().Paragraph(Line);
        const TRichLine& Got = Loaded.Content().Paragraph(Line);
        EXPECT_EQ(Got.Text, Want.Text) << "line " << Line;
        EXPECT_TRUE(SameContent(Got, Want)) << "colours of line " << Line;
    }
}

TEST_F(LogPaneFiles, LastLineWithoutBreakStaysWithoutOne) {
    WriteFile(PathOf("in.txt"), "one\ntwo");
    TLogPane Pane;
    Pane.LoadFile(PathOf("in.txt"));
    // LineCount cannot tell the two cases apart: "one\ntwo" and "one\ntwo\n" both have two lines.
    // Only EndsWithBreak shows whether saving or loading added a break.
    EXPECT_FALSE(Pane.Content().EndsWithBreak());
    Pane.SaveAsRtf(PathOf("out.rtf"));
    TLogPane Loaded;
    Loaded.LoadFile(PathOf("out.rtf"));
    EXPECT_EQ(Loaded.LineCount(), 2);
    EXPECT_EQ(Loaded.LineText(1), "two");
    EXPECT_FALSE(Loaded.Content().EndsWithBreak());
}

TEST_F(LogPaneFiles, PlainTextEncodings) {
    const QString Text = QString::fromUtf8("Проверка\nвторая");
    const Lines Want{QString::fromUtf8("Проверка"), QString::fromUtf8("вторая")};
    QByteArray Utf16LE("\xFF\xFE", 2);
    QByteArray Utf16BE("\xFE\xFF", 2);
    for (QChar C : Text) {
        // Every character here fits one 16-bit unit, and the two files differ only in byte order:
        // U+041F becomes 1F 04 in the first and 04 1F in the second.
        Utf16LE.append(char(C.unicode() & 0xFF)).append(char(C.unicode() >> 8));
        Utf16BE.append(char(C.unicode() >> 8)).append(char(C.unicode() & 0xFF));
    }
    EXPECT_EQ(LoadedLines("\xEF\xBB\xBF" + Text.toUtf8()), Want);
    EXPECT_EQ(LoadedLines(Utf16LE), Want);
    EXPECT_EQ(LoadedLines(Utf16BE), Want);
    EXPECT_EQ(LoadedLines(Text.toUtf8()), Want);
    // Without a mark these bytes cannot pass for UTF-8: CF opens a two-byte sequence, but F0 is no
    // continuation byte.
    EXPECT_EQ(LoadedLines("\xCF\xF0\xEE\xE2\xE5\xF0\xEA\xE0\n\xE2\xF2\xEE\xF0\xE0\xFF"),
              Want); // 1251
}

TEST_F(LogPaneFiles, DamagedRtfLoadsWhatCanBeRead) {
    const QByteArray Damaged[] = {
        "{\\rtf1\\ansi{\\colortbl;\\red255\\green0\\blue0;}\\cf1 red text\\par trunc",
        "{\\rtf1 }}}}}} text after closing \\par",
        "{\\rtf1 {{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{ deep",
        "{\\rtf1 \\cf999 \\'zz \\u99999999999 \\bin999999999 x",
        "{\\rtf",
    };
    // Only an upper bound on the lines is asked of all the samples; beyond that, each load has to
    // return without an exception.
    for (const QByteArray& Bytes : Damaged) {
        const Lines Got = LoadedLines(Bytes);
        EXPECT_LE(Got.size(), 3u) << Bytes.constData();
    }
    // The \par comes before the cut, so the first line is complete. The blank after \cf1 ends the
    // control word and is not part of the text.
    EXPECT_EQ(LoadedLines(Damaged[0]).at(0), "red text");
}

// Files a user may put in place of developer.sim. Each loads whole, in
// well-formed lines, and the pane shows it.
TEST_F(LogPaneFiles, BadDeveloperFilesLoadAndShow) {
    // A fixed seed gives the same bytes in each run. The expected final break of the binary cases
    // depends on those bytes, so another seed may need another expectation.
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
    // Lengths are given where the bytes hold NULs, as a plain C string would end at the first one.
    // The UTF-16 literal is split because the hex escape would otherwise take the following "a" as
    // a further digit; its 7 bytes are the mark, two whole characters and half of a third. A pane
    // left with no lines counts as ending with a break, hence 0 and true. In the \bin case 20
    // bytes are announced and fewer follow, so only the line "a" remains.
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
        // The cap keeps the cases with a million lines quick; their full number is checked by
        // LineCount above.
        for (std::int64_t Line = 0; Line < std::min<std::int64_t>(Pane.LineCount(), 5000); ++Line) {
            const TRichLine& Content = Pane.Content().Paragraph(Line);
            // Runs must cover the text without gap or overlap. For a line of 25 characters in two
            // colours, runs of 19 and 6 must start at 0 and 19, and Covered ends at 25.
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

TEST_F(LogPaneFiles, LoadOfAMissingFileThrowsAndKeepsTheContent) {
    TLogPane Pane;
    Pane.AppendLine("kept");
    const QString Path = PathOf("missing.sim");
    EXPECT_EQ(ErrorOf([&] { Pane.LoadFile(Path); }),
              "Cannot open file \"" + Path.toStdString() + "\". No such file or directory");
    // A load that cleared the pane before opening the file would leave no line here.
    EXPECT_EQ(Pane.LineCount(), 1);
}

TEST_F(LogPaneFiles, SaveIntoAMissingFolderNamesPathAndReason) {
    TLogPane Pane;
    Pane.AppendLine("x");
    const QString Path = PathOf("no-such-folder/simlogfile.RTF");
    const std::string Error = ErrorOf([&] { Pane.SaveAsRtf(Path); });
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(Error.rfind("Cannot create file \"" + Path.toStdString() + "\". ", 0), 0u) << Error;
    EXPECT_GT(Error.size(), Path.size() + 22) << "the system's reason is missing";
}

// Places the file cannot be created in, even by root. Each names the path
// and the system's reason, and leaves nothing behind.
TEST_F(LogPaneFiles, SaveWhereNoFileCanBeCreated) {
    WriteFile(PathOf("plain-file"), "x");
    ASSERT_TRUE(QDir(Folder.path()).mkdir("folder"));
    struct TCase {
        const char* Name;
        QString Path;
        const char* Reason; // part of the system's reason
    };
    const TCase Cases[] = {
        {"missing folder", PathOf("no-such-folder/simlogfile.RTF"), "No such file"},
        {"folder without write rights", "/sys/simlogfile.RTF", "ermission"},
        {"a folder by that name", PathOf("folder"), ""},
        {"a file in place of the folder", PathOf("plain-file/simlogfile.RTF"), ""},
    };
    TLogPane Pane;
    Pane.AppendLine("x");
    for (const TCase& Case : Cases) {
        // Without /sys the save would fail for a missing folder, not for missing rights.
        if (Case.Path.startsWith("/sys/") && !QDir("/sys").exists())
            continue;
        const std::string Error = ErrorOf([&] { Pane.SaveAsRtf(Case.Path); });
        const std::string Prefix = "Cannot create file \"" + Case.Path.toStdString() + "\". ";
        EXPECT_EQ(Error.rfind(Prefix, 0), 0u) << Case.Name << ": " << Error;
        EXPECT_GT(Error.size(), Prefix.size()) << Case.Name << ": the system's reason is missing";
        EXPECT_NE(Error.find(Case.Reason), std::string::npos) << Case.Name << ": " << Error;
    }
    // The subfolder is not in this list, as FolderEntries leaves folders out; it is looked into
    // separately below.
    EXPECT_EQ(FolderEntries(), QStringList{"plain-file"});
    EXPECT_EQ(QDir(PathOf("folder")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{});
    EXPECT_EQ(Pane.LineCount(), 1);
}

// A disk that fills up during the save: a tmpfs of 64 KiB where the test may
// mount one (root), else skipped; RLIMIT_FSIZE below covers the same failure.
TEST_F(LogPaneFiles, SaveOntoAFullDiskKeepsTheOlderFile) {
    const QString Disk = PathOf("disk");
    ASSERT_TRUE(QDir(Folder.path()).mkdir("disk"));
    if (::mount("tmpfs", QFile::encodeName(Disk).constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString Path = Disk + "/simlogfile.RTF";
    WriteFile(Path, "previous log");
    TLogPane Pane;
    // Each line needs at least 107 bytes: 26 Cyrillic letters at 4 bytes each as \'hh, plus two
    // blanks and a full stop. The 20000 lines come to over 2 MB, while 64 KiB is full after about
    // 612.
    for (int I = 0; I < 20000; ++I)
        Pane.AppendLine("Не удалось усовершенствовать.", clFailureLine);
    const std::string Error = ErrorOf([&] { Pane.SaveAsRtf(Path); });
    // The file and the folder list are read before the unmount, since the contents of a tmpfs go
    // with it. The checks wait until after it, so that no failure can leave the mount in the
    // temporary folder.
    const QByteArray Kept = ReadFile(Path);
    const QStringList Left = QDir(Disk).entryList(QDir::Files | QDir::Hidden);
    ::umount2(QFile::encodeName(Disk).constData(), MNT_DETACH);

    // A write that fails midway gives this fixed text, unlike a file that cannot be created, whose
    // message names the path.
    EXPECT_EQ(Error, "Failed to Save Stream");
    EXPECT_EQ(Kept, "previous log");
    EXPECT_EQ(Left, QStringList{"simlogfile.RTF"}); // no temporary file left behind
    EXPECT_EQ(Pane.LineCount(), 20000);
}

TEST_F(LogPaneFiles, FailedWriteLeavesTheExistingFileAsItWas) {
    const QString Path = PathOf("simlogfile.RTF");
    WriteFile(Path, "previous log");
    TLogPane Pane;
    for (int I = 0; I < 200000; ++I)
        Pane.AppendLine("Не удалось усовершенствовать.", clFailureLine);

    // Files may not grow past 64 KiB for the length of the save.
    rlimit Before{};
    getrlimit(RLIMIT_FSIZE, &Before);
    // By default SIGXFSZ ends the process; ignored, it lets the write past the limit return an
    // error that SaveAsRtf can report.
    const auto OldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit Small = Before;
    // Only the soft limit is lowered, so the process may raise it again without special rights.
    Small.rlim_cur = 64 * 1024;
    setrlimit(RLIMIT_FSIZE, &Small);
    const std::string Error = ErrorOf([&] { Pane.SaveAsRtf(Path); });
    // The limit goes back up before the signal handler does; the other way round, a write in
    // between could end the test program.
    setrlimit(RLIMIT_FSIZE, &Before);
    std::signal(SIGXFSZ, OldHandler);

    EXPECT_EQ(Error, "Failed to Save Stream");
    EXPECT_EQ(ReadFile(Path), "previous log");
    EXPECT_EQ(FolderEntries(), QStringList{"simlogfile.RTF"}); // no temporary file left behind
    EXPECT_EQ(Pane.LineCount(), 200000);
}

TEST_F(LogPaneFiles, ProgressReachesTheTotal) {
    TLogPane Pane;
    for (int I = 0; I < 100000; ++I)
        Pane.AppendLine("line", clWhite);
    std::int64_t Calls = 0;
    std::int64_t Last = -1;
    // Last starts at -1, so a first report of 0 is allowed, and each later one must be higher.
    // Total counts lines, not bytes.
    Pane.SaveAsRtf(PathOf("p.rtf"), [&](std::int64_t Done, std::int64_t Total) {
        ++Calls;
        EXPECT_GT(Done, Last);
        EXPECT_EQ(Total, 100000);
        Last = Done;
    });
    // A single report at the very end would satisfy the other checks, so at least one earlier
    // report is required.
    EXPECT_GE(Calls, 2);
    EXPECT_EQ(Last, 100000);
}
