#pragma once
// The picture file codecs behind CxImage. Each works between the bytes of a
// whole file and an image of two formats only: QImage::Format_Grayscale8 or
// QImage::Format_RGB888. Readers turn palette pictures into RGB and put white
// behind transparent parts; every size a file gives is checked
// (PictureSizeAllowed, and against the bytes there are) before it is used.
// Each function returns an empty string on success, else what was wrong.
#include <QImage>
#include <span>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace kvl_picture {

using Bytes = std::vector<BYTE>;
using Data = std::span<const BYTE>;

std::string EncodePng(const QImage& image, Bytes& out);
std::string DecodePng(Data data, QImage& out);
// quality 1 to 100.
std::string EncodeJpeg(const QImage& image, int quality, Bytes& out);
std::string DecodeJpeg(Data data, QImage& out);
std::string EncodeTiff(const QImage& image, Bytes& out);
std::string DecodeTiff(Data data, QImage& out);
std::string EncodeTga(const QImage& image, Bytes& out);
std::string DecodeTga(Data data, QImage& out);
std::string EncodePcx(const QImage& image, Bytes& out);
std::string DecodePcx(Data data, QImage& out);
std::string DecodeGif(Data data, QImage& out);

// The message for a picture whose declared size is more than its coded
// bytes can give.
std::string SizeBeyondBytes(const char* format, std::int64_t width, std::int64_t height, std::size_t bytes);

// An image of the size in one of the two formats; an error when the size is
// not allowed or the memory cannot be had.
std::string NewImage(std::int64_t width, std::int64_t height, QImage::Format format, QImage& out);
// A colour with alpha (0 transparent, 255 opaque) put on white.
inline BYTE OnWhite(int value, int alpha)
{
    return static_cast<BYTE>((value * alpha + 255 * (255 - alpha) + 127) / 255);
}
// Grey pictures stay grey; anything else becomes RGB888, on white.
QImage ToCodecFormat(const QImage& image);

} // namespace kvl_picture
