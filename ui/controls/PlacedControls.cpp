#include "ui/controls/PlacedControls.h"

#include "ui/controls/DigitEdit.h"
#include "ui/controls/UpDown.h"
#include "ui/look/QtText.h"
#include "ui/look/WindowLook.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

// A line of the window's 11-pixel font, with room to spare.
constexpr int NoteHeight = 16;
// Room between a field's frame and its first digit beyond what the style
// keeps: Windows' style keeps next to none, and "1000000" then runs into
// the frame.
constexpr QMargins FieldTextMargins{2, 0, 0, 0};

} // namespace

QLabel* PlacedLabel(QWidget* Parent, QPoint Place, const char* Caption) {
    auto* Label = new QLabel(QStringOf(Caption), Parent);
    Label->move(Place);
    return Label;
}

TDigitEdit* PlacedField(QWidget* Parent, const QRect& Area, const QString& Initial, int MaxLength) {
    auto* Field = new TDigitEdit(Parent);
    Field->setGeometry(Area);
    Field->setMaxLength(MaxLength);
    Field->setTextMargins(FieldTextMargins);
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
    auto* Button = new QPushButton(QStringOf(Caption), Parent);
    Button->setGeometry(Area);
    return Button;
}

QProgressBar* PlacedProgressBar(QWidget* Parent, const QRect& Area) {
    auto* Bar = new QProgressBar(Parent);
    Bar->setGeometry(Area);
    Bar->setTextVisible(false);
    Bar->setFocusPolicy(Qt::NoFocus);
    // A new bar has no value yet; 0 is the low end of its default range.
    Bar->setValue(0);
    return Bar;
}

QLabel* PlacedNote(QWidget* Parent, QPoint Place, int Width) {
    auto* Note = new QLabel(Parent);
    // The size is fixed here because the label is still empty and does not grow when a text is set
    // later.
    Note->setGeometry(Place.x(), Place.y(), Width, NoteHeight);
    QPalette Palette = Note->palette();
    Palette.setColor(QPalette::WindowText, NoteColour());
    Note->setPalette(Palette);
    return Note;
}
