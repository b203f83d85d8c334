/*
 * Lists attempts in a table, one row for each, under a heading with a button to clear them. The
 * widget keeps no list beyond the cells: the owner calls Show to replace the rows, or Append and
 * RemoveLast to change the end, and these three leave the button enabled only while there are
 * rows. The button itself removes nothing; it emits ClearAsked, and the rows stay until the owner
 * changes them. Show and Append both write their rows through Fill.
 */
#include "ui/guidewindow/AttemptList.h"

#include "base/Colour.h"
#include "ui/controls/CopyableCells.h"
#include "ui/controls/PlacedControls.h"
#include "ui/controls/PlacedTable.h"
#include "ui/guidewindow/GuideTexts.h"
#include "ui/look/QtColour.h"
#include "ui/look/QtText.h"
#include "ui/look/StoneLook.h"
#include "ui/look/WindowLook.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Four rows at the least; the list takes whatever height the window has to
// spare.
constexpr int LeastListHeight = 96;
constexpr int RowHeight = 18;

QTableWidget* MadeTable(QWidget* Parent) {
    QTableWidget* Table = PlacedTable(Parent, {}, 0, TAttemptList::AttemptColumns, 0);
    Table->setObjectName(QStringLiteral("AttemptTable"));
    Table->setHorizontalHeaderLabels({QStringOf("Уровень"), QStringOf("Камень"),
                                      QStringOf("Денег осталось"), QStringOf("Шанс после")});
    Table->verticalHeader()->hide();
    Table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // With the sections fixed, rows keep this height whatever their contents.
    Table->verticalHeader()->setDefaultSectionSize(RowHeight);
    Table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Must follow the call for the whole header, which would otherwise reset this column; the
    // money column then takes the spare width.
    Table->horizontalHeader()->setSectionResizeMode(TAttemptList::acMoney, QHeaderView::Stretch);
    Table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Table->setMinimumHeight(LeastListHeight);
    // The window's white would paint the arrows white on the bar's light face.
    KeepDesktopColours(Table->verticalScrollBar());
    LetCopyCells(Table);
    return Table;
}

// Takes the horizontal alignment and adds vertical centring; the item belongs to the table once
// setItem is given it.
QTableWidgetItem* Cell(const QString& Text, Qt::Alignment Alignment) {
    auto* Made = new QTableWidgetItem(Text);
    Made->setTextAlignment(Alignment | Qt::AlignVCenter);
    return Made;
}

} // namespace

TAttemptList::TAttemptList(QWidget* Parent)
    : QWidget(Parent), Table(MadeTable(this)), ClearButton(PlacedButton(this, {}, "Очистить")) {
    setFont(WindowFont());
    ClearButton->setObjectName(QStringLiteral("ClearButton"));
    ClearButton->setToolTip(QStringOf("Убрать все попытки из списка: для нового подъёма"));
    auto* Heading = new QHBoxLayout;
    Heading->addWidget(new QLabel(QStringOf("Попытки, последняя внизу"), this), 1);
    Heading->addWidget(ClearButton);
    auto* Column = new QVBoxLayout(this);
    Column->setContentsMargins(8, 2, 8, 6);
    Column->setSpacing(2);
    Column->addLayout(Heading);
    Column->addWidget(Table, 1);
    connect(ClearButton, &QPushButton::clicked, this, &TAttemptList::ClearAsked);
}

void TAttemptList::Show(const std::vector<TGuideAttempt>& Attempts) {
    // Sets the row count first: surplus rows go with their cells, new ones come up empty, and Fill
    // then replaces the cells in those that remain.
    Table->setRowCount(int(Attempts.size()));
    for (std::size_t Row = 0; Row < Attempts.size(); ++Row)
        Fill(int(Row), Attempts[Row]);
    Table->scrollToBottom();
    ClearButton->setEnabled(!Attempts.empty());
}

void TAttemptList::Append(const TGuideAttempt& Attempt) {
    const int Row = Table->rowCount();
    // The row must exist before Fill runs, because setItem places nothing outside the table's
    // present rows.
    Table->insertRow(Row);
    Fill(Row, Attempt);
    Table->scrollToBottom();
    ClearButton->setEnabled(true);
}

void TAttemptList::RemoveLast() {
    // An empty list is left as it is.
    if (Table->rowCount() > 0)
        Table->removeRow(Table->rowCount() - 1);
    ClearButton->setEnabled(Table->rowCount() > 0);
}

void TAttemptList::Fill(int Row, const TGuideAttempt& Attempt) {
    QTableWidgetItem* Levels = Cell(guidetext::Level(Attempt.Before.Level) + QStringOf(" → ") +
                                        guidetext::Level(Attempt.After.Level),
                                    Qt::AlignLeft);
    Levels->setForeground(QColorOf(Attempt.Success ? clSuccessLine : clFailureLine));
    Levels->setToolTip(Attempt.Success ? QStringOf("успех") : QStringOf("неудача"));
    QTableWidgetItem* Stone = Cell(stonelook::Letter(Attempt.Mode), Qt::AlignCenter);
    Stone->setForeground(stonelook::Colour(Attempt.Mode));
    Stone->setToolTip(stonelook::Name(Attempt.Mode));
    // The cell shows just a letter, so the full name is kept with it under CopyTextRole.
    Stone->setData(CopyTextRole, stonelook::Name(Attempt.Mode));
    Table->setItem(Row, acLevels, Levels);
    Table->setItem(Row, acStone, Stone);
    // The money left after the attempt, not what it started with.
    Table->setItem(Row, acMoney, Cell(guidetext::Money(Attempt.After.Money), Qt::AlignRight));
    // A chance of exactly 1 is the goal reached, or an attempt that costs
    // nothing; any other reads below 100 %.
    const guidetext::TChanceKind Kind =
        Attempt.ChanceAfter >= 1 ? guidetext::TChanceKind::Certain : guidetext::TChanceKind::Exact;
    Table->setItem(Row, acChance,
                   Cell(guidetext::Chance(Attempt.ChanceAfter, Kind), Qt::AlignRight));
}
