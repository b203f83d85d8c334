#include "WindowLook.h"

#include "Colour.h"
#include "QtColour.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QScreen>
#include <QWidget>

namespace {

constexpr int WindowFontPixels = 11;

const QColor Lines(70, 82, 140);
const QColor Notes(255, 90, 90);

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
    Field->setPalette(Palette);
}

QColor LineColour() {
    return Lines;
}

QColor NoteColour() {
    return Notes;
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
