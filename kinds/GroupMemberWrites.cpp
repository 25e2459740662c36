/*
 * Carries computed points and radii over into a group's members, setting the points before the box
 * is recomputed and leaving visibility to the member's document.
 */
#include "kinds/GroupMemberWrites.h"

#include "figures/Arc.h"
#include "figures/Point.h"
#include "objects/DrawingBase.h"
#include "objects/GroupObj.h"
#include "objects/ObjectLists.h"

void MoveMemberTo(CMyObj* member, const Ccmplx& target) { CPointObj::MoveTo(member, target); }

void SetMemberPoints(CMyObj* member, const Ccmplx& p0, const Ccmplx& p1)
{
    if (member == nullptr)
        return;
    member->SetPoint(0, p0, 0, 0);
    member->SetPoint(1, p1, 0, 0);
    member->RecalcExtent();
}

void SetMemberCircle(CMyObj* member, const Ccmplx& centre, const double& radius)
{
    if (member == nullptr)
        return;
    member->SetPoint(0, centre, 0, 0);
    // A circle object takes the radius itself. For another kind point 1 carries it, placed to the
    // right of the centre: centre (1, 2) and radius 3 put it at (4, 2).
    if (auto* circle = dynamic_cast<CCircleObj*>(member))
        circle->SetRadius(radius);
    else if (radius > 0)
        member->SetPoint(1, centre + Ccmplx(radius, 0), 0, 0);
    member->RecalcExtent();
}

void ShowMember(CMyObj* member)
{
    if (member != nullptr && member->m_doc != nullptr)
        member->m_doc->UnsuppressObject(member);
}

void SuppressMember(CMyObj* member)
{
    if (member != nullptr && member->m_doc != nullptr)
        member->m_doc->SuppressObject(member);
}

void SetMemberPointPairs(CGroupObj* group, const Ccmplx* pairs, int count)
{
    int i = 0;
    for (CMyObj* member : ObjectListToVector(group->m_members)) {
        if (i < count) {
            ShowMember(member);
            SetMemberPoints(member, pairs[2 * i], pairs[2 * i + 1]);
        } else {
            SuppressMember(member);
        }
        // Counted for null members as well, so pair i stays with list position i.
        ++i;
    }
}
