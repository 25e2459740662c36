#pragma once
// The pictures the imaging tests write and read: a 48 x 32 picture of four
// 24 x 16 blocks (red, green / blue, white), large enough that JPEG keeps the
// block centres, and a grey ramp.
#include <QImage>

#include "platform/Picture.h"
#include "support/ImageMagick.h"

namespace kvltest {

constexpr int kBlocksWidth = 48;
constexpr int kBlocksHeight = 32;

inline QImage BlocksImage()
{
    QImage image(kBlocksWidth, kBlocksHeight, QImage::Format_RGB32);
    for (int y = 0; y < kBlocksHeight; ++y)
        for (int x = 0; x < kBlocksWidth; ++x) {
            const bool left = x < kBlocksWidth / 2;
            const bool top = y < kBlocksHeight / 2;
            image.setPixel(x, y, top ? (left ? qRgb(255, 0, 0) : qRgb(0, 255, 0))
                                     : (left ? qRgb(0, 0, 255) : qRgb(255, 255, 255)));
        }
    return image;
}

// The block colours at the block centres.
struct BlockProbe {
    int x, y;
    RgbPixel colour;
};
inline const BlockProbe kBlockProbes[] = {
    {12, 8, {255, 0, 0}}, {36, 8, {0, 255, 0}}, {12, 24, {0, 0, 255}}, {36, 24, {255, 255, 255}}};

// A palette picture whose entry i is grey i; pixel (x, y) = 4x + y.
inline QImage GreyRampImage()
{
    QImage image(40, 20, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < 256; ++i)
        table.push_back(qRgb(i, i, i));
    image.setColorTable(table);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.scanLine(y)[x] = static_cast<uchar>(4 * x + y);
    return image;
}

inline bool Near(const RgbPixel& a, const RgbPixel& b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline RgbPixel PixelOf(const QImage& image, int x, int y)
{
    const QRgb c = image.pixel(x, y);
    return {qRed(c), qGreen(c), qBlue(c)};
}

struct FormatCase {
    const char* extension;
    int format;
    int tolerance; // 0: lossless
};
inline const FormatCase kWrittenFormats[] = {
    {"png", CXIMAGE_FORMAT_PNG, 0}, {"jpg", CXIMAGE_FORMAT_JPG, 24}, {"tif", CXIMAGE_FORMAT_TIF, 0},
    {"tga", CXIMAGE_FORMAT_TGA, 0}, {"pcx", CXIMAGE_FORMAT_PCX, 0},
};

} // namespace kvltest
