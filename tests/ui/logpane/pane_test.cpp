/*
 * Drives a TLogPane as a user does, with keys, clicks, a drag, the wheel, the clipboard and the
 * right-click menu, and checks its lines, caret, selection, view and colours. Most tests fill the
 * pane with AppendLine, send events and read the state back; keys go to the pane itself, mouse and
 * wheel events to its viewport. A position names a paragraph and a column, while the view counts
 * rows, of which a wrapped paragraph has several. Tests that look at what the refresh timer brings
 * up to date call Settle first. The last test compares the row counts of TLineLayouts with those
 * of a plain QTextLayout.
 */
#include "ui/logpane/LineLayouts.h"
#include "ui/logpane/LogPane.h"
#include "ui/look/WindowLook.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int PaneWidth = 367;
constexpr int PaneHeight = 356;

class LogPaneView : public testing::Test {
protected:
    // The size is set before the pane is shown, so the first layout already has the tests' width.
    // Processing the events here delivers those of showing and focusing before a test sends its
    // own.
    LogPaneView() {
        Pane.resize(PaneWidth, PaneHeight);
        Pane.show();
        Pane.setFocus();
        QApplication::processEvents();
    }

    void Type(const char* Text) { QTest::keyClicks(&Pane, QString::fromUtf8(Text)); }
    void Key(Qt::Key Which, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        QTest::keyClick(&Pane, Which, Modifiers);
    }
    std::vector<QString> Lines() const {
        std::vector<QString> All;
        for (std::int64_t I = 0; I < Pane.LineCount(); ++I)
            All.push_back(Pane.LineText(I));
        return All;
    }
    void Fill(int Count) {
        for (int I = 0; I < Count; ++I)
            Pane.AppendLine("Не удалось усовершенствовать.", clFailureLine);
    }
    // Lets the pane's refresh timer fire.
    void Settle() { QTest::qWait(3 * TLogPane::RefreshMs); }

    TLogPane Pane;
};

using Texts = std::vector<QString>;

} // namespace

TEST_F(LogPaneView, AppendSetsTheInsertionColourAndPutsTheCaretAtTheEnd) {
    EXPECT_EQ(Pane.InsertionColour(), clWhite);
    Pane.AppendLine("white");
    Pane.AppendLine("yellow", clFailureLine);
    Pane.AppendLine("still yellow");
    EXPECT_EQ(Pane.InsertionColour(), clFailureLine);
    EXPECT_EQ(Pane.Content().Paragraph(0).Runs.at(0).Colour, clWhite);
    EXPECT_EQ(Pane.Content().Paragraph(2).Runs.at(0).Colour, clFailureLine);
    // Each appended line ends with a break, so the caret stands in a fourth, empty paragraph.
    // LineCount does not count that one, and Lines returns three texts.
    EXPECT_EQ(Pane.CaretPosition(), (TTextPosition{3, 0}));
    EXPECT_EQ(Lines(), (Texts{"white", "yellow", "still yellow"}));
}

TEST_F(LogPaneView, AppendsLeaveTheViewWherePageDownPutIt) {
    Fill(1000);
    Settle();
    EXPECT_EQ(Pane.FirstVisibleRow(), 0);
    const std::int64_t Page = Pane.PageRows();
    ASSERT_GT(Page, 10);

    // The method PageDown moves the view alone, unlike the key of that name, which moves the caret
    // as well.
    const TTextPosition Caret = Pane.CaretPosition();
    Pane.PageDown();
    EXPECT_EQ(Pane.FirstVisibleRow(), Page);
    EXPECT_EQ(Pane.CaretPosition(), Caret);
    Fill(1000);
    // Checked before the timer has fired and, through the scroll bar, again after it, since either
    // moment could pull the view to the new end.
    EXPECT_EQ(Pane.FirstVisibleRow(), Page);
    Settle();
    EXPECT_EQ(Pane.verticalScrollBar()->value(), Page);

    // Page after page, and never past the last full page.
    for (int I = 0; I < 10000; ++I)
        Pane.PageDown();
    // The last page is full: 2000 one-row lines and the empty row after the final break make 2001
    // rows, so the view stops at 2001 - Page. With more than 10 rows to a page, 10000 steps are
    // far more than it takes to get there.
    EXPECT_EQ(Pane.FirstVisibleRow(), Pane.RowCount() - Page);
}

TEST_F(LogPaneView, LongLinesWrapIntoRowsThatScroll) {
    std::string Long;
    for (int I = 0; I < 40; ++I)
        Long += "Не удалось усовершенствовать. ";
    Pane.AppendLine(Long, clWhite);
    Pane.AppendLine("short", clWhite);
    // Paragraph 1 starts right after the rows of paragraph 0, so its first row is the number of
    // rows the long line takes. The total has two more: the row of "short" and the empty one after
    // the last break.
    const std::int64_t LongRows = Pane.Content().FirstRowOf(1);
    EXPECT_GT(LongRows, 5);
    EXPECT_EQ(Pane.RowCount(), LongRows + 2);

    // A wider pane needs fewer rows for the same line.
    Pane.resize(2 * PaneWidth, PaneHeight);
    QApplication::processEvents();
    EXPECT_LT(Pane.Content().FirstRowOf(1), LongRows);
}

TEST_F(LogPaneView, TypingEnterBackspaceAndDelete) {
    Pane.AppendLine("first", clSuccessLine);
    // The caret stands behind the break of "first", so typing starts a new line, in the insertion
    // colour that the append left.
    Type("ab");
    Key(Qt::Key_Return);
    Type("cd");
    EXPECT_EQ(Lines(), (Texts{"first", "ab", "cd"}));
    EXPECT_EQ(Pane.Content().Paragraph(1).Runs.at(0).Colour, clSuccessLine);

    Key(Qt::Key_Home);
    Key(Qt::Key_Backspace); // joins "cd" to "ab"
    EXPECT_EQ(Lines(), (Texts{"first", "abcd"}));
    // After joining, the caret stays at the seam, behind the two characters of "ab". Delete then
    // takes the "c" that follows it.
    EXPECT_EQ(Pane.CaretPosition(), (TTextPosition{1, 2}));
    Key(Qt::Key_Delete);
    EXPECT_EQ(Lines(), (Texts{"first", "abd"}));
    Key(Qt::Key_Home, Qt::ControlModifier);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Lines(), (Texts{"irst", "abd"}));
    Key(Qt::Key_Tab); // moves the focus on, never types
    EXPECT_EQ(Lines(), (Texts{"irst", "abd"}));
    EXPECT_EQ(Pane.Content().Paragraph(0).Runs.at(0).Colour, clSuccessLine);
}

TEST_F(LogPaneView, ShiftSelectionIsReplacedByTyping) {
    Pane.AppendLine("hello world", clWhite);
    // The append left the caret in the empty paragraph below the text. Up and End bring it behind
    // "hello world", and five steps left with Shift take in "world".
    Key(Qt::Key_Up);
    Key(Qt::Key_End);
    for (int I = 0; I < 5; ++I)
        Key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(Pane.SelectedText(), "world");
    Pane.AppendLine("", clFailureLine); // only to set the insertion colour
    Key(Qt::Key_Up);
    Key(Qt::Key_Up);
    Key(Qt::Key_End);
    // The last append moved the caret down to paragraph 2, hence two Ups before End. One word to
    // the left with Shift selects "world" again.
    Key(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    Type("there");
    EXPECT_EQ(Lines(), (Texts{"hello there", ""}));
    const TRichLine& Edited = Pane.Content().Paragraph(0);
    ASSERT_EQ(Edited.Runs.size(), 2u);
    // "hello " is six characters long and keeps its white, so the typed word starts a second run
    // at 6, in the colour set by the append in between.
    EXPECT_EQ(Edited.Runs[1].Start, 6);
    EXPECT_EQ(Edited.Runs[1].Colour, clFailureLine);
}

TEST_F(LogPaneView, ClipboardCopyCutAndPaste) {
    Pane.AppendLine("one", clWhite);
    Pane.AppendLine("two", clWhite);
    Key(Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "one\ntwo\n");

    Key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Pane.LineCount(), 0);
    // CR LF and a lone CR each count as one break, which gives three lines. Nothing follows "c",
    // so the last line stays without a break.
    QGuiApplication::clipboard()->setText("a\r\nb\rc");
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Lines(), (Texts{"a", "b", "c"}));
    EXPECT_FALSE(Pane.Content().EndsWithBreak());
}

TEST_F(LogPaneView, RightClickMenuCopiesAndSelectsAll) {
    Pane.AppendLine("первая", clFailureLine);
    Pane.AppendLine("вторая", clSuccessLine);
    QGuiApplication::clipboard()->clear();

    // The caller owns the menu, so the test holds it in a unique_ptr.
    const std::unique_ptr<QMenu> Menu(Pane.CreateContextMenu());
    const QList<QAction*> Items = Menu->actions();
    ASSERT_EQ(Items.size(), 2);
    EXPECT_EQ(Items[0]->text(), QStringLiteral("Копировать"));
    EXPECT_EQ(Items[1]->text(), QStringLiteral("Выделить всё"));
    EXPECT_FALSE(Items[0]->isEnabled()) << "nothing is selected yet";
    EXPECT_TRUE(Items[1]->isEnabled());

    Items[1]->trigger();
    // A new menu is asked for after the selection has changed, and its first item is now enabled.
    const std::unique_ptr<QMenu> Again(Pane.CreateContextMenu());
    ASSERT_TRUE(Again->actions()[0]->isEnabled());
    Again->actions()[0]->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("первая\nвторая\n"));

    // A right click shows the menu over the pane.
    bool Shown = false;
    // Shown is read right after sendEvent, so the timer has to fire while the event is still being
    // handled, in the event loop the open menu runs. Closing the menu there lets sendEvent return.
    QTimer::singleShot(0, [&] {
        if (auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            Shown = Menu->actions().size() == 2;
            Menu->close();
        }
    });
    QContextMenuEvent Click(QContextMenuEvent::Mouse, QPoint(10, 10),
                            Pane.mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(Pane.viewport(), &Click);
    EXPECT_TRUE(Shown);
}

TEST_F(LogPaneView, RightClickMenuOfAnEmptyPaneOffersNothing) {
    const std::unique_ptr<QMenu> Menu(Pane.CreateContextMenu());
    for (const QAction* Item : Menu->actions())
        EXPECT_FALSE(Item->isEnabled()) << Item->text().toStdString();
}

// In a window of the program's dark colours, the scroll bar keeps the
// desktop's: its arrows stand out from the buttons they are drawn on.
TEST(LogPaneLook, ScrollBarArrowsCanBeSeenInTheWindowsColours) {
    QWidget Window;
    ApplyWindowLook(&Window);
    // Declared after Window, so it is destroyed first and leaves its parent's list of children.
    // The other way round, Window would delete an object that lives on the stack.
    TLogPane Pane(&Window);
    Pane.setGeometry(0, 0, PaneWidth, PaneHeight);
    // More lines than the height can hold, so that the scroll bar appears.
    for (int I = 0; I < 200; ++I)
        Pane.AppendLine("Не удалось усовершенствовать.", clFailureLine);
    Window.resize(PaneWidth, PaneHeight);
    Window.show();
    QApplication::processEvents();
    QScrollBar* Bar = Pane.verticalScrollBar();
    ASSERT_TRUE(Bar->isVisible());
    // Inside the arrow button at the top (as tall as the bar is wide), away
    // from its edges.
    const int Inset = 3;
    const QImage Arrow =
        Bar->grab(QRect(Inset, Inset, Bar->width() - 2 * Inset, Bar->width() - 2 * Inset))
            .toImage();
    // The two start at the wrong ends of the grey scale, so the first pixel sets both. The check
    // then asks for a contrast of more than half the scale of 0 to 255.
    int Lightest = 0;
    int Darkest = 255;
    for (int Y = 0; Y < Arrow.height(); ++Y)
        for (int X = 0; X < Arrow.width(); ++X) {
            const int Grey = qGray(Arrow.pixel(X, Y));
            Lightest = std::max(Lightest, Grey);
            Darkest = std::min(Darkest, Grey);
        }
    EXPECT_GT(Lightest - Darkest, 128) << "lightest " << Lightest << ", darkest " << Darkest;
}

TEST_F(LogPaneView, CutOfMoreThanTheClipboardTakesRemovesNothing) {
    const std::string Line(1000, 'x');
    // The division drops less than 1000 units and the ten extra lines add 10000, so the text is
    // over the limit by more than 9000 units even without counting breaks.
    const std::int64_t Lines = TLogPane::MaxClipboardUnits / 1000 + 10;
    for (std::int64_t I = 0; I < Lines; ++I)
        Pane.AppendLine(Line, clWhite);
    // A known text, so that a cut which stored only part of the lines or emptied the clipboard
    // would be seen.
    QGuiApplication::clipboard()->setText("before");
    Key(Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Pane.LineCount(), Lines);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    Key(Qt::Key_Delete); // deleting on purpose still works
    EXPECT_EQ(Pane.LineCount(), 0);
}

TEST_F(LogPaneView, ClickPlacesTheCaretAndDragSelects) {
    Pane.AppendLine("first line", clWhite);
    Pane.AppendLine("second line", clWhite);
    // Half a row is added to each height below, so that the clicks hit the middle of a row and not
    // its edge.
    const int RowHeight = Pane.fontMetrics().lineSpacing();
    QWidget* Surface = Pane.viewport();
    QTest::mouseClick(Surface, Qt::LeftButton, {}, QPoint(1, RowHeight + RowHeight / 2));
    EXPECT_EQ(Pane.CaretPosition(), (TTextPosition{1, 0}));
    // Far to the right of the short text, so the caret goes to the end of the line: "first line"
    // has 10 characters.
    QTest::mouseClick(Surface, Qt::LeftButton, {}, QPoint(PaneWidth - 30, RowHeight / 2));
    EXPECT_EQ(Pane.CaretPosition(), (TTextPosition{0, 10}));

    QTest::mousePress(Surface, Qt::LeftButton, {}, QPoint(1, RowHeight / 2));
    // Built by hand so that the move carries the left button as held down, which makes it a drag.
    QMouseEvent Move(QEvent::MouseMove, QPointF(PaneWidth - 30, RowHeight + RowHeight / 2),
                     Surface->mapToGlobal(QPointF(PaneWidth - 30, RowHeight + RowHeight / 2)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Surface, &Move);
    QTest::mouseRelease(Surface, Qt::LeftButton, {},
                        QPoint(PaneWidth - 30, RowHeight + RowHeight / 2));
    EXPECT_EQ(Pane.SelectedText(), "first line\nsecond line");
}

TEST_F(LogPaneView, PageKeysMoveCaretAndViewWheelOnlyTheView) {
    // Each of these lines takes one row, so paragraph and row numbers are the same and both can be
    // compared with Page.
    Fill(300);
    Key(Qt::Key_Home, Qt::ControlModifier);
    const std::int64_t Page = Pane.PageRows();
    Key(Qt::Key_PageDown);
    EXPECT_EQ(Pane.CaretPosition().Paragraph, Page);
    EXPECT_EQ(Pane.FirstVisibleRow(), Page);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(Pane.CaretPosition().Paragraph, 0);
    EXPECT_EQ(Pane.FirstVisibleRow(), 0);

    // An angle of -120 is one notch towards the user. How many rows a notch scrolls is a setting
    // of the desktop, so the check asks only that the view has moved.
    QWheelEvent Wheel(QPointF(10, 10), Pane.viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Pane.viewport(), &Wheel);
    EXPECT_GT(Pane.FirstVisibleRow(), 0);
    EXPECT_EQ(Pane.CaretPosition().Paragraph, 0);

    Key(Qt::Key_End, Qt::ControlModifier);
    // The paragraphs 0 to 299 hold the lines, and 300 is the empty one after the last break.
    EXPECT_EQ(Pane.CaretPosition(), (TTextPosition{300, 0}));
    EXPECT_EQ(Pane.FirstVisibleRow(), Pane.RowCount() - Page);
}

TEST_F(LogPaneView, PaintsEveryRowInItsColour) {
    // Full blocks fill their cells, so the middle of the row has pixels in the pure text colour,
    // not only edges blended with the background.
    Pane.AppendLine("█████", clFailureLine);
    Pane.AppendLine("█████", clSuccessLine);
    Settle();
    // The shot is in device pixels, devicePixelRatio of them to a logical one
    // (more than one under a scaled desktop).
    const QImage Shot = Pane.viewport()->grab().toImage();
    const qreal Scale = Shot.devicePixelRatio();
    if (const char* Factor = std::getenv("QT_SCALE_FACTOR")) {
        ASSERT_DOUBLE_EQ(Scale, std::atof(Factor)) << "the desktop's scale did not reach the shot";
    }
    const int RowHeight = Pane.fontMetrics().lineSpacing();
    // Looks along the middle of a row, over its first 60 logical pixels, for one pixel of exactly
    // this colour. Both measures are multiplied by the scale because the shot counts device
    // pixels.
    auto HasColour = [&](int Row, QColor Want) {
        const int Y = int((Row * RowHeight + RowHeight / 2.0) * Scale);
        for (int X = 0; X < int(60 * Scale); ++X)
            if (Shot.pixelColor(X, Y) == Want)
                return true;
        return false;
    };
    EXPECT_TRUE(HasColour(0, QColor(251, 251, 0)));
    EXPECT_TRUE(HasColour(1, QColor(1, 255, 0)));
    // The centre of the pane lies below the two lines, so this is the background.
    EXPECT_EQ(Shot.pixelColor(int(PaneWidth / 2 * Scale), int(PaneHeight / 2 * Scale)),
              QColor(20, 29, 72));
}

// The quick one-row test must never claim one row where the layout makes two.
TEST(LineLayouts, RowCountsAgreeWithAFullLayout) {
    // Here only for its font, so that both layouts measure the same letters.
    TLogPane Pane;
    TLineLayouts Layouts;
    Layouts.SetFont(Pane.font());
    // The third sample has pairs that fonts may kern or join into ligatures, where the width of a
    // text is not the sum of the widths of its letters.
    const QString Samples[] = {
        QString::fromUtf8("Не удалось усовершенствовать. Уровень совершенства упал до 0. "),
        QString::fromUtf8("Усовершенствование прошло успешно!  +12 "),
        QStringLiteral("WWWWWWWWWW iiiiiiiiii AVAVAVAV ffffiiflfl 0123456789 "),
        QString::fromUtf8("Ёё «» — № € ü "),
    };
    for (int Width : {40, 120, 363}) {
        Layouts.SetWrapWidth(Width);
        for (const QString& Sample : Samples) {
            QString Text;
            // The text grows by one character a round, starting with the sample's second one and
            // going round it, up to nearly three times its length. So every length just before and
            // just after a wrap is tried at each width.
            for (int Length = 1; Length < 3 * Sample.size(); ++Length) {
                Text += Sample[Length % Sample.size()];
                QTextLayout Reference(Text, Pane.font());
                QTextOption Option;
                Option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
                Reference.setTextOption(Option);
                Reference.beginLayout();
                int Rows = 0;
                // createLine returns an invalid line once the text is used up. Each line needs its
                // width set before the next is made, since that decides where the next one starts.
                for (QTextLine Line = Reference.createLine(); Line.isValid();
                     Line = Reference.createLine()) {
                    Line.setLineWidth(Width);
                    ++Rows;
                }
                Reference.endLayout();
                ASSERT_EQ(Layouts.RowsOf(0, MakeRichLine(Text, clWhite)), Rows)
                    << Width << " " << Text.toStdString();
            }
        }
    }
}
