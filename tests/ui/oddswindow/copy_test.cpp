// Copying the odds window's tables: the text a spreadsheet pastes into
// columns, from a small table whose every way of selecting is tried, and
// from the window's own tables by Ctrl+C and the right-click menu.

#include "tests/ui/oddswindow/OddsWindowSupport.h"

#include "ui/controls/CopyableCells.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTimer>

#include <algorithm>

namespace {

using namespace oddstest;

// Three modes, three rows, as the odds table shows its figures.
class CopyableCells : public ::testing::Test {
protected:
    CopyableCells() : Table(3, 3) {
        // UTF-8 text, hence fromUtf8 below. The cells cover what copying must handle: grouped
        // digits, a decimal comma, a dash with no number and a percent sign set off by a space.
        const char* const Texts[3][3] = {{"88 988,29", "5 071,00", "138 227,07"},
                                         {"1 261 131 824 521", "—", "5 529 082 910"},
                                         {"10,6202 %", "94,1567 %", "6,9642 %"}};
        // Labels count from 0, so the third row is "ряд 2" in the expected texts.
        for (int Row = 0; Row < 3; ++Row) {
            Table.setVerticalHeaderItem(Row,
                                        new QTableWidgetItem(QStringLiteral("ряд %1").arg(Row)));
            for (int Column = 0; Column < 3; ++Column)
                Table.setItem(Row, Column,
                              new QTableWidgetItem(QString::fromUtf8(Texts[Row][Column])));
        }
        Table.setHorizontalHeaderItem(0, new QTableWidgetItem(QStringLiteral("без камней")));
        // The line break in this heading must come out as a space, or a pasted heading would spill
        // into a second row.
        Table.setHorizontalHeaderItem(
            1, new QTableWidgetItem(QStringLiteral("камень мироздания\n★ дешевле всех")));
        Table.setHorizontalHeaderItem(2, new QTableWidgetItem(QStringLiteral("подземный камень")));
        LetCopyCells(&Table);
    }
    void Select(int Top, int Left, int Bottom, int Right) {
        Table.setRangeSelected({Top, Left, Bottom, Right}, true);
    }
    QTableWidget Table;
};

TEST_F(CopyableCells, GivesTheSelectionAsTabSeparatedLinesOfPlainNumbers) {
    struct TCase {
        const char* Name;
        // Top, left, bottom, right, counted from 0 with both ends included: {2, 0, 2, 2} is the
        // whole third row.
        std::vector<QTableWidgetSelectionRange> Ranges;
        const char* Expected;
    };
    // Every line ends in \r\n, the last one too. A label or heading comes along only when its
    // whole row or column is selected; with everything selected the heading line starts with a
    // tab, for the empty corner above the row labels. Rows 0 and 2 selected without row 1 leave an
    // empty line between them, so the pasted rows keep their distance.
    const TCase Cases[] = {
        {"one cell", {{1, 0, 1, 0}}, "1261131824521\r\n"},
        {"a block", {{0, 0, 1, 1}}, "88988,29\t5071,00\r\n1261131824521\t—\r\n"},
        {"percents", {{2, 0, 2, 0}}, "10,6202%\r\n"},
        {"a whole row, with its label", {{2, 0, 2, 2}}, "ряд 2\t10,6202%\t94,1567%\t6,9642%\r\n"},
        {"a whole column, with its heading",
         {{0, 1, 2, 1}},
         "камень мироздания ★ дешевле всех\r\n5071,00\r\n—\r\n94,1567%\r\n"},
        {"everything",
         {{0, 0, 2, 2}},
         "\tбез камней\tкамень мироздания ★ дешевле всех\tподземный камень\r\n"
         "ряд 0\t88988,29\t5071,00\t138227,07\r\n"
         "ряд 1\t1261131824521\t—\t5529082910\r\n"
         "ряд 2\t10,6202%\t94,1567%\t6,9642%\r\n"},
        {"two apart, the gap left empty",
         {{0, 0, 0, 0}, {2, 0, 2, 0}},
         "88988,29\r\n\r\n10,6202%\r\n"},
        {"nothing", {}, ""},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // setRangeSelected adds to what is selected, which lets a case have two ranges but would
        // also carry one case's cells into the next.
        Table.clearSelection();
        for (const QTableWidgetSelectionRange& Range : Case.Ranges)
            Table.setRangeSelected(Range, true);
        EXPECT_EQ(SelectedCellsAsTabSeparated(&Table), QString::fromUtf8(Case.Expected));
    }
}

TEST_F(TOddsWindowTest, TheTablesCopyTheCellsAUserSelects) {
    TOddsWindow* Odds = Open();
    // The focus check and the key press below depend on the window being active.
    QApplication::setActiveWindow(Odds);
    ASSERT_TRUE(QTest::qWaitForWindowActive(Odds));
    QClipboard* Clipboard = QGuiApplication::clipboard();

    // The mean and the P50 of the first two modes, dragged over with the mouse.
    QTableWidget* Modes = Odds->Modes->Table;
    // Item rectangles are in the viewport's coordinates, so the mouse events go to the viewport
    // and not to the table.
    const QRect From = Modes->visualItemRect(Modes->item(TModesTable::orMeanAttempts, 0));
    const QRect To = Modes->visualItemRect(Modes->item(TModesTable::orP50Attempts, 1));
    QTest::mousePress(Modes->viewport(), Qt::LeftButton, {}, From.center());
    QTest::mouseMove(Modes->viewport(), To.center());
    QTest::mouseRelease(Modes->viewport(), Qt::LeftButton, {}, To.center());
    EXPECT_EQ(QApplication::focusWidget(), Modes);
    // Emptied first, so that text left from earlier cannot pass for the copy.
    Clipboard->clear();
    // Sent to the window, not to the table, so the key finds its way by the focus as a user's
    // would.
    QTest::keyClick(Odds->windowHandle(), Qt::Key_C, Qt::ControlModifier);
    // The expected text is the shown one less its grouping spaces; remove works in place, hence
    // the copy of Shown.
    auto Plain = [](const QString& Shown) { return QString(Shown).remove(QLatin1Char(' ')); };
    EXPECT_EQ(Clipboard->text(),
              Plain(Cell(Modes, TModesTable::orMeanAttempts, 0)) + QLatin1Char('\t') +
                  Plain(Cell(Modes, TModesTable::orMeanAttempts, 1)) + QStringLiteral("\r\n") +
                  Plain(Cell(Modes, TModesTable::orP50Attempts, 0)) + QLatin1Char('\t') +
                  Plain(Cell(Modes, TModesTable::orP50Attempts, 1)) + QStringLiteral("\r\n"));

    // The series' exact column by its heading, copied from the right-click
    // menu, whose item reads dark on light.
    QTableWidget* Series = Odds->Series->Table;
    // A click on the heading selects the whole column, which is why the heading leads the expected
    // text.
    QTest::mouseClick(Series->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(Series->horizontalHeader()->sectionViewportPosition(0) + 20,
                             Series->horizontalHeader()->height() / 2));
    Clipboard->clear();
    QStringList Items;
    int Contrast = 0;
    // Queued before the right click is sent, to run while the menu is open; the checks after
    // sendEvent read what it stores in Items and Contrast.
    QTimer::singleShot(0, [&] {
        auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // With no menu up, Items stays empty and Contrast 0, so the checks below fail instead of a
        // null pointer being used.
        if (!Menu)
            return;
        for (QAction* Item : Menu->actions())
            Items.append(Item->text());
        const QImage Shown = Menu->grab(Menu->actionGeometry(Menu->actions().front())).toImage();
        // Both start at the opposite end of the grey scale, so the first pixel sets them both.
        int Lightest = 0;
        int Darkest = 255;
        for (int Y = 0; Y < Shown.height(); ++Y)
            for (int X = 0; X < Shown.width(); ++X) {
                Lightest = std::max(Lightest, qGray(Shown.pixel(X, Y)));
                Darkest = std::min(Darkest, qGray(Shown.pixel(X, Y)));
            }
        Contrast = Lightest - Darkest;
        // Triggering an action from code does not close its menu, so it is closed explicitly.
        Menu->actions().front()->trigger();
        Menu->close();
    });
    const QPoint Inside = Series->visualItemRect(Series->item(0, 0)).center();
    // Only the context menu event is sent, with no mouse press that could change the selected
    // column.
    QContextMenuEvent Click(QContextMenuEvent::Mouse, Inside,
                            Series->viewport()->mapToGlobal(Inside));
    QApplication::sendEvent(Series->viewport(), &Click);
    EXPECT_EQ(Items, QStringList{QStringLiteral("Копировать")});
    // Over half of the 0 to 255 scale: text of grey 40 on 240 gives 200 and passes, 200 on 240
    // gives 40 and fails.
    EXPECT_GT(Contrast, 128);
    QStringList Column = {QStringLiteral("точно")};
    for (int Row = 0; Row < TSeriesPanel::srRowCount; ++Row)
        Column.append(Plain(Series->item(Row, TSeriesPanel::scExact)->text()));
    // join puts breaks only between the lines, so the last line's is added by hand.
    EXPECT_EQ(Clipboard->text(), Column.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

} // namespace
