/*
 * Lays out and shows a mark on a side: one or more parallel dashes across it, dash k being the
 * points 2k and 2k + 1. PlaceOnSide turns a fraction of the side into the first dash's centre with
 * MarkCentre, and SetDashes builds the pairs from there; MoveAlongSide instead derives the
 * fraction from a point, stores it in the dependency record and runs the update function. Extent,
 * screen drawing and EPS output all take their dashes from GetShownDash, so that they agree on the
 * spacing shown.
 */
#include "figures/SideMark.h"

#include <algorithm>
#include <new>

#include "core/KindIds.h"
#include "core/CmplxPointArrays.h"
#include "core/CmplxRect.h"
#include "objects/DefaultStyles.h"
#include "objects/DepData.h"
#include "objects/Eps.h"
#include "objects/KindRoutines.h"
#include "objects/Scheme.h"
#include "platform/Archive.h"
#include "platform/DC.h"

IMPLEMENT_SERIAL(CSideMark, CShapeObj, 0)

double CSideMark::s_markSlope = CSideMark::kDefaultAngle;
double CSideMark::s_markLengthSetting = CSideMark::kDefaultLength;
double CSideMark::s_markSpacingSetting = CSideMark::kDefaultSpacing;

namespace {

// The unit direction along the side of a dash from a to b: the dash turned
// a quarter turn; zero for a dash of no length.
Ccmplx SideMarkAlong(const Ccmplx& a, const Ccmplx& b)
{
    // Recovers the side's direction from the dash alone, which depends on the order of its ends.
    // SetDashes with u = (1, 0) and length 3 puts them at (0, 3) and (0, -3), so d = (0, -6) and
    // the result is (1, 0) again; swapped ends would reverse it.
    const Ccmplx d = b - a;
    const double length = d.Abs();
    if (!(length > 0))
        return Ccmplx();
    return Ccmplx(-d.y / length, d.x / length);
}

bool SideMarkNumber(const CVnt& v, double& out)
{
    switch (v.GetType()) {
    case vntInt:
    case vntDouble:
    case vntRational:
        out = v.GetReal();
        // NaN is the one value unequal to itself, so it is refused here.
        return out == out;
    default:
        return false;
    }
}

} // namespace

void CSideMark::Serialize(CArchive& ar)
{
    CShapeObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_markLength << m_markSpacing << m_markAngle;
        return;
    }
    ar >> m_markLength >> m_markSpacing >> m_markAngle;
}

CMyObj* CSideMark::Clone() const { return new (std::nothrow) CSideMark(*this); }

void CSideMark::SetAllPoints(const Ccmplx& p)
{
    // Points are made only for an empty mark; one that already has several dashes keeps their
    // number.
    if (m_count == 0)
        NewPointArray(2);
    CShapeObj::SetAllPoints(p);
    m_markLength = kDefaultLength;
    m_markSpacing = kDefaultSpacing;
    m_markAngle = s_markSlope;
}

void CSideMark::WriteCode(CScrGenData* writer, CString& name, CString& text)
{
    if (writer != nullptr)
        WriteShapePointsCode(writer, name, this, text);
    WriteStyleCode(name, *GetDefaultStyle2(), text);
    // The parameters are written only when one differs from its default, and then all three, since
    // they are told apart by position.
    if (m_markLength == kDefaultLength && m_markSpacing == kDefaultSpacing && m_markAngle == kDefaultAngle)
        return;
    text.AppendFormat("  ObjectParameters( %.*f  , %.*f , %.*f  );\r\n", 3, m_markLength, 3, m_markSpacing, 3,
                      m_markAngle);
}

void CSideMark::SetParameters(CVec<CVnt>& values)
{
    // Values are gathered here first, so one that is not a number leaves all three fields
    // untouched. Starting from the current fields lets a shorter list change just the leading
    // ones.
    double read[3] = {m_markLength, m_markSpacing, m_markAngle};
    for (int i = 0; i < 3 && i < values.GetCount(); ++i)
        if (!SideMarkNumber(values[i], read[i]))
            return;
    m_markLength = read[0];
    m_markSpacing = read[1];
    m_markAngle = read[2];
}

int CSideMark::SnapToVertex(Ccmplx& /*p*/, int /*flag*/) { return -1; }

// --- Layout ---------------------------------------------------------------------------------

void CSideMark::SpaceDashes(const double& factor)
{
    // The new spacing is kept even when there are no points to move. Otherwise dash 0 stays and
    // the others follow it: spacing 2 with factor 1.5 puts dashes 1 and 2 at 3 and 6 from it.
    m_markSpacing *= factor;
    if (m_pts == nullptr || m_count < 2)
        return;
    const Ccmplx v = m_markSpacing * SideMarkAlong(m_pts[0], m_pts[1]);
    for (int k = 2; k < m_count; ++k)
        m_pts[k] = m_pts[k - 2] + v;
}

void CSideMark::SetDashes(const Ccmplx side[2], const Ccmplx& centre)
{
    if (m_pts == nullptr || m_count < 2)
        return;
    const Ccmplx u = side[0].UnitDirection(side[1]);
    // The length is measured from the centre to each end, so a dash is twice m_markLength long.
    const Ccmplx n = m_markLength * Ccmplx(-u.y, u.x);
    m_pts[0] = centre + n;
    m_pts[1] = centre - n;
    const Ccmplx s = m_markSpacing * u;
    // Must run upwards, as each point is taken from the same end of the dash before it.
    for (int k = 2; k < m_count; ++k)
        m_pts[k] = m_pts[k - 2] + s;
}

void CSideMark::MarkCentre(const Ccmplx side[2], const double& t, Ccmplx& out) const
{
    // t is 0 at side[0] and 1 at side[1]. A single dash sits exactly there; with more, the result
    // is moved back towards side[0], because SetDashes adds the others forwards from it.
    out = side[0] + t * (side[1] - side[0]);
    if (m_count > 2)
        out = out - (m_markSpacing * 0.25 * m_count) * side[0].UnitDirection(side[1]);
}

void CSideMark::PlaceOnSide(const Ccmplx side[2], const double& t)
{
    Ccmplx centre;
    MarkCentre(side, t, centre);
    SetDashes(side, centre);
}

void CSideMark::MoveAlongSide(const Ccmplx& p)
{
    CDepData* record = m_scheme != nullptr ? m_scheme->GetRecord(this) : nullptr;
    if (record == nullptr)
        return;
    Update(false);
    Ccmplx side[2];
    if (!record->GetFirstMasterSide(0, side))
        return;
    const Ccmplx d = side[1] - side[0];
    const double length2 = d.x * d.x + d.y * d.y;
    if (!(length2 > 0))
        return;
    // The foot of p on the side's line as a fraction of the side: for (0, 0) to (10, 0) and p =
    // (4, 3) it is 40 / 100 = 0.4. It is not held to 0 to 1, so a point beyond an end gives a
    // fraction outside that range.
    const double t = ((p.x - side[0].x) * d.x + (p.y - side[0].y) * d.y) / length2;
    while (record->m_params.GetCount() < 2)
        if (record->m_params.Add(CVnt(0)) < 0)
            return;
    record->m_params[1] = CVnt(t);
    RunUpdateFunction(kSideMarkDep, this);
    Update(false);
}

// --- Showing ------------------------------------------------------------------------------

void CSideMark::GetShownDash(int k, Ccmplx out[2]) const
{
    out[0] = m_pts[2 * k];
    out[1] = m_pts[2 * k + 1];
    const double g = CEps::s_unitFactor;
    if (k == 0 || g == 1.0)
        return;
    // Stretches the gaps by g without touching the stored points: with spacing 2 and g = 1.5, dash
    // 2 is stored 4 from dash 0, moves by 2 * 2 * 0.5 = 2 and shows at 6, which is 2 * 3. Callers
    // must ensure that the points of dash k exist.
    const Ccmplx shift = (k * m_markSpacing * (g - 1)) * SideMarkAlong(m_pts[0], m_pts[1]);
    out[0] = out[0] + shift;
    out[1] = out[1] + shift;
}

void CSideMark::RecalcExtent()
{
    const int dashes = GetDashCount();
    if (m_pts == nullptr || dashes < 1)
        return;
    Ccmplx first[2];
    GetShownDash(0, first);
    Ccmplx tl = first[0];
    Ccmplx br = first[0];
    for (int k = 0; k < dashes; ++k) {
        Ccmplx dash[2];
        GetShownDash(k, dash);
        Ccmplx a, b;
        PolylineBounds(dash, 2, a, b);
        // World y grows upwards, so the top left corner takes the largest y and the bottom right
        // the smallest.
        tl = Ccmplx(std::min(tl.x, a.x), std::max(tl.y, a.y));
        br = Ccmplx(std::max(br.x, b.x), std::min(br.y, b.y));
    }
    m_a = tl;
    m_b = br;
}

void CSideMark::Draw(CDC* dc)
{
    const int dashes = GetDashCount();
    if (m_pts == nullptr || dashes < 1)
        return;
    const int restoreMode = SelectDrawMode(dc);
    CPen pen;
    if (!pen.CreatePenIndirect(&m_pen)) {
        dc->SetROP2(restoreMode);
        return;
    }
    const CPen oldPen = dc->SelectObject(pen);
    dc->BeginPath();
    for (int k = 0; k < dashes; ++k) {
        Ccmplx dash[2];
        GetShownDash(k, dash);
        dc->MoveTo(WorldToDevicePoint(dash[0]));
        dc->LineTo(WorldToDevicePoint(dash[1]));
    }
    dc->EndPath();
    // StrokePath draws with the pen selected at this moment, so the old pen may return only
    // afterwards.
    dc->StrokePath();
    dc->SelectObject(oldPen);
    dc->SetROP2(restoreMode);
}

void CSideMark::WriteEps(CEps* eps)
{
    const int dashes = GetDashCount();
    if (eps == nullptr || m_pts == nullptr || dashes < 1)
        return;
    for (int k = 0; k < dashes; ++k) {
        Ccmplx dash[2];
        GetShownDash(k, dash);
        eps->SetPen(*this);
        eps->WriteClosedPolygon(dash, 2, 0);
        eps->FillAndStroke(*this);
    }
}
