/*
 * Keeps a polygon regular by storing its centre beside its vertices, so that one vertex and the
 * centre give the others by repeated turning. PlaceVertex does that rebuild, UpdateCentre goes the
 * other way from the first side, and the transformations move the centre with the points so that
 * the two stay in step. ChangeVertexCount sets a new count and rebuilds through PlaceVertex;
 * OnArrowKey calls it for a key press and then refreshes the dependants, the views and the
 * settings bar. Two hooks bound from outside judge the dependants and show the count.
 */
#include "figures/RegularPoly.h"

#include <algorithm>
#include <climits>
#include <new>

#include "core/Settings.h"
#include "core/Tolerance.h"
#include "core/CmplxPointArrays.h"
#include "objects/DepData.h"
#include "objects/DrawingBase.h"
#include "objects/Scheme.h"
#include "figures/ArchiveField.h"
#include "platform/Hooks.h"
#include "platform/KeyState.h"

IMPLEMENT_SERIAL(CRegPoly, CPolyClos, 0)

namespace {

// Fewer vertices make no polygon; a setting below this still gives a triangle.
constexpr int kLeastVertices = 3;

KVL_HOOK_SLOT(RegPolyDependantTest, s_dependantTest, "SetRegPolyDependantTest", "figures/RegularPoly.h");
KVL_HOOK_SLOT(SettingShower, s_settingShower, "SetRegPolySettingShower", "figures/RegularPoly.h");

// The vertex count may change under the polygon's dependants only when
// each of them lets it.
bool DependantsAllowCount(const CRegPoly& poly)
{
    if (poly.m_scheme == nullptr)
        return true;
    const CDepData* record = poly.m_scheme->GetRecord(&poly);
    if (record == nullptr)
        return true;
    // One refusal settles it. With no test bound a single dependant already blocks the change,
    // while an empty list lets it through.
    for (POSITION pos = record->m_dependents.GetHeadPosition(); pos != nullptr;) {
        const CMyObj* dependant = record->m_dependents.GetNext(pos);
        if (s_dependantTest == nullptr || !s_dependantTest(dependant))
            return false;
    }
    return true;
}

} // namespace

void SetRegPolyDependantTest(RegPolyDependantTest test) { s_dependantTest = test; }
void SetRegPolySettingShower(SettingShower shower) { s_settingShower = shower; }

void CRegPoly::Serialize(CArchive& ar)
{
    CPolyClos::Serialize(ar);
    SerializeField(ar, m_centre);
}

CMyObj* CRegPoly::Clone() const { return new (std::nothrow) CRegPoly(*this); }

void CRegPoly::SetAllPoints(const Ccmplx& p)
{
    SetAllPointsN(p, std::max(s_regularPolygonSides, kLeastVertices));
    m_centre = p;
}

// The centre takes the same map as the vertices; left behind, it would make the next PlaceVertex
// build a different polygon. Ratio 2 about (0, 0) takes a centre (3, 1) to (6, 2).
void CRegPoly::Scale(const Ccmplx& centre, const double& ratio)
{
    CPolyClos::Scale(centre, ratio);
    m_centre = centre + ratio * (m_centre - centre);
}

void CRegPoly::Rotate(const Ccmplx& centre, const double& angle)
{
    CPolyClos::Rotate(centre, angle);
    m_centre = m_centre.RotateAbout(centre, angle);
}

void CRegPoly::Reflect(const Ccmplx& a, const Ccmplx& b)
{
    CPolyClos::Reflect(a, b);
    ReflectPoints(&m_centre, 1, a, b);
}

void CRegPoly::Translate(const Ccmplx& v)
{
    CPolyClos::Translate(v);
    m_centre += v;
}

Ccmplx* CRegPoly::GetArrowKeyVector(Ccmplx* out, int virtualKey, int flag)
{
    if ((flag & kCtrlFlag) != 0 || m_count < kLeastVertices || m_pts == nullptr)
        return CMyObj::GetArrowKeyVector(out, virtualKey, flag);
    Ccmplx u;
    Ccmplx w;
    // Opposite sides of an even polygon are parallel, so twice the step from the centre to a
    // side's midpoint sets the copy against that side: a square of side 2 with side 0-1 on top
    // gives u = (0, 2). An odd polygon has no such pair and steps by its sides.
    if (m_count % 2 == 0) {
        u = 2.0 * (0.5 * (m_pts[0] + m_pts[1]) - m_centre);
        w = 2.0 * (0.5 * (m_pts[1] + m_pts[2]) - m_centre);
    } else {
        u = m_pts[1] - m_pts[0];
        w = m_pts[2] - m_pts[1];
    }
    switch (virtualKey) {
    case kVirtualKeyRight:
        *out = u;
        break;
    case kVirtualKeyLeft:
        *out = u.Negate();
        break;
    case kVirtualKeyUp:
        *out = w;
        break;
    case kVirtualKeyDown:
        *out = w.Negate();
        break;
    default:
        *out = Ccmplx();
        break;
    }
    return out;
}

void CRegPoly::PlaceVertex(const Ccmplx& p, int i)
{
    const int n = m_count;
    if (n < 1 || m_pts == nullptr)
        return;
    // Brings any index into 0 to n - 1, negative ones too: -1 with n = 5 becomes 4.
    i = ((i % n) + n) % n;
    m_pts[i] = p;
    if (PointsCoincide(p, m_centre)) {
        std::fill(m_pts, m_pts + n, p);
        return;
    }
    Ccmplx omega;
    omega.SetUnitRoot(n);
    Ccmplx v = p - m_centre;
    // Each pass turns v by one more n-th of a full turn, so v keeps its length; the index wraps
    // past the last vertex back to 0.
    for (int j = 1; j < n; ++j) {
        v = v * omega;
        m_pts[(i + j) % n] = m_centre + v;
    }
}

void CRegPoly::UpdateCentre()
{
    if (m_count >= 2 && m_pts != nullptr)
        m_centre = RegularPolygonCentre(m_count, m_pts[0], m_pts[1]);
}

bool CRegPoly::ChangeVertexCount(int delta, bool onlyFree)
{
    const bool allowed = onlyFree ? m_scheme == nullptr : DependantsAllowCount(*this);
    if (!allowed || delta == 0 || m_pts == nullptr || m_count < 1)
        return false;
    // Summed in 64 bits, so a large delta cannot overflow before the range test.
    const long long wanted = static_cast<long long>(m_count) + delta;
    if (wanted < kLeastVertices || wanted > INT_MAX)
        return false;
    const Ccmplx first = m_pts[0];
    if (delta > 0 && Reserve(delta) == 0)
        return false;
    // The count changes only once room is there, and before PlaceVertex, which reads m_count for
    // both the angle and the number of vertices.
    m_count = static_cast<int>(wanted);
    PlaceVertex(first, 0);
    return true;
}

bool CRegPoly::OnArrowKey(CMyObj* poly, int virtualKey)
{
    auto* regular = dynamic_cast<CRegPoly*>(poly);
    if (regular == nullptr)
        return false;
    CRect before;
    regular->GetBoundingRect(&before);
    regular->Update(false);
    bool changed = false;
    switch (virtualKey) {
    case kVirtualKeyLeft:
        changed = regular->ChangeVertexCount(-1, true);
        break;
    case kVirtualKeyUp:
        changed = regular->ChangeVertexCount(1, false);
        break;
    case kVirtualKeyRight:
        changed = regular->ChangeVertexCount(1, true);
        break;
    case kVirtualKeyDown:
        changed = regular->ChangeVertexCount(-1, false);
        break;
    default:
        return false;
    }
    regular->RecalcExtent();
    CRect dirty;
    regular->GetBoundingRect(&dirty);
    // The old rectangle is joined in so that the area the polygon has left is repainted too.
    dirty |= before;
    if (regular->m_scheme != nullptr) {
        CRect dependants;
        if (regular->m_scheme->UpdateDependents(&dependants, regular) != nullptr)
            dirty |= dependants;
    }
    if (regular->m_doc != nullptr)
        regular->m_doc->InvalidateInViews(dirty, TRUE);
    // The bar shows the setting with this polygon's count; the setting
    // itself keeps the count new polygons get.
    if (s_settingShower != nullptr) {
        // The hook gets only the key, so the setting holds this polygon's count just for the
        // length of the call.
        const int kept = s_regularPolygonSides;
        s_regularPolygonSides = regular->m_count;
        s_settingShower(CString("ΠλήθοςΠλ_ΚανΠολυγ"));
        s_regularPolygonSides = kept;
    }
    return changed;
}
