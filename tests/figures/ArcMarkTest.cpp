// Arc marks: new marks from the settings, the layout in the angle of two
// sides chosen by the signs, the concentric arcs drawn inside the opening
// (checked on the pixels), the square of a right angle, the sheet's unit
// factor, EPS, program text, parameters, the record, and degenerate input.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/CmplxPointArrays.h"
#include "figures/ArcMark.h"
#include "objects/DepData.h"
#include "objects/Eps.h"
#include "objects/ObjectFactory.h"
#include "support/ArchiveBytes.h"
#include "support/FigureTest.h"
#include "core/Cmplx.h"

namespace {

constexpr COLORREF kBlack = 0x000000;

// The mark settings and the unit factor as a test found them.
struct MarkSettingsGuard {
    double start = CArcMark::s_hStart;
    double step = CArcMark::s_hStep;
    int arcs = CArcMark::s_arcCount;
    int lines = CArcMark::s_lineCount;
    double unit = s_unitFactor;
    ~MarkSettingsGuard()
    {
        CArcMark::s_hStart = start;
        CArcMark::s_hStep = step;
        CArcMark::s_arcCount = arcs;
        CArcMark::s_lineCount = lines;
        s_unitFactor = unit;
    }
};

Ccmplx PolarDegrees(double r, double degrees)
{
    const double t = degrees * kPi / 180;
    return {r * std::cos(t), r * std::sin(t)};
}

class ArcMarkTest : public kvltest::FigureTest {
protected:
    // A new mark of arcs + ticks pairs, radius first, spacing step.
    CArcMark* AddMark(int arcs, int ticks, double first, double step, bool filled = false)
    {
        CArcMark::s_arcCount = arcs;
        CArcMark::s_lineCount = ticks;
        CArcMark::s_hStart = first;
        CArcMark::s_hStep = step;
        const Ccmplx at(7, 7);
        auto* mark = dynamic_cast<CArcMark*>(CreateObjectOfKind(kArcMark, &at, 0));
        EXPECT_NE(mark, nullptr);
        mark->m_pen = {PS_SOLID, {1, 0}, kBlack};
        mark->m_hasFill = filled ? 1 : 0;
        mark->m_brush = {BS_SOLID, kBlack, 0};
        return AddToDocument(mark);
    }
    CMyObj* AddSegment(const Ccmplx& a, const Ccmplx& b)
    {
        CMyObj* segment = CreateObjectOfKind(kSegment, &a, 0);
        EXPECT_NE(segment, nullptr);
        segment->GetPoints(0)[1] = b;
        return AddToDocument(segment);
    }
    // The mark laid out between the segment from the origin along `first`
    // and the one along `second`, with the signs.
    void LayOut(CArcMark* mark, const Ccmplx& first, const Ccmplx& second, int s1 = 1, int s2 = 1)
    {
        CObList masters;
        masters.AddTail(AddSegment({0, 0}, first));
        masters.AddTail(AddSegment({0, 0}, second));
        CVec<CVnt> params;
        for (int v : {0, 0, 0, s1, s2})
            params.Add(CVnt(v));
        std::unique_ptr<CDepData> record(NewDepDataWithMasters(masters, kArcMarkDep, &params));
        ASSERT_NE(record, nullptr);
        mark->SetFromTwoSides(*record);
        mark->RecalcExtent();
    }

    MarkSettingsGuard m_settings;
};

bool InkNear(const QImage& image, const Ccmplx& p)
{
    const CPoint at = WorldToDevicePoint(p);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (kvltest::IsInked(image, at.x + dx, at.y + dy))
                return true;
    return false;
}

int CountOf(const CString& text, const char* what)
{
    int n = 0;
    for (int at = text.Find(what); at >= 0; at = text.Find(what, at + 1))
        ++n;
    return n;
}

TEST_F(ArcMarkTest, NewMarkHasAPointPairForEveryArcAndTick)
{
    struct Case {
        int arcs, ticks;
        int points;
    };
    const Case cases[] = {
        {1, 0, 3},
        {3, 1, 9},
        {0, 0, 1},
        {-4, 1, 1},                                  // a negative sum: the vertex alone
        {2000000000, 2000000000, 2 * CArcMark::kMostPairs + 1}, // never an overflowing count
    };
    for (const Case& c : cases) {
        CArcMark* mark = AddMark(c.arcs, c.ticks, 0.2, 0.04);
        mark->m_selected = 1;
        mark->SetAllPoints({1, 2});
        EXPECT_EQ(mark->m_count, c.points) << c.arcs << " " << c.ticks;
        EXPECT_EQ(mark->m_selected, 0);
        EXPECT_EQ(mark->m_arcCount, c.arcs);
        EXPECT_EQ(mark->m_tickCount, c.ticks);
        for (int i = 0; i < mark->m_count; ++i)
            EXPECT_EQ(mark->m_pts[i], Ccmplx(1, 2));
    }
}

TEST_F(ArcMarkTest, LayoutStepsEachPairOutByTheSpacingAlongBothSides)
{
    CArcMark* mark = AddMark(3, 1, 2, 1);
    ASSERT_EQ(mark->m_count, 9);
    LayOut(mark, PolarDegrees(5, 0), PolarDegrees(5, 60));
    EXPECT_EQ(mark->m_pts[0], Ccmplx(0, 0));
    for (int k = 0; k < 4; ++k) {
        const double r = 2 + k;
        EXPECT_NEAR(mark->m_pts[2 * k + 1].Distance(PolarDegrees(r, 0)), 0, 1e-12) << k;
        EXPECT_NEAR(mark->m_pts[2 * k + 2].Distance(PolarDegrees(r, 60)), 0, 1e-12) << k;
    }
    // The extent holds the outermost arc.
    EXPECT_NEAR(mark->m_a.x, -5, 1e-12);
    EXPECT_NEAR(mark->m_b.y, -5, 1e-12);
}

TEST_F(ArcMarkTest, FourConcentricArcsAreDrawnInsideTheMarkedAngle)
{
    struct Case {
        double second;   // direction of the second side, degrees
        int s1, s2;
        double inside;   // a direction inside the marked angle
        double outside;  // one outside it
    };
    const Case cases[] = {
        {60, 1, 1, 30, -30},     // counter-clockwise from the first side
        {-60, 1, 1, -30, 30},    // clockwise
        {60, -1, -1, 210, 30},   // both signs changed: the vertically opposite angle
        {60, -1, 1, 120, 30},    // one changed: an adjacent angle
        {60, 1, -1, -60, 120},
    };
    for (const Case& c : cases) {
        CArcMark* mark = AddMark(3, 1, 2, 1);
        LayOut(mark, PolarDegrees(5, 0), PolarDegrees(5, c.second), c.s1, c.s2);
        const QImage image = kvltest::Paint([&](CDC* dc) { mark->Draw(dc); });
        for (int k = 0; k < 4; ++k) {
            const double r = 2 + k;
            EXPECT_TRUE(InkNear(image, PolarDegrees(r, c.inside))) << c.second << " " << c.s1 << c.s2 << " r " << r;
            EXPECT_FALSE(InkNear(image, PolarDegrees(r, c.outside))) << c.second << " " << c.s1 << c.s2 << " r " << r;
            EXPECT_FALSE(InkNear(image, PolarDegrees(r + 0.5, c.inside))) << c.second << " between the arcs";
        }
    }
}

TEST_F(ArcMarkTest, FilledMarkDrawsPies)
{
    CArcMark* mark = AddMark(1, 0, 3, 1, true);
    LayOut(mark, PolarDegrees(5, 0), PolarDegrees(5, 60));
    const QImage image = kvltest::Paint([&](CDC* dc) { mark->Draw(dc); });
    EXPECT_TRUE(InkNear(image, PolarDegrees(1.5, 30)));
    EXPECT_FALSE(InkNear(image, PolarDegrees(1.5, -30)));
}

TEST_F(ArcMarkTest, PerpendicularSidesDrawTheSquareWhateverTheArcCount)
{
    for (int arcs : {1, 3}) {
        CArcMark* mark = AddMark(arcs, 1, 3, 1);
        LayOut(mark, PolarDegrees(5, 0), PolarDegrees(5, 90));
        ASSERT_TRUE(mark->IsRightAngle());
        const QImage image = kvltest::Paint([&](CDC* dc) { mark->Draw(dc); });
        // Q1 + Q2 - V and the sides of the square.
        EXPECT_TRUE(InkNear(image, {3, 3})) << arcs;
        EXPECT_TRUE(InkNear(image, {3, 1.5})) << arcs;
        EXPECT_TRUE(InkNear(image, {1.5, 3})) << arcs;
        // No arc: the quarter circle of radius 3 and the outer arcs stay blank.
        EXPECT_FALSE(InkNear(image, PolarDegrees(3, 45))) << arcs;
        EXPECT_FALSE(InkNear(image, PolarDegrees(4, 45))) << arcs;

        CEps eps;
        mark->WriteEps(&eps);
        EXPECT_EQ(CountOf(eps.m_shapes, "closedpolygon"), 1) << arcs;
        EXPECT_GE(eps.m_shapes.Find("]\n 4  1 \n"), 0) << arcs;
        EXPECT_EQ(CountOf(eps.m_shapes, " arc "), 0) << arcs;
    }
}

TEST_F(ArcMarkTest, EpsWritesOneArcPerPairCounterClockwiseInsideTheOpening)
{
    struct Case {
        double second;
        const char* firstArc;
    };
    const Case cases[] = {
        {60, " 0.000000 60.000000 arc"},
        {-60, " 300.000000 0.000000 arc"},
    };
    for (const Case& c : cases) {
        CArcMark* mark = AddMark(3, 1, 2, 1);
        LayOut(mark, PolarDegrees(5, 0), PolarDegrees(5, c.second));
        CEps eps;
        mark->WriteEps(&eps);
        EXPECT_EQ(CountOf(eps.m_shapes, " arc "), 4);
        EXPECT_GE(eps.m_shapes.Find(c.firstArc), 0) << eps.m_shapes.GetString();
    }
}

TEST_F(ArcMarkTest, OnACentimetreSheetTheMarkIsShownLarger)
{
    CArcMark* mark = AddMark(1, 0, 1, 1);
    LayOut(mark, PolarDegrees(5, 0), PolarDegrees(5, 60));
    s_unitFactor = 2.54;
    mark->RecalcExtent();
    EXPECT_NEAR(mark->m_a.x, -2.54, 1e-12);
    EXPECT_NEAR(mark->m_a.y, 2.54, 1e-12);
    EXPECT_NEAR(mark->m_b.x, 2.54, 1e-12);
    const QImage image = kvltest::Paint([&](CDC* dc) { mark->Draw(dc); });
    EXPECT_TRUE(InkNear(image, PolarDegrees(2.54, 30)));
    EXPECT_FALSE(InkNear(image, PolarDegrees(1, 30)));
    Ccmplx shown[3];
    mark->GetDisplayPoints(shown);
    EXPECT_NEAR(shown[2].Distance(PolarDegrees(2.54, 60)), 0, 1e-12);
}

TEST_F(ArcMarkTest, ParameterStatementUnlessTheMarkIsTheDefault)
{
    struct Case {
        double spacing, first;
        int arcs, ticks;
        const char* statement;
    };
    const Case cases[] = {
        {0.04, 0.2, 1, 0, ""},
        {0.05, 0.2, 1, 0, "  ObjectParameters( 0.050  , 0.200 , 1 , 0  );\r\n"},
        {0.04, 0.3, 1, 0, "  ObjectParameters( 0.040  , 0.300 , 1 , 0  );\r\n"},
        {0.04, 0.2, 2, 0, "  ObjectParameters( 0.040  , 0.200 , 2 , 0  );\r\n"},
        {0.04, 0.2, 1, 1, "  ObjectParameters( 0.040  , 0.200 , 1 , 1  );\r\n"},
    };
    for (const Case& c : cases) {
        CArcMark* mark = AddMark(c.arcs, c.ticks, c.first, c.spacing);
        CString text;
        mark->WriteParameters(text);
        EXPECT_EQ(text, CString(c.statement));
        CString name("m"), code;
        mark->WriteCode(nullptr, name, code);
        EXPECT_EQ(code.Right(text.GetLength()), text);
    }
}

TEST_F(ArcMarkTest, ParametersChangeTheMembersButNotThePoints)
{
    CArcMark* mark = AddMark(1, 0, 0.2, 0.04);
    CVec<CVnt> values;
    values.Add(CVnt(0.5));
    values.Add(CVnt(1)); // an int read as a real
    values.Add(CVnt(4.7)); // a real read as an int
    mark->SetParameters(values);
    EXPECT_EQ(mark->m_spacing, 0.5);
    EXPECT_EQ(mark->m_firstRadius, 1.0);
    EXPECT_EQ(mark->m_arcCount, 4);
    EXPECT_EQ(mark->m_tickCount, 0);
    EXPECT_EQ(values.GetCount(), 4);
    EXPECT_EQ(mark->m_count, 3);
    // The next layout uses them on the pairs there are.
    LayOut(mark, PolarDegrees(5, 0), PolarDegrees(5, 60));
    EXPECT_NEAR(mark->m_pts[1].Distance(PolarDegrees(1, 0)), 0, 1e-12);
}

TEST_F(ArcMarkTest, RecordIsTheShapeThenTheFourMembers)
{
    CArcMark* mark = AddMark(3, 1, 0.25, 0.05);
    LayOut(mark, PolarDegrees(5, 0), PolarDegrees(5, 60));
    const std::vector<BYTE> bytes = RecordOf(*mark);
    CShapeObj shape(*mark);
    std::vector<BYTE> expected = RecordOf(shape);
    kvltest::AppendDouble(expected, 0.05);
    kvltest::AppendDouble(expected, 0.25);
    kvltest::AppendInt(expected, 3);
    kvltest::AppendInt(expected, 1);
    EXPECT_EQ(bytes, expected);

    CArcMark back;
    LoadRecord(back, bytes, kCurrentFileVersion);
    EXPECT_EQ(RecordOf(back), bytes);
    std::unique_ptr<CMyObj> copy(mark->Clone());
    EXPECT_EQ(RecordOf(*copy), bytes);

    std::vector<BYTE> cut(bytes.begin(), bytes.end() - 2);
    CArcMark truncated;
    EXPECT_THROW(LoadRecord(truncated, cut, kCurrentFileVersion), CArchiveException);
}

TEST_F(ArcMarkTest, NothingSnapsToAMarkAndItHasNoArcLength)
{
    CArcMark* mark = AddMark(1, 0, 1, 1);
    LayOut(mark, PolarDegrees(5, 0), PolarDegrees(5, 60));
    Ccmplx p = mark->m_pts[1];
    EXPECT_EQ(mark->SnapToVertex(p), -1);
    double length = 0;
    EXPECT_FALSE(mark->GetArcLength(mark->m_pts[1], mark->m_pts[2], nullptr, &length));
}

TEST_F(ArcMarkTest, DegenerateSidesAndRecordsNeverHangOrCrash)
{
    // Parallel sides and a zero-length side leave the mark as it was.
    for (const Ccmplx& second : {PolarDegrees(3, 180), Ccmplx(0, 0)}) {
        CArcMark* mark = AddMark(2, 0, 1, 1);
        LayOut(mark, PolarDegrees(5, 0), second);
        for (int i = 0; i < mark->m_count; ++i)
            EXPECT_EQ(mark->m_pts[i], Ccmplx(7, 7));
    }

    // A first radius of 0 still steps the further arcs out along the sides.
    CArcMark* fromVertex = AddMark(3, 0, 0, 1);
    LayOut(fromVertex, PolarDegrees(5, 90), PolarDegrees(5, 180));
    EXPECT_NEAR(fromVertex->m_pts[3].Distance(PolarDegrees(1, 90)), 0, 1e-12);
    EXPECT_NEAR(fromVertex->m_pts[6].Distance(PolarDegrees(2, 180)), 0, 1e-12);

    // A stored mark whose points stop short of a pair, or that has none:
    // nothing beyond its points is read or written.
    for (int n : {4, 2, 1, 0}) {
        CArcMark* mark = AddMark(1, 0, 1, 1);
        mark->NewPointArray(n);
        for (int i = 0; i < n; ++i)
            mark->m_pts[i] = PolarDegrees(i, 45 * i);
        LayOut(mark, PolarDegrees(5, 0), PolarDegrees(5, 60));
        mark->RecalcExtent();
        const QImage image = kvltest::Paint([&](CDC* dc) { mark->Draw(dc); });
        CEps eps;
        mark->WriteEps(&eps);
        EXPECT_TRUE(kvltest::HoldsOnlyFiniteNumbers(mark)) << n;
    }

    // Sides that meet far off the sheet: the mark goes there and its arcs
    // fall outside the picture.
    CArcMark* far = AddMark(2, 0, 1, 1);
    CObList masters;
    masters.AddTail(AddSegment({0, 0}, {5, 0}));
    masters.AddTail(AddSegment({0, 1}, {5, 1.00005}));
    CVec<CVnt> params;
    for (int v : {0, 0, 0, 1, 1})
        params.Add(CVnt(v));
    std::unique_ptr<CDepData> record(NewDepDataWithMasters(masters, kArcMarkDep, &params));
    far->SetFromTwoSides(*record);
    far->RecalcExtent();
    EXPECT_LT(far->m_pts[0].x, -1e4);
    const QImage offSheet = kvltest::Paint([&](CDC* dc) { far->Draw(dc); });
    EXPECT_EQ(kvltest::InkCount(offSheet), 0);

    // All points on the vertex.
    CArcMark* point = AddMark(2, 1, 0, 0);
    point->SetAllPoints({0, 0});
    point->RecalcExtent();
    const QImage image = kvltest::Paint([&](CDC* dc) { point->Draw(dc); });
    CEps eps;
    point->WriteEps(&eps);
    EXPECT_TRUE(kvltest::HoldsOnlyFiniteNumbers(point));
}

} // namespace
