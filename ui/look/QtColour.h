#pragma once

#include "base/Colour.h"

#include <QColor>

// The program's $00BBGGRR colour as Qt draws it.
inline QColor QColorOf(TColour Colour) {
    return QColor(RedOf(Colour), GreenOf(Colour), BlueOf(Colour));
}
