// Drawing, selection marks, information rows, program text, EPS and the
// file record of the Bezier curves.
#include <vector>

#include "core/ListRows.h"
#include "core/CmplxPointArrays.h"
#include "figures/Bezier.h"
#include "figures/OutlineParts.h"
#include "objects/DefaultStyles.h"
#include "objects/Eps.h"
#include "objects/SelectionGrip.h"
#include "figures/ArchiveField.h"
#include "platform/Archive.h"
#include "platform/DC.h"

namespace {

// Values missing at the end of the list become empty ones, so the fixed indices used by the
// callers are in range. Surplus values are left in place.
void PadValues(CVec<CVnt>& values, int n)
{
    while (values.GetCount() < n)
        values.Add(CVnt());
}

} // namespace

void CBezObj::DrawCurve(CDC* dc)
{
    if (m_count < 4 || m_pts == nullptr)
        return;
    // A closed curve needs its first point again at the end: 6 stored points become 7, which is
    // two whole segments.
    const int n = m_count + (m_closed != 0 ? 1 : 0);
    std::vector<POINT> device(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const CPoint p = WorldToDevicePoint(m_pts[i < m_count ? i : 0]);
        device[static_cast<size_t>(i)] = POINT{p.x, p.y};
    }
    // The device primitive takes whole segments only.
    const int usable = 1 + 3 * ((n - 1) / 3);
    dc->BeginPath();
    dc->PolyBezier(device.data(), usable);
    // The end already lies on the start, but only closing the figure makes the pen join the two
    // there instead of drawing two line ends.
    if (m_closed != 0)
        dc->CloseFigure();
    EndPathAndPaint(dc, m_closed != 0);
}

void CBezQuad::DrawCurve(CDC* dc)
{
    if (m_count < 3 || m_pts == nullptr)
        return;
    DrawQuadSplinePath(dc, m_pts, m_count, pointCount, m_closed != 0);
}

void CBezObj::Draw(CDC* dc)
{
    const int restoreMode = SelectDrawMode(dc);
    // The style holder has to live until DrawCurve returns, since DrawCurve paints with the pen
    // and brush selected in the device context.
    const CShapeStyleScope style(*this, dc, restoreMode);
    if (style.Selected())
        DrawCurve(dc);
}

// Sides 0-1 and 2-3 tie a handle to its anchor and are drawn; side 1-2 would run between two
// handles and is left out.
bool CBezObj::JoinsControlPoints(int i) const { return i % 3 != 1; }

bool CBezQuad::JoinsControlPoints(int /*i*/) const { return true; }

void CBezObj::DrawSelection(CDC* dc)
{
    if (m_pts == nullptr)
        return;
    const CPen oldPen = dc->SelectObject(CPen::Stock(BLACK_PEN));
    // In this mode drawing the same lines a second time restores the pixels beneath, so a repeated
    // call removes them.
    const int oldRop = dc->SetROP2(R2_NOTXORPEN);
    for (int i = 0; i + 1 < m_count; ++i) {
        if (!JoinsControlPoints(i))
            continue;
        const Ccmplx side[2] = {m_pts[i], m_pts[i + 1]};
        DrawSegmentScreen(dc, side);
    }
    // The loop above ends at the last stored point, so the side back to point 0 is drawn
    // separately.
    if (m_closed != 0 && m_count > 1) {
        const Ccmplx side[2] = {m_pts[m_count - 1], m_pts[0]};
        DrawSegmentScreen(dc, side);
    }
    // The former mode is put back before the grips are drawn, so they do not inherit the inverting
    // mode of the lines.
    dc->SetROP2(oldRop);
    dc->SelectObject(oldPen);
    for (int i = 0; i < m_count; ++i)
        DrawSelectionGrip(dc, m_pts[i]);
}

// --- Information and program text ------------------------------------------------------------

int CBezObj::GetInfo(CStringArray& list)
{
    // The rows are counted by the growth of the list, which includes the base class's rows and the
    // heading whatever the base call returns.
    const int before = list.GetSize();
    CShapeObj::GetInfo(list);
    list.Add(ListHeadingText("BEZIER-TRIM-CONST"));
    list.Add(ListRowIntText("iLast ", ':', iLast));
    list.Add(ListRowDoubleText("tLast ", ':', tLast));
    list.Add(ListRowDoubleText("cxLast  x", ':', cxLast.x));
    list.Add(ListRowDoubleText("cxLast  y", ':', cxLast.y));
    return list.GetSize() - before;
}

int CBezQuad::GetInfo(CStringArray& list)
{
    const int before = list.GetSize();
    CBezObj::GetInfo(list);
    list.Add(ListRowIntText("pointCount ", ':', pointCount));
    return list.GetSize() - before;
}

void CBezObj::WriteCode(CScrGenData* writer, CString& name, CString& text)
{
    CShapeObj::WriteCode(writer, name, text);
    WriteFillColorCode(name, *GetDefaultStyle2(), text);
    // The order of the values must match SetParameters: closed flag, iLast, tLast, then x and y of
    // cxLast. Each 3 is the precision taken by the asterisk that follows, so the text keeps three
    // decimals.
    text.AppendFormat("  ObjectParameters( %d , %d,  %.*f , %.*f , %.*f );\r\n", m_closed, iLast, 3, tLast, 3,
                      cxLast.x, 3, cxLast.y);
}

void CBezQuad::WriteCode(CScrGenData* writer, CString& name, CString& text)
{
    // Calls CShapeObj directly, because CBezObj::WriteCode would add an ObjectParameters line of
    // its own with only five values.
    CShapeObj::WriteCode(writer, name, text);
    WriteFillColorCode(name, *GetDefaultStyle2(), text);
    text.AppendFormat("  ObjectParameters( %d , %d,  %.*f , %.*f , %.*f , %d );\r\n", m_closed, iLast, 3, tLast,
                      3, cxLast.x, 3, cxLast.y, pointCount);
}

void CBezObj::SetParameters(CVec<CVnt>& values)
{
    PadValues(values, 5);
    m_closed = values[0].GetInt();
    iLast = values[1].GetInt();
    tLast = values[2].GetReal();
    cxLast = Ccmplx(values[3].GetReal(), values[4].GetReal());
}

void CBezQuad::SetParameters(CVec<CVnt>& values)
{
    // Padding to six comes first, because the base call only guarantees the five values that it
    // reads.
    PadValues(values, 6);
    CBezObj::SetParameters(values);
    pointCount = values[5].GetInt();
}

// --- EPS ----------------------------------------------------------------------------------------

void CBezObj::WriteEps(CEps* eps)
{
    if (eps == nullptr || m_pts == nullptr || m_count < 1)
        return;
    ShapeStyle style;
    GetStyle(&style);
    eps->SetPen(style);
    // Copied so that the closing point can be appended without changing the shape's own array.
    std::vector<Ccmplx> points(m_pts, m_pts + m_count);
    if (m_closed != 0)
        points.push_back(m_pts[0]);
    eps->WriteClosedBezier(points.data(), static_cast<int>(points.size()), m_closed);
    eps->FillAndStroke(style);
}

void CBezQuad::WriteEps(CEps* eps)
{
    if (eps == nullptr || m_pts == nullptr || m_count < 3)
        return;
    ShapeStyle style;
    GetStyle(&style);
    eps->SetPen(style);
    // The first arc begins at this midpoint, not at control point 0. On a closed spline the last
    // arc ends here again.
    const Ccmplx start = 0.5 * (m_pts[0] + m_pts[1]);
    eps->WriteMoveTo(start.x, start.y);
    for (int i = 0; i < GetSegmentCount(); ++i) {
        Ccmplx p[3];
        GetSegment(i, p);
        const Ccmplx arc[3] = {0.5 * (p[0] + p[1]), p[1], 0.5 * (p[1] + p[2])};
        eps->WriteOpenBezier(arc, pointCount);
    }
    eps->FillAndStroke(style);
}

// --- File record --------------------------------------------------------------------------------

void CBezObj::Serialize(CArchive& ar)
{
    CShapeObj::Serialize(ar);
    if (ar.IsStoring()) {
        // The flag takes 16 bits in the file although the field is an int. The reading below must
        // follow the same order and widths.
        ar << static_cast<WORD>(m_closed) << iLast << tLast << cxLast;
        return;
    }
    WORD closed = 0;
    ar >> closed >> iLast >> tLast >> cxLast;
    // Brought to exactly 0 or 1, because GetSegmentCount adds m_closed to the number of points.
    m_closed = closed != 0 ? 1 : 0;
}

void CBezQuad::Serialize(CArchive& ar)
{
    CBezObj::Serialize(ar);
    SerializeField(ar, pointCount);
}
