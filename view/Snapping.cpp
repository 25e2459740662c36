/*
 * Finds an object vertex near a point and ties a figure's points to the vertices found. Both
 * public searches run through SearchVertices and differ only in what they leave out. A hit is kept
 * in a SnapRecord, which can outlive its object, so LiveIn has to be asked before it is bound. The
 * stage helpers only choose point indices and leave the join to BindPointToVertex;
 * BindPointMatchMerge serves a point that already belongs to a scheme.
 */
#include "view/Snapping.h"

#include "core/KindIds.h"
#include "core/Vnt.h"
#include "objects/DepData.h"
#include "objects/MyObj.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"

int s_magnet = 1;

namespace {

// Start value for the best level: the first scheme member found below it is tested, and one at or
// above it would be skipped.
constexpr int kNoLevel = 100000;

bool SearchVertices(CObList& list, Ccmplx* p, SnapRecord* out, CMyObj* excluded, const CObList* exclusions,
                    int keyFlags)
{
    const Ccmplx mouse = *p;
    CScheme* excludedScheme = excluded != nullptr ? excluded->m_scheme : nullptr;
    int bestLevel = kNoLevel;
    bool found = false;
    for (CMyObj* obj : ObjectListToVector(list)) {
        if (obj == excluded || (exclusions != nullptr && exclusions->Find(obj) != nullptr))
            continue;
        // Each object gets a fresh copy of the mouse point, so an earlier hit cannot shift the
        // point tested next.
        Ccmplx candidate = mouse;
        if (obj->m_scheme == nullptr) {
            const int vertex = obj->SnapToVertex(candidate);
            if (vertex >= 0) {
                // A free object overwrites a scheme member's hit recorded earlier in the loop.
                out->Set(obj, vertex, keyFlags, 0);
                *p = candidate;
                return true;
            }
            continue;
        }
        const int level = obj->m_scheme->GetLevel(obj);
        // Equal levels are skipped too, so the earlier object in the list keeps the hit. With hits
        // at levels 3, 1 and 1, the second replaces the first and the third is not tested.
        if (level >= bestLevel)
            continue;
        if (exclusions == nullptr && excludedScheme != nullptr && obj->m_scheme == excludedScheme &&
            excludedScheme->DependsOn(obj, excluded))
            return found;
        const int vertex = obj->SnapToVertex(candidate);
        if (vertex >= 0) {
            out->Set(obj, vertex, keyFlags, 0);
            *p = candidate;
            bestLevel = level;
            found = true;
        }
    }
    return found;
}

} // namespace

void SnapRecord::Set(CMyObj* obj, int v, int keyFlags, int component)
{
    object = obj;
    identity = obj != nullptr ? obj->GetIdentity() : 0;
    vertex = v;
    flags = keyFlags;
    part = component;
}

SnapRecord SnapRecord::LiveIn(const CObList& objects) const
{
    // The lookup uses the identity alone; the stored pointer may be stale and is not dereferenced
    // here.
    if (object == nullptr || FindByIdentity(objects, identity) != nullptr)
        return *this;
    return SnapRecord();
}

bool SnapToObjects(CObList& list, Ccmplx* p, SnapRecord* out, CMyObj* excluded, int keyFlags)
{
    return SearchVertices(list, p, out, excluded, nullptr, keyFlags);
}

bool SnapToObjectsExcluding(CObList& list, Ccmplx* p, SnapRecord* out, CMyObj* obj, int keyFlags)
{
    if (obj == nullptr || obj->m_scheme == nullptr)
        return SearchVertices(list, p, out, obj, nullptr, keyFlags);
    // The dependants go into a list and no excluded object is passed, so SearchVertices steps over
    // them and goes on instead of ending at the first one.
    CObList exclusions;
    exclusions.AddTail(obj);
    obj->m_scheme->CollectDependents(obj, exclusions);
    return SearchVertices(list, p, out, nullptr, &exclusions, keyFlags);
}

void BindPointToVertex(const SnapRecord& rec, CMyObj* obj, int i)
{
    if (rec.vertex < 0 || rec.object == nullptr || obj == nullptr || i < 0 || rec.object == obj)
        return;
    // The order is master position, master vertex, own point: vertex 3 bound to point 1 gives 0,
    // 3, 1.
    CVec<CVnt> params;
    params.Add(CVnt(0));
    params.Add(CVnt(rec.vertex));
    params.Add(CVnt(i));
    JoinScheme(rec.object, obj, kPointMatch, &params);
}

void BindPressAndRelease(const SnapRecord& press, const SnapRecord& release, CMyObj* obj, int a)
{
    BindPointToVertex(press, obj, a - 2);
    BindPointToVertex(release, obj, a - 1);
}

void BindFixedAngleEnds(const SnapRecord& press, const SnapRecord& release, CMyObj* obj, int /*a*/)
{
    BindPointToVertex(press, obj, 1);
    BindPointToVertex(release, obj, 0);
}

void BindReleaseOnly(const SnapRecord& /*press*/, const SnapRecord& release, CMyObj* obj, int /*a*/)
{
    BindPointToVertex(release, obj, 0);
}

void BindCurveEnds(const SnapRecord& press, const SnapRecord& release, CMyObj* obj, int a)
{
    // For a = 3 the press binds point 2 and the release point 3.
    BindPointToVertex(press, obj, a == 2 ? 0 : a - 1);
    BindPointToVertex(release, obj, a == 2 ? 1 : a);
}

void BindPolygonStart(const SnapRecord& press, const SnapRecord& release, CMyObj* obj, int a)
{
    if (a == 2)
        BindPointToVertex(press, obj, 0);
    BindPointToVertex(release, obj, a - 1);
}

void BindArcEnds(const SnapRecord& press, const SnapRecord& release, CMyObj* obj)
{
    BindPointToVertex(press, obj, 1);
    BindPointToVertex(release, obj, 4);
}

void BindPointMatchMerge(CMyObj* target, int vertex, CMyObj* point)
{
    if (target == nullptr || point == nullptr || point->m_scheme == nullptr || target == point)
        return;
    CVec<CVnt> params;
    params.Add(CVnt(0));
    params.Add(CVnt(vertex));
    params.Add(CVnt(0));
    if (target->m_scheme == point->m_scheme) {
        // A target built on the point would make a cycle.
        if (point->m_scheme->DependsOn(point, target))
            return;
        point->m_scheme->RebindMember(target, point, kPointMatch, &params);
        return;
    }
    // A free target gets a scheme first; if that fails, the point still has its old masters.
    CScheme* scheme = target->m_scheme != nullptr ? target->m_scheme : NewSchemeFrom(target);
    if (scheme == nullptr)
        return;
    // The point leaves its old masters, as a rebinding within one scheme
    // does: the connection appends its master, and the coincidence reads
    // the master at position 0.
    CScheme* old = point->m_scheme;
    old->DetachFromMasters(point);
    if (CDepData* record = old->GetRecord(point))
        record->m_masters.RemoveAll();
    CObList masters;
    masters.AddTail(target);
    CPtrVec<CSchemeConnection> connections;
    if (CSchemeConnection* connection = NewSchemeConnection(point, masters, kPointMatch, &params))
        connections.Add(connection);
    scheme->MergeScheme(point->m_scheme, connections);
    // The connections still belong to this function after the merge, so they are deleted here.
    connections.DeleteAll();
}
