// The imaging kit writes pictures that ImageMagick reads as they were, and
// reads back what it wrote.
#include <gtest/gtest.h>

#include <filesystem>

#include "PictureTestImages.h"

namespace {

using namespace kvltest;

class PictureWriteTest : public PictureFilesTest, public testing::WithParamInterface<FormatCase> {};

TEST_P(PictureWriteTest, ColourPictureReadsBackInImageMagickAndHere)
{
    const FormatCase c = GetParam();
    CxImage image;
    ASSERT_TRUE(image.CreateFromHBITMAP(BlocksImage()));
    EXPECT_FALSE(image.IsGrayScale());
    EXPECT_EQ(image.GetBpp(), 24);
    const std::string path = PathOf(std::string("blocks.") + c.extension);
    ASSERT_TRUE(image.Save(CString::FromUtf8(path), c.format)) << image.GetLastError();

    const MagickPicture seen = MagickRead(path);
    ASSERT_TRUE(seen.ok) << path;
    EXPECT_EQ(seen.width, kBlocksWidth);
    EXPECT_EQ(seen.height, kBlocksHeight);
    for (const BlockProbe& p : kBlockProbes)
        EXPECT_TRUE(Near(seen.At(p.x, p.y), p.colour, c.tolerance)) << c.extension << " at " << p.x << ", " << p.y
                                                                    << ": " << seen.At(p.x, p.y);
    if (c.tolerance == 0) {
        EXPECT_EQ(seen.At(23, 15), (RgbPixel{255, 0, 0})) << "block edges";
    }

    CxImage back;
    ASSERT_TRUE(back.Load(CString::FromUtf8(path), c.format)) << back.GetLastError();
    const QImage read = back.MakeBitmap();
    ASSERT_EQ(read.size(), QSize(kBlocksWidth, kBlocksHeight));
    for (const BlockProbe& p : kBlockProbes)
        EXPECT_TRUE(Near(PixelOf(read, p.x, p.y), p.colour, c.tolerance)) << c.extension;
}

TEST_P(PictureWriteTest, GreyPaletteIsWrittenGrey)
{
    const FormatCase c = GetParam();
    CxImage image;
    ASSERT_TRUE(image.CreateFromHBITMAP(GreyRampImage()));
    ASSERT_TRUE(image.IsGrayScale());
    EXPECT_EQ(image.GetBpp(), 8);
    const std::string path = PathOf(std::string("ramp.") + c.extension);
    ASSERT_TRUE(image.Save(CString::FromUtf8(path), c.format)) << image.GetLastError();

    EXPECT_EQ(MagickIdentify(path, "%[type]"), "Grayscale") << c.extension;
    const MagickPicture seen = MagickRead(path);
    ASSERT_TRUE(seen.ok);
    EXPECT_EQ(seen.width, 40);
    EXPECT_EQ(seen.height, 20);
    for (auto [x, y] : {std::pair{0, 0}, std::pair{10, 5}, std::pair{39, 19}}) {
        const int v = 4 * x + y;
        EXPECT_TRUE(Near(seen.At(x, y), RgbPixel{v, v, v}, c.tolerance == 0 ? 0 : 8)) << c.extension << " " << x;
    }

    CxImage back;
    ASSERT_TRUE(back.Load(CString::FromUtf8(path), c.format));
    EXPECT_TRUE(back.IsGrayScale()) << c.extension;
}

INSTANTIATE_TEST_SUITE_P(Formats, PictureWriteTest, testing::ValuesIn(kWrittenFormats),
                         [](const auto& info) { return std::string(info.param.extension); });

TEST(PictureDepth, AColourPaletteIsRaisedTo24Bits)
{
    QImage indexed(4, 2, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
    indexed.fill(1);
    CxImage image;
    ASSERT_TRUE(image.CreateFromHBITMAP(indexed));
    EXPECT_FALSE(image.IsGrayScale());
    EXPECT_EQ(image.GetBpp(), 8);
    EXPECT_TRUE(image.IncreaseBpp(24));
    EXPECT_EQ(image.GetBpp(), 24);
    EXPECT_EQ(PixelOf(image.MakeBitmap(), 3, 1), (RgbPixel{0, 0, 255}));
    EXPECT_FALSE(image.IncreaseBpp(16));
}

class JpegQualityTest : public PictureFilesTest {};

TEST_F(JpegQualityTest, TheQualityReachesTheFile)
{
    std::uintmax_t sizes[2] = {};
    const int qualities[2] = {10, 95};
    for (int i = 0; i < 2; ++i) {
        CxImage image;
        ASSERT_TRUE(image.CreateFromHBITMAP(BlocksImage()));
        image.SetJpegQuality(static_cast<BYTE>(qualities[i]));
        const std::string path = PathOf("q" + std::to_string(qualities[i]) + ".jpg");
        ASSERT_TRUE(image.Save(CString::FromUtf8(path), CXIMAGE_FORMAT_JPG));
        EXPECT_EQ(MagickIdentify(path, "%Q"), std::to_string(qualities[i]));
        sizes[i] = std::filesystem::file_size(path);
    }
    EXPECT_LT(sizes[0], sizes[1]);

    CxImage image;
    image.SetJpegQuality(0);
    EXPECT_EQ(image.GetJpegQuality(), 1);
    image.SetJpegQuality(200);
    EXPECT_EQ(image.GetJpegQuality(), 100);
}

class PictureSaveFailureTest : public PictureFilesTest {};

TEST_F(PictureSaveFailureTest, NothingIsWrittenAndTheOldFileStays)
{
    CxImage image;
    ASSERT_TRUE(image.CreateFromHBITMAP(BlocksImage()));
    EXPECT_FALSE(image.Save(CString::FromUtf8(PathOf("missing/folder.png")), CXIMAGE_FORMAT_PNG));
    EXPECT_NE(image.GetLastError(), "");

    const std::string path = PathOf("old.png");
    WriteBytes(path, {1, 2, 3});
    EXPECT_FALSE(image.Save(CString::FromUtf8(path), CXIMAGE_FORMAT_GIF)) << "GIF is read only";
    EXPECT_FALSE(image.Save(CString::FromUtf8(path), CXIMAGE_FORMAT_BMP));
    EXPECT_EQ(FileBytes(path), (std::vector<BYTE>{1, 2, 3}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.path().toStdString()),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file left";

    CxImage none;
    EXPECT_FALSE(none.IsValid());
    EXPECT_FALSE(none.Save(CString::FromUtf8(path), CXIMAGE_FORMAT_PNG));
    EXPECT_FALSE(none.CreateFromHBITMAP(QImage()));
}

} // namespace
