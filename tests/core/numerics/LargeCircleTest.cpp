// Very large circles: their crossings with a rectangle, the path of the
// region common to the disc and the rectangle, and what they draw.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "NumericsTestSupport.h"
#include "core/LargeCircle.h"
#include "core/CmplxRect.h"
#include "platform/RecordingDC.h"

namespace {


// A sheet of 20 pixels per unit with the world origin at device (500, 400);
// the rectangle (-10, 10) .. (10, -10) covers device (300, 200) .. (700, 600).
class LargeCircle : public numtest::GlobalsTest {
protected:
    void SetUp() override
    {
        numtest::GlobalsTest::SetUp();
        SetSheet(20, 500, 400);
    }

    const Ccmplx k0{-10, 10};
    const Ccmplx k2{10, -10};

    int Path(const Ccmplx& c, double r, Ccmplx points[8], int classes[8])
    {
        const int n = CircleRectCrossings(c, r, k0, k2, points, classes);
        return ClassifyCircleRectPath(c, r, k0, k2, points, classes, n);
    }

    // Every drawn point lies within the rectangle's device box, a pixel of
    // rounding allowed.
    static void ExpectWithinSheet(const CRecordingDC& dc)
    {
        for (const auto& record : dc.records)
            for (const CPoint& p : record.points) {
                EXPECT_GE(p.x, 299) << record.op;
                EXPECT_LE(p.x, 701) << record.op;
                EXPECT_GE(p.y, 199) << record.op;
                EXPECT_LE(p.y, 601) << record.op;
            }
    }
};

CPoint Device(const Ccmplx& p)
{
    return CPoint(static_cast<int>(s_scaleX * p.x + s_originX + 0.5),
                  static_cast<int>(s_originY - s_scaleY * p.y + 0.5));
}

TEST_F(LargeCircle, EnclosingOrOutsideCirclesAreNotDrawnInTheRect)
{
    CRecordingDC dc;
    EXPECT_FALSE(DrawCircleInRect(&dc, Ccmplx(0, 0), 1e6, k0, k2));
    EXPECT_FALSE(DrawCircleInRect(&dc, Ccmplx(3, 2e6), 1e6, k0, k2));
    EXPECT_TRUE(dc.records.empty());

    // The caller then draws the whole circle as a polygon of the setting's
    // vertex count.
    const Ccmplx circle[2] = {{0, 0}, {5, 0}};
    DrawLargeCircle(&dc, circle);
    const std::vector<std::string> ops = dc.Ops();
    EXPECT_EQ(ops.front(), "BeginPath");
    EXPECT_EQ(dc.Count("MoveTo"), 1);
    EXPECT_EQ(dc.Count("LineTo"), 239);
    ASSERT_GE(ops.size(), 3u);
    const std::vector<std::string> tail(ops.end() - 3, ops.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"CloseFigure", "EndPath", "StrokeAndFillPath"}));
}

TEST_F(LargeCircle, WholeCirclePolygonFollowsItsSetting)
{
    s_largeCirclePoints = 120;
    CRecordingDC dc;
    const Ccmplx circle[2] = {{0, 0}, {0, 20}}; // 400 pixels
    DrawLargeCircle(&dc, circle);
    std::vector<CPoint> vertices;
    for (const auto& record : dc.records)
        if (record.op == "MoveTo" || record.op == "LineTo")
            vertices.push_back(record.points.front());
    ASSERT_EQ(vertices.size(), 120u);
    EXPECT_EQ(vertices.front(), Device(Ccmplx(0, 20)));
    for (size_t k = 1; k < vertices.size(); ++k) {
        const double a0 = std::atan2(vertices[k - 1].y - 400.0, vertices[k - 1].x - 500.0);
        const double a1 = std::atan2(vertices[k].y - 400.0, vertices[k].x - 500.0);
        const double step = std::remainder(a0 - a1, 2 * kPi); // world turns counter-clockwise, y is down
        EXPECT_NEAR(step * 180 / kPi, 3.0, 0.2) << k;
    }
}

// The centre far above, the lowest part dipping in through the top only.
TEST_F(LargeCircle, CapThroughTheTopSide)
{
    const double r = 1000;
    const Ccmplx c(1, 10 - 0.02 + r);
    Ccmplx points[8];
    int sides[8];
    ASSERT_EQ(CircleRectCrossings(c, r, k0, k2, points, sides), 2);
    EXPECT_EQ(sides[0], 0);
    EXPECT_EQ(sides[1], 0);
    EXPECT_LT(points[0].x, points[1].x);

    int classes[8];
    ASSERT_EQ(Path(c, r, points, classes), 2);
    EXPECT_EQ(classes[0], kPathCap);

    CRecordingDC dc;
    ASSERT_TRUE(DrawCircleInRect(&dc, c, r, k0, k2));
    const std::vector<std::string> ops = dc.Ops();
    ASSERT_GE(ops.size(), 4u);
    EXPECT_EQ(ops[0], "BeginPath");
    EXPECT_EQ(ops[1], "MoveTo");
    EXPECT_EQ(dc.Count("LineTo"), 31); // the arc's chords, then straight back
    EXPECT_EQ(ops[ops.size() - 2], "EndPath");
    EXPECT_EQ(ops.back(), "StrokeAndFillPath");
    const auto lines = dc.Find("LineTo");
    EXPECT_EQ(lines.back().points.front(), Device(points[0]));
    // The arc dips below the top side (device y grows downwards).
    EXPECT_GT(lines[15].points.front().y, Device(Ccmplx(0, 10)).y - 1);
    ExpectWithinSheet(dc);
}

// The centre far below, cutting the right and the left side: down the right
// side to K2, along the bottom to K3, up to the left crossing and the arc
// back.
TEST_F(LargeCircle, BandAcrossTheBottom)
{
    const double r = 10000;
    const Ccmplx c(0, -r + 2);
    Ccmplx points[8];
    int classes[8];
    ASSERT_EQ(Path(c, r, points, classes), 4);
    EXPECT_NEAR(points[0].x, 10, 1e-9);
    EXPECT_EQ(points[1], k2);
    EXPECT_EQ(points[2], Ccmplx(-10, -10));
    EXPECT_NEAR(points[3].x, -10, 1e-9);
    EXPECT_EQ(std::vector<int>(classes, classes + 4), (std::vector<int>{-1, -1, -1, 1}));

    CRecordingDC dc;
    ASSERT_TRUE(DrawCircleInRect(&dc, c, r, k0, k2));
    const auto lines = dc.Find("LineTo");
    ASSERT_EQ(lines.size(), 33u);
    EXPECT_EQ(lines[0].points.front(), Device(k2));
    EXPECT_EQ(lines[1].points.front(), Device(Ccmplx(-10, -10)));
    EXPECT_EQ(lines[2].points.front(), Device(points[3]));
    EXPECT_EQ(lines.back().points.front(), Device(points[0]));
    // The arc bulges up to y = 2 in the middle.
    EXPECT_NEAR(lines[17].points.front().y, Device(Ccmplx(0, 2)).y, 1);
    ExpectWithinSheet(dc);
}

// The disc covers all of the rectangle but the corner K1: the top crossing,
// the arc to the right crossing, then straight round K2, K3 and K0.
TEST_F(LargeCircle, CutCorner)
{
    const double a = 5000;
    const Ccmplx c(-a, -a);
    const double r = std::sqrt(2.0) * (a + 10) - 1;
    Ccmplx points[8];
    int classes[8];
    ASSERT_EQ(Path(c, r, points, classes), 5);
    EXPECT_NEAR(points[0].y, 10, 1e-9);
    EXPECT_NEAR(points[1].x, 10, 1e-9);
    EXPECT_EQ(points[2], k2);
    EXPECT_EQ(points[3], Ccmplx(-10, -10));
    EXPECT_EQ(points[4], k0);
    EXPECT_EQ(std::vector<int>(classes, classes + 5), (std::vector<int>{1, -1, -1, -1, -1}));

    CRecordingDC dc;
    ASSERT_TRUE(DrawCircleInRect(&dc, c, r, k0, k2));
    EXPECT_EQ(dc.Count("LineTo"), 30 + 4);
    ExpectWithinSheet(dc);
}

// The same three figures with the rectangle from 1e-3 to 1e4 wide and away
// from the origin: the path and its classes do not depend on the size, so a
// small clip box keeps its arcs and a large one its straight sides.
TEST_F(LargeCircle, PathClassesDoNotDependOnTheRectangleSize)
{
    struct Figure {
        const char* name;
        Ccmplx centre; // in half-widths of the rectangle, relative to its centre
        double radius; // in half-widths
        std::vector<int> classes;
    };
    const double a = 500;
    const std::vector<Figure> figures = {
        {"cap through the top", Ccmplx(0.1, 1 - 0.002 + 100), 100, {kPathCap, kPathCap}},
        {"band across the bottom", Ccmplx(0, -1000 + 0.2), 1000, {-1, -1, -1, 1}},
        {"cut corner", Ccmplx(-a, -a), std::sqrt(2.0) * (a + 1) - 0.1, {1, -1, -1, -1, -1}},
    };
    for (const double half : {5e-4, 1.0, 5e3})
        for (const Ccmplx& middle : {Ccmplx(0, 0), (2 * half + 1) * Ccmplx(3.75, -2.5)}) {
            const Ccmplx lo = middle + Ccmplx(-half, half);
            const Ccmplx hi = middle + Ccmplx(half, -half);
            for (const Figure& f : figures) {
                const Ccmplx c = middle + half * f.centre;
                const double r = half * f.radius;
                Ccmplx points[8];
                int classes[8];
                const int n = CircleRectCrossings(c, r, lo, hi, points, classes);
                const int m = ClassifyCircleRectPath(c, r, lo, hi, points, classes, n);
                EXPECT_EQ(std::vector<int>(classes, classes + m), f.classes)
                    << f.name << ", half width " << half << " at " << middle.x;
            }
        }
}

// A clip box 1e4 wide and 1 high: the top crossing 50 from the left side is
// not on the left side line, so the arc from the left crossing to it stays
// an arc.
TEST_F(LargeCircle, WideRectangleKeepsTheArcNearItsShortSide)
{
    for (const Ccmplx& shift : {Ccmplx(0, 0), Ccmplx(3e3, -2e3)}) {
        const Ccmplx lo = shift + Ccmplx(0, 1);
        const Ccmplx hi = shift + Ccmplx(1e4, 0);
        const Ccmplx left = shift + Ccmplx(0, 0.5);
        const Ccmplx top = shift + Ccmplx(50, 1);
        const double r = 1e6;
        const Ccmplx chord = top - left;
        const Ccmplx below(chord.y, -chord.x); // the chord turned clockwise
        const double reach = std::sqrt(r * r - 0.25 * (chord.x * chord.x + chord.y * chord.y));
        const Ccmplx c = 0.5 * (left + top) + reach / std::hypot(below.x, below.y) * below;
        Ccmplx points[8];
        int classes[8];
        const int n = CircleRectCrossings(c, r, lo, hi, points, classes);
        const int m = ClassifyCircleRectPath(c, r, lo, hi, points, classes, n);
        ASSERT_EQ(m, 5);
        EXPECT_NEAR(points[0].x, top.x, 1e-6);
        EXPECT_NEAR(points[4].y, left.y, 1e-6);
        EXPECT_EQ(std::vector<int>(classes, classes + m), (std::vector<int>{-1, -1, -1, -1, 1})) << shift.x;
    }
}

TEST_F(LargeCircle, ArcStepsGoTheShortWayAndAHalfTurnClockwise)
{
    SetSheet(100, 500, 500);
    CRecordingDC dc;
    DrawArcSteps(&dc, Ccmplx(0, 0), 1, Ccmplx(1, 0), Ccmplx(-1, 0));
    auto lines = dc.Find("LineTo");
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_GT(lines[0].points.front().y, 500); // below the centre: clockwise
    EXPECT_EQ(lines.back().points.front(), CPoint(400, 500));

    dc.Clear();
    DrawArcSteps(&dc, Ccmplx(0, 0), 1, Ccmplx(1, 0), Ccmplx(0, 1));
    lines = dc.Find("LineTo");
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_LT(lines[0].points.front().y, 500); // a quarter turn counter-clockwise
    EXPECT_EQ(lines.back().points.front(), CPoint(500, 400));

    // The arc keeps the distance of its start; the radius is not used.
    dc.Clear();
    DrawArcSteps(&dc, Ccmplx(0, 0), 50, Ccmplx(2, 0), Ccmplx(0, 1));
    EXPECT_EQ(dc.Find("LineTo").back().points.front(), CPoint(500, 300));

    s_largeArcChords = 0;
    dc.Clear();
    DrawArcSteps(&dc, Ccmplx(0, 0), 1, Ccmplx(1, 0), Ccmplx(0, 1));
    EXPECT_TRUE(dc.records.empty());
}

TEST_F(LargeCircle, EllipseOnTheDeviceRectangleOneLarger)
{
    CRecordingDC dc;
    DrawCircleEllipse(&dc, Ccmplx(1, 2), 3);
    CRect box;
    DeviceRectOfCircle(box, Ccmplx(1, 2), 3);
    ASSERT_EQ(dc.Count("Ellipse"), 1);
    const auto e = dc.Find("Ellipse").front();
    EXPECT_EQ(e.points[0], CPoint(box.left, box.top));
    EXPECT_EQ(e.points[1], CPoint(box.right + 1, box.bottom + 1));
    EXPECT_EQ(e.points[0], CPoint(460, 300));
}

} // namespace
