/*
 * Builds a strip of two result buttons and an undo button over one line of text that names the
 * matching keys. The controls are children of the strip, which deletes them, and other code
 * reaches them through the public pointers. No click is connected here, so what a press does is up
 * to the code that owns the strip.
 */
#include "ui/guidewindow/ResultButtons.h"

#include "base/Colour.h"
#include "ui/controls/PlacedControls.h"
#include "ui/look/QtColour.h"
#include "ui/look/QtText.h"
#include "ui/look/WindowLook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int ButtonHeight = 25;
constexpr int MarkPixels = 10;

QPushButton* ResultButton(QWidget* Parent, const char* Caption, const char* Tip, TColour Colour) {
    QPushButton* Button = PlacedButton(Parent, {}, Caption);
    Button->setFixedHeight(ButtonHeight);
    Button->setToolTip(QStringOf(Tip));
    // The colour of the log's line for the same result, on the button's
    // face as a small mark, so that the two are told apart at a glance.
    QPixmap Mark(MarkPixels, MarkPixels);
    // A new pixmap holds undefined pixels until it is filled.
    Mark.fill(QColorOf(Colour));
    Button->setIcon(QIcon(Mark));
    return Button;
}

} // namespace

TResultButtons::TResultButtons(QWidget* Parent)
    : QWidget(Parent), SuccessButton(ResultButton(
                           this, "&Успех", "Попытка в игре удалась (клавиша +)", clSuccessLine)),
      FailureButton(
          ResultButton(this, "&Неудача", "Попытка в игре не удалась (клавиша −)", clFailureLine)),
      UndoButton(PlacedButton(this, {}, "&Отменить")), KeysLine(new QLabel(this)) {
    setFont(WindowFont());
    SuccessButton->setObjectName(QStringLiteral("SuccessButton"));
    FailureButton->setObjectName(QStringLiteral("FailureButton"));
    UndoButton->setObjectName(QStringLiteral("UndoButton"));
    UndoButton->setFixedHeight(ButtonHeight);
    UndoButton->setToolTip(QStringOf("Отменить последний результат (Ctrl+Z)"));
    KeysLine->setText(QStringOf("Клавиши: + успех, − неудача, Ctrl+Z отменить"));
    // Starts from the label's own palette, so that only the text colour changes and the other
    // roles stay.
    QPalette Palette = KeysLine->palette();
    Palette.setColor(QPalette::WindowText, DisabledTextColour());
    KeysLine->setPalette(Palette);

    auto* Row = new QHBoxLayout;
    // Equal stretch shares the spare width evenly between the two results; the undo button has no
    // stretch and leaves that width to them.
    Row->addWidget(SuccessButton, 1);
    Row->addWidget(FailureButton, 1);
    Row->addWidget(UndoButton);
    auto* Column = new QVBoxLayout(this);
    Column->setContentsMargins(8, 2, 8, 2);
    Column->setSpacing(2);
    Column->addLayout(Row);
    Column->addWidget(KeysLine);
}
