// The arc mark's record, program text, extent and its layout in the angle
// of two sides; its drawing is in ArcMarkDraw.cpp.
#include "figures/ArcMark.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <new>

#include "core/Tolerance.h"
#include "core/CmplxAdvance.h"
#include "objects/DefaultStyles.h"
#include "objects/DepData.h"
#include "platform/Archive.h"
#include "core/Cmplx.h"

IMPLEMENT_SERIAL(CArcMark, CShapeObj, 0)

double CArcMark::s_hStart = 0.2;
double CArcMark::s_hStep = 0.04;
int CArcMark::s_arcCount = 1;
int CArcMark::s_lineCount = 0;

namespace {


// The mark that program text leaves out.
constexpr double kDefaultSpacing = 0.04;
constexpr double kDefaultFirstRadius = 0.2;
constexpr int kDefaultArcs = 1;
constexpr int kDefaultTicks = 0;

// The value as an int: an int as it is, a real truncated and held to the
// int range (NaN gives 0).
int IntOf(const CVnt& v)
{
    if (v.GetType() == vntInt)
        return v.GetInt();
    const double r = std::trunc(v.GetReal());
    if (!(r == r))
        return 0;
    return static_cast<int>(std::clamp(r, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// The list lengthened with value to n entries; false when it cannot grow.
bool Lengthen(CVec<CVnt>& values, int n, const CVnt& value)
{
    while (values.GetCount() < n)
        if (values.Add(value) < 0)
            return false;
    return true;
}

} // namespace

CArcMark::CArcMark()
    : m_spacing(s_hStep), m_firstRadius(s_hStart), m_arcCount(s_arcCount), m_tickCount(s_lineCount)
{
}

// --- Record and copies ------------------------------------------------------------------

void CArcMark::Serialize(CArchive& ar)
{
    CShapeObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_spacing << m_firstRadius << m_arcCount << m_tickCount;
        return;
    }
    ar >> m_spacing >> m_firstRadius >> m_arcCount >> m_tickCount;
}

CMyObj* CArcMark::Clone() const { return new (std::nothrow) CArcMark(*this); }

void CArcMark::SetAllPoints(const Ccmplx& p)
{
    m_selected = 0;
    m_spacing = s_hStep;
    m_firstRadius = s_hStart;
    m_arcCount = s_arcCount;
    m_tickCount = s_lineCount;
    // The settings are typed by the user: a negative or huge sum makes a
    // mark of the vertex alone or of the most pairs, never an overflowing
    // count.
    const long long asked = static_cast<long long>(m_arcCount) + m_tickCount;
    const int pairs = static_cast<int>(std::clamp<long long>(asked, 0, kMostPairs));
    NewPointArray(2 * pairs + 1);
    CShapeObj::SetAllPoints(p);
}

void CArcMark::WriteCode(CScrGenData* writer, CString& name, CString& text)
{
    if (writer != nullptr)
        WriteShapePointsCode(writer, name, this, text);
    WriteStyleCode(name, *GetDefaultStyle2(), text);
    WriteParameters(text);
}

void CArcMark::WriteParameters(CString& text) const
{
    if (m_spacing == kDefaultSpacing && m_firstRadius == kDefaultFirstRadius && m_arcCount == kDefaultArcs &&
        m_tickCount == kDefaultTicks)
        return;
    text.AppendFormat("  ObjectParameters( %.*f  , %.*f , %d , %d  );\r\n", 3, m_spacing, 3, m_firstRadius,
                      m_arcCount, m_tickCount);
}

void CArcMark::SetParameters(CVec<CVnt>& values)
{
    if (!Lengthen(values, 4, CVnt(0)))
        return;
    m_spacing = values[0].GetReal();
    m_firstRadius = values[1].GetReal();
    m_arcCount = IntOf(values[2]);
    m_tickCount = IntOf(values[3]);
}

int CArcMark::SnapToVertex(Ccmplx& /*p*/, int /*flag*/) { return -1; }

bool CArcMark::GetArcLength(const Ccmplx& /*to*/, const Ccmplx& /*from*/, const double* /*fromParam*/,
                            double* /*out*/)
{
    return false;
}

// --- Geometry -----------------------------------------------------------------------------

void CArcMark::GetDisplayPoints(Ccmplx out[3]) const
{
    out[0] = out[1] = out[2] = Ccmplx();
    if (m_pts == nullptr || m_count < 1)
        return;
    const double g = s_unitFactor;
    const Ccmplx v = m_pts[0];
    out[0] = out[1] = out[2] = v;
    if (m_count >= 3) {
        out[1] = v + g * (m_pts[1] - v);
        out[2] = v + g * (m_pts[2] - v);
    }
}

double CArcMark::OpeningAngle() const
{
    if (m_pts == nullptr || m_count < 3)
        return 0.0;
    return OrientedAngle(m_pts[0], m_pts[1], m_pts[2], true);
}

bool CArcMark::IsRightAngle() const
{
    return m_count >= 3 && IsZero(std::fabs(OpeningAngle()) - kPi / 2);
}

void CArcMark::RecalcExtent()
{
    if (m_pts == nullptr || m_count < 1)
        return;
    const Ccmplx v = m_pts[0];
    const double r = s_unitFactor * m_pts[m_count - 1].Distance(v);
    m_a = v + r * Ccmplx(-1, 1);
    m_b = v + r * Ccmplx(1, -1);
}

void CArcMark::SetFromTwoSides(CDepData& record)
{
    Ccmplx first[2];
    Ccmplx last[2];
    if (m_pts == nullptr || m_count < 3 || !record.GetFirstMasterSide(0, first) ||
        !record.GetLastMasterSide(1, last))
        return;
    Ccmplx meet[3];
    if (!IntersectLinesWithDirections(first, last, meet))
        return;
    if (!Lengthen(record.m_params, 5, CVnt(1)))
        return;
    const double s1 = record.m_params[3].GetReal();
    const double s2 = record.m_params[4].GetReal();
    const Ccmplx v = meet[0];
    const Ccmplx a = v + s1 * (first[1] - first[0]);
    const Ccmplx b = v + s2 * (last[1] - last[0]);
    m_pts[0] = v;
    m_pts[1] = v.StepToward(v, a, m_firstRadius);
    m_pts[2] = v.StepToward(v, b, m_firstRadius);
    // The step outwards follows the first pair; a first radius of 0 puts
    // the pair on the vertex, and then the sides give the directions.
    const Ccmplx d1 = m_spacing * (PointsCoincide(m_pts[1], v) ? v.UnitDirection(a) : v.UnitDirection(m_pts[1]));
    const Ccmplx d2 = m_spacing * (PointsCoincide(m_pts[2], v) ? v.UnitDirection(b) : v.UnitDirection(m_pts[2]));
    const int pairs = GetPairCount();
    for (int k = 1; k < pairs; ++k) {
        m_pts[2 * k + 1] = m_pts[2 * k - 1] + d1;
        m_pts[2 * k + 2] = m_pts[2 * k] + d2;
    }
}
