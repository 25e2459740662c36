#include "platform/Picture.h"

#include <algorithm>

#include "platform/FileBytes.h"
#include "platform/PictureCodecs.h"
#include "platform/PictureLimits.h"

bool CxImage::Fail(const std::string& error)
{
    m_lastError = error;
    m_image = QImage();
    return false;
}

bool CxImage::CreateFromHBITMAP(const QImage& bitmap)
{
    m_lastError.clear();
    if (bitmap.isNull())
        return Fail("no bitmap");
    if (!PictureSizeAllowed(bitmap.width(), bitmap.height()))
        return Fail("picture size not allowed");
    QImage image;
    switch (bitmap.format()) {
    case QImage::Format_Indexed8:
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        image = bitmap.convertToFormat(QImage::Format_Indexed8);
        break;
    case QImage::Format_Grayscale8:
        image = bitmap;
        break;
    default:
        image = kvl_picture::ToCodecFormat(bitmap);
        break;
    }
    if (image.isNull())
        return Fail("not enough memory for the picture");
    m_image = image;
    return true;
}

bool CxImage::IsGrayScale() const
{
    if (m_image.format() == QImage::Format_Grayscale8)
        return true;
    if (m_image.format() != QImage::Format_Indexed8 || m_image.colorCount() == 0)
        return false;
    const QList<QRgb> table = m_image.colorTable();
    for (qsizetype i = 0; i < table.size(); ++i) {
        if (qRed(table[i]) != i || qGreen(table[i]) != i || qBlue(table[i]) != i)
            return false;
    }
    return true;
}

WORD CxImage::GetBpp() const
{
    if (m_image.isNull())
        return 0;
    return m_image.format() == QImage::Format_RGB888 ? 24 : 8;
}

bool CxImage::IncreaseBpp(DWORD bpp)
{
    if (bpp != 24 || m_image.isNull())
        return false;
    if (m_image.format() == QImage::Format_RGB888)
        return true;
    QImage raised = m_image.convertToFormat(QImage::Format_RGB888);
    if (raised.isNull())
        return Fail("not enough memory for the picture");
    m_image = raised;
    return true;
}

void CxImage::SetJpegQuality(BYTE quality)
{
    m_jpegQuality = std::clamp<BYTE>(quality, 1, 100);
}

bool CxImage::Load(const CString& path, int format)
{
    std::vector<BYTE> bytes;
    std::string error;
    if (!ReadFileBytes(path, kMaxPictureFileBytes, bytes, error))
        return Fail(error);
    return Decode(bytes, format);
}

bool CxImage::Decode(std::span<const BYTE> data, int format)
{
    m_lastError.clear();
    QImage image;
    std::string error;
    switch (format) {
    case CXIMAGE_FORMAT_PNG: error = kvl_picture::DecodePng(data, image); break;
    case CXIMAGE_FORMAT_JPG: error = kvl_picture::DecodeJpeg(data, image); break;
    case CXIMAGE_FORMAT_TIF: error = kvl_picture::DecodeTiff(data, image); break;
    case CXIMAGE_FORMAT_TGA: error = kvl_picture::DecodeTga(data, image); break;
    case CXIMAGE_FORMAT_PCX: error = kvl_picture::DecodePcx(data, image); break;
    case CXIMAGE_FORMAT_GIF: error = kvl_picture::DecodeGif(data, image); break;
    default: error = "the format " + std::to_string(format) + " cannot be read"; break;
    }
    if (!error.empty())
        return Fail(error);
    m_image = image;
    return true;
}

bool CxImage::Encode(std::vector<BYTE>& out, int format)
{
    out.clear();
    if (m_image.isNull()) {
        m_lastError = "no picture";
        return false;
    }
    // Palette pictures are written as grey when their palette is the grey
    // ramp, else in full colour.
    const QImage image = IsGrayScale() ? m_image.convertToFormat(QImage::Format_Grayscale8)
                                       : kvl_picture::ToCodecFormat(m_image);
    if (image.isNull()) {
        m_lastError = "not enough memory for the picture";
        return false;
    }
    std::string error;
    switch (format) {
    case CXIMAGE_FORMAT_PNG: error = kvl_picture::EncodePng(image, out); break;
    case CXIMAGE_FORMAT_JPG: error = kvl_picture::EncodeJpeg(image, m_jpegQuality, out); break;
    case CXIMAGE_FORMAT_TIF: error = kvl_picture::EncodeTiff(image, out); break;
    case CXIMAGE_FORMAT_TGA: error = kvl_picture::EncodeTga(image, out); break;
    case CXIMAGE_FORMAT_PCX: error = kvl_picture::EncodePcx(image, out); break;
    default: error = "the format " + std::to_string(format) + " cannot be written"; break;
    }
    if (!error.empty()) {
        out.clear();
        m_lastError = error;
        return false;
    }
    m_lastError.clear();
    return true;
}

bool CxImage::Save(const CString& path, int format)
{
    std::vector<BYTE> bytes;
    if (!Encode(bytes, format))
        return false;
    std::string error;
    if (!WriteFileBytes(path, bytes, error)) {
        m_lastError = error;
        return false;
    }
    return true;
}
