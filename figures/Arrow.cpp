// The arrowhead's geometry, records, program text and its placing on the
// carriers; its drawing is in ArrowDraw.cpp.
#include "figures/Arrow.h"

#include <cmath>
#include <new>

#include "core/Dms.h"
#include "core/KindIds.h"
#include "core/ListRows.h"
#include "core/Tolerance.h"
#include "core/CmplxInversion.h"
#include "figures/Arc.h"
#include "objects/ActiveDrawing.h"
#include "objects/DefaultStyles.h"
#include "objects/DepData.h"
#include "objects/DrawingBase.h"
#include "figures/ArchiveField.h"
#include "figures/CopyOfKind.h"

IMPLEMENT_SERIAL(CArrow, CAngleFixed, 0)

double CArrow::s_arrowAngle = 0.2;
double CArrow::s_arrowScale = 0.17;
int CArrow::s_arrowClosed = 1;

namespace {

// The head that program text leaves out.
constexpr double kDefaultHalfAngle = 0.2;
// SetDefaultHead sets this pair too, so a head left out of the text and the one set there agree.
// The settings s_arrowAngle and s_arrowScale start out equal to them but may change.
constexpr double kDefaultWingLength = 0.17;

// The record's first master; null without masters.
CMyObj* FirstMaster(const CDepData& record)
{
    return record.m_masters.IsEmpty() ? nullptr : record.m_masters.GetHead();
}

// The stored type picks the placing as much as the value does: on a side, int 1 and real 1.0 both
// put the tip at the second end, but with opposite axes.
bool IsReal(const CVnt& v) { return v.GetType() == vntDouble; }
bool IsInt(const CVnt& v) { return v.GetType() == vntInt; }

} // namespace

CArrow::CArrow()
{
    // Copied once: a later change of the settings reaches an existing arrow through
    // ApplyArrowSettingsToSelection.
    m_fixedAngle = s_arrowAngle;
    m_wingLength = s_arrowScale;
}

// --- Record, copies, style ----------------------------------------------------------------

void CArrow::Serialize(CArchive& ar)
{
    SerializeOpening(ar);
    SerializeField(ar, m_wingLength);
}

CMyObj* CArrow::Clone() const { return CopyOfKind(*this, kArrow); }

void CArrow::ApplyDefaultStyle()
{
    CShapeObj::ApplyDefaultStyle();
    // Must follow the base call, so that a pen colour set there reaches the fill too.
    m_brush.lbColor = m_pen.lopnColor;
    m_hasFill = s_arrowClosed != 0 ? 1 : 0;
}

int CArrow::GetInfo(CStringArray& list)
{
    const int objectRows = CMyObj::GetInfo(list);
    list.Add(ListRowIntText("NumPnts ", ':', m_count));
    const int penRows = AddPenInfo(list);
    const int colourRows = AddColorInfo(list);
    list.Add(ListHeadingText("ANGLE-SCALE"));
    list.Add(CString("Angle : ") + FormatAngleWithDms(m_fixedAngle, 3));
    list.Add(ListRowDoubleText("ArrowScale ", ':', m_wingLength));
    // The 4 counts the rows added here directly: the point count, the heading, the angle and the
    // scale.
    return objectRows + penRows + colourRows + 4;
}

void CArrow::WriteCode(CScrGenData* /*writer*/, CString& name, CString& text)
{
    WriteStyleCode(name, *GetDefaultStyle2(), text);
    WriteParameters(text);
}

void CArrow::WriteParameters(CString& text) const
{
    // The comparison is exact and includes the fill flag: an open head of default size is still
    // written, as "ObjectParameters( 0 , 0.200 , 0.170  );".
    if (m_hasFill != 0 && m_fixedAngle == kDefaultHalfAngle && m_wingLength == kDefaultWingLength)
        return;
    text.AppendFormat("  ObjectParameters( %d , %.*f , %.*f  );\r\n", m_hasFill, 3, m_fixedAngle, 3, m_wingLength);
}

// --- The head --------------------------------------------------------------------------------

void CArrow::SetHead(const Ccmplx& tip, const Ccmplx& dir)
{
    if (m_pts == nullptr || m_count < 3)
        return;
    const double c = std::cos(m_fixedAngle);
    const double s = std::sin(m_fixedAngle);
    const Ccmplx across = dir.MulI();
    m_pts[1] = tip;
    // P0 is dir turned by +theta and P2 by -theta, and HeadAxis relies on that order. With the tip
    // at (0, 0), dir (1, 0), theta 0.2 and L 0.17, the wings are near (0.167, 0.034) and (0.167,
    // -0.034).
    m_pts[0] = tip + m_wingLength * (c * dir + s * across);
    m_pts[2] = tip + m_wingLength * (c * dir - s * across);
}

Ccmplx CArrow::HeadAxis() const
{
    // Each wing turned back by theta lies along the axis, so both together
    // give it for any half-angle; the midpoint of the wings alone loses it
    // at a right half-angle and turns it round beyond one.
    const Ccmplx tip = m_pts[1];
    // Complex products do the turning: P0 - tip is L dir turned by theta, so the factor back
    // undoes it, and forth does the same for P2. The sum is therefore 2 L dir.
    const Ccmplx back(std::cos(m_fixedAngle), -std::sin(m_fixedAngle));
    const Ccmplx forth(back.x, -back.y);
    Ccmplx sum = (m_pts[0] - tip) * back + (m_pts[2] - tip) * forth;
    // A negative length puts the wings on the other side of the tip, so the sum points against
    // dir.
    if (m_wingLength < 0)
        sum = sum.Negate();
    const Ccmplx origin;
    return origin.UnitDirection(sum);
}

void CArrow::SetHeadStyle(int closed, const double& theta, const double& length)
{
    const bool hasHead = m_pts != nullptr && m_count >= 3;
    // Read before the fields change, because HeadAxis undoes the angle and length with which the
    // present points were made.
    const Ccmplx axis = hasHead ? HeadAxis() : Ccmplx(1, 0);
    m_hasFill = closed;
    m_fixedAngle = theta;
    m_wingLength = length;
    if (hasHead)
        SetHead(m_pts[1], axis);
}

void CArrow::SetDefaultHead() { SetHeadStyle(1, kDefaultHalfAngle, kDefaultWingLength); }

void CArrow::GetDisplayPoints(Ccmplx out[3]) const
{
    if (m_pts == nullptr || m_count < 3) {
        // GetScreenRect uses the result without testing the points, so the array is filled here as
        // well.
        out[0] = out[1] = out[2] = Ccmplx();
        return;
    }
    const double g = s_unitFactor;
    const Ccmplx tip = m_pts[1];
    out[0] = tip + g * (m_pts[0] - tip);
    out[1] = tip;
    out[2] = tip + g * (m_pts[2] - tip);
}

// --- Following the carrier ------------------------------------------------------------------

void CArrow::ApplyConstraint(const double* /*values*/, int /*count*/)
{
    if (CDepData* record = FindOwnRecord())
        PlaceOnCarrier(*record);
}

void CArrow::PlaceOnCarrier(CDepData& record)
{
    CMyObj* carrier = FirstMaster(record);
    if (carrier == nullptr)
        return;
    const int kind = carrier->m_kind;
    if (kind == kHalfLine || kind == kLine) {
        if (carrier->GetPointCount(0) < 2)
            return;
        const Ccmplx line[2] = {carrier->GetPoint(0, 0), carrier->GetPoint(1, 0)};
        PlaceOnLine(line, record.m_params);
        return;
    }
    if (kind == kArc || kind == kArcFixed) {
        auto* arc = dynamic_cast<CArcObj*>(carrier);
        // Without a usable carrier the head keeps its present points.
        if (arc == nullptr || arc->GetPointCount(0) < 4)
            return;
        const Ccmplx points[4] = {arc->GetPoint(0, 0), arc->GetPoint(1, 0), arc->GetPoint(2, 0),
                                  arc->GetPoint(3, 0)};
        PlaceOnArc(points, arc->m_angle, record.m_params);
        return;
    }
    Ccmplx side[2];
    if (!record.GetFirstMasterSide(0, side))
        return;
    // Parameter 1 is read below, so a short record is padded first. The added int 0 puts the head
    // at the start of the side.
    while (record.m_params.GetCount() < 2)
        if (record.m_params.Add(CVnt(0)) < 0)
            return;
    PlaceOnSegment(side, record.m_params[1]);
}

void CArrow::PlaceOnLine(const Ccmplx line[2], const CVec<CVnt>& params)
{
    if (params.GetCount() < 2)
        return;
    // Towards the line's first point and towards its second.
    const Ccmplx towardsFirst = line[1].UnitDirection(line[0]);
    const Ccmplx towardsSecond = line[0].UnitDirection(line[1]);
    switch (params[0].GetInt()) {
    case 1: {
        const int d = params[1].GetInt();
        if (d == 0)
            SetHead(line[0], towardsSecond);
        else if (d == 1)
            SetHead(line[1], towardsFirst);
        break;
    }
    // The direction given to SetHead runs from the tip back along the shaft, so the head points
    // the other way. On the line (0, 0) to (4, 0) with parameters 2 and 0.25, the tip is at (1, 0)
    // and points towards (4, 0).
    case 2:
        SetHead(line[0].Lerp(line[1], params[1].GetReal()), towardsFirst);
        break;
    case 3:
        SetHead(line[0].Lerp(line[1], params[1].GetReal()), towardsSecond);
        break;
    default:
        break;
    }
}

void CArrow::PlaceOnArc(const Ccmplx arc[4], const double& phi, const CVec<CVnt>& params)
{
    if (params.GetCount() < 1)
        return;
    const Ccmplx centre = arc[kArcCentre];
    const CVnt& v = params[0];
    // The sign makes the head point from start to end whichever way the arc turns.
    double c = phi > 0 ? 1.0 : -1.0;
    Ccmplx q;
    if (IsInt(v)) {
        const int k = v.GetInt();
        if (k < 0 || k > 3)
            return;
        // Points 0 and 1 reverse the direction, so a head at the start points out of the arc, as
        // one at the end does unreversed.
        q = arc[k];
        if (k < 2)
            c = -c;
    } else {
        // Measured from the middle as a fraction of the whole angle: with phi 2, the value 0.25
        // turns the middle point by 0.5 radians. A second parameter, whatever its value, reverses
        // the head.
        q = arc[kArcMiddle].RotateAbout(centre, v.GetReal() * phi);
        if (params.GetCount() > 1)
            c = -c;
    }
    const Ccmplx u = q.UnitDirection(centre);
    SetHead(q, c * u.MulI());
}

void CArrow::PlaceOnSegment(const Ccmplx side[2], const CVnt& v)
{
    const Ccmplx towardsStart = side[1].UnitDirection(side[0]);
    const Ccmplx towardsEnd = side[0].UnitDirection(side[1]);
    if (IsInt(v)) {
        const int k = v.GetInt();
        if (k == 0)
            SetHead(side[0], towardsEnd);
        else if (k == 1)
            SetHead(side[1], towardsStart);
        return;
    }
    if (!IsReal(v))
        return;
    // The sign carries the direction and the size the position. On the side (0, 0) to (10, 0),
    // both 0.3 and -0.3 put the tip at (3, 0); the first points towards the start, the second
    // towards the end.
    const double t = v.GetReal();
    if (t > 0)
        SetHead(side[0].Lerp(side[1], t), towardsEnd);
    else
        SetHead(side[0].Lerp(side[1], -t), towardsStart);
}

// --- The settings applied to the selection -------------------------------------------------

void ApplyArrowSettingsToSelection()
{
    CDrawingBase* doc = FindActiveDrawing();
    if (doc == nullptr)
        return;
    for (POSITION pos = doc->m_objects.GetHeadPosition(); pos != nullptr;) {
        CMyObj* obj = doc->m_objects.GetNext(pos);
        auto* arrow = dynamic_cast<CArrow*>(obj);
        if (arrow == nullptr || arrow->m_kind != kArrow)
            continue;
        // An arrow also counts as chosen when its carrier is selected.
        bool chosen = arrow->m_selected != 0;
        if (!chosen)
            if (const CDepData* record = arrow->FindOwnRecord())
                if (const CMyObj* carrier = FirstMaster(*record))
                    chosen = carrier->m_selected != 0;
        if (!chosen)
            continue;
        // Called on both sides of the change: first with the old head and its extent, then with
        // the new head after RecalcExtent.
        arrow->Update(false);
        arrow->SetHeadStyle(CArrow::s_arrowClosed, CArrow::s_arrowAngle, CArrow::s_arrowScale);
        arrow->RecalcExtent();
        arrow->Update(false);
    }
}
