#pragma once

// Asks the desktop to open Address (one of WebAddresses.h) in the user's
// browser. Whether that worked is not looked at: there is nothing the program
// could do about it.
void OpenWebAddress(const char* Address);
