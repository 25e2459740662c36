// Nearest segment, point and vertex of a polyline, the location of a point on
// it and the segment that holds a point.
#include <gtest/gtest.h>

#include <cmath>

#include "GeomTestSupport.h"
#include "core/CmplxPolyline.h"
#include "core/Cmplx.h"

namespace {

using geoma::Near;
using geoma::OnSegment;


class PolylineQuery : public geoma::GeomTest {};

// An open L: (0, 0) -> (4, 0) -> (4, 3).
// The square (0, 0), (2, 0), (2, 2), (0, 2).

bool OnQueriedPolyline(const Ccmplx& p, const Ccmplx* pts, int n, bool closed)
{
    for (int i = 0; i + 1 < n; ++i)
        if (OnSegment(p, pts[i], pts[i + 1]))
            return true;
    return closed && n > 0 && OnSegment(p, pts[n - 1], pts[0]);
}

// --- Nearest segment and point ---------------------------------------------------

TEST_F(PolylineQuery, NearestSegmentIsOneBasedAndTheFirstWins)
{
    struct Case {
        Ccmplx p;
        bool closed;
        int seg;
        double distance;
    };
    const Case cases[] = {
        {{2, -1}, false, 1, 1},
        {{5, 2}, false, 2, 1},
        {{5, -1}, false, 1, std::sqrt(2.0)},  // equidistant from both: segment 1
        {{3, 1}, false, 1, 1},                // equidistant again
        {{1, 2}, true, 3, 1},                 // the closing segment is number n
        {{1, 2}, false, 1, 2},
    };
    for (const Case& c : cases) {
        int seg = -7;
        EXPECT_NEAR(NearestPolylineSegment(c.p, kL, 3, c.closed, &seg), c.distance, 1e-9) << c.p;
        EXPECT_EQ(seg, c.seg) << c.p;
    }
    int seg = -7;
    EXPECT_NEAR(NearestPolygonSegment({1, 2}, kL, 3, &seg), 1, 1e-9);
    EXPECT_EQ(seg, 3);
    EXPECT_NEAR(NearestPolylineSegmentRec({1, 2}, kL, 3, &seg), 2, 1e-9);
    EXPECT_EQ(seg, 1);
}

TEST_F(PolylineQuery, NearestSegmentOfTooFewPoints)
{
    int seg = -7;
    EXPECT_EQ(NearestPolylineSegmentRec({1, 1}, kL, 1, &seg), kDistanceNotFound);
    EXPECT_EQ(seg, 1);
    seg = -7;
    EXPECT_EQ(NearestPolylineSegment({1, 1}, nullptr, 0, true, &seg), kDistanceNotFound);
    EXPECT_EQ(seg, 1);
    // One point, closed: its closing segment of no length.
    EXPECT_NEAR(NearestPolygonSegment({3, 4}, kL, 1, &seg), 5, 1e-9);
    EXPECT_EQ(seg, 1);
}

TEST_F(PolylineQuery, NearestPointLiesOnThePolyline)
{
    struct Case {
        Ccmplx p;
        bool closed;
        Ccmplx nearest;
    };
    const Case cases[] = {
        {{2, -1}, false, {2, 0}},
        {{-1, -1}, false, {0, 0}},   // beyond the start: the end point
        {{5, 4}, false, {4, 3}},
        {{1, 2}, false, {1, 0}},
        {{1, 2}, true, {1.6, 1.2}},
        {{4, 1}, false, {4, 1}},     // on it: itself
    };
    for (const Case& c : cases) {
        Ccmplx out(99, 99);
        NearestPointOnPolyline(out, kL, 3, c.p, c.closed);
        EXPECT_TRUE(Near(out, c.nearest)) << c.p;
        EXPECT_TRUE(OnQueriedPolyline(out, kL, 3, c.closed)) << c.p;
    }
    Ccmplx out;
    NearestPointOnPolygon(out, kSquare, 4, {-1, 1});
    EXPECT_TRUE(Near(out, {0, 1}));
    NearestPointOnOpenPolyline(out, kSquare, 4, {-1, 1});
    EXPECT_TRUE(Near(out, {0, 0}));
}

TEST_F(PolylineQuery, NearestPointOfTooFewPointsIsThePointItself)
{
    Ccmplx out(99, 99);
    NearestPointOnOpenPolyline(out, kL, 1, {5, 5});
    EXPECT_EQ(out, Ccmplx(5, 5));
    NearestPointOnPolygon(out, kL, 1, {5, 5});
    EXPECT_EQ(out, Ccmplx(0, 0));
    const Ccmplx repeated[3] = {{1, 1}, {1, 1}, {1, 1}};
    NearestPointOnPolyline(out, repeated, 3, {5, 5}, true);
    EXPECT_EQ(out, Ccmplx(1, 1));
}

TEST_F(PolylineQuery, NearestVertexAndExtremeProjection)
{
    int index = -7;
    EXPECT_NEAR(NearestVertex(kL, 3, {3, 1}, &index), std::sqrt(2.0), 1e-9);
    EXPECT_EQ(index, 1);
    EXPECT_NEAR(NearestVertex(kSquare, 4, {1, 1}, &index), std::sqrt(2.0), 1e-9);
    EXPECT_EQ(index, 0);  // a tie of all four: the first
    index = -7;
    EXPECT_EQ(NearestVertex(kL, 0, {3, 1}, &index), kDistanceNotFound);
    EXPECT_EQ(index, -7);

    Ccmplx out;
    double value = 0;
    ExtremeProjectionPoint({0, 0}, kSquare, {1, 0}, 4, out, &value, false);
    EXPECT_EQ(out, Ccmplx(0, 0));  // |x| smallest: first of (0, 0) and (0, 2)
    EXPECT_EQ(value, 0);
    ExtremeProjectionPoint({0, 0}, kSquare, {1, 0}, 4, out, &value, true);
    EXPECT_EQ(out, Ccmplx(2, 0));
    EXPECT_EQ(value, 2);
    ExtremeProjectionPoint({3, 0}, kSquare, {1, 0}, 4, out, &value, false);
    EXPECT_EQ(out, Ccmplx(2, 0));  // an absolute value
    EXPECT_EQ(value, 1);
}

// --- Location within the pixel proximity ---------------------------------------------
// 40 pixels a unit and 6 pixels of proximity: up to 0.1375 is near.

TEST_F(PolylineQuery, LocateGivesVertexNumberOrEdge)
{
    struct Case {
        Ccmplx p;
        bool closed;
        int result;
    };
    const Case cases[] = {
        {{0.05, 0.05}, false, 1},
        {{4.1, -0.1}, false, 2},
        {{4.05, 3}, false, 3},
        {{4.1, 2.9}, false, 3},   // near p[2] and on its edge: the vertex
        {{2, 0.1}, false, 0},
        {{2, 0.2}, false, -1},
        {{2, 1.5}, false, -1},    // on the closing edge of an open polyline
        {{2, 1.5}, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocateOnPolyline(c.p, kL, 3, c.closed), c.result) << c.p;
    EXPECT_EQ(LocateOnPolygon({2, 1.5}, kL, 3), 0);
    EXPECT_EQ(LocateOnOpenPolyline({2, 1.5}, kL, 3), -1);
    EXPECT_EQ(LocateOnPolyline({0, 0}, kL, 0, false), -1);
    EXPECT_EQ(LocateOnPolygon({0, 0}, nullptr, 0), -1);
}

TEST_F(PolylineQuery, LocateFollowsTheScale)
{
    SetSheetMapping(s_originX, s_originY, 4, s_scaleY); // 0.5 units are 2 pixels now
    s_unitsPerPixelX = 0.25;
    EXPECT_EQ(LocateOnPolyline({2, 0.5}, kL, 3, false), 0);
    EXPECT_EQ(LocateOnPolyline({0.5, 0.5}, kL, 3, false), 1);
}

TEST_F(PolylineQuery, OnSegmentWithinPixels)
{
    const Ccmplx s[2] = {{0, 0}, {4, 0}};
    EXPECT_TRUE(IsOnSegmentWithinPixels({2, 0.1}, s));
    EXPECT_FALSE(IsOnSegmentWithinPixels({2, 0.2}, s));
    EXPECT_FALSE(IsOnSegmentWithinPixels({-0.05, 0}, s));  // before the start: t < 0
    const Ccmplx point[2] = {{1, 1}, {1, 1}};
    EXPECT_TRUE(IsOnSegmentWithinPixels({1.1, 1}, point));
    EXPECT_FALSE(IsOnSegmentWithinPixels({1.2, 1}, point));
}

// --- The segment that holds a point ----------------------------------------------

TEST_F(PolylineQuery, FindSegmentOfPoint)
{
    struct Case {
        Ccmplx p;
        bool found;
        int seg, vertex;
    };
    const Case cases[] = {
        {{2, 0}, true, 0, -1},
        {{4, 0}, true, 1, 1},      // an inner vertex starts its segment
        {{0, 0}, true, 0, 0},
        {{4, 3}, true, 1, 2},      // the last vertex
        {{4, 1.5}, true, 1, -1},
        {{6, 0}, false, -1, -1},   // on the first line, beyond the segment
        {{2, 1.5}, false, -1, -1},
    };
    for (const Case& c : cases) {
        int seg = -1, vertex = 7;
        EXPECT_EQ(FindSegmentOfPoint(c.p, kL, 3, &seg, &vertex), c.found) << c.p;
        EXPECT_EQ(seg, c.seg) << c.p;
        EXPECT_EQ(vertex, c.vertex) << c.p;
    }
}

TEST_F(PolylineQuery, FindSegmentSkipsSegmentsOfNoLength)
{
    // p[1] = p[2]: that segment holds no point.
    const Ccmplx pts[4] = {{0, 0}, {2, 0}, {2, 0}, {2, 2}};
    int seg = -1, vertex = -1;
    ASSERT_TRUE(FindSegmentOfPoint({2, 0}, pts, 4, &seg, &vertex));
    EXPECT_EQ(seg, 2);
    EXPECT_EQ(vertex, 2);
    ASSERT_TRUE(FindSegmentOfPoint({2, 1}, pts, 4, &seg, &vertex));
    EXPECT_EQ(seg, 2);
    EXPECT_EQ(vertex, -1);
    EXPECT_FALSE(FindSegmentOfPoint({9, 9}, pts, 4, &seg, &vertex));
}

TEST_F(PolylineQuery, FindSegmentOfPointRecTestsTheClosingSegment)
{
    struct Case {
        Ccmplx p;
        bool found;
        int seg, vertex;
    };
    const Case cases[] = {
        {{0, 1}, true, 3, -1},
        {{0, 2}, true, 3, 3},
        {{0, 0}, true, 0, 0},
        {{1, 1}, false, -1, -1},
    };
    for (const Case& c : cases) {
        int seg = -1, vertex = 7;
        EXPECT_EQ(FindSegmentOfPointRec(c.p, kSquare, 4, &seg, &vertex), c.found) << c.p;
        EXPECT_EQ(seg, c.seg) << c.p;
        EXPECT_EQ(vertex, c.vertex) << c.p;
    }
    int seg = -1, vertex = 7;
    EXPECT_FALSE(FindSegmentOfPointRec({0, 0}, nullptr, 0, &seg, &vertex));
}

// The segment that holds a point is found at every size and far from the
// origin: a point of one side of a flat rectangle is not taken for a point of
// the opposite side because the figure is small, and a point beside the
// polyline is on none.
TEST_F(PolylineQuery, FindSegmentOfPointAtEverySize)
{
    for (const double size : {1e-3, 0.0137, 1.0, 1e4}) {
        for (const Ccmplx& place : {Ccmplx(0, 0), Ccmplx(5e3 * size, -2e3 * size)}) {
            SCOPED_TRACE(testing::Message() << "size " << size << " at " << place);
            // A rectangle twice as wide as high, from its bottom left.
            const Ccmplx rect[4] = {place, place + size * Ccmplx(1, 0), place + size * Ccmplx(1, 0.5),
                                    place + size * Ccmplx(0, 0.5)};
            struct Case {
                Ccmplx at;  // in units of size from place
                bool found;
                int seg, vertex;
            };
            const Case cases[] = {
                {{0.5, 0}, true, 0, -1},
                {{1, 0.25}, true, 1, -1},
                {{0.5, 0.5}, true, 2, -1},   // the top side, above the bottom one
                {{0.3, 0.5}, true, 2, -1},
                {{0.5, 0.25}, false, -1, -1}, // inside
                {{0.5, 0.01}, false, -1, -1}, // just above the bottom side
            };
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message() << "at " << c.at);
                const Ccmplx p = place + size * c.at;
                int seg = -1, vertex = 7;
                EXPECT_EQ(FindSegmentOfPoint(p, rect, 4, &seg, &vertex), c.found);
                EXPECT_EQ(seg, c.seg);
                EXPECT_EQ(vertex, c.vertex);
                seg = -1;
                vertex = 7;
                EXPECT_EQ(FindSegmentOfPointRec(p, rect, 4, &seg, &vertex), c.found);
                EXPECT_EQ(seg, c.seg);
            }
            // The left side closes the polygon: only the closed search finds it.
            int seg = -1, vertex = 7;
            EXPECT_TRUE(FindSegmentOfPointRec(place + size * Ccmplx(0, 0.2), rect, 4, &seg, &vertex));
            EXPECT_EQ(seg, 3);
            EXPECT_FALSE(FindSegmentOfPoint(place + size * Ccmplx(0, 0.2), rect, 4, &seg, &vertex));
        }
    }
}

TEST_F(PolylineQuery, FindSegmentByX)
{
    const Ccmplx graph[4] = {{0, 0}, {1, 5}, {3, 2}, {4, 4}};
    struct Case {
        double x;
        bool preferUpper;
        int result, seg;
    };
    const Case cases[] = {
        {0.5, false, 1, 0},
        {0.5, true, 1, 1},
        {1, false, 1, 1},     // an inner abscissa: the upper end of the first range
        {1, true, 1, 1},
        {0, true, 1, 0},
        {4, false, 1, 3},
        {2, false, 1, 1},
        {-1, false, -1, 0},
        {5, false, -2, 3},
    };
    for (const Case& c : cases) {
        int seg = -7;
        EXPECT_EQ(FindSegmentByX(graph, 4, c.x, &seg, c.preferUpper), c.result) << c.x;
        EXPECT_EQ(seg, c.seg) << c.x;
    }
    int seg = -7;
    EXPECT_EQ(FindSegmentByX(nullptr, 0, 1.0, &seg, false), -1);
    EXPECT_EQ(seg, 0);
}

// --- Index operations ---------------------------------------------------------------

TEST_F(PolylineQuery, VertexWithNeighbours)
{
    Ccmplx out[3] = {{9, 9}, {9, 9}, {9, 9}};
    ASSERT_EQ(VertexWithNeighbours(kSquare, 4, 0, out), 1);
    EXPECT_EQ(out[0], Ccmplx(0, 0));
    EXPECT_EQ(out[1], Ccmplx(2, 0));
    EXPECT_EQ(out[2], Ccmplx(0, 2));
    ASSERT_EQ(VertexWithNeighbours(kSquare, 4, 3, out), 1);
    EXPECT_EQ(out[1], Ccmplx(0, 0));
    EXPECT_EQ(out[2], Ccmplx(2, 2));

    Ccmplx untouched[3] = {{9, 9}, {9, 9}, {9, 9}};
    EXPECT_EQ(VertexWithNeighbours(kSquare, 2, 0, untouched), 0);
    EXPECT_EQ(VertexWithNeighbours(kSquare, 4, 4, untouched), 0);
    EXPECT_EQ(VertexWithNeighbours(kSquare, 4, -1, untouched), 0);
    EXPECT_EQ(untouched[0], Ccmplx(9, 9));
}

TEST_F(PolylineQuery, AdjacentVertices)
{
    struct Case {
        int a, b, n;
        bool adjacent;
    };
    const Case cases[] = {
        {0, 1, 5, true}, {3, 2, 5, true}, {0, 4, 5, true}, {4, 0, 5, true},
        {0, 4, 6, false}, {0, 2, 5, false}, {1, 1, 5, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AreAdjacentVertices(c.a, c.b, c.n), c.adjacent) << c.a << " " << c.b << " " << c.n;
}

TEST_F(PolylineQuery, EdgeLengthAndInteriorAngle)
{
    EXPECT_NEAR(EdgeLength(kL, 3, 0), 4, 1e-12);
    EXPECT_NEAR(EdgeLength(kL, 3, 2), 5, 1e-12);  // the closing edge
    EXPECT_EQ(EdgeLength(kL, 0, 0), 0);
    // Counter-clockwise square: from the next vertex to the previous one is
    // a quarter turn counter-clockwise.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(InteriorAngle(kSquare, 4, i), kPi / 2, 1e-12) << i;
    const Ccmplx clockwise[4] = {{0, 0}, {0, 2}, {2, 2}, {2, 0}};
    EXPECT_NEAR(InteriorAngle(clockwise, 4, 0), -kPi / 2, 1e-12);
}

} // namespace
