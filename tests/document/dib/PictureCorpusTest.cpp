// The pictures the decoders are fuzzed from (make fuzz), and every input
// kept from fuzzing, through every decoder and bitmap form: each is read or
// refused without a fault. A "start-" file reads in the format its extension
// names; a "refused-" file, kept for a fault it once caused, does not.
//
// KVL_WRITE_STARTING_INPUTS=1 writes the starting inputs afresh: the
// program's own writers for TGA, PCX, PNG, JPEG, TIFF and .bmp, ImageMagick
// for GIF and the .bmp forms of other programs.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "DibTestSupport.h"
#include "fuzz/DecodePictureBytes.h"
#include "platform/FileBytes.h"

namespace {

using namespace kvltest;

// Built from the source directory, so the inputs are found whatever the working directory, and
// freshly written ones land among the kept ones.
const std::filesystem::path kPictureCorpus = std::filesystem::path(KVL_TEST_SOURCE_DIR) / "data/fuzz/pictures";

// The match is exact: the dot is part of the key and case counts, so ".TGA" or ".jpeg" gives
// CXIMAGE_FORMAT_UNKNOWN. The caller uses the result as a shift count, so each value returned has
// to stay below the width of unsigned.
int FormatOfExtension(const std::string& extension)
{
    static const std::map<std::string, int> formats = {
        {".tga", CXIMAGE_FORMAT_TGA}, {".pcx", CXIMAGE_FORMAT_PCX}, {".gif", CXIMAGE_FORMAT_GIF},
        {".png", CXIMAGE_FORMAT_PNG}, {".jpg", CXIMAGE_FORMAT_JPG}, {".tif", CXIMAGE_FORMAT_TIF},
        {".bmp", CXIMAGE_FORMAT_BMP}};
    const auto found = formats.find(extension);
    return found != formats.end() ? found->second : CXIMAGE_FORMAT_UNKNOWN;
}

// A small picture of blocks and a grey ramp, in full colour.
QImage CorpusBlocks()
{
    QImage image(12, 10, QImage::Format_RGB888);
    // The left half is red above blue. In the right half red and green grow with x and y, up to 20
    // * 11 = 220 and 20 * 9 = 180, so no channel passes 255.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, x < 6 ? (y < 5 ? qRgb(255, 0, 0) : qRgb(0, 0, 255)) : qRgb(20 * x, 20 * y, 90));
    return image;
}

// Returns void because the ASSERT macros need it. A failed one leaves only this function, marking
// the test as failed, and the caller still goes on to replay what is in the folder.
void WriteStartingInputs()
{
    const std::string folder = kPictureCorpus.string() + "/";
    CxImage blocks;
    ASSERT_TRUE(blocks.CreateFromHBITMAP(CorpusBlocks()));
    CxImage grey;
    QImage ramp(9, 7, QImage::Format_Grayscale8);
    // The brightest pixel is 25 * 8 + 6 = 206, which fits a uchar. Rows are reached through
    // scanLine because QImage pads each one to four bytes, here from 9 to 12.
    for (int y = 0; y < ramp.height(); ++y)
        for (int x = 0; x < ramp.width(); ++x)
            ramp.scanLine(y)[x] = static_cast<uchar>(25 * x + y);
    ASSERT_TRUE(grey.CreateFromHBITMAP(ramp));
    const struct {
        const char* name;
        CxImage* image;
        int format;
    } own[] = {
        {"start-blocks.tga", &blocks, CXIMAGE_FORMAT_TGA}, {"start-grey.tga", &grey, CXIMAGE_FORMAT_TGA},
        {"start-blocks.pcx", &blocks, CXIMAGE_FORMAT_PCX}, {"start-grey.pcx", &grey, CXIMAGE_FORMAT_PCX},
        {"start-blocks.png", &blocks, CXIMAGE_FORMAT_PNG}, {"start-blocks.jpg", &blocks, CXIMAGE_FORMAT_JPG},
        {"start-blocks.tif", &blocks, CXIMAGE_FORMAT_TIF},
    };
    for (const auto& o : own) {
        std::vector<BYTE> bytes;
        ASSERT_TRUE(o.image->Encode(bytes, o.format)) << o.name;
        WriteBytes(folder + o.name, bytes);
    }
    // Both entries must have the same pair type for the list to be deduced. The second picture
    // carries a colour table, so the .bmp writer is used with and without a palette.
    for (const auto& [name, image] : {std::pair{"start-blocks.bmp", CorpusBlocks()},
                                      std::pair{"start-palette.bmp", CorpusBlocks().convertToFormat(QImage::Format_Indexed8)}}) {
        HGLOBAL block = BitmapToPackedDIB(image, nullptr);
        ASSERT_NE(block, nullptr);
        CFile file;
        ASSERT_TRUE(file.Open(CString::FromUtf8(folder + name), CFile::modeCreate | CFile::modeWrite));
        ASSERT_TRUE(WriteBmpFile(block.get(), file));
    }
    // The red block fills one corner and the blue point is the very last pixel of the 11 by 7
    // picture, so a flipped or cut-off picture differs from the right one.
    const std::string draw = "-size 11x7 xc:white +antialias -fill red -draw 'rectangle 0,0 4,3' -fill blue "
                             "-draw 'point 10,6'";
    const struct {
        const char* name;
        std::string arguments;
    } magick[] = {
        {"start-blocks.gif", draw},
        {"start-palette.tga", draw + " -type Palette -orient TopLeft"},
        {"start-rle.tga", draw + " -compress RLE"},
        {"start-v5.bmp", draw + " -type TrueColor"},
        {"start-v5-palette.bmp", draw + " -type Palette"},
        {"start-rgb565.bmp", draw + " -define bmp:subtype=RGB565"},
        {"start-alpha.bmp", "-size 5x3 xc:none +antialias -fill 'rgba(0,128,255,0.5)' -draw 'point 1,1'"},
        {"start-rle8.bmp", "-size 30x4 gradient:red-blue -rotate 90 -type Palette -compress RLE"},
    };
    for (const auto& m : magick) {
        const std::string name = m.name;
        // ImageMagick picks the format from the extension unless a prefix names it. BMP3: asks for
        // the older version 3 header, while the other .bmp files get the program's default.
        const std::string prefix = name == "start-rle8.bmp" ? "BMP3:" : "";
        ASSERT_TRUE(MagickMake(m.arguments, prefix + folder + name)) << name;
    }
}

class PictureCorpusTest : public DibFilesTest {};

TEST_F(PictureCorpusTest, EveryKeptInputIsReadOrRefusedWithoutAFault)
{
    // Any value of the variable counts, even 0. Writing comes before the folder is listed, so the
    // new files are replayed in the same run.
    if (std::getenv("KVL_WRITE_STARTING_INPUTS") != nullptr)
        WriteStartingInputs();
    int replayed = 0;
    int started = 0;
    // The order of the entries is unspecified, so no check may depend on an earlier file. A
    // missing folder throws, which fails the test.
    for (const auto& entry : std::filesystem::directory_iterator(kPictureCorpus)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        std::vector<BYTE> bytes;
        std::string error;
        // A file that cannot be read ends the whole test, whereas the EXPECT checks below let the
        // loop go on to the next file.
        ASSERT_TRUE(ReadFileBytes(CString::FromUtf8(entry.path().string()), kMaxPictureFileBytes, bytes, error));
        // Cleared for each file, so that the text printed on a failure is not left over from the
        // one before.
        Messages().Clear();
        // The result is a set of bits, one for each format number: for format 3 the bit tested
        // below is 1 << 3 = 8.
        const unsigned read = DecodePictureBytes(bytes);
        const int format = FormatOfExtension(entry.path().extension().string());
        if (name.rfind("start-", 0) == 0) {
            EXPECT_NE(read & (1u << format), 0u) << Messages().LastText().ToUtf8();
            ++started;
        }
        // Only the bit of the file's own format has to be clear; another decoder may still have
        // read the bytes. Files with neither prefix have no expected result and need only be got
        // through.
        if (name.rfind("refused-", 0) == 0) {
            EXPECT_EQ(read & (1u << format), 0u);
        }
        ++replayed;
    }
    // The 17 are the starting inputs written above: 7 from Encode, 2 from WriteBmpFile and 8 from
    // ImageMagick. The two minimums keep an emptied folder from passing.
    EXPECT_GE(started, 17);
    EXPECT_GE(replayed, 20);
}

} // namespace
