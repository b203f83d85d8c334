// The icon file as Qt's own icon reader reads it: every size, every pixel,
// and the mask of what is not painted.

#include "tools/paint-assets/IconFile.h"

#include <QBuffer>
#include <QColor>
#include <QImageReader>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A square of its own pattern a size: colours that differ by position,
// a transparent corner and a half-transparent band.
QImage Pattern(int Side) {
    QImage Image(Side, Side, QImage::Format_ARGB32);
    for (int Y = 0; Y < Side; ++Y)
        for (int X = 0; X < Side; ++X) {
            const int Alpha = X < Side / 4 && Y < Side / 4 ? 0 : (Y % 3 == 0 ? 128 : 255);
            Image.setPixel(X, Y, qRgba((X * 7 + Side) % 256, (Y * 13) % 256, (X + Y) % 256, Alpha));
        }
    return Image;
}

std::vector<QImage> ReadIcons(QByteArray File) {
    QBuffer Buffer(&File);
    Buffer.open(QIODevice::ReadOnly);
    QImageReader Reader(&Buffer, "ico");
    std::vector<QImage> Images;
    const int Count = Reader.imageCount();
    for (int I = 0; I < Count; ++I) {
        EXPECT_TRUE(Reader.jumpToImage(I));
        Images.push_back(Reader.read().convertToFormat(QImage::Format_ARGB32));
    }
    return Images;
}

// Equal where painted; where nothing is painted only the transparency
// counts. Qt's reader holds half-transparent pixels premultiplied, which
// may move their colours by one.
bool SamePixel(QRgb Got, QRgb Want) {
    if (qAlpha(Got) != qAlpha(Want))
        return false;
    if (qAlpha(Want) == 0 || Got == Want)
        return true;
    const int Slack = qAlpha(Want) == 255 ? 0 : 1;
    return std::abs(qRed(Got) - qRed(Want)) <= Slack &&
           std::abs(qGreen(Got) - qGreen(Want)) <= Slack &&
           std::abs(qBlue(Got) - qBlue(Want)) <= Slack;
}

void ExpectSamePixels(const QImage& Read, const QImage& Written) {
    ASSERT_EQ(Read.size(), Written.size());
    int Differing = 0;
    for (int Y = 0; Y < Written.height(); ++Y)
        for (int X = 0; X < Written.width(); ++X)
            Differing += !SamePixel(Read.pixel(X, Y), Written.pixel(X, Y));
    EXPECT_EQ(Differing, 0) << "at " << Written.width() << " pixels";
}

TEST(WindowsIconFile, HoldsEverySizeAsItWasPainted) {
    const std::vector<int> Sides{16, 20, 32, 48, 256};
    std::vector<QImage> Written;
    for (const int Side : Sides)
        Written.push_back(Pattern(Side));
    const QByteArray File = WindowsIconFile(Written);
    ASSERT_FALSE(File.isEmpty());

    const std::vector<QImage> Read = ReadIcons(File);
    ASSERT_EQ(Read.size(), Sides.size());
    for (std::size_t I = 0; I < Sides.size(); ++I)
        ExpectSamePixels(Read[I], Written[I]);
    // The largest as PNG, the others as bitmaps.
    EXPECT_NE(File.indexOf("\x89PNG"), -1);
    EXPECT_EQ(File.count("\x89PNG"), 1);
}

TEST(WindowsIconFile, RefusesWhatAnIconCannotHold) {
    const struct {
        const char* What;
        std::vector<QImage> Images;
    } Cases[] = {
        {"no image", {}},
        {"not square", {QImage(16, 32, QImage::Format_ARGB32)}},
        {"over 256 pixels", {Pattern(512)}},
        {"one size twice", {Pattern(32), Pattern(32)}},
        {"an empty image", {Pattern(16), QImage()}},
    };
    for (const auto& Case : Cases)
        EXPECT_TRUE(WindowsIconFile(Case.Images).isEmpty()) << Case.What;
}

} // namespace
