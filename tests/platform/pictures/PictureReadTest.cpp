// The imaging kit reads the files ImageMagick makes, and refuses damaged or
// over-large ones with a reason.
#include <gtest/gtest.h>

#include "PictureTestImages.h"
#include "platform/PictureBytes.h"
#include "platform/PictureCodecs.h"

namespace {

using namespace kvltest;

// convert arguments drawing the four blocks.
const std::string kDrawBlocks =
    "-size 48x32 xc:white +antialias -fill red -draw 'rectangle 0,0 23,15' -fill lime -draw 'rectangle 24,0 47,15' "
    "-fill blue -draw 'rectangle 0,16 23,31'";

// One file to make and how closely it must read back. A tolerance of 0 asks for the exact colours,
// for codings that lose nothing; the JPEG rows allow 24 because their coding changes colours
// slightly.
struct MadeFile {
    const char* name;
    std::string arguments; // before the output file
    const char* output;    // with ImageMagick's format prefix
    int format;
    int tolerance;
};

class MagickFileTest : public PictureFilesTest, public testing::WithParamInterface<MadeFile> {};

// ImageMagick writes the file, the kit loads it from disk, and a probe in each listed place
// compares the colour with the one drawn. The path is checked first, so that a failure to make the
// file is not taken for a failure to read it.
TEST_P(MagickFileTest, ReadsAsImageMagickMadeIt)
{
    const MadeFile f = GetParam();
    const std::string path = MakeInFolder(f.arguments, f.output);
    ASSERT_NE(path, "") << f.arguments;
    CxImage image;
    ASSERT_TRUE(image.Load(CString::FromUtf8(path), f.format)) << image.GetLastError();
    const QImage read = image.MakeBitmap();
    ASSERT_EQ(read.size(), QSize(kBlocksWidth, kBlocksHeight));
    for (const BlockProbe& p : kBlockProbes)
        EXPECT_TRUE(Near(PixelOf(read, p.x, p.y), p.colour, f.tolerance)) << f.name << " at " << p.x << ", " << p.y;
    // Column 24 is the first lime one, right beside the red block that ends at column 23, so a
    // picture shifted right by one pixel fails here. JPEG blurs such edges and is left out.
    if (f.tolerance == 0) {
        EXPECT_EQ(PixelOf(read, 24, 0), (RgbPixel{0, 255, 0})) << f.name;
    }
}

const MadeFile kMadeFiles[] = {
    {"png_rgb", kDrawBlocks, "a.png", CXIMAGE_FORMAT_PNG, 0},
    {"png_palette", kDrawBlocks, "PNG8:b.png", CXIMAGE_FORMAT_PNG, 0},
    {"png_16bit", kDrawBlocks + " -depth 16", "PNG48:c.png", CXIMAGE_FORMAT_PNG, 0},
    {"png_interlaced", kDrawBlocks + " -interlace PNG", "d.png", CXIMAGE_FORMAT_PNG, 0},
    {"jpg", kDrawBlocks + " -quality 90", "e.jpg", CXIMAGE_FORMAT_JPG, 24},
    {"jpg_progressive", kDrawBlocks + " -quality 90 -interlace JPEG", "f.jpg", CXIMAGE_FORMAT_JPG, 24},
    {"tif_lzw", kDrawBlocks + " -compress LZW", "g.tif", CXIMAGE_FORMAT_TIF, 0},
    {"tif_palette", kDrawBlocks + " -type Palette", "h.tif", CXIMAGE_FORMAT_TIF, 0},
    // ImageMagick stores TGA rows from the top; only with -orient TopLeft
    // does its header say so.
    {"tga", kDrawBlocks + " -compress None -orient TopLeft", "i.tga", CXIMAGE_FORMAT_TGA, 0},
    {"tga_rle", kDrawBlocks + " -compress RLE -orient TopLeft", "j.tga", CXIMAGE_FORMAT_TGA, 0},
    {"tga_palette", kDrawBlocks + " -type Palette -orient TopLeft", "k.tga", CXIMAGE_FORMAT_TGA, 0},
    {"pcx", kDrawBlocks, "l.pcx", CXIMAGE_FORMAT_PCX, 0},
    {"pcx_palette", kDrawBlocks + " -type Palette", "m.pcx", CXIMAGE_FORMAT_PCX, 0},
    {"gif", kDrawBlocks, "n.gif", CXIMAGE_FORMAT_GIF, 0},
};

INSTANTIATE_TEST_SUITE_P(Files, MagickFileTest, testing::ValuesIn(kMadeFiles),
                         [](const auto& info) { return std::string(info.param.name); });

class PictureTransparencyTest : public PictureFilesTest {};

// The canvas starts fully transparent and gets one red point at (0, 0). The pixel at (3, 1) is
// never drawn on, so its white can come only from how the reader fills transparent parts. The red
// point shows that opaque pixels are kept.
TEST_F(PictureTransparencyTest, TransparentPartsBecomeWhite)
{
    for (const auto& [output, format] : {std::pair{"PNG32:t.png", CXIMAGE_FORMAT_PNG},
                                         std::pair{"t.gif", CXIMAGE_FORMAT_GIF},
                                         std::pair{"t.tga", CXIMAGE_FORMAT_TGA}}) {
        const std::string path =
            MakeInFolder("-size 4x2 xc:none +antialias -fill red -draw 'point 0,0' -orient TopLeft", output);
        ASSERT_NE(path, "") << output;
        CxImage image;
        ASSERT_TRUE(image.Load(CString::FromUtf8(path), format)) << image.GetLastError();
        EXPECT_EQ(PixelOf(image.MakeBitmap(), 0, 0), (RgbPixel{255, 0, 0})) << output;
        EXPECT_EQ(PixelOf(image.MakeBitmap(), 3, 1), (RgbPixel{255, 255, 255})) << output;
    }
}

class PictureRefusalTest : public PictureFilesTest {};

// The encoders are called directly and must succeed, which shows that the refusal comes from
// decoding. With a single row the picture has just 20000 pixels, so it is the width that is over
// the limit, not the area.
TEST_F(PictureRefusalTest, OverLargePicturesAreRefusedBeforeTheyAreRead)
{
    // Files 20000 pixels wide, made by the codecs themselves (ImageMagick
    // keeps to 16000).
    QImage wide(20000, 1, QImage::Format_Grayscale8);
    wide.fill(255);
    using Encoder = std::string (*)(const QImage&, std::vector<BYTE>&);
    // An encoder returns an empty string on success. EncodeJpeg also takes a quality, so a lambda
    // gives it the common signature.
    const std::pair<int, Encoder> encoders[] = {
        {CXIMAGE_FORMAT_PNG, kvl_picture::EncodePng},
        {CXIMAGE_FORMAT_JPG, [](const QImage& i, std::vector<BYTE>& out) { return kvl_picture::EncodeJpeg(i, 75, out); }},
        {CXIMAGE_FORMAT_TIF, kvl_picture::EncodeTiff},
        {CXIMAGE_FORMAT_TGA, kvl_picture::EncodeTga},
        {CXIMAGE_FORMAT_PCX, kvl_picture::EncodePcx},
    };
    for (const auto& [format, encode] : encoders) {
        std::vector<BYTE> bytes;
        ASSERT_EQ(encode(wide, bytes), "") << format;
        CxImage image;
        EXPECT_FALSE(image.Decode(bytes, format)) << format;
        EXPECT_NE(image.GetLastError().find("not allowed"), std::string::npos) << image.GetLastError();
        EXPECT_FALSE(image.IsValid());
    }

    // A GIF whose screen claims 20000 pixels.
    const std::string path = MakeInFolder("-size 2x2 xc:white", "small.gif");
    ASSERT_NE(path, "");
    std::vector<BYTE> gif = FileBytes(path);
    // The screen width follows the six signature bytes, low byte first.
    kvl_picture::PutWord(&gif[6], 20000);
    // An image descriptor starts with a comma (0x2C), then two bytes each for left and top, which
    // puts its width 5 bytes on. The search takes the first such byte, so the file must have none
    // before its image. The image width is raised along with the screen's so that the two agree.
    const size_t descriptor = std::string(gif.begin(), gif.end()).find(',');
    ASSERT_NE(descriptor, std::string::npos);
    kvl_picture::PutWord(&gif[descriptor + 5], 20000);
    CxImage image;
    EXPECT_FALSE(image.Decode(gif, CXIMAGE_FORMAT_GIF));
    EXPECT_NE(image.GetLastError().find("not allowed"), std::string::npos) << image.GetLastError();
}

// Bit 0x20 of the descriptor byte means rows from the top and bit 0x10 columns from the right.
// With neither set, the first stored pixel is at the bottom left, (0, 1); with both, it is at the
// top right, (1, 0).
TEST(PictureTga, RowsFromTheBottomAndFromTheRight)
{
    // 2 x 2, 24-bit: the first stored pixel is red.
    for (const auto& [descriptor, redX, redY] : {std::tuple{0x00, 0, 1}, std::tuple{0x20, 0, 0},
                                                 std::tuple{0x10, 1, 1}, std::tuple{0x30, 1, 0}}) {
        std::vector<BYTE> tga(18, 0);
        tga[2] = 2;
        tga[12] = 2;
        tga[14] = 2;
        tga[16] = 24;
        tga[17] = static_cast<BYTE>(descriptor);
        // Pixels are stored blue, green, red: the first three bytes are red and the other nine are
        // three white pixels, so a wrong order of rows or columns moves the red one.
        const BYTE pixels[] = {0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
        tga.insert(tga.end(), std::begin(pixels), std::end(pixels));
        CxImage image;
        ASSERT_TRUE(image.Decode(tga, CXIMAGE_FORMAT_TGA)) << image.GetLastError();
        EXPECT_EQ(PixelOf(image.MakeBitmap(), redX, redY), (RgbPixel{255, 0, 0})) << descriptor;
    }
}

// Gives the 18-byte header alone; callers add the pixels. The bytes left at zero mean no
// identification text, no colour map and rows from the bottom. Sizes up to 65535 fit their two
// bytes.
std::vector<BYTE> TgaHeader(int type, int width, int height, int depth)
{
    std::vector<BYTE> h(18, 0);
    h[2] = static_cast<BYTE>(type);
    kvl_picture::PutWord(&h[12], static_cast<unsigned>(width));
    kvl_picture::PutWord(&h[14], static_cast<unsigned>(height));
    h[16] = static_cast<BYTE>(depth);
    return h;
}

// A PCX header holds the last column and row, not the size: a width of 100 is stored as 99, with
// the first column left at 0. Width and height must therefore be at least 1. The line length
// counts the bytes of one plane.
std::vector<BYTE> PcxHeader(int width, int height, int bits, int planes, int bytesPerLine)
{
    std::vector<BYTE> h(128, 0);
    h[0] = 0x0A;
    h[1] = 5;
    h[2] = 1;
    h[3] = static_cast<BYTE>(bits);
    kvl_picture::PutWord(&h[8], static_cast<unsigned>(width - 1));
    kvl_picture::PutWord(&h[10], static_cast<unsigned>(height - 1));
    h[65] = static_cast<BYTE>(planes);
    kvl_picture::PutWord(&h[66], static_cast<unsigned>(bytesPerLine));
    return h;
}

// The reason is a part of the expected message, so a file refused for some other cause fails the
// test. Each row should therefore be sound up to the fault it names: the PCX with short lines, for
// one, has an allowed size and a usual layout.
TEST(PictureRefusal, DamagedHeadersGiveAReason)
{
    struct Case {
        const char* what;
        int format;
        std::vector<BYTE> bytes;
        const char* reason;
    };
    std::vector<BYTE> tgaShort = TgaHeader(2, 100, 100, 24);
    // 100 x 100 pixels of 3 bytes need 30000 bytes, and 300 follow the header.
    tgaShort.resize(18 + 300);
    std::vector<BYTE> pcxShort = PcxHeader(100, 100, 8, 3, 100);
    // 0xC1 opens a run of one byte, but the byte to repeat is not there, so the data ends inside a
    // run.
    pcxShort.push_back(0xC1);
    const Case cases[] = {
        {"empty PNG", CXIMAGE_FORMAT_PNG, {}, "PNG"},
        {"empty JPEG", CXIMAGE_FORMAT_JPG, {}, "JPEG"},
        {"empty TIFF", CXIMAGE_FORMAT_TIF, {}, "TIFF"},
        {"empty GIF", CXIMAGE_FORMAT_GIF, {}, "GIF"},
        {"TGA cut short", CXIMAGE_FORMAT_TGA, {0, 0, 2}, "cut short"},
        {"TGA of width 0", CXIMAGE_FORMAT_TGA, TgaHeader(2, 0, 5, 24), "not allowed"},
        {"TGA of unknown type", CXIMAGE_FORMAT_TGA, TgaHeader(32, 5, 5, 24), "unknown picture type"},
        {"TGA of 7 bits", CXIMAGE_FORMAT_TGA, TgaHeader(2, 5, 5, 7), "unsupported depth"},
        {"TGA without its pixels", CXIMAGE_FORMAT_TGA, tgaShort, "ends early"},
        {"TGA run-length without its pixels", CXIMAGE_FORMAT_TGA, TgaHeader(10, 60000, 1000, 24), "not allowed"},
        {"PCX cut short", CXIMAGE_FORMAT_PCX, {0x0A, 5, 1}, "cut short"},
        {"PCX not a PCX", CXIMAGE_FORMAT_PCX, std::vector<BYTE>(128, 0), "not a PCX"},
        {"PCX too wide", CXIMAGE_FORMAT_PCX, PcxHeader(20000, 2, 8, 3, 20000), "not allowed"},
        {"PCX lines too short", CXIMAGE_FORMAT_PCX, PcxHeader(100, 2, 8, 3, 50), "shorter"},
        {"PCX of 2 planes", CXIMAGE_FORMAT_PCX, PcxHeader(10, 2, 8, 2, 10), "unsupported layout"},
        {"PCX without its pixels", CXIMAGE_FORMAT_PCX, pcxShort, "ends early"},
        {"unknown format", 99, {1, 2, 3}, "cannot be read"},
    };
    for (const Case& c : cases) {
        CxImage image;
        EXPECT_FALSE(image.Decode(c.bytes, c.format)) << c.what;
        EXPECT_NE(image.GetLastError().find(c.reason), std::string::npos) << c.what << ": " << image.GetLastError();
        EXPECT_FALSE(image.IsValid()) << c.what;
    }
}

// Load must fail on opening the file, with a message of its own rather than a PNG reader's
// complaint about empty data.
TEST(PictureRefusal, AMissingFileIsReported)
{
    CxImage image;
    EXPECT_FALSE(image.Load(CString::FromUtf8("/nonexistent/picture.png"), CXIMAGE_FORMAT_PNG));
    EXPECT_NE(image.GetLastError().find("cannot open"), std::string::npos);
}

} // namespace
