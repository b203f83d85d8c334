#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// A pair of arrows bound to a field: each click, or the Up or Down key in the
// field, steps the field's number by one within [Min, Max] without wrapping
// and writes it back. What the user types is never limited.
class TUpDown : public QWidget {
    Q_OBJECT
public:
    TUpDown(QLineEdit* Buddy, int Min, int Max, int Position, QWidget* Parent = nullptr);

    int Position() const { return CurrentPosition; }
    // Steps by Delta (+1 up, -1 down) from the field's number; from the last
    // position where the field holds no number.
    void Step(int Delta);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    QLineEdit* const Buddy;
    const int Min;
    const int Max;
    int CurrentPosition;
    QToolButton* const UpArrow;
    QToolButton* const DownArrow;
};
