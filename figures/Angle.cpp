/*
 * Maintains angles made of three points with the vertex second, in two ways. CAngle holds a
 * measure beside its points: a mark value means not yet computed, RecalcExtent replaces the mark
 * by the plain signed angle, and AdjustForMovedPoint carries the measure through moves so that
 * whole turns survive. CAngleFixed reverses the dependence: its opening is given and
 * ApplyConstraint lays the third point from it. AngleFromKeys turns held keys into a preset
 * opening.
 */
#include "figures/Angle.h"

#include <cmath>
#include <iterator>
#include <new>

#include "core/Dms.h"
#include "core/KindIds.h"
#include "core/ListRows.h"
#include "core/CmplxAdvance.h"
#include "objects/DrawingBase.h"
#include "platform/Archive.h"
#include "platform/KeyState.h"
#include "core/Cmplx.h"
#include "figures/CopyOfKind.h"

IMPLEMENT_SERIAL(CAngle, CPoly, 0)
IMPLEMENT_SERIAL(CAngleFixed, CAngle, 0)

double CAngleFixed::s_fixedAngle = 0.5235987755982988;

namespace {

// Files from this version on hold the measure of an angle.
constexpr int kFirstVersionWithMeasure = 2;


// value 0 of the list, which is lengthened to one entry when empty.
double FirstValue(CVec<CVnt>& values)
{
    // The entry is added to the caller's own list, so SetParameters with no values sets 0 and
    // leaves one value behind.
    if (values.GetCount() < 1)
        values.Add(CVnt(0.0));
    return values[0].GetReal();
}

} // namespace

// --- CAngle ---------------------------------------------------------------------------

void CAngle::Serialize(CArchive& ar)
{
    CPoly::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_angle;
        return;
    }
    // The base record comes first because PlainSignedAngle needs the loaded points. Points cannot
    // tell how many whole turns were made, so for older files those are not recovered.
    if (GetArchiveFileVersion(ar) >= kFirstVersionWithMeasure)
        ar >> m_angle;
    else
        m_angle = PlainSignedAngle();
}

CMyObj* CAngle::Clone() const { return CopyOfKind(*this, kAngle); }

void CAngle::SetAllPoints(const Ccmplx& p)
{
    SetAllPointsN(p, 3);
    m_angle = kAngleNotComputed;
}

int CAngle::GetVertex(int i, Ccmplx out[3], int /*component*/)
{
    const int n = m_count;
    if (m_pts == nullptr || i < 0 || i >= n)
        return FALSE;
    out[0] = m_pts[i];
    // Adding n before the remainder keeps the index from going negative: with three points, i = 0
    // gives previous 2 and next 1.
    out[1] = m_pts[(i + n - 1) % n];
    out[2] = m_pts[(i + 1) % n];
    return TRUE;
}

int CAngle::GetInfo(CStringArray& list)
{
    const int polylineRows = CPoly::GetInfo(list);
    list.Add(ListHeadingText("BIG-ANGLE"));
    list.Add(CString("BigAngle : ") + FormatAngleWithDms(m_angle, 3));
    return polylineRows + 1;
}

void CAngle::WriteCode(CScrGenData* writer, CString& name, CString& text)
{
    CShapeObj::WriteCode(writer, name, text);
    text.AppendFormat("  ObjectParameters( %.*f );\r\n", 10, m_angle);
}

void CAngle::RecalcExtent()
{
    CShapeObj::RecalcExtent();
    if (m_angle == kAngleNotComputed)
        m_angle = PlainSignedAngle();
}

void CAngle::SetParameters(CVec<CVnt>& values) { m_angle = FirstValue(values); }

double CAngle::PlainSignedAngle() const
{
    if (m_pts == nullptr || m_count < 3)
        return 0.0;
    return OrientedAngle(m_pts[1], m_pts[0], m_pts[2], true);
}

void CAngle::AdjustForMovedPoint(const Ccmplx& p, int i)
{
    if (m_pts == nullptr || m_count < 3)
        return;
    // A measure still waiting for its first computation would otherwise
    // take the change on top of the mark and never be computed.
    if (m_angle == kAngleNotComputed)
        m_angle = PlainSignedAngle();
    // These are the positions before the move; once p had been stored, the turn could no longer be
    // measured.
    const Ccmplx a = m_pts[0];
    const Ccmplx b = m_pts[1];
    const Ccmplx c = m_pts[2];
    switch (i) {
    case 0:
        // Turning the first side towards the second shrinks the measure: from pi/2, a turn of A by
        // pi/6 leaves pi/3.
        m_angle -= OrientedAngle(b, a, p, true);
        break;
    case 1:
        // Adding the difference of two plain angles, rather than taking the new one, retains the
        // whole turns counted so far.
        m_angle += OrientedAngle(p, a, c, false) - OrientedAngle(b, a, c, false);
        break;
    case 2:
        m_angle += OrientedAngle(b, c, p, true);
        break;
    case 3:
        m_angle = OrientedAngle(b, a, c, false);
        break;
    default:
        break;
    }
}

void CAngle::SetFromAngleRelation(const Ccmplx src[3], int relation)
{
    if (m_pts == nullptr || m_count < 3)
        return;
    const Ccmplx v = src[0];
    const double a = OrientedAngle(v, src[1], src[2], true);
    m_pts[1] = v;
    double w = a;
    switch (relation) {
    case kIdent:
        m_pts[0] = src[2];
        break;
    case kCompl:
        // kCompl gives pi - a and kSuppl the complement: the names are the
        // wrong way round, but files hold these ids with this meaning.
        m_pts[0] = src[2];
        // A turn of pi - a from src[2] puts the third point opposite src[1]: with a = pi/3 the
        // turn is 2 pi/3, and together they make pi.
        w = kPi - a;
        break;
    case kSuppl:
        m_pts[0] = src[2];
        // The size is taken from pi/2 and the sign of a is put back: a = -pi/6 gives -pi/3.
        w = (a > 0 ? 1.0 : -1.0) * (kPi / 2 - std::fabs(a));
        break;
    case kSymm:
        m_pts[0] = v - (src[1] - v);
        break;
    case kHalf:
        m_pts[0] = src[1];
        w = a / 2;
        break;
    case kDoubl:
        m_pts[0] = src[1];
        w = 2 * a;
        break;
    default:
        break;
    }
    m_pts[2] = m_pts[0].RotateAbout(m_pts[1], w);
    RecalcExtent();
}

// --- CAngleFixed ----------------------------------------------------------------------

void CAngleFixed::SerializeOpening(CArchive& ar)
{
    // Calling CPoly directly, past CAngle::Serialize, leaves the measure out of the record. After
    // loading, the mark makes the next RecalcExtent measure the points.
    CPoly::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_fixedAngle;
        return;
    }
    ar >> m_fixedAngle;
    m_angle = kAngleNotComputed;
}

void CAngleFixed::Serialize(CArchive& ar) { SerializeOpening(ar); }

CMyObj* CAngleFixed::Clone() const { return CopyOfKind(*this, kFixAngle); }

int CAngleFixed::GetInfo(CStringArray& list) { return CPoly::GetInfo(list); }

void CAngleFixed::WriteCode(CScrGenData* writer, CString& name, CString& text)
{
    // CAngle::WriteCode is bypassed because it would add an ObjectParameters statement of its own,
    // with the measure.
    CShapeObj::WriteCode(writer, name, text);
    text.AppendFormat("  ObjectParameters( %.*f );\r\n", 10, m_fixedAngle);
}

void CAngleFixed::SetParameters(CVec<CVnt>& values) { m_fixedAngle = FirstValue(values); }

void CAngleFixed::ApplyConstraint(const double* /*values*/, int /*count*/)
{
    if (m_pts != nullptr && m_count >= 3)
        m_pts[2] = m_pts[0].RotateAbout(m_pts[1], m_fixedAngle);
}

// --- The preset opening of the fixed-angle tools ---------------------------------------

double AngleFromKeys(int keyFlags)
{
    // F2 is asked first, so it wins over the keys after it.
    static const double kByFunctionKey[] = {kPi / 2, kPi / 3, kPi / 4, 2 * kPi / 5, kPi / 6, 2 * kPi / 3};
    double angle = CAngleFixed::s_fixedAngle;
    if ((keyFlags & kShiftFlag) != 0) {
        angle = kPi;
    } else {
        for (int k = 0; k < static_cast<int>(std::size(kByFunctionKey)); ++k)
            if (IsKeyHeld(kVirtualKeyF2 + k)) {
                angle = kByFunctionKey[k];
                break;
            }
    }
    // Ctrl is applied last, so it negates whichever opening was chosen: with Shift the result is
    // -pi, with F3 it is -pi/3.
    return (keyFlags & kCtrlFlag) != 0 ? -angle : angle;
}
