// Packed bitmaps: the bitmap's own block, blocks from elsewhere checked
// before use, and the device-dependent bitmaps they turn into and come from.
#include <gtest/gtest.h>

#include "DibTestSupport.h"
#include "platform/Archive.h"
#include "platform/PictureBytes.h"
#include "platform/QtDC.h"

namespace {

using namespace kvltest;

TEST(PackedDib, ABitmapGoesIntoABlockAndComesBackEqual)
{
    const auto dib = DibOf({.width = 5, .height = 3, .bits = 8, .clrUsed = 20});
    HGLOBAL block = dib->CopyToGlobal();
    ASSERT_NE(block, nullptr);
    // The block is the header block followed by the image, without the 14 bytes of a .bmp file
    // header.
    EXPECT_EQ(block->bytes, ContentOf(*dib));
    HGLOBAL copy = CopyGlobalBlock(block.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->bytes, block->bytes);
    // Equal bytes at another address: the copy has memory of its own.
    EXPECT_NE(copy->bytes.data(), block->bytes.data());
    EXPECT_EQ(CopyGlobalBlock(nullptr), nullptr);

    CDib back;
    // The bitmap takes over the block, so the copy had to be made and compared before.
    back.AttachGlobal(std::move(block));
    EXPECT_EQ(ContentOf(back), ContentOf(*dib));

    CDib clone;
    clone.CopyFrom(*dib);
    EXPECT_EQ(ContentOf(clone), ContentOf(*dib));
    ASSERT_NE(clone.GetPalette(), nullptr);
    EXPECT_EQ(clone.GetPalette()->GetEntryCount(), 20);
}

// Needs the recorded messages, because FromGlobal reports a bad block to the user.
class PackedDibFromElsewhere : public MessagesTest {};

TEST_F(PackedDibFromElsewhere, BadBlocksAreRefusedWithReadError)
{
    // 40 bytes of header, 16 colours in 64 bytes and two rows of 4 bytes: 112 in all. Each case
    // below spoils one thing.
    const std::vector<BYTE> good = PackedDibBytes({.width = 4, .height = 2, .bits = 4});
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
    };
    std::vector<BYTE> core = good;
    core[0] = 12;
    std::vector<BYTE> colours = good;
    // Offset 32 is the colour count; offset 4, used below, is the width.
    kvl_picture::PutDword(&colours[32], 4096);
    std::vector<BYTE> wide = good;
    kvl_picture::PutDword(&wide[4], 100000);
    std::vector<BYTE> cut = good;
    cut.pop_back();
    const Case cases[] = {
        {"an empty block", {}}, {"a short header", {40, 0, 0, 0, 1}}, {"a core header", core},
        {"4096 colours", colours}, {"too wide", wide}, {"bits cut short", cut},
    };
    for (const Case& c : cases) {
        Messages().Clear();
        EXPECT_EQ(CDib::FromGlobal(BlockOf(c.bytes)), nullptr) << c.what;
        EXPECT_EQ(Messages().LastText(), CString("Read error")) << c.what;
        CDib dib;
        // AttachGlobal refuses the same blocks by throwing, where FromGlobal shows a message and
        // returns null. Each call takes its block, so each gets a fresh one.
        EXPECT_THROW(dib.AttachGlobal(BlockOf(c.bytes)), CArchiveException) << c.what;
        EXPECT_TRUE(dib.IsEmpty());
        HGLOBAL block = BlockOf(c.bytes);
        EXPECT_TRUE(DibToBitmap(block.get(), nullptr).isNull()) << c.what;
    }
    EXPECT_EQ(CDib::FromGlobal(nullptr), nullptr);
    // The undamaged block is accepted, which shows that the refusals above come from the damage.
    const auto dib = CDib::FromGlobal(BlockOf(good));
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(dib->GetDimensions(), CSize(4, 2));
}

TEST(PackedDib, DeviceBitmapsKeepTheirDepthAndPixels)
{
    QImage rgb(3, 2, QImage::Format_ARGB32);
    rgb.fill(qRgba(0, 0, 0, 0)); // transparent: white
    // One pixel differs in all three channels, so a flipped row order or swapped colours would be
    // seen.
    rgb.setPixel(0, 0, qRgb(200, 100, 50));
    QImage grey(5, 1, QImage::Format_Grayscale8);
    for (int x = 0; x < 5; ++x)
        grey.scanLine(0)[x] = static_cast<uchar>(50 * x);
    QImage mono(17, 2, QImage::Format_MonoLSB);
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    mono.fill(1);
    // Pixel 16 is the first bit of a third byte, so this checks the bit order and a last byte that
    // is only partly used.
    mono.setPixel(16, 1, 0);
    struct Case {
        QImage image;
        int bits;
        int entries;
    };
    for (const Case& c : {Case{rgb, 24, 0}, Case{grey, 8, 256}, Case{mono, 1, 2}}) {
        HGLOBAL block = BitmapToPackedDIB(c.image, nullptr);
        ASSERT_NE(block, nullptr);
        const BITMAPINFOHEADER h = ReadInfoHeader(block->bytes.data());
        EXPECT_EQ(h.biBitCount, c.bits);
        // The count stays 0 even with a table, so readers must work out 256 or 2 entries from the
        // depth.
        EXPECT_EQ(h.biClrUsed, 0u);
        EXPECT_EQ(DibColorCount(block->bytes), static_cast<UINT>(c.entries));
        EXPECT_EQ(block->bytes.size(), 40 + 4 * static_cast<size_t>(c.entries) + h.biSizeImage);
        const QImage back = DibToBitmap(block.get(), nullptr);
        ASSERT_EQ(back.size(), c.image.size());
        for (int y = 0; y < back.height(); ++y)
            for (int x = 0; x < back.width(); ++x) {
                const QRgb expected = c.image.pixel(x, y);
                // A bitmap has no transparency, so clear pixels are expected as white. The alpha
                // byte is masked off before comparing.
                const QRgb want = qAlpha(expected) == 0 ? qRgb(255, 255, 255) : expected;
                ASSERT_EQ(back.pixel(x, y) & 0xFFFFFF, want & 0xFFFFFF) << c.bits << " bits at " << x << ", " << y;
            }
    }
    EXPECT_EQ(BitmapToPackedDIB(QImage(), nullptr), nullptr);
    EXPECT_EQ(BitmapToPackedDIB(QImage(20000, 1, QImage::Format_Mono), nullptr), nullptr) << "too wide";
}

TEST(PackedDib, APaletteStandsForTheTableOfAPaletteBitmap)
{
    QImage indexed(2, 1, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(1, 2, 3), qRgb(4, 5, 6)});
    indexed.setPixel(1, 0, 1);
    CPalette palette;
    // Red and green replace the image's own two colours. Pixel 1 has index 1, so it turns green
    // with the palette and keeps (4, 5, 6) without it.
    palette.CreatePalette({{255, 0, 0, 0}, {0, 255, 0, 0}});
    HGLOBAL block = BitmapToPackedDIB(indexed, &palette);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(DibToBitmap(block.get(), nullptr).pixel(1, 0), qRgb(0, 255, 0));
    block = BitmapToPackedDIB(indexed, nullptr);
    EXPECT_EQ(DibToBitmap(block.get(), nullptr).pixel(1, 0), qRgb(4, 5, 6));
}

TEST(DibDraw, TheBitmapIsStretchedIntoTheRectangle)
{
    QImage rgb(2, 2, QImage::Format_RGB32);
    rgb.fill(qRgb(0, 0, 255));
    rgb.setPixel(0, 0, qRgb(255, 0, 0));
    CDib dib;
    dib.AttachGlobal(BitmapToPackedDIB(rgb, nullptr));
    EXPECT_EQ(dib.GetPalette(), nullptr) << "24 bits: no palette";
    QImage target(20, 20, QImage::Format_RGB32);
    target.fill(Qt::white);
    {
        // The device context ends with this block, before the pixels of the target are read.
        CQtDC dc(&target);
        EXPECT_TRUE(dib.Draw(&dc, CPoint(2, 4), CSize(10, 8)));
    }
    // The rectangle covers x 2..11 and y 4..11, so each source pixel becomes 5 x 4. Red here shows
    // that the top row is drawn at the top, although the rows are stored bottom first.
    EXPECT_EQ(target.pixel(3, 5), qRgb(255, 0, 0));
    EXPECT_EQ(target.pixel(10, 10), qRgb(0, 0, 255));
    // This point and the next lie just outside the rectangle, to the right and below, and must
    // keep the background.
    EXPECT_EQ(target.pixel(13, 5), qRgb(255, 255, 255));
    EXPECT_EQ(target.pixel(3, 13), qRgb(255, 255, 255));

    CDib empty;
    CQtDC dc(&target);
    // Drawing an empty bitmap reports FALSE instead of failing.
    EXPECT_FALSE(empty.Draw(&dc, CPoint(0, 0), CSize(5, 5)));
}

} // namespace
