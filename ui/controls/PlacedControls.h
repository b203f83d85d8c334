#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TDigitEdit;
class TUpDown;

// Controls set at fixed places, as the program's windows lay themselves out.
// Texts are UTF-8.

// Not yet sized: a label takes its size from the window's font, which it has
// only once the window's look is applied.
QLabel* PlacedLabel(QWidget* Parent, QPoint Place, const char* Caption);
// A digits-only field in the edit fields' colours.
TDigitEdit* PlacedField(QWidget* Parent, const QRect& Area, const QString& Initial);
TUpDown* PlacedArrows(QWidget* Parent, const QRect& Area, QLineEdit* Buddy, int Min, int Max,
                      int Position);
QPushButton* PlacedButton(QWidget* Parent, const QRect& Area, const char* Caption);
