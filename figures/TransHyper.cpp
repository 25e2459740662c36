// The inversion in a circle and the Moebius maps of the complex plane: the
// maps with one pole, whose exact images of lines and circles are lines
// (through the pole) and circles (the others).
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <new>
#include <vector>

#include "core/KindIds.h"
#include "core/Moebius.h"
#include "core/UnitFrame.h"
#include "core/Tolerance.h"
#include "core/CmplxCircleThrough.h"
#include "core/CmplxElementary.h"
#include "figures/Quad.h"
#include "figures/Trans.h"
#include "figures/Triangle.h"
#include "objects/ShapeObj.h"

IMPLEMENT_SERIAL(CTransHyper, CTranSingular, 0)
IMPLEMENT_SERIAL(CTransInver, CTransHyper, 0)
IMPLEMENT_SERIAL(CTransMoeb, CTransHyper, 0)

namespace {


// Value i as a point; false when missing, of another type or not finite.
bool PointValue(const CVec<CVnt>& values, int i, Ccmplx& out)
{
    if (i >= values.GetCount() || values[i].GetType() != vntPoint || !IsFinitePoint(values[i].GetPoint()))
        return false;
    out = values[i].GetPoint();
    return true;
}

bool RealValue(const CVec<CVnt>& values, int i, double& out)
{
    if (i >= values.GetCount())
        return false;
    const int type = values[i].GetType();
    if (type != vntDouble && type != vntInt)
        return false;
    out = values[i].GetReal();
    return std::isfinite(out);
}

// Gives the image at least n points.
void EnsurePoints(CMyObj* obj, int n)
{
    auto* shape = dynamic_cast<CShapeObj*>(obj);
    if (shape != nullptr && shape->GetPointCount(0) < n)
        shape->NewPointArray(n);
}

// The image becomes a circle through the three points; false, nothing
// changed, when they are collinear.
bool MakeCircleThrough(CMyObj** image, const Ccmplx q[3])
{
    Ccmplx centre;
    double radius = 0.0;
    if (!Circumcircle(q[0], q[1], q[2], centre, radius) || !IsFinitePoint(centre) || !std::isfinite(radius))
        return false;
    ChangeObjectKind(image, kCircle);
    EnsurePoints(*image, 2);
    (*image)->SetPoint(0, centre);
    (*image)->SetPoint(1, centre + Ccmplx(radius, 0));
    return true;
}

// The image becomes the line through the images of the first two points of
// candidates that have a distinct image each; false, nothing changed,
// without two.
bool MakeLineThrough(CTrans* t, CMyObj** image, std::initializer_list<Ccmplx> candidates)
{
    Ccmplx found[2];
    int count = 0;
    for (const Ccmplx& p : candidates) {
        Ccmplx q;
        if (!FiniteImageOf(t, p, q) || (count == 1 && PointsCoincide(q, found[0])))
            continue;
        found[count++] = q;
        if (count == 2)
            break;
    }
    if (count < 2)
        return false;
    ChangeObjectKind(image, kLine);
    EnsurePoints(*image, 2);
    (*image)->SetPoint(0, found[0]);
    (*image)->SetPoint(1, found[1]);
    return true;
}

// The images of pts (all of them must exist).
bool ImagesOf(CTrans* t, const Ccmplx* pts, int n, Ccmplx* out)
{
    for (int i = 0; i < n; ++i)
        if (!FiniteImageOf(t, pts[i], out[i]))
            return false;
    return true;
}

double PoleDistance(CMyObj* source, const Ccmplx& pole)
{
    int segment = 0, component = 0;
    return source->DistanceToOutline(pole, &segment, &component);
}

// The largest coordinate difference of the source's points: its size.
double MoebiusSourceSize(CMyObj* source)
{
    const int n = source->GetPointCount(0);
    if (n < 1)
        return 0;
    const Ccmplx first = source->GetPoint(0, 0);
    double minX = first.x, maxX = first.x, minY = first.y, maxY = first.y;
    for (int i = 1; i < n; ++i) {
        const Ccmplx p = source->GetPoint(i, 0);
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    return std::max(maxX - minX, maxY - minY);
}

// The outline of the source passes through the pole within eps of its size.
bool MoebiusPoleOnOutline(CMyObj* source, const Ccmplx& pole)
{
    return IsBelowEps(PoleDistance(source, pole) / MoebiusSourceSize(source));
}

// The line through a and b passes through p within eps of |b - a|.
bool LinePassesNearPole(const Ccmplx& a, const Ccmplx& b, const Ccmplx& p)
{
    const Ccmplx d = b - a, v = p - a;
    return std::fabs(d.x * v.y - d.y * v.x) <= s_eps * (d.x * d.x + d.y * d.y);
}

// Over the source, c z is below eps of d: the map is affine there.
bool IsMoebiusAffineOver(const Ccmplx k[4], CMyObj* source)
{
    if (k[2] == Ccmplx(0, 0))
        return true;
    double reach = 0;
    for (int i = 0; i < source->GetPointCount(0); ++i)
        reach = std::max(reach, ExactModulus(source->GetPoint(i, 0)));
    return ExactModulus(k[2]) * reach <= s_eps * ExactModulus(k[3]);
}

// The image takes the kind and the source's vertices, mapped.
bool MapVertices(CTrans* t, CMyObj* source, CMyObj** image, int kind)
{
    const int n = source->GetPointCount(0);
    std::vector<Ccmplx> mapped(static_cast<size_t>(n > 0 ? n : 0));
    for (int i = 0; i < n; ++i)
        if (!FiniteImageOf(t, source->GetPoint(i, 0), mapped[static_cast<size_t>(i)]))
            return false;
    if ((*image)->m_kind != kind)
        ChangeObjectKind(image, kind);
    EnsurePoints(*image, n);
    for (int i = 0; i < n; ++i)
        (*image)->SetPoint(i, mapped[static_cast<size_t>(i)]);
    return true;
}

} // namespace

CTransHyper::CTransHyper() { m_flag1 = 0; }

CTransInver::CTransInver()
{
    m_params.Add(CVnt());
    m_params.Add(CVnt());
}

CTransMoeb::CTransMoeb()
{
    for (int i = 0; i < 4; ++i)
        m_params.Add(CVnt());
}

CMyObj* CTransHyper::Clone() const { return NoteCopy(new (std::nothrow) CTransHyper(*this)); }
CMyObj* CTransInver::Clone() const { return NoteCopy(new (std::nothrow) CTransInver(*this)); }
CMyObj* CTransMoeb::Clone() const { return NoteCopy(new (std::nothrow) CTransMoeb(*this)); }

bool CTransHyper::IsSingular(const Ccmplx& p) const { return PointsCoincide(p, m_pole); }

bool CTransHyper::MapLine(CTrans* t, CMyObj* line, CMyObj** image, const Ccmplx& pole)
{
    if (t == nullptr || line == nullptr || image == nullptr || *image == nullptr || line->GetPointCount(0) < 2)
        return false;
    const Ccmplx a = line->GetPoint(0, 0), b = line->GetPoint(1, 0);
    if (LinePassesNearPole(a, b, pole))
        return MakeLineThrough(t, image, {0.5 * (a + b), 0.2 * a + 0.8 * b, a, b, 2.0 * b - a});
    const Ccmplx samples[3] = {a, b, 2.0 * b - a};
    Ccmplx q[3];
    return ImagesOf(t, samples, 3, q) && MakeCircleThrough(image, q);
}

bool CTransHyper::MapCircle(CTrans* t, CMyObj* circle, CMyObj** image, const Ccmplx& pole)
{
    if (t == nullptr || circle == nullptr || image == nullptr || *image == nullptr || circle->GetPointCount(0) < 2)
        return false;
    const Ccmplx c = circle->GetPoint(0, 0), q = circle->GetPoint(1, 0);
    if (IsBelowEps(std::fabs(pole.Distance(c) - q.Distance(c)) / q.Distance(c))) {
        const Ccmplx w = Ccmplx(0, 1) * (q - c);
        return MakeLineThrough(t, image, {c + w, c - w, q, 2.0 * c - q});
    }
    Ccmplx samples[3];
    const Ccmplx turn(-0.5, std::sqrt(3.0) / 2);
    samples[0] = q;
    samples[1] = c + (q - c) * turn;
    samples[2] = c + (samples[1] - c) * turn;
    Ccmplx images[3];
    return ImagesOf(t, samples, 3, images) && MakeCircleThrough(image, images);
}

bool CTransHyper::MapSpecial(CMyObj* source, CMyObj** image)
{
    // Affine when c z is below eps of d over the source, whatever its size.
    Ccmplx k[4];
    bool coefficients = true;
    for (int i = 0; i < 4 && coefficients; ++i)
        coefficients = PointValue(m_params, i, k[i]);
    if (!coefficients || IsMoebiusAffineOver(k, source)) {
        if (!MapPoints(source, image))
            NoExactImage();
        return true;
    }
    bool mapped = true;
    const int kind = source->m_kind;
    if (kind == kLine)
        mapped = MapLine(this, source, image, m_pole);
    else if (kind == kRegPolygon) {
        // Told before the triangle and quadrilateral shapes: a regular
        // polygon of three or four vertices also bends into a plain closed
        // polygon, and is sampled when its outline meets the pole.
        if (MoebiusPoleOnOutline(source, m_pole))
            return false;
        mapped = MapVertices(this, source, image, kCloPoly);
    } else if (kind == kCircle)
        mapped = MapCircle(this, source, image, m_pole);
    else if (IsTriangleShape(source))
        mapped = MapVertices(this, source, image, kTriangle);
    else if (IsQuadrilateralShape(source)) {
        if (MoebiusPoleOnOutline(source, m_pole))
            return false;
        mapped = MapVertices(this, source, image, kQuadrangle);
    } else
        return false;
    if (!mapped)
        NoExactImage();
    return true;
}

// --- Inversion ------------------------------------------------------------------------

void CTransInver::Apply(const Ccmplx& in, Ccmplx* out, int /*flag*/)
{
    Ccmplx centre;
    double radius = 0.0;
    if (!PointValue(m_params, 0, centre) || !RealValue(m_params, 1, radius) || IsBelowEps(in.Distance(centre) / std::fabs(radius)))
        return;
    Ccmplx image;
    Invert(image, in, centre, radius);
    if (IsFinitePoint(image))
        *out = image;
}

bool CTransInver::HasImage() const
{
    Ccmplx centre;
    double radius = 0.0;
    return PointValue(m_params, 0, centre) && RealValue(m_params, 1, radius) && radius != 0;
}

// Within eps of the radius from the centre, a point has no image: the
// circle of inversion is the figure's measure, whatever its size.
bool CTransInver::IsSingular(const Ccmplx& p) const
{
    Ccmplx centre;
    double radius = 0.0;
    return !PointValue(m_params, 0, centre) || !RealValue(m_params, 1, radius) ||
           !(p.Distance(centre) > s_eps * std::fabs(radius));
}

void CTransInver::UpdateCache()
{
    Ccmplx centre;
    if (PointValue(m_params, 0, centre))
        m_pole = centre;
}

bool CTransInver::MapSpecial(CMyObj* source, CMyObj** image)
{
    UpdateCache();
    bool mapped = false;
    if (source->m_kind == kLine)
        mapped = MapLine(this, source, image, m_pole);
    else if (source->m_kind == kCircle)
        mapped = MapCircle(this, source, image, m_pole);
    else
        return false;
    if (!mapped)
        NoExactImage();
    return true;
}

// --- Moebius maps -----------------------------------------------------------------------

bool CTransMoeb::GetCoefficients(Ccmplx out[4]) const
{
    for (int i = 0; i < 4; ++i)
        if (!PointValue(m_params, i, out[i]))
            return false;
    return true;
}

void CTransMoeb::Apply(const Ccmplx& in, Ccmplx* out, int /*flag*/)
{
    Ccmplx k[4];
    if (!GetCoefficients(k))
        return;
    if (IsAtMoebiusPole(k, in))
        return;
    const Ccmplx image = (k[0] * in + k[1]) / (k[2] * in + k[3]);
    if (IsFinitePoint(image))
        *out = image;
}

bool CTransMoeb::HasImage() const
{
    Ccmplx k[4];
    return GetCoefficients(k) && !IsDegenerateMoebius(k);
}

bool CTransMoeb::IsSingular(const Ccmplx& p) const
{
    Ccmplx k[4];
    return !GetCoefficients(k) || IsAtMoebiusPole(k, p);
}

// The pole -d/c unless it lies beyond what a double holds of d and c; the
// maps that are affine over a figure are told by MapSpecial, against the
// figure.
void CTransMoeb::UpdateCache()
{
    Ccmplx k[4];
    if (!GetCoefficients(k))
        return;
    const Ccmplx pole = k[2] == Ccmplx(0, 0) ? Ccmplx(NAN, NAN) : Ccmplx(0, 0) - k[3] / k[2];
    m_pole = IsFinitePoint(pole) ? pole : Ccmplx(1e10, 1e10);
}

// The coefficients carry a map's points to different powers (those of its
// fixed points: c, the points' size times c, its square times c), so none
// is weighed against another: every root that is a number is given, the
// smaller by the product of the roots, which loses nothing to the
// cancellation of -B and the root of the discriminant. The roots coincide
// where the discriminant is within the rounding of the products it is the
// difference of.
int SolveComplexQuadratic(const Ccmplx coef[3], Ccmplx out[2])
{
    for (int i = 0; i < 3; ++i)
        if (!IsFinitePoint(coef[i]))
            return 0;
    const Ccmplx a = coef[0], b = coef[1], c = coef[2];
    if (a == Ccmplx(0, 0))
        return 0;
    const Ccmplx discriminant = b * b - Ccmplx(4, 0) * a * c;
    const Ccmplx s = discriminant.Sqrt();
    const Ccmplx twoA = Ccmplx(2, 0) * a;
    // -B + s and -B - s: the one of the larger modulus divides.
    const bool plusIsLarger = Dot(b, s) <= 0;
    const Ccmplx large = plusIsLarger ? Ccmplx(0, 0) - b + s : Ccmplx(0, 0) - b - s;
    Ccmplx r0, r1;
    if (large == Ccmplx(0, 0)) {
        r0 = r1 = Ccmplx(0, 0) - b / twoA;
    } else if (plusIsLarger) {
        r0 = large / twoA;
        r1 = (Ccmplx(2, 0) * c) / large;
    } else {
        r1 = large / twoA;
        r0 = (Ccmplx(2, 0) * c) / large;
    }
    if (!IsFinitePoint(r0) || !IsFinitePoint(r1))
        return 0;
    const double rounding = 64 * std::numeric_limits<double>::epsilon();
    if (ExactModulus(discriminant) <= rounding * (ExactModulus(b * b) + 4 * ExactModulus(a * c))) {
        out[0] = out[1] = Ccmplx(0, 0) - b / twoA;
        return 1;
    }
    out[0] = r0;
    out[1] = r1;
    return 2;
}
