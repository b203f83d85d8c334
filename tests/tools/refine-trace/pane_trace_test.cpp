// refine-trace --save-upper/--save-lower: the run's logs through real panes.
#include "tests/support/RunCommand.h"
#include "tests/support/StoneCostTexts.h"
#include "ui/logpane/LogPane.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using TResult = TCommandResult;

// An unknown platform would stop Qt at its start.
const std::vector<std::pair<std::string, std::string>> NoSuchPlatform = {
    {"QT_QPA_PLATFORM", "no-such-platform"}};

// ShellWords turns the argument string into the argument list, so a test can write its options as
// it would type them in a shell.
TResult RunTrace(const std::vector<std::pair<std::string, std::string>>& Environment,
                 const std::string& Arguments) {
    return RunCommand({REFINE_TRACE_PATH, ShellWords(Arguments), Environment});
}

// One log line as both sources give it, so that a trace, a loaded pane and a list written by hand
// can be compared with each other.
struct TTracedLine {
    QString Text;
    TColour Colour;
};

// The AppendUpper or AppendLower lines of a trace.
std::vector<TTracedLine> TracedLines(const std::string& Out, const std::string& Call) {
    std::vector<TTracedLine> Lines;
    std::size_t Start = 0;
    // Only text that ends in a line feed counts as a line; a tail without one is left out of the
    // result.
    for (std::size_t End; (End = Out.find('\n', Start)) != std::string::npos; Start = End + 1) {
        const std::string Line = Out.substr(Start, End - Start);
        // The tab belongs to the prefix, so the call's name has to match in full and not merely
        // begin the line.
        if (Line.rfind(Call + "\t", 0) != 0)
            continue;
        std::string Rest = Line.substr(Call.size() + 1);
        // AppendLower lines carry no colour field, so they keep white, the colour the saved lower
        // log is expected to have.
        TColour Colour = clWhite;
        if (Call == "AppendUpper") {
            // With "$0000FF01", a tab and the text, Rest[0] is the dollar sign, the eight hex
            // digits fill 1 to 8, the tab is at 9 and the text begins at 10. A change to the width
            // of the colour field must move both offsets.
            Colour = TColour(std::stoul(Rest.substr(1, 8), nullptr, 16));
            Rest = Rest.substr(10);
        }
        Lines.push_back({QString::fromStdString(Rest), Colour});
    }
    return Lines;
}

void ExpectSameLines(const std::vector<TTracedLine>& Got, const std::vector<TTracedLine>& Want) {
    // A fatal assertion leaves only this helper, and the calling test goes on. It has to come
    // first, because the loop indexes Got by the size of Want.
    ASSERT_EQ(Got.size(), Want.size());
    for (std::size_t I = 0; I < Want.size(); ++I) {
        EXPECT_EQ(Got[I].Text.toStdString(), Want[I].Text.toStdString()) << "line " << I;
        EXPECT_EQ(Got[I].Colour, Want[I].Colour) << "line " << I;
    }
}

// Reads a saved file back through TLogPane and expects one paragraph for each wanted line, in the
// same order. Each paragraph must be a single run, since a line has one colour; the check on the
// number of runs also guards the access to Runs[0].
void ExpectPaneHolds(const QString& Path, const std::vector<TTracedLine>& Want) {
    TLogPane Pane;
    Pane.LoadFile(Path);
    ASSERT_EQ(Pane.LineCount(), std::int64_t(Want.size())) << Path.toStdString();
    for (std::size_t I = 0; I < Want.size(); ++I) {
        const TRichLine& Line = Pane.Content().Paragraph(std::int64_t(I));
        EXPECT_EQ(Line.Text, Want[I].Text);
        ASSERT_EQ(Line.Runs.size(), 1u);
        EXPECT_EQ(Line.Runs[0].Colour, Want[I].Colour);
    }
}

} // namespace

TEST(RefineTraceSave, WritesBothLogsAsTheRunLoggedThem) {
    QTemporaryDir Folder;
    const QString Upper = Folder.filePath("simlogfile.RTF");
    const QString Lower = Folder.filePath("simlogfile2.RTF");
    const TResult Result = RunTrace(
        NoSuchPlatform, "--mode underground --from 0 --to 5 --seed 3 --runs 2 --save-upper " +
                            Upper.toStdString() + " --save-lower " + Lower.toStdString());
    ASSERT_EQ(Result.Status, 0);
    const auto UpperLines = TracedLines(Result.Out, "AppendUpper");
    const auto LowerLines = TracedLines(Result.Out, "AppendLower");
    // Lower bounds the upper log, so that the comparison with the file can't pass on an almost
    // empty trace.
    ASSERT_GT(UpperLines.size(), 10u);
    // Each run ends with two summary lines, so two runs give four.
    ASSERT_EQ(LowerLines.size(), 4u);
    ExpectPaneHolds(Upper, UpperLines);
    ExpectPaneHolds(Lower, LowerLines);
}

// What a user with that locale sees and saves, against lines written out
// by hand: a heavenly climb 0 -> 3 from seed 0, cancelled at its third pump.
TEST(RefineTraceSave, LogsAndFilesCarryTheUserDecimalSeparator) {
    // Four attempts at 6.69 a stone make 26.76; In picks the spelling for the locale under test.
    constexpr TStoneCostText StoneCost{4, "26,76", "26.76"};
    for (const TTestLocale& Locale : TestLocales) {
        SCOPED_TRACE(Locale.Name);
        ASSERT_TRUE(LocaleInstalled(Locale.Name)) << MissingLocaleMessage(Locale.Name);
        // A new folder for each locale keeps the files of the previous one from being read by
        // mistake.
        QTemporaryDir Folder;
        const QString UpperPath = Folder.filePath("simlogfile.RTF");
        const QString LowerPath = Folder.filePath("simlogfile2.RTF");
        const TResult Result = RunCommandInLocale(
            {REFINE_TRACE_PATH,
             ShellWords("--mode heavenly --from 0 --to 3 --seed 0 --price 1 --cancel-at-pump 3 "
                        "--save-upper " +
                        UpperPath.toStdString() + " --save-lower " + LowerPath.toStdString()),
             {}},
            Locale.Name);
        ASSERT_EQ(Result.Status, 0);

        // With --price 1 the second figure equals the number of attempts, here 4.
        const std::vector<TTracedLine> Lower{
            {QString::fromUtf8("[небесный камень] Попыток\\Миражей\\Камней: 4"), clWhite},
            {QString::fromUtf8("[небесный камень] Стоимость камней: ") + StoneCost.In(Locale) +
                 QString::fromUtf8(" руб, Cтоимость миражей: 4"),
             clWhite}};
        // The climb goes to +1 and +2, then fails back to 0. The cancel comes at the pump after
        // that failure, yet a fourth attempt is still logged, which is why the summary says 4.
        std::vector<TTracedLine> Upper{
            {QString::fromUtf8("Усовершенствование прошло успешно!  +1"), clSuccessLine},
            {QString::fromUtf8("Усовершенствование прошло успешно!  +2"), clSuccessLine},
            {QString::fromUtf8("Не удалось усовершенствовать. Уровень совершенства упал до 0."),
             clFailureLine},
            {QString::fromUtf8("Усовершенствование прошло успешно!  +1"), clSuccessLine}};
        // The upper log repeats the summary after its attempt lines, in the same order and in
        // white.
        Upper.insert(Upper.end(), Lower.begin(), Lower.end());

        // Trace and files are held against the same handwritten lists, so an error that both share
        // is caught too, which comparing them with each other would miss.
        ExpectSameLines(TracedLines(Result.Out, "AppendUpper"), Upper);
        ExpectSameLines(TracedLines(Result.Out, "AppendLower"), Lower);
        ExpectPaneHolds(UpperPath, Upper);
        ExpectPaneHolds(LowerPath, Lower);
    }
}

TEST(RefineTraceSave, WithoutTheOptionsQtIsNotStarted) {
    const TResult Result = RunTrace(NoSuchPlatform, "--mode creation --from 0 --to 1 --seed 0");
    EXPECT_EQ(Result.Status, 0);
    // A summary line shows that the run got to its end, which the exit status alone doesn't tell.
    EXPECT_NE(Result.Out.find("AppendLower"), std::string::npos);
}

TEST(RefineTraceSave, UnwritablePathFailsTheTool) {
    QTemporaryDir Folder;
    // The folder "missing" is never created, so the file can't be opened for writing. The tool
    // then has to report 1, a different status from the 2 it gives for bad arguments.
    const TResult Result =
        RunTrace({}, "--mode creation --from 0 --to 1 --seed 0 --save-lower " +
                         Folder.filePath("missing/simlogfile2.RTF").toStdString());
    EXPECT_EQ(Result.Status, 1);
}

TEST(RefineTraceSave, SavesIntoAFolderWithACyrillicName) {
    QTemporaryDir Folder;
    // Asserted because a folder that wasn't made would fail the save for another reason than its
    // name.
    ASSERT_TRUE(QDir(Folder.path()).mkdir(QStringLiteral("Игры")));
    const QString Lower = Folder.filePath(QStringLiteral("Игры/журнал.RTF"));
    // toStdString gives UTF-8, so the Cyrillic path reaches the tool in that encoding.
    const TResult Result = RunTrace({}, "--mode creation --from 0 --to 2 --seed 5 --save-lower " +
                                            Lower.toStdString());
    ASSERT_EQ(Result.Status, 0);
    ExpectPaneHolds(Lower, TracedLines(Result.Out, "AppendLower"));
}
