// Group computations whose results are tangent lines and tangent circles:
// common tangents, circles tangent to three curves or through points, the
// in- and excircles, circles of inversion, circles touching a line at a
// point and the segments to a circle along its centre line.
#include <algorithm>
#include <vector>

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/CmplxCircleTangent.h"
#include "core/CmplxCircles.h"
#include "core/CmplxInversion.h"
#include "core/CmplxTangentFrame.h"
#include "figures/Circle.h"
#include "figures/Curves.h"
#include "kinds/GroupMemberWrites.h"
#include "objects/GroupObj.h"
#include "objects/KindTests.h"
#include "objects/ObjectLists.h"

namespace {

// Member i := segment pairs[2i] to pairs[2i + 1] for i < count, shown;
// the others suppressed.
void WriteTangentSegments(const std::vector<CMyObj*>& members, const Ccmplx* pairs, int count)
{
    // Needs 2 * count points in pairs. A count of zero suppresses the whole group.
    for (size_t i = 0; i < members.size(); ++i) {
        if (static_cast<int>(i) < count) {
            ShowMember(members[i]);
            SetMemberPoints(members[i], pairs[2 * i], pairs[2 * i + 1]);
        } else {
            SuppressMember(members[i]);
        }
    }
}

// Member i := the circle of record i (centre, point) for i < count while
// members remain; the others are left alone.
void WriteCircleRecords(const std::vector<CMyObj*>& members, const Ccmplx* records, int count)
{
    // Ends at the shorter of the two: with three members and one record, members 1 and 2 keep both
    // their position and their visibility.
    for (size_t i = 0; i < members.size() && static_cast<int>(i) < count; ++i)
        SetMemberPoints(members[i], records[2 * i], records[2 * i + 1]);
}

} // namespace

// The two arrays run in parallel and must hold count entries. When the count drops from 4 to 2,
// members 2 and 3 are suppressed but stay in the list, so solution i keeps belonging to member i.
void CGroupObj::WriteCircleResults(const Ccmplx* centres, const double* radii, int count)
{
    const std::vector<CMyObj*> members = ObjectListToVector(m_members);
    for (size_t i = 0; i < members.size(); ++i) {
        if (static_cast<int>(i) < count) {
            ShowMember(members[i]);
            SetMemberCircle(members[i], centres[i], radii[i]);
        } else {
            SuppressMember(members[i]);
        }
    }
}

void CGroupObj::UpdateCommon(CMyObj* circle1, CMyObj* circle2)
{
    if (circle1 == nullptr || circle2 == nullptr)
        return;
    const Ccmplx centres[2] = {circle1->GetPoint(0, 0), circle2->GetPoint(0, 0)};
    const double radii[2] = {RadiusOfCircleOrArc(circle1), RadiusOfCircleOrArc(circle2)};
    // Two circles have at most four common tangents, and each takes two points here, hence eight.
    // The clamp below keeps the reads within this array and treats a negative count as none.
    Ccmplx pairs[8];
    const int count = CommonTangentsOfTwoCircles(centres, radii, pairs);
    WriteTangentSegments(ObjectListToVector(m_members), pairs, std::clamp(count, 0, 4));
}

void CGroupObj::UpdateCommonMembers(CMyObj* curve1, CMyObj* curve2)
{
    if (curve1 == nullptr || curve2 == nullptr)
        return;
    // Puts the conic first when just the second curve is one; two conics keep their order. The
    // swap touches the local pointers alone, not the masters.
    if (!IsConicKind(curve1) && IsConicKind(curve2))
        std::swap(curve1, curve2);
    Ccmplx pairs[8];
    const int count = ConicCommonTangents(curve1, curve2, pairs);
    WriteTangentSegments(ObjectListToVector(m_members), pairs, std::clamp(count, 0, 4));
}

void CGroupObj::Update3CirclesTangent(const CObList& masters, const CVec<CVnt>& params)
{
    Ccmplx centres[kMaxTangentCircles];
    double radii[kMaxTangentCircles];
    const int count = SolveCirclesTangentToThree(masters, params, centres, radii);
    // The count is bounded by the size of the arrays before it is used as an index; with no
    // solution all members are suppressed.
    WriteCircleResults(centres, radii, std::clamp(count, 0, kMaxTangentCircles));
}

// The point is the last master. As the circles found pass through it, a centre and this point are
// enough to set a member, and the radii are not needed for writing.
void CGroupObj::UpdatePoint2Circles(const CObList& masters, const CVec<CVnt>& params)
{
    auto* last = masters.IsEmpty() ? nullptr : static_cast<CMyObj*>(masters.GetTail());
    if (last == nullptr)
        return;
    const Ccmplx p = last->GetPoint(0, 0);
    Ccmplx centres[kMaxTangentCirclesThroughPoint];
    double radii[kMaxTangentCirclesThroughPoint];
    const int count = std::clamp(SolveCirclesThroughPointTangent(masters, params, centres, radii), 0,
                                 kMaxTangentCirclesThroughPoint);
    const std::vector<CMyObj*> members = ObjectListToVector(m_members);
    for (size_t i = 0; i < members.size(); ++i) {
        if (static_cast<int>(i) < count) {
            ShowMember(members[i]);
            SetMemberPoints(members[i], centres[i], p);
        } else {
            SuppressMember(members[i]);
        }
    }
}

void CGroupObj::UpdateInscribed(CMyObj* triangle)
{
    const Ccmplx* t = triangle != nullptr ? triangle->GetPoints(0) : nullptr;
    if (t == nullptr || triangle->GetPointCount(0) < 3)
        return;
    // Repeating the vertices makes consecutive pairs run through all three sides: t0 t1, then t2
    // t0, then t1 t2.
    const Ccmplx sides[6] = {t[0], t[1], t[2], t[0], t[1], t[2]};
    Ccmplx centres[4];
    double radii[4];
    // Three side lines in general position have four tangent circles, the incircle and three
    // excircles, which is the size of the arrays.
    const int count = CirclesTangentToThreeLines(sides, centres, radii);
    // Members beyond the solutions are suppressed where they stand.
    WriteCircleResults(centres, radii, std::clamp(count, 0, 4));
}

// Collects the mid-circles of the two curves first and fills up with an anti-inversion circle when
// fewer than two were found. Members past the final count are left as they stand, not suppressed.
void CGroupObj::UpdateInversionInter(CMyObj* circle, CMyObj* other)
{
    if (circle == nullptr || other == nullptr)
        return;
    const Ccmplx c = circle->GetPoint(0, 0);
    const double r = RadiusOfCircleOrArc(circle);
    Ccmplx centres[3];
    double radii[3];
    int count = 0;
    const bool otherIsCircle = IsCircleOrArcKind(other);
    const Ccmplx c2 = other->GetPoint(0, 0);
    // Read as the second point of a line; when other is a circle or arc, its centre and radius are
    // used instead.
    const Ccmplx p2 = other->GetPoint(1, 0);
    const double r2 = RadiusOfCircleOrArc(other);
    if (otherIsCircle)
        count = SimilitudeCentreCircles(c, r, c2, r2, centres, radii);
    else
        count = MidCirclesOfCircleAndLine(c, r, c2, p2, centres, radii);
    count = std::clamp(count, 0, 2);
    if (count < 2) {
        // The references point at the next free slot, so with one circle found the extra one goes
        // straight into slot 1. It becomes part of the result only if the solver reports it,
        // through the count.
        Ccmplx& centre = centres[count];
        double& radius = radii[count];
        const int added = otherIsCircle ? AntiInversionCircleOfCircles(c, r, c2, r2, centre, radius)
                                        : AntiInversionCircleOfCircleAndLine(c, r, c2, p2, centre, radius);
        count += std::clamp(added, 0, 1);
    }
    const std::vector<CMyObj*> members = ObjectListToVector(m_members);
    for (size_t i = 0; i < members.size() && static_cast<int>(i) < count; ++i)
        SetMemberCircle(members[i], centres[i], radii[i]);
}

// The solver fills records of two points, centre and then a point of the circle, so four entries
// hold two circles. With one solution the second member keeps its former state.
void CGroupObj::UpdateTangent2At(const Ccmplx line[2], const Ccmplx& t, const Ccmplx second[2])
{
    Ccmplx records[4];
    const int count = CirclesTangentToLineAtPointAndLine(line, second, t, records);
    WriteCircleRecords(ObjectListToVector(m_members), records, std::clamp(count, 0, 2));
}

void CGroupObj::UpdateTangent2AtMembers(const Ccmplx line[2], const Ccmplx& t, CMyObj* circle)
{
    if (circle == nullptr)
        return;
    Ccmplx records[4];
    // The circle enters the solver as centre and radius, so an arc would count as its full circle;
    // the records are laid out as for the line case.
    const int count =
        CirclesTangentToLineAtPointAndCircle(circle->GetPoint(0, 0), RadiusOfCircleOrArc(circle), line, t, records);
    WriteCircleRecords(ObjectListToVector(m_members), records, std::clamp(count, 0, 2));
}

// Finds the circles through the points of masters 1 and 2 that touch master 0, which is either a
// circle or a figure whose given side is taken as a line.
void CGroupObj::UpdateTangent2Pts(const CObList& masters, int side)
{
    CMyObj* curve = GetObjectAt(masters, 0);
    CMyObj* a = GetObjectAt(masters, 1);
    CMyObj* b = GetObjectAt(masters, 2);
    if (curve == nullptr || a == nullptr || b == nullptr)
        return;
    const Ccmplx points[2] = {a->GetPoint(0, 0), b->GetPoint(0, 0)};
    Ccmplx centres[4];
    double radii[4];
    int count = 0;
    Ccmplx line[2];
    // Starts as a circle and is replaced by the line in the side branch, because the line-like
    // test below must see the same element the solver was given. If neither branch applies, the
    // count stays 0 and the members are suppressed.
    TangentElement given = TangentCircle(curve->GetPoint(0, 0), RadiusOfCircleOrArc(curve));
    if (curve->m_kind == kCircle) {
        count = CirclesThroughTwoPointsTangentToCircle(points[0], points[1], given.p[0], given.r, centres, radii);
    } else if (curve->GetSide(side, line, 0)) {
        given = TangentLine(line);
        count = CirclesThroughTwoPointsTangentToLine(points, line, centres, radii);
    }
    // A line through A and B that the solvers give as a line-like circle (AB
    // parallel to the line, or touching the circle) is no member of a group of
    // circles: its member is suppressed.
    int kept = 0;
    for (int i = 0; i < std::clamp(count, 0, 4); ++i) {
        if (IsLineLikeSolution({TangentPoint(points[0]), TangentPoint(points[1]), given}, radii[i]))
            continue;
        // Packs the kept solutions to the front. As kept is at most i, no unread entry is
        // overwritten: if solution 0 is line-like and solution 1 is not, solution 1 moves to slot
        // 0 and member 0 shows it.
        centres[kept] = centres[i];
        radii[kept] = radii[i];
        ++kept;
    }
    // At most two circles are shown, whatever number the solver kept.
    WriteCircleResults(centres, radii, std::min(kept, 2));
}

void CGroupObj::UpdateTangentCentered(CMyObj* circle, CMyObj* point)
{
    if (circle == nullptr || point == nullptr)
        return;
    const Ccmplx c = circle->GetPoint(0, 0);
    const Ccmplx p = point->GetPoint(0, 0);
    Ccmplx crossings[2];
    // The line through the centre and the point cuts the circle at the two ends of a diameter.
    // With centre 0, radius 2 and the point at 5 these are 2 and -2, and the segments have lengths
    // 3 and 7.
    const int count = IntersectCircleLine(c, RadiusOfCircleOrArc(circle), c, p, crossings);
    const std::vector<CMyObj*> members = ObjectListToVector(m_members);
    // Members without a crossing are not touched, so they keep their last segment.
    for (size_t i = 0; i < members.size() && static_cast<int>(i) < count; ++i)
        SetMemberPoints(members[i], p, crossings[i]);
}
