#pragma once

class QLabel;
class QWidget;

// A figure of the plans' panels: set right, beside its caption, and
// selectable with the mouse, so that a user can copy it.
QLabel* FigureLabel(QWidget* Parent);
