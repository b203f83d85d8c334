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
