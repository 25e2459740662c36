// The roots of a list object's value along a line: the point master is
// walked along the visible part of the line, the list's value recomputed at
// each step, and the places where it equals its present value become the
// members' positions.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <new>
#include <vector>

#include "core/RealRoot.h"
#include "core/Settings.h"
#include "core/Tolerance.h"
#include "core/CmplxRect.h"
#include "kinds/GroupMemberWrites.h"
#include "objects/GroupObj.h"
#include "objects/ObjectLists.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"

namespace {

using CGroupRoot = CRealRoot<CGroupObj>;

// The process-wide roots buffer, made at first use and only ever grown.
struct RootsBuffer {
    std::unique_ptr<double[]> roots;
    int capacity = 0;
};

RootsBuffer& Roots()
{
    static RootsBuffer buffer;
    return buffer;
}

} // namespace

double* CGroupObj::ReserveRootsBuffer(int* capacity)
{
    const int members = m_members.GetCount();
    if (members > s_GroupImplicitPoints)
        s_GroupImplicitPoints = members;
    // Never below what one search can find, whatever the setting says.
    const int needed = std::max(s_GroupImplicitPoints, CGroupRoot::s_maxRootsPerSearch);
    RootsBuffer& buffer = Roots();
    if (buffer.capacity < needed) {
        auto* grown = new (std::nothrow) double[static_cast<size_t>(needed)];
        if (grown != nullptr) {
            buffer.roots.reset(grown);
            buffer.capacity = needed;
        }
    }
    *capacity = buffer.capacity;
    return buffer.capacity > 0 ? buffer.roots.get() : nullptr;
}

double CGroupObj::EvaluateOnMasters(const double& t)
{
    m_search.point->SetPoint(0, m_search.a.Lerp(m_search.b, t), 0, 0);
    m_search.list->RunUpdateChain();
    return ListValueZero(m_search.list);
}

double CGroupObj::RootCallback(const double& t) { return EvaluateOnMasters(t) - m_search.target; }

void CGroupObj::UpdateImplicitOnLine(const CObList& masters)
{
    CMyObj* point = GetObjectAt(masters, 0);
    CMyObj* list = GetObjectAt(masters, 1);
    CMyObj* line = GetObjectAt(masters, 2);
    if (point == nullptr || list == nullptr || line == nullptr)
        return;
    const Ccmplx a = line->GetPoint(0, 0);
    const Ccmplx b = line->GetPoint(1, 0);
    // A line that misses the rectangle leaves the parameters unset.
    double t[2] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
    ClipLineToRectParams(a, b, s_worldCorner1, s_worldCorner2, t);
    if (t[1] < t[0])
        std::swap(t[0], t[1]);

    const Ccmplx start = point->GetPoint(0, 0);
    const Ccmplx boxA = point->m_a;
    const Ccmplx boxB = point->m_b;
    m_search = {point, list, a, b, ListValueZero(list)};

    std::vector<double> found;
    int capacity = 0;
    double* roots = t[1] > t[0] ? ReserveRootsBuffer(&capacity) : nullptr;
    if (roots != nullptr) {
        list->BuildUpdateChain(point);
        CGroupRoot search(this, &CGroupObj::RootCallback, roots, capacity);
        found.assign(roots, roots + search.Sample(t[0], t[1]));
        // Put M back and recompute L so that the drawing is as it was found.
        point->SetPoint(0, start, 0, 0);
        point->m_a = boxA;
        point->m_b = boxB;
        list->RunUpdateChain();
    }
    m_search = {};

    const int count = static_cast<int>(found.size());
    EnsureMemberCount(count);
    const std::vector<CMyObj*> members = ObjectListToVector(m_members);
    for (size_t i = 0; i < members.size(); ++i) {
        if (static_cast<int>(i) < count) {
            ShowMember(members[i]);
            MoveMemberTo(members[i], a.Lerp(b, found[i]));
        } else {
            SuppressMember(members[i]);
        }
    }
}
