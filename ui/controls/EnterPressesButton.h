#pragma once

class QWidget;

// Makes Enter and the keypad's Enter press the focused button of Window, as
// Space does, the way buttons answer Enter on the desktop the program comes
// from. Qt's buttons take Enter only inside dialogs, and there by becoming
// the dialog's default button while they have the focus; here no button
// becomes a default one by having the focus, and one that is made default
// (setDefault) still answers Enter wherever the focus is in its dialog.
// Covers the buttons Window holds when it is called.
void LetEnterPressButtons(QWidget* Window);
