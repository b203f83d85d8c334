#include "ui/oddswindow/StonePriceRow.h"

#include "ui/controls/DigitEdit.h"
#include "ui/controls/PlacedControls.h"
#include "ui/look/QtText.h"
#include "ui/look/WindowLook.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

// As the plans' field.
constexpr int StonePriceMaxLength = 19;
constexpr int StonePriceFieldWidth = 130;
constexpr int NoteWidth = 130;

} // namespace

TStonePriceRow::TStonePriceRow(QWidget* Parent)
    : QWidget(Parent), Edit(PlacedField(this, {}, QString(), StonePriceMaxLength)),
      Note(PlacedNote(this, {}, NoteWidth)) {
    setObjectName(QStringLiteral("BudgetStonePrice"));
    setFont(WindowFont());
    Edit->setFixedWidth(StonePriceFieldWidth);
    Note->setFixedWidth(NoteWidth);
    auto* Label = new QLabel(QStringOf("Цена камня"), this);
    Label->setBuddy(Edit);
    auto* Hint =
        new QLabel(QStringOf("одна для трёх камней, та же, что в «Лучшей стратегии»"), this);
    Hint->setWordWrap(true);
    auto* Row = new QHBoxLayout(this);
    Row->setContentsMargins(8, 6, 8, 0);
    Row->addWidget(Label);
    Row->addWidget(Edit);
    Row->addWidget(Note);
    Row->addWidget(Hint, 1);
}
