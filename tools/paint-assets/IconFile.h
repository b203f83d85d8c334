#pragma once

#include <QByteArray>
#include <QImage>

#include <vector>

// A Windows icon file (.ico) holding the given square images, each of 1 to
// 256 pixels a side and of a size of its own: the largest at 256 pixels as
// PNG, as Windows keeps its large icons, the others as 32-bit bitmaps with
// their transparency mask, which every reader of icons takes. Empty where an
// image does not fit.
QByteArray WindowsIconFile(const std::vector<QImage>& Images);
