#include "ui/controls/DigitEdit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

namespace {

// Whether Text is typed input other than the digits: control characters such
// as Backspace and shortcuts such as Ctrl+V pass.
bool IsTypedNonDigit(const QString& Text) {
    for (QChar Character : Text) {
        if (Character.isPrint() && (Character < QLatin1Char('0') || Character > QLatin1Char('9')))
            return true;
    }
    return false;
}

} // namespace

TDigitEdit::TDigitEdit(QWidget* Parent) : QLineEdit(Parent) {}

void TDigitEdit::keyPressEvent(QKeyEvent* Event) {
    const bool Shortcut =
        Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!Shortcut && IsTypedNonDigit(Event->text())) {
        Event->accept();
        return;
    }
    QLineEdit::keyPressEvent(Event);
}

void TDigitEdit::inputMethodEvent(QInputMethodEvent* Event) {
    if (IsTypedNonDigit(Event->commitString())) {
        Event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(Event);
}
