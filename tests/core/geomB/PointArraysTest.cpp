// Transforms of point arrays, exact point keys and path drawing of point
// arrays, checked on the recording drawing context.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "GeomAssert.h"
#include "core/Tolerance.h"
#include "core/CmplxPointArrays.h"
#include "core/WorldRect.h"
#include "platform/RecordingDC.h"

namespace {

using Ops = std::vector<std::string>;

// The expected points are worked out by hand. Whole-number shifts are compared with tolerance 0,
// while results that pass through a sine and cosine get 1e-12, because the cosine of the double
// nearest a quarter turn is not exactly 0.
TEST(PointArrayTransforms, InPlaceMaps)
{
    const double quarter = 3.141592653589793 / 2;
    Ccmplx pts[3] = {{0, 0}, {2, 1}, {-1, 3}};
    TranslatePoints(pts, 3, {1, -1});
    EXPECT_POINT_NEAR(pts[0], Ccmplx(1, -1), 0);
    EXPECT_POINT_NEAR(pts[2], Ccmplx(0, 2), 0);

    Ccmplx turned[2] = {{2, 1}, {1, 3}};
    // A positive angle turns counterclockwise in world coordinates: (2, 1) lies (1, 0) from the
    // centre (1, 1), which turns to (0, 1) and gives (1, 2).
    RotatePoints(turned, 2, {1, 1}, quarter);
    EXPECT_POINT_NEAR(turned[0], Ccmplx(1, 2), 1e-12);
    EXPECT_POINT_NEAR(turned[1], Ccmplx(-1, 1), 1e-12);

    Ccmplx scaled[2] = {{2, 1}, {1, 3}};
    // A negative factor sends each point through the centre to the other side: (1, 3) lies (0, 2)
    // from (1, 1), times -2 is (0, -4), so it lands on (1, -3).
    HomothetyPoints(scaled, 2, {1, 1}, -2);
    EXPECT_POINT_NEAR(scaled[0], Ccmplx(-1, 1), 1e-12);
    EXPECT_POINT_NEAR(scaled[1], Ccmplx(1, -3), 1e-12);

    Ccmplx mirrored[2] = {{2, 1}, {0, 3}};
    // The two points after the count span the mirror line. Here it is the diagonal x = y, so
    // reflecting just swaps the coordinates.
    ReflectPoints(mirrored, 2, {0, 0}, {1, 1});
    EXPECT_POINT_NEAR(mirrored[0], Ccmplx(1, 2), 1e-12);
    EXPECT_POINT_NEAR(mirrored[1], Ccmplx(3, 0), 1e-12);

    const Ccmplx src[2] = {{1, 0}, {0, 0}};
    Ccmplx dst[2];
    // The shift comes before the turn: (1, 0) moves to (2, 1) and then turns about (1, 1) to (1,
    // 2). Turning first and shifting afterwards would give (3, 2).
    TranslateRotatePoints(src, dst, 2, {1, 1}, {1, 1}, quarter);
    EXPECT_POINT_NEAR(dst[0], Ccmplx(1, 2), 1e-12);
    EXPECT_POINT_NEAR(dst[1], Ccmplx(1, 1), 1e-12);
    Ccmplx same[2] = {{1, 0}, {0, 0}};
    // Source and destination may be the same array. The result must match the two-array call to
    // the bit, so each point has to be read in full before it is overwritten.
    TranslateRotatePoints(same, same, 2, {1, 1}, {1, 1}, quarter); // in place
    EXPECT_POINT_NEAR(same[0], dst[0], 0);
    EXPECT_POINT_NEAR(same[1], dst[1], 0);

    EXPECT_POINT_NEAR(Ccmplx(3, -6) / 1.5, Ccmplx(2, -4), 0);
}

// Reversal and the right shift run over even, odd, single and empty lengths. The right shift
// brings the last point to the front and moves the others up by one.
TEST(PointArrayTransforms, OrderChanges)
{
    const Ccmplx a(1, 0), b(2, 0), c(3, 0), d(4, 0);
    struct {
        std::vector<Ccmplx> in;
        std::vector<Ccmplx> reversed;
        std::vector<Ccmplx> shifted;
    } const cases[] = {
        {{a, b, c, d}, {d, c, b, a}, {d, a, b, c}},
        {{a, b, c}, {c, b, a}, {c, a, b}},
        {{a}, {a}, {a}},
        {{}, {}, {}},
    };
    for (const auto& t : cases) {
        // Both functions work in place, so each gets its own copy and the table row stays intact
        // for the comparison.
        std::vector<Ccmplx> r = t.in, s = t.in;
        ReversePoints(r.data(), static_cast<int>(r.size()));
        RotatePointOrderRight(s.data(), static_cast<int>(s.size()));
        EXPECT_EQ(r, t.reversed);
        EXPECT_EQ(s, t.shifted);
    }
    Ccmplx p(1, 2), q(3, 4);
    SwapPoints(p, q);
    EXPECT_EQ(p, Ccmplx(3, 4));
    EXPECT_EQ(q, Ccmplx(1, 2));
}

// A key holds the whole part of x, its fraction times 200000000, then the same two for y. Whole
// parts are cut towards zero and the fraction keeps the sign: -1.25 becomes -1 and -50000000, and
// -0.5 becomes 0 and -100000000.
TEST(PointIntKey, SplitsIntoWholeAndFraction)
{
    struct {
        Ccmplx p;
        int key[4];
    } const cases[] = {
        {{1.25, -0.5}, {1, 50000000, 0, -100000000}},
        {{-1.25, 3}, {-1, -50000000, 3, 0}},
        {{0, 1000.75}, {0, 0, 1000, 150000000}},
    };
    for (const auto& t : cases) {
        // The filler 9 matches no expected entry, so a slot the function leaves unwritten shows up
        // as a mismatch.
        int key[4] = {9, 9, 9, 9};
        PointToIntKey(t.p, key);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(key[i], t.key[i]) << i;
        Ccmplx back(7, 7);
        IntKeyToPoint(key, back);
        // Exact equality holds because these fractions are sums of powers of two, so neither
        // scaling nor dividing back loses a bit.
        EXPECT_EQ(back, t.p);
    }
}

// The sheet mapping for these tests: 10 pixels a unit, the world origin at
// the device point (100, 200).
class PathDrawing : public ::testing::Test {
protected:
    // The mapping and the units per pixel are globals shared with other tests, so they must be
    // saved before they are overwritten. 0.1 is the inverse of the scale of 10 pixels a unit.
    void SetUp() override
    {
        m_saved = {s_originX, s_originY, s_scaleX, s_scaleY};
        m_savedUnits = {s_unitsPerPixelX, s_unitsPerPixelY};
        SetSheetMapping(100, 200, 10, 10);
        s_unitsPerPixelX = 0.1;
        s_unitsPerPixelY = 0.1;
    }
    // The units per pixel are written after the mapping call, so the saved values stand whatever
    // that call does to them.
    void TearDown() override
    {
        SetSheetMapping(m_saved[0], m_saved[1], m_saved[2], m_saved[3]);
        s_unitsPerPixelX = m_savedUnits[0];
        s_unitsPerPixelY = m_savedUnits[1];
    }
    // Gives the points of the index-th record named op, counted from 0. If there are too few such
    // records the result is empty, so a missing call fails the comparison instead of reading past
    // the end.
    std::vector<CPoint> PointsOf(const std::string& op, int index = 0) const
    {
        const auto found = dc.Find(op);
        return index < static_cast<int>(found.size()) ? found[static_cast<size_t>(index)].points
                                                      : std::vector<CPoint>{};
    }

    // gtest builds a new fixture object for each test, so records never carry over from one test
    // to the next. Within a test, Clear separates the steps.
    CRecordingDC dc;

private:
    // Origin x, origin y, scale x, scale y: the argument order of SetSheetMapping, on which
    // TearDown relies.
    std::vector<int> m_saved;
    std::vector<double> m_savedUnits;
};

TEST_F(PathDrawing, WorldToDevicePointRoundsToTheNearestPixelOnBothSidesOfTheSheetsCorner)
{
    // Device y grows downwards while world y grows upwards: x is 100 + 1 * 10 = 110 and y is 200 -
    // 2 * 10 = 180.
    EXPECT_EQ(WorldToDevicePoint({1, 2}), CPoint(110, 180));
    EXPECT_EQ(WorldToDevicePoint({0.04, 0}), CPoint(100, 200));
    // An exact half goes up: 0.05 maps to 100.5 and so to 101, while 0.04 maps to 100.4 and stays
    // at 100.
    EXPECT_EQ(WorldToDevicePoint({0.05, 0}), CPoint(101, 200));
    EXPECT_EQ(WorldToDevicePoint({0, 0.06}), CPoint(100, 199));
    // Left of the corner as right of it: -0.6 is nearest -1, -1.5 goes up to
    // -1 as 1.5 goes up to 2.
    EXPECT_EQ(WorldToDevicePoint({-10.06, 0}), CPoint(-1, 200));
    EXPECT_EQ(WorldToDevicePoint({-10.2, 0}), CPoint(-2, 200));
    EXPECT_EQ(WorldToDevicePoint({-20.5, 30}), CPoint(-105, -100));
    // Results beyond the int range are held at its ends. Since y is flipped, a hugely negative
    // world y ends at INT_MAX.
    EXPECT_EQ(WorldToDevicePoint({1e300, -1e300}), CPoint(INT_MAX, INT_MAX));
    EXPECT_EQ(WorldToDevicePoint({-1e300, 1e300}), CPoint(INT_MIN, INT_MIN));
    // A coordinate that is not a number gives device 0, not the origin's 100, and leaves the other
    // axis alone.
    EXPECT_EQ(WorldToDevicePoint({std::nan(""), 0}), CPoint(0, 200));
    // Every pixel, inside the sheet or beyond its corner, is the device
    // point of the world point it stands for.
    for (int x = -300; x <= 300; x += 7) {
        for (int y = -300; y <= 300; y += 11) {
            const Ccmplx world = DeviceToWorld(x, y);
            ASSERT_EQ(WorldToDevicePoint(world), CPoint(x, y)) << x << ", " << y;
            ASSERT_EQ(WorldRectToDevice(world, world), CRect(x, y, x, y)) << x << ", " << y;
        }
    }
}

TEST_F(PathDrawing, PolylinePointsOpenAndClosed)
{
    const Ccmplx pts[3] = {{0, 0}, {1, 0}, {1, 1}};
    DrawPolylinePoints(pts, &dc, 3, false);
    EXPECT_EQ(dc.Ops(), (Ops{"BeginPath", "Polyline", "EndPath", "StrokePath"}));
    EXPECT_EQ(PointsOf("Polyline"), (std::vector<CPoint>{{100, 200}, {110, 200}, {110, 190}}));

    dc.Clear();
    // Closing repeats the first point at the end of the polyline and also calls CloseFigure, and
    // the path is then filled as well as stroked.
    DrawPolylinePoints(pts, &dc, 3, true);
    EXPECT_EQ(dc.Ops(), (Ops{"BeginPath", "Polyline", "CloseFigure", "EndPath", "StrokeAndFillPath"}));
    EXPECT_EQ(PointsOf("Polyline"), (std::vector<CPoint>{{100, 200}, {110, 200}, {110, 190}, {100, 200}}));
    EXPECT_TRUE(dc.Find("Polyline")[0].inPath);
}

TEST_F(PathDrawing, PolygonPathsRunFromTheLastPointDown)
{
    const Ccmplx pts[3] = {{0, 0}, {1, 0}, {1, 1}};
    // The device points of pts in reverse order: the path starts at the last point, (1, 1), which
    // maps to (110, 190).
    const std::vector<CPoint> back = {{110, 190}, {110, 200}, {100, 200}};
    struct {
        const char* name;
        void (*draw)(const Ccmplx*, CDC*, int);
        Ops ops;
    } const cases[] = {
        {"filled", DrawPolygonFilled,
         {"BeginPath", "MoveTo", "LineTo", "LineTo", "CloseFigure", "EndPath", "StrokeAndFillPath"}},
        {"outline", DrawPolygonOutline,
         {"BeginPath", "MoveTo", "LineTo", "LineTo", "CloseFigure", "EndPath", "StrokePath"}},
        {"polyline", DrawPolylinePath, {"BeginPath", "MoveTo", "LineTo", "LineTo", "EndPath", "StrokePath"}},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        dc.Clear();
        t.draw(pts, &dc, 3);
        EXPECT_EQ(dc.Ops(), t.ops);
        EXPECT_EQ(PointsOf("MoveTo"), std::vector<CPoint>{back[0]});
        EXPECT_EQ(PointsOf("LineTo", 0), std::vector<CPoint>{back[1]});
        EXPECT_EQ(PointsOf("LineTo", 1), std::vector<CPoint>{back[2]});
    }
    dc.Clear();
    // The flag picks between two of the drawings above: false must record the same calls as
    // DrawPolylinePath, true the same as DrawPolygonFilled.
    DrawPolygonPath(pts, &dc, 3, false);
    EXPECT_EQ(dc.Ops(), cases[2].ops);
    dc.Clear();
    DrawPolygonPath(pts, &dc, 3, true);
    EXPECT_EQ(dc.Ops(), cases[0].ops);
}

// A path needs at least two points. With fewer, not even BeginPath may be recorded, and as nothing
// is cleared between the calls, the one check at the end covers them all.
TEST_F(PathDrawing, TooFewPointsDrawNothing)
{
    const Ccmplx one[1] = {{1, 1}};
    DrawPolylinePoints(one, &dc, 1, true);
    DrawPolylinePoints(one, &dc, 0, false);
    DrawPolygonPath(one, &dc, 1, true);
    DrawPolygonFilled(one, &dc, 0);
    DrawPolygonOutline(one, &dc, 1);
    DrawPolylinePath(one, &dc, 0);
    DrawQuadSplinePath(&dc, one, 1, 4, true);
    EXPECT_TRUE(dc.records.empty());
}

TEST_F(PathDrawing, QuadBezierPolylineTo)
{
    // B(t) = (4 t, 8 t (1 - t)): exact in binary for quarter steps.
    const Ccmplx ctrl[3] = {{0, 0}, {2, 4}, {4, 0}};
    // n steps give n + 1 points, the start included, so a single step is just the chord between
    // the end points.
    QuadBezierPolylineTo(&dc, ctrl, 1);
    EXPECT_EQ(dc.Ops(), Ops{"PolylineTo"});
    EXPECT_EQ(PointsOf("PolylineTo"), (std::vector<CPoint>{{100, 200}, {140, 200}}));

    dc.Clear();
    // At t = 1/4 the curve is at (1, 1.5), which maps to (110, 185), and at t = 1/2 it is at (2,
    // 2), which maps to (120, 180).
    QuadBezierPolylineTo(&dc, ctrl, 4);
    EXPECT_EQ(PointsOf("PolylineTo"),
              (std::vector<CPoint>{{100, 200}, {110, 185}, {120, 180}, {130, 185}, {140, 200}}));

    // Many steps: every point within a pixel of the curve, the end exact.
    dc.Clear();
    const Ccmplx odd[3] = {{0.3, -1.7}, {5.1, 9.9}, {-2.2, 3.3}};
    QuadBezierPolylineTo(&dc, odd, 97);
    const auto points = PointsOf("PolylineTo");
    // The loop below indexes up to 97, so a wrong count has to stop the test here.
    ASSERT_EQ(points.size(), 98u);
    for (int k = 0; k <= 97; ++k) {
        const double t = k / 97.0;
        // The reference point is computed from the Bernstein form for each t on its own. One pixel
        // of difference is allowed because a tiny change in a double near a half pixel rounds to
        // the neighbouring pixel.
        const Ccmplx b = ((1 - t) * (1 - t)) * odd[0] + (2 * t * (1 - t)) * odd[1] + (t * t) * odd[2];
        const CPoint exact = WorldToDevicePoint(b);
        EXPECT_LE(std::abs(points[static_cast<size_t>(k)].x - exact.x), 1) << k;
        EXPECT_LE(std::abs(points[static_cast<size_t>(k)].y - exact.y), 1) << k;
    }
    EXPECT_EQ(points.back(), WorldToDevicePoint(odd[2]));

    dc.Clear();
    // Zero steps must record nothing at all, not even an empty PolylineTo.
    QuadBezierPolylineTo(&dc, ctrl, 0);
    EXPECT_TRUE(dc.records.empty());
}

TEST_F(PathDrawing, QuadSplineThroughMidpoints)
{
    const Ccmplx two[2] = {{0, 0}, {2, 0}};
    // An open spline runs from the midpoint of the first two points to the midpoint of the last
    // two. With two points these coincide at (1, 0), so only the MoveTo to (110, 200) is left.
    DrawQuadSplinePath(&dc, two, 2, 4, false);
    EXPECT_EQ(dc.Ops(), (Ops{"BeginPath", "MoveTo", "EndPath", "StrokePath"}));
    EXPECT_EQ(PointsOf("MoveTo"), std::vector<CPoint>{CPoint(110, 200)});

    const Ccmplx three[3] = {{0, 0}, {2, 4}, {4, 0}};
    dc.Clear();
    DrawQuadSplinePath(&dc, three, 3, 2, false);
    EXPECT_EQ(dc.Ops(), (Ops{"BeginPath", "MoveTo", "PolylineTo", "EndPath", "StrokePath"}));
    EXPECT_EQ(PointsOf("MoveTo"), std::vector<CPoint>{CPoint(110, 180)});
    // From (1, 2) over (2, 4) to (3, 2): the middle is (2, 3).
    EXPECT_EQ(PointsOf("PolylineTo"), (std::vector<CPoint>{{110, 180}, {120, 170}, {130, 180}}));

    dc.Clear();
    // When closed, every point serves once as the control point of a piece, so three points give
    // three pieces: over (2, 4), over (4, 0) and over (0, 0).
    DrawQuadSplinePath(&dc, three, 3, 2, true);
    EXPECT_EQ(dc.Ops(), (Ops{"BeginPath", "MoveTo", "PolylineTo", "PolylineTo", "PolylineTo", "EndPath",
                             "StrokeAndFillPath"}));
    // The pieces join, and the last ends where the path began.
    const auto first = PointsOf("PolylineTo", 0), second = PointsOf("PolylineTo", 1),
               third = PointsOf("PolylineTo", 2);
    EXPECT_EQ(first.back(), second.front());
    EXPECT_EQ(second.back(), third.front());
    EXPECT_EQ(third.back(), PointsOf("MoveTo")[0]);
    EXPECT_EQ(second.front(), CPoint(130, 180)); // midpoint of (2, 4) and (4, 0)
    EXPECT_EQ(second.back(), CPoint(120, 200));  // midpoint of (4, 0) and (0, 0)
}

TEST_F(PathDrawing, CrossMarks)
{
    // The arms reach 3 pixels each way, but LineTo leaves out its end pixel, so each line is drawn
    // to one past the last: from 47 to 50 + 3 + 1 = 54.
    DrawCrossMark(&dc, CPoint(50, 60), 3);
    EXPECT_EQ(dc.Ops(), (Ops{"MoveTo", "LineTo", "MoveTo", "LineTo"}));
    EXPECT_EQ(dc.records[0].points[0], CPoint(47, 60));
    EXPECT_EQ(dc.records[1].points[0], CPoint(54, 60));
    EXPECT_EQ(dc.records[2].points[0], CPoint(50, 57));
    EXPECT_EQ(dc.records[3].points[0], CPoint(50, 64));

    const CPen red(PS_DASH, 2, RGB(255, 0, 0));
    // A pen unlike the black one is selected first, so the test can tell that the lines use the
    // stock black pen and that the caller's pen is back afterwards.
    dc.SelectObject(red);
    dc.Clear();
    DrawBlackCrossMark(&dc, CPoint(10, 20));
    const auto lines = dc.Find("LineTo");
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines)
        EXPECT_TRUE(line.pen == CPen::Stock(BLACK_PEN));
    // The arm is 4 pixels here: the line runs from 10 - 4 = 6 to 10 + 4 + 1 = 15.
    EXPECT_EQ(lines[0].points[0], CPoint(15, 20));
    EXPECT_EQ(lines[1].points[0], CPoint(10, 25));
    EXPECT_EQ(dc.Find("MoveTo")[0].points[0], CPoint(6, 20));
    EXPECT_EQ(dc.Find("MoveTo")[1].points[0], CPoint(10, 16));
    EXPECT_TRUE(dc.GetCurrentPen() == red);
}

// The buffer is shared between calls and stays with the function, so callers do not free it. A
// request that fits returns the same address, and a larger one may move it, so an older pointer
// must not be used after that.
TEST(DevicePointBuffer, GrowsAndNeverShrinks)
{
    CPoint* small = DevicePointBuffer(4);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(DevicePointBuffer(2), small);
    CPoint* large = DevicePointBuffer(5000);
    ASSERT_NE(large, nullptr);
    large[4999] = CPoint(1, 2); // the whole asked size is usable
    EXPECT_EQ(DevicePointBuffer(3), large);
    EXPECT_EQ(DevicePointBuffer(5000), large);
}

// A world rectangle maps to the device points of its two corners, to the
// bit, for corners of every size and sign under several mappings, and for
// corners that lie beyond the ints or are no numbers at all (both corners
// are mapped together where they can be, one by one where they cannot).
TEST(WorldRectMapping, IsTheDevicePointsOfItsCorners)
{
    // The destructor puts the mapping back even when an ASSERT leaves the test early. The member
    // initialisers read the globals at construction, so the object must exist before the first
    // SetSheetMapping below.
    struct SavedMapping {
        int originX = s_originX, originY = s_originY, scaleX = s_scaleX, scaleY = s_scaleY;
        ~SavedMapping() { SetSheetMapping(originX, originY, scaleX, scaleY); }
    } saved;
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The mappings include a negative origin, unequal scales and a scale of 2^20, under which even
    // an ordinary corner such as 1e4 passes the int range.
    const struct {
        int originX, originY, scaleX, scaleY;
    } mappings[] = {{0, 0, 1, 1}, {100, 200, 10, 10}, {-3000, 70000, 1000, 37}, {5, -5, 1 << 20, 1 << 20}};
    std::vector<Ccmplx> corners;
    for (const double size : {1e-3, 0.37, 1.0, 250.0, 1e4})
        for (const Ccmplx offset : {Ccmplx(0, 0), Ccmplx(1234.5, -987.25), Ccmplx(-5e3, 7e3)})
            corners.push_back(offset + Ccmplx(size, -size / 3));
    // Halves and fractions either side of zero, where truncation and rounding part.
    for (const double v : {-0.75, -0.5, -0.45, 0.45, 0.5, 2.5, -2.5})
        corners.push_back(Ccmplx(v, -v));
    // Beyond the ints, at their edge, and not numbers.
    // The inflated rectangle's fast way is kept 2^20 from the int ends:
    // either side of that margin.
    for (const double v : {3e9, -3e9, 2147483646.0, -2147483647.0, 2147483647.4, 1e300, inf, -inf, nan,
                           2146435071.0, 2146435070.6, 2146435070.4, -2146435071.0, -2146435071.6, -2146435072.5})
        corners.push_back(Ccmplx(v, 0.25));
    // Here y fails while x is ordinary, the reverse of the corners above, so each axis has to be
    // checked by itself.
    corners.push_back(Ccmplx(0.25, nan));
    corners.push_back(Ccmplx(-1e12, inf));
    for (const auto& m : mappings) {
        SetSheetMapping(m.originX, m.originY, m.scaleX, m.scaleY);
        for (const Ccmplx& a : corners)
            for (const Ccmplx& b : corners) {
                // The corners are not sorted: a gives left and top, b gives right and bottom, even
                // if the rectangle then runs backwards. The two loops try each pair in both orders
                // and each corner with itself.
                const CRect r = WorldRectToDevice(a, b);
                const CPoint p = WorldToDevicePoint(a);
                const CPoint q = WorldToDevicePoint(b);
                ASSERT_EQ(r, CRect(p.x, p.y, q.x, q.y))
                    << "scale " << m.scaleX << " corners (" << a.x << ", " << a.y << ") and (" << b.x << ", " << b.y
                    << ")";
                // Inflated as a shape's bounding rectangle is, by pen
                // widths and beyond where its fast way stops.
                for (const int d : {0, 5, 9, (1 << 20) - 1, 1 << 20, (1 << 20) + 1, INT_MAX / 2 + 1, INT_MAX, -3}) {
                    // InflateRect changes the rectangle in place, so it works on a copy and r
                    // stays the same for the next d. The -3 shrinks it.
                    CRect inflated = r;
                    inflated.InflateRect(d);
                    ASSERT_EQ(InflatedWorldRectToDevice(a, b, d), inflated)
                        << "scale " << m.scaleX << " by " << d << " corners (" << a.x << ", " << a.y << ") and ("
                        << b.x << ", " << b.y << ")";
                }
            }
    }
}

} // namespace
