#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The results the player tells the guide after each attempt in the game,
// and the undo of the last one: buttons with their underlined letters, and
// the plain keys the window gives them (KeysLine names them).
class TResultButtons final : public QWidget {
    Q_OBJECT
public:
    explicit TResultButtons(QWidget* Parent = nullptr);

    QPushButton* const SuccessButton;
    QPushButton* const FailureButton;
    QPushButton* const UndoButton;
    QLabel* const KeysLine;
};
