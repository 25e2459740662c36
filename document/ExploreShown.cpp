/*
 * Shows a study result as ordinary objects of the drawing and reuses them for the next result.
 * Each Show method looks up its slot's object by identity: a missing one is created and
 * remembered, a live one is moved. A move is framed by refreshes, before it for the old place and
 * after it for the new one. DeleteShown removes the objects and empties their slots, except where
 * something depends on them.
 */
#include "document/ExploreShown.h"

#include "core/KindIds.h"
#include "core/CmplxElementary.h"
#include "core/UnitFrame.h"
#include "figures/Circle.h"
#include "figures/Point.h"
#include "objects/DrawingBase.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "objects/ShapeObj.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"

namespace {

constexpr int kCircleColourIndex = 9;
constexpr int kCirclePenWidth = 2;
constexpr int kPolygonColourIndex = 9;
constexpr int kPolygonPenWidth = 2;

void SetLook(CMyObj* obj, int colourIndex, int penWidth)
{
    // An object that is not a CShapeObj keeps the look it has.
    if (auto* shape = dynamic_cast<CShapeObj*>(obj)) {
        shape->SetFrameColorIndex(colourIndex);
        shape->SetThickness(penWidth);
    }
}

} // namespace

CMyObj* CExploreShown::Find(const CDrawingBase* doc, Slot slot) const
{
    // A null doc finds nothing, which the callers rely on before they use doc. A stale identity
    // stays in the slot until a new object replaces it.
    return doc != nullptr ? FindByIdentity(doc->m_objects, m_identity[slot]) : nullptr;
}

void CExploreShown::Remember(Slot slot, const CMyObj* obj) { m_identity[slot] = obj != nullptr ? obj->GetIdentity() : 0; }

bool CExploreShown::ShowPoint(CDrawingBase* doc, Slot slot, const Ccmplx& p)
{
    CMyObj* obj = Find(doc, slot);
    if (obj == nullptr) {
        obj = CreateObjectAndRefresh(kPoint, &p);
        if (obj == nullptr)
            return false;
        // The study style is set only on creation; a reused point keeps its present look.
        if (auto* point = dynamic_cast<CPointObj*>(obj))
            point->SetStudyStyle();
        obj->AddToDocument();
        Remember(slot, obj);
    } else {
        // Called before the move, while the object still has its old extent, so that the old place
        // is redrawn as well.
        obj->Update(false);
        CPointObj::MoveTo(obj, p);
    }
    obj->RecalcExtent();
    obj->Update(false);
    return true;
}

bool CExploreShown::MakeShown(Slot slot, int kind, const Ccmplx* points, int count, int colourIndex, int penWidth)
{
    CMyObj* obj = CreateShapeWithPoints(kind, points, count);
    if (obj == nullptr)
        return false;
    // The caller gets only a bool, so the slot's identity is what leads later calls back to this
    // object.
    Remember(slot, obj);
    SetLook(obj, colourIndex, penWidth);
    obj->Update(false);
    return true;
}

bool CExploreShown::ShowTwoPointShape(CDrawingBase* doc, Slot slot, int kind, const Ccmplx& a, const Ccmplx& b,
                                      int colourIndex, int penWidth)
{
    const Ccmplx points[2] = {a, b};
    CMyObj* obj = Find(doc, slot);
    if (obj == nullptr)
        return MakeShown(slot, kind, points, 2, colourIndex, penWidth);
    obj->Update(false);
    // The look is set again on reuse because the next result may pass another colour or width for
    // the same slot.
    SetLook(obj, colourIndex, penWidth);
    obj->SetPoints(points, 2);
    obj->RecalcExtent();
    obj->Update(false);
    return true;
}

bool CExploreShown::ShowLine(CDrawingBase* doc, Slot slot, const Ccmplx& a, const Ccmplx& b, int colourIndex,
                             int penWidth)
{
    return ShowTwoPointShape(doc, slot, kLine, a, b, colourIndex, penWidth);
}

bool CExploreShown::ShowSegment(CDrawingBase* doc, Slot slot, const Ccmplx& a, const Ccmplx& b, int colourIndex,
                                int penWidth)
{
    return ShowTwoPointShape(doc, slot, kSegment, a, b, colourIndex, penWidth);
}

bool CExploreShown::ShowCircle(CDrawingBase* doc, const Ccmplx through[3])
{
    CMyObj* obj = Find(doc, kCircleSlot);
    if (obj == nullptr) {
        // A copy, because collinear points are replaced below and the caller's array is const.
        Ccmplx points[3] = {through[0], through[1], through[2]};
        // Collinear for the points' own size: a small circle is no line.
        if (AreCollinearInOwnFrame(points)) {
            points[0] = Ccmplx(0, 0);
            points[1] = Ccmplx(1, 0);
            points[2] = Ccmplx(0, 1);
        }
        // The circle is created from the first two points only and then set through all three, so
        // the extent has to be recalculated afterwards.
        obj = CreateShapeWithPoints(kCircle, points, 2);
        if (obj == nullptr)
            return false;
        Remember(kCircleSlot, obj);
        if (auto* circle = dynamic_cast<CCircleObj*>(obj))
            circle->SetThroughThreePoints(points);
        SetLook(obj, kCircleColourIndex, kCirclePenWidth);
    } else {
        obj->Update(false);
        if (auto* circle = dynamic_cast<CCircleObj*>(obj))
            circle->SetThroughThreePoints(through);
    }
    obj->RecalcExtent();
    obj->Update(false);
    return true;
}

bool CExploreShown::ShowPolygon(CDrawingBase* doc, const Ccmplx vertices[6])
{
    CMyObj* obj = Find(doc, kPolygonSlot);
    if (obj == nullptr)
        return MakeShown(kPolygonSlot, kCloPoly, vertices, 6, kPolygonColourIndex, kPolygonPenWidth);
    obj->Update(false);
    obj->SetPoints(vertices, 6);
    obj->RecalcExtent();
    // The area to redraw is gathered after the move and widened by that of the dependants, which
    // UpdateDependents brings up to date with the moved polygon. The old place was already handled
    // by the Update above.
    CRect dirty;
    obj->GetScreenRect(&dirty);
    if (obj->m_scheme != nullptr) {
        CRect dependants;
        obj->m_scheme->UpdateDependents(&dependants, obj);
        dirty.UnionRect(dirty, dependants);
    }
    // doc is not null here, since Find returns an object only for a drawing that exists.
    doc->InvalidateInViews(dirty, FALSE);
    return true;
}

void CExploreShown::DeleteShown(CDrawingBase* doc)
{
    // Points, lines, circle, segments, polygon: the order in which the user
    // is told about those that stay.
    static constexpr Slot kOrder[kSlotCount] = {kPoint1,     kPoint2,  kLine1,    kLine2,    kLine3,      kLine4,
                                                kLine5,      kCircleSlot, kSegment1, kSegment2, kPolygonSlot};
    for (const Slot slot : kOrder) {
        CMyObj* obj = Find(doc, slot);
        if (obj == nullptr)
            continue;
        // A scheme on the object means that something was built on it. The object then stays and
        // so does its identity in the slot, so the next result moves it instead of making a second
        // one.
        if (obj->m_scheme != nullptr) {
            MessageBeep(0);
            MessageBoxString(kHasDependantsText);
            continue;
        }
        // The refresh must come before DeleteObject, after which obj may no longer be used.
        obj->Update(false);
        doc->DeleteObject(obj);
        // Zero marks the slot as empty, so the next Show call creates a new object.
        m_identity[slot] = 0;
    }
}
