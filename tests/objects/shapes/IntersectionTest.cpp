// Intersection points of two shapes, in the order the families give them,
// and the choice of the nearest, farthest or free one.
#include <cmath>
#include <memory>
#include <vector>

#include "ShapesTestSupport.h"
#include "figures/Curves.h"
#include "figures/IntersectionObj.h"
#include "objects/Scheme.h"
#include "platform/ObList.h"
#include "support/OnShapes.h"

using namespace shapetest;
using kvltest::SegmentReach;

namespace {

// Checks which points two shapes have in common, in what order they are listed, and how one of
// them is picked by distance, by side or by being free. Shapes go through PointsOf, which runs the
// intersection object and copies its points out. ExpectMeeting then compares that list with the
// expected one and separately tests that the points lie on both shapes. The order matters
// throughout, since the picking functions report an index into the list. The later tests call
// those functions directly, and the last one repeats the main cases at three sizes.
class IntersectionTest : public ShapesTest {};

// Compute must run before m_points is read. The points are copied because the intersection object
// ends with this function; their order is kept as computed.
std::vector<Ccmplx> PointsOf(CMyObj* a, CMyObj* b)
{
    CIntersectionObj x(a, b);
    x.Compute();
    std::vector<Ccmplx> out;
    for (int i = 0; i < x.m_points.GetCount(); ++i)
        out.push_back(x.m_points[i]);
    return out;
}

void ExpectPoints(const std::vector<Ccmplx>& got, const std::vector<Ccmplx>& want, const char* what)
{
    // A failed ASSERT leaves only this function, which keeps the loop from reading past the
    // shorter list. The caller carries on with its own checks.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-9) << what << " point " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-9) << what << " point " << i;
    }
}

// The points of a and b are the expected ones and lie on both shapes.
void ExpectMeeting(CMyObj* a, CMyObj* b, const std::vector<Ccmplx>& want, const char* what,
                   SegmentReach reach = SegmentReach::Ends)
{
    // The second check does not depend on the expected numbers. Pass WholeLine when a segment's
    // crossing may lie beyond its ends, as the default accepts points up to the ends only.
    const std::vector<Ccmplx> got = PointsOf(a, b);
    ExpectPoints(got, want, what);
    EXPECT_TRUE(kvltest::LieOnBothShapes(a, b, got, reach)) << what;
}

// A multi-part curve of two open components.
class TwoPieceCurve : public CMultiPoly {
public:
    // The pieces run along y = 1 and y = -1 for x from -5 to 5, and the second also turns down to
    // (5, -2). Their order of adding is the order in which the tests expect their points.
    TwoPieceCurve()
    {
        m_kind = kMultiPolygon;
        const Ccmplx first[2] = {{-5, 1}, {5, 1}};
        const Ccmplx second[3] = {{-5, -1}, {5, -1}, {5, -2}};
        AddCompoFromPoints(first, 2, 0);
        AddCompoFromPoints(second, 3, 0);
    }
};

} // namespace

TEST_F(IntersectionTest, LineKindsMeetByTheirKinds)
{
    // Two points define each shape, and the kind decides how far it extends: two segments meet
    // where their lines cross even out of reach, but against a line or a ray a segment counts only
    // between its ends. For example, x = 6 misses a segment ending at x = 4, yet meets one ending
    // at x = 8.
    struct Case {
        const char* what;
        int k1;
        Ccmplx a1, b1;
        int k2;
        Ccmplx a2, b2;
        std::vector<Ccmplx> want;
        SegmentReach reach = SegmentReach::Ends;
    } cases[] = {
        {"segments that do not reach: the crossing of their lines", kSegment, {0, 0}, {1, 0}, kSegment, {5, 2}, {5, 3},
         {{5, 0}}, SegmentReach::WholeLine},
        {"crossing segments", kSegment, {0, 0}, {4, 0}, kSegment, {2, -1}, {2, 1}, {{2, 0}}},
        {"parallel segments", kSegment, {0, 0}, {4, 0}, kSegment, {0, 1}, {4, 1}, {}},
        {"segment and line within the segment", kSegment, {0, 0}, {4, 0}, kLine, {2, 5}, {2, 6}, {{2, 0}}},
        {"segment and line beyond the segment", kSegment, {0, 0}, {4, 0}, kLine, {6, 5}, {6, 6}, {}},
        {"line and segment, either order", kLine, {6, 5}, {6, 6}, kSegment, {0, 0}, {8, 0}, {{6, 0}}},
        {"segment and ray ahead", kSegment, {0, 0}, {4, 0}, kHalfLine, {1, -3}, {1, -2}, {{1, 0}}},
        {"segment and ray behind", kSegment, {0, 0}, {4, 0}, kHalfLine, {1, -3}, {1, -4}, {}},
        {"rays", kHalfLine, {0, 0}, {1, 0}, kHalfLine, {3, 3}, {3, 2}, {{3, 0}}},
        {"ray and line behind the ray", kHalfLine, {0, 0}, {1, 0}, kLine, {-3, 3}, {-3, 2}, {}},
        {"lines", kLine, {0, 0}, {1, 1}, kLine, {0, 2}, {1, 1}, {{1, 1}}},
        {"parallel lines", kLine, {0, 0}, {1, 1}, kLine, {0, 1}, {1, 2}, {}},
        {"a length gauge meets nothing", kLengthGauge, {0, 0}, {4, 0}, kLine, {2, 5}, {2, 6}, {}},
    };
    for (const Case& c : cases) {
        auto a = MakeLine(c.k1, c.a1, c.b1);
        auto b = MakeLine(c.k2, c.a2, c.b2);
        ExpectMeeting(a.get(), b.get(), c.want, c.what, c.reach);
    }
}

TEST_F(IntersectionTest, CirclesMeetLinesRaysAndCircles)
{
    auto circle = MakeCircle({0, 0}, 5);
    struct Case {
        const char* what;
        // The case owns its shape, so it can be moved but not copied. That is why the list is
        // filled by push_back and not from a braced list, which would copy.
        std::unique_ptr<CShapeObj> other;
        std::vector<Ccmplx> want;
        // Set to false where swapping the shapes would change the order of the points.
        bool eitherOrder = true;
        SegmentReach reach = SegmentReach::Ends;
    };
    std::vector<Case> cases;
    // the line's points in the direction from its first point to its second
    cases.push_back({"a segment that ends before the circle", MakeLine(kSegment, {-10, 3}, {-8, 3}),
                     {{4, 3}, {-4, 3}}, true, SegmentReach::WholeLine});
    // At y = 3 a circle of radius 5 has x = 4 and x = -4. The point farther along the line's
    // direction is listed first.
    cases.push_back({"a line", MakeLine(kLine, {-10, 3}, {10, 3}), {{4, 3}, {-4, 3}}});
    // The ray starts at x = 0, so x = -4 lies behind it and drops out.
    cases.push_back({"a ray from inside", MakeLine(kHalfLine, {0, 3}, {10, 3}), {{4, 3}}});
    cases.push_back({"a ray pointing away", MakeLine(kHalfLine, {6, 3}, {10, 3}), {}});
    // left of the direction from the first centre to the second first
    cases.push_back({"a circle", MakeCircle({6, 0}, 5), {{3, 4}, {3, -4}}, false});
    cases.push_back({"a far circle", MakeCircle({20, 0}, 5), {}});
    // Edges of a polyline are not extended as a lone segment is: (4, 3) is past the first edge's
    // end at x = 2, and (2, sqrt(21)) is above the start of the second.
    cases.push_back({"a polyline, edge by edge within the edges",
                     MakePolyline({{-10, 3}, {2, 3}, {2, -10}}), {{-4, 3}, {2, -std::sqrt(21.0)}}});
    // The point lies on the circle, but a free point has no intersections.
    cases.push_back({"a free point", MakePoint({5, 0}), {}});
    for (Case& c : cases) {
        ExpectMeeting(circle.get(), c.other.get(), c.want, c.what, c.reach);
        // the circle is taken first whichever order the shapes come in
        if (c.eitherOrder)
            ExpectMeeting(c.other.get(), circle.get(), c.want, c.what, c.reach);
    }
}

TEST_F(IntersectionTest, ClosedPolylinesKeepACrossingAtTheFirstVertexOnce)
{
    auto triangle = MakePolygon(kTriangle, {{0, 0}, {4, 0}, {0, 4}});
    auto throughFirst = MakeLine(kLine, {-1, -1}, {1, 1});
    // The first and the closing edge both pass through (0, 0), which is kept once; (2, 2) is on
    // the slanted edge.
    ExpectMeeting(throughFirst.get(), triangle.get(), {{0, 0}, {2, 2}}, "line through the first vertex");
    auto throughSecond = MakeLine(kLine, {4, -1}, {4, 1});
    // At any other vertex the two edges that share it both report it, so callers must expect
    // duplicates.
    ExpectMeeting(throughSecond.get(), triangle.get(), {{4, 0}, {4, 0}}, "line through the second vertex");

    auto circle = MakeCircle({0, 0}, 2);
    // The slanted edge is about 2.83 from the centre and stays outside the radius of 2; the two
    // other edges give a point each.
    ExpectMeeting(circle.get(), triangle.get(), {{2, 0}, {0, 2}}, "circle about the first vertex");

    auto square = MakePolygon(kQuadrangle, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
    auto diamond = MakePolygon(kQuadrangle, {{0, -2}, {2, 0}, {0, 2}, {-2, 0}});
    // For each edge of the square in turn, the diamond's edges are tried in their order. Every
    // corner belongs to two square edges and so appears twice, the first corner included: it comes
    // from the first edge and again from the last.
    ExpectMeeting(square.get(), diamond.get(),
                  {{1, -1}, {-1, -1}, {1, -1}, {1, 1}, {1, 1}, {-1, 1}, {-1, 1}, {-1, -1}},
                  "two polygons: the square's corners lie on the diamond");

    auto open = MakePolyline({{-3, 0}, {3, 0}, {3, 3}});
    auto cutter = MakePolyline({{2, -1}, {2, 1}, {4, 1}});
    // The first edges cross at (2, 0) and the second ones at (3, 1).
    ExpectMeeting(open.get(), cutter.get(), {{2, 0}, {3, 1}}, "two open polylines");
}

TEST_F(IntersectionTest, MultiPartCurvesMeetComponentByComponent)
{
    TwoPieceCurve curve;
    auto line = MakeLine(kLine, {0, -5}, {0, 5});
    ExpectMeeting(&curve, line.get(), {{0, 1}, {0, -1}}, "a line across both pieces");
    auto circle = MakeCircle({8, 0}, 1.5);
    // The circle starts at x = 6.5 while the pieces stop at x = 5. Extended, y = 1 and y = -1
    // would cut it, so this shows that the ends count.
    ExpectMeeting(circle.get(), &curve, {}, "a circle beyond the ends");
    ExpectMeeting(&curve, MakePoint({0, 1}).get(), {}, "a free point");
    auto small = MakeCircle({0, 0}, 1);
    // Touching gives one point per piece, not a doubled one.
    ExpectMeeting(&curve, small.get(), {{0, 1}, {0, -1}}, "a circle touching both pieces");
    auto segment = MakePolyline({{4, 3}, {4, -3}});
    ExpectMeeting(&curve, segment.get(), {{4, 1}, {4, -1}}, "a polyline");

    TwoPieceCurve other;
    // The object is built as a TwoPieceCurve to get its kind, then its components are swapped for
    // a single vertical one.
    other.RemoveAllCompos();
    const Ccmplx across[2] = {{0, 5}, {0, -5}};
    other.AddCompoFromPoints(across, 2, 0);
    ExpectMeeting(&curve, &other, {{0, 1}, {0, -1}}, "two curves");
}

TEST_F(IntersectionTest, NearestAndFarthestIntersections)
{
    auto circle = MakeCircle({0, 0}, 5);
    auto line = MakeLine(kLine, {-10, 0}, {10, 0});
    Ccmplx out;
    int index = -1;
    // The line meets the circle at x = 5 and x = -5, which are 3 and 13 away from x = 8.
    EXPECT_DOUBLE_EQ(NearestIntersection(line.get(), circle.get(), {8, 0}, &out, &index), 3);
    EXPECT_EQ(out, Ccmplx(5, 0));
    EXPECT_DOUBLE_EQ(FarthestIntersection(line.get(), circle.get(), {8, 0}, &out, &index), 13);
    EXPECT_EQ(out, Ccmplx(-5, 0));

    auto point = MakePoint({5, 0});
    // No intersection is reported as -1, which cannot be mistaken for a distance. The point here
    // is on the circle and still counts as none.
    EXPECT_EQ(NearestIntersection(point.get(), circle.get(), {8, 0}, &out, &index), -1);
    auto far = MakeLine(kLine, {-10, 9}, {10, 9});
    EXPECT_EQ(NearestIntersection(far.get(), circle.get(), {8, 0}, &out, &index), -1);
    EXPECT_EQ(FarthestIntersection(far.get(), circle.get(), {8, 0}, &out, &index), -1);

    // an intersection lying at the point asked about is still the farthest of one
    auto tangent = MakeLine(kLine, {-10, 5}, {10, 5});
    // Distance 0 is a valid result and differs from -1. Resetting the index shows that it is set
    // even then; a search accepting only distances above 0 would miss this point.
    index = -1;
    EXPECT_EQ(FarthestIntersection(tangent.get(), circle.get(), {0, 5}, &out, &index), 0);
    EXPECT_EQ(index, 0);
}

TEST_F(IntersectionTest, NearestOnOneSideOfALine)
{
    auto circle = MakeCircle({0, 0}, 5);
    auto line = MakeLine(kLine, {-10, 0}, {10, 0});
    const Ccmplx side[2] = {{0, -1}, {0, 1}}; // the y axis
    Ccmplx out;
    int pos = 7;
    // Only points on the same side of the line as (-1, 0) count, which leaves (-5, 0) at distance
    // 4. Its position is 1 because (5, 0) comes first in the full list.
    EXPECT_DOUBLE_EQ(NearestIntersectionOnSide(line.get(), circle.get(), {-1, 0}, side, &out, &pos), 4);
    EXPECT_EQ(out, Ccmplx(-5, 0));
    EXPECT_EQ(pos, 1);

    const Ccmplx farSide[2] = {{6, -1}, {6, 1}}; // both intersections beyond it
    pos = 7;
    // The point asked about is at x = 8, right of x = 6, and both intersections are left of it.
    // The position is then set to -1 and does not keep its old value.
    EXPECT_EQ(NearestIntersectionOnSide(line.get(), circle.get(), {8, 0}, farSide, &out, &pos), -1);
    EXPECT_EQ(pos, -1);
}

TEST_F(IntersectionTest, NearestOverEveryPairOfAList)
{
    auto a = MakeLine(kLine, {-10, 0}, {10, 0});
    auto b = MakeLine(kLine, {3, -10}, {3, 10});
    auto c = MakeCircle({0, 0}, 1);
    auto p = MakePoint({0, 0});
    CObList list;
    list.AddTail(p.get());
    list.AddTail(a.get());
    list.AddTail(b.get());
    list.AddTail(c.get());
    Ccmplx out;
    CMyObj* first = nullptr;
    CMyObj* second = nullptr;
    int index = -1;
    // The two lines cross at (3, 0), off by (0.5, -0.5). The horizontal line meets the circle no
    // nearer than (1, 0), about 1.58 away, and the vertical one misses it. The pair comes back in
    // list order.
    EXPECT_DOUBLE_EQ(NearestIntersectionInList(list, {2.5, 0.5}, &out, &first, &second, &index), std::sqrt(0.5));
    EXPECT_EQ(out, Ccmplx(3, 0));
    EXPECT_EQ(first, a.get());
    EXPECT_EQ(second, b.get());
    EXPECT_EQ(index, 0);

    CObList lonely;
    lonely.AddTail(a.get());
    lonely.AddTail(p.get());
    // The point lies on the line, but that pair gives no intersection, so the list has none at
    // all.
    EXPECT_EQ(NearestIntersectionInList(lonely, {0, 0}, &out, &first, &second, &index), -1);
}

TEST_F(IntersectionTest, ASecondIntersectionPointTakesTheFreeIntersection)
{
    auto c1 = MakeCircle({0, 0}, 5);
    auto c2 = MakeCircle({6, 0}, 5); // meet at (3, 4) and (3, -4)
    auto first = MakePoint({3, 4});
    auto second = MakePoint({3, 3.5});
    CScheme scheme(c1.get());
    CVec<CVnt> none;
    scheme.AddMember(c1.get(), first.get(), kIntersection, &none);
    scheme.AddMember(c1.get(), second.get(), kIntersection, &none);
    // Both points need the link to the scheme, through which the one already standing on an
    // intersection can be found.
    first->m_scheme = &scheme;
    second->m_scheme = &scheme;

    Ccmplx out;
    // The nearest intersection (3, 4) is 0.5 away but taken by the first point, so the output gets
    // the other one.
    ASSERT_TRUE(PlaceAtNearestFreeIntersection(second.get(), c1.get(), c2.get(), {3, 3.5}, &out));
    EXPECT_NEAR(out.x, 3, 1e-9);
    EXPECT_NEAR(out.y, -4, 1e-9);
    EXPECT_EQ(second->GetPoint(0), Ccmplx(3, 4)); // moved to the nearest first

    // nothing occupies the nearest one
    auto loose = MakePoint({3, 3.5});
    ASSERT_TRUE(PlaceAtNearestFreeIntersection(loose.get(), c1.get(), c2.get(), {3, 3.5}, &out));
    EXPECT_NEAR(out.y, 4, 1e-9);

    // one intersection: the point is not moved
    auto tangent = MakeLine(kLine, {-10, 5}, {10, 5});
    auto stay = MakePoint({1, 1});
    // The lone intersection is (0, 5). It goes to the output while the point stays at (1, 1).
    ASSERT_TRUE(PlaceAtNearestFreeIntersection(stay.get(), c1.get(), tangent.get(), {1, 1}, &out));
    EXPECT_EQ(stay->GetPoint(0), Ccmplx(1, 1));
    EXPECT_NEAR(out.y, 5, 1e-9);

    auto apart = MakeCircle({20, 0}, 1);
    // Without an intersection the call fails: the centres are 20 apart and the radii add up to 6.
    // Next, the point itself stands in as a shape, and a point meets nothing.
    EXPECT_FALSE(PlaceAtNearestFreeIntersection(stay.get(), c1.get(), apart.get(), {1, 1}, &out));
    EXPECT_FALSE(PlaceAtNearestFreeIntersection(stay.get(), stay.get(), c1.get(), {1, 1}, &out));
}

// The rules of the families hold for figures from 1e-3 to 1e4 away from the
// origin: the crossing of two segments' lines, a circle against a segment's
// whole line and a ray ahead of its start, a triangle crossed at its first
// vertex once, and the free intersection of a second point.
TEST_F(IntersectionTest, FamiliesMeetAlikeAtEverySize)
{
    for (const double s : {1e-3, 1.0, 1e4}) {
        const Ccmplx o(-40 * s, 25 * s);
        // Maps the coordinates of a unit-sized figure to the size and origin of this pass, so the
        // cases below read like the ones above.
        const auto at = [&](double x, double y) { return o + s * Ccmplx(x, y); };
        // The tolerance grows with s: a fixed 1e-9 would be loose for the smallest figures and too
        // strict for rounding in the largest. The order of the points counts here too.
        const auto near = [&](const std::vector<Ccmplx>& got, const std::vector<Ccmplx>& want) {
            if (got.size() != want.size())
                return false;
            for (size_t i = 0; i < want.size(); ++i)
                if (got[i].Distance(want[i]) > 1e-9 * s)
                    return false;
            return true;
        };
        auto seg = MakeLine(kSegment, at(0, 0), at(1, 0));
        auto far = MakeLine(kSegment, at(5, 2), at(5, 3));
        EXPECT_TRUE(near(PointsOf(seg.get(), far.get()), {at(5, 0)})) << s;

        auto circle = MakeCircle(at(0, 0), 5 * s);
        auto shortSeg = MakeLine(kSegment, at(-10, 3), at(-8, 3));
        EXPECT_TRUE(near(PointsOf(circle.get(), shortSeg.get()), {at(4, 3), at(-4, 3)})) << s;
        auto ray = MakeLine(kHalfLine, at(0, 3), at(10, 3));
        EXPECT_TRUE(near(PointsOf(ray.get(), circle.get()), {at(4, 3)})) << s;

        auto triangle = MakePolygon(kTriangle, {at(0, 0), at(4, 0), at(0, 4)});
        auto throughFirst = MakeLine(kLine, at(-1, -1), at(1, 1));
        EXPECT_TRUE(near(PointsOf(throughFirst.get(), triangle.get()), {at(0, 0), at(2, 2)})) << s;
        auto parallel = MakeLine(kLine, at(0, 1), at(4, 1));
        auto base = MakeLine(kLine, at(0, 0), at(4, 0));
        // At the smallest size these lines are only 0.001 apart and must still count as parallel,
        // not as one line.
        EXPECT_TRUE(PointsOf(parallel.get(), base.get()).empty()) << s;

        auto c1 = MakeCircle(at(0, 0), 5 * s);
        auto c2 = MakeCircle(at(6, 0), 5 * s);
        auto first = MakePoint(at(3, 4));
        auto second = MakePoint(at(3, 3.5));
        CScheme scheme(c1.get());
        CVec<CVnt> none;
        scheme.AddMember(c1.get(), first.get(), kIntersection, &none);
        scheme.AddMember(c1.get(), second.get(), kIntersection, &none);
        first->m_scheme = &scheme;
        second->m_scheme = &scheme;
        Ccmplx out;
        // The scaled copy of the two-circle case: the first point holds (3, 4), so (3, -4) is
        // expected.
        ASSERT_TRUE(PlaceAtNearestFreeIntersection(second.get(), c1.get(), c2.get(), at(3, 3.5), &out)) << s;
        EXPECT_LT(out.Distance(at(3, -4)), 1e-9 * s) << s;
        // The scheme is declared after the points and so is destroyed before them at the end of
        // the pass. Clearing the links keeps the points from referring to a scheme that is gone.
        first->m_scheme = nullptr;
        second->m_scheme = nullptr;
    }
}
