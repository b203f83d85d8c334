/*
 * Loads both variants of a picture once, then paints from a copy fitted to the screen's pixel
 * ratio, which is remade when that ratio changes.
 */
#include "ui/controls/PictureBox.h"

#include <QFileInfo>
#include <QPainter>

namespace {

QString TwiceThePixelsName(const QString& FileName) {
    const QFileInfo File(FileName);
    return File.path() + QLatin1Char('/') + File.completeBaseName() + QStringLiteral("@2x.") +
           File.suffix();
}

} // namespace

// Natural is read from Plain, so Plain must stay declared before it.
TPictureBox::TPictureBox(const QString& FileName, QWidget* Parent)
    : QWidget(Parent), Plain(FileName), Sharp(TwiceThePixelsName(FileName)), Natural(Plain.size()) {
}

QPixmap TPictureBox::PixelsAt(qreal DevicePixelRatio) const {
    QPixmap Pixels = DevicePixelRatio > 1 && !Sharp.isNull() ? Sharp : Plain;
    // At ratio 1.5 a 100x40 picture needs 150x60, scaled down from a 200x80 Sharp.
    const QSize Device = (QSizeF(Natural) * DevicePixelRatio).toSize();
    if (Pixels.size() != Device)
        Pixels = Pixels.scaled(Device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The very ratio of the screen, so that painting copies the pixels as
    // they are rather than scaling them once more.
    Pixels.setDevicePixelRatio(DevicePixelRatio);
    return Pixels;
}

void TPictureBox::paintEvent(QPaintEvent*) {
    const qreal Ratio = devicePixelRatioF();
    if (Painted.isNull() || Painted.devicePixelRatio() != Ratio)
        Painted = PixelsAt(Ratio);
    QPainter Painter(this);
    Painter.drawPixmap(QPoint(0, 0), Painted);
}
