#include "kinds/TraceRoutines.h"

#include "core/KindIds.h"
#include "figures/Arc.h"
#include "figures/FrameCoords.h"
#include "figures/MultiPoly.h"
#include "figures/Point.h"
#include "kinds/Fabric.h"
#include "kinds/RoutineFrame.h"
#include "objects/DepData.h"
#include "objects/GroupObj.h"
#include "objects/Scheme.h"

namespace {

// Until the first update has measured the arc from X1 to X2.
constexpr double kLengthNotMeasured = 1e10;
constexpr int kDefaultCount = 20;

const int* s_traceCount = nullptr;

CMyObj* MasterAt(const CDepData& record, int i)
{
    return i < record.m_masters.GetCount() ? record.m_masters.GetAt(record.m_masters.FindIndex(i)) : nullptr;
}

// X1 or X2 brought onto the carrier's component when the carrier has
// several, so that the walk starts and is measured on the driving part.
Ccmplx OnComponent(CMyObj* carrier, int component, const Ccmplx& p)
{
    auto* curve = dynamic_cast<CMultiPoly*>(carrier);
    if (curve == nullptr || curve->GetCompoCount() < 2)
        return p;
    const Compo* c = curve->GetCompo(component);
    if (c == nullptr || c->m_points == nullptr || c->m_count < 1)
        return p;
    Ccmplx nearest = p;
    c->NearestPoint(nearest, p);
    return nearest;
}

// Member i of the group takes A's shape: a copy of A's data when it has A's
// class (and clone is false), else a clone of A in its place.
void TakeShape(CGroupObj* group, int i, CMyObj* a, bool clone)
{
    CMyObj* member = group->GetMember(i);
    if (member == nullptr)
        return;
    if (!clone && member->m_kind == a->m_kind) {
        member->CopyFrom(a, kAll);
        if (auto* arc = dynamic_cast<CArcObj*>(member); arc != nullptr && member->m_kind == kArc)
            arc->UpdateFromEndPoints();
        member->RecalcExtent();
        return;
    }
    CMyObj* copy = a->Clone();
    if (copy == nullptr)
        return;
    group->ReplaceMember(member, copy);
    ReplaceObject(&member, copy);
    copy->RecalcExtent();
}

} // namespace

void BindTraceCount(const int* count) { s_traceCount = count; }

CMyObj* BuildTrace(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kTrace, click != nullptr ? *click : Ccmplx(), keyFlags);
    if (!fabric.CollectMasters(4, 0) || !fabric.MastersInOneScheme())
        return nullptr;
    CMyObj* a = fabric.GetMaster(0);
    const int n = s_traceCount != nullptr ? *s_traceCount : kDefaultCount;
    if (a == nullptr || !fabric.CreateGroupOfKind(a->m_kind, n))
        return nullptr;
    fabric.SetResult(0, 0, true);
    fabric.AddParam(CVnt(fabric.IsPointOnMultiPoly(1)));
    fabric.AddParam(CVnt(kLengthNotMeasured));
    fabric.AddParam(CVnt(n));
    if (!fabric.CreateDependence(nullptr))
        return nullptr;
    return fabric.Finish(0, true, true);
}

CMyObj* UpdateTrace(CMyObj* obj)
{
    auto* group = dynamic_cast<CGroupObj*>(obj);
    CDepData* record = RecordOf(obj);
    if (group == nullptr || record == nullptr || record->m_masters.GetCount() < 4 || record->m_params.GetCount() < 3)
        return obj;
    CMyObj* a = MasterAt(*record, 0);
    CMyObj* b = MasterAt(*record, 1);
    CMyObj* x1 = MasterAt(*record, 2);
    CMyObj* x2 = MasterAt(*record, 3);
    const CDepData* own = b != nullptr ? RecordOf(b) : nullptr;
    CMyObj* carrier = own != nullptr && !own->m_masters.IsEmpty() ? own->m_masters.GetHead() : nullptr;
    if (a == nullptr || x1 == nullptr || x2 == nullptr || carrier == nullptr)
        return obj;
    const int component = record->m_params[0].GetInt();
    double length = record->m_params[1].GetDouble();
    const int n = record->m_params[2].GetInt();
    if (!group->EnsureMemberCount(n))
        return obj;
    const Ccmplx from = OnComponent(carrier, component, x1->GetPoint(0, 0));
    const Ccmplx to = OnComponent(carrier, component, x2->GetPoint(0, 0));
    a->BuildUpdateChain(b);
    if (n < 2)
        return obj;
    double measured = 0;
    if (!carrier->GetArcLength(to, from, &length, &measured))
        return obj;
    length = measured;
    const double step = length / (n - 1);
    const Ccmplx saved = b->GetPoint(0, 0);
    if (b->m_scheme != nullptr) {
        double s = 0;
        for (int i = 0; i < n; ++i) {
            Ccmplx at;
            // A position not found keeps this member and, s not growing,
            // every later one as they were.
            if (!MovePointAlongOutline(carrier, component, from, s, &at))
                continue;
            CPointObj::MoveTo(b, at);
            a->RunUpdateChain();
            // The chain may have put a new object in A's place.
            CMyObj* head = MasterAt(*record, 0);
            const bool replaced = head != a && head != nullptr;
            if (replaced) {
                a = head;
                a->BuildUpdateChain(b);
            }
            TakeShape(group, i, a, replaced);
            s += step;
        }
    }
    CPointObj::MoveTo(b, saved);
    a->RunUpdateChain();
    record->m_params[1] = CVnt(length);
    return obj;
}
