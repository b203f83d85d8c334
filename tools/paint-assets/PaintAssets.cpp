// Paints the program's decorative picture and its icon, so that the program
// carries no artwork made elsewhere. Run at build time, once an image:
//   paint-assets picture <picture.png>
//   paint-assets picture@<N>x <picture@Nx.png>
//   paint-assets <size> <icon.png>
//   paint-assets windows-icon <icon.ico>
//   paint-assets installer-side <side.bmp>
// Each icon size is painted at its own pixels rather than scaled from another;
// picture@Nx is the same picture at N pixels a pixel, for scaled screens.
// windows-icon is the icon at the sizes Windows shows, each painted at its
// own pixels, in one icon file; installer-side the picture as the Windows
// installer's first and last pages show it at their side.

#include "tools/paint-assets/IconFile.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int PictureWidth = 418;
constexpr int PictureHeight = 531;
constexpr int LargestPictureScale = 4;
// The grid the icon is drawn on; other sizes scale it as they paint.
constexpr int IconGrid = 256;
constexpr int SmallestIcon = 16;
constexpr int LargestIcon = 1024;
constexpr double Pi = 3.14159265358979323846;
// The sizes Windows asks an icon file for, at 100 % to 200 % scaling.
constexpr int WindowsIconSizes[] = {16, 20, 24, 32, 40, 48, 64, 256};
// The picture at the side of an installer's first and last pages: the size
// its pages leave for it, at 100 % scaling.
constexpr int InstallerSideWidth = 164;
constexpr int InstallerSideHeight = 314;

const QColor NightBlue(20, 29, 72);
const QColor DeepNight(6, 8, 26);
const QColor Glow(120, 90, 255);
const QColor CrystalLight(190, 240, 255);
const QColor CrystalMid(70, 160, 230);
const QColor CrystalDark(25, 60, 140);
const QColor SuccessGreen(1, 255, 0);
const QColor FailureYellow(251, 251, 0);

// A fixed sequence, so that every build paints the same picture.
class TSparkleSource {
public:
    // Steps a linear congruential generator, with unsigned overflow serving as the modulus 2^32.
    // The low 8 bits, the least random ones, are dropped, and the other 24 are divided by 2^24, so
    // the result is at least 0 and always below 1.
    double Next() {
        State = State * 1664525u + 1013904223u;
        return double(State >> 8) / double(1u << 24);
    }

private:
    // Every call moves this state on, so adding, removing or reordering a draw in PaintPicture
    // changes everything drawn from it afterwards.
    std::uint32_t State = 20260101u;
};

// A four-pointed star, traced from the top tip by way of the right, bottom and left ones. The
// control points lie close to the centre and pull the sides inwards: with a radius of 10 the tips
// are 10 away, and the control points 2.2 across and 2.2 up or down.
QPainterPath Sparkle(QPointF Centre, double Radius) {
    QPainterPath Path;
    const double Waist = Radius * 0.22;
    Path.moveTo(Centre.x(), Centre.y() - Radius);
    Path.quadTo(Centre.x() + Waist, Centre.y() - Waist, Centre.x() + Radius, Centre.y());
    Path.quadTo(Centre.x() + Waist, Centre.y() + Waist, Centre.x(), Centre.y() + Radius);
    Path.quadTo(Centre.x() - Waist, Centre.y() + Waist, Centre.x() - Radius, Centre.y());
    Path.quadTo(Centre.x() - Waist, Centre.y() - Waist, Centre.x(), Centre.y() - Radius);
    return Path;
}

// A tall six-sided crystal: a point above, a shorter point below, the middle
// band split into facets lit from the upper left.
void PaintCrystal(QPainter& Painter, QPointF Centre, double Width, double Height) {
    const double HalfWidth = Width / 2;
    const QPointF Top(Centre.x(), Centre.y() - Height * 0.5);
    const QPointF Bottom(Centre.x(), Centre.y() + Height * 0.5);
    // The shoulders lie nearer the centre than the hips. At a height of 250 they are 45 above it
    // and the hips 55 below, which leaves 80 for the upper point and 70 for the lower.
    const double ShoulderY = Centre.y() - Height * 0.18;
    const double HipY = Centre.y() + Height * 0.22;
    const QPointF LeftShoulder(Centre.x() - HalfWidth, ShoulderY);
    const QPointF RightShoulder(Centre.x() + HalfWidth, ShoulderY);
    const QPointF LeftHip(Centre.x() - HalfWidth, HipY);
    const QPointF RightHip(Centre.x() + HalfWidth, HipY);
    // The inner corners sit a little lower than the outer ones, so the middle facets seem to stand
    // forward.
    const QPointF InnerLeftShoulder(Centre.x() - HalfWidth * 0.35, ShoulderY + Height * 0.03);
    const QPointF InnerRightShoulder(Centre.x() + HalfWidth * 0.35, ShoulderY + Height * 0.03);
    const QPointF InnerLeftHip(Centre.x() - HalfWidth * 0.35, HipY + Height * 0.03);
    const QPointF InnerRightHip(Centre.x() + HalfWidth * 0.35, HipY + Height * 0.03);

    // Shades each facet across its own bounding box, from top left to bottom right. The outline
    // comes from whatever pen the painter holds, so the pen has to be set before the first call.
    auto Facet = [&](std::initializer_list<QPointF> Corners, const QColor& From, const QColor& To) {
        QPolygonF Shape(Corners);
        const QRectF Box = Shape.boundingRect();
        QLinearGradient Shade(Box.topLeft(), Box.bottomRight());
        Shade.setColorAt(0, From);
        Shade.setColorAt(1, To);
        Painter.setBrush(Shade);
        Painter.drawPolygon(Shape);
    };

    // This pen and the last facet's brush stay on the painter after the return, so a caller must
    // set its own before drawing on.
    Painter.setPen(QPen(QColor(220, 250, 255, 200), 1.2));
    // The facets go left, middle, right in three bands from the top. The middle one is the
    // lightest of its band, and the left and middle ones darken by one step with each band down.
    Facet({Top, LeftShoulder, InnerLeftShoulder}, CrystalLight, CrystalMid);
    Facet({Top, InnerLeftShoulder, InnerRightShoulder}, Qt::white, CrystalLight);
    Facet({Top, InnerRightShoulder, RightShoulder}, CrystalMid, CrystalDark);
    Facet({LeftShoulder, InnerLeftShoulder, InnerLeftHip, LeftHip}, CrystalMid, CrystalDark);
    Facet({InnerLeftShoulder, InnerRightShoulder, InnerRightHip, InnerLeftHip}, CrystalLight,
          CrystalMid);
    Facet({InnerRightShoulder, RightShoulder, RightHip, InnerRightHip}, CrystalDark, DeepNight);
    Facet({LeftHip, InnerLeftHip, Bottom}, CrystalDark, DeepNight);
    Facet({InnerLeftHip, InnerRightHip, Bottom}, CrystalMid, CrystalDark);
    Facet({InnerRightHip, RightHip, Bottom}, CrystalDark, DeepNight);
}

// Colour is taken by value because its alpha is changed here for the outer stop. Both stops share
// the same red, green and blue, so the halo fades by opacity alone, and it reaches zero just at
// the ellipse's edge, leaving no rim. The painter is left with no pen.
void PaintGlow(QPainter& Painter, QPointF Centre, double Radius, QColor Colour) {
    QRadialGradient Halo(Centre, Radius);
    Halo.setColorAt(0, Colour);
    Colour.setAlpha(0);
    Halo.setColorAt(1, Colour);
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(Halo);
    Painter.drawEllipse(Centre, Radius, Radius);
}

// Paints from back to front: sky, stars, glow, rays, orbits, crystal, mountains, glints. Each
// layer covers the ones before it, so their order decides what is seen.
QImage PaintPicture(int Scale) {
    QImage Picture(PictureWidth * Scale, PictureHeight * Scale,
                   QImage::Format_ARGB32_Premultiplied);
    // The painter draws in the picture's own pixels whatever the scale.
    Picture.setDevicePixelRatio(Scale);
    // Opened after the pixel ratio is set, so that the painter takes it into account: at scale 2,
    // x = 418 falls at pixel 836.
    QPainter Painter(&Picture);
    Painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient Sky(0, 0, 0, PictureHeight);
    Sky.setColorAt(0, NightBlue);
    Sky.setColorAt(1, DeepNight);
    // A new QImage holds undefined pixels. This fill covers the whole picture, so no separate
    // clearing is needed.
    Painter.fillRect(QRectF(0, 0, PictureWidth, PictureHeight), Sky);

    TSparkleSource Random;
    Painter.setPen(Qt::NoPen);
    for (int Star = 0; Star < 160; ++Star) {
        // Stars keep to the top 80 percent, above y = 424.8. Their radius runs from 0.4 to just
        // under 1.7 and their alpha from 60 to 219.
        const QPointF Place(Random.Next() * PictureWidth, Random.Next() * PictureHeight * 0.8);
        const double Size = 0.4 + Random.Next() * 1.3;
        Painter.setBrush(QColor(255, 255, 255, 60 + int(Random.Next() * 160)));
        Painter.drawEllipse(Place, Size, Size);
    }

    // The common centre of the glows, rays, orbits, crystal and glints; moving it moves them all
    // together.
    const QPointF Heart(PictureWidth * 0.52, PictureHeight * 0.42);
    PaintGlow(Painter, Heart, 210, QColor(Glow.red(), Glow.green(), Glow.blue(), 110));
    PaintGlow(Painter, Heart, 90, QColor(160, 220, 255, 120));

    // Rays behind the crystal, alternating in the run's two line colours.
    for (int Ray = 0; Ray < 24; ++Ray) {
        // The rays stand 15 degrees apart, and the 0.07 radians turn them off the axes. Colour
        // goes round three values while reach and opacity go round two, so the pattern repeats
        // every 6 rays and closes evenly after 24. Ray 0 is green, 240 long with alpha 70; ray 3
        // is green again, but 190 long with alpha 40.
        const double Angle = 2 * Pi * Ray / 24 + 0.07;
        const double Spread = 0.035;
        const double Reach = Ray % 2 ? 190 : 240;
        QColor Colour = Ray % 3 == 0 ? SuccessGreen : (Ray % 3 == 1 ? FailureYellow : Glow);
        Colour.setAlpha(Ray % 2 ? 40 : 70);
        QPainterPath Beam;
        Beam.moveTo(Heart);
        Beam.lineTo(Heart + Reach * QPointF(std::cos(Angle - Spread), std::sin(Angle - Spread)));
        Beam.lineTo(Heart + Reach * QPointF(std::cos(Angle + Spread), std::sin(Angle + Spread)));
        Beam.closeSubpath();
        Painter.setBrush(Colour);
        Painter.drawPath(Beam);
    }

    // Orbits: the levels the crystal climbs through.
    Painter.setBrush(Qt::NoBrush);
    for (int Ring = 0; Ring < 3; ++Ring) {
        Painter.setPen(QPen(QColor(170, 200, 255, 110 - Ring * 25), 1.6));
        // Without the save and restore, each ring's shift and turn would add to those of the ring
        // before. The half-axes go 150 by 42, 132 by 36 and 114 by 30, at -18, 4 and 26 degrees.
        Painter.save();
        Painter.translate(Heart);
        Painter.rotate(-18 + Ring * 22);
        Painter.drawEllipse(QPointF(0, 0), 150 - Ring * 18, 42 - Ring * 6);
        Painter.restore();
    }

    PaintCrystal(Painter, Heart, 96, 250);

    // Mountains along the bottom, the furthest ones lighter.
    for (int Range = 0; Range < 3; ++Range) {
        QPainterPath Ridge;
        // Each range starts lower than the last, at about y = 393, 435 and 478, and is painted
        // over it, so the nearest comes last.
        const double Base = PictureHeight * (0.74 + Range * 0.08);
        Ridge.moveTo(0, PictureHeight);
        Ridge.lineTo(0, Base);
        // Each step adds a summit and then the dip to its right, at 35 percent of the summit's
        // height. The first summit lies left of the picture, at x = -26.125, so the ridge runs on
        // past the edge; the last dip falls exactly on the right edge.
        for (int Peak = 0; Peak <= 8; ++Peak) {
            const double X = PictureWidth * Peak / 8.0;
            const double Height = 20 + Random.Next() * (60 - Range * 12);
            Ridge.lineTo(X - PictureWidth / 16.0, Base - Height);
            Ridge.lineTo(X, Base - Height * 0.35);
        }
        Ridge.lineTo(PictureWidth, PictureHeight);
        Ridge.closeSubpath();
        // Gives 40, 27 and 14, so the ranges darken towards the viewer: the first is (20, 24, 70),
        // the last (7, 11, 44).
        const int Shade = 40 - Range * 13;
        Painter.setPen(Qt::NoPen);
        Painter.setBrush(QColor(Shade / 2, Shade / 2 + 4, Shade + 30));
        Painter.drawPath(Ridge);
    }

    for (int Glint = 0; Glint < 14; ++Glint) {
        const double Angle = Random.Next() * 2 * Pi;
        const double Distance = 60 + Random.Next() * 150;
        // The 0.8 flattens the ring of glints, which lie 60 to 210 from the centre before it is
        // applied. The pen is still off from the mountains, so the sparkles have no outline.
        const QPointF Place = Heart + Distance * QPointF(std::cos(Angle), std::sin(Angle) * 0.8);
        Painter.setBrush(QColor(255, 255, 255, 150 + int(Random.Next() * 100)));
        Painter.drawPath(Sparkle(Place, 4 + Random.Next() * 9));
    }
    return Picture;
}

QImage PaintIcon(int Size) {
    QImage Icon(Size, Size, QImage::Format_ARGB32_Premultiplied);
    // The corners outside the rounded tile are never painted, so they must be cleared to stay
    // transparent.
    Icon.fill(Qt::transparent);
    QPainter Painter(&Icon);
    Painter.setRenderHint(QPainter::Antialiasing);
    // From here on all lengths are in grid units, pen widths included: at size 16 the tile's
    // 4-unit border is a quarter of a pixel wide.
    Painter.scale(double(Size) / IconGrid, double(Size) / IconGrid);

    // The margin of 8 holds the outer half of the border, which reaches 2 units beyond the tile.
    const QRectF Tile(8, 8, IconGrid - 16, IconGrid - 16);
    QLinearGradient Back(Tile.topLeft(), Tile.bottomRight());
    Back.setColorAt(0, NightBlue.lighter(140));
    Back.setColorAt(1, DeepNight);
    Painter.setPen(QPen(QColor(150, 180, 255), 4));
    Painter.setBrush(Back);
    Painter.drawRoundedRect(Tile, 44, 44);

    const QPointF Heart(IconGrid * 0.47, IconGrid * 0.52);
    PaintGlow(Painter, Heart, 100, QColor(Glow.red(), Glow.green(), Glow.blue(), 150));
    PaintCrystal(Painter, Heart, 80, 180);

    // A green "+": the success of a refinement.
    const QPointF Plus(IconGrid * 0.76, IconGrid * 0.27);
    Painter.setPen(QPen(QColor(0, 60, 0), 8, Qt::SolidLine, Qt::RoundCap));
    Painter.drawLine(Plus - QPointF(24, 0), Plus + QPointF(24, 0));
    Painter.drawLine(Plus - QPointF(0, 24), Plus + QPointF(0, 24));
    Painter.setPen(QPen(SuccessGreen, 12, Qt::SolidLine, Qt::RoundCap));
    Painter.drawLine(Plus - QPointF(22, 0), Plus + QPointF(22, 0));
    Painter.drawLine(Plus - QPointF(0, 22), Plus + QPointF(0, 22));

    Painter.setPen(Qt::NoPen);
    Painter.setBrush(Qt::white);
    Painter.drawPath(Sparkle(QPointF(IconGrid * 0.27, IconGrid * 0.25), 16));
    return Icon;
}

// The picture at the installer's side, at the bottom of the space, the sky
// above it carried on to the top.
QImage PaintInstallerSide() {
    QImage Side(InstallerSideWidth, InstallerSideHeight, QImage::Format_RGB32);
    Side.fill(NightBlue);
    // From the finest painting down, drawn pixel for pixel.
    QImage Picture = PaintPicture(LargestPictureScale)
                         .scaledToWidth(InstallerSideWidth, Qt::SmoothTransformation);
    Picture.setDevicePixelRatio(1);
    QPainter Painter(&Side);
    Painter.setRenderHint(QPainter::Antialiasing);
    const int Top = InstallerSideHeight - Picture.height();
    Painter.drawImage(0, Top, Picture);
    TSparkleSource Random;
    Painter.setPen(Qt::NoPen);
    for (int Star = 0; Star < 30; ++Star) {
        const QPointF Place(Random.Next() * InstallerSideWidth, Random.Next() * Top);
        const double Size = 0.3 + Random.Next() * 0.8;
        Painter.setBrush(QColor(255, 255, 255, 60 + int(Random.Next() * 160)));
        Painter.drawEllipse(Place, Size, Size);
    }
    return Side;
}

bool WriteWindowsIcon(const QString& File) {
    std::vector<QImage> Sizes;
    for (const int Size : WindowsIconSizes)
        Sizes.push_back(PaintIcon(Size));
    const QByteArray Icon = WindowsIconFile(Sizes);
    QFile Out(File);
    return !Icon.isEmpty() && Out.open(QIODevice::WriteOnly) && Out.write(Icon) == Icon.size() &&
           Out.flush();
}

// 1 for "picture", N for "picture@<N>x", 0 for anything else.
int PictureScale(const char* What) {
    if (std::strcmp(What, "picture") == 0)
        return 1;
    int Scale = 0;
    char After = 0;
    // Scale 1 goes only by the name "picture": "picture@1x" gives 0, as does any scale above the
    // largest.
    if (std::sscanf(What, "picture@%dx%c", &Scale, &After) == 1 && Scale >= 2 &&
        Scale <= LargestPictureScale)
        return Scale;
    return 0;
}

} // namespace

int main(int Count, char** Arguments) {
    if (Count != 3) {
        std::fprintf(stderr, "usage: paint-assets picture|picture@<N>x|<icon size> <file.png>\n"
                             "       paint-assets windows-icon <file.ico>\n"
                             "       paint-assets installer-side <file.bmp>\n");
        return 2;
    }
    const QString File = QString::fromLocal8Bit(Arguments[2]);
    bool Written = false;
    if (std::strcmp(Arguments[1], "windows-icon") == 0) {
        Written = WriteWindowsIcon(File);
    } else if (std::strcmp(Arguments[1], "installer-side") == 0) {
        Written = PaintInstallerSide().save(File, "BMP");
    } else {
        const int IconSize = std::atoi(Arguments[1]);
        const int Scale = PictureScale(Arguments[1]);
        if (Scale == 0 && (IconSize < SmallestIcon || IconSize > LargestIcon)) {
            std::fprintf(stderr, "paint-assets: no such image: %s\n", Arguments[1]);
            return 2;
        }
        Written = (Scale > 0 ? PaintPicture(Scale) : PaintIcon(IconSize)).save(File, "PNG");
    }
    if (!Written) {
        std::fprintf(stderr, "paint-assets: cannot write %s\n", Arguments[2]);
        return 1;
    }
    return 0;
}
