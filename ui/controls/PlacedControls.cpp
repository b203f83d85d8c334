#include "PlacedControls.h"

#include "DigitEdit.h"
#include "UpDown.h"
#include "WindowLook.h"

#include <QLabel>
#include <QPushButton>

QLabel* PlacedLabel(QWidget* Parent, QPoint Place, const char* Caption) {
    auto* Label = new QLabel(QString::fromUtf8(Caption), Parent);
    Label->move(Place);
    return Label;
}

TDigitEdit* PlacedField(QWidget* Parent, const QRect& Area, const QString& Initial) {
    auto* Field = new TDigitEdit(Parent);
    Field->setGeometry(Area);
    Field->setText(Initial);
    ApplyFieldLook(Field);
    return Field;
}

TUpDown* PlacedArrows(QWidget* Parent, const QRect& Area, QLineEdit* Buddy, int Min, int Max,
                      int Position) {
    auto* Arrows = new TUpDown(Buddy, Min, Max, Position, Parent);
    Arrows->setGeometry(Area);
    return Arrows;
}

QPushButton* PlacedButton(QWidget* Parent, const QRect& Area, const char* Caption) {
    auto* Button = new QPushButton(QString::fromUtf8(Caption), Parent);
    Button->setGeometry(Area);
    return Button;
}
