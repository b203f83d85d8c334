#include "tools/paint-assets/IconFile.h"

#include <QBuffer>

#include <cstdint>
#include <set>

namespace {

constexpr int LargestSide = 256;
constexpr int HeaderBytes = 6;
constexpr int EntryBytes = 16;
constexpr int BitmapHeaderBytes = 40;
constexpr std::uint16_t IconResource = 1;

void PutWord(QByteArray& Out, std::uint16_t Value) {
    Out.append(char(Value & 0xFF));
    Out.append(char(Value >> 8));
}

void PutLong(QByteArray& Out, std::uint32_t Value) {
    PutWord(Out, std::uint16_t(Value & 0xFFFF));
    PutWord(Out, std::uint16_t(Value >> 16));
}

QByteArray PngOf(const QImage& Image) {
    QByteArray Png;
    QBuffer Buffer(&Png);
    Buffer.open(QIODevice::WriteOnly);
    if (!Image.save(&Buffer, "PNG"))
        return {};
    return Png;
}

// A bitmap as icons keep them: its header gives twice the height, for the
// colours and the mask below each other; rows from the bottom up, colours as
// blue, green, red and alpha, the mask one bit a pixel set where nothing is
// painted, each mask row filled to 32 bits.
QByteArray BitmapOf(const QImage& Image) {
    const QImage Pixels = Image.convertToFormat(QImage::Format_ARGB32);
    const int Side = Pixels.width();
    const int MaskRowBytes = (Side + 31) / 32 * 4;
    QByteArray Out;
    PutLong(Out, BitmapHeaderBytes);
    PutLong(Out, std::uint32_t(Side));
    PutLong(Out, std::uint32_t(2 * Side));
    PutWord(Out, 1);  // planes
    PutWord(Out, 32); // bits a pixel
    PutLong(Out, 0);  // no compression
    PutLong(Out, std::uint32_t(Side * Side * 4 + MaskRowBytes * Side));
    for (int Unused = 0; Unused < 4; ++Unused) // resolution and palette
        PutLong(Out, 0);
    for (int Y = Side - 1; Y >= 0; --Y) {
        const QRgb* Row = reinterpret_cast<const QRgb*>(Pixels.constScanLine(Y));
        for (int X = 0; X < Side; ++X) {
            Out.append(char(qBlue(Row[X])));
            Out.append(char(qGreen(Row[X])));
            Out.append(char(qRed(Row[X])));
            Out.append(char(qAlpha(Row[X])));
        }
    }
    for (int Y = Side - 1; Y >= 0; --Y) {
        const QRgb* Row = reinterpret_cast<const QRgb*>(Pixels.constScanLine(Y));
        QByteArray Mask(MaskRowBytes, '\0');
        for (int X = 0; X < Side; ++X)
            if (qAlpha(Row[X]) == 0)
                Mask[X / 8] = char(Mask[X / 8] | (0x80 >> (X % 8)));
        Out.append(Mask);
    }
    return Out;
}

} // namespace

QByteArray WindowsIconFile(const std::vector<QImage>& Images) {
    std::set<int> Sides;
    std::vector<QByteArray> Stored;
    for (const QImage& Image : Images) {
        const int Side = Image.width();
        if (Image.isNull() || Image.height() != Side || Side > LargestSide ||
            !Sides.insert(Side).second)
            return {};
        Stored.push_back(Side == LargestSide ? PngOf(Image) : BitmapOf(Image));
        if (Stored.back().isEmpty())
            return {};
    }
    if (Stored.empty())
        return {};

    QByteArray Out;
    PutWord(Out, 0);
    PutWord(Out, IconResource);
    PutWord(Out, std::uint16_t(Stored.size()));
    std::uint32_t Offset = HeaderBytes + EntryBytes * std::uint32_t(Stored.size());
    for (std::size_t I = 0; I < Stored.size(); ++I) {
        const int Side = Images[I].width();
        // A side of 256 is written as 0: the entry has one byte for it.
        Out.append(char(Side == LargestSide ? 0 : Side));
        Out.append(char(Side == LargestSide ? 0 : Side));
        Out.append('\0'); // no palette
        Out.append('\0');
        PutWord(Out, 1);
        PutWord(Out, 32);
        PutLong(Out, std::uint32_t(Stored[I].size()));
        PutLong(Out, Offset);
        Offset += std::uint32_t(Stored[I].size());
    }
    for (const QByteArray& Data : Stored)
        Out.append(Data);
    return Out;
}
