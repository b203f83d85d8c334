#include "ui/look/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// Value moved into [Low, High] where the range holds it; at Low where the
// range is empty (the thing is too big for it), so that its start shows.
int Clamped(int Value, int Low, int High) {
    return std::max(Low, std::min(Value, High));
}

// Waits for the desktop to frame its window, then keeps the frame on the
// window's screen; once, and then it goes.
class TOnScreenOnceFramed final : public QObject {
public:
    explicit TOnScreenOnceFramed(QWidget* Window) : QObject(Window), Window(Window) {
        Window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* Event) override {
        if (Event->type() != QEvent::Move && Event->type() != QEvent::Resize)
            return false;
        const QRect Frame = Window->frameGeometry();
        if (Frame.size() == Window->size() || !Window->screen())
            return false; // not framed yet
        const QRect Onto = MovedOnto(Frame, Window->screen()->availableGeometry());
        if (Onto != Frame)
            Window->move(Onto.topLeft());
        deleteLater();
        Window->removeEventFilter(this);
        return false;
    }

private:
    QWidget* const Window;
};

} // namespace

QRect MovedOnto(const QRect& Frame, const QRect& Screen) {
    return {QPoint(Clamped(Frame.left(), Screen.left(), Screen.right() + 1 - Frame.width()),
                   Clamped(Frame.top(), Screen.top(), Screen.bottom() + 1 - Frame.height())),
            Frame.size()};
}

QRect PlaceBeside(const QRect& Anchor, QSize Wanted, QSize Least, const QRect& Screen) {
    QSize Size = Wanted.boundedTo(Screen.size()).expandedTo(Least);
    const int RoomRight = Screen.right() - Anchor.right();
    const int RoomLeft = Anchor.left() - Screen.left();
    int X = 0;
    if (RoomRight >= Size.width()) {
        X = Anchor.right() + 1;
    } else if (RoomLeft >= Size.width()) {
        X = Anchor.left() - Size.width();
    } else {
        Size.setWidth(std::max(Least.width(), std::max(RoomRight, RoomLeft)));
        X = RoomRight >= RoomLeft ? Screen.right() + 1 - Size.width() : Screen.left();
    }
    return MovedOnto({QPoint(X, Anchor.top()), Size}, Screen);
}

namespace {

// The frame as the platform tells it; nothing where it tells none.
QMargins ToldFrame(const QWidget* Like) {
    const QRect Frame = Like->frameGeometry();
    const QRect Client = Like->geometry();
    return {std::max(0, Client.left() - Frame.left()), std::max(0, Client.top() - Frame.top()),
            std::max(0, Frame.right() - Client.right()),
            std::max(0, Frame.bottom() - Client.bottom())};
}

} // namespace

QMargins FrameMargins(const QWidget* Like) {
    if (Like->windowFlags() & Qt::FramelessWindowHint)
        return {};
    const QMargins Told = ToldFrame(Like);
    return {std::max(Told.left(), LeastFrame.left()), std::max(Told.top(), LeastFrame.top()),
            std::max(Told.right(), LeastFrame.right()),
            std::max(Told.bottom(), LeastFrame.bottom())};
}

QRect FrameOfPlace(QPoint Corner, QSize Client, const QWidget* Like) {
    // A window's position is its frame's corner as far as the platform
    // knows the frame.
    const QMargins Told = ToldFrame(Like);
    return QRect(Corner + QPoint(Told.left(), Told.top()), Client).marginsAdded(FrameMargins(Like));
}

void PutBeside(QWidget* Window, const QWidget* Anchor, QSize Wanted) {
    const QScreen* Screen = Anchor->screen() ? Anchor->screen() : QGuiApplication::primaryScreen();
    // The second window gets the frame the desktop drew round the first.
    const QMargins Frame = FrameMargins(Anchor);
    const QSize Extra(Frame.left() + Frame.right(), Frame.top() + Frame.bottom());
    const QRect Placed = PlaceBeside(Anchor->geometry().marginsAdded(Frame), Wanted + Extra,
                                     Window->minimumSize() + Extra, Screen->availableGeometry());
    // The client area where the frame leaves it, whether or not the
    // platform knows the frame.
    Window->setGeometry(Placed.marginsRemoved(Frame));
    new TOnScreenOnceFramed(Window);
}

void PutAt(QWidget* Window, QPoint Corner, QSize Client) {
    Window->resize(Client);
    // A window's position is its frame's.
    Window->move(Corner);
    new TOnScreenOnceFramed(Window);
}

bool WhollyOnAScreen(const QRect& Frame) {
    const QList<QScreen*> Screens = QGuiApplication::screens();
    return std::any_of(Screens.begin(), Screens.end(), [&Frame](const QScreen* Screen) {
        return Screen->availableGeometry().contains(Frame);
    });
}

void PutAtKeptOrBeside(QWidget* Window, const std::optional<QRect>& Kept, const QWidget* Anchor,
                       QSize Wanted) {
    if (Kept) {
        const QSize Client = Kept->size().expandedTo(Window->minimumSize());
        if (WhollyOnAScreen(FrameOfPlace(Kept->topLeft(), Client, Anchor))) {
            PutAt(Window, Kept->topLeft(), Client);
            return;
        }
    }
    PutBeside(Window, Anchor, Wanted);
}
