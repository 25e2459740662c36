// .bmp files: the writer's layout, reading back, refusals with "Read error",
// and files exchanged with ImageMagick.
#include <gtest/gtest.h>

#include "DibTestSupport.h"
#include "platform/Archive.h"
#include "platform/PictureBytes.h"

namespace {

using namespace kvltest;
using kvl_picture::GetDword;
using kvl_picture::GetWord;

class BmpFileTest : public DibFilesTest {
protected:
    // The packed bitmap written as a .bmp file; its bytes.
    std::vector<BYTE> Written(GlobalBlock* block, const std::string& name)
    {
        CFile file;
        // EXPECT is used in these helpers because the ASSERT macros can only stand in functions
        // that return void.
        EXPECT_TRUE(file.Open(CString::FromUtf8(PathOf(name)), CFile::modeCreate | CFile::modeWrite));
        EXPECT_TRUE(WriteBmpFile(block, file));
        // The file is closed before it is read back, so that all that was written is there.
        file.Close();
        return FileBytes(PathOf(name));
    }

    // Only a failure to open counts as a test failure here. The result of Read goes to the caller,
    // which may be expecting a refusal.
    BOOL ReadInto(CDib& dib, const std::string& path)
    {
        CFile file;
        EXPECT_TRUE(file.Open(CString::FromUtf8(path), CFile::modeRead));
        return dib.Read(&file);
    }
};

TEST_F(BmpFileTest, TheFileHeaderCountsHeaderTableAndImageAndTheFileReadsBackEqual)
{
    const DibShape shapes[] = {{.width = 3, .height = 2, .bits = 24},
                             {.width = 5, .height = 3, .bits = 8},
                             {.width = 5, .height = 3, .bits = 8, .clrUsed = 20},
                             {.width = 9, .height = 2, .bits = 1},
                             {.width = 7, .height = 3, .bits = 4}};
    for (const DibShape& s : shapes) {
        const auto dib = DibOf(s);
        // A table entry takes 4 bytes, and a 24-bit bitmap has none. The 3 by 2 shape has rows of
        // 9 bytes filled up to 12, so its file has 14 + 40 + 0 + 24 = 78 bytes. With clrUsed 20
        // the table takes 80 bytes and the image starts at 134.
        const DWORD table = 4 * static_cast<DWORD>(dib->GetColorEntries());
        HGLOBAL block = dib->CopyToGlobal();
        const std::vector<BYTE> bytes = Written(block.get(), "out.bmp");
        // The fixed offsets read below need the 14-byte file header and the 40-byte info header to
        // be there.
        ASSERT_GE(bytes.size(), 54u);
        EXPECT_EQ(bytes[0], 'B');
        EXPECT_EQ(bytes[1], 'M');
        EXPECT_EQ(GetDword(&bytes[2]), 14 + 40 + table + dib->GetImageSize()) << s.bits;
        EXPECT_EQ(GetWord(&bytes[6]), 0);
        EXPECT_EQ(GetWord(&bytes[8]), 0);
        // The offset of the image follows from the real number of table entries, so a table
        // shortened by clrUsed moves it forward.
        EXPECT_EQ(GetDword(&bytes[10]), 14 + 40 + table);
        EXPECT_EQ(bytes.size(), 14 + 40 + table + dib->GetImageSize());

        // The input with its image size now in the header.
        CDib back;
        ASSERT_TRUE(ReadInto(back, PathOf("out.bmp")));
        EXPECT_EQ(ContentOf(back), block->bytes) << s.bits << " bits";
        EXPECT_EQ(back.GetImage(), dib->GetImage());
        EXPECT_EQ(back.GetColorEntries(), dib->GetColorEntries());
    }
    EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(BmpFileTest, AnUncompressedBitmapGetsItsImageSizeAndRunLengthKeepsItsOwn)
{
    std::vector<BYTE> plain = PackedDibBytes({.width = 3, .height = 2, .bits = 24});
    HGLOBAL block = BlockOf(plain);
    // The size starts as 0, which the format allows for uncompressed bits, so the 24 seen
    // afterwards comes from the writer. It changes the caller's block and not just the file.
    ASSERT_EQ(GetDword(&block->bytes[20]), 0u);
    Written(block.get(), "plain.bmp");
    EXPECT_EQ(GetDword(&block->bytes[20]), 24u) << "biSizeImage written into the block";

    // Run-length bits: two pixels of index 5 on each row, then end of bitmap.
    std::vector<BYTE> rle = PackedDibBytes({.width = 2, .height = 2, .bits = 8, .compression = BI_RLE8, .sizeImage = 10});
    const BYTE runs[] = {2, 5, 0, 0, 2, 5, 0, 1, 0, 0};
    // With an image size of 10 the last ten bytes of the packed bitmap are its bits, and the runs
    // replace exactly those. Each row is the pair 2, 5; then 0, 0 ends a line, 0, 1 ends the
    // bitmap, and the last two zeros fill up the ten bytes.
    std::copy(std::begin(runs), std::end(runs), rle.end() - 10);
    block = BlockOf(rle);
    const std::vector<BYTE> bytes = Written(block.get(), "rle.bmp");
    EXPECT_EQ(GetDword(&block->bytes[20]), 10u);
    // An 8-bit bitmap without clrUsed has all 256 entries, 1024 bytes, so the file has 1088 bytes
    // in all. For compressed bits the size cannot be worked out from width and height and has to
    // come from the header.
    EXPECT_EQ(GetDword(&bytes[2]), 14u + 40 + 1024 + 10);
    CDib back;
    ASSERT_TRUE(ReadInto(back, PathOf("rle.bmp")));
    const QImage image = back.ToImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixelIndex(1, 1), 5);
    EXPECT_EQ(image.pixel(0, 0), qRgb(5, 10, 15));
}

// All three refusals go to the same open file, which must still be empty at the end: the writer
// checks the whole block before it writes its first byte.
TEST_F(BmpFileTest, TheWriterRefusesWhatIsNotAValidBitmap)
{
    CFile file;
    ASSERT_TRUE(file.Open(CString::FromUtf8(PathOf("no.bmp")), CFile::modeCreate | CFile::modeWrite));
    EXPECT_FALSE(WriteBmpFile(nullptr, file));
    std::vector<BYTE> bytes = PackedDibBytes({.width = 3, .height = 2, .bits = 24});
    bytes[0] = 12; // an older header
    HGLOBAL block = BlockOf(bytes);
    EXPECT_FALSE(WriteBmpFile(block.get(), file));
    bytes = PackedDibBytes({.width = 3, .height = 2, .bits = 24});
    // One byte less than the header promises is enough for a refusal.
    bytes.resize(bytes.size() - 1); // bits beyond the block
    block = BlockOf(bytes);
    EXPECT_FALSE(WriteBmpFile(block.get(), file));
    file.Close();
    EXPECT_TRUE(FileBytes(PathOf("no.bmp")).empty()) << "nothing written";
}

// A valid .bmp file's bytes, then one change.
std::vector<BYTE> GoodBmp()
{
    // Sixteen colours take 64 bytes, so the bits start at 118. Three rows of 4 bytes need no
    // filling, which makes a file of 130 bytes without a byte to spare.
    const std::vector<BYTE> dib = PackedDibBytes({.width = 4, .height = 3, .bits = 8, .clrUsed = 16});
    std::vector<BYTE> file(14, 0);
    file[0] = 'B';
    file[1] = 'M';
    kvl_picture::PutDword(&file[2], static_cast<DWORD>(14 + dib.size()));
    kvl_picture::PutDword(&file[10], 14 + 40 + 64);
    file.insert(file.end(), dib.begin(), dib.end());
    return file;
}

TEST_F(BmpFileTest, BadFilesGiveReadErrorAndAnEmptyBitmap)
{
    struct Case {
        const char* what;
        std::vector<BYTE> (*make)();
    };
    // Offsets count from the start of the file, so a header field lies 14 bytes further on than in
    // the header: width at 18, height at 22, bits at 28, compression at 30, image size at 34,
    // colours used at 46. Each row breaks one rule. For example, 17 colours need a table up to
    // 122, past the bits at 118, and a stored image size of 4 is less than the 12 bytes of the
    // rows.
    const Case cases[] = {
        {"the type is not BM", [] { auto b = GoodBmp(); b[1] = 'A'; return b; }},
        {"a short file header", [] { auto b = GoodBmp(); b.resize(10); return b; }},
        {"an empty file", [] { return std::vector<BYTE>{}; }},
        {"a header size of 12", [] { auto b = GoodBmp(); b[14] = 12; return b; }},
        {"a header size of 124", [] { auto b = GoodBmp(); b[14] = 124; return b; }},
        {"the header cut short", [] { auto b = GoodBmp(); b.resize(30); return b; }},
        {"more than 256 colours", [] { auto b = GoodBmp(); kvl_picture::PutDword(&b[46], 300); return b; }},
        {"a table past the bits offset", [] { auto b = GoodBmp(); kvl_picture::PutDword(&b[46], 17); return b; }},
        {"width 0", [] { auto b = GoodBmp(); kvl_picture::PutDword(&b[18], 0); return b; }},
        {"a top-down height beyond the limits", [] { auto b = GoodBmp(); kvl_picture::PutDword(&b[22], 0xFFFFBFFF); return b; }},
        {"the most negative height", [] { auto b = GoodBmp(); kvl_picture::PutDword(&b[22], 0x80000000); return b; }},
        {"top-down run-length bits", [] { auto b = GoodBmp(); kvl_picture::PutDword(&b[22], 0xFFFFFFFD);
                                          // The height is -3 here, the same three rows from the
                                          // top, so only its combination with run-length
                                          // compression is wrong.
                                          b[30] = 1; return b; }},
        {"a huge width", [] { auto b = GoodBmp(); kvl_picture::PutDword(&b[18], 0x7FFFFFFF); return b; }},
        {"2 bits a pixel", [] { auto b = GoodBmp(); b[28] = 2; return b; }},
        {"bit fields", [] { auto b = GoodBmp(); b[30] = 3; return b; }},
        {"an offset before the header ends", [] { auto b = GoodBmp(); kvl_picture::PutDword(&b[10], 20); return b; }},
        {"an offset past the end", [] { auto b = GoodBmp(); kvl_picture::PutDword(&b[10], 0x10000000); return b; }},
        {"an image size past the end", [] { auto b = GoodBmp(); kvl_picture::PutDword(&b[34], 0x7FFFFFFF); return b; }},
        {"the bits cut short", [] { auto b = GoodBmp(); b.pop_back(); return b; }},
        {"a stored image size shorter than the rows", [] { auto b = GoodBmp(); kvl_picture::PutDword(&b[34], 4); return b; }},
    };
    for (const Case& c : cases) {
        WriteBytes(PathOf("bad.bmp"), c.make());
        // Cleared for each case, so that the count of exactly one message below belongs to this
        // file alone.
        Messages().Clear();
        CDib dib;
        EXPECT_FALSE(ReadInto(dib, PathOf("bad.bmp"))) << c.what;
        EXPECT_TRUE(dib.IsEmpty()) << c.what;
        EXPECT_EQ(dib.GetColorEntries(), 0);
        ASSERT_EQ(Messages().messages.size(), 1u) << c.what;
        EXPECT_EQ(Messages().LastText(), CString("Read error"));
        EXPECT_EQ(Messages().messages.back().style, MB_OK);
    }
    // The unchanged file must be read. Otherwise the refusals above might come from a fault in the
    // common starting bytes and not from the changes made to them.
    WriteBytes(PathOf("good.bmp"), GoodBmp());
    CDib dib;
    EXPECT_TRUE(ReadInto(dib, PathOf("good.bmp")));
}

TEST_F(BmpFileTest, ImageMagickReadsOurFiles)
{
    // 24-bit: pixel (x, y) from the top = (10x, 20y, 30).
    QImage rgb(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            rgb.setPixel(x, y, qRgb(10 * x, 20 * y, 30));
    // The index (x + y) % 3 shifts the pattern by one from row to row, so rows in the wrong order
    // or pixels moved within a row show up as wrong colours.
    QImage indexed(6, 4, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 128, 0)});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            indexed.setPixel(x, y, static_cast<uint>((x + y) % 3));
    QImage mono(10, 2, QImage::Format_Mono);
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    mono.fill(0);
    // The single white pixel is in the second byte of the last row, which tests the order of bits,
    // bytes and rows together.
    mono.setPixel(9, 1, 1);
    for (const QImage& image : {rgb, indexed, mono}) {
        HGLOBAL block = BitmapToPackedDIB(image, nullptr);
        ASSERT_NE(block, nullptr);
        Written(block.get(), "ours.bmp");
        const MagickPicture seen = MagickRead(PathOf("ours.bmp"));
        // Success and size are checked before the pixels, since the loops below run over the size
        // of our own image.
        ASSERT_TRUE(seen.ok);
        ASSERT_EQ(seen.width, image.width());
        ASSERT_EQ(seen.height, image.height());
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                ASSERT_EQ(seen.At(x, y), (RgbPixel{qRed(c), qGreen(c), qBlue(c)})) << x << ", " << y;
            }
    }
}

TEST_F(BmpFileTest, ImageMagickBitmapsAreRead)
{
    // The two coloured points lie in opposite corners, so a picture that is flipped or mirrored
    // cannot pass. Antialiasing is off so that each point colours one whole pixel.
    const std::string draw = "-size 7x5 xc:white +antialias -fill red -draw 'point 0,0' -fill blue -draw 'point 6,4'";
    struct Case {
        const char* what;
        std::string arguments;
        int bits;
    };
    // Rotated, this is 30 pixels wide and 5 high. Its 30 steps of colour and the white point are
    // too many for 4 bits a pixel, so the palette form needs 8.
    const std::string gradient = "-size 5x30 gradient:red-blue -rotate 90 +antialias -fill white -draw 'point 0,0'";
    const Case cases[] = {
        {"24-bit", draw + " -type TrueColor", 24},
        {"sixteen colours", draw + " -type Palette", 4},
        {"palette", gradient + " -type Palette", 8},
        {"run-length palette", gradient + " -type Palette -compress RLE", 8},
        {"two colours", "-size 9x3 xc:white +antialias -fill black -draw 'point 0,0' -fill blue -draw 'point 8,2' "
                        "-type Palette -colors 2", 1},
    };
    for (const Case& c : cases) {
        // The BMP3 prefix makes ImageMagick write the older 40-byte header. Its default form, with
        // a longer header, has a test of its own below.
        ASSERT_TRUE(MagickMake(c.arguments, "BMP3:" + PathOf("im.bmp"))) << c.what;
        CDib dib;
        ASSERT_TRUE(ReadInto(dib, PathOf("im.bmp"))) << c.what << ": " << Messages().LastText().ToUtf8();
        EXPECT_EQ(dib.GetInfoHeader().biBitCount, c.bits) << c.what;
        const MagickPicture seen = MagickRead(PathOf("im.bmp"));
        const QImage image = dib.ToImage();
        ASSERT_EQ(image.width(), seen.width);
        ASSERT_EQ(image.height(), seen.height);
        for (int y = 0; y < seen.height; ++y)
            for (int x = 0; x < seen.width; ++x) {
                const QRgb p = image.pixel(x, y);
                ASSERT_EQ((RgbPixel{qRed(p), qGreen(p), qBlue(p)}), seen.At(x, y)) << c.what << " " << x << ", " << y;
            }
    }
    // The loop leaves its last case in the file, so the 24-bit picture is made anew for the two
    // corner checks. They hold known colours against our reader alone, without ImageMagick's
    // reading in between.
    ASSERT_TRUE(MagickMake(draw, "BMP3:" + PathOf("im.bmp")));
    CDib dib;
    ASSERT_TRUE(ReadInto(dib, PathOf("im.bmp")));
    EXPECT_EQ(dib.ToImage().pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(dib.ToImage().pixel(6, 4), qRgb(0, 0, 255));

}

// The pixels of a bitmap against ImageMagick's reading of a file.
void ExpectPixelsAsMagickReads(const CDib& dib, const std::string& path, const char* what)
{
    const MagickPicture seen = MagickRead(path);
    ASSERT_TRUE(seen.ok) << what;
    const QImage image = dib.ToImage();
    ASSERT_EQ(image.width(), seen.width) << what;
    ASSERT_EQ(image.height(), seen.height) << what;
    for (int y = 0; y < seen.height; ++y)
        for (int x = 0; x < seen.width; ++x) {
            const QRgb p = image.pixel(x, y);
            ASSERT_EQ((RgbPixel{qRed(p), qGreen(p), qBlue(p)}), seen.At(x, y)) << what << " " << x << ", " << y;
        }
}

// A file of ImageMagick's default form (a 124-byte header) with rows from
// the top: the height negated and the rows in the other order.
std::vector<BYTE> TopDownOf(std::vector<BYTE> bytes)
{
    const DWORD offset = GetDword(&bytes[10]);
    const int height = static_cast<int>(GetDword(&bytes[22]));
    const size_t rows = bytes.size() - offset;
    const size_t rowBytes = rows / static_cast<size_t>(height);
    std::vector<BYTE> flipped(bytes.begin(), bytes.begin() + offset);
    // The rows are copied from the last stored to the first. The negative height written
    // afterwards tells a reader about the new order, so the picture stays the same.
    for (int row = height - 1; row >= 0; --row)
        flipped.insert(flipped.end(), bytes.begin() + offset + static_cast<std::ptrdiff_t>(rowBytes) * row,
                       bytes.begin() + offset + static_cast<std::ptrdiff_t>(rowBytes) * (row + 1));
    kvl_picture::PutDword(&flipped[22], static_cast<DWORD>(-height));
    return flipped;
}

// The same file with a header of the given size: the header's first bytes,
// the rest of the block after the full header kept.
std::vector<BYTE> WithHeaderSize(const std::vector<BYTE>& bytes, DWORD size)
{
    const DWORD full = GetDword(&bytes[14]);
    std::vector<BYTE> out(bytes.begin(), bytes.begin() + 14 + size);
    out.insert(out.end(), bytes.begin() + 14 + full, bytes.end());
    kvl_picture::PutDword(&out[14], size);
    kvl_picture::PutDword(&out[10], GetDword(&bytes[10]) - (full - size));
    kvl_picture::PutDword(&out[2], static_cast<DWORD>(out.size()));
    return out;
}

TEST_F(BmpFileTest, TheFormsImageMagickAndMostProgramsWriteAreRead)
{
    // Red, blue and lime are each full in one channel, so a wrong mask or swapped channels in the
    // 5-6-5 case would give a visibly different colour.
    const std::string draw = "-size 7x5 xc:white +antialias -fill red -draw 'point 0,0' -fill blue -draw 'point 6,4' "
                             "-fill lime -draw 'point 3,2'";
    struct Case {
        const char* what;
        std::string arguments;
        DWORD headerSize; // as ImageMagick writes it
        WORD bits;        // as the bitmap keeps it
    };
    // The 16-bit form is kept with 32 bits a pixel, so its expected depth differs from that of the
    // file.
    const Case cases[] = {
        {"24-bit", draw + " -type TrueColor", 124, 24},
        {"palette", draw + " -type Palette", 124, 4},
        {"16-bit bit fields 5-6-5", draw + " -define bmp:subtype=RGB565", 124, 32},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(MagickMake(c.arguments, PathOf("im.bmp"))) << c.what;
        const std::vector<BYTE> made = FileBytes(PathOf("im.bmp"));
        // The forms below are cut from a 124-byte header and would make no sense with another one.
        ASSERT_EQ(GetDword(&made[14]), c.headerSize) << c.what;
        // The shortest header still reaches past the four masks, which take bytes 40 to 55, so no
        // form loses its bit fields.
        const struct {
            const char* form;
            std::vector<BYTE> bytes;
        } forms[] = {
            {"as made", made},
            {"from the top", TopDownOf(made)},
            {"108-byte header", WithHeaderSize(made, 108)},
            {"56-byte header", WithHeaderSize(made, 56)},
        };
        for (const auto& form : forms) {
            SCOPED_TRACE(std::string(c.what) + ", " + form.form);
            Messages().Clear();
            WriteBytes(PathOf("form.bmp"), form.bytes);
            CDib dib;
            ASSERT_TRUE(ReadInto(dib, PathOf("form.bmp"))) << Messages().LastText().ToUtf8();
            // The bitmap keeps its own form: a 40-byte header, rows from the bottom.
            const BITMAPINFOHEADER header = dib.GetInfoHeader();
            EXPECT_EQ(header.biSize, 40u);
            EXPECT_EQ(header.biHeight, 5);
            EXPECT_EQ(header.biBitCount, c.bits);
            // The comparison is with the file as ImageMagick made it, because all four forms hold
            // the same picture.
            ExpectPixelsAsMagickReads(dib, PathOf("im.bmp"), c.what);
            // And writes it: ImageMagick reads the file back as it made it.
            HGLOBAL block = dib.CopyToGlobal();
            const std::vector<BYTE> ours = Written(block.get(), "ours.bmp");
            EXPECT_EQ(GetDword(&ours[14]), 40u);
            CDib back;
            ASSERT_TRUE(ReadInto(back, PathOf("ours.bmp")));
            ExpectPixelsAsMagickReads(back, PathOf("ours.bmp"), c.what);
            // Comparing the file we wrote with the first one as well shows that no pixel changed
            // on the way through reading and writing.
            ExpectPixelsAsMagickReads(back, PathOf("im.bmp"), c.what);
        }
    }
}

TEST_F(BmpFileTest, BitFieldsWithAnAlphaMaskArePutOnWhiteUnlessNoAlphaIsUsed)
{
    // Half-transparent red, the rest transparent: ImageMagick writes 32-bit
    // bit fields with an alpha mask.
    ASSERT_TRUE(MagickMake("-size 4x2 xc:none +antialias -fill 'rgba(255,0,0,0.5)' -draw 'point 0,0'", PathOf("a.bmp")));
    std::vector<BYTE> bytes = FileBytes(PathOf("a.bmp"));
    ASSERT_EQ(GetDword(&bytes[30]), 3u) << "bit fields";
    // The alpha mask is the fourth of the masks, at byte 52 of the header. Without it the rest of
    // this test would not reach the handling of alpha.
    ASSERT_NE(GetDword(&bytes[14 + 52]), 0u) << "an alpha mask";
    CDib dib;
    ASSERT_TRUE(ReadInto(dib, PathOf("a.bmp")));
    // On white, green and blue become 255 - 127 = 128, while red is 255 in both the pixel and the
    // background and stays so. The pixel checked next is fully transparent and shows plain white.
    EXPECT_EQ(dib.ToImage().pixel(0, 0), qRgb(255, 128, 128)); // alpha 127
    EXPECT_EQ(dib.ToImage().pixel(3, 1), qRgb(255, 255, 255));
    // A writer that leaves the alpha at 0 everywhere means the colours as
    // they are.
    const DWORD offset = GetDword(&bytes[10]);
    // Only the pixels change; the header still gives an alpha mask. The bytes of a pixel run from
    // blue to alpha.
    for (size_t i = offset; i + 3 < bytes.size(); i += 4) {
        bytes[i] = 0x10;     // blue
        bytes[i + 1] = 0x20; // green
        bytes[i + 2] = 0x30; // red
        bytes[i + 3] = 0;    // alpha
    }
    WriteBytes(PathOf("b.bmp"), bytes);
    CDib opaque;
    ASSERT_TRUE(ReadInto(opaque, PathOf("b.bmp")));
    // Taken literally, an alpha of 0 would turn the whole picture white. The colours come through
    // because no pixel has any alpha.
    EXPECT_EQ(opaque.ToImage().pixel(2, 1), qRgb(0x30, 0x20, 0x10));
}

TEST_F(BmpFileTest, BitMasksAfterAFortyByteHeaderAreRead)
{
    // 16-bit 5-5-5 pixels, red 31, green 0, blue 16, given by masks that
    // follow the 40-byte header.
    std::vector<BYTE> file(14 + 40 + 12, 0);
    file[0] = 'B';
    file[1] = 'M';
    kvl_picture::PutDword(&file[10], 14 + 40 + 12);
    BITMAPINFOHEADER h;
    h.biWidth = 2;
    h.biHeight = -1; // and from the top
    h.biBitCount = 16;
    h.biCompression = 3;
    WriteInfoHeader(h, &file[14]);
    kvl_picture::PutDword(&file[54], 0x7C00);
    kvl_picture::PutDword(&file[58], 0x03E0);
    kvl_picture::PutDword(&file[62], 0x001F);
    // The value is 0x7C10, stored with the low byte first. Two such pixels make 4 bytes, a full
    // row without filling.
    const WORD pixel = (31 << 10) | 16;
    for (int x = 0; x < 2; ++x) {
        file.push_back(static_cast<BYTE>(pixel & 0xFF));
        file.push_back(static_cast<BYTE>(pixel >> 8));
    }
    kvl_picture::PutDword(&file[2], static_cast<DWORD>(file.size()));
    WriteBytes(PathOf("masks.bmp"), file);
    CDib dib;
    ASSERT_TRUE(ReadInto(dib, PathOf("masks.bmp"))) << Messages().LastText().ToUtf8();
    // Five bits are stretched to the range up to 255: 31 becomes 255, and 16 becomes 16 * 255 /
    // 31, about 131.6, which gives 132. ImageMagick has to come to the same values.
    EXPECT_EQ(dib.ToImage().pixel(1, 0), qRgb(255, 0, 132));
    const MagickPicture seen = MagickRead(PathOf("masks.bmp"));
    ASSERT_TRUE(seen.ok);
    EXPECT_EQ(seen.At(1, 0), (RgbPixel{255, 0, 132}));

    // Masks that are no runs of bits, or reach past the pixel, are refused.
    for (const DWORD bad : {DWORD{0x7C01}, DWORD{0x10000}, DWORD{0}}) {
        std::vector<BYTE> changed = file;
        kvl_picture::PutDword(&changed[54], bad);
        WriteBytes(PathOf("bad.bmp"), changed);
        Messages().Clear();
        CDib refused;
        EXPECT_FALSE(ReadInto(refused, PathOf("bad.bmp"))) << bad;
        EXPECT_EQ(Messages().LastText(), CString("Read error"));
    }
}

} // namespace
