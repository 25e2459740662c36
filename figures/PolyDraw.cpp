// Drawing, selection marks, information rows, program text and EPS of the
// polylines and closed polygons.
#include <cmath>

#include "core/Dms.h"
#include "core/ListRows.h"
#include "core/CmplxAdvance.h"
#include "core/CmplxPointArrays.h"
#include "figures/Poly.h"
#include "objects/DefaultStyles.h"
#include "objects/Eps.h"
#include "objects/SelectionGrip.h"
#include "platform/DC.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"

namespace {

// Polylines of this many vertices or more mark every tenth one only.
constexpr int kMarkEveryVertexUpTo = 9;
constexpr int kMarkStep = 10;

// The rows of a polyline after the shape's; closed reads it as a polygon.
void AddPolylineRows(CStringArray& list, const Ccmplx* p, int n, int capacity, bool closed)
{
    list.Add(ListHeadingText("ADINFO"));
    list.Add(ListRowIntText("NAllocPnts ", ':', capacity));
    list.Add(ListRowStringText("Open/Clos ", ':', closed ? "Closed" : "Open"));

    list.Add(ListHeadingText("SIDES"));
    const CString sideFormat = LoadResString(kSideRowText);
    const int sides = closed ? n : n - 1;
    for (int i = 0; i < sides; ++i) {
        CString label;
        label.Format(sideFormat, i);
        list.Add(ListRowDoubleText(label, ':', p[i].Distance(p[(i + 1) % n])));
    }

    if (closed || n >= 3) {
        list.Add(ListHeadingText("ANGLES"));
        const CString angleFormat = LoadResString(kAngleRowText);
        // An angle needs a neighbour on both sides, so an open polyline skips its two end
        // vertices: with n = 5 the rows are for vertices 1 to 3, while a closed polygon gives 0 to
        // 4.
        const int first = closed ? 0 : 1;
        const int last = closed ? n - 1 : n - 2;
        for (int i = first; i <= last; ++i) {
            // The arms go to the next and the previous vertex. Adding n before taking 1 away keeps
            // the index from going negative: for i = 0 and n = 5 the previous vertex is 4. The
            // sign is dropped in the row below, so the direction of turning does not show.
            const double angle = OrientedAngle(p[i], p[(i + 1) % n], p[(i + n - 1) % n], true);
            CString row;
            row.Format(angleFormat, i);
            list.Add(row + FormatAngleWithDms(std::fabs(angle), 3));
        }
    }
}

// The vertices as one path (closed = 1 joins the last to the first) inside
// the figure's clip.
void WriteEpsPolyOutline(CPoly& poly, CEps* eps, int closed)
{
    if (eps == nullptr)
        return;
    eps->SetPen(poly);
    // The result is kept for EndEpsClipIf, which has to come after the path is filled and stroked.
    const bool clipped = poly.WriteEpsClip(eps);
    eps->WriteClosedPolygon(poly.m_pts, poly.m_count, closed);
    eps->FillAndStroke(poly);
    EndEpsClipIf(eps, clipped);
}

} // namespace

int CPoly::GetInfo(CStringArray& list)
{
    // The list may hold rows already, so the result is the difference: 12 rows before and 30 after
    // give 18.
    const int before = list.GetSize();
    CShapeObj::GetInfo(list);
    if (m_pts != nullptr && m_count > 0)
        AddPolylineRows(list, m_pts, m_count, m_capacity, false);
    if (m_count >= 2) {
        list.Add(ListHeadingText("PERIMETER"));
        list.Add(ListRowDoubleText("Perimeter ", ':', GetPerimeter()));
    }
    return list.GetSize() - before;
}

int CPolyClos::GetInfo(CStringArray& list)
{
    const int before = list.GetSize();
    CShapeObj::GetInfo(list);
    if (m_pts != nullptr && m_count > 0)
        AddPolylineRows(list, m_pts, m_count, m_capacity, true);
    list.Add(ListHeadingText("PERIM-AREA"));
    list.Add(ListRowDoubleText("Perimeter ", ':', GetPerimeter()));
    list.Add(ListRowDoubleText("Area ", ':', GetArea()));
    return list.GetSize() - before;
}

void CPolyClos::WriteCode(CScrGenData* writer, CString& name, CString& text)
{
    CShapeObj::WriteCode(writer, name, text);
    WriteFillColorCode(name, *GetDefaultStyle2(), text);
}

void CPoly::Draw(CDC* dc)
{
    if (m_count < 2 || m_pts == nullptr)
        return;
    const int restoreMode = SelectDrawMode(dc);
    DrawHighlight(dc, false);
    CPen pen = CPen::Stock(NULL_PEN);
    // Without a frame the null stock pen stays, and the path leaves no line. When the pen can't be
    // made, the drawing mode chosen above still has to be put back before leaving.
    if (m_hasFrame != 0 && !pen.CreatePenIndirect(&m_pen)) {
        dc->SetROP2(restoreMode);
        return;
    }
    const CPen oldPen = dc->SelectObject(pen);
    DrawPolylinePath(m_pts, dc, m_count);
    // The old pen goes back in before the local one leaves scope, so that dc never keeps a
    // destroyed pen.
    dc->SelectObject(oldPen);
    dc->SetROP2(restoreMode);
}

void CPolyClos::Draw(CDC* dc)
{
    // The shape's drawing of a closed polygon, its hover outline included.
    if (m_count >= 2 && m_pts != nullptr)
        CShapeObj::Draw(dc);
}

void CPoly::DrawSelection(CDC* dc)
{
    // Up to 9 vertices the shape's own marking does the work. Beyond that the marks start at
    // vertex 0: 10 vertices get a single grip, 25 get grips at 0, 10 and 20.
    if (m_count <= kMarkEveryVertexUpTo) {
        CShapeObj::DrawSelection(dc);
        return;
    }
    for (int i = 0; i < m_count; i += kMarkStep) {
        DrawSelectionGrip(dc, m_pts[i]);
    }
}

void CPoly::WriteEps(CEps* eps) { WriteEpsPolyOutline(*this, eps, 0); }

void CPolyClos::WriteEps(CEps* eps) { WriteEpsPolyOutline(*this, eps, 1); }
