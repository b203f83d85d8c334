#include "ui/controls/PlacedTable.h"

#include "base/Colour.h"
#include "ui/look/QtColour.h"
#include "ui/look/WindowLook.h"

#include <QAbstractItemView>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>

namespace {

// A palette does not reach a table's grid lines and header sections; a
// style sheet does, in the window's own colours. Its font for the sections
// keeps one family of the window font's list, the first, which most systems
// lack: it names the family this system puts in its place.
QString TableStyleSheet() {
    return QStringLiteral("QTableWidget { background: %1; color: white; gridline-color: %3;"
                          " border: 1px solid %3; }"
                          " QHeaderView::section, QTableCornerButton::section { background: %2;"
                          " color: white; border: 1px solid %3; padding: 1px 2px;"
                          " font-family: \"%5\"; font-size: %4px; }")
        .arg(QColorOf(clWindowBackground).name(), QColorOf(clEditBackground).name(),
             LineColour().name(), QString::number(WindowFont().pixelSize()),
             QFontInfo(WindowFont()).family());
}

} // namespace

QTableWidget* PlacedTable(QWidget* Parent, const QRect& Area, int Rows, int Columns,
                          int RowLabelWidth) {
    auto* Table = new QTableWidget(Rows, Columns, Parent);
    Table->setGeometry(Area);
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionMode(QAbstractItemView::NoSelection);
    Table->setFocusPolicy(Qt::NoFocus);
    Table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Table->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Table->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Table->verticalHeader()->setFixedWidth(RowLabelWidth);
    Table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Table->setStyleSheet(TableStyleSheet());
    // A style sheet stops the window's font from reaching the grid.
    Table->setFont(WindowFont());
    Table->horizontalHeader()->setFont(WindowFont());
    Table->verticalHeader()->setFont(WindowFont());
    for (int Row = 0; Row < Rows; ++Row)
        for (int Column = 0; Column < Columns; ++Column) {
            auto* Cell = new QTableWidgetItem;
            Cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Table->setItem(Row, Column, Cell);
        }
    return Table;
}

void FitHeightToRows(QTableWidget* Table, int Padding) {
    QHeaderView* const Headings = Table->horizontalHeader();
    QHeaderView* const RowLabels = Table->verticalHeader();
    // The style sheet's paddings and borders count once it is applied.
    for (QWidget* Part : {static_cast<QWidget*>(Table), static_cast<QWidget*>(Headings),
                          static_cast<QWidget*>(RowLabels)})
        Part->ensurePolished();
    // A vertical heading's size hint is its tallest section's.
    const int Row = std::max({QFontMetrics(Table->font()).height() + Padding,
                              RowLabels->minimumSectionSize(), RowLabels->sizeHint().height()});
    Table->setFixedHeight(Headings->sizeHint().height() + Table->rowCount() * Row +
                          2 * Table->frameWidth());
}
