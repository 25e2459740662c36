#pragma once
// How the group computations write a result into one member: a point is
// moved, a circle set from centre and point or centre and radius, a segment
// from its two ends; members are shown again or suppressed through their
// document. Null members are passed over.
#include <vector>

#include "core/Cmplx.h"
#include "objects/MyObj.h"
#include "platform/ObList.h"

class CGroupObj;

void MoveMemberTo(CMyObj* member, const Ccmplx& target);
// Points 0 and 1, then the box.
void SetMemberPoints(CMyObj* member, const Ccmplx& p0, const Ccmplx& p1);
// Point 0, then the radius (ignored when not positive), then the box.
void SetMemberCircle(CMyObj* member, const Ccmplx& centre, const double& radius);
void ShowMember(CMyObj* member);
void SuppressMember(CMyObj* member);
// Member i shown with points pairs[2i] and pairs[2i + 1] for i below count;
// the members from count on are suppressed where they stand and come back
// when solutions return.
void SetMemberPointPairs(CGroupObj* group, const Ccmplx* pairs, int count);
