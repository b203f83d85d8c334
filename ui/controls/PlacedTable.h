#pragma once

#include <QRect>

class QTableWidget;
class QWidget;

// A read-only grid in the window's colours, every cell made and its text
// right-aligned, the rows' labels in a column RowLabelWidth wide. Rows and
// columns share its height and width evenly; it neither scrolls nor takes
// the focus.
QTableWidget* PlacedTable(QWidget* Parent, const QRect& Area, int Rows, int Columns,
                          int RowLabelWidth);

// Makes Table as high as its headings and every row whole, a row at least a
// line of its font with Padding round it, whatever the system's fonts and
// style make of a heading: for a table in a layout, not in a place of its
// own.
void FitHeightToRows(QTableWidget* Table, int Padding);
