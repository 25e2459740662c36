/*
 * Helpers for filling a group's members with results: members are listed or fetched by position,
 * then given points, a circle or a new visibility. The point, circle and visibility helpers ignore
 * a null member.
 */
#include "objects/GroupMemberWrites.h"

#include "document/KorvalineDoc.h"
#include "figures/Circle.h"

// Null entries stay in the vector, so index i is still member i.
std::vector<CMyObj*> MembersInOrder(const CMyObjList& members)
{
    std::vector<CMyObj*> v;
    v.reserve(static_cast<size_t>(members.GetCount()));
    for (POSITION pos = members.GetHeadPosition(); pos != nullptr;)
        v.push_back(members.GetNext(pos));
    return v;
}

CMyObj* ObjectAt(const CObList& list, int i)
{
    if (i < 0 || i >= list.GetCount())
        return nullptr;
    return static_cast<CMyObj*>(list.GetAt(list.FindIndex(i)));
}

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
    // Any other object gets the radius as point 1, to the right of the centre: centre (2, 3) and
    // radius 4 give (6, 3). With a radius of zero or less it keeps its old point 1.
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
