/*
 * Finds the object under or nearest to a point by asking list entries for their hit part or
 * distance and keeping the best answer. HitTestObjects decides by PickRank, FirstHit takes the
 * first accepted hit, and the distance searches keep the smallest value. PickObjectAt joins the
 * steps for the mouse: it collects the visible objects, lets FilterPickCandidates drop the missed
 * ones and order the rest by rank, and asks the candidate menu when several remain.
 */
#include "objects/Picking.h"

#include <cstdlib>

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/CmplxPolyline.h"
#include "objects/DrawingBase.h"
#include "objects/KindTests.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "objects/ShapeObj.h"
#include "platform/Hooks.h"

namespace {


// The lists of movable points, coordinate-bound objects and side marks that
// HitTestListFromTail takes.
bool IsTakenFromTail(const CMyObj* obj)
{
    if (obj->m_kind == kSideMark)
        return true;
    // A point of another dependency kind is not refused here but goes on to the last test.
    const int depKind = obj->GetDepKind();
    if (obj->m_kind == kPoint && (depKind == kPointOn || depKind == kMoving || depKind == kFixed))
        return true;
    return IsFreeOfKind652or653(obj);
}

bool AnyObject(const CMyObj* /*obj*/) { return true; }

// The first object that accept takes and p hits, walking the list from the
// tail or from the head; hit gets the part hit.
template <class Accept>
CMyObj* FirstHit(CObList& list, bool fromTail, const Ccmplx& p, int tol, Accept accept, int& hit)
{
    POSITION pos = fromTail ? list.GetTailPosition() : list.GetHeadPosition();
    while (pos != nullptr) {
        CMyObj* obj = AsObj(fromTail ? list.GetPrev(pos) : list.GetNext(pos));
        if (obj == nullptr || !accept(obj))
            continue;
        hit = obj->HitTest(p, tol);
        if (hit >= 0)
            return obj;
    }
    return nullptr;
}

} // namespace

int PickRank(const CMyObj* obj, int hit)
{
    if (obj->m_kind == kPoint)
        return 0;
    // A box object reports its resize grip as part 1; without the class test the grip would rank
    // as a shape's vertex.
    if (hit > 0 && dynamic_cast<const CShapeObj*>(obj) != nullptr)
        return 1;
    return 2;
}

CMyObj* HitTestObjects(CObList& list, int* part, const Ccmplx& p, int tol)
{
    CMyObj* best = nullptr;
    int bestRank = 3;
    int bestHit = -1;
    // From the tail, the strict comparison below keeps the topmost of equal rank. With a curve hit
    // on its body (2) above a shape hit at a vertex (1) above a point (0), best moves from curve
    // to shape to point. Rank 0 cannot be beaten, so the loop ends there.
    for (POSITION pos = list.GetTailPosition(); pos != nullptr && bestRank > 0;) {
        CMyObj* obj = AsObj(list.GetPrev(pos));
        if (obj == nullptr)
            continue;
        const int hit = obj->HitTest(p, tol);
        if (hit < 0)
            continue;
        const int rank = PickRank(obj, hit);
        if (rank < bestRank) {
            best = obj;
            bestRank = rank;
            bestHit = hit;
        }
    }
    *part = bestHit;
    return best;
}

CMyObj* HitTestObjectsFromHead(CObList& list, int* part, const Ccmplx& p, int tol)
{
    // Ranks play no part here: a curve early in the list is taken before a point that comes later.
    int hit = -1;
    CMyObj* obj = FirstHit(list, false, p, tol, AnyObject, hit);
    *part = obj != nullptr ? hit : -1;
    return obj;
}

// The sign of segment tells the cases apart: a hit at vertex 3 gives -3, a body hit gives the
// segment that DistanceToOutline writes.
CMyObj* HitTestWithPart(CObList& list, int* segment, const Ccmplx& p, int tol)
{
    int part = -1;
    CMyObj* obj = HitTestObjects(list, &part, p, tol);
    if (obj == nullptr) {
        *segment = 0;
    } else if (part > 0) {
        *segment = -part;
    } else {
        int component = 0;
        obj->DistanceToOutline(p, segment, &component);
    }
    return obj;
}

CMyObj* HitTestListFromTail(CObList& list, int* part, const Ccmplx& p)
{
    int hit = -1;
    CMyObj* obj = FirstHit(list, true, p, s_pixelTolerance, IsTakenFromTail, hit);
    // A side mark reports part 0 whatever part its hit test gave.
    if (obj == nullptr)
        *part = -1;
    else
        *part = obj->m_kind == kSideMark ? 0 : hit;
    return obj;
}

CMyObj* NearestObjectOutline(CObList& list, const Ccmplx& p, int* segment, int* component)
{
    CMyObj* nearest = nullptr;
    double best = kDistanceNotFound;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        CMyObj* obj = AsObj(list.GetNext(pos));
        if (obj == nullptr)
            continue;
        int seg = 0;
        int comp = 0;
        const double d = obj->DistanceToOutline(p, &seg, &comp);
        // Strict, so the first of equal distances stays. If no distance is below
        // kDistanceNotFound, segment and component keep the caller's values.
        if (d < best) {
            best = d;
            nearest = obj;
            *segment = seg;
            *component = comp;
        }
    }
    return nearest;
}

void NearestVertexInfo(CMyObj* obj, const Ccmplx& p, int* segment, int* vertex)
{
    if (obj->m_kind == kPoint) {
        *segment = 1;
        *vertex = 1;
        return;
    }
    int component = 0;
    obj->DistanceToOutline(p, segment, &component);
    // index counts from 0 but the result counts from 1: index 0 is reported as vertex 1.
    int index = 0;
    obj->DistanceToNearestVertex(p, &index, &component);
    *vertex = index + 1;
}

int MultiPolyComponentAt(CMyObj* obj, const Ccmplx& p)
{
    if (!IsMultiPoly(obj))
        return 0;
    int segment = 0;
    int component = 0;
    obj->DistanceToOutline(p, &segment, &component);
    return component;
}

// vertex and component are left as they are; they have a meaning once NearestVertexAmong has set
// nearest along with them.
void InitPickRecord(PickRecord& rec, const Ccmplx& p, CMyObj* own)
{
    rec.point = p;
    rec.own = own;
    rec.nearest = nullptr;
    rec.distance = kDistanceNotFound;
}

// The record is not reset here, so it can be run through several lists and keeps the nearest
// vertex of them all.
void NearestVertexAmong(CObList& list, PickRecord& rec)
{
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        CMyObj* obj = AsObj(list.GetNext(pos));
        if (obj == nullptr || obj == rec.own || obj->m_kind == kAxes)
            continue;
        int index = 0;
        int component = 0;
        const double d = obj->DistanceToNearestVertex(rec.point, &index, &component);
        // An object whose nearest vertex practically coincides with the point is passed over
        // whole, even if another of its vertices is close by.
        if (IsBelowEps(d))
            continue;
        if (d < rec.distance) {
            rec.nearest = obj;
            rec.vertex = index;
            rec.component = component;
            rec.distance = d;
        }
    }
}

void PickRecordPoint(const PickRecord& rec, Ccmplx* out)
{
    if (rec.nearest != nullptr)
        *out = rec.nearest->GetPoint(rec.vertex, rec.component);
}

int FilterPickCandidates(PickFilterJob& job)
{
    // The accepted objects by rank, each rank in drawing order.
    CMyObjList ranked[3];
    // Runs parallel to ranked: value i of a rank belongs to object i of that rank, so both must
    // grow together.
    CVec<int> rankedValues[3];
    const bool anyKind = job.kinds == nullptr || job.kinds->IsEmpty();
    for (POSITION pos = job.candidates->GetHeadPosition(); pos != nullptr;) {
        CMyObj* obj = AsObj(job.candidates->GetNext(pos));
        if (obj == nullptr)
            continue;
        const int r = obj->HitTest(job.point, s_pixelTolerance);
        if (r < 0)
            continue;
        if (!anyKind && job.kinds->IndexOf(obj->m_kind) < 0)
            continue;
        int value = 0;
        // In mode 1 a body hit nearest to segment 2 gives 2. Otherwise a shape hit at vertex 3
        // gives -3, and a body hit whose nearest vertex has index 2 gives -(2 + 1) = -3 as well.
        if (job.mode == 1) {
            if (obj->m_kind == kPoint) {
                value = 1;
            } else {
                int component = 0;
                obj->DistanceToOutline(job.point, &value, &component);
            }
        } else {
            int m = 0;
            if (r > 0) {
                m = obj->m_kind == kPoint ? 1 : r;
            } else {
                int index = 0;
                int component = 0;
                obj->DistanceToNearestVertex(job.point, &index, &component);
                m = index + 1;
            }
            value = -m;
        }
        const int rank = PickRank(obj, r);
        ranked[rank].AddTail(obj);
        rankedValues[rank].Add(value);
    }
    // Counts what this call appends; job.accepted is not emptied first.
    int accepted = 0;
    for (int rank = 0; rank < 3; ++rank) {
        int i = 0;
        for (POSITION pos = ranked[rank].GetHeadPosition(); pos != nullptr; ++i, ++accepted) {
            job.accepted->AddTail(ranked[rank].GetNext(pos));
            job.values->Add(rankedValues[rank][i]);
        }
    }
    return accepted;
}

namespace {
KVL_HOOK_SLOT(CandidateMenu, s_candidateMenu, "SetCandidateMenu", "objects/Picking.h");
} // namespace

void SetCandidateMenu(CandidateMenu menu) { s_candidateMenu = menu; }

CMyObj* PickObjectAt(CDrawingBase* doc, CView* view, const CVec<int>* acceptedKinds, int mode,
                     const CPoint& clientPoint, const Ccmplx& p, int* out, int* chosen, bool deselectFirst)
{
    *chosen = 0;
    if (doc == nullptr)
        return nullptr;
    // Done before the search, so the selection is cleared even when nothing lies at p.
    if (deselectFirst)
        doc->DeselectAll();
    CMyObjList candidates;
    doc->CollectVisibleObjects(&candidates);
    CMyObjList accepted;
    CVec<int> values;
    PickFilterJob job;
    job.candidates = &candidates;
    job.kinds = acceptedKinds;
    job.mode = mode;
    job.point = p;
    job.accepted = &accepted;
    job.values = &values;
    const int count = FilterPickCandidates(job);
    if (count == 0)
        return nullptr;
    if (count == 1) {
        *out = std::abs(values[0]);
        return accepted.GetHead();
    }
    if (view == nullptr)
        return nullptr;
    CPoint screen = clientPoint;
    view->ClientToScreen(&screen);
    // The menu gets the signed values, the caller the absolute one. chosen becomes 1 even when the
    // user picks nothing, which tells a dismissed menu from a spot without objects.
    const int index =
        s_candidateMenu != nullptr ? s_candidateMenu(view, screen.x, screen.y, accepted, values) : -1;
    *chosen = 1;
    CMyObj* obj = GetObjectAt(accepted, index);
    if (obj != nullptr && index < values.GetCount())
        *out = std::abs(values[index]);
    return obj;
}
