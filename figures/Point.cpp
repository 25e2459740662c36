/*
 * Keeps a point as a circle whose mark size lives in inches in m_radius, is cut to whole pixels in
 * m_markPixels and becomes world units when an extent, a hit test or EPS output asks for it.
 * Whoever changes m_radius or the active resolution must bring m_markPixels in line, normally
 * through UpdatePixelSize. A change of zoom is picked up by RecalcExtent, which both rectangle
 * getters run first. The static defaults reach new points through SetAllPoints, and placing goes
 * through MoveTo, which also refits the box.
 */
#include "figures/Point.h"

#include <cmath>
#include <cstdlib>
#include <new>

#include "core/KindIds.h"
#include "core/KindNames.h"
#include "core/Tolerance.h"
#include "core/WorldHelpers.h"
#include "core/CmplxPointArrays.h"
#include "figures/FrameCoords.h"
#include "figures/HoverOutline.h"
#include "objects/ActiveResolution.h"
#include "objects/DefaultStyles.h"
#include "objects/DepData.h"
#include "objects/Eps.h"
#include "objects/HigherClasses.h"
#include "objects/HoverSettings.h"
#include "objects/ObjectLists.h"
#include "objects/ProgramText.h"
#include "objects/SelectionGrip.h"
#include "platform/Archive.h"
#include "platform/DC.h"

IMPLEMENT_SERIAL(CPointObj, CCircleObj, 0)

int CPointObj::s_defaultMarkKind = kCirclePt;
double CPointObj::s_defaultMarkSize = 0.0415;
int CPointObj::s_defaultPenWidth = 1;
bool CPointObj::s_applyStyleToSelection = false;

namespace {

// The mark's half-size in world units at the current scale.
// PixelsToWorldLength's product, written here: a point's rectangle works it
// out each time it is asked for.
double MarkWorldSize(int pixels) { return pixels * s_unitsPerPixelX; }

// int(R x inches), R the active horizontal resolution; 0 for what no int holds.
int PixelsOfInches(const double& inches)
{
    // The cast below drops the fraction: the default 0.0415 inch gives 3.984 at 96 pixels per
    // inch, hence 3 pixels, and 24.9 at 600, hence 24.
    const double pixels = GetActiveResolutionX() * inches;
    // Casting a NaN or a value outside int's range is undefined in C++, so both are turned into 0
    // before the cast.
    return std::isfinite(pixels) && std::fabs(pixels) < 1e9 ? static_cast<int>(pixels) : 0;
}

} // namespace

// --- Record and copies ------------------------------------------------------------

void CPointObj::Serialize(CArchive& ar)
{
    CCircleObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar << GetKindNameOrNotFound(m_markKind);
        return;
    }
    m_markKind = GetKindFromName(ar.ReadCString());
    // m_markPixels is not in the record because it depends on the active resolution; the circle
    // part must be read first, as it brings the size in inches.
    UpdatePixelSize();
}

CMyObj* CPointObj::Clone() const { return new (std::nothrow) CPointObj(*this); }

void CPointObj::SetAllPoints(const Ccmplx& p)
{
    CCircleObj::SetAllPoints(p);
    // The circle's start comes first so that the point's own style, kind and size replace what it
    // set.
    SetStyle(*GetDefaultStyle3());
    m_markKind = s_defaultMarkKind;
    m_radius = s_defaultMarkSize;
    UpdatePixelSize();
}

void CPointObj::UpdatePixelSize() { m_markPixels = PixelsOfInches(m_radius); }

// Names CShapeObj to step over the circle's version, so m_radius, a size in inches here, is not
// multiplied by ratio.
void CPointObj::Scale(const Ccmplx& centre, const double& ratio) { CShapeObj::Scale(centre, ratio); }

// --- Outline, code and extent ----------------------------------------------------

double CPointObj::DistanceToOutline(const Ccmplx& /*p*/, int* segment, int* /*component*/)
{
    if (segment != nullptr)
        *segment = 1;
    return 1e10;
}

void CPointObj::WriteCode(CScrGenData* writer, CString& name, CString& text)
{
    if (IsMovable() && m_count >= 1)
        AppendSetPnt(writer, name, 0, m_pts[0], text);
    WriteStyleCode(name, *GetDefaultStyle4(), text);
    WriteFillColorCode(name, *GetDefaultStyle4(), text);
}

// More than a query: it rewrites point 1 and the box for the current scale before answering.
CRect* CPointObj::GetScreenRect(CRect* out)
{
    RecalcExtent();
    return CMyObj::GetScreenRect(out);
}

CRect* CPointObj::GetBoundingRect(CRect* out)
{
    RecalcExtent();
    return CShapeObj::GetBoundingRect(out);
}

void CPointObj::RecalcExtent()
{
    if (m_count < 1)
        return;
    const double w = MarkWorldSize(m_markPixels);
    const Ccmplx p = m_pts[0];
    // With p = (2, 3) and w = 0.5, point 1 gets x = 2.5 and keeps its y, while the box runs from
    // (1.5, 3.5) to (2.5, 2.5), so m_a holds the larger y.
    if (m_count >= 2)
        m_pts[1].x = p.x + w;
    m_a = Ccmplx(p.x - w, p.y + w);
    m_b = Ccmplx(p.x + w, p.y - w);
}

BOOL CPointObj::IsDegenerate() { return FALSE; }

// --- Drawing ---------------------------------------------------------------------------

void CPointObj::Draw(CDC* dc)
{
    if (m_count < 1)
        return;
    CRect rect;
    GetScreenRect(&rect);
    // GDI leaves out the right and bottom edges of an ellipse's rectangle, so one pixel is added
    // to each.
    rect.right += 1;
    rect.bottom += 1;

    // Drawn ahead of the mark, so the mark stays on top of the highlight.
    DrawHoverOutline(*this, dc, [&] {
        CRect around = rect;
        around.InflateRect(CHoverSettings::s_hoverWidth / 2);
        dc->Ellipse(around);
    });

    const CPoint at = WorldToDevicePoint(m_pts[0]);
    switch (m_markKind) {
    case kCircleCrossPt:
        if (DrawEllipseStyled(dc, rect, false) && m_showCentre)
            DrawCentreCross(dc);
        break;
    case kCrossPt: {
        CPen pen;
        // A cross consists of pen lines alone, so without a frame there is nothing to draw.
        if (m_hasFrame == 0 || !pen.CreatePenIndirect(&m_pen))
            break;
        const CPen oldPen = dc->SelectObject(pen);
        DrawCrossMark(dc, at, m_markPixels);
        // The old pen goes back before pen leaves scope, since GDI does not delete a pen still
        // selected into a device context.
        dc->SelectObject(oldPen);
        break;
    }
    case kCirclePt:
        DrawEllipseStyled(dc, rect, false);
        break;
    case kPixel:
        dc->SetPixel(at, m_pen.lopnColor);
        break;
    default: // kNoDraw, and a mark kind no file should hold
        break;
    }
}

void CPointObj::DrawSelection(CDC* dc)
{
    if (m_count < 1)
        return;
    DrawSelectionGrip(dc, m_pts[0]);
}

int CPointObj::HitTest(const Ccmplx& p, int /*tolerance*/)
{
    if (m_count < 1)
        return -1;
    // With 3 pixels at 0.01 units per pixel the reach is 0.04, so an offset of (0.035, 0.02) hits.
    const double reach = MarkWorldSize(m_markPixels + 1);
    const double d = std::fmax(std::fabs(p.x - m_pts[0].x), std::fabs(p.y - m_pts[0].y));
    return reach > d ? 0 : -1;
}

int CPointObj::SnapToVertex(Ccmplx& p, int /*flag*/)
{
    if (m_count < 1)
        return -1;
    const Ccmplx q = m_pts[0];
    // Compared in pixels, so zooming in separates points that snap together from afar; p changes
    // only on success.
    if (WorldLengthToPixelsX(std::fabs(p.x - q.x)) < s_snapTolerance &&
        WorldLengthToPixelsX(std::fabs(p.y - q.y)) < s_snapTolerance) {
        p = q;
        return 0;
    }
    return -1;
}

// A bound point's drag is written to its record by MoveOnCarrier or MoveFixed instead.
void CPointObj::UpdateParameters(int /*dx*/, int /*dy*/) {}

void CPointObj::ApplyConstraint(const double* /*values*/, int /*count*/) {}

void CPointObj::WriteEps(CEps* eps)
{
    if (eps == nullptr || m_markKind == kNoDraw || m_count < 1)
        return;
    eps->SetPen(*this);
    eps->WriteArc(m_pts[0], MarkWorldSize(m_markPixels), 0, 360);
    eps->FillAndStroke(*this);
}

double CPointObj::DistanceToNearestVertex(const Ccmplx& p, int* index, int* /*component*/)
{
    if (index != nullptr)
        *index = 0;
    return m_count < 1 ? 1e10 : p.Distance(m_pts[0]);
}

// --- Placing ---------------------------------------------------------------------------

void CPointObj::MoveTo(CMyObj* obj, const Ccmplx& target)
{
    if (obj == nullptr || !std::isfinite(target.x) || !std::isfinite(target.y))
        return;
    // The whole object shifts by one vector: with point 0 at (1, 1) and target (4, 3) every vertex
    // moves by (3, 2), which is why a non-finite target is refused above.
    obj->Translate(target - obj->GetPoint(0, 0));
    obj->RecalcExtent();
}

void CPointObj::PlaceAtArcLength(const CDepData& record)
{
    CMyObj* carrier = GetObjectAt(record.m_masters, 0);
    CMyObj* start = GetObjectAt(record.m_masters, 1);
    // Taken from the tail rather than by a fixed index, so the length must stay the last master.
    CMyObj* length = record.m_masters.IsEmpty() ? nullptr : record.m_masters.GetTail();
    if (carrier == nullptr || start == nullptr || length == nullptr)
        return;
    Ccmplx at;
    if (MovePointAlongOutline(carrier, record.GetParamInt(1), start->GetPoint(0, 0), GetValueObjectReal(length),
                              &at))
        MoveTo(at);
}
