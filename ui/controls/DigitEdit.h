#pragma once

#include <QLineEdit>

// A one-line field that takes only the digits 0-9 from the keyboard. Pasted
// or dropped text gets through unfiltered, so the code that reads the field
// still has to check it.
class TDigitEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TDigitEdit(QWidget* Parent = nullptr);

    // Takes a typed minus sign too, as the first character and only once, so
    // that a field whose note explains a negative number shows what was
    // typed rather than dropping the sign and reading another number.
    void TakeMinusSign() { TakesMinus = true; }

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void inputMethodEvent(QInputMethodEvent* Event) override;

private:
    // Whether Typed, put in place of the selection or at the cursor, is to
    // be refused.
    bool Refuses(const QString& Typed) const;

    bool TakesMinus = false;
};
