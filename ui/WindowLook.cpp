#include "WindowLook.h"

#include "Colour.h"
#include "QtColour.h"

#include <QFont>
#include <QPalette>
#include <QScreen>
#include <QWidget>

namespace {

constexpr int WindowFontPixels = 11;

} // namespace

QFont FontOrStandIn(const char* Family, int Pixels) {
    QFont Font;
    // Fonts of about the same widths next, so that the texts keep their
    // places: the one Windows puts in the place of "MS Sans Serif", Wine's
    // stand-in, then Linux's (left to itself fontconfig would put its default
    // sans there, one that is much wider).
    Font.setFamilies({QString::fromUtf8(Family), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arimo"), QStringLiteral("Nimbus Sans"),
                      QStringLiteral("Arial")});
    Font.setStyleHint(QFont::SansSerif);
    Font.setPixelSize(Pixels);
    return Font;
}

QFont WindowFont() {
    return FontOrStandIn("MS Sans Serif", WindowFontPixels);
}

void ApplyWindowLook(QWidget* Window) {
    QPalette Palette = Window->palette();
    Palette.setColor(QPalette::Window, QColorOf(clWindowBackground));
    Palette.setColor(QPalette::WindowText, Qt::white);
    Window->setPalette(Palette);
    Window->setAutoFillBackground(true);
    Window->setFont(WindowFont());
}

void ApplyFieldLook(QWidget* Field) {
    QPalette Palette = Field->palette();
    Palette.setColor(QPalette::Base, QColorOf(clEditBackground));
    Palette.setColor(QPalette::Text, Qt::white);
    Field->setPalette(Palette);
}

void CentreOnDesktop(QWidget* Window) {
    const QScreen* Screen = Window->screen();
    if (!Screen)
        return;
    QRect Frame = Window->frameGeometry();
    Frame.moveCenter(Screen->availableGeometry().center());
    Window->move(Frame.topLeft());
}
