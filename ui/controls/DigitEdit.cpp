#include "ui/controls/DigitEdit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

namespace {

constexpr QChar MinusSign = QLatin1Char('-');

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

bool TDigitEdit::Refuses(const QString& Typed) const {
    if (!IsTypedNonDigit(Typed))
        return false;
    if (!TakesMinus || Typed != MinusSign)
        return true;
    // The text as it would be, the sign in place of the selection or at the
    // cursor: a number with its sign in front, and one sign only.
    QString After = text();
    const int At = hasSelectedText() ? selectionStart() : cursorPosition();
    After.remove(At, int(selectedText().size()));
    After.insert(At, MinusSign);
    return !After.startsWith(MinusSign) || After.count(MinusSign) != 1;
}

void TDigitEdit::keyPressEvent(QKeyEvent* Event) {
    const bool Shortcut =
        Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!Shortcut && Refuses(Event->text())) {
        Event->accept();
        return;
    }
    QLineEdit::keyPressEvent(Event);
}

void TDigitEdit::inputMethodEvent(QInputMethodEvent* Event) {
    if (Refuses(Event->commitString())) {
        Event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(Event);
}
