// Damaged bitmaps from a .bmp file, an archive record or a packed block:
// bytes changed at random, data cut short. Each is refused, leaving an empty
// bitmap, or read and then drawn without a fault.
#include <gtest/gtest.h>

#include "DibTestSupport.h"
#include "platform/Archive.h"
#include "platform/PictureBytes.h"
#include "platform/QtDC.h"
#include "platform/Random.h"

namespace {

using namespace kvltest;

// The round number picks the kind of damage by its remainder after division by 3, so 400 rounds
// give each shape 134 rounds of header damage and 133 of each other kind.
constexpr int kRounds = 400;

// Returns a damaged copy and leaves the input as it was. The input must not be empty, because
// random numbers are reduced modulo its size.
std::vector<BYTE> Damaged(const std::vector<BYTE>& good, int round, size_t headerEnd)
{
    // Seeding from the round makes the damage repeatable: round 12 starts from seed 7012 for each
    // shape, so a failing round can be run again alone.
    KvlSrand(static_cast<unsigned>(7000 + round));
    std::vector<BYTE> bytes = good;
    // Keeps the random offsets inside the data when it is shorter than headerEnd.
    const size_t near = std::min(bytes.size(), headerEnd);
    switch (round % 3) {
    case 0: // header fields
        // One to four writes, which may hit the same byte twice. About a third store 0xFF, which
        // turns sizes and counts into huge or negative numbers.
        for (int i = 0, n = 1 + KvlRand() % 4; i < n; ++i)
            bytes[static_cast<size_t>(KvlRand()) % near] = static_cast<BYTE>(KvlRand() % 3 == 0 ? 0xFF : KvlRand());
        break;
    case 1: // cut short
        // The remainder is below the old size, so at least one byte is lost and nothing at all may
        // be left.
        bytes.resize(static_cast<size_t>(KvlRand()) % bytes.size());
        break;
    default: // both
        bytes[static_cast<size_t>(KvlRand()) % near] = static_cast<BYTE>(KvlRand());
        // Takes off 0 to 7 bytes, so in some rounds the header damage stands alone.
        bytes.resize(bytes.size() - static_cast<size_t>(KvlRand()) % 8);
        break;
    }
    return bytes;
}

// Whatever was read must be usable.
void Use(const CDib& dib)
{
    if (dib.IsEmpty())
        return;
    const CSize size = dib.GetDimensions();
    EXPECT_GT(size.cx, 0);
    EXPECT_GT(size.cy, 0);
    // The colour count and the stored table must agree even when the count field was damaged: 12
    // colours mean 88 bytes.
    EXPECT_EQ(dib.GetHeaderBlock().size(), 40u + 4u * static_cast<unsigned>(dib.GetColorEntries()));
    QImage target(16, 16, QImage::Format_RGB32);
    CQtDC dc(&target);
    // The result is not checked. What counts is that drawing an odd but accepted bitmap returns.
    dib.Draw(&dc, CPoint(0, 0), CSize(16, 16));
    HGLOBAL block = dib.CopyToGlobal();
    // An accepted bitmap must also pass the checks made on a block from elsewhere.
    EXPECT_FALSE(DibToBitmap(block.get(), nullptr).isNull());
}

// The RLE shapes state an image size, as the length of compressed rows does not follow from the
// width. Their bits are the counting pattern of PackedDibBytes, not an encoded picture.
const DibShape kSpecs[] = {{.width = 7, .height = 5, .bits = 8, .clrUsed = 12},
                          {.width = 6, .height = 3, .bits = 24},
                          {.width = 9, .height = 4, .bits = 4, .compression = BI_RLE4, .sizeImage = 24},
                          {.width = 5, .height = 5, .bits = 8, .compression = BI_RLE8, .sizeImage = 30},
                          {.width = 17, .height = 2, .bits = 1}};

class DibCorruptionTest : public DibFilesTest {};

TEST_F(DibCorruptionTest, DamagedBmpFiles)
{
    for (const DibShape& s : kSpecs) {
        const std::vector<BYTE> dib = PackedDibBytes(s);
        // The 14-byte file header holds the file size at offset 2 and the start of the bits at
        // offset 10. For the first shape, 12 colours take 48 bytes, so the bits start at 102.
        std::vector<BYTE> good(14, 0);
        good[0] = 'B';
        good[1] = 'M';
        kvl_picture::PutDword(&good[2], static_cast<DWORD>(14 + dib.size()));
        kvl_picture::PutDword(&good[10], static_cast<DWORD>(14 + 40 + DibPaletteSize(dib)));
        good.insert(good.end(), dib.begin(), dib.end());
        for (int round = 0; round < kRounds; ++round) {
            WriteBytes(PathOf("d.bmp"), Damaged(good, round, 14 + 40 + 16));
            // Cleared each round, so that the text compared below comes from this read.
            Messages().Clear();
            CFile file;
            ASSERT_TRUE(file.Open(CString::FromUtf8(PathOf("d.bmp")), CFile::modeRead));
            CDib read;
            if (!read.Read(&file)) {
                EXPECT_TRUE(read.IsEmpty());
                EXPECT_EQ(Messages().LastText(), CString("Read error"));
            }
            Use(read);
        }
    }
}

TEST_F(DibCorruptionTest, DamagedArchiveRecords)
{
    for (const DibShape& s : kSpecs) {
        const auto dib = DibOf(s);
        std::vector<BYTE> good;
        {
            CArchive ar(good, CArchive::store);
            dib->Serialize(ar);
            ar.Close();
        }
        for (int round = 0; round < kRounds; ++round) {
            // Random writes stay within the 4-byte header size and the 40-byte header.
            std::vector<BYTE> bytes = Damaged(good, round, 4 + 40);
            CArchive ar(bytes, CArchive::load);
            CDib read;
            // Archive reads report failure by exception. Some damage still gives a valid bitmap,
            // so not throwing is accepted too.
            try {
                read.Serialize(ar);
            } catch (const CArchiveException& e) {
                EXPECT_STRNE(e.what(), "");
                EXPECT_TRUE(read.IsEmpty());
            }
            Use(read);
        }
    }
}

TEST_F(DibCorruptionTest, DamagedPackedBlocks)
{
    for (const DibShape& s : kSpecs) {
        const std::vector<BYTE> good = PackedDibBytes(s);
        for (int round = 0; round < kRounds; ++round) {
            const std::vector<BYTE> bytes = Damaged(good, round, 40);
            HGLOBAL block = BlockOf(bytes);
            // Both this call and WriteBmpFile get the block before it has been accepted. Either
            // may refuse it, so their results are not looked at.
            DibToBitmap(block.get(), nullptr);
            CFile file;
            ASSERT_TRUE(file.Open(CString::FromUtf8(PathOf("w.bmp")), CFile::modeCreate | CFile::modeWrite));
            WriteBmpFile(block.get(), file);
            file.Close();
            Messages().Clear();
            // The block is given away here, so the calls that only borrow it have to come first.
            const std::unique_ptr<CDib> read = CDib::FromGlobal(std::move(block));
            if (read == nullptr)
                EXPECT_EQ(Messages().LastText(), CString("Read error"));
            else
                Use(*read);
        }
    }
}

} // namespace
