// The records of regions, partitions and side marks: their fields come back
// as stored, files older than the region's sign read it as +1, files older
// than the strip lines have no byte for them, and a record cut short is
// refused.
#include <gtest/gtest.h>

#include <vector>

#include "core/KindIds.h"
#include "figures/Region.h"
#include "figures/SideMark.h"
#include "objects/DrawingBase.h"
#include "platform/Archive.h"
#include "support/ArchiveBytes.h"
#include "support/FigureTest.h"

namespace {

class RegionRecordTest : public kvltest::FigureTest {
protected:
    // A partition as the midpoint rule leaves it over two pieces of a graph,
    // the bounds given in reverse order.
    static void Fill(CPartition& p)
    {
        p.SetAllPoints(Ccmplx(-30, 12));
        p.m_regionKind = kMiddle;
        p.m_firstIndex = 2;
        p.m_lastIndex = 7;
        p.m_firstPiece = 0;
        p.m_lastPiece = 1;
        p.m_state = 2;
        p.m_sign = -1;
        p.m_stripCount = 12;
        p.m_snapVertices = 1;
        p.m_drawStripLines = 1;
    }
};

TEST_F(RegionRecordTest, APartitionKeepsItsFieldsByTheFileVersion)
{
    CPartition stored;
    Fill(stored);
    const std::vector<BYTE> bytes = RecordOf(stored);
    // A file before the strip lines has no byte for them.
    const std::vector<BYTE> withoutLines(bytes.begin(), bytes.end() - 1);
    const struct {
        int version;
        const std::vector<BYTE>* record;
        int sign;
        BYTE lines;
    } cases[] = {
        {kCurrentFileVersion, &bytes, -1, 1},
        {12, &bytes, -1, 1},
        {11, &bytes, 1, 1},
        {7, &bytes, 1, 1},
        {6, &withoutLines, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        CPartition back;
        LoadRecord(back, *c.record, c.version);
        EXPECT_EQ(back.m_count, stored.m_count);
        EXPECT_EQ(back.m_regionKind, kMiddle);
        EXPECT_EQ(back.m_firstIndex, 2);
        EXPECT_EQ(back.m_lastIndex, 7);
        EXPECT_EQ(back.m_firstPiece, 0);
        EXPECT_EQ(back.m_lastPiece, 1);
        EXPECT_EQ(back.m_state, 2);
        EXPECT_EQ(back.m_sign, c.sign);
        EXPECT_EQ(back.m_stripCount, 12);
        EXPECT_EQ(back.m_snapVertices, 1);
        EXPECT_EQ(back.m_drawStripLines, c.lines);
        EXPECT_EQ(back.m_record, nullptr);
    }
}

TEST_F(RegionRecordTest, ASignOtherThanPlusOrMinusOneAndFlagBytesReadAsTheyShould)
{
    CRegion region;
    region.SetAllPoints(Ccmplx(4, 4));
    region.m_regionKind = kIntegral;
    region.m_sign = 7;
    CRegion back;
    LoadRecord(back, RecordOf(region), kCurrentFileVersion);
    EXPECT_EQ(back.m_sign, 1);
    EXPECT_EQ(back.m_regionKind, kIntegral);

    // Flag bytes other than 0 and 1 read as set.
    CPartition partition;
    Fill(partition);
    partition.m_snapVertices = 0x80;
    partition.m_drawStripLines = 0xFF;
    CPartition flags;
    LoadRecord(flags, RecordOf(partition), kCurrentFileVersion);
    EXPECT_EQ(flags.m_snapVertices, 1);
    EXPECT_EQ(flags.m_drawStripLines, 1);
}

TEST_F(RegionRecordTest, ASideMarkKeepsItsDashesAndTheirSpacing)
{
    CSideMark mark;
    mark.NewPointArray(6);
    mark.SetAllPoints(Ccmplx(250, -40));
    for (int i = 0; i < 6; ++i)
        mark.m_pts[i] = Ccmplx(250 + 0.03 * (i / 2), -40 + (i % 2 == 0 ? 0.08 : -0.08));
    mark.m_markLength = 0.12;
    mark.m_markSpacing = 0.045;
    mark.m_markAngle = 1.2;
    CSideMark back;
    LoadRecord(back, RecordOf(mark), kCurrentFileVersion);
    EXPECT_EQ(back.GetDashCount(), 3);
    EXPECT_DOUBLE_EQ(back.m_markLength, 0.12);
    EXPECT_DOUBLE_EQ(back.m_markSpacing, 0.045);
    EXPECT_DOUBLE_EQ(back.m_markAngle, 1.2);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(back.m_pts[i], mark.m_pts[i]);
}

TEST_F(RegionRecordTest, RecordsCutShortAreRefused)
{
    CPartition partition;
    Fill(partition);
    CSideMark mark;
    mark.SetAllPoints(Ccmplx(1, 1));
    const std::vector<BYTE> records[] = {RecordOf(partition), RecordOf(mark)};
    for (const std::vector<BYTE>& bytes : records) {
        // Past the shape's own part: the region's or the mark's fields cut.
        for (size_t cut : {size_t{1}, size_t{5}, size_t{12}}) {
            SCOPED_TRACE(cut);
            const std::vector<BYTE> shorter(bytes.begin(), bytes.end() - static_cast<std::ptrdiff_t>(cut));
            CPartition p;
            CSideMark m;
            if (&bytes == &records[0])
                EXPECT_THROW(LoadRecord(p, shorter, kCurrentFileVersion), CArchiveException);
            else
                EXPECT_THROW(LoadRecord(m, shorter, kCurrentFileVersion), CArchiveException);
        }
    }
}

} // namespace
