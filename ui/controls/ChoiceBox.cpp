#include "ui/controls/ChoiceBox.h"

#include "base/Colour.h"
#include "ui/look/QtColour.h"
#include "ui/look/WindowLook.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>

QComboBox* FieldLookChoice(QWidget* Parent) {
    auto* Choice = new QComboBox(Parent);
    // Windows' own style paints the closed box in the theme's light colours
    // whatever its palette says, and the white text would vanish on it; the
    // Fusion style, which Qt always has, paints it as the palette asks.
    // One for the application's life.
    static QPointer<QStyle> PaletteStyle;
    if (!PaletteStyle) {
        PaletteStyle = QStyleFactory::create(QStringLiteral("Fusion"));
        PaletteStyle->setParent(QCoreApplication::instance());
    }
    Choice->setStyle(PaletteStyle);
    ApplyFieldLook(Choice);
    QPalette Palette = Choice->palette();
    Palette.setColor(QPalette::Button, QColorOf(clEditBackground));
    Palette.setColor(QPalette::ButtonText, Qt::white);
    Palette.setColor(QPalette::Disabled, QPalette::Button, QColorOf(clWindowBackground));
    Palette.setColor(QPalette::Disabled, QPalette::ButtonText, DisabledTextColour());
    Choice->setPalette(Palette);
    // The list and the frame it pops up in.
    ApplyPopupListLook(Choice->view());
    ApplyPopupListLook(Choice->view()->window());
    return Choice;
}
