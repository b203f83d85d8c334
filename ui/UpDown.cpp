/*
 * Steps the whole number in a line edit by one, from two small arrow buttons or from the Up and
 * Down keys pressed in the edit. Both ways end in Step, which reads the number anew from the
 * edit's text, moves it within Min to Max and writes it back. CurrentPosition is the starting
 * point only when that text does not parse.
 */
#include "UpDown.h"

#include "ParseInt32.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr QSize ArrowIconSize{7, 4};

// A small solid triangle; the style's own arrows do not fit buttons this small.
QIcon ArrowIcon(Qt::ArrowType Arrow, const QColor& Colour) {
    QPixmap Picture(ArrowIconSize);
    Picture.fill(Qt::transparent);
    QPainter Painter(&Picture);
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(Colour);
    const qreal W = ArrowIconSize.width();
    const qreal H = ArrowIconSize.height();
    const QPolygonF Triangle = Arrow == Qt::UpArrow
                                   ? QPolygonF({QPointF(0, H), QPointF(W, H), QPointF(W / 2, 0)})
                                   : QPolygonF({QPointF(0, 0), QPointF(W, 0), QPointF(W / 2, H)});
    Painter.drawPolygon(Triangle);
    return QIcon(Picture);
}

// NoFocus leaves the cursor in the edit while an arrow is clicked, and auto-repeat sends clicked
// again and again while it is held.
QToolButton* MakeArrow(Qt::ArrowType Arrow, QWidget* Parent) {
    auto* Button = new QToolButton(Parent);
    Button->setArrowType(Qt::NoArrow);
    Button->setIcon(ArrowIcon(Arrow, Button->palette().color(QPalette::ButtonText)));
    Button->setIconSize(ArrowIconSize);
    Button->setAutoRepeat(true);
    Button->setFocusPolicy(Qt::NoFocus);
    return Button;
}

} // namespace

// Min must not exceed Max, as std::clamp requires. The start position is kept here but not written
// to the edit.
TUpDown::TUpDown(QLineEdit* Buddy, int Min, int Max, int Position, QWidget* Parent)
    : QWidget(Parent), Buddy(Buddy), Min(Min), Max(Max),
      CurrentPosition(std::clamp(Position, Min, Max)), UpArrow(MakeArrow(Qt::UpArrow, this)),
      DownArrow(MakeArrow(Qt::DownArrow, this)) {
    setFocusPolicy(Qt::NoFocus);
    connect(UpArrow, &QToolButton::clicked, this, [this] { Step(+1); });
    connect(DownArrow, &QToolButton::clicked, this, [this] { Step(-1); });
    Buddy->installEventFilter(this);
}

// With a range of 0 to 12, a typed 50 counts as 12: a step down gives 11, a step up leaves 12.
void TUpDown::Step(int Delta) {
    const QByteArray Text = Buddy->text().toUtf8();
    std::int32_t Typed = 0;
    if (TryParseInt32(std::string_view(Text.constData(), std::size_t(Text.size())), Typed))
        CurrentPosition = int(std::clamp<std::int32_t>(Typed, Min, Max));
    CurrentPosition = std::clamp(CurrentPosition + Delta, Min, Max);
    Buddy->setText(QString::number(CurrentPosition));
}

bool TUpDown::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == Buddy && Event->type() == QEvent::KeyPress) {
        const int Key = static_cast<QKeyEvent*>(Event)->key();
        if (Key == Qt::Key_Up || Key == Qt::Key_Down) {
            Step(Key == Qt::Key_Up ? +1 : -1);
            // Keeps the key from the edit itself.
            return true;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

void TUpDown::resizeEvent(QResizeEvent*) {
    // At an odd height the lower arrow gets the spare pixel: 17 splits into 8 and 9.
    const int UpperHeight = height() / 2;
    UpArrow->setGeometry(0, 0, width(), UpperHeight);
    DownArrow->setGeometry(0, UpperHeight, width(), height() - UpperHeight);
}
