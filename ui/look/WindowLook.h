#pragma once

#include "ui/look/StandInFont.h"

#include <QColor>

class QWidget;

// The look every window of the program shares: the dark blue background,
// white label text and the window font ("MS Sans Serif", 11 pixels, or its
// stand-in).
QFont WindowFont();
// A window whose own font is another one (the update window's "Tahoma") has
// the same look in that font.
void ApplyWindowLook(QWidget* Window, const QFont& Font = WindowFont());
// The edit fields' dark blue base and white text; disabled, grey text on
// the window's background, so that a field that takes no input shows it.
void ApplyFieldLook(QWidget* Field);
// A list that pops up from a field (a combo box's) in the fields' colours:
// white items on dark blue, the one under the pointer lighter.
void ApplyPopupListLook(QWidget* List);
// A control drawn in the desktop's own colours inside a window of ours: the
// window's white text would be unreadable on its light faces (the arrows of
// a scroll bar, the items of a list or menu).
void KeepDesktopColours(QWidget* Control);

// Lines on the window's background: the grids and borders of tables, the
// axes and grids of charts.
QColor LineColour();
// The short notes beside a field that holds no valid value.
QColor NoteColour();
// Text of a control that is disabled, on the window's colours.
QColor DisabledTextColour();

// Places Window, at its present size, in the middle of its screen's work area.
void CentreOnDesktop(QWidget* Window);
