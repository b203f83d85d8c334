#pragma once

class QMenuBar;

// Lets the keyboard reach Bar as on the desktop the program comes from: F10
// or a lone Alt, pressed and released, highlights the first title; Left and
// Right move along the bar; Down or Enter opens the menu; Escape leaves. Qt
// itself does all of it after a lone Alt, where the style allows it, but
// not after F10, and some styles (Fusion among them) draw a title as
// highlighted only while its menu is open, so the user would not see where
// the keyboard is.
void LetKeyboardReachMenuBar(QMenuBar* Bar);
