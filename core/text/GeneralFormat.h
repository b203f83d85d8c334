#pragma once

#include <string>

// Value in general format: fixed-point, 15 significant digits, no trailing
// zeros, the user's decimal separator, whatever the C locale is.
std::string FormatGeneral(double Value);
