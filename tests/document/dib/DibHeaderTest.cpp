// The sizes a bitmap derives from its header: colour entries and table
// bytes, row bytes and image size.
#include <gtest/gtest.h>

#include "DibTestSupport.h"

namespace {

using namespace kvltest;

TEST(DibSizes, ColourEntriesAndTableBytesFollowTheHeader)
{
    struct Case {
        int bits;
        DWORD clrUsed;
        int entries;
    };
    // A count of 0 stands for the full table up to 8 bits, 2 to the power of the depth, and for no
    // table above that. A count that is given is taken as it is, so 24 bits with 5 colours has 5
    // entries.
    const Case cases[] = {{8, 0, 256}, {8, 20, 20}, {1, 0, 2}, {4, 0, 16}, {4, 3, 3},
                          {24, 0, 0},  {24, 5, 5},  {16, 0, 0}, {32, 0, 0}};
    for (const Case& c : cases) {
        const auto dib = DibOf({.width = 5, .height = 3, .bits = c.bits, .clrUsed = c.clrUsed});
        EXPECT_EQ(dib->GetColorEntries(), c.entries) << c.bits << " bits, " << c.clrUsed;
        EXPECT_EQ(dib->GetHeaderBlock().size(), 40u + 4u * static_cast<unsigned>(c.entries));
        EXPECT_EQ(dib->GetColorTable().size(), 4u * static_cast<unsigned>(c.entries));
        EXPECT_EQ(dib->GetPalette() != nullptr, c.entries != 0) << "a palette exactly with colour entries";
        // The free functions work on the raw bytes and must agree with the sizes the bitmap object
        // reports.
        const std::vector<BYTE> packed = PackedDibBytes({.width = 5, .height = 3, .bits = c.bits, .clrUsed = c.clrUsed});
        EXPECT_EQ(DibPaletteSize(packed), 4u * static_cast<unsigned>(c.entries));
        EXPECT_EQ(DibColorCount(packed), static_cast<UINT>(c.entries));
        // The bits follow the table directly: with 20 colours they start at byte 40 + 80 = 120.
        EXPECT_EQ(FindDibBits(packed), packed.data() + 40 + 4 * c.entries);
    }
}

TEST(DibSizes, TheImageSizeComesFromTheRowsUnlessTheHeaderGivesIt)
{
    struct Case {
        int width, height, bits;
        DWORD sizeImage;
        DWORD expected;
    };
    // Rows are padded to whole groups of 32 bits. A width of 33 at 1 bit needs two groups, 8
    // bytes, and a width of 5 at 8 bits also takes 8, so two rows make 16.
    const Case cases[] = {
        {3, 1, 24, 0, 12},    // 9 bytes of pixels padded to 12
        {3, 2, 24, 0, 24},    {4, 2, 24, 0, 24}, {1, 5, 1, 0, 20}, {33, 1, 1, 0, 8},
        {5, 2, 8, 0, 16},     {3, 3, 4, 0, 12},  {3, 1, 16, 0, 8}, {3, 1, 32, 0, 12},
        {3, 1, 24, 100, 100}, // a stored size larger than the rows is kept
    };
    for (const Case& c : cases) {
        const auto dib = DibOf({.width = c.width, .height = c.height, .bits = c.bits, .sizeImage = c.sizeImage});
        EXPECT_EQ(dib->GetImageSize(), c.expected) << c.width << " x " << c.height << " x " << c.bits;
        // The stored image must have the very length the header gives, as records and blocks are
        // built from it.
        EXPECT_EQ(dib->GetImage().size(), c.expected);
        EXPECT_EQ(dib->GetDimensions(), CSize(c.width, c.height));
    }
}

TEST(DibSizes, ThePaletteHoldsTheTableColours)
{
    const auto dib = DibOf({.width = 2, .height = 2, .bits = 8, .clrUsed = 20});
    const CPalette* palette = dib->GetPalette();
    ASSERT_NE(palette, nullptr);
    // The version number that Windows requires in a logical palette.
    EXPECT_EQ(palette->GetVersion(), 0x300);
    ASSERT_EQ(palette->GetEntryCount(), 20);
    const PALETTEENTRY e = palette->Entries()[7];
    // The table stores blue first, so entry 7 is the bytes 21, 14, 7. Three different values show
    // up a swap of red and blue.
    EXPECT_EQ((std::array<int, 4>{e.peRed, e.peGreen, e.peBlue, e.peFlags}), (std::array<int, 4>{7, 14, 21, 0}));
}

TEST(DibSizes, CoreHeadersCountThreeBytesAnEntry)
{
    // A 12-byte core header: size, WORD width, WORD height, WORD planes, WORD bits.
    std::vector<BYTE> core = {12, 0, 0, 0, 4, 0, 4, 0, 1, 0, 8, 0};
    // The depth is at offset 10: 8 bits give 256 entries, and at three bytes each 768 bytes.
    EXPECT_EQ(DibColorCount(core), 256u);
    EXPECT_EQ(DibPaletteSize(core), 768u);
    core[10] = 4;
    // 16 entries of three bytes.
    EXPECT_EQ(DibPaletteSize(core), 48u);
    core[10] = 24;
    EXPECT_EQ(DibPaletteSize(core), 0u);
    // The size field announces a core header but the depth is missing, so the answer is no table
    // instead of a read past the end.
    EXPECT_EQ(DibPaletteSize(std::vector<BYTE>{12, 0}), 0u) << "a header cut short";
}

TEST(DibSizes, AnEmptyBitmapHasNothing)
{
    CDib dib;
    EXPECT_TRUE(dib.IsEmpty());
    EXPECT_EQ(dib.GetDimensions(), CSize(0, 0));
    EXPECT_EQ(dib.GetColorEntries(), 0);
    EXPECT_EQ(dib.GetPalette(), nullptr);
    // No block at all, rather than a block of length zero.
    EXPECT_EQ(dib.CopyToGlobal(), nullptr);
    EXPECT_TRUE(dib.ToImage().isNull());
    EXPECT_FALSE(dib.MakePalette());
}

} // namespace
