#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

#include <optional>

class QWidget;

// Where a second window goes beside a first one on the first one's screen,
// at its wanted size where it can: to the first one's right where the free
// room there holds it, else to its left where that holds it, else against
// the screen's edge on the side with more room, over part of the first
// window and then no wider than that room or its least width, so that it
// hides as little of the first one as it can. Level with the first window's
// top as far as the screen allows, and always wholly on the screen: no
// bigger than the screen's room, unless the least size is bigger.
//
// All sizes and rectangles are frames, title bar and border included;
// Screen is the part of the screen that windows may take (without the task
// bar).
QRect PlaceBeside(const QRect& Anchor, QSize Wanted, QSize Least, const QRect& Screen);

// The frame round a window's client area as the desktop draws it round Like,
// which is shown already, on each side at least as big as a usual desktop's
// frame: under Wine an X window manager draws the frames, and the program
// is told of a smaller one or none, so that a window placed by what it is
// told would have its frame reach off the screen. None round a window
// without a frame.
QMargins FrameMargins(const QWidget* Like);
// Windows' own frames, resize borders included, and a title bar.
inline constexpr QMargins LeastFrame{8, 32, 8, 8};

// The frame of a window whose position (as the platform gives a window's
// position, its frame's corner where it knows the frame) is Corner and whose
// client area is Client, framed as Like is.
QRect FrameOfPlace(QPoint Corner, QSize Client, const QWidget* Like);

// Window, not yet shown, moved and sized by PlaceBeside to sit beside
// Anchor on Anchor's screen, Wanted its client size. Its frame can only be
// guessed before it is shown (from Anchor's, though a frame that resizes may
// be higher), so once the desktop has framed it, it is moved back onto the
// screen where the frame reaches beyond it.
void PutBeside(QWidget* Window, const QWidget* Anchor, QSize Wanted);

// Window, not yet shown, with its frame's top-left corner at Corner and its
// client area Client big, kept on the screen as PutBeside keeps it.
void PutAt(QWidget* Window, QPoint Corner, QSize Client);

// Window, not yet shown, at the place it was kept at (its frame's corner and
// its client size, at least its least size) where a screen holds that
// wholly, else beside Anchor as PutBeside puts it with Wanted.
void PutAtKeptOrBeside(QWidget* Window, const std::optional<QRect>& Kept, const QWidget* Anchor,
                       QSize Wanted);

// Frame moved into Screen where it fits there, else to Screen's top-left.
QRect MovedOnto(const QRect& Frame, const QRect& Screen);

// Whether the frame Frame lies wholly within the room windows may take on
// one of the screens.
bool WhollyOnAScreen(const QRect& Frame);
