#include "ui/controls/CopyableCells.h"

#include "ui/look/QtText.h"
#include "ui/look/WindowLook.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeySequence>
#include <QMenu>
#include <QRegularExpression>
#include <QTableWidget>

#include <algorithm>

namespace {

// "1 234,5 %" -> "1234,5%"; "без камней\n★ дешевле всех" -> one line.
QString CellText(QString Text) {
    // The digits on either side are looked at but not consumed, so one replacement clears both
    // gaps of "1 234 567".
    static const QRegularExpression GroupSpace(QStringLiteral("(?<=\\d)[ \\x{00A0}](?=\\d)"));
    static const QRegularExpression PercentSpace(QStringLiteral("(?<=\\d)[ \\x{00A0}]%"));
    // A break or tab left inside a cell would split it into further rows or columns when pasted.
    Text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    Text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    Text.replace(GroupSpace, QString());
    Text.replace(PercentSpace, QStringLiteral("%"));
    return Text;
}

// An empty string stored under the role is still a valid value, so such a cell copies as empty and
// does not fall back to its shown text.
QString CopiedText(const QTableWidgetItem* Cell) {
    const QVariant Copied = Cell->data(CopyTextRole);
    return Copied.isValid() ? Copied.toString() : Cell->text();
}

// A heading that was never set has no item, and gives an empty cell.
QString HeadingText(const QTableWidgetItem* Heading) {
    return Heading ? CellText(Heading->text()) : QString();
}

} // namespace

QString SelectedCellsAsTabSeparated(const QTableWidget* Table) {
    const QList<QTableWidgetSelectionRange> Ranges = Table->selectedRanges();
    if (Ranges.isEmpty())
        return {};
    // The bounds start inside out, so the first range replaces all four. Ranges over columns 1-2
    // and 4 give Left 1 and Right 4.
    int Top = Table->rowCount();
    int Bottom = -1;
    int Left = Table->columnCount();
    int Right = -1;
    for (const QTableWidgetSelectionRange& Range : Ranges) {
        Top = std::min(Top, Range.topRow());
        Bottom = std::max(Bottom, Range.bottomRow());
        Left = std::min(Left, Range.leftColumn());
        Right = std::max(Right, Range.rightColumn());
    }
    const QItemSelectionModel* Selection = Table->selectionModel();
    // Labels and headings come along only where the table shows them.
    bool WholeRows = !Table->verticalHeader()->isHidden();
    // One row that is not selected whole drops the labels of all, which keeps every line at the
    // same number of cells.
    for (int Row = Top; Row <= Bottom; ++Row)
        WholeRows = WholeRows && Selection->isRowSelected(Row, {});
    bool WholeColumns = !Table->horizontalHeader()->isHidden();
    for (int Column = Left; Column <= Right; ++Column)
        WholeColumns = WholeColumns && Selection->isColumnSelected(Column, {});
    QStringList Lines;
    if (WholeColumns) {
        QStringList Headings;
        if (WholeRows)
            Headings.append(QString()); // above the rows' labels
        for (int Column = Left; Column <= Right; ++Column)
            Headings.append(HeadingText(Table->horizontalHeaderItem(Column)));
        Lines.append(Headings.join(QLatin1Char('\t')));
    }
    for (int Row = Top; Row <= Bottom; ++Row) {
        QStringList Cells;
        if (WholeRows)
            Cells.append(HeadingText(Table->verticalHeaderItem(Row)));
        for (int Column = Left; Column <= Right; ++Column) {
            const QTableWidgetItem* Cell = Table->item(Row, Column);
            Cells.append(Cell && Cell->isSelected() ? CellText(CopiedText(Cell)) : QString());
        }
        Lines.append(Cells.join(QLatin1Char('\t')));
    }
    return Lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QAction* LetCopyCells(QTableWidget* Table) {
    Table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Table->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Ctrl+C needs the focus; a click gives it, and so does Tab. Tab then
    // goes on to the next control, as in a dialog: the arrows move among
    // the cells, and a table that Tab went through cell by cell would hold
    // the focus for ever.
    Table->setFocusPolicy(Qt::StrongFocus);
    Table->setTabKeyNavigation(false);
    auto* Copy = new QAction(QStringOf("Копировать"), Table);
    Copy->setShortcut(QKeySequence::Copy);
    Copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    Table->addAction(Copy);
    QObject::connect(Copy, &QAction::triggered, Table, [Table] {
        const QString Text = SelectedCellsAsTabSeparated(Table);
        if (!Text.isEmpty())
            QGuiApplication::clipboard()->setText(Text);
    });
    Table->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(Table, &QWidget::customContextMenuRequested, Table, [Table, Copy](QPoint At) {
        // In the desktop's colours, dark on light, as a menu of its own: the
        // table's style sheet and white text stay with the table.
        QMenu Menu;
        Menu.setFont(WindowFont());
        Copy->setEnabled(!Table->selectedRanges().isEmpty());
        Menu.addAction(Copy);
        Menu.exec(Table->viewport()->mapToGlobal(At));
        Copy->setEnabled(true);
    });
    return Copy;
}
