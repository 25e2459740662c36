// Drag rules of the special quadrilaterals.
#include <gtest/gtest.h>

#include <cmath>

#include "GeomAssert.h"
#include "core/Tolerance.h"
#include "core/CmplxCircleThrough.h"
#include "core/CmplxCrossRatio.h"
#include "core/CmplxQuad.h"

using geomtest::Dist;
using geomtest::DistToCircle;

namespace {

// The vertices go round counterclockwise. Throughout these tests vertex (i + 2) % 4 is opposite
// vertex i, and (i + 1) % 4 and (i + 3) % 4 are its neighbours.
const Ccmplx kSquare[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

// Wrapping the array lets a test return and assign a whole quadrilateral, while q.v still passes
// to the drag functions as a plain pointer that they change in place.
struct Quad {
    Ccmplx v[4];
};

Quad Square()
{
    return {{kSquare[0], kSquare[1], kSquare[2], kSquare[3]}};
}

// The parameter is a reference to an array of exactly four points, so a braced list can be passed
// directly and a longer one does not compile. A tolerance of 0 is used where nothing may have
// moved.
void ExpectQuad(const Quad& q, const Ccmplx (&expected)[4], double tol = 1e-12)
{
    for (int j = 0; j < 4; ++j)
        EXPECT_POINT_NEAR(q.v[j], expected[j], tol) << "vertex " << j;
}


TEST(QuadDragRules, TheUnitSquareExamples)
{
    Quad q = Square();
    // Vertex 1 moves by the same (0.5, -0.5) as the dragged vertex 0, and the opposite side stays.
    MoveParallelogramVertexTranslate(q.v, {0.5, -0.5}, 0);
    ExpectQuad(q, {{0.5, -0.5}, {1.5, -0.5}, {1, 1}, {0, 1}});

    q = Square();
    // Vertex 2 stays and both neighbours slide to keep the side directions, so vertex 1 takes its
    // x from vertex 2 and its y from the target: (1, -1).
    MoveParallelogramVertex(q.v, {-1, -1}, 0);
    ExpectQuad(q, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});

    q = Square();
    // Only the target's distance from the kept side counts, so its x of 0.3 has no effect and the
    // side moves straight down to y = -2.
    MoveRectangleSide(q.v, {0.3, -2}, 0);
    ExpectQuad(q, {{0, -2}, {1, -2}, {1, 1}, {0, 1}});

    q = Square();
    // The whole figure is turned and scaled about vertex 2. The factor is (-2, -2) / (-1, -1) = 2,
    // so vertex 1 goes from (0, -1) off the centre to (0, -2) off it, which is (1, -1).
    SpiralMoveQuadVertex(q.v, {-1, -1}, 0);
    ExpectQuad(q, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, 1e-9);
}

const Ccmplx kParallelogramCorners[4] = {{0, 0}, {4, 1}, {5, 3}, {1, 2}};

TEST(MoveParallelogramVertex, KeepsOppositeVertexAndSideDirections)
{
    const Ccmplx targets[] = {{-2, 0.5}, {6, 4}, {3, -1}, {0.5, 3}};
    for (int i = 0; i < 4; ++i) {
        for (const Ccmplx& p : targets) {
            Quad q = {{kParallelogramCorners[0], kParallelogramCorners[1], kParallelogramCorners[2], kParallelogramCorners[3]}};
            MoveParallelogramVertex(q.v, p, i);
            EXPECT_POINT_NEAR(q.v[i], p, 1e-12);
            EXPECT_EQ(q.v[(i + 2) % 4], kParallelogramCorners[(i + 2) % 4]);
            // The diagonals of a parallelogram share their midpoint, so the sums of opposite
            // vertices must agree.
            EXPECT_POINT_NEAR(q.v[0] + q.v[2], q.v[1] + q.v[3], 1e-9);
            for (int j = 0; j < 4; ++j) {
                const Ccmplx side = q.v[(j + 1) % 4] - q.v[j];
                const Ccmplx old = kParallelogramCorners[(j + 1) % 4] - kParallelogramCorners[j];
                // A zero cross product means the side is still parallel to the old one. It also
                // holds for a side of length zero, which matters because the target (3, -1)
                // flattens the figure when vertex 0 is dragged.
                EXPECT_NEAR(Cross(side, old), 0, 1e-9);
            }
        }
    }
}

// On a figure of this size a target within about a thousandth of another vertex is refused and all
// four vertices stay as they were, to the bit. A target 0.002 away is accepted.
TEST(MoveParallelogramVertex, TargetNearAnotherVertexChangesNothing)
{
    const Ccmplx targets[] = {
        kParallelogramCorners[2] + Ccmplx(0.0009, 0),   // the opposite vertex
        kParallelogramCorners[1] + Ccmplx(0, -0.0005),  // a neighbour
        kParallelogramCorners[3] + Ccmplx(0.0004, 0.0004),
        kParallelogramCorners[3],
    };
    for (const Ccmplx& p : targets) {
        Quad q = {{kParallelogramCorners[0], kParallelogramCorners[1], kParallelogramCorners[2], kParallelogramCorners[3]}};
        MoveParallelogramVertex(q.v, p, 0);
        ExpectQuad(q, kParallelogramCorners, 0);
    }
    Quad q = {{kParallelogramCorners[0], kParallelogramCorners[1], kParallelogramCorners[2], kParallelogramCorners[3]}};
    MoveParallelogramVertex(q.v, kParallelogramCorners[1] + Ccmplx(0, -0.002), 0);
    EXPECT_POINT_NEAR(q.v[0], kParallelogramCorners[1] + Ccmplx(0, -0.002), 1e-12);
}

TEST(MoveParallelogramVertex, TheNearnessBoundFollowsASmallFigure)
{
    // The figure at a thousandth of its size and far from the origin: a
    // target a few thousandths of the figure's size from another vertex moves
    // it, as such a target moves the full-size figure; a much nearer one is
    // refused.
    const double size = 1e-3;
    const Ccmplx at(700, -400);
    // Maps a point given in the full-size figure's coordinates to the small one, so targets can be
    // written as offsets from the full-size corners.
    auto place = [&](const Ccmplx& p) { return at + size * p; };
    Quad small;
    for (int j = 0; j < 4; ++j)
        small.v[j] = place(kParallelogramCorners[j]);
    // An offset of 0.006 here is only 0.000006 in the small figure. A fixed bound of 0.001 would
    // refuse it, so the bound has to scale with the figure.
    const struct {
        Ccmplx p;
        bool moves;
    } cases[] = {
        {kParallelogramCorners[1] + Ccmplx(0, -0.006), true},
        {kParallelogramCorners[3] + Ccmplx(0.005, 0.004), true},
        {{0.5, 0.2}, true},
        {kParallelogramCorners[1] + Ccmplx(0, -0.0005), false},
        {kParallelogramCorners[2] + Ccmplx(0.0009, 0), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "target " << c.p.x << ", " << c.p.y);
        Quad q = small;
        MoveParallelogramVertex(q.v, place(c.p), 0);
        if (c.moves) {
            // Exact equality is right here: the target must be stored as given, and place yields
            // the same bits for the same input.
            EXPECT_EQ(q.v[0], place(c.p));
            EXPECT_EQ(q.v[2], small.v[2]);
            EXPECT_POINT_NEAR(q.v[0] + q.v[2], q.v[1] + q.v[3], 1e-12);
        } else {
            ExpectQuad(q, small.v, 0);
        }
    }
}

TEST(MoveParallelogramVertex, TargetOnASideLineThroughTheOppositeVertexFlattens)
{
    // (3, -1) lies on the line from the opposite vertex (5, 3) through (4, 1).
    Quad q = {{kParallelogramCorners[0], kParallelogramCorners[1], kParallelogramCorners[2], kParallelogramCorners[3]}};
    // Vertex 1 is where the line through the target, parallel to the old side 0-1, meets the line
    // through vertices 1 and 2. The target already lies on that line, so vertex 1 falls on it and
    // vertex 3 falls on vertex 2.
    MoveParallelogramVertex(q.v, {3, -1}, 0);
    EXPECT_POINT_NEAR(q.v[0], Ccmplx(3, -1), 0);
    EXPECT_POINT_NEAR(q.v[1], Ccmplx(3, -1), 1e-12);
    EXPECT_POINT_NEAR(q.v[2], Ccmplx(5, 3), 0);
    EXPECT_POINT_NEAR(q.v[3], Ccmplx(5, 3), 1e-12);
}

TEST(MoveParallelogramVertexTranslate, SideThroughTheVertexStaysEqualAndParallel)
{
    for (int i = 0; i < 4; ++i) {
        Quad q = {{kParallelogramCorners[0], kParallelogramCorners[1], kParallelogramCorners[2], kParallelogramCorners[3]}};
        const Ccmplx p(-1, 7);
        MoveParallelogramVertexTranslate(q.v, p, i);
        EXPECT_EQ(q.v[i], p);
        // Vertex i + 1 follows the dragged one. For i = 0 the kept side gives (5, 3) - (1, 2) =
        // (4, 1), so vertex 1 goes to (-1, 7) + (4, 1) = (3, 8).
        EXPECT_POINT_NEAR(q.v[(i + 1) % 4] - q.v[i], q.v[(i + 2) % 4] - q.v[(i + 3) % 4], 1e-12);
        EXPECT_EQ(q.v[(i + 2) % 4], kParallelogramCorners[(i + 2) % 4]);
        EXPECT_EQ(q.v[(i + 3) % 4], kParallelogramCorners[(i + 3) % 4]);
    }
}

TEST(MoveRectangleSide, RebuildsARectangleOnTheKeptSide)
{
    // The rectangle is turned away from the axes, so a rule that merely copied an x or a y would
    // fail.
    const Ccmplx rect[4] = {{0, 0}, {3, 1}, {2, 4}, {-1, 3}};
    for (int i = 0; i < 4; ++i) {
        Quad q = {{rect[0], rect[1], rect[2], rect[3]}};
        const Ccmplx p(5, -3);
        // The dragged side joins vertices i and i + 1. The target only sets how far that side lies
        // from the kept one, so no vertex need land on it: for i = 0 the distance is 24 /
        // sqrt(10), about 7.59.
        MoveRectangleSide(q.v, p, i);
        const Ccmplx& s = rect[(i + 2) % 4];
        const Ccmplx& t = rect[(i + 3) % 4];
        EXPECT_EQ(q.v[(i + 2) % 4], s);
        EXPECT_EQ(q.v[(i + 3) % 4], t);
        for (int j = 0; j < 4; ++j) {
            const Ccmplx a = q.v[(j + 1) % 4] - q.v[j], b = q.v[(j + 2) % 4] - q.v[(j + 1) % 4];
            // The dot product of two consecutive sides is zero at a right angle.
            EXPECT_NEAR(a.x * b.x + a.y * b.y, 0, 1e-9) << "right angle at " << (j + 1) % 4;
        }
        // The new side length is the distance of P from the kept side's line.
        EXPECT_NEAR(Dist(q.v[(i + 1) % 4], s), geomtest::DistToLine(p, s, t), 1e-9);
    }
}

TEST(MoveParallelogramPair, KeepsTheBasesParallel)
{
    const Ccmplx trap[4] = {{0, 0}, {4, 0}, {3, 2}, {1, 2}};
    const Ccmplx p(0.5, -1);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        Quad q = {{trap[0], trap[1], trap[2], trap[3]}};
        MoveParallelogramPair(q.v, p, i);
        // Vertices pair up along the bases, 0 with 1 and 2 with 3, so an odd index has its partner
        // below it and an even one above.
        const int partner = i % 2 == 1 ? i - 1 : i + 1;
        EXPECT_EQ(q.v[i], p);
        EXPECT_NEAR(Cross(q.v[1] - q.v[0], q.v[3] - q.v[2]), 0, 1e-9);
        // The partner slides along its leg towards the vertex opposite i.
        EXPECT_NEAR(Cross(q.v[partner] - trap[(i + 2) % 4], trap[partner] - trap[(i + 2) % 4]), 0, 1e-9);
        for (int j = 0; j < 4; ++j) {
            if (j != i && j != partner) {
                EXPECT_EQ(q.v[j], trap[j]);
            }
        }
    }
    Quad q = {{trap[0], trap[1], trap[2], trap[3]}};
    MoveParallelogramPair(q.v, p, 0);
    // The base through the target is the line y = -1. The leg from (3, 2) through (4, 0) reaches
    // it at x = 4.5.
    EXPECT_POINT_NEAR(q.v[1], Ccmplx(4.5, -1), 1e-12);
}

TEST(SpiralMoveQuadVertex, SimilarFigureAboutTheOppositeVertex)
{
    const Ccmplx quad[4] = {{0, 0}, {4, 1}, {3, 4}, {-1, 2}};
    for (int i = 0; i < 4; ++i) {
        Quad q = {{quad[0], quad[1], quad[2], quad[3]}};
        const Ccmplx p(-2, 5);
        SpiralMoveQuadVertex(q.v, p, i);
        const Ccmplx o = quad[(i + 2) % 4];
        EXPECT_POINT_NEAR(q.v[i], p, 1e-9);
        EXPECT_POINT_NEAR(q.v[(i + 2) % 4], o, 1e-12);
        // The quotient of two offsets from the centre holds the turn and the scale in one complex
        // number. For i = 0 it is (-5, 1) / (-3, -4) = (0.44, -0.92), and each moved vertex must
        // show the same factor.
        const Ccmplx factor = (p - o) / (quad[i] - o);
        for (int j = 0; j < 4; ++j) {
            // The opposite vertex is the centre itself, where the quotient would be 0 / 0. It has
            // its own check above.
            if (j != (i + 2) % 4) {
                EXPECT_POINT_NEAR((q.v[j] - o) / (quad[j] - o), factor, 1e-9);
            }
        }
    }
}

TEST(HarmonicFourthVertex, OnTheCircleWithRatioMinusOne)
{
    Ccmplx d;
    HarmonicFourthVertex(d, {1, 0}, {0, 1}, {-1, 0});
    EXPECT_POINT_NEAR(d, Ccmplx(0, -1), 1e-12);

    const Ccmplx a(2, 1), b(-1, 3), c(-2, -1);
    HarmonicFourthVertex(d, a, b, c);
    Ccmplx centre;
    double radius = 0;
    ASSERT_TRUE(Circumcircle(a, b, c, centre, radius));
    EXPECT_LT(DistToCircle(d, centre, radius), 1e-9);
    // The first four entries are the input and the result comes back in the fifth. The order
    // matters: a and c form one pair, b and d the other, and a harmonic division gives -1.
    Ccmplx z[5] = {a, c, b, d, s_zero};
    ASSERT_TRUE(CrossRatio(z));
    EXPECT_POINT_NEAR(z[4], Ccmplx(-1, 0), 1e-9);
}

TEST(MoveQuadVertexByRule2, DragAndConstraint)
{
    const Ccmplx quad[4] = {{2, 1}, {-1, 3}, {-2, -1}, {1, -2}};
    Quad q = {{quad[0], quad[1], quad[2], quad[3]}};
    // Dragging vertex i recomputes vertex i + 1 from i + 2, i + 3 and the target. Dragging vertex
    // 2 onto itself therefore leaves the first three alone and rebuilds vertex 3 from 0, 1 and 2.
    MoveQuadVertexByRule2(q.v, q.v[2], 2); // the constraint: only v[3] changes
    Ccmplx expected;
    HarmonicFourthVertex(expected, quad[0], quad[1], quad[2]);
    EXPECT_EQ(q.v[0], quad[0]);
    EXPECT_EQ(q.v[1], quad[1]);
    EXPECT_EQ(q.v[2], quad[2]);
    EXPECT_EQ(q.v[3], expected);

    Quad drag = {{quad[0], quad[1], quad[2], quad[3]}};
    MoveQuadVertexByRule2(drag.v, {3, 3}, 0);
    HarmonicFourthVertex(expected, quad[2], quad[3], {3, 3});
    EXPECT_EQ(drag.v[0], Ccmplx(3, 3));
    EXPECT_EQ(drag.v[1], expected);
}

// A bicentric quadrilateral is cyclic and has equal sums of opposite sides.
void ExpectBicentric(const Ccmplx& a, const Ccmplx& b, const Ccmplx& c, const Ccmplx& d)
{
    Ccmplx centre;
    double radius = 0;
    // A failed ASSERT leaves only this helper, not the calling test, but it keeps the checks below
    // from using a centre and radius that were not set.
    ASSERT_TRUE(Circumcircle(a, b, c, centre, radius));
    EXPECT_LT(DistToCircle(d, centre, radius), 1e-9);
    EXPECT_NEAR(Dist(a, b) + Dist(c, d), Dist(b, c) + Dist(d, a), 1e-9);
    // D lies across AC from B.
    EXPECT_LT(geomtest::Side(a, c, b) * geomtest::Side(a, c, d), 0);
}

Ccmplx Turn(const Ccmplx& p, double degrees)
{
    const double t = degrees * 3.141592653589793 / 180;
    // Multiplying by the unit number (cos t, sin t) turns p counterclockwise about the origin, and
    // the shift to (2, 3) comes after it.
    return Ccmplx(2, 3) + Ccmplx(std::cos(t), std::sin(t)) * p;
}

TEST(BicentricFourthVertex, CompletesTheQuadrilateral)
{
    // A right kite on the unit circle, turned by 30 degrees and moved to (2, 3).
    const double t = 50 * 3.141592653589793 / 180;
    // A and C sit at plus and minus 50 degrees and B at 180, so the fourth vertex belongs at 0
    // degrees. The kite is symmetric about BD, so AB = BC and CD = DA, and the sums of opposite
    // sides agree.
    const Ccmplx a = Turn({std::cos(t), std::sin(t)}, 30), b = Turn({-1, 0}, 30),
                 c = Turn({std::cos(t), -std::sin(t)}, 30);
    Ccmplx d;
    ASSERT_TRUE(BicentricFourthVertex(d, a, b, c));
    EXPECT_POINT_NEAR(d, Turn({1, 0}, 30), 1e-9);

    // The triangles vary the angle at B from sharp to nearly straight and run in both directions
    // round the circle, since the side of AC on which D lies changes with the direction.
    struct {
        const char* name;
        Ccmplx a, b, c;
    } const triangles[] = {
        {"acute at B", {1, 1}, {-2, 4}, {-4, -1}},
        {"acute at B, clockwise", {-4, -1}, {-2, 4}, {1, 1}},
        {"sharp at B", {0, 0}, {3, 0}, {2, 0.5}},
        {"obtuse at B", {0, 0}, {3, -1}, {6, 0.5}},
        {"nearly straight at B", {0, 0}, {3, -0.1}, {6, 0.5}},
        {"obtuse at B, clockwise", {6, 0.5}, {3, -1}, {0, 0}},
    };
    for (const auto& tri : triangles) {
        SCOPED_TRACE(tri.name);
        Ccmplx out;
        ASSERT_TRUE(BicentricFourthVertex(out, tri.a, tri.b, tri.c));
        ExpectBicentric(tri.a, tri.b, tri.c, out);
    }
}

TEST(BicentricFourthVertex, NothingFoundGivesOneZero)
{
    struct {
        const char* name;
        Ccmplx a, b, c;
    } const cases[] = {
        {"B between A and C", {0, 0}, {1, 0}, {2, 0}},
        {"B beyond C", {0, 0}, {3, 0}, {2, 0}},
        {"right angle at B", {0, 0}, {4, -1}, {5, 3}},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        // Starting from (9, 9) shows that a failed call still overwrites its output. Callers must
        // go by the returned value and not take the point as a vertex.
        Ccmplx d(9, 9);
        EXPECT_FALSE(BicentricFourthVertex(d, t.a, t.b, t.c));
        EXPECT_EQ(d, s_one);
    }
}

TEST(MoveQuadVertexByRule, DragKeepsTheQuadrilateralBicentric)
{
    const double t = 50 * 3.141592653589793 / 180;
    const Ccmplx kite[4] = {{std::cos(t), std::sin(t)}, {-1, 0}, {std::cos(t), -std::sin(t)}, {1, 0}};
    Quad q = {{kite[0], kite[1], kite[2], kite[3]}};
    const Ccmplx p(0.2, 1.1);
    MoveQuadVertexByRule(q.v, p, 0);
    EXPECT_EQ(q.v[0], p);
    EXPECT_EQ(q.v[2], kite[2]);
    EXPECT_EQ(q.v[3], kite[3]);
    // Vertex 1 is the one recomputed, from vertices 2, 3 and the target in that order, so the
    // arguments start at vertex 2 to put it in the place of D.
    ExpectBicentric(q.v[2], q.v[3], q.v[0], q.v[1]);

    // As the constraint applies it: vertex 3 from vertices 0, 1 and 2.
    Quad c = {{{1, 1}, {-2, 4}, {-4, -1}, {9, 9}}};
    MoveQuadVertexByRule(c.v, c.v[2], 2);
    EXPECT_EQ(c.v[2], Ccmplx(-4, -1));
    ExpectBicentric(c.v[0], c.v[1], c.v[2], c.v[3]);
}

TEST(MoveQuadVertexByRule, NoBicentricVertexLeavesTheQuadrilateral)
{
    // Vertices 2 and 3 and the target collinear, or a right angle at vertex
    // 3: no fourth vertex is found, and no vertex goes to (1, 0).
    const Ccmplx quad[4] = {{3, 3}, {0, 5}, {0, 0}, {1, 0}};
    // With (2, 0), the target and vertices 2 and 3 all lie on y = 0. With (1, 4), the sides at
    // vertex 3 run along (-1, 0) and (0, 4), which is a right angle.
    const Ccmplx targets[] = {{2, 0}, {1, 4}};
    for (const Ccmplx& p : targets) {
        Quad q = {{quad[0], quad[1], quad[2], quad[3]}};
        MoveQuadVertexByRule(q.v, p, 0);
        // The drag is dropped as a whole: the dragged vertex does not follow the target either, so
        // the fourth vertex must be found before anything is written.
        ExpectQuad(q, quad, 0);
    }
    // The constraint on a right angle at vertex 1 keeps vertex 3.
    Quad c = {{{0, 0}, {4, -1}, {5, 3}, {9, 9}}};
    MoveQuadVertexByRule(c.v, c.v[2], 2);
    // Vertex 3 was never a valid fourth vertex here, yet it must stay: a failed constraint keeps
    // the last position.
    EXPECT_EQ(c.v[3], Ccmplx(9, 9));
}

} // namespace
