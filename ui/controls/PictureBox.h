#pragma once

#include <QPixmap>
#include <QWidget>

// A picture drawn at its natural size from the box's top-left corner and
// clipped by the box. It is painted in the pixels of the screen the box is
// on, made from the sharpest variant of the picture there is: FileName, or
// the one at twice the pixels beside it, named with "@2x" before the suffix.
class TPictureBox final : public QWidget {
    Q_OBJECT
public:
    explicit TPictureBox(const QString& FileName, QWidget* Parent = nullptr);

    QSize NaturalSize() const { return Natural; }
    // The picture in the pixels of a screen of DevicePixelRatio.
    QPixmap PixelsAt(qreal DevicePixelRatio) const;

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    const QPixmap Plain;
    const QPixmap Sharp;
    const QSize Natural;
    // The last pixels painted: a scaled screen needs them made once.
    QPixmap Painted;
};
