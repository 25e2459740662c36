/*
 * Gives the format readers and writers their common ground: images in the two pixel layouts they
 * work with, and the texts for refused sizes. NewImage makes the target once a reader knows its
 * size, and ToCodecFormat brings a finished image of another layout into one of the two. Nothing
 * is kept between calls.
 */
#include "platform/PictureCodecs.h"

#include "platform/PictureLimits.h"

namespace kvl_picture {

std::string SizeBeyondBytes(const char* format, std::int64_t width, std::int64_t height, std::size_t bytes)
{
    return std::string(format) + ": a picture of " + std::to_string(width) + " x " + std::to_string(height) +
           " cannot come from " + std::to_string(bytes) + " bytes";
}

std::string NewImage(std::int64_t width, std::int64_t height, QImage::Format format, QImage& out)
{
    // The size is tested as 64-bit numbers, so the casts to int below cannot cut it.
    if (!PictureSizeAllowed(width, height))
        return "picture size " + std::to_string(width) + " x " + std::to_string(height) + " not allowed";
    out = QImage(static_cast<int>(width), static_cast<int>(height), format);
    if (out.isNull())
        return "not enough memory for the picture";
    return {};
}

QImage ToCodecFormat(const QImage& image)
{
    if (image.format() == QImage::Format_Grayscale8 || image.format() == QImage::Format_RGB888)
        return image;
    if (image.hasAlphaChannel()) {
        QImage onWhite(image.size(), QImage::Format_RGB888);
        if (onWhite.isNull())
            return onWhite;
        // ARGB32 holds colours not yet multiplied by their alpha, which is what OnWhite expects.
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < argb.height(); ++y) {
            const auto* src = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            BYTE* dst = onWhite.scanLine(y);
            for (int x = 0; x < argb.width(); ++x) {
                const int a = qAlpha(src[x]);
                dst[3 * x] = OnWhite(qRed(src[x]), a);
                dst[3 * x + 1] = OnWhite(qGreen(src[x]), a);
                dst[3 * x + 2] = OnWhite(qBlue(src[x]), a);
            }
        }
        return onWhite;
    }
    return image.convertToFormat(QImage::Format_RGB888);
}

} // namespace kvl_picture
