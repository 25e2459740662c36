// What a picture file declares is checked against the bytes that follow:
// the colour map of a TGA file (its entry size and every index into it), the
// picture size of JPEG and TIFF files against what their coded bytes can
// give. Files within these bounds still read, however well they compress.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PictureTestImages.h"
#include "platform/PictureBytes.h"
#include "platform/PictureCodecs.h"

namespace {

using namespace kvltest;
using kvl_picture::GetDword;
using kvl_picture::GetWord;
using kvl_picture::PutDword;
using kvl_picture::PutWord;

struct TgaFields {
    int type;
    int mapType = 0;
    int mapFirst = 0;
    int mapLength = 0;
    int entryBits = 0;
    int depth = 24;
};

// A 1 x 1 TGA file, rows from the top: the header, the map bytes, the pixel.
std::vector<BYTE> TgaFile(const TgaFields& f, const std::vector<BYTE>& map, const std::vector<BYTE>& pixel)
{
    std::vector<BYTE> bytes(18, 0);
    bytes[1] = static_cast<BYTE>(f.mapType);
    bytes[2] = static_cast<BYTE>(f.type);
    PutWord(&bytes[3], static_cast<unsigned>(f.mapFirst));
    PutWord(&bytes[5], static_cast<unsigned>(f.mapLength));
    bytes[7] = static_cast<BYTE>(f.entryBits);
    PutWord(&bytes[12], 1);
    PutWord(&bytes[14], 1);
    bytes[16] = static_cast<BYTE>(f.depth);
    bytes[17] = 0x20;
    bytes.insert(bytes.end(), map.begin(), map.end());
    bytes.insert(bytes.end(), pixel.begin(), pixel.end());
    // A copy holds exactly its bytes: the sanitizer sees a read past them.
    return std::vector<BYTE>(bytes.begin(), bytes.end());
}

TEST(TgaColourMap, EntrySizesAndIndicesAreCheckedAgainstTheMap)
{
    const struct {
        const char* what;
        std::vector<BYTE> bytes;
        bool reads;
        RgbPixel pixel;
    } cases[] = {
        // A true-colour file may carry a map it does not use: skipped, whatever its entries.
        {"an unused map of 8-bit entries", TgaFile({2, 1, 0, 1, 8}, {0x55}, {0, 0, 255}), true, {255, 0, 0}},
        {"an unused map of 8-bit entries ending the file", TgaFile({2, 1, 0, 1, 8}, {0x55}, {}), false, {}},
        {"an unused map of 40-bit entries", TgaFile({2, 1, 0, 1, 40}, {1, 2, 3, 4, 5}, {0, 255, 0}), true,
         {0, 255, 0}},
        {"a used map of 8-bit entries", TgaFile({1, 1, 0, 1, 8, 8}, {0x55}, {0}), false, {}},
        {"a used map cut short", TgaFile({1, 1, 0, 2, 24, 8}, {0, 0, 255}, {}), false, {}},
        {"a 24-bit entry", TgaFile({1, 1, 0, 2, 24, 8}, {0, 0, 0, 255, 0, 0}, {1}), true, {0, 0, 255}},
        {"a 16-bit entry from the map's first index", TgaFile({1, 1, 4, 1, 16, 8}, {0x00, 0x7C}, {4}), true,
         {255, 0, 0}},
        {"a 32-bit entry, opaque", TgaFile({1, 1, 0, 1, 32, 8}, {0, 255, 0, 255}, {0}), true, {0, 255, 0}},
        {"an index past the map", TgaFile({1, 1, 0, 1, 24, 8}, {255, 255, 255}, {7}), true, {0, 0, 0}},
        {"an index below the map's first", TgaFile({1, 1, 4, 1, 24, 8}, {255, 255, 255}, {3}), true, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CxImage image;
        ASSERT_EQ(image.Decode(c.bytes, CXIMAGE_FORMAT_TGA), c.reads) << image.GetLastError();
        if (c.reads)
            EXPECT_EQ(PixelOf(image.MakeBitmap(), 0, 0), c.pixel);
        else
            EXPECT_NE(image.GetLastError(), "");
    }
}

// The first frame header (SOF0 to SOF2) of a JPEG file gets the size.
void SetJpegSize(std::vector<BYTE>& bytes, unsigned width, unsigned height)
{
    for (size_t i = 2; i + 9 < bytes.size(); ++i) {
        if (bytes[i] == 0xFF && bytes[i + 1] >= 0xC0 && bytes[i + 1] <= 0xC2) {
            bytes[i + 5] = static_cast<BYTE>(height >> 8);
            bytes[i + 6] = static_cast<BYTE>(height);
            bytes[i + 7] = static_cast<BYTE>(width >> 8);
            bytes[i + 8] = static_cast<BYTE>(width);
            return;
        }
    }
    ADD_FAILURE() << "no frame header";
}

QImage PlainImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(qRgb(200, 100, 50));
    return image;
}

TEST(DeclaredPictureSizes, AJpegDeclaringMoreThanItsBytesCanGiveIsRefused)
{
    kvl_picture::Bytes jpeg;
    ASSERT_EQ(kvl_picture::EncodeJpeg(PlainImage(8, 8), 75, jpeg), "");
    ASSERT_LT(jpeg.size(), 1000U);
    SetJpegSize(jpeg, 16384, 4096);
    QImage out;
    const std::string error = kvl_picture::DecodeJpeg(jpeg, out);
    EXPECT_NE(error.find("16384 x 4096 cannot come from"), std::string::npos) << error;
    EXPECT_TRUE(out.isNull());

    // A large picture of one colour takes few bytes, and reads.
    kvl_picture::Bytes large;
    ASSERT_EQ(kvl_picture::EncodeJpeg(PlainImage(2048, 1536), 75, large), "");
    EXPECT_LT(large.size(), 2048U * 1536 / 20);
    ASSERT_EQ(kvl_picture::DecodeJpeg(large, out), "");
    EXPECT_EQ(out.size(), QSize(2048, 1536));
}

// The value of a tag in the first directory of a little-endian TIFF file.
void SetTiffTag(std::vector<BYTE>& bytes, int tag, unsigned value)
{
    ASSERT_EQ(bytes[0], 'I');
    const DWORD directory = GetDword(&bytes[4]);
    const int entries = GetWord(&bytes[directory]);
    for (int i = 0; i < entries; ++i) {
        BYTE* entry = &bytes[directory + 2 + 12 * static_cast<size_t>(i)];
        if (GetWord(entry) != tag)
            continue;
        if (GetWord(entry + 2) == 3) // SHORT
            PutWord(entry + 8, value);
        else
            PutDword(entry + 8, value);
        return;
    }
    ADD_FAILURE() << "no tag " << tag;
}

TEST(DeclaredPictureSizes, ATiffDeclaringMoreThanItsBytesCanGiveIsRefused)
{
    kvl_picture::Bytes tiff;
    ASSERT_EQ(kvl_picture::EncodeTiff(PlainImage(16, 16), tiff), "");
    SetTiffTag(tiff, 256, 16384); // width
    SetTiffTag(tiff, 257, 4096);  // length
    QImage out;
    const std::string error = kvl_picture::DecodeTiff(tiff, out);
    EXPECT_NE(error.find("16384 x 4096 cannot come from"), std::string::npos) << error;
    EXPECT_TRUE(out.isNull());

    kvl_picture::Bytes large;
    ASSERT_EQ(kvl_picture::EncodeTiff(PlainImage(2048, 1536), large), "");
    ASSERT_EQ(kvl_picture::DecodeTiff(large, out), "");
    EXPECT_EQ(out.size(), QSize(2048, 1536));
    EXPECT_EQ(PixelOf(out, 2047, 1535), (RgbPixel{200, 100, 50}));
}

// ImageMagick's files of one colour in every coding it writes: the newer
// codings give far more bytes from one than the older ones, and still read.
class WellCompressedFilesTest : public PictureFilesTest {};

TEST_F(WellCompressedFilesTest, OneColourFilesReadInEveryCoding)
{
    const std::string picture = "-size 2048x2048 xc:white -fill red -draw 'point 5,5' ";
    const struct {
        const char* what;
        std::string arguments;
        const char* output;
        int format;
    } cases[] = {
        {"TIFF, Zstandard", picture + "-type TrueColor -depth 8 -compress Zstd", "a.tif", CXIMAGE_FORMAT_TIF},
        {"TIFF, LZMA", picture + "-type TrueColor -depth 8 -compress LZMA", "b.tif", CXIMAGE_FORMAT_TIF},
        {"TIFF, 16-bit grey, Zstandard", "-size 2048x2048 xc:white -depth 16 -compress Zstd", "c.tif",
         CXIMAGE_FORMAT_TIF},
        {"TIFF, WebP", picture + "-type TrueColor -depth 8 -compress WebP -define webp:lossless=true", "d.tif",
         CXIMAGE_FORMAT_TIF},
        {"TIFF, Deflate", picture + "-type TrueColor -depth 8 -compress Zip", "e.tif", CXIMAGE_FORMAT_TIF},
        {"TIFF, LZW", picture + "-type TrueColor -depth 8 -compress LZW", "f.tif", CXIMAGE_FORMAT_TIF},
        {"TIFF, JPEG", picture + "-type TrueColor -depth 8 -compress JPEG", "g.tif", CXIMAGE_FORMAT_TIF},
        {"TIFF, fax group 4", "-size 2048x2048 xc:white -monochrome -compress Group4", "h.tif", CXIMAGE_FORMAT_TIF},
        {"JPEG", picture + "-quality 75", "i.jpg", CXIMAGE_FORMAT_JPG},
        {"JPEG, progressive", picture + "-interlace JPEG", "j.jpg", CXIMAGE_FORMAT_JPG},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = MakeInFolder(c.arguments, c.output);
        ASSERT_NE(path, "");
        CxImage image;
        ASSERT_TRUE(image.Load(CString::FromUtf8(path), c.format)) << image.GetLastError();
        const QImage read = image.MakeBitmap();
        EXPECT_EQ(read.size(), QSize(2048, 2048));
        EXPECT_EQ(PixelOf(read, 2000, 1000), (RgbPixel{255, 255, 255}));
    }
}

} // namespace
