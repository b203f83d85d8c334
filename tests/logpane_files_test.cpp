#include "LogPane.h"

#include "Errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

class LogPaneFiles : public testing::Test {
protected:
    QString PathOf(const char* Name) const { return Folder.filePath(QString::fromLatin1(Name)); }

    void WriteFile(const QString& Path, const QByteArray& Bytes) {
        QFile File(Path);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        ASSERT_EQ(File.write(Bytes), Bytes.size());
    }
    static QByteArray ReadFile(const QString& Path) {
        QFile File(Path);
        return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
    }
    QStringList FolderEntries() const {
        return QDir(Folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
    // The pane's lines after loading Bytes from a file.
    std::vector<QString> LoadedLines(const QByteArray& Bytes) {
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
    QTest::keyClick(&Saved, Qt::Key_Backspace);
    QTest::keyClick(&Saved, Qt::Key_Backspace);
    Saved.InsertText(" typed");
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
    EXPECT_TRUE(Bytes.contains("\\'cd\\'e5 ")); // "Не "
    EXPECT_TRUE(Bytes.contains("\\u-10179?"));  // the emoji's high surrogate

    TLogPane Loaded;
    Loaded.LoadFile(Path);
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

TEST_F(LogPaneFiles, DamagedRtfLoadsWhatCanBeRead) {
    const QByteArray Damaged[] = {
        "{\\rtf1\\ansi{\\colortbl;\\red255\\green0\\blue0;}\\cf1 red text\\par trunc",
        "{\\rtf1 }}}}}} text after closing \\par",
        "{\\rtf1 {{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{ deep",
        "{\\rtf1 \\cf999 \\'zz \\u99999999999 \\bin999999999 x",
        "{\\rtf",
    };
    for (const QByteArray& Bytes : Damaged) {
        const Lines Got = LoadedLines(Bytes);
        EXPECT_LE(Got.size(), 3u) << Bytes.constData();
    }
    EXPECT_EQ(LoadedLines(Damaged[0]).at(0), "red text");
}

TEST_F(LogPaneFiles, LoadOfAMissingFileThrowsAndKeepsTheContent) {
    TLogPane Pane;
    Pane.AppendLine("kept");
    const QString Path = PathOf("missing.sim");
    EXPECT_EQ(ErrorOf([&] { Pane.LoadFile(Path); }),
              "Cannot open file \"" + Path.toStdString() + "\". No such file or directory");
    EXPECT_EQ(Pane.LineCount(), 1);
}

TEST_F(LogPaneFiles, SaveIntoAMissingFolderNamesPathAndReason) {
    TLogPane Pane;
    Pane.AppendLine("x");
    const QString Path = PathOf("no-such-folder/simlogfile.RTF");
    const std::string Error = ErrorOf([&] { Pane.SaveAsRtf(Path); });
    EXPECT_EQ(Error.rfind("Cannot create file \"" + Path.toStdString() + "\". ", 0), 0u) << Error;
    EXPECT_GT(Error.size(), Path.size() + 22) << "the system's reason is missing";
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
    const auto OldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit Small = Before;
    Small.rlim_cur = 64 * 1024;
    setrlimit(RLIMIT_FSIZE, &Small);
    const std::string Error = ErrorOf([&] { Pane.SaveAsRtf(Path); });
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
    Pane.SaveAsRtf(PathOf("p.rtf"), [&](std::int64_t Done, std::int64_t Total) {
        ++Calls;
        EXPECT_GT(Done, Last);
        EXPECT_EQ(Total, 100000);
        Last = Done;
    });
    EXPECT_GE(Calls, 2);
    EXPECT_EQ(Last, 100000);
}
