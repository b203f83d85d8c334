// A run's steps taken in blocks against the same steps appended and paged
// down one call at a time: the lines, the rows, the view's top, the caret
// and the insertion colour must come out the same.
#include "run/RunSteps.h"
#include "ui/logpane/LogPane.h"

#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

namespace {

// What the steps mean, written out call by call.
void AppendOneByOne(TLogPane& Pane, const TRunSteps& Steps, std::span<const TStepCode> Codes) {
    for (const TStepCode Code : Codes) {
        if (Steps[Code].Logs)
            Pane.AppendLine(Steps[Code].Text, Steps[Code].Colour);
        if (Steps[Code].Scrolls)
            Pane.PageDown();
    }
}

// A step a run of the mode can make: a success or failure at any target
// level, and now and then the pump step, which logs nothing.
TStepCode AnyStep(std::mt19937& Random) {
    const std::uint32_t Roll = Random() % 100;
    const int Target = int(Random() % MaxLevel) + 1;
    if (Roll < 5)
        return PumpStep;
    return Roll < 45 ? SuccessStep(Target) : FailureStep(Target);
}

void ExpectSameView(const TLogPane& Blocked, const TLogPane& OneByOne) {
    ASSERT_EQ(Blocked.PageRows(), OneByOne.PageRows());
    EXPECT_EQ(Blocked.LineCount(), OneByOne.LineCount());
    EXPECT_EQ(Blocked.RowCount(), OneByOne.RowCount());
    EXPECT_EQ(Blocked.FirstVisibleRow(), OneByOne.FirstVisibleRow());
    EXPECT_EQ(Blocked.CaretPosition(), OneByOne.CaretPosition());
    EXPECT_EQ(Blocked.Selection(), OneByOne.Selection());
    EXPECT_EQ(Blocked.InsertionColour(), OneByOne.InsertionColour());
}

void ExpectSameLines(const TLogPane& Blocked, const TLogPane& OneByOne) {
    ASSERT_EQ(Blocked.LineCount(), OneByOne.LineCount());
    for (std::int64_t Line = 0; Line < Blocked.LineCount(); ++Line) {
        const TRichLine& Got = Blocked.Content().Paragraph(Line);
        const TRichLine& Want = OneByOne.Content().Paragraph(Line);
        ASSERT_EQ(Got.Text, Want.Text) << "line " << Line;
        ASSERT_EQ(Got.Runs.size(), Want.Runs.size()) << "line " << Line;
        for (std::size_t Run = 0; Run < Got.Runs.size(); ++Run)
            ASSERT_EQ(Got.Runs[Run].Colour, Want.Runs[Run].Colour) << "line " << Line;
    }
}

struct TStepCase {
    const char* Name;
    TRefineMode Mode;
    int Width;
    int Height;
    std::int64_t Steps;
    // What both panes hold and do before the steps.
    std::function<void(TLogPane&, const QTemporaryDir&)> Before;
    // Done to both panes halfway through.
    std::function<void(TLogPane&)> Halfway;
    // The longest block; the blocks are of random sizes up to it.
    std::size_t MostPerBlock = 256;
    // Blocks given in full instead of random ones.
    std::vector<std::vector<TStepCode>> Given = {};
};

// A page down, then more rows than a page without one, then a page down:
// on a pane that held less than a page, the first leaves the top at row 0
// and the second moves it by a whole page only.
std::vector<TStepCode> LongGapInTheFirstPage() {
    std::vector<TStepCode> Block{SuccessStep(1)};
    Block.insert(Block.end(), 60, FailureStep(2));
    Block.push_back(SuccessStep(1));
    return Block;
}

void PrintTo(const TStepCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

constexpr int PaneWidth = 367;
constexpr int PaneHeight = 356;

const TStepCase StepCases[] = {
    {"EmptyPane", rmNoStones, PaneWidth, PaneHeight, 5000, {}, {}},
    {"StoneModeEveryLinePages", rmHeavenlyStone, PaneWidth, PaneHeight, 5000, {}, {}},
    // Small blocks through the first page, where the bottom is still row 0.
    {"ThroughTheFirstPage", rmUndergroundStone, PaneWidth, PaneHeight, 60, {}, {}, 3},
    {"LongGapInTheFirstPage",
     rmNoStones,
     PaneWidth,
     PaneHeight,
     0,
     {},
     {},
     256,
     {LongGapInTheFirstPage(), LongGapInTheFirstPage()}},
    // Lines that wrap take more rows than one, and a short pane pages less.
    {"NarrowPaneWraps", rmCreationStone, 90, 60, 3000, {}, {}},
    {"PastAChunkOfLines",
     rmNoStones,
     PaneWidth,
     PaneHeight,
     std::int64_t(TLineStore::ChunkCapacity) + 3000,
     {},
     {}},
    {"AfterAFileWithoutAFinalBreak",
     rmHeavenlyStone,
     PaneWidth,
     PaneHeight,
     2000,
     [](TLogPane& Pane, const QTemporaryDir& Folder) {
         const QString Path = Folder.filePath(QStringLiteral("developer.sim"));
         QFile File(Path);
         ASSERT_TRUE(File.open(QIODevice::WriteOnly));
         File.write("first\nsecond, no break after it");
         File.close();
         Pane.LoadFile(Path);
     },
     {}},
    // Where the last chunk's palette has no room for the run's texts.
    {"AfterManyDistinctLines",
     rmUndergroundStone,
     PaneWidth,
     PaneHeight,
     2000,
     [](TLogPane& Pane, const QTemporaryDir&) {
         for (int Line = 0; Line < 250; ++Line)
             Pane.AppendLine("line " + std::to_string(Line), clWhite);
     },
     {}},
    // Typed text makes the last chunk wide; the user scrolls back up and
    // the view stays off the bottom until the page downs bring it there.
    {"AfterTypingAndScrollingUp", rmNoStones, PaneWidth, PaneHeight, 4000,
     [](TLogPane& Pane, const QTemporaryDir&) {
         for (int Line = 0; Line < 300; ++Line)
             Pane.AppendLine("Не удалось усовершенствовать.", clWhite);
         Pane.InsertText(QStringLiteral("typed\nby the user"));
     },
     [](TLogPane& Pane) { Pane.verticalScrollBar()->setValue(40); }},
    // A new width measures the lines anew between two blocks.
    {"ResizedHalfway",
     rmHeavenlyStone,
     PaneWidth,
     PaneHeight,
     4000,
     {},
     [](TLogPane& Pane) {
         Pane.resize(120, PaneHeight / 2);
         QApplication::processEvents();
     }},
};

class LogPaneSteps : public testing::TestWithParam<TStepCase> {};

TEST_P(LogPaneSteps, BlocksOfStepsLeaveThePaneAsTheirCallsOneByOne) {
    const TStepCase& Case = GetParam();
    const TRunSteps& Steps = RunSteps(Case.Mode);
    QTemporaryDir Folder;
    TLogPane Blocked;
    TLogPane OneByOne;
    for (TLogPane* Pane : {&Blocked, &OneByOne}) {
        Pane->resize(Case.Width, Case.Height);
        Pane->show();
        QApplication::processEvents();
        if (Case.Before)
            Case.Before(*Pane, Folder);
    }
    ExpectSameView(Blocked, OneByOne);

    for (const std::vector<TStepCode>& Block : Case.Given) {
        Blocked.AppendSteps(Steps, Block);
        AppendOneByOne(OneByOne, Steps, Block);
        ExpectSameView(Blocked, OneByOne);
    }
    std::mt19937 Random(1);
    std::vector<TStepCode> Block;
    for (std::int64_t Done = 0; Done < Case.Steps;) {
        // Now and then a block of pump steps alone.
        const std::size_t Size = std::size_t(Random() % Case.MostPerBlock) + 1;
        Block.clear();
        const bool PumpsOnly = Random() % 50 == 0;
        for (std::size_t Step = 0; Step < Size; ++Step)
            Block.push_back(PumpsOnly ? PumpStep : AnyStep(Random));
        Blocked.AppendSteps(Steps, Block);
        AppendOneByOne(OneByOne, Steps, Block);
        ExpectSameView(Blocked, OneByOne);
        if (testing::Test::HasFailure())
            return;
        const bool Half = Done < Case.Steps / 2 && Done + std::int64_t(Size) >= Case.Steps / 2;
        if (Half && Case.Halfway) {
            Case.Halfway(Blocked);
            Case.Halfway(OneByOne);
            ExpectSameView(Blocked, OneByOne);
        }
        Done += std::int64_t(Size);
    }
    ExpectSameLines(Blocked, OneByOne);
    if (Case.Width < PaneWidth) {
        EXPECT_GT(Blocked.RowCount(), Blocked.LineCount() + 1) << "the lines were to wrap";
    }

    // And the screen follows: the scroll bar shows the same place.
    QTest::qWait(3 * TLogPane::RefreshMs);
    EXPECT_EQ(Blocked.verticalScrollBar()->value(), OneByOne.verticalScrollBar()->value());
    EXPECT_EQ(Blocked.verticalScrollBar()->maximum(), OneByOne.verticalScrollBar()->maximum());
}

INSTANTIATE_TEST_SUITE_P(Cases, LogPaneSteps, testing::ValuesIn(StepCases),
                         [](const testing::TestParamInfo<TStepCase>& Info) {
                             return std::string(Info.param.Name);
                         });

} // namespace
