// Every reader of the imaging kit takes damaged files without a fault: bytes
// changed at random, files cut short, header fields set to their extremes.
// Each case either reads a picture within the limits or says why not.
#include <gtest/gtest.h>

#include "PictureTestImages.h"
#include "platform/PictureLimits.h"
#include "platform/Random.h"

namespace {

using namespace kvltest;

// Damages a fresh copy of a good file in each of 300 rounds and decodes the result. The table at
// the end pairs a format with a function that makes the good file, by our own writers or by
// ImageMagick; the test calls it once and reuses its bytes. A decode that succeeds must give an
// allowed size, and one that fails must leave an error text and no valid image. The round number
// picks the kind of damage, 75 rounds for each of the four, and seeds the random numbers, so a
// failing round can be repeated by itself.
constexpr int kRounds = 300;

// The file must not be empty, since positions are taken modulo its size; the test asserts this
// before the first round.
std::vector<BYTE> Damaged(const std::vector<BYTE>& good, int round)
{
    KvlSrand(static_cast<unsigned>(1000 + round));
    std::vector<BYTE> bytes = good;
    // Two draws are joined so that positions past KVL_RAND_MAX can be reached: draws of 2 and 5
    // give 2 * (KVL_RAND_MAX + 1) + 5, in either order of the two calls a valid position once
    // reduced.
    auto anywhere = [&] { return static_cast<size_t>(KvlRand()) * static_cast<size_t>(KVL_RAND_MAX + 1) +
                                 static_cast<size_t>(KvlRand()); };
    switch (round % 4) {
    case 0: // a few bytes anywhere
        for (int i = 0, n = 1 + KvlRand() % 8; i < n; ++i)
            bytes[anywhere() % bytes.size()] = static_cast<BYTE>(KvlRand());
        break;
    case 1: // cut short
        // The new length runs from 0 to one less than the old, so at least one byte goes and the
        // file may end up empty.
        bytes.resize(anywhere() % bytes.size());
        break;
    case 2: // a header byte at an extreme
        bytes[static_cast<size_t>(KvlRand()) % std::min<size_t>(bytes.size(), 130)] = KvlRand() % 2 != 0 ? 0xFF : 0;
        break;
    default: // several header bytes changed and the rest cut
        for (int i = 0; i < 4; ++i)
            bytes[static_cast<size_t>(KvlRand()) % std::min<size_t>(bytes.size(), 64)] = static_cast<BYTE>(KvlRand());
        // At least half of the file stays: of 101 bytes, 0 to 50 are cut.
        bytes.resize(bytes.size() - static_cast<size_t>(KvlRand()) % (bytes.size() / 2 + 1));
        break;
    }
    return bytes;
}

struct Reader {
    const char* name;
    int format;
    std::vector<BYTE> (*good)();
};

std::vector<BYTE> Written(int format, bool grey)
{
    CxImage image;
    image.CreateFromHBITMAP(grey ? GreyRampImage() : BlocksImage());
    std::vector<BYTE> bytes;
    image.Encode(bytes, format);
    return bytes;
}

class PictureCorruptionTest : public PictureFilesTest, public testing::WithParamInterface<Reader> {};

TEST_P(PictureCorruptionTest, DamagedFilesAreReadOrRefusedCleanly)
{
    const Reader r = GetParam();
    const std::vector<BYTE> good = r.good();
    // MagickBytes gives no bytes when ImageMagick fails, which stops the test here.
    ASSERT_GT(good.size(), 64u) << r.name;
    CxImage image;
    // The undamaged file must read, or the refusals below would prove nothing about the damage.
    ASSERT_TRUE(image.Decode(good, r.format)) << image.GetLastError();
    int refused = 0;
    for (int round = 0; round < kRounds; ++round) {
        const std::vector<BYTE> bytes = Damaged(good, round);
        CxImage damaged;
        if (damaged.Decode(bytes, r.format)) {
            EXPECT_TRUE(PictureSizeAllowed(damaged.GetWidth(), damaged.GetHeight())) << r.name << " round " << round;
        } else {
            EXPECT_NE(damaged.GetLastError(), "") << r.name << " round " << round;
            EXPECT_FALSE(damaged.IsValid());
            ++refused;
        }
    }
    EXPECT_GT(refused, 0) << r.name;
}

// Files of the kinds our writers do not make, made by ImageMagick (output
// may start with its format prefix).
std::vector<BYTE> MagickBytes(const std::string& arguments, const std::string& output)
{
    QTemporaryDir dir;
    // "PNG8:x.png" splits into "PNG8:" and "x.png", and the folder goes between them. Without a
    // colon, find gives npos and npos + 1 wraps to 0, so the prefix is empty and the whole text is
    // the file name.
    const size_t colon = output.find(':');
    const std::string path = dir.path().toStdString() + "/" + output.substr(colon + 1);
    if (!MagickMake(arguments, output.substr(0, colon + 1) + path))
        return {};
    return FileBytes(path);
}

const std::string kSmall = "-size 30x20 xc:white +antialias -fill red -draw 'rectangle 3,3 20,12'";

const Reader kReaders[] = {
    {"png", CXIMAGE_FORMAT_PNG, [] { return Written(CXIMAGE_FORMAT_PNG, false); }},
    {"png_palette", CXIMAGE_FORMAT_PNG, [] { return MagickBytes(kSmall, "PNG8:x.png"); }},
    {"jpg", CXIMAGE_FORMAT_JPG, [] { return Written(CXIMAGE_FORMAT_JPG, false); }},
    {"jpg_progressive", CXIMAGE_FORMAT_JPG, [] { return MagickBytes(kSmall + " -interlace JPEG", "x.jpg"); }},
    {"tif", CXIMAGE_FORMAT_TIF, [] { return Written(CXIMAGE_FORMAT_TIF, false); }},
    {"tif_lzw", CXIMAGE_FORMAT_TIF, [] { return MagickBytes(kSmall + " -compress LZW", "x.tif"); }},
    {"tga", CXIMAGE_FORMAT_TGA, [] { return Written(CXIMAGE_FORMAT_TGA, false); }},
    {"tga_rle", CXIMAGE_FORMAT_TGA, [] { return MagickBytes(kSmall + " -compress RLE", "x.tga"); }},
    {"tga_palette", CXIMAGE_FORMAT_TGA, [] { return MagickBytes(kSmall + " -type Palette", "x.tga"); }},
    {"pcx", CXIMAGE_FORMAT_PCX, [] { return Written(CXIMAGE_FORMAT_PCX, false); }},
    {"pcx_grey", CXIMAGE_FORMAT_PCX, [] { return Written(CXIMAGE_FORMAT_PCX, true); }},
    {"pcx_palette", CXIMAGE_FORMAT_PCX, [] { return MagickBytes(kSmall + " -type Palette", "x.pcx"); }},
    {"gif", CXIMAGE_FORMAT_GIF, [] { return MagickBytes(kSmall, "x.gif"); }},
};

INSTANTIATE_TEST_SUITE_P(Readers, PictureCorruptionTest, testing::ValuesIn(kReaders),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
