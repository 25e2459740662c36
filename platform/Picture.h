#pragma once
// The imaging kit: a picture in memory that is made from a device-dependent
// bitmap or read from a file, and written to a file in a format. Its pixels
// are 8-bit palette indices (with the palette), 8-bit grey or 24-bit RGB.
// The formats are PNG, JPEG (with a quality), TIFF, TGA, PCX and, for
// reading only, GIF. A device-dependent bitmap is a QImage in the screen's
// terms: indexed pictures keep their colour table, everything else is RGB.
#include <QImage>
#include <span>
#include <string>
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"

// Format identifiers.
constexpr int CXIMAGE_FORMAT_UNKNOWN = 0;
constexpr int CXIMAGE_FORMAT_BMP = 1;
constexpr int CXIMAGE_FORMAT_GIF = 2;
constexpr int CXIMAGE_FORMAT_JPG = 3;
constexpr int CXIMAGE_FORMAT_PNG = 4;
constexpr int CXIMAGE_FORMAT_TIF = 6;
constexpr int CXIMAGE_FORMAT_TGA = 7;
constexpr int CXIMAGE_FORMAT_PCX = 8;

// The longest picture file read.
constexpr std::uint64_t kMaxPictureFileBytes = std::uint64_t{256} << 20;

class CxImage {
public:
    CxImage() = default;

    // The picture of the bitmap at its own depth: palette pictures with their
    // colour table (at most 256 entries), grey pictures grey, others 24-bit.
    // False (and nothing held) for a null or over-large bitmap.
    bool CreateFromHBITMAP(const QImage& bitmap);
    // Reads a file or bytes of the format; false with GetLastError set when
    // they cannot be read, and nothing held.
    bool Load(const CString& path, int format);
    bool Decode(std::span<const BYTE> data, int format);

    bool IsValid() const { return !m_image.isNull(); }
    // A palette picture whose every entry i is the grey (i, i, i), or a grey picture.
    bool IsGrayScale() const;
    // 8, 24
    WORD GetBpp() const;
    int GetWidth() const { return m_image.width(); }
    int GetHeight() const { return m_image.height(); }
    // Raises the depth to 24 bits; only 24 is taken, and a depth already as
    // high stays.
    bool IncreaseBpp(DWORD bpp);
    // 1 to 100 (values outside are brought inside); 75 until set.
    void SetJpegQuality(BYTE quality);
    BYTE GetJpegQuality() const { return m_jpegQuality; }

    // Writes the whole file or nothing (an existing file stays as it was);
    // false with GetLastError set when nothing was written.
    bool Save(const CString& path, int format);
    bool Encode(std::vector<BYTE>& out, int format);

    // The picture as a device-dependent bitmap (null when there is none).
    QImage MakeBitmap() const { return m_image; }
    void Destroy() { m_image = QImage(); }
    const std::string& GetLastError() const { return m_lastError; }

private:
    bool Fail(const std::string& error);

    QImage m_image; // Format_Indexed8, Format_Grayscale8 or Format_RGB888
    BYTE m_jpegQuality = 75;
    std::string m_lastError;
};
