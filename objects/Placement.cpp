/*
 * Places objects relative to each other by reading their device rectangles, choosing a target
 * corner there and moving them by the matching world vector. AlignObjectBelow is the basic step;
 * the stacking functions apply it along the snapshot that VisibleListObjects takes of a list.
 * Rectangles are read afresh for each step, so an object lines up with its neighbour's new place,
 * and the order of the moves matters. The search functions compare rectangles or probe with hit
 * tests and move nothing, while the fitting functions work on a whole frame.
 */
#include "objects/Placement.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/RealFunctions.h"
#include "core/Tolerance.h"
#include "core/WorldHelpers.h"
#include "objects/DrawingBase.h"
#include "objects/HigherClasses.h"
#include "objects/KindTests.h"
#include "objects/ObjectLists.h"
#include "objects/ShapeObj.h"

namespace {

// The longest walk down a column: far beyond any drawing, so the walk ends
// even where a probe step of one pixel meets a very tall object.
constexpr int kMaxColumnSteps = 100000;

CRect ScreenRectOf(CMyObj* obj)
{
    CRect r;
    obj->GetScreenRect(&r);
    return r;
}

// Stricter than the test in LowestListObject and FindListObjectOf, which look at IsHidden alone.
bool IsShownInDocument(const CMyObj* obj) { return !obj->IsHidden() && !obj->IsSuppressed(); }

std::vector<CMyObj*> VisibleListObjects(CObList& list)
{
    std::vector<CMyObj*> out;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        auto* obj = dynamic_cast<CMyObj*>(list.GetNext(pos));
        if (obj != nullptr && IsListLikeObject(obj) && IsShownInDocument(obj))
            out.push_back(obj);
    }
    return out;
}

// Update runs on both sides of the move, once with the old position in force and once with the new
// one.
void MoveAndRedraw(CMyObj* obj, const Ccmplx& v)
{
    obj->Update(false);
    obj->Translate(v);
    obj->Update(false);
}

bool ListContains(CObList& list, const CMyObj* obj)
{
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        if (list.GetNext(pos) == obj)
            return true;
    return false;
}

} // namespace

bool AlignObjectBelow(CMyObj* obj, CMyObj* ref, bool onlyWhenClose, bool toTheRight)
{
    if (obj == nullptr || ref == nullptr)
        return false;
    const CRect own = ScreenRectOf(obj);
    const CRect target = ScreenRectOf(ref);
    const CPoint s(own.left, own.top);
    const CPoint t = toTheRight ? CPoint(target.right, target.top) : CPoint(target.left, target.bottom);
    if (onlyWhenClose && !AreScreenPointsClose(s.x, s.y, t.x, t.y))
        return false;
    // The difference of two converted points is a pure displacement, so the origin of the view
    // mapping drops out. From top-left (10, 20) to a target at (100, 80) the object moves by the
    // world equivalent of 90 pixels right and 60 down.
    MoveAndRedraw(obj, DeviceToWorld(t.x, t.y) - DeviceToWorld(s.x, s.y));
    return true;
}

void AlignListUnder(CObList& list, CMyObj* ref)
{
    auto* first = list.IsEmpty() ? nullptr : dynamic_cast<CMyObj*>(list.GetHead());
    if (first == nullptr || ref == nullptr)
        return;
    const CRect from = ScreenRectOf(first);
    const CRect to = ScreenRectOf(ref);
    // Computed once, before anything moves: the first object moves too, and a vector taken again
    // inside the loop would differ for the rest.
    const Ccmplx v = DeviceToWorld(to.left, to.bottom) - DeviceToWorld(from.left, from.top);
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        if (auto* obj = dynamic_cast<CMyObj*>(list.GetNext(pos)))
            MoveAndRedraw(obj, v);
}

// With a null first, the first visible object stays where it is and the column hangs from it.
void StackListObjects(CObList& list, CMyObj* first)
{
    CMyObj* previous = first;
    for (CMyObj* obj : VisibleListObjects(list)) {
        if (previous != nullptr)
            AlignObjectBelow(obj, previous, false, false);
        previous = obj;
    }
}

void StackListObjectsFrom(CObList& list, int perRow, CMyObj* ref)
{
    if (perRow < 1)
        perRow = 1;
    const std::vector<CMyObj*> objects = VisibleListObjects(list);
    CMyObj* rowStart = nullptr;
    for (size_t c = 0; c < objects.size(); ++c) {
        CMyObj* obj = objects[c];
        if (c == 0) {
            if (ref != nullptr)
                AlignObjectBelow(obj, ref, false, false);
            rowStart = obj;
        } else if (c % static_cast<size_t>(perRow) > 0) {
            // With perRow 3, objects 1 and 2 go to the right of 0 and 1, object 3 goes below 0 and
            // starts the next row, and object 6 goes below 3. A row's height is thus set by its
            // first object alone. With perRow 1 the remainder is 0 for each object, which gives a
            // column.
            AlignObjectBelow(obj, objects[c - 1], false, true);
        } else {
            AlignObjectBelow(obj, rowStart, false, false);
            rowStart = obj;
        }
    }
}

void AlignBelowNthListObject(CMyObj* obj, int n)
{
    if (obj == nullptr || n < 1 || !CDrawingBase::IsLiveDocument(obj->m_doc))
        return;
    // obj counts where it stands: a box just made is the first from the top,
    // so n = 2 is the box made before it.
    const std::vector<CMyObj*> objects = VisibleListObjects(obj->m_doc->m_objects);
    if (static_cast<size_t>(n) > objects.size())
        return;
    // The vector is in drawing order, so the count runs back from its end: of 5 boxes, n = 2 takes
    // index 3.
    CMyObj* ref = objects[objects.size() - static_cast<size_t>(n)];
    // An object is never put below itself.
    if (ref != obj)
        AlignObjectBelow(obj, ref, false, false);
}

CMyObj* LastObjectOfColumnBelow(CMyObj* obj)
{
    if (obj == nullptr || !CDrawingBase::IsLiveDocument(obj->m_doc))
        return obj;
    const CRect r = ScreenRectOf(obj);
    // At least 1, so the probe moves on even from a flat object.
    const int h = SaturatedAbs(r.Height()) < 1 ? 1 : SaturatedAbs(r.Height());
    CObList visible;
    obj->m_doc->CollectVisibleObjects(&visible);
    // The probe starts at half height, h pixels in from the left edge, and goes down by h before
    // each test. For a box at left 50, top 100 and height 20 it starts at (70, 110) and first
    // tests at device y 130.
    Ccmplx probe = DeviceToWorld(SaturatedAdd(r.left, h), SaturatedAdd(r.top, h / 2));
    double step = 0;
    PixelsToWorldLength(h, &step);
    CMyObj* last = obj;
    for (int k = 0; k < kMaxColumnSteps; ++k) {
        // World y grows upwards, device y downwards, so going down the screen means subtracting.
        probe.y -= step;
        CMyObj* hit = nullptr;
        for (POSITION pos = visible.GetHeadPosition(); pos != nullptr && hit == nullptr;) {
            auto* candidate = dynamic_cast<CMyObj*>(visible.GetNext(pos));
            if (candidate != nullptr && candidate->HitTest(probe, s_pixelTolerance) >= 0)
                hit = candidate;
        }
        // The first probe that meets nothing ends the column, so objects beyond such a gap are not
        // reached.
        if (hit == nullptr)
            break;
        last = hit;
    }
    return last;
}

CMyObj* LowestListObject(CObList& list)
{
    CMyObj* lowest = nullptr;
    int lowestTop = 0;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        auto* obj = dynamic_cast<CMyObj*>(list.GetNext(pos));
        if (obj == nullptr || !IsListLikeObject(obj) || obj->IsHidden())
            continue;
        const int top = ScreenRectOf(obj).top;
        // A larger device top is lower on the screen. Of equal tops the first in the list stays.
        if (top > 0 && top > lowestTop) {
            lowestTop = top;
            lowest = obj;
        }
    }
    return lowest;
}

CMyObj* FindListObjectOf(CObList& list, CObList& sel)
{
    auto* first = sel.IsEmpty() ? nullptr : dynamic_cast<CMyObj*>(sel.GetHead());
    if (first == nullptr)
        return nullptr;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        // The argument order of RectsAdjacent matters: it compares the top of its first argument
        // with the bottom of its second, so obj is the box above.
        auto* obj = dynamic_cast<CMyObj*>(list.GetNext(pos));
        if (obj != nullptr && IsListLikeObject(obj) && !obj->IsHidden() && !ListContains(sel, obj) &&
            RectsAdjacent(first, obj))
            return obj;
    }
    return nullptr;
}

bool RectsAdjacent(CMyObj* a, CMyObj* b)
{
    if (a == nullptr || b == nullptr)
        return false;
    const CRect ra = ScreenRectOf(a);
    const CRect rb = ScreenRectOf(b);
    return AreScreenPointsClose(ra.left, ra.top, rb.left, rb.bottom);
}

void FitRectToRatio(const CRect& area, const double& ratio, CRect* out)
{
    const int h = area.Height();
    const int w = area.Width();
    // A ratio steeper than the area's fills the height, any other fills the width. In an area 200
    // wide and 100 high, ratio 1 exceeds 0.5 and gives width 100 with a margin of 50 on each side;
    // ratio 0.25 gives height 50 with margins of 25 above and below.
    if (ratio > static_cast<double>(h) / static_cast<double>(w)) {
        out->top = area.top;
        out->bottom = area.bottom;
        const int width = TruncateToInt(h / ratio);
        out->left = (w - width) / 2 + area.left;
        out->right = out->left + width;
    } else {
        out->left = area.left;
        out->right = area.right;
        const int height = TruncateToInt(w * ratio);
        out->top = (h - height) / 2 + area.top;
        out->bottom = out->top + height;
    }
}

void FitRectAspect(const CRect& area, const CRect& model, CRect* out)
{
    const double ratio = static_cast<double>(model.Height()) / static_cast<double>(model.Width());
    FitRectToRatio(area, ratio, out);
}

void FitObjectIntoFrame(CMyObj* obj, CMyObj* ref)
{
    if (obj == nullptr || ref == nullptr)
        return;
    const Ccmplx centre = 0.5 * (ref->m_a + ref->m_b);
    // Centring comes first, so that the scaling about centre below leaves the object centred.
    obj->Translate(centre - 0.5 * (obj->m_a + obj->m_b));
    if (obj->IsKindOf(RUNTIME_CLASS(CShapeObj))) {
        const CRect own = ScreenRectOf(obj);
        const double ratio = std::abs(static_cast<double>(own.Height()) / static_cast<double>(own.Width()));
        CRect fit;
        FitRectToRatio(ScreenRectOf(ref), ratio, &fit);
        Ccmplx topLeft;
        Ccmplx bottomRight;
        RectToWorldCorners(fit, topLeft, bottomRight);
        const double newWidth = std::fabs(bottomRight.x - topLeft.x);
        const double oldWidth = std::fabs(obj->m_b.x - obj->m_a.x);
        // One factor serves both directions, which keeps the proportions: world width 4 fitted to
        // 2 scales by 0.5. An object without width is centred but not scaled.
        if (oldWidth > 0)
            obj->Scale(centre, newWidth / oldWidth);
        obj->RecalcExtent();
        return;
    }
    if (IsOfHigherClass(obj, HigherClass::Text)) {
        RectToWorldRect(ScreenRectOf(ref), obj->m_a, obj->m_b);
        return;
    }
    obj->m_a = ref->m_a;
    obj->m_b = ref->m_b;
}
