// How regions and partitions show themselves and answer the pointer: the
// strip lines of a partition and when narrow strips go without them, the
// corners a region offers to snap to, a region never hit by its outline, and
// the parameter statement each writes.
#include <gtest/gtest.h>

#include <vector>

#include "core/KindIds.h"
#include "core/CmplxPointArrays.h"
#include "figures/Region.h"
#include "platform/RecordingDC.h"
#include "support/FigureTest.h"

namespace {

class RegionShowingTest : public kvltest::FigureTest {
protected:
    // A partition's step line over the x axis: the axis vertices, then two
    // vertices per strip, the strips width w wide from x0.
    static void LayStrips(CPartition& p, double x0, double w, int strips)
    {
        p.NewPointArray(2 + 2 * strips);
        p.m_stripCount = strips;
        p.m_pts[0] = Ccmplx(x0 + strips * w, 0);
        p.m_pts[1] = Ccmplx(x0, 0);
        for (int k = 0; k < strips; ++k) {
            const double h = 1 + k;
            p.m_pts[2 + 2 * k] = Ccmplx(x0 + k * w, h);
            p.m_pts[3 + 2 * k] = Ccmplx(x0 + (k + 1) * w, h);
        }
    }
    // The lines the strip-line pass adds to what the polygon draws.
    static std::vector<CRecordingDC::Record> StripLines(CPartition& p)
    {
        const BYTE flag = p.m_drawStripLines;
        p.m_drawStripLines = 0;
        CRecordingDC bare;
        p.Draw(&bare);
        p.m_drawStripLines = flag;
        CRecordingDC dc;
        p.Draw(&dc);
        std::vector<CRecordingDC::Record> lines = dc.Find("LineTo");
        lines.erase(lines.begin(), lines.begin() + static_cast<long>(bare.Find("LineTo").size()));
        return lines;
    }
};

TEST_F(RegionShowingTest, StripLinesSeparateStripsWiderThanThreePixels)
{
    // The sheet has 10 pixels to the unit: 3 pixels are 0.3 units.
    const struct {
        int rule;
        BYTE flag;
        double width;
        int strips;
        size_t lines;
    } cases[] = {
        {kLeft, 1, 1.0, 5, 4},     // every separator but the right end
        {kMiddle, 1, 0.5, 3, 2},
        {kLeft, 1, 0.05, 4, 1},    // all the strips within 3 pixels: the first only
        {kLeft, 1, 0.2, 4, 2},     // every other separator clears 3 pixels
        {kLeft, 0, 1.0, 5, 0},     // the flag off
        {kDifference, 1, 1.0, 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rule << " " << c.width << " " << c.strips);
        CPartition p;
        p.SetAllPoints(Ccmplx(3, 2));
        p.m_regionKind = c.rule;
        p.m_drawStripLines = c.flag;
        LayStrips(p, 3, c.width, c.strips);
        const std::vector<CRecordingDC::Record> lines = StripLines(p);
        ASSERT_EQ(lines.size(), c.lines);
        if (lines.empty())
            continue;
        // The first separator falls from the first strip's right top corner
        // to the x axis.
        const CPoint top = WorldToDevicePoint(p.m_pts[3]);
        const CPoint foot = WorldToDevicePoint(Ccmplx(p.m_pts[3].x, 0));
        ASSERT_EQ(lines[0].points.size(), 1u);
        EXPECT_EQ(lines[0].points[0], foot);
        EXPECT_NE(top, foot);
    }
}

TEST_F(RegionShowingTest, ARegionSnapsToItsFourCornersOnlyAndIsNeverHitByItsOutline)
{
    // Snapping is in pixels (10 to the unit here): the corners are kept
    // farther apart than the tolerance, at a small and a very large size.
    for (double scale : {5.0, 1e4}) {
        SCOPED_TRACE(scale);
        const Ccmplx at(7 * scale, -4 * scale);
        CRegion r;
        r.SetAllPoints(at);
        r.m_regionKind = kIntegral;
        r.NewPointArray(6);
        const Ccmplx v[6] = {at + scale * Ccmplx(4, 3), at + scale * Ccmplx(4, 0), at, at + scale * Ccmplx(0, 1),
                             at + scale * Ccmplx(2, 2), at + scale * Ccmplx(3, 2.5)};
        for (int i = 0; i < 6; ++i)
            r.m_pts[i] = v[i];
        for (int i = 0; i < 6; ++i) {
            Ccmplx p = v[i];
            EXPECT_EQ(r.SnapToVertex(p), i < 4 ? i : -1) << i;
        }
        int segment = 0, component = 0;
        EXPECT_EQ(r.DistanceToOutline(v[4], &segment, &component), 1e10);

        CPartition partition;
        partition.SetAllPoints(at);
        partition.m_regionKind = kLeft;
        LayStrips(partition, at.x, scale, 3);
        Ccmplx corner = partition.m_pts[5];
        EXPECT_EQ(partition.SnapToVertex(corner), -1);
        partition.m_snapVertices = 1;
        EXPECT_EQ(partition.SnapToVertex(corner), 5);
    }
}

TEST_F(RegionShowingTest, TheParameterStatementNamesTheKindAndThePartitionsFlags)
{
    CRegion r;
    r.SetAllPoints(Ccmplx(1, 1));
    r.m_regionKind = kIntegralInverse;
    CString name("R"), text;
    r.WriteCode(nullptr, name, text);
    EXPECT_TRUE(text.Find("  ObjectParameters( kIntegralInverse );\r\n") >= 0) << text.GetString();

    CPartition p;
    p.SetAllPoints(Ccmplx(1, 1));
    p.m_regionKind = kRight;
    p.m_snapVertices = 1;
    CString partitionText;
    p.WriteCode(nullptr, name, partitionText);
    EXPECT_TRUE(partitionText.Find("  ObjectParameters( kRight, 1, 0 );\r\n") >= 0) << partitionText.GetString();
}

} // namespace
