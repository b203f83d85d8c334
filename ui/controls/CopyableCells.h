#pragma once

#include <QString>
#include <QtCore/qnamespace.h>

class QAction;
class QTableWidget;

// The cells selected in Table as a spreadsheet pastes them into columns:
// tab-separated, a line a row (CR LF between lines, as spreadsheets write
// them). The selection's bounding rectangle is taken, so a cell left out of
// it is empty; where every row taken is selected whole, the rows' labels
// come first on each line, and where every column taken is, their headings
// make the first line (each where the table shows them). A number loses the
// spaces that group its digits and the one before "%", so that the
// spreadsheet takes it for a number; a text broken over lines is joined by a
// space.
QString SelectedCellsAsTabSeparated(const QTableWidget* Table);

// A cell that shows other than what it should copy (one a widget draws, or
// one shortened to fit) holds the text to copy under this role of its item.
constexpr int CopyTextRole = Qt::UserRole + 1;

// Lets the user select Table's cells with the mouse or the keyboard and copy
// them, by Ctrl+C or by "Копировать" in the right-click menu. The action
// both use, which copies into the clipboard. Tab and Shift+Tab leave the
// table for the controls beside it.
QAction* LetCopyCells(QTableWidget* Table);
