// Group computations whose results are points, segments and arcs: angle
// division, cevians and harmonic associates, division of segments, lines,
// circles and arcs, hyperbolic parallels, orbits and vector fields.
#include <climits>
#include <cmath>
#include <vector>

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/CmplxAdvance.h"
#include "core/CmplxCircleThrough.h"
#include "core/CmplxCrossRatio.h"
#include "core/CmplxElementary.h"
#include "figures/Arc.h"
#include "figures/Point.h"
#include "figures/Trans.h"
#include "kinds/GroupMemberWrites.h"
#include "objects/GroupObj.h"
#include "objects/ObjectLists.h"

namespace {

// The triangle's vertices and the point (first and last master), and the
// feet of the three cevians; a foot is the point itself where the cevian is
// parallel to its opposite side, and parallel[i] says so.
struct Cevians {
    Ccmplx vertex[3];
    Ccmplx point;
    Ccmplx foot[3];
    bool parallel[3] = {false, false, false};
};

// Reads the first three points of the first master and point 0 of the last one. On false the
// caller must not use out, since nothing has been computed for it.
bool FindCevians(const CObList& masters, Cevians& out)
{
    if (masters.IsEmpty())
        return false;
    auto* triangle = static_cast<CMyObj*>(masters.GetHead());
    auto* point = static_cast<CMyObj*>(masters.GetTail());
    const Ccmplx* pts = triangle != nullptr ? triangle->GetPoints(0) : nullptr;
    if (pts == nullptr || triangle->GetPointCount(0) < 3 || point == nullptr)
        return false;
    for (int i = 0; i < 3; ++i)
        out.vertex[i] = pts[i];
    out.point = point->GetPoint(0, 0);
    for (int i = 0; i < 3; ++i) {
        const Ccmplx cevian[2] = {out.vertex[i], out.point};
        // The side opposite vertex i: for i = 1 the indices are (1 + 1) % 3 = 2 and (1 + 2) % 3 =
        // 0, so the cevian from vertex 1 is cut with the line through vertices 2 and 0.
        const Ccmplx side[2] = {out.vertex[(i + 1) % 3], out.vertex[(i + 2) % 3]};
        out.parallel[i] = !IntersectLines(cevian, side, out.foot[i]);
        if (out.parallel[i])
            out.foot[i] = out.point;
    }
    return true;
}


} // namespace

// Members take their divisions in list order: RotateFourthPoint runs once after each one, null
// members included, so a gap in the list still uses up its division. The angle is the caller's own
// object and comes back advanced.
void CGroupObj::SetMembersFromPoint(const Ccmplx& p, LinesAngle& angle)
{
    for (CMyObj* member : ObjectListToVector(m_members)) {
        SetMemberPoints(member, p, angle.m_division);
        angle.RotateFourthPoint();
    }
}

// Sets the first two members to arcs through the point with their centres on the x axis, one for
// each ideal end of line. Here line is itself a circle or arc, given by its centre and radius.
void CGroupObj::UpdateArcYNext(CMyObj* line, CMyObj* point)
{
    if (line == nullptr || point == nullptr)
        return;
    Ccmplx p = point->GetPoint(0, 0);
    // The construction lives in the upper half-plane, so a point below the axis is mirrored, (2,
    // -3) to (2, 3). The point object itself is moved too, not just the local copy.
    if (p.y < 0) {
        p.y = -p.y;
        CPointObj::MoveTo(point, p);
    }
    const Ccmplx c = line->GetPoint(0, 0);
    const double r = RadiusOfCircleOrArc(line);
    // The ideal ends are where the circle of line meets the horizontal through its centre: centre
    // (1, 0) and radius 2 give (3, 0) and (-1, 0). Member 0 goes with the first, member 1 with the
    // second.
    const Ccmplx ends[2] = {c + Ccmplx(r, 0), c - Ccmplx(r, 0)};
    const std::vector<CMyObj*> members = ObjectListToVector(m_members);
    for (size_t k = 0; k < members.size() && k < 2; ++k) {
        CMyObj* member = members[k];
        const Ccmplx& end = ends[k];
        Ccmplx centre;
        double radius = 0;
        // A point straight above the ideal end has a vertical line through it.
        if (member == nullptr || !CircleThroughPointsCentreOnLine(end, p, s_zero, s_one, centre, radius))
            continue;
        auto* arc = dynamic_cast<CArcObj*>(member);
        if (arc != nullptr)
            arc->m_radius = radius;
        member->SetPoint(0, centre);
        double angle = 0;
        // This kind shows the whole half-circle: it starts at end and finishes at the opposite
        // point, so centre (1, 0) and end (3, 0) give (-1, 0) and the top (1, 2). As the top is
        // the arc's middle, the angle is twice the one from end to top.
        if (member->m_kind == kArcYLine) {
            const Ccmplx top(centre.x, centre.y + radius);
            member->SetPoint(1, end);
            member->SetPoint(4, p);
            member->SetPoint(2, 2.0 * centre - end);
            member->SetPoint(3, top);
            const double w = OrientedAngle(centre, end, top, true);
            angle = 2 * w;
            member->SetPoint(5, end.RotateAbout(centre, w / 2));
        } else {
            // Other kinds run just from p to the ideal end. Points 3 and 4 are p turned by a half
            // and a third of the arc's angle, so both depend on w being measured from p.
            member->SetPoint(1, p);
            member->SetPoint(2, end);
            const double w = OrientedAngle(centre, p, end, true);
            angle = w;
            member->SetPoint(3, p.RotateAbout(centre, w / 2));
            member->SetPoint(4, p.RotateAbout(centre, w / 3));
        }
        if (arc != nullptr)
            arc->m_angle = angle;
        // The box comes last because it must follow the new points, radius and angle.
        member->RecalcExtent();
    }
}

// Member i joins vertex i to foot i. Where a cevian is parallel to its side the second array holds
// the point itself, so that cevian is not dropped.
void CGroupObj::UpdateCevian(const CObList& masters)
{
    Cevians cevians;
    if (!FindCevians(masters, cevians))
        return;
    SetMembersSegments(cevians.vertex, cevians.foot, 3);
}

void CGroupObj::UpdateCevianPoints(const CObList& masters)
{
    Cevians cevians;
    if (!FindCevians(masters, cevians))
        return;
    const std::vector<CMyObj*> members = ObjectListToVector(m_members);
    for (size_t i = 0; i < members.size() && i < 3; ++i)
        MoveMemberTo(members[i], cevians.foot[i]);
}

void CGroupObj::UpdateHarmonicAssociates(const CObList& masters)
{
    Cevians cevians;
    if (!FindCevians(masters, cevians))
        return;
    // One parallel cevian stops the update for all three members, before any has moved, so they
    // keep their former positions together.
    for (bool parallel : cevians.parallel)
        if (parallel)
            return;
    const std::vector<CMyObj*> members = ObjectListToVector(m_members);
    for (size_t i = 0; i < members.size() && i < 3; ++i) {
        // The fourth entry is the unknown: the conjugate of the point with respect to vertex and
        // foot. With the vertex at 0, the foot at 3 and the point at 2 it is 6, whose distances 6
        // and 3 have the same ratio as 2 and 1.
        Ccmplx z[4] = {cevians.vertex[i], cevians.foot[i], cevians.point, Ccmplx()};
        // A point on the side line is its own associate; a conjugate at
        // infinity (the point halfway) leaves the member where it is.
        if (PointsCoincide(cevians.point, cevians.foot[i]))
            z[3] = cevians.point;
        else
            HarmonicConjugate(z);
        if (IsFinitePoint(z[3]))
            MoveMemberTo(members[i], z[3]);
    }
}

// Works in two stages: members are laid out round the circle if the first still stands at the
// centre, then they are scaled to the circle's radius if theirs differs.
void CGroupObj::UpdateDivideCircle(CMyObj* circle, int n)
{
    if (circle == nullptr || n < 2)
        return;
    const std::vector<CMyObj*> members = ObjectListToVector(m_members);
    CMyObj* first = members.empty() ? nullptr : members.front();
    if (first == nullptr)
        return;
    // Half of one member's share of the turn. For n = 4 it is an eighth of a turn: a member's
    // middle lies one step after its start and the next start one step further, so starts are a
    // quarter turn apart.
    const double step = s_fullTurn / 2 / n;
    const Ccmplx c = circle->GetPoint(0, 0);
    CMyObj* reference = first;
    // A first member standing off the centre means that the layout is skipped, and the members
    // keep their places; they are then just rescaled.
    if (PointsCoincide(first->GetPoint(0, 0), c)) {
        Ccmplx start = circle->GetPoint(1, 0);
        for (CMyObj* member : members) {
            if (member == nullptr)
                continue;
            const Ccmplx middle = start.RotateAbout(c, step);
            if (auto* arc = dynamic_cast<CArcObj*>(member))
                arc->SetByMiddleDirection(c, start, middle);
            // The shift goes outward, along the direction from the centre to the member's middle,
            // so the pieces move apart.
            member->Translate(s_zero.StepToward(c, middle, 0.5));
            member->Update(true);
            start = middle.RotateAbout(c, step);
            reference = member;
        }
    }
    const double circleRadius = RadiusOfCircleOrArc(circle);
    const double memberRadius = RadiusOfCircleOrArc(reference);
    // Equal radii need no scaling, and a member radius near zero cannot serve as the divisor
    // below.
    if (IsZero(circleRadius - memberRadius) || IsBelowEps(memberRadius))
        return;
    const double ratio = circleRadius / memberRadius;
    for (CMyObj* member : members) {
        if (member == nullptr)
            continue;
        // Scaling about the member's own point 0 changes its size and not its place. The one
        // ratio, taken from the reference member, serves the whole group: circle radius 6 and
        // member radius 4 give 1.5.
        member->Scale(member->GetPoint(0, 0), ratio);
        member->Update(true);
    }
}

// The masters are the circle followed by k points, and arc j runs from point j to the next one.
void CGroupObj::UpdateDivideCirclePoints(const CObList& masters)
{
    const int k = masters.GetCount() - 1;
    if (k < 2)
        return;
    CMyObj* circle = GetObjectAt(masters, 0);
    const std::vector<CMyObj*> members = ObjectListToVector(m_members);
    for (int j = 0; j < k && j < static_cast<int>(members.size()); ++j) {
        auto* arc = dynamic_cast<CArcObj*>(members[static_cast<size_t>(j)]);
        // The remainder closes the ring: for k = 3 the arcs use masters 1 and 2, then 2 and 3,
        // then 3 and 1.
        if (arc != nullptr)
            arc->SetFromCircleAndPoints(circle, GetObjectAt(masters, j + 1), GetObjectAt(masters, (j + 1) % k + 1));
    }
}

// The number of members decides the division; the carrier's kind decides whether its ends count.
// An arc is handled apart because its points are spaced by angle.
void CGroupObj::UpdateDivideSeg(CMyObj* carrier, int side)
{
    if (carrier == nullptr)
        return;
    if (carrier->m_kind == kArc) {
        DistributeOnArc(carrier);
        return;
    }
    const std::vector<CMyObj*> members = ObjectListToVector(m_members);
    const int n = static_cast<int>(members.size());
    if (n == 0)
        return;
    Ccmplx ab[2];
    // For a circle the pair is the centre and a point on it, so d below is a radius vector and not
    // the direction of a side.
    if (carrier->m_kind == kCircle) {
        ab[0] = carrier->GetPoint(0, 0);
        ab[1] = carrier->GetPoint(1, 0);
    } else if (!carrier->GetSide(side, ab, 0)) {
        return;
    }
    const Ccmplx& a = ab[0];
    const Ccmplx d = ab[1] - a;
    if (carrier->m_kind == kCircle) {
        Ccmplx w;
        w.SetUnitRoot(n);
        Ccmplx radius = d;
        for (CMyObj* member : members) {
            // Moving before turning puts the first member on the circle's own point 1; the rest
            // follow by 1/n of a turn, so n = 4 gives quarter turns.
            MoveMemberTo(member, a + radius);
            radius = radius * w;
        }
    } else if (carrier->m_kind == kLine || carrier->m_kind == kHalfLine) {
        // Lines and half-lines are stepped, not divided: members stand at a, a + d, a + 2d and so
        // on, the first two on the carrier's defining points.
        for (int k = 0; k < n; ++k)
            MoveMemberTo(members[static_cast<size_t>(k)], a + static_cast<double>(k) * d);
    } else {
        // Inner points only, the ends left out: three members stand at 1/4, 2/4 and 3/4 of the
        // side.
        for (int k = 0; k < n; ++k)
            MoveMemberTo(members[static_cast<size_t>(k)], a + (static_cast<double>(k + 1) / (n + 1)) * d);
    }
}

void CGroupObj::DistributeOnArc(CMyObj* arc)
{
    auto* shape = dynamic_cast<CArcObj*>(arc);
    if (shape == nullptr)
        return;
    const Ccmplx c = shape->GetPoint(0, 0);
    const Ccmplx s = shape->GetPoint(1, 0);
    const std::vector<CMyObj*> members = ObjectListToVector(m_members);
    const int n = static_cast<int>(members.size());
    // The start point is turned about the centre by equal parts of the arc's angle, ends left out:
    // two members on an arc of 90 degrees stand at 30 and 60.
    for (int k = 0; k < n; ++k)
        MoveMemberTo(members[static_cast<size_t>(k)], s.RotateAbout(c, (k + 1) * shape->m_angle / (n + 1)));
}

// Member k is the image of member k - 1, and the first is the image of point, so the members must
// be mapped in list order.
void CGroupObj::UpdateOrbit(CTrans* trans, int n, CMyObj* point)
{
    if (trans == nullptr || point == nullptr || n < 1)
        return;
    // The member count is settled before the list is copied to a vector, as the copy would not
    // show later additions.
    EnsureMemberCount(n);
    CMyObj* source = point;
    const std::vector<CMyObj*> members = ObjectListToVector(m_members);
    for (int k = 0; k < n && k < static_cast<int>(members.size()); ++k) {
        CMyObj* image = members[static_cast<size_t>(k)];
        if (image == nullptr)
            return; // the chain of images breaks here
        trans->Map(source, &image, 1); // may replace the image
        image->RecalcExtent();
        // Taken after Map, so that the next step starts from the object Map left in image.
        source = image;
    }
}

void CGroupObj::UpdateVectorfield(CTrans* trans, CMyObj* quad, int rows, int columns, double scale)
{
    if (trans == nullptr || quad == nullptr || rows < 2 || columns < 2)
        return;
    // The product is formed in 64 bits first, since rows * columns is an int below: 70000 by 70000
    // would overflow it.
    if (static_cast<long long>(rows) * columns > INT_MAX)
        return;
    const Ccmplx* q = quad->GetPoints(0);
    if (q == nullptr || quad->GetPointCount(0) < 4)
        return;
    const Ccmplx corner[4] = {q[0], q[1], q[2], q[3]};
    EnsureMemberCount(rows * columns);
    const std::vector<CMyObj*> members = ObjectListToVector(m_members);
    size_t next = 0;
    for (int i = 0; i < rows; ++i) {
        // Runs from 0 to 1 with both ends included, 0, 0.5 and 1 for three rows; the divisor is
        // why at least two rows, and likewise two columns, are required.
        const double s = static_cast<double>(i) / (rows - 1);
        const Ccmplx u = corner[0].Lerp(corner[1], s);
        // Corner 3 to 2, not 2 to 3, so that u and v advance the same way along opposite sides and
        // the rows do not cross.
        const Ccmplx v = corner[3].Lerp(corner[2], s);
        for (int j = 0; j < columns; ++j) {
            if (next >= members.size())
                return;
            const Ccmplx x = u.Lerp(v, static_cast<double>(j) / (columns - 1));
            Ccmplx vector;
            trans->Apply(x, &vector, 1);
            // The transformation's value at x is used as a displacement: x = (1, 1), vector (2, 0)
            // and scale 0.5 give a segment ending at (2, 1).
            SetMemberPoints(members[next++], x, x + scale * vector);
        }
    }
}
