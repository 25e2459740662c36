// Drawing, device rectangles, selection grips, information rows, program
// text and EPS of the multi-component curves: each component as one path.
#include <algorithm>

#include "core/ListRows.h"
#include "core/WorldHelpers.h"
#include "core/WorldRect.h"
#include "core/CmplxPointArrays.h"
#include "core/CmplxRect.h"
#include "figures/MultiPoly.h"
#include "figures/HoverOutline.h"
#include "objects/DefaultStyles.h"
#include "objects/Eps.h"
#include "objects/ProgramText.h"
#include "objects/SelectionGrip.h"
#include "platform/DC.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"

namespace {

// Counts points, not pixels, so the spacing of the grips follows the sampling of the curve.
constexpr int kGripStep = 20;

void DrawCompo(CDC* dc, const Compo& c)
{
    // One point makes no stroke, and the drawing calls below read the array without a further
    // check.
    if (c.m_count < 2 || c.m_points == nullptr)
        return;
    if (c.IsClosed())
        DrawPolygonFilled(c.m_points, dc, c.m_count);
    else
        DrawPolylinePath(c.m_points, dc, c.m_count);
}

} // namespace

void CMultiPoly::Draw(CDC* dc)
{
    const int restoreMode = SelectDrawMode(dc);
    const int saved = BeginClip(dc);
    // The hover outline goes down first, so that the curve's own stroke and fill lie over it.
    DrawHoverOutline(*this, dc, [&] {
        for (int i = 0; i < GetCompoCount(); ++i)
            DrawCompo(dc, *GetCompo(i));
    });
    // The stock null objects stay in use where the curve has no frame or no fill, so DrawCompo
    // needs no cases of its own. If a wanted pen or brush can't be created, the components are
    // skipped but the clip and draw mode are still put back.
    CPen pen = CPen::Stock(NULL_PEN);
    CBrush brush = CBrush::Stock(NULL_BRUSH);
    if ((m_hasFrame == 0 || pen.CreatePenIndirect(&m_pen)) && (m_hasFill == 0 || brush.CreateBrushIndirect(&m_brush))) {
        const CPen oldPen = dc->SelectObject(pen);
        const CBrush oldBrush = dc->SelectObject(brush);
        for (int i = 0; i < GetCompoCount(); ++i)
            DrawCompo(dc, *GetCompo(i));
        // The old objects return to the context before pen and brush leave scope, since GDI can't
        // delete an object that is still selected.
        dc->SelectObject(oldBrush);
        dc->SelectObject(oldPen);
    }
    if (saved != 0)
        dc->RestoreDC(saved);
    // This follows RestoreDC because restoring a saved state also brings back the draw mode held
    // in it, which would undo an earlier reset.
    dc->SetROP2(restoreMode);
}

void CMultiPoly::DrawHighlight(CDC* /*dc*/, bool /*closed*/) {}

void CMultiPoly::DrawSelection(CDC* dc)
{
    for (int i = 0; i < GetCompoCount(); ++i) {
        const Compo* c = GetCompo(i);
        if (c->m_points == nullptr)
            continue;
        for (int k = 0; k < c->m_count; k += kGripStep)
            DrawSelectionGrip(dc, c->m_points[k]);
        const int last = c->m_count - 1;
        // An open component also gets a grip at its end unless the loop has just put one there:
        // with 45 points the grips are at 0, 20, 40 and 44, with 41 points at 0, 20 and 40.
        if (!c->IsClosed() && last > 0 && last % kGripStep != 0)
            DrawSelectionGrip(dc, c->m_points[last]);
    }
}

// Unites the device boxes of the components that have bounds, and as a side effect resets m_a and
// m_b to the world corners of that union. With no such component the base class answers instead.
CRect* CMultiPoly::GetScreenRect(CRect* out)
{
    bool any = false;
    CRect all;
    for (int i = 0; i < GetCompoCount(); ++i) {
        Ccmplx tl;
        Ccmplx br;
        if (!GetCompoBounds(i, tl, br))
            continue;
        CRect r = WorldRectToDevice(tl, br);
        // A vertical or horizontal component has a box of no width or height, which UnionRect
        // would ignore as empty; one extra pixel keeps it in the union.
        if (r.right == r.left)
            ++r.right;
        if (r.bottom == r.top)
            ++r.bottom;
        if (any)
            all.UnionRect(all, r);
        else
            all = r;
        any = true;
    }
    if (!any)
        return CMyObj::GetScreenRect(out);
    *out = all;
    RectToWorldCorners(all, m_a, m_b);
    return out;
}

CRect* CMultiPoly::GetBoundingRect(CRect* out)
{
    GetScreenRect(out);
    // The margin covers the half of the pen that lies outside the curve, and is at least 4: width
    // 3 gives 4, width 10 gives 5 + 1 = 6. It widens only out, not m_a and m_b.
    const int half = m_pen.lopnWidth.x / 2;
    out->InflateRect(half >= 4 ? half + 1 : 4);
    return out;
}

// Returns the number of rows added, not the length of the list, which may already hold rows.
int CMultiPoly::GetInfo(CStringArray& list)
{
    const int before = list.GetSize();
    CMyObj::GetInfo(list);
    AddColorInfo(list);
    AddPenInfo(list);
    list.Add(ListHeadingText("ADINFO"));
    list.Add(ListRowIntText("NrOfComp/nts ", ':', GetCompoCount()));
    list.Add(ListRowIntText("NrCompoPts ", ':', s_nrCompoPts));
    list.Add(ListRowDoubleText("InterStep ", ':', 0.05));
    list.Add(ListRowDoubleText("InterGap ", ':', m_interGap));
    const CString format = LoadResString(kPointRowLabelText);
    for (int i = 0; i < GetCompoCount(); ++i) {
        const Compo* c = GetCompo(i);
        CString title;
        title.Format("COMPO-%d", i + 1);
        list.Add(ListHeadingText(title));
        list.Add(ListRowIntText("Closed ", ':', c->m_closed));
        list.Add(ListRowIntText("NumPnts ", ':', c->m_count));
        list.Add(ListRowIntText("NumAllocPnts ", ':', c->m_capacity));
        // Points are numbered from 0 here, while the component titles above start at 1.
        for (int k = 0; k < c->m_count; ++k) {
            CString label;
            label.Format(format, k);
            list.Add(ListRowDoubleText(label + " x", '=', c->m_points[k].x));
            list.Add(ListRowDoubleText(label + " y", '=', c->m_points[k].y));
        }
    }
    return list.GetSize() - before;
}

void CMultiPoly::WriteCode(CScrGenData* writer, CString& name, CString& text)
{
    // The points are written only for a movable curve; the style and fill colour follow in either
    // case.
    if (IsMovable()) {
        for (int i = 0; i < GetCompoCount(); ++i) {
            const Compo* c = GetCompo(i);
            AppendSetPointList(writer, name, c->m_points, c->m_count, text);
        }
    }
    WriteStyleCode(name, *GetDefaultStyle2(), text);
    WriteFillColorCode(name, *GetDefaultStyle2(), text);
}

void CMultiPoly::WriteEps(CEps* eps)
{
    if (eps == nullptr)
        return;
    ShapeStyle style;
    GetStyle(&style);
    eps->SetPen(style);
    // One clip spans all components, so it is closed once, after the loop.
    const bool clipped = WriteEpsClip(eps);
    for (int i = 0; i < GetCompoCount(); ++i) {
        const Compo* c = GetCompo(i);
        // Every component's stroke closes its own dash group.
        if (i > 0)
            eps->SetDash(style.m_pen);
        eps->WriteClosedPolygon(c->m_points, c->m_count, c->m_closed);
        eps->FillAndStroke(style);
    }
    EndEpsClipIf(eps, clipped);
}
