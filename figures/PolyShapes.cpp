// The polygons inscribed in a circle and in a conic: images of a regular
// polygon that a Moebius or a projective map carries onto the vertices that
// fix them.
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "core/MatrixProjective.h"
#include "core/Settings.h"
#include "figures/Poly.h"
#include "platform/Archive.h"

IMPLEMENT_SERIAL(CCyclicPoly, CPolyClos, 0)
IMPLEMENT_SERIAL(CConicPoly, CPolyClos, 0)

namespace {

constexpr double kFullTurn = 6.283185307179586;
constexpr int kLeastShapeVertices = 4;


// e^(i t).
Ccmplx UnitPoint(double t) { return {std::cos(t), std::sin(t)}; }

int Wrap(int i, int n) { return (i % n + n) % n; }

int InitialVertexCount() { return std::max(s_regularPolygonSides, kLeastShapeVertices); }

} // namespace

// --- Inscribed in a circle -----------------------------------------------------------

CMyObj* CCyclicPoly::Clone() const { return new (std::nothrow) CCyclicPoly(*this); }

void CCyclicPoly::SetAllPoints(const Ccmplx& p) { SetAllPointsN(p, InitialVertexCount()); }

void CCyclicPoly::ApplyConstraint(const double* /*values*/, int /*count*/)
{
    if (m_count >= kLeastShapeVertices)
        SetVertex(2, m_pts[2]);
}

void CCyclicPoly::SetVertex(int i, const Ccmplx& p)
{
    const int n = m_count;
    if (n < kLeastShapeVertices || m_pts == nullptr)
        return;
    const int a = Wrap(i, n);
    const Ccmplx d = m_pts[Wrap(a - 2, n)];
    const Ccmplx e = m_pts[Wrap(a - 1, n)];
    const Ccmplx omega = UnitPoint(kFullTurn / n);
    std::vector<Ccmplx> next(m_pts, m_pts + n);
    next[static_cast<size_t>(a)] = p;
    // The Moebius map sending 1, w, w^2 to D, E, P: vertex a - 2 + j is the
    // image of w^j.
    const Ccmplx k = ComputeMap(next.data(), n, a);
    Ccmplx w = omega * omega;
    for (int step = 1; step <= n - 3; ++step) {
        w = w * omega;
        const Ccmplx c = k * (omega - w) / (s_one - w);
        next[static_cast<size_t>(Wrap(a + step, n))] = d + (e - d) / (s_one - c);
    }
    // Coincident fixing vertices make no map: the polygon stays.
    if (!std::all_of(next.begin(), next.end(), IsFinitePoint))
        return;
    std::copy(next.begin(), next.end(), m_pts);
}

Ccmplx CCyclicPoly::ComputeMap(const Ccmplx* pts, int n, int a)
{
    const Ccmplx omega = UnitPoint(kFullTurn / n);
    const Ccmplx p = pts[Wrap(a, n)];
    return ((s_one + omega) * (pts[Wrap(a - 1, n)] - p)) / (omega * (pts[Wrap(a - 2, n)] - p));
}

// --- Inscribed in a conic ----------------------------------------------------------

CConicPoly::CConicPoly() : m_homography(3, 3) {}

void CConicPoly::Serialize(CArchive& ar)
{
    CPolyClos::Serialize(ar);
    if (ar.IsStoring())
        m_homography.Store(ar);
    else
        m_homography.Load(ar);
}

CMyObj* CConicPoly::Clone() const { return new (std::nothrow) CConicPoly(*this); }

void CConicPoly::SetAllPoints(const Ccmplx& p) { SetAllPointsN(p, InitialVertexCount()); }

void CConicPoly::ApplyConstraint(const double* /*values*/, int /*count*/)
{
    if (m_count >= kLeastShapeVertices)
        SetVertex(3, m_pts[3]);
}

void CConicPoly::SetVertex(int i, const Ccmplx& p)
{
    const int n = m_count;
    if (n < kLeastShapeVertices || m_pts == nullptr)
        return;
    const int a = Wrap(i, n);
    const double theta = kFullTurn / n;
    const Ccmplx target[4] = {m_pts[Wrap(a - 3, n)], m_pts[Wrap(a - 2, n)], m_pts[Wrap(a - 1, n)], p};
    TMatrix<double> map(3, 3);
    // Three fixing vertices on a line make no projective map.
    if (!ComputeHomography(theta, a, target, map))
        return;
    std::vector<Ccmplx> next(m_pts, m_pts + n);
    next[static_cast<size_t>(a)] = p;
    for (int step = 1; step <= n - 4; ++step) {
        Ccmplx image;
        if (ApplyHomography(map, UnitPoint((a + step) * theta), 0, image))
            return; // a vertex at infinity
        next[static_cast<size_t>(Wrap(a + step, n))] = image;
    }
    if (!std::all_of(next.begin(), next.end(), IsFinitePoint))
        return;
    std::copy(next.begin(), next.end(), m_pts);
    m_homography = map;
}

bool CConicPoly::ComputeHomography(const double& theta, int a, const Ccmplx q[4], TMatrix<double>& map)
{
    Ccmplx source[4];
    for (int k = 0; k < 4; ++k)
        source[k] = UnitPoint((a - 3 + k) * theta);
    return HomographyFromFourPoints(map, source, q, 0);
}
