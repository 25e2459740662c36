// Joining drawn segments into polylines, splitting and opening polylines,
// and the changes of class that go with them: a segment that takes over a
// segment becomes an angle, an angle that takes over one a polyline, and a
// closed angle a triangle. Only free objects are joined or split.
#include <algorithm>
#include <new>
#include <typeinfo>
#include <vector>

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/CmplxPointArrays.h"
#include "figures/Angle.h"
#include "figures/CopyOfKind.h"
#include "figures/Line.h"
#include "figures/Poly.h"
#include "objects/DrawingBase.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"
#include "platform/Messages.h"

namespace {

// repl takes old's place in old's document (appended, with old's style),
// and old goes.
void ReplaceInDocument(CMyObj* old, CMyObj* repl)
{
    // A replacement from CreateAngleFrom has been given no document by that function, so it takes
    // over old's here. Callers must not touch old afterwards; ExtendBySegment passes itself as old
    // and then only sets its result and returns.
    repl->m_doc = old->m_doc;
    ReplaceObject(old, repl);
}

// A new object of the kind in doc (added to it), with the points.
CMyObj* NewObjectWithPoints(int kind, const Ccmplx& at, CDrawingBase* doc, const Ccmplx* pts, int n)
{
    CMyObj* made = CreateObjectOfKind(kind, &at, 0);
    if (made == nullptr)
        return nullptr;
    auto* poly = dynamic_cast<CPoly*>(made);
    // A polyline takes any number of points and receives them within this condition. Another kind
    // must already have room for n points as created. On failure the new object is deleted, so the
    // caller has nothing to release.
    if (poly != nullptr ? !poly->TakePoints(pts, n) : made->GetPointCount(0) < n) {
        made->Delete();
        return nullptr;
    }
    if (poly == nullptr)
        made->SetPoints(pts, n);
    // This sets the pointer only. The callers put the object in the document themselves, by
    // ReplaceInDocument or AddObject.
    made->m_doc = doc;
    made->RecalcExtent();
    return made;
}

bool IsJoinableKind(int kind) { return kind == kSegment || kind == kAngle || kind == kPoly; }

} // namespace

CPoly* JoinCandidate(const SegmentSnaps& snaps, int end)
{
    if (end < 0 || end > 1 || snaps.vertex[end] < 0)
        return nullptr;
    auto* poly = dynamic_cast<CPoly*>(snaps.object[end]);
    // The cast alone would also let closed polygons through, since CPolyClos derives from CPoly;
    // the kind test keeps them out.
    if (poly == nullptr || poly->m_scheme != nullptr || !IsJoinableKind(poly->m_kind))
        return nullptr;
    return poly;
}

CMyObj* CreateOfKindFrom(int kind, CMyObj* obj)
{
    if (obj == nullptr)
        return nullptr;
    const Ccmplx origin;
    CMyObj* made = CreateObjectOfKind(kind, &origin, 0);
    if (made == nullptr)
        return nullptr;
    made->CopyPointsFrom(obj);
    made->RecalcExtent();
    return made;
}

CAngle* CreateAngleFrom(CMyObj* obj)
{
    CMyObj* made = CreateOfKindFrom(kAngle, obj);
    auto* angle = dynamic_cast<CAngle*>(made);
    // An object of another class is of no use to the caller and would leak, so it is deleted and
    // null returned.
    if (angle == nullptr && made != nullptr)
        made->Delete();
    return angle;
}

CMyObj* ClosePolyline(CPoly* polyline)
{
    if (polyline == nullptr)
        return nullptr;
    if (polyline->m_count == 4)
        return NewObjectWithPoints(kQuadrangle, Ccmplx(1, 0), polyline->m_doc, polyline->m_pts, 4);
    auto* closed = new (std::nothrow) CPolyClos;
    if (closed == nullptr)
        return nullptr;
    // Assigning through the base class copies the polyline's part into the closed polygon. The
    // kind is set after it, so that it holds whatever the assignment brings along.
    static_cast<CPoly&>(*closed) = *polyline;
    closed->m_kind = kCloPoly;
    closed->RecalcExtent();
    return closed;
}

bool CPoly::ExtendBySegment(CMyObj* segment, const SegmentSnaps& snaps, CMyObj*& result)
{
    if (segment == nullptr || segment->m_kind != kSegment || snaps.segment != segment || segment->GetPointCount(0) < 2 ||
        m_count < 2)
        return false;
    const int n = m_count;
    // Only the two end vertices count: with n = 5 a snap at vertex 0 or 4 is on this polyline, one
    // at vertex 2 is not.
    const auto onThis = [&](int end) {
        return snaps.object[end] == this && (snaps.vertex[end] == 0 || snaps.vertex[end] == n - 1);
    };
    const bool startOn = onThis(0);
    const bool endOn = onThis(1);
    if (!startOn && !endOn)
        return false;
    bool close = startOn && endOn;
    if (!close) {
        const int end = startOn ? 0 : 1;
        // The free end is the one opposite the snapped end. If it lies on either end of the
        // polyline the figure closes, even though no snap was recorded there.
        const Ccmplx q = segment->GetPoint(1 - end, 0);
        close = PointsCoincide(q, m_pts[0]) || PointsCoincide(q, m_pts[n - 1]);
        if (!close) {
            AppendPoint(q);
            // AppendPoint returns nothing, so the count is what tells whether the vertex was
            // added.
            if (m_count != n + 1)
                return false;
            // The new point was appended last but belongs before vertex 0 when the segment starts
            // there: A B C with Q becomes A B C Q, then Q A B C.
            if (snaps.vertex[end] == 0)
                RotatePointOrderRight(m_pts, m_count);
            CMyObj* replacement = nullptr;
            // The kind still names the figure before the new vertex: a segment now has three
            // points and becomes an angle, an angle has four and becomes a polyline. A polyline
            // stays the same object and needs just a new box.
            if (m_kind == kSegment) {
                replacement = CreateAngleFrom(this);
            } else if (m_kind == kAngle) {
                replacement = CopyOfKind(*this, kPoly);
            } else {
                RecalcExtent();
                result = this;
                return true;
            }
            if (replacement == nullptr)
                return false;
            replacement->RecalcExtent();
            ReplaceInDocument(this, replacement);
            result = replacement;
            return true;
        }
    }
    // A segment lying on a segment closes nothing.
    if (m_kind == kSegment)
        return false;
    // No vertex is added on closing, because the drawn segment becomes the side from the last
    // vertex to the first. An angle gives a triangle, and a polyline of four vertices a
    // quadrilateral.
    CMyObj* replacement = m_kind == kAngle ? NewObjectWithPoints(kTriangle, Ccmplx(), m_doc, m_pts, m_count)
                                           : ClosePolyline(this);
    if (replacement == nullptr)
        return false;
    ReplaceInDocument(this, replacement);
    result = replacement;
    return true;
}

bool JoinPolylinesBySegment(CMyObj* segment, const SegmentSnaps& snaps, CPoly** joinedOut)
{
    if (segment == nullptr || segment->m_kind != kSegment)
        return false;
    CPoly* a = JoinCandidate(snaps, 0);
    CPoly* b = JoinCandidate(snaps, 1);
    // Both ends on one polyline is not a merge; JoinDrawnSegment then leaves it to
    // ExtendBySegment, which closes the figure.
    if (a == nullptr || b == nullptr || a == b || a->m_count < 1 || b->m_count < 1)
        return false;
    const int na = a->m_count;
    const int nb = b->m_count;
    const bool aLast = snaps.vertex[0] == na - 1;
    const bool aFirst = snaps.vertex[0] == 0;
    const bool bFirst = snaps.vertex[1] == 0;
    const bool bLast = snaps.vertex[1] == nb - 1;
    bool reverseA = false;
    bool reverseB = false;
    // The joined end of a must come last and that of b first. For a0 a1 a2 joined at a0 to b0 b1
    // at b1, both are reversed: a2 a1 a0 b1 b0. The segment adds no vertex; it becomes the side a0
    // b1.
    if (aLast && bFirst) {
    } else if (aLast && bLast) {
        reverseB = true;
    } else if (aFirst && bLast) {
        reverseA = reverseB = true;
    } else if (aFirst && bFirst) {
        reverseA = true;
    } else {
        return false;
    }
    // Working on copies leaves a and b as they are while the orders are changed.
    std::vector<Ccmplx> joined(a->m_pts, a->m_pts + na);
    std::vector<Ccmplx> tail(b->m_pts, b->m_pts + nb);
    if (reverseA)
        std::reverse(joined.begin(), joined.end());
    if (reverseB)
        std::reverse(tail.begin(), tail.end());
    joined.insert(joined.end(), tail.begin(), tail.end());
    // A polyline takes the other one in as it is; a segment or an angle
    // gives its place to a plain polyline, or it would go on answering as
    // its old class (an angle's measure, rows and parameter).
    CPoly* target = typeid(*a) == typeid(CPoly) ? a : CopyOfKind(static_cast<const CPoly&>(*a), kPoly);
    if (target == nullptr)
        return false;
    if (!target->TakePoints(joined.data(), static_cast<int>(joined.size()))) {
        if (target != a)
            target->Delete();
        return false;
    }
    CDrawingBase* doc = a->m_doc;
    if (doc != nullptr)
        doc->DeselectAll();
    // This has to run while b exists, as b is deleted next.
    b->Update(false);
    if (doc != nullptr) {
        doc->DeleteObject(segment);
        doc->DeleteObject(b);
    }
    if (target != a)
        ReplaceInDocument(a, target);
    target->m_kind = kPoly;
    target->RecalcExtent();
    target->Select();
    target->Update(false);
    if (joinedOut != nullptr)
        *joinedOut = target;
    return true;
}

CMyObj* JoinDrawnSegment(CMyObj* segment, const SegmentSnaps& snaps)
{
    if (segment == nullptr)
        return nullptr;
    CPoly* start = JoinCandidate(snaps, 0);
    CPoly* end = JoinCandidate(snaps, 1);
    CPoly* joined = nullptr;
    if (JoinPolylinesBySegment(segment, snaps, &joined))
        return joined;
    // The polyline at the start has precedence. It gets both snaps, so it can tell whether the
    // segment returns to it.
    CPoly* candidate = start != nullptr ? start : end;
    CMyObj* result = nullptr;
    if (candidate == nullptr || !candidate->ExtendBySegment(segment, snaps, result) || result == nullptr)
        return nullptr;
    // The document is read from the result, not from the candidate, which may have been replaced
    // and be gone by now.
    CDrawingBase* doc = result->m_doc;
    if (doc != nullptr) {
        doc->DeselectAll();
        doc->DeleteObject(segment);
    }
    result->Select();
    result->Update(false);
    return result;
}

CMyObj* NormalisePolylineKind(CPoly* polyline)
{
    if (polyline == nullptr)
        return nullptr;
    CMyObj* replacement = nullptr;
    // After a successful replacement the polyline passed in is gone, so callers must go on with
    // the returned object. If none can be made, the polyline itself is returned.
    if (polyline->m_count == 2) {
        auto* segment = new (std::nothrow) CSeg(*polyline);
        if (segment != nullptr)
            segment->m_kind = kSegment;
        replacement = segment;
    } else if (polyline->m_count == 3) {
        replacement = CreateAngleFrom(polyline);
    } else {
        return polyline;
    }
    if (replacement == nullptr)
        return polyline;
    replacement->RecalcExtent();
    ReplaceInDocument(polyline, replacement);
    return replacement;
}

CMyObj* SplitPolyline(CPoly* polyline, int k)
{
    if (polyline == nullptr)
        return nullptr;
    const int n = polyline->m_count;
    if (k <= 1 || k >= n) {
        MessageBeep(0);
        return nullptr;
    }
    CDrawingBase* doc = polyline->m_doc;
    // The tail is copied before the first piece is cut, because AttachPoints releases the array it
    // comes from. With n = 5 and k = 3, the second piece takes vertices 2 to 4 and the first keeps
    // 0 to 2, so vertex 2 is in both.
    CMyObj* second = NewObjectWithPoints(kPoly, Ccmplx(), doc, polyline->m_pts + (k - 1), n - k + 1);
    if (second == nullptr)
        return nullptr;
    // The first piece gives back the long polyline's room.
    if (!polyline->AttachPoints(polyline->m_pts, k)) {
        // The second piece is not in the document yet, so deleting it is enough to undo the split.
        second->Delete();
        return nullptr;
    }
    polyline->RecalcExtent();
    // It joins the document before its kind is normalised, since that may replace it there by a
    // segment or an angle.
    if (doc != nullptr)
        doc->AddObject(second);
    second->Update(false);
    NormalisePolylineKind(static_cast<CPoly*>(second));
    return NormalisePolylineKind(polyline);
}

CPoly* OpenPolygonAt(CPolyClos* polygon, int k)
{
    if (polygon == nullptr)
        return nullptr;
    const int n = polygon->m_count;
    if (k < 1 || k > n)
        return nullptr;
    std::vector<Ccmplx> ring;
    // The loop runs to n inclusive, so the starting vertex is repeated at the end and no side is
    // lost: n = 4 and k = 3 give vertices 2, 3, 0, 1, 2.
    for (int i = 0; i <= n; ++i)
        ring.push_back(polygon->m_pts[(k - 1 + i) % n]);
    CDrawingBase* doc = polygon->m_doc;
    CMyObj* opened = NewObjectWithPoints(kPoly, Ccmplx(), doc, ring.data(), n + 1);
    auto* poly = dynamic_cast<CPoly*>(opened);
    if (poly == nullptr) {
        if (opened != nullptr)
            opened->Delete();
        return nullptr;
    }
    ReplaceInDocument(polygon, poly);
    return poly;
}
