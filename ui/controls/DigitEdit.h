#pragma once

#include <QLineEdit>

// A one-line field that takes only the digits 0-9 from the keyboard. Pasted
// or dropped text gets through unfiltered, so the code that reads the field
// still has to check it.
class TDigitEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TDigitEdit(QWidget* Parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void inputMethodEvent(QInputMethodEvent* Event) override;
};
