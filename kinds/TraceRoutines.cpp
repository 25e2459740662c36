#include "kinds/TraceRoutines.h"

#include <algorithm>
#include <cmath>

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
#include "kinds/RecordMasters.h"

namespace {

// Until the first update has measured the arc from X1 to X2.
constexpr double kLengthNotMeasured = 1e10;
// Unbound, the setting itself.
const int* s_boundTraceCount = &s_traceCount;

// Value [2] of a record as a count of copies: a number out of range (or
// not a number at all, from a damaged drawing) is brought within the bound.
int CountOf(const CVnt& value)
{
    const double n = value.GetReal();
    if (!std::isfinite(n) || n < 1)
        return 1;
    return n >= kMaxTraceCount ? kMaxTraceCount : static_cast<int>(n);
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

int s_traceCount = 20;

void BindTraceCount(const int* count) { s_boundTraceCount = count != nullptr ? count : &s_traceCount; }

CMyObj* BuildTrace(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kTrace, click != nullptr ? *click : Ccmplx(), keyFlags);
    if (!fabric.CollectMasters(4, 0) || !fabric.MastersInOneScheme())
        return nullptr;
    CMyObj* a = fabric.GetMaster(0);
    const int n = BoundTraceCount(*s_boundTraceCount);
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
    CTraceBuilder builder;
    CDepData* record = RecordOf(obj);
    if (record == nullptr || !builder.Init(obj, record))
        return obj;
    builder.BuildCopies();
    builder.StoreLength(record);
    return obj;
}

int BoundTraceCount(int n) { return std::clamp(n, 1, kMaxTraceCount); }

bool CTraceBuilder::Init(CMyObj* group, CDepData* record)
{
    m_group = group;
    m_record = record;
    auto* members = dynamic_cast<CGroupObj*>(group);
    if (members == nullptr || record == nullptr || record->m_masters.GetCount() < 4 || record->m_params.GetCount() < 3)
        return false;
    m_traced = MasterAt(*record, 0);
    m_driver = MasterAt(*record, 1);
    CMyObj* x1 = MasterAt(*record, 2);
    CMyObj* x2 = MasterAt(*record, 3);
    const CDepData* own = m_driver != nullptr ? RecordOf(m_driver) : nullptr;
    m_carrier = own != nullptr && !own->m_masters.IsEmpty() ? own->m_masters.GetHead() : nullptr;
    if (m_traced == nullptr || x1 == nullptr || x2 == nullptr || m_carrier == nullptr)
        return false;
    m_from = x1->GetPoint(0, 0);
    m_to = x2->GetPoint(0, 0);
    m_component = record->m_params[0].GetInt();
    m_length = record->m_params[1].GetReal();
    if (!std::isfinite(m_length))
        m_length = kLengthNotMeasured;
    m_count = CountOf(record->m_params[2]);
    // The record keeps the count the members follow, so that a stored
    // drawing reads back what it shows.
    if (record->m_params[2].GetType() != vntInt || record->m_params[2].GetInt() != m_count)
        record->m_params[2] = CVnt(m_count);
    if (!members->EnsureMemberCount(m_count))
        return false;
    m_from = OnComponent(m_carrier, m_component, m_from);
    m_to = OnComponent(m_carrier, m_component, m_to);
    return true;
}

void CTraceBuilder::BuildCopies()
{
    auto* group = dynamic_cast<CGroupObj*>(m_group);
    if (group == nullptr || m_traced == nullptr || m_driver == nullptr || m_carrier == nullptr)
        return;
    m_traced->BuildUpdateChain(m_driver);
    if (m_count < 2)
        return;
    double measured = 0;
    if (!m_carrier->GetArcLength(m_to, m_from, &m_length, &measured))
        return;
    m_length = measured;
    const double step = m_length / (m_count - 1);
    const Ccmplx saved = m_driver->GetPoint(0, 0);
    if (m_driver->m_scheme != nullptr) {
        double s = 0;
        for (int i = 0; i < m_count; ++i) {
            Ccmplx at;
            // A position not found keeps this member and, s not growing,
            // puts every later one a step earlier.
            if (!MovePointAlongOutline(m_carrier, m_component, m_from, s, &at))
                continue;
            CPointObj::MoveTo(m_driver, at);
            m_traced->RunUpdateChain();
            // The chain may have put a new object in A's place.
            CMyObj* head = m_record != nullptr ? MasterAt(*m_record, 0) : m_traced;
            const bool replaced = head != m_traced && head != nullptr;
            if (replaced) {
                m_traced = head;
                m_traced->BuildUpdateChain(m_driver);
            }
            TakeShape(group, i, m_traced, replaced);
            s += step;
        }
    }
    CPointObj::MoveTo(m_driver, saved);
    m_traced->RunUpdateChain();
}

void CTraceBuilder::StoreLength(CDepData* record) const
{
    if (record != nullptr && record->m_params.GetCount() > 1)
        record->m_params[1] = CVnt(m_length);
}

CMyObj* FindTraceOfMember(CMyObj* member)
{
    const CDepData* own = member != nullptr ? member->FindOwnRecord() : nullptr;
    if (own == nullptr || own->m_depKind != kGroupMember || own->m_masters.IsEmpty())
        return nullptr;
    CMyObj* group = own->m_masters.GetHead();
    const CDepData* record = group != nullptr ? group->FindOwnRecord() : nullptr;
    return record != nullptr && record->m_depKind == kTrace ? group : nullptr;
}

bool AddTraceCopy(CMyObj* member)
{
    CMyObj* trace = FindTraceOfMember(member);
    CDepData* record = trace != nullptr ? trace->FindOwnRecord() : nullptr;
    if (record == nullptr || record->m_params.GetCount() < 3)
        return false;
    const int count = CountOf(record->m_params[2]);
    if (count >= kMaxTraceCount)
        return false;
    record->m_params[2] = CVnt(count + 1);
    return true;
}
