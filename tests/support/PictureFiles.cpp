/*
 * Produces sample pictures for tests, as a packed bitmap in memory and as files named x with the
 * ending of their format. The bitmap formats share one computed gradient, while the GIF is a fixed
 * byte table whatever size is asked for and the metafile is recorded from drawing calls. A failed
 * assertion returns from WriteTestPictureFiles at once, so the files after it are not written.
 */
#include "support/PictureFiles.h"

#include <QImage>
#include <fstream>
#include <gtest/gtest.h>

#include "document/PackedDib.h"
#include "platform/Archive.h"
#include "platform/MetaFileDC.h"
#include "platform/Picture.h"

namespace kvltest {

namespace {

// Red rises from left to right and green from top to bottom, so a flipped or mirrored picture can
// be told apart. At width 5, column 2 has red 255 * 2 / 4 = 127; the lower bound of 1 avoids
// dividing by zero for a single row or column.
QImage GradientImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(255 * x / std::max(width - 1, 1), 255 * y / std::max(height - 1, 1), 90));
    return image;
}

// A GIF of one white pixel.
const unsigned char kOnePixelGif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80,
                                      0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x21, 0xF9, 0x04,
                                      0x01, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01,
                                      0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};

} // namespace

HGLOBAL PackedTestBitmap(int width, int height) { return BitmapToPackedDIB(GradientImage(width, height), nullptr); }

void WriteTestPictureFiles(const std::string& folder, int width, int height)
{
    const std::string base = folder + "/x.";
    {
        CFile file;
        ASSERT_TRUE(file.Open(CString((base + "bmp").c_str()), CFile::modeCreate | CFile::modeWrite));
        HGLOBAL dib = PackedTestBitmap(width, height);
        ASSERT_TRUE(WriteBmpFile(dib.get(), file));
    }
    CxImage image;
    ASSERT_TRUE(image.CreateFromHBITMAP(GradientImage(width, height)));
    const std::pair<const char*, int> formats[] = {{"jpg", CXIMAGE_FORMAT_JPG}, {"tif", CXIMAGE_FORMAT_TIF},
                                                   {"png", CXIMAGE_FORMAT_PNG}, {"tga", CXIMAGE_FORMAT_TGA},
                                                   {"pcx", CXIMAGE_FORMAT_PCX}};
    for (const auto& [ending, format] : formats)
        ASSERT_TRUE(image.Save(CString((base + ending).c_str()), format)) << ending;
    std::ofstream gif(base + "gif", std::ios::binary);
    gif.write(reinterpret_cast<const char*>(kOnePixelGif), sizeof kOnePixelGif);
    gif.close();
    // The frame is in hundredths of a millimetre at 96 dots an inch: 96 pixels give 2540, which is
    // one inch.
    CMetaFileDC recorder(CRect(0, 0, width * 2540 / 96, height * 2540 / 96), CSize(width, height), CString("test"));
    recorder.SelectObject(CBrush(RGB(200, 30, 30)));
    recorder.Ellipse(1, 1, width - 1, height - 1);
    recorder.MoveTo(0, 0);
    recorder.LineTo(width, height);
    recorder.TextOut(2, 2, CString("κ"));
    std::string error;
    ASSERT_TRUE(recorder.Close()->SaveToFile(CString((base + "emf").c_str()), error)) << error;
}

} // namespace kvltest
