#pragma once

#include <Qt>

// The frame every window of the program has: a fixed single border, a title
// bar and its close box, and a minimise box where the window has one. The
// windows are of fixed size; nothing in the frame resizes or maximises them.
enum class TTitleButtons { Close, MinimiseAndClose };

inline Qt::WindowFlags FixedBorderFlags(Qt::WindowType Kind, TTitleButtons Buttons) {
    Qt::WindowFlags Flags = Kind | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (Buttons == TTitleButtons::MinimiseAndClose)
        Flags |= Qt::WindowMinimizeButtonHint;
    return Flags;
}
