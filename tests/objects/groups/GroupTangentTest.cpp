// Group computations of tangent lines and circles: members beyond the
// solutions are suppressed (and shown again when solutions return) or left
// alone, as each construction has it; none is ever deleted.
#include <cmath>

#include "GroupsTestSupport.h"
#include "core/CmplxInversion.h"
#include "support/ObjectListContents.h"

using namespace grouptest;
using namespace kvltest;

namespace {

using GroupTangentTest = GroupsTest;


// The segment is a common tangent: one end touches each circle.
void ExpectCommonTangent(CMyObj* segment, const Ccmplx& c1, double r1, const Ccmplx& c2, double r2)
{
    const Ccmplx p = PointOf(segment, 0);
    const Ccmplx q = PointOf(segment, 1);
    const bool firstOnOne = std::fabs(p.Distance(c1) - r1) < 1e-9;
    const Ccmplx on1 = firstOnOne ? p : q;
    const Ccmplx on2 = firstOnOne ? q : p;
    EXPECT_NEAR(on1.Distance(c1), r1, 1e-9);
    EXPECT_NEAR(on2.Distance(c2), r2, 1e-9);
    EXPECT_NEAR(Dot(on1 - c1, on2 - on1), 0, 1e-9);
    EXPECT_NEAR(Dot(on2 - c2, on2 - on1), 0, 1e-9);
}

// The circle member (centre, point 1) touches the circle (c, r).
bool TouchesCircle(CMyObj* member, const Ccmplx& c, double r)
{
    const double d = PointOf(member, 0).Distance(c);
    const double rho = RadiusOfCircleOrArc(member);
    return std::fabs(d - (r + rho)) < 1e-7 || std::fabs(d - std::fabs(r - rho)) < 1e-7;
}

// The distance of p from the line ab.
double LineDistance(const Ccmplx& p, const Ccmplx& a, const Ccmplx& b)
{
    const Ccmplx d = b - a;
    const Ccmplx v = p - a;
    return std::fabs(d.x * v.y - d.y * v.x) / d.Abs();
}

} // namespace

TEST_F(GroupTangentTest, CommonTangentsSuppressTheSurplusAndShowItAgain)
{
    GrpCircle* c1 = AddCircle(Ccmplx(0, 0), 2);
    GrpCircle* c2 = AddCircle(Ccmplx(3, 0), 1);
    const std::vector<CMyObj*> members = AddMembers(kSegment, 4);
    CGroupObj* group = NewGroup(members);

    // Crossing circles: the two outer tangents.
    group->UpdateCommon(c1, c2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(members[static_cast<size_t>(i)]->IsSuppressed());
        ExpectCommonTangent(members[static_cast<size_t>(i)], Ccmplx(0, 0), 2, Ccmplx(3, 0), 1);
    }
    EXPECT_TRUE(members[2]->IsSuppressed());
    EXPECT_TRUE(members[3]->IsSuppressed());
    EXPECT_EQ(m_doc->m_suppressed.GetCount(), 2);

    // Apart: four tangents, every member shown again.
    CPointObj::MoveTo(c2, Ccmplx(6, 0));
    group->UpdateCommon(c1, c2);
    for (CMyObj* member : members) {
        EXPECT_FALSE(member->IsSuppressed());
        ExpectCommonTangent(member, Ccmplx(0, 0), 2, Ccmplx(6, 0), 1);
    }
    EXPECT_TRUE(m_doc->m_suppressed.IsEmpty());

    // Nested: none; no member is deleted.
    c2->SetRadius(0.5);
    CPointObj::MoveTo(c2, Ccmplx(0.5, 0));
    group->UpdateCommon(c1, c2);
    EXPECT_EQ(group->m_members.GetCount(), 4);
    for (CMyObj* member : members) {
        EXPECT_TRUE(member->IsSuppressed());
        EXPECT_TRUE(m_doc->ContainsObject(member));
    }
}

TEST_F(GroupTangentTest, CommonTangentsWithoutConicsFindNone)
{
    GrpCircle* c1 = AddCircle(Ccmplx(0, 0), 2);
    GrpSegment* line = AddLine(kLine, Ccmplx(0, 5), Ccmplx(1, 5));
    const std::vector<CMyObj*> members = AddMembers(kSegment, 2);
    NewGroup(members)->UpdateCommonMembers(line, c1);
    EXPECT_TRUE(members[0]->IsSuppressed());
    EXPECT_TRUE(members[1]->IsSuppressed());
}

TEST_F(GroupTangentTest, CirclesTangentToThreeSidesSuppressTheOtherFour)
{
    GrpPolygon* triangle = AddPolygon(kTriangle, {Ccmplx(0, 0), Ccmplx(4, 0), Ccmplx(0, 3)});
    CVec<CVnt> params;
    for (int v : {k3Lines, 0, 0, 0, 1, 0, 2})
        params.Add(CVnt(v));
    CObList masters;
    AppendToList({triangle}, masters);
    const std::vector<CMyObj*> members = AddMembers(kCircle, 8);
    CGroupObj* group = NewGroup(members);
    group->Update3CirclesTangent(masters, params);

    bool incircle = false;
    for (int i = 0; i < 4; ++i) {
        CMyObj* member = members[static_cast<size_t>(i)];
        EXPECT_FALSE(member->IsSuppressed());
        const Ccmplx centre = PointOf(member, 0);
        const double r = RadiusOfCircleOrArc(member);
        EXPECT_NEAR(LineDistance(centre, Ccmplx(0, 0), Ccmplx(4, 0)), r, 1e-9);
        EXPECT_NEAR(LineDistance(centre, Ccmplx(4, 0), Ccmplx(0, 3)), r, 1e-9);
        EXPECT_NEAR(LineDistance(centre, Ccmplx(0, 3), Ccmplx(0, 0)), r, 1e-9);
        incircle = incircle || (std::fabs(r - 1) < 1e-9 && std::fabs(centre.x - 1) < 1e-9);
    }
    EXPECT_TRUE(incircle);
    for (int i = 4; i < 8; ++i)
        EXPECT_TRUE(members[static_cast<size_t>(i)]->IsSuppressed());

    // A case code that names no solver: every member suppressed.
    params[0] = CVnt(12345);
    group->Update3CirclesTangent(masters, params);
    for (CMyObj* member : members)
        EXPECT_TRUE(member->IsSuppressed());
}

TEST_F(GroupTangentTest, CirclesThroughAPointTangentToTwoCircles)
{
    GrpCircle* c1 = AddCircle(Ccmplx(-3, 0), 1);
    GrpCircle* c2 = AddCircle(Ccmplx(3, 0), 1);
    GrpPoint* p = AddPoint(Ccmplx(0, 2));
    CVec<CVnt> params;
    params.Add(CVnt(k2Circles));
    CObList masters;
    AppendToList({c1, c2, p}, masters);
    const std::vector<CMyObj*> members = AddMembers(kCircle, 5);
    CGroupObj* group = NewGroup(members);
    group->UpdatePoint2Circles(masters, params);

    int shown = 0;
    for (CMyObj* member : members) {
        if (member->IsSuppressed())
            continue;
        ++shown;
        EXPECT_POINT_NEAR(PointOf(member, 1), Ccmplx(0, 2));
        EXPECT_TRUE(TouchesCircle(member, Ccmplx(-3, 0), 1));
        EXPECT_TRUE(TouchesCircle(member, Ccmplx(3, 0), 1));
    }
    EXPECT_GE(shown, 2);
    EXPECT_LE(shown, 4);
    EXPECT_TRUE(members[4]->IsSuppressed());
}

TEST_F(GroupTangentTest, CirclesThroughTwoPointsTangentToACircleOrASide)
{
    GrpCircle* circle = AddCircle(Ccmplx(0, 0), 1);
    GrpPoint* a = AddPoint(Ccmplx(3, 0));
    GrpPoint* b = AddPoint(Ccmplx(3, 2));
    CObList masters;
    AppendToList({circle, a, b}, masters);
    const std::vector<CMyObj*> members = AddMembers(kCircle, 3);
    CGroupObj* group = NewGroup(members);
    group->UpdateTangent2Pts(masters, 0);
    for (int i = 0; i < 2; ++i) {
        CMyObj* member = members[static_cast<size_t>(i)];
        EXPECT_FALSE(member->IsSuppressed());
        EXPECT_TRUE(TouchesCircle(member, Ccmplx(0, 0), 1));
        EXPECT_NEAR(PointOf(member, 0).Distance(Ccmplx(3, 0)), RadiusOfCircleOrArc(member), 1e-9);
        EXPECT_NEAR(PointOf(member, 0).Distance(Ccmplx(3, 2)), RadiusOfCircleOrArc(member), 1e-9);
    }
    EXPECT_TRUE(members[2]->IsSuppressed());

    // One point inside, one outside: no circle.
    CPointObj::MoveTo(a, Ccmplx(0.5, 0));
    group->UpdateTangent2Pts(masters, 0);
    for (CMyObj* member : members)
        EXPECT_TRUE(member->IsSuppressed());

    // Side 1 of a triangle as the line: both shown again.
    GrpPolygon* triangle = AddPolygon(kTriangle, {Ccmplx(-5, -5), Ccmplx(5, -5), Ccmplx(5, -1)});
    CObList sideMasters;
    AppendToList({triangle, a, b}, sideMasters);
    group->UpdateTangent2Pts(sideMasters, 1);
    for (int i = 0; i < 2; ++i) {
        CMyObj* member = members[static_cast<size_t>(i)];
        EXPECT_FALSE(member->IsSuppressed());
        EXPECT_NEAR(LineDistance(PointOf(member, 0), Ccmplx(5, -5), Ccmplx(5, -1)), RadiusOfCircleOrArc(member),
                    1e-9);
    }
}

TEST_F(GroupTangentTest, LeftAloneKindsWriteOnlyTheirResults)
{
    // In- and excircles of a 3-4-5 triangle: four, the fifth member
    // suppressed where it stands.
    GrpPolygon* triangle = AddPolygon(kTriangle, {Ccmplx(0, 0), Ccmplx(4, 0), Ccmplx(0, 3)});
    const std::vector<CMyObj*> circles = AddMembers(kCircle, 5, Ccmplx(9, 9));
    NewGroup(circles)->UpdateInscribed(triangle);
    for (int i = 0; i < 4; ++i) {
        CMyObj* member = circles[static_cast<size_t>(i)];
        const Ccmplx centre = PointOf(member, 0);
        const double r = RadiusOfCircleOrArc(member);
        EXPECT_NEAR(LineDistance(centre, Ccmplx(0, 0), Ccmplx(4, 0)), r, 1e-9);
        EXPECT_NEAR(LineDistance(centre, Ccmplx(0, 3), Ccmplx(0, 0)), r, 1e-9);
        EXPECT_POINT_NEAR(PointOf(member, 1), centre + Ccmplx(r, 0));
    }
    EXPECT_POINT_NEAR(PointOf(circles[4], 0), Ccmplx(9, 9));
    EXPECT_TRUE(circles[4]->IsSuppressed());

    // Segments from a point to a circle along the centre line: the point on
    // the centre gives none and leaves both as they were.
    GrpCircle* circle = AddCircle(Ccmplx(0, 0), 2);
    GrpPoint* p = AddPoint(Ccmplx(5, 0));
    const std::vector<CMyObj*> segments = AddMembers(kSegment, 2);
    CGroupObj* centred = NewGroup(segments);
    centred->UpdateTangentCentered(circle, p);
    EXPECT_POINT_NEAR(PointOf(segments[0], 0), Ccmplx(5, 0));
    EXPECT_NEAR(std::fabs(PointOf(segments[0], 1).x), 2, 1e-12);
    EXPECT_NEAR(PointOf(segments[0], 1).x + PointOf(segments[1], 1).x, 0, 1e-12);
    CPointObj::MoveTo(p, Ccmplx(0, 0));
    const Ccmplx before = PointOf(segments[0], 1);
    centred->UpdateTangentCentered(circle, p);
    EXPECT_POINT_NEAR(PointOf(segments[0], 1), before);
    EXPECT_FALSE(segments[0]->IsSuppressed());
}

TEST_F(GroupTangentTest, CirclesTouchingALineAtAPoint)
{
    const Ccmplx line[2] = {Ccmplx(0, 0), Ccmplx(1, 0)};
    const Ccmplx t(2, 0);
    // A parallel second line gives one circle; the second member is left alone.
    const Ccmplx parallel[2] = {Ccmplx(0, 4), Ccmplx(1, 4)};
    const std::vector<CMyObj*> members = AddMembers(kCircle, 2, Ccmplx(9, 9));
    CGroupObj* group = NewGroup(members);
    group->UpdateTangent2At(line, t, parallel);
    EXPECT_POINT_NEAR(PointOf(members[0], 0), Ccmplx(2, 2));
    EXPECT_POINT_NEAR(PointOf(members[0], 1), t);
    EXPECT_POINT_NEAR(PointOf(members[1], 0), Ccmplx(9, 9));

    // A circle: each solution touches the line at T and the circle.
    GrpCircle* circle = AddCircle(Ccmplx(2, 5), 1);
    group->UpdateTangent2AtMembers(line, t, circle);
    for (CMyObj* member : members) {
        EXPECT_POINT_NEAR(PointOf(member, 1), t);
        EXPECT_NEAR(PointOf(member, 0).x, 2, 1e-9);
        EXPECT_TRUE(TouchesCircle(member, Ccmplx(2, 5), 1));
    }
}

TEST_F(GroupTangentTest, CirclesOfInversionExchangeTheTwoCurves)
{
    GrpCircle* c1 = AddCircle(Ccmplx(0, 0), 1);
    GrpCircle* c2 = AddCircle(Ccmplx(5, 0), 2);
    const std::vector<CMyObj*> members = AddMembers(kCircle, 3, Ccmplx(9, 9));
    NewGroup(members)->UpdateInversionInter(c1, c2);
    // Inversion in the first member takes the first circle onto the second.
    Ccmplx points[3] = {PointOf(members[0], 0), Ccmplx(0, 0), Ccmplx()};
    double values[3] = {RadiusOfCircleOrArc(members[0]), 1, 0};
    InvertCircleInCircle(points, values);
    EXPECT_POINT_NEAR(points[2], Ccmplx(5, 0));
    EXPECT_NEAR(values[2], 2, 1e-9);
    // Never more than two; the third member is left alone.
    EXPECT_POINT_NEAR(PointOf(members[2], 0), Ccmplx(9, 9));
}
