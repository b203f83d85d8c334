#include "ui/controls/MenuBarKeyboard.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QProxyStyle>
#include <QShortcut>
#include <QStyleOptionMenuItem>

namespace {

// The application's style, with the bar's keyboard navigation switched on
// and the title the keyboard is on drawn as the title of an open menu.
class TMenuBarStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint Hint, const QStyleOption* Option, const QWidget* Widget,
                  QStyleHintReturn* Return) const override {
        if (Hint == SH_MenuBar_AltKeyNavigation)
            return 1;
        return QProxyStyle::styleHint(Hint, Option, Widget, Return);
    }

    void drawControl(ControlElement Element, const QStyleOption* Option, QPainter* Painter,
                     const QWidget* Widget) const override {
        const auto* Item = qstyleoption_cast<const QStyleOptionMenuItem*>(Option);
        // The bar has the focus only while the keyboard moves along it.
        if (Element == CE_MenuBarItem && Item && (Item->state & State_Selected) && Widget &&
            Widget->hasFocus()) {
            QStyleOptionMenuItem Highlighted = *Item;
            Highlighted.state |= State_Sunken;
            QProxyStyle::drawControl(Element, &Highlighted, Painter, Widget);
            return;
        }
        QProxyStyle::drawControl(Element, Option, Painter, Widget);
    }
};

// Qt enters the bar's keyboard mode only on a lone Alt; F10 makes that
// gesture, and so leaves the mode again when it is on, as Alt does.
void ToggleKeyboardMode(QMenuBar* Bar) {
    QWidget* Window = Bar->window();
    QKeyEvent Press(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(Window, &Press);
    QKeyEvent Release(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(Window, &Release);
}

} // namespace

void LetKeyboardReachMenuBar(QMenuBar* Bar) {
    auto* Style = new TMenuBarStyle;
    Style->setParent(Bar);
    Bar->setStyle(Style);
    auto* MenuKey = new QShortcut(QKeySequence(Qt::Key_F10), Bar->window());
    QObject::connect(MenuKey, &QShortcut::activated, Bar, [Bar] { ToggleKeyboardMode(Bar); });
}
