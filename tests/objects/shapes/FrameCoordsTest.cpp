// Frame, relative and side coordinates, and walking along outlines.
#include <cmath>
#include <memory>

#include "ShapesTestSupport.h"
#include "figures/Curves.h"
#include "figures/FrameCoords.h"
#include "core/Cmplx.h"

using namespace shapetest;

namespace {

// Checks conversions between world points and coordinates measured along and across a segment or a
// side, then moves of a given length along an outline. Shapes are built with small whole-number
// corners, so the expected values can be worked out by hand. A conversion and its inverse are run
// one after the other where both exist, with the output of the first fed to the second. The
// results come back through output pointers, so some tests preset those variables to tell a
// written value from an untouched one.
class FrameCoordsTest : public ShapesTest {};


void ExpectNear(const Ccmplx& got, const Ccmplx& want, const char* what = "")
{
    EXPECT_NEAR(got.x, want.x, 1e-9) << what;
    EXPECT_NEAR(got.y, want.y, 1e-9) << what;
}

// An arc: centre, start, end and the reference point, with its length.
class TestArc : public CArcObj {
public:
    // Angles are in radians and run counterclockwise with from below to, because the length is
    // taken as r * (to - from) and would otherwise be negative. The fourth point marks angle zero
    // on the circle.
    TestArc(const Ccmplx& c, double r, double from, double to)
    {
        m_kind = kArc;
        m_radius = r;
        NewPointArray(4);
        m_pts[0] = c;
        m_pts[1] = c + Ccmplx(r * std::cos(from), r * std::sin(from));
        m_pts[2] = c + Ccmplx(r * std::cos(to), r * std::sin(to));
        m_pts[3] = c + Ccmplx(r, 0);
        m_length = r * (to - from);
    }
    // Returns the length of the arc alone: pi for the upper half of a unit circle, not 2 pi.
    double GetPerimeter() override { return m_length; }
    double m_length;
};

} // namespace

TEST_F(FrameCoordsTest, CoordinatesGoThereAndBack)
{
    // A slanted segment of length 5, one pointing left, and one of zero length.
    const Ccmplx segs[][2] = {{{1, 1}, {4, 5}}, {{0, 0}, {-2, 0}}, {{3, 3}, {3, 3}}};
    for (const auto& seg : segs) {
        const Ccmplx p(2.5, -7);
        Ccmplx xy;
        ToFrameCoordinates(seg, p, &xy);
        Ccmplx back;
        FromFrameCoordinates(seg, xy, &back);
        ExpectNear(back, p, "unit frame");
        double t = 0;
        double d = 0;
        ProjectionParameter(seg, p, &t, &d);
        PointFromParameter(seg, t, d, &back);
        // With equal ends the parameters both come out as 0, so p cannot be recovered from them;
        // the unit frame above still can, as it falls back to a fixed direction.
        if (seg[0] != seg[1])
            ExpectNear(back, p, "relative frame");
    }
    Ccmplx xy;
    const Ccmplx seg[2] = {{1, 1}, {4, 5}};
    // The unit direction is (0.6, 0.8) and its left normal (-0.8, 0.6), so the offset (-4, 3) is 0
    // along and 5 across.
    ToFrameCoordinates(seg, {1 - 4, 1 + 3}, &xy); // left of the segment
    ExpectNear(xy, {0, 5});
    const Ccmplx degenerate[2] = {{3, 3}, {3, 3}};
    ToFrameCoordinates(degenerate, {5, 4}, &xy); // u = (1, 0)
    ExpectNear(xy, {2, 1});
    // Starting from 9 shows that the zeros are written by the call.
    double t = 9;
    double d = 9;
    ProjectionParameter(degenerate, {5, 4}, &t, &d);
    EXPECT_EQ(t, 0);
    EXPECT_EQ(d, 0);
}

TEST_F(FrameCoordsTest, PointsOfObjectsInTheFrameOfAShape)
{
    auto shape = MakeLine(kSegment, {0, 0}, {0, 2});
    auto point = MakePoint({-1, 3});
    Ccmplx xy;
    // The side points up and its left is -x: (-1, 3) lies 3 along and 1 to the left. Going back,
    // (1, -2) means 1 up and 2 to the right, which is (2, 1).
    ProjectOnSide(shape.get(), point.get(), &xy, 0);
    ExpectNear(xy, {3, 1});
    SetFirstPointFromFrame(shape.get(), point.get(), {1, -2}, 0);
    ExpectNear(point->GetPoint(0), {2, 1});
}

TEST_F(FrameCoordsTest, SideCoordinatesAcrossInWorldUnitsOrRelative)
{
    auto square = MakePolygon(kQuadrangle, {{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    double t = 0;
    double s = 0;
    // Along the side, 0.5 of a length of 2 gives t = 0.25.
    SideCoordinatesOfPoint(square.get(), {0.5, 1}, 0, &t, &s, 0);
    EXPECT_DOUBLE_EQ(t, 0.25);
    EXPECT_DOUBLE_EQ(s, 1); // world units
    auto circle = MakeCircle({0, 0}, 2);
    SideCoordinatesOfPoint(circle.get(), {0.5, 1}, 0, &t, &s, 0);
    EXPECT_DOUBLE_EQ(s, 0.5); // relative for circles
    EXPECT_DOUBLE_EQ(t, 0.25);

    CMyObj box;
    box.m_a = {9, 9};
    box.m_b = {10, 8};
    t = 0.25;
    s = 1;
    // A quarter of the side is 0.5 up and one unit left of x = 2 is x = 1. The second corner keeps
    // its offset (1, -1) from the first.
    PointFromSideCoordinates(&box, square.get(), 1, &t, &s, 0); // side (2,0)-(2,2)
    ExpectNear(box.m_a, {1, 0.5});
    ExpectNear(box.m_b, {2, -0.5});
    double t2 = 0;
    double s2 = 0;
    SideParameterOfPoint(&box, square.get(), 1, &t2, &s2, 0);
    EXPECT_DOUBLE_EQ(t2, 0.25);
    EXPECT_DOUBLE_EQ(s2, 1);
    t2 = s2 = 7;
    SideCoordinatesOfPoint(square.get(), {1, 1}, 9, &t2, &s2, 0); // no such side
    EXPECT_EQ(t2, 7);

    // Vertices count from 1 here, while the side numbers above count from 0: vertex 3 is (2, 2),
    // so (3, 5) is off by (1, 3). Below, the same offsets are added to vertex 1 at (0, 0).
    VertexOffsets(square.get(), 3, {3, 5}, &t, &s, 0);
    EXPECT_DOUBLE_EQ(t, 1);
    EXPECT_DOUBLE_EQ(s, 3);
    SideCoordinates(&box, square.get(), 1, &t, &s, 0);
    ExpectNear(box.m_a, {1, 3});
}

TEST_F(FrameCoordsTest, PolygonAnglesAndSides)
{
    auto square = MakePolygon(kQuadrangle, {{0, 0}, {3, 0}, {3, 3}, {0, 3}});
    EXPECT_NEAR(GetPolygonAngle(square.get(), 1), kPi / 2, 1e-12);
    auto triangle = MakePolygon(kTriangle, {{0, 0}, {4, 0}, {0, 3}});
    // Sides count from 1 as well, and a number outside the polygon gives 0 for sides and angles.
    EXPECT_DOUBLE_EQ(GetPolygonSideLength(triangle.get(), 3), 3); // the closing side
    EXPECT_DOUBLE_EQ(GetPolygonSideLength(triangle.get(), 2), 5);
    EXPECT_EQ(GetPolygonSideLength(triangle.get(), 4), 0);
    EXPECT_EQ(GetPolygonAngle(triangle.get(), 0), 0);
}

TEST_F(FrameCoordsTest, PlaceOnSegmentLaysTheFirstSideAlongIt)
{
    auto shape = MakePolyline({{1, 1}, {2, 1}, {2, 2}});
    const Ccmplx pair[2] = {{5, 5}, {5, 9}};
    // The first side turns a quarter to point up but keeps its length 1, although the pair is 4
    // long; the third point turns with it.
    PlaceOnSegment(shape.get(), pair);
    ExpectNear(shape->GetPoint(0), {5, 5});
    ExpectNear(shape->GetPoint(1), {5, 6});
    ExpectNear(shape->GetPoint(2), {4, 6});
}

TEST_F(FrameCoordsTest, WalkingAlongOutlines)
{
    Ccmplx out;
    auto segment = MakeLine(kSegment, {0, 0}, {2, 0});
    ASSERT_TRUE(MovePointAlongOutline(segment.get(), 0, {1, 0}, 5, &out));
    ExpectNear(out, {6, 0}, "past the segment's end");
    auto ray = MakeLine(kHalfLine, {0, 0}, {2, 0});
    // 1 - 3 would land at x = -2, before the start, so the move is cut off at (0, 0).
    ASSERT_TRUE(MovePointAlongOutline(ray.get(), 0, {1, 0}, -3, &out));
    ExpectNear(out, {0, 0}, "a half-line stops at its start");
    ASSERT_TRUE(MovePointAlongOutline(ray.get(), 0, {3, 0}, -1, &out));
    ExpectNear(out, {2, 0});

    auto square = MakePolygon(kQuadrangle, {{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    // One unit reaches the corner (2, 0) and the other goes up the next side.
    ASSERT_TRUE(MovePointAlongOutline(square.get(), 0, {1, 0}, 2, &out));
    ExpectNear(out, {2, 1}, "round a corner");
    ASSERT_TRUE(MovePointAlongOutline(square.get(), 0, {1, 0}, -2, &out));
    ExpectNear(out, {0, 1}, "backwards over the closing side");
    auto open = MakePolyline({{0, 0}, {2, 0}, {2, 2}});
    ASSERT_TRUE(MovePointAlongOutline(open.get(), 0, {0, 0}, 3, &out));
    ExpectNear(out, {2, 1});

    auto circle = MakeCircle({0, 0}, 2);
    // A length of pi on radius 2 is an angle of pi / 2, counterclockwise.
    ASSERT_TRUE(MovePointAlongOutline(circle.get(), 0, {2, 0}, kPi, &out));
    ExpectNear(out, {0, 2}, "a quarter of the circle");

    TestArc arc({0, 0}, 1, 0, kPi); // the upper half
    ASSERT_TRUE(MovePointAlongOutline(&arc, 0, {std::cos(0.5), std::sin(0.5)}, 1, &out));
    ExpectNear(out, {std::cos(1.5), std::sin(1.5)}, "along the arc");
    // 0.5 + 3 = 3.5 exceeds the arc's length pi, and the remainder is measured from its start.
    ASSERT_TRUE(MovePointAlongOutline(&arc, 0, {std::cos(0.5), std::sin(0.5)}, 3, &out));
    ExpectNear(out, {std::cos(3.5 - kPi), std::sin(3.5 - kPi)}, "past the end, from the start again");

    CMyObj box;
    out = {7, 7};
    // An object without an outline is refused and the output keeps its old value.
    EXPECT_FALSE(MovePointAlongOutline(&box, 0, {1, 1}, 1, &out));
    ExpectNear(out, {7, 7});
    CMultiPoly noComponents;
    EXPECT_FALSE(MovePointAlongOutline(&noComponents, 0, {1, 1}, 1, &out));
    auto flat = MakeCircle({0, 0}, 0);
    // A zero radius leaves no angle to derive from a length, so the move must fail.
    flat->m_radius = 0;
    EXPECT_FALSE(MovePointAlongOutline(flat.get(), 0, {0, 0}, 1, &out));
}
