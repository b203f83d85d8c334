#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QWidget;
class TDigitEdit;
class TUpDown;

// Controls set at fixed places, as the program's windows lay themselves out.
// Texts are UTF-8.

// As many characters as a line edit takes when nothing limits it.
inline constexpr int NoMaxLength = 32767;

// Not yet sized: a label takes its size from the window's font, which it has
// only once the window's look is applied.
QLabel* PlacedLabel(QWidget* Parent, QPoint Place, const char* Caption);
// A digits-only field in the edit fields' colours, taking at most
// MaxLength characters.
TDigitEdit* PlacedField(QWidget* Parent, const QRect& Area, const QString& Initial,
                        int MaxLength = NoMaxLength);
TUpDown* PlacedArrows(QWidget* Parent, const QRect& Area, QLineEdit* Buddy, int Min, int Max,
                      int Position);
QPushButton* PlacedButton(QWidget* Parent, const QRect& Area, const char* Caption);
// A bar without its percentage, at 0, that never takes the focus.
QProgressBar* PlacedProgressBar(QWidget* Parent, const QRect& Area);
// An empty line for the short red note beside a field that holds no valid
// value.
QLabel* PlacedNote(QWidget* Parent, QPoint Place, int Width);
