#include "ui/look/WindowLook.h"

#include "base/Colour.h"
#include "ui/look/QtColour.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QScreen>
#include <QWidget>

namespace {

constexpr int WindowFontPixels = 11;

const QColor Lines(70, 82, 140);
const QColor Notes(255, 90, 90);
// Grey enough beside white to read as off, light enough on dark blue to read.
const QColor DisabledText(140, 146, 178);
const QColor PopupHighlight(50, 90, 190);

} // namespace

QFont WindowFont() {
    return FontOrStandIn("MS Sans Serif", WindowFontPixels);
}

void ApplyWindowLook(QWidget* Window, const QFont& Font) {
    QPalette Palette = Window->palette();
    Palette.setColor(QPalette::Window, QColorOf(clWindowBackground));
    Palette.setColor(QPalette::WindowText, Qt::white);
    Window->setPalette(Palette);
    Window->setAutoFillBackground(true);
    Window->setFont(Font);
}

void ApplyFieldLook(QWidget* Field) {
    QPalette Palette = Field->palette();
    Palette.setColor(QPalette::Base, QColorOf(clEditBackground));
    Palette.setColor(QPalette::Text, Qt::white);
    Palette.setColor(QPalette::Disabled, QPalette::Base, QColorOf(clWindowBackground));
    Palette.setColor(QPalette::Disabled, QPalette::Text, DisabledText);
    Field->setPalette(Palette);
}

void ApplyPopupListLook(QWidget* List) {
    // A popup is a window of its own: nothing of the field's palette reaches
    // it, and a style may paint its items with the roles of a menu (Window
    // and WindowText, ButtonText) as well as those of a list.
    QPalette Palette = List->palette();
    for (QPalette::ColorRole Background : {QPalette::Base, QPalette::Window, QPalette::Button})
        Palette.setColor(Background, QColorOf(clEditBackground));
    for (QPalette::ColorRole Text : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        Palette.setColor(Text, Qt::white);
    Palette.setColor(QPalette::Highlight, PopupHighlight);
    Palette.setColor(QPalette::HighlightedText, Qt::white);
    List->setPalette(Palette);
}

QColor LineColour() {
    return Lines;
}

QColor NoteColour() {
    return Notes;
}

QColor DisabledTextColour() {
    return DisabledText;
}

void KeepDesktopColours(QWidget* Control) {
    // Every role marked as set, so that nothing of the window's comes through.
    QPalette Desktop = QApplication::palette(Control);
    Desktop.setResolveMask(~QPalette::ResolveMask(0));
    Control->setPalette(Desktop);
}

void CentreOnDesktop(QWidget* Window) {
    const QScreen* Screen = Window->screen();
    if (!Screen)
        return;
    QRect Frame = Window->frameGeometry();
    Frame.moveCenter(Screen->availableGeometry().center());
    Window->move(Frame.topLeft());
}
