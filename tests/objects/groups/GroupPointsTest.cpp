// Group computations that place points and segments: division of carriers,
// cevians and harmonic associates, angle division, orbits, vector fields
// and hyperbolic parallels.
#include <cmath>
#include <numbers>

#include "GroupsTestSupport.h"
#include "core/CmplxAdvance.h"
#include "figures/Trans.h"
#include "support/ObjectListContents.h"

using namespace grouptest;
using namespace kvltest;

namespace {

// The angle is in radians from the positive x axis, counterclockwise in these coordinates. About
// (1, 1) with radius 4, the angle 2 pi / 3 gives (-1, 1 + 2 sqrt 3), about (-1, 4.46).
Ccmplx PolarPoint(const Ccmplx& c, double r, double angle) { return c + Ccmplx(r * std::cos(angle), r * std::sin(angle)); }



// A rotation about a centre by a fixed angle, for the tests only.
class TurnTrans : public CTrans {
public:
    TurnTrans(const Ccmplx& centre, double angle) : m_centre(centre), m_angle(angle) {}
    void Apply(const Ccmplx& in, Ccmplx* out, int flag) override
    {
        // Keeps the flag of the latest call, so a test can see how the group code asked for an
        // image; the flag does not affect the turn itself.
        lastFlag = flag;
        *out = in.RotateAbout(m_centre, m_angle);
    }
    // Stays -1 until the first Apply.
    int lastFlag = -1;

private:
    Ccmplx m_centre;
    double m_angle;
};

using GroupPointsTest = GroupsTest;

} // namespace

// Three points on each carrier. A segment is cut into four equal parts, its ends left out: x = 2,
// 3, 4. A line or ray has no far end to share out, so the step from a to b is repeated starting at
// a itself: x = 1, 5, 9. A circle starts at its own point 1 and goes round in thirds of a turn.
TEST_F(GroupPointsTest, DivideSegPlacesThePointsByCarrier)
{
    const Ccmplx a(1, 1), b(5, 1);
    struct Case {
        const char* name;
        int kind;
        std::vector<Ccmplx> expected;
    };
    const Case cases[] = {
        {"segment", kSegment, {Ccmplx(2, 1), Ccmplx(3, 1), Ccmplx(4, 1)}},
        {"line", kLine, {a, b, Ccmplx(9, 1)}},
        {"ray", kHalfLine, {a, b, Ccmplx(9, 1)}},
        {"circle", kCircle, {b, PolarPoint(a, 4, 2 * kPi / 3), PolarPoint(a, 4, 4 * kPi / 3)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The circle about a with radius 4 has its point 1 at (5, 1), which is b, so the carriers
        // share the same two defining points. The cast gives both branches of the conditional one
        // type.
        CMyObj* carrier = c.kind == kCircle ? static_cast<CMyObj*>(AddCircle(a, 4)) : AddLine(c.kind, a, b);
        // A fresh group for each case, so a carrier that moved nothing could not pass on the
        // points of the case before.
        CGroupObj* group = NewGroup(AddMembers(kPoint, 3));
        group->UpdateDivideSeg(carrier, 0);
        for (int i = 0; i < 3; ++i)
            EXPECT_POINT_NEAR(PointOf(group->GetMember(i)), c.expected[static_cast<size_t>(i)]);
    }
}

TEST_F(GroupPointsTest, DivideSegUsesTheNamedSideOfAPolygon)
{
    GrpPolygon* triangle = AddPolygon(kTriangle, {Ccmplx(0, 0), Ccmplx(4, 0), Ccmplx(4, 2)});
    CGroupObj* group = NewGroup(AddMembers(kPoint, 1));
    // Side 1 runs from vertex 1 to vertex 2, here (4, 0) to (4, 2); a single point cuts it into
    // two halves, at (4, 1).
    group->UpdateDivideSeg(triangle, 1);
    EXPECT_POINT_NEAR(PointOf(group->GetMember(0)), Ccmplx(4, 1));
    // A side the carrier does not have moves nothing.
    group->UpdateDivideSeg(triangle, 7);
    EXPECT_POINT_NEAR(PointOf(group->GetMember(0)), Ccmplx(4, 1));
}

TEST_F(GroupPointsTest, DivideSegSpreadsPointsOverAnArc)
{
    auto* arc = Add<GrpArc>(kArc, {Ccmplx(0, 0), Ccmplx(2, 0), Ccmplx(0, 2), PolarPoint(Ccmplx(), 2, kPi / 4)});
    // The points give the centre, start, end and middle of the arc, while the sweep is a field of
    // its own; it has to match the quarter turn between start and end.
    arc->m_angle = kPi / 2;
    CGroupObj* group = NewGroup(AddMembers(kPoint, 3));
    group->UpdateDivideSeg(arc, 0);
    // Three points cut the quarter turn into four parts, the ends left out: pi/8, pi/4 and 3 pi/8.
    for (int k = 0; k < 3; ++k)
        EXPECT_POINT_NEAR(PointOf(group->GetMember(k)), PolarPoint(Ccmplx(), 2, (k + 1) * kPi / 8));
}

TEST_F(GroupPointsTest, CevianParallelToItsSideEndsAtThePoint)
{
    GrpPolygon* triangle = AddPolygon(kTriangle, {Ccmplx(0, 0), Ccmplx(4, 0), Ccmplx(0, 4)});
    // The line from vertex 0 through P is parallel to the side from 1 to 2.
    GrpPoint* p = AddPoint(Ccmplx(2, -2));
    CObList masters;
    AppendToList({triangle, p}, masters);

    CGroupObj* segments = NewGroup(AddMembers(kSegment, 3));
    segments->UpdateCevian(masters);
    // From vertex 0 the direction (1, -1) never meets the side from 1 to 2, so P stands in as the
    // foot. From (4, 0) the line through P meets x = 0 at (0, -4). From (0, 4) it meets y = 0
    // after two thirds of the step (2, -6), at (4/3, 0).
    const Ccmplx feet[3] = {Ccmplx(2, -2), Ccmplx(0, -4), Ccmplx(4.0 / 3, 0)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_POINT_NEAR(PointOf(segments->GetMember(i), 0), triangle->m_pts[i]);
        EXPECT_POINT_NEAR(PointOf(segments->GetMember(i), 1), feet[i]);
    }

    CGroupObj* points = NewGroup(AddMembers(kPoint, 3));
    // Point members take the same feet, including P in the parallel case, that the segment members
    // have as point 1.
    points->UpdateCevianPoints(masters);
    for (int i = 0; i < 3; ++i)
        EXPECT_POINT_NEAR(PointOf(points->GetMember(i)), feet[i]);
}

TEST_F(GroupPointsTest, CevianWritesNoMoreThanThreeMembers)
{
    GrpPolygon* triangle = AddPolygon(kTriangle, {Ccmplx(0, 0), Ccmplx(4, 0), Ccmplx(0, 4)});
    GrpPoint* p = AddPoint(Ccmplx(1, 1));
    CObList masters;
    AppendToList({triangle, p}, masters);
    // The start (7, 7) is neither a vertex nor a foot for this P, so a member still there was not
    // written.
    const std::vector<CMyObj*> members = AddMembers(kSegment, 5, Ccmplx(7, 7));
    CGroupObj* group = NewGroup(members);
    group->UpdateCevian(masters);
    EXPECT_POINT_NEAR(PointOf(members[2], 0), Ccmplx(0, 4));
    EXPECT_POINT_NEAR(PointOf(members[3], 0), Ccmplx(7, 7));
    EXPECT_POINT_NEAR(PointOf(members[4], 1), Ccmplx(7, 7));
}

TEST_F(GroupPointsTest, HarmonicAssociatesOfTheCentroidAndTheParallelCase)
{
    GrpPolygon* triangle = AddPolygon(kTriangle, {Ccmplx(0, 0), Ccmplx(4, 0), Ccmplx(0, 4)});
    GrpPoint* p = AddPoint(Ccmplx(4.0 / 3, 4.0 / 3));
    CObList masters;
    AppendToList({triangle, p}, masters);
    CGroupObj* group = NewGroup(AddMembers(kPoint, 3));
    // The associates of the centroid are the vertices of the anticomplementary triangle.
    group->UpdateHarmonicAssociates(masters);
    // Each associate of the centroid is a vertex reflected in the midpoint of the opposite side:
    // (0, 0) in (2, 2) gives (4, 4), (4, 0) in (0, 2) gives (-4, 4), and (0, 4) in (2, 0) gives
    // (4, -4).
    EXPECT_POINT_NEAR(PointOf(group->GetMember(0)), Ccmplx(4, 4));
    EXPECT_POINT_NEAR(PointOf(group->GetMember(1)), Ccmplx(-4, 4));
    EXPECT_POINT_NEAR(PointOf(group->GetMember(2)), Ccmplx(4, -4));

    // A cevian parallel to its side: nothing changes.
    CPointObj::MoveTo(p, Ccmplx(2, -2));
    group->UpdateHarmonicAssociates(masters);
    EXPECT_POINT_NEAR(PointOf(group->GetMember(0)), Ccmplx(4, 4));
    // Only the cevian from vertex 0 is parallel for this P. Member 2 has a finite associate, (1,
    // 1), and still keeps its old place, so one parallel cevian stops the whole update and not
    // just its own member.
    EXPECT_POINT_NEAR(PointOf(group->GetMember(2)), Ccmplx(4, -4));
}

TEST_F(GroupPointsTest, HarmonicAssociateOfAPointOnASideIsThePoint)
{
    GrpPolygon* triangle = AddPolygon(kTriangle, {Ccmplx(0, 0), Ccmplx(4, 0), Ccmplx(0, 4)});
    GrpPoint* p = AddPoint(Ccmplx(2, 2)); // on the side from 1 to 2
    CObList masters;
    AppendToList({triangle, p}, masters);
    CGroupObj* group = NewGroup(AddMembers(kPoint, 3));
    group->UpdateHarmonicAssociates(masters);
    const Ccmplx h = PointOf(group->GetMember(0));
    // The foot of the cevian from vertex 0 is P itself, so the distance from P to the foot is zero
    // and a ratio over it would not be finite. This check tells that failure apart from a merely
    // wrong position.
    EXPECT_TRUE(std::isfinite(h.x) && std::isfinite(h.y));
    EXPECT_POINT_NEAR(h, Ccmplx(2, 2));
}

TEST_F(GroupPointsTest, AngleDivisionRunsFromThePointToEachDivisionPoint)
{
    LinesAngle angle(3, 1, 1);
    // The apex comes first, then one point on each arm, both at distance 1.
    const Ccmplx pts[3] = {Ccmplx(0, 0), Ccmplx(1, 0), Ccmplx(0, 1)};
    angle.Set(pts, Ccmplx(0, 0));
    CGroupObj* group = NewGroup(AddMembers(kSegment, 2));
    group->SetMembersFromPoint(Ccmplx(0, 0), angle);
    // The right angle split in three has two inner directions, pi/6 and pi/3, one for each member;
    // the division points lie at distance 1 from the apex.
    EXPECT_POINT_NEAR(PointOf(group->GetMember(0), 1), PolarPoint(Ccmplx(), 1, kPi / 6));
    EXPECT_POINT_NEAR(PointOf(group->GetMember(1), 1), PolarPoint(Ccmplx(), 1, kPi / 3));
    EXPECT_POINT_NEAR(PointOf(group->GetMember(1), 0), Ccmplx(0, 0));
}

TEST_F(GroupPointsTest, OrbitUnderAQuarterTurnAddsMembersAsNeeded)
{
    GrpPoint* p = AddPoint(Ccmplx(3, 1));
    // The turn is a master in the scheme here, so it is allocated and handed to the document. The
    // vector field tests pass theirs only as an argument and keep it on the stack.
    auto* turn = new TurnTrans(Ccmplx(1, 1), kPi / 2);
    turn->m_doc = m_doc.get();
    m_doc->AddObject(turn);
    CGroupObj* group = GroupInScheme({turn, p}, kOrbit, AddMembers(kPoint, 1));
    group->UpdateOrbit(turn, 3, p);
    ASSERT_EQ(group->m_members.GetCount(), 3);
    // The offset of P from the centre, (2, 0), turns to (0, 2), (-2, 0) and (0, -2). The orbit
    // starts with the first image; P itself is not a member.
    EXPECT_POINT_NEAR(PointOf(group->GetMember(0)), Ccmplx(1, 3));
    EXPECT_POINT_NEAR(PointOf(group->GetMember(1)), Ccmplx(-1, 1));
    EXPECT_POINT_NEAR(PointOf(group->GetMember(2)), Ccmplx(1, -1));
    EXPECT_EQ(turn->lastFlag, 1);
    // A member made to fill the orbit must be in the document as well as in the group.
    EXPECT_TRUE(m_doc->ContainsObject(group->GetMember(2)));

    // A shorter orbit writes its images and leaves the other members; none is deleted.
    group->UpdateOrbit(turn, 1, AddPoint(Ccmplx(1, 2)));
    ASSERT_EQ(group->m_members.GetCount(), 3);
    // The offset (0, 1) of the new point turns to (-1, 0), giving (0, 1); member 1 still holds the
    // second image of the longer orbit.
    EXPECT_POINT_NEAR(PointOf(group->GetMember(0)), Ccmplx(0, 1));
    EXPECT_POINT_NEAR(PointOf(group->GetMember(1)), Ccmplx(-1, 1));
}

TEST_F(GroupPointsTest, VectorfieldWritesRowByRowFromEdgeQ0Q3)
{
    GrpPolygon* quad = AddPolygon(kQuadrangle, {Ccmplx(0, 0), Ccmplx(0, 2), Ccmplx(4, 2), Ccmplx(4, 0)});
    TurnTrans turn(Ccmplx(0, 0), kPi / 2); // the vector at X is X turned by 90 degrees
    CGroupObj* group = GroupInScheme({quad}, kVectorfield, AddMembers(kSegment, 1));
    group->UpdateVectorfield(&turn, quad, 2, 3, 0.5);
    ASSERT_EQ(group->m_members.GetCount(), 6);
    // Two rows of three columns, corners included. Columns step along Q0Q3, which is 4 long, and
    // rows along Q0Q1, which is 2 long; the unequal sides and counts make a swap of the two show
    // up.
    const Ccmplx starts[6] = {Ccmplx(0, 0), Ccmplx(2, 0), Ccmplx(4, 0), Ccmplx(0, 2), Ccmplx(2, 2), Ccmplx(4, 2)};
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        const Ccmplx x = starts[k];
        EXPECT_POINT_NEAR(PointOf(group->GetMember(k), 0), x);
        // The image of X serves as the vector, not as the point to aim at. At (2, 2) the vector is
        // (-2, 2), and half of it ends the segment at (1, 3). At the origin it is zero and both
        // ends coincide.
        EXPECT_POINT_NEAR(PointOf(group->GetMember(k), 1), x + 0.5 * Ccmplx(-x.y, x.x));
    }
}

TEST_F(GroupPointsTest, VectorfieldNeedsTwoRowsAndTwoColumns)
{
    GrpPolygon* quad = AddPolygon(kQuadrangle, {Ccmplx(0, 0), Ccmplx(0, 2), Ccmplx(4, 2), Ccmplx(4, 0)});
    TurnTrans turn(Ccmplx(0, 0), kPi / 2);
    CGroupObj* group = GroupInScheme({quad}, kVectorfield, AddMembers(kSegment, 1, Ccmplx(9, 9)));
    // A grid that includes both edges has one step fewer than points, so a count of 1 leaves no
    // step to space by. Each call has one such count, and neither may add a member or move the one
    // there.
    group->UpdateVectorfield(&turn, quad, 1, 3, 1.0);
    group->UpdateVectorfield(&turn, quad, 3, 1, 1.0);
    EXPECT_EQ(group->m_members.GetCount(), 1);
    EXPECT_POINT_NEAR(PointOf(group->GetMember(0)), Ccmplx(9, 9));
}

TEST_F(GroupPointsTest, ArcYNextMirrorsThePointAndBuildsBothParallels)
{
    GrpCircle* line = AddCircle(Ccmplx(0, 0), 2);
    GrpPoint* p = AddPoint(Ccmplx(1, -1));
    // The fixture registers classes with 6 points for this kind and 5 for the ray, which is why
    // the checks below read points 0 to 5 and 0 to 4.
    auto* hyperLine = static_cast<CArcObj*>(AddMembers(kArcYLine, 1).front());
    auto* hyperRay = static_cast<CArcObj*>(AddMembers(kArcYHalfLine, 1).front());
    CGroupObj* group = NewGroup({hyperLine, hyperRay});
    group->UpdateArcYNext(line, p);

    // The master point itself is moved, from (1, -1) to its mirror image above the diameter, and
    // both arcs are built from the new place.
    EXPECT_POINT_NEAR(PointOf(p), Ccmplx(1, 1));
    // Through P and the end (2, 0): centre (1, 0), radius 1, a whole half circle.
    EXPECT_POINT_NEAR(PointOf(hyperLine, 0), Ccmplx(1, 0));
    EXPECT_POINT_NEAR(PointOf(hyperLine, 1), Ccmplx(2, 0));
    EXPECT_POINT_NEAR(PointOf(hyperLine, 2), Ccmplx(0, 0));
    // Points 3 and 4 coincide because P lies straight above the centre (1, 0), at the top of the
    // half circle.
    EXPECT_POINT_NEAR(PointOf(hyperLine, 3), Ccmplx(1, 1));
    EXPECT_POINT_NEAR(PointOf(hyperLine, 4), Ccmplx(1, 1));
    EXPECT_POINT_NEAR(PointOf(hyperLine, 5), PolarPoint(Ccmplx(1, 0), 1, kPi / 4));
    EXPECT_NEAR(hyperLine->m_angle, kPi, 1e-9);
    EXPECT_NEAR(hyperLine->m_radius, 1, 1e-12);
    // Through P and the end (-2, 0): centre (-1/3, 0), radius 5/3, from P to the end.
    const Ccmplx c(-1.0 / 3, 0);
    // Seen from the centre, P lies at atan2(1, 4/3), about 0.64, and the end (-2, 0) at pi, so the
    // sweep is about 2.50. Points 3 and 4 lie at a half and a third of it from P.
    const double w = kPi - std::atan2(1, 4.0 / 3);
    EXPECT_POINT_NEAR(PointOf(hyperRay, 0), c);
    EXPECT_POINT_NEAR(PointOf(hyperRay, 1), Ccmplx(1, 1));
    EXPECT_POINT_NEAR(PointOf(hyperRay, 2), Ccmplx(-2, 0));
    EXPECT_POINT_NEAR(PointOf(hyperRay, 3), Ccmplx(1, 1).RotateAbout(c, w / 2));
    EXPECT_POINT_NEAR(PointOf(hyperRay, 4), Ccmplx(1, 1).RotateAbout(c, w / 3));
    EXPECT_NEAR(hyperRay->m_angle, w, 1e-9);
    EXPECT_NEAR(hyperRay->m_radius, 5.0 / 3, 1e-12);
}
