/*
 * Keeps a pair of small arrow buttons in step with a text field. A click on an arrow and an Up or
 * Down key caught in the field both end in Step, which reads the field, moves the number by the
 * delta within the limits and writes the result back. The remembered position counts where the
 * field holds no number.
 */
#include "ui/controls/UpDown.h"

#include "ui/controls/FieldNumber.h"

#include <QIconEngine>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr QSize ArrowIconSize{7, 4};

// A small solid triangle; the style's own arrows do not fit buttons this
// small. It is painted at whatever size and pixel ratio the button asks for,
// so that it stays sharp on a scaled screen.
class TArrowIconEngine final : public QIconEngine {
public:
    TArrowIconEngine(Qt::ArrowType Arrow, const QColor& Colour) : Arrow(Arrow), Colour(Colour) {}

    void paint(QPainter* Painter, const QRect& Rect, QIcon::Mode, QIcon::State) override {
        const QRectF Box(Rect);
        // The tip is the middle of the top edge for an up arrow and of the bottom edge for a down
        // arrow; the opposite edge is the base.
        const QPointF Tip(Box.center().x(), Arrow == Qt::UpArrow ? Box.top() : Box.bottom());
        const QPolygonF Triangle = Arrow == Qt::UpArrow
                                       ? QPolygonF({Box.bottomLeft(), Box.bottomRight(), Tip})
                                       : QPolygonF({Box.topLeft(), Box.topRight(), Tip});
        Painter->save();
        Painter->setRenderHint(QPainter::Antialiasing);
        Painter->setPen(Qt::NoPen);
        Painter->setBrush(Colour);
        Painter->drawPolygon(Triangle);
        Painter->restore();
    }
    QPixmap pixmap(const QSize& Size, QIcon::Mode Mode, QIcon::State State) override {
        QPixmap Picture(Size);
        // A new pixmap has undefined contents, so it is cleared before the triangle is drawn over
        // it.
        Picture.fill(Qt::transparent);
        QPainter Painter(&Picture);
        paint(&Painter, Picture.rect(), Mode, State);
        return Picture;
    }
    QIconEngine* clone() const override { return new TArrowIconEngine(Arrow, Colour); }

private:
    const Qt::ArrowType Arrow;
    const QColor Colour;
};

QToolButton* MakeArrow(Qt::ArrowType Arrow, QWidget* Parent) {
    auto* Button = new QToolButton(Parent);
    Button->setArrowType(Qt::NoArrow);
    Button->setIcon(
        QIcon(new TArrowIconEngine(Arrow, Button->palette().color(QPalette::ButtonText))));
    Button->setIconSize(ArrowIconSize);
    Button->setAutoRepeat(true);
    // A click must leave the keyboard focus in the field.
    Button->setFocusPolicy(Qt::NoFocus);
    return Button;
}

} // namespace

TUpDown::TUpDown(QLineEdit* Buddy, int Min, int Max, int Position, QWidget* Parent)
    : QWidget(Parent), Buddy(Buddy), Min(Min), Max(Max),
      CurrentPosition(std::clamp(Position, Min, Max)), UpArrow(MakeArrow(Qt::UpArrow, this)),
      DownArrow(MakeArrow(Qt::DownArrow, this)) {
    setFocusPolicy(Qt::NoFocus);
    // A screen reader names each arrow by what it does.
    UpArrow->setAccessibleName(QString::fromUtf8("на 1 больше"));
    DownArrow->setAccessibleName(QString::fromUtf8("на 1 меньше"));
    connect(UpArrow, &QToolButton::clicked, this, [this] { Step(+1); });
    connect(DownArrow, &QToolButton::clicked, this, [this] { Step(-1); });
    // Makes the field's key presses pass through eventFilter first.
    Buddy->installEventFilter(this);
}

void TUpDown::Step(int Delta) {
    // The typed number is clamped before the step: with limits 1 and 12, a typed 50 stepped down
    // gives 11, not 49 cut back to 12.
    if (const std::optional<std::int32_t> Typed = TryFieldInt32(Buddy))
        CurrentPosition = int(std::clamp<std::int32_t>(*Typed, Min, Max));
    CurrentPosition = std::clamp(CurrentPosition + Delta, Min, Max);
    Buddy->setText(QString::number(CurrentPosition));
}

bool TUpDown::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == Buddy && Event->type() == QEvent::KeyPress) {
        const int Key = static_cast<QKeyEvent*>(Event)->key();
        if (Key == Qt::Key_Up || Key == Qt::Key_Down) {
            Step(Key == Qt::Key_Up ? +1 : -1);
            // Swallows the key so that the line edit does not handle it as well.
            return true;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

void TUpDown::resizeEvent(QResizeEvent*) {
    const int UpperHeight = height() / 2;
    UpArrow->setGeometry(0, 0, width(), UpperHeight);
    // The lower arrow takes the odd pixel: a height of 21 splits into 10 and 11.
    DownArrow->setGeometry(0, UpperHeight, width(), height() - UpperHeight);
}
