#pragma once

class QFont;
class QWidget;

// Family at Pixels or, where it is missing, a sans font of about the same
// widths, so that the texts keep their places in the fixed layouts.
QFont FontOrStandIn(const char* Family, int Pixels);

// The look every window of the program shares: the dark blue background,
// white label text and the window font ("MS Sans Serif", 11 pixels, or its
// stand-in).
QFont WindowFont();
void ApplyWindowLook(QWidget* Window);

// Places Window, at its present size, in the middle of its screen's work area.
void CentreOnDesktop(QWidget* Window);
