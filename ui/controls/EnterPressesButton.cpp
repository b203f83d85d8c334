/*
 * One event filter, owned by the window, serves the buttons found in it and turns a plain Enter
 * into a click.
 */
#include "ui/controls/EnterPressesButton.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {

class TEnterPressesButton final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() != QEvent::KeyPress)
            return false;
        const auto* Key = static_cast<const QKeyEvent*>(Event);
        const bool Enter = Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter;
        // The keypad's Enter carries KeypadModifier, so that flag is masked out; Ctrl+Enter still
        // reaches the button unfiltered.
        if (!Enter || (Key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // The cast holds because the filter is installed on push buttons only.
        auto* Button = static_cast<QPushButton*>(Watched);
        // A held key presses once, like a held Space.
        if (!Key->isAutoRepeat() && Button->isEnabled())
            Button->click();
        return true;
    }
};

} // namespace

void LetEnterPressButtons(QWidget* Window) {
    auto* Filter = new TEnterPressesButton(Window);
    for (QPushButton* Button : Window->findChildren<QPushButton*>()) {
        Button->setAutoDefault(false);
        Button->installEventFilter(Filter);
    }
}
