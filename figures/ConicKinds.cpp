// Ellipses, hyperbolas and parabolas: sampling, equation from the frame,
// foci, radial points, curvature, directrices, conjugate diameters and the
// settings from foci, axes and points.
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "core/KindIds.h"
#include "core/MatrixProjective.h"
#include "core/Tolerance.h"
#include "core/CmplxElementary.h"
#include "core/CmplxPointArrays.h"
#include "figures/Conic.h"
#include "objects/GroupObj.h"
#include "core/Cmplx.h"

// Gives ellipse, hyperbola and parabola their geometry in a local frame made of m_centre, the
// directions m_axisDir and the lengths m_semiAxis. Setters change this frame first; UpdateEquation
// then derives the world equation from it, and Resample refills the stored points, so both must
// follow a change of the frame. Queries take a point through ToLocal, solve the canonical equation
// there and return through FromLocal, reporting false where there is no answer. CConicProper
// handles the branches, and CConicCentral holds what ellipse and hyperbola share, told apart by
// MinorSign and FocalAxisThrough.
IMPLEMENT_SERIAL(CConicElli, CConic, 0)
IMPLEMENT_SERIAL(CConicHype, CConic, 0)
IMPLEMENT_SERIAL(CConicPara, CConic, 0)

namespace {


// The matrix of the canonical equation carried to the world frame.
void EquationFromCanonical(CConic& conic, const TMatrix<double>& q)
{
    TMatrix<double> frame, s(3, 3);
    conic.GetFrameMatrix(frame);
    // The inverse frame s takes world points to local ones, so the local form q becomes s^T q s in
    // the world. A singular frame has no inverse and leaves the old equation in place.
    if (!InvertMatrix3Into(frame, s))
        return;
    conic.SetMatrixNormalised(s.Transpose() * q * s);
}

CMyObj* FirstMember(CGroupObj* group) { return group->m_members.IsEmpty() ? nullptr : group->m_members.GetHead(); }
CMyObj* LastMember(CGroupObj* group) { return group->m_members.IsEmpty() ? nullptr : group->m_members.GetTail(); }

void SetTwoPoints(CMyObj* obj, const Ccmplx& a, const Ccmplx& b)
{
    if (obj == nullptr)
        return;
    obj->SetPoint(0, a);
    obj->SetPoint(1, b);
    obj->RecalcExtent();
}

// The group's first and last members through a0, a1 and b0, b1.
void PlaceLinePair(CGroupObj* group, const Ccmplx& a0, const Ccmplx& a1, const Ccmplx& b0, const Ccmplx& b1)
{
    SetTwoPoints(FirstMember(group), a0, a1);
    SetTwoPoints(LastMember(group), b0, b1);
    group->RecalcExtent();
}

// The directrices x = +-e of a central conic with axis directions u, v.
void PlaceDirectrices(CGroupObj* group, const Ccmplx& centre, const double& e, const Ccmplx& u, const Ccmplx& v)
{
    PlaceLinePair(group, centre + e * u, centre + e * u + v, centre - e * u, centre - e * u + v);
}

// Refills component i in place through the sampler.
void RefillCompo(CConic& conic, int i)
{
    // The component keeps its size and its array; only the points in it are computed anew. An
    // empty component is left alone.
    Compo* c = conic.GetCompo(i);
    if (c != nullptr && c->m_count > 0 && c->m_points != nullptr)
        conic.SamplePoints(c->m_points, c->m_count);
}

void AppendSampled(CConic& conic, int n, int closed)
{
    if (n < 1)
        return;
    std::vector<Ccmplx> pts(static_cast<size_t>(n));
    conic.SamplePoints(pts.data(), n);
    conic.AddCompoFromPoints(pts.data(), n, closed);
}

// Two semi-axes equal to the identity bound relative to the larger one: a
// circle at every size, whose foci meet in the centre and whose directrices
// lie at infinity.
bool SemiAxesEqual(const double& a, const double& b)
{
    const double larger = std::max(std::fabs(a), std::fabs(b));
    // The comparison is relative, so a tiny ellipse is not taken for a circle merely for its size.
    // Two zero semi-axes count as equal, which also keeps the division from a zero divisor.
    return !(larger > 0) || IsZero((a - b) / larger);
}

// An open branch needs a middle point for its vertex: 40 becomes 41, while 41 stays.
int OddCount(int n) { return n % 2 == 0 ? n + 1 : n; }

// The branch points of x = f(t) for t stepped from -top to 0 and back out,
// the vertex in the middle.
template <class Curve>
void SampleBranch(Ccmplx* out, int n, const double& top, const Curve& point)
{
    const int h = n / 2;
    out[h] = point(0.0, true);
    if (h < 1)
        return;
    const double m = 2 * top / (static_cast<double>(h) * (h + 1));
    double t = -top;
    for (int j = h; j >= 1; --j) {
        t += j * m;
        out[h - j] = point(t, true);
        // The two halves are filled from both ends towards the middle. For n = 7 the index pairs
        // are 0 and 6, 1 and 5, 2 and 4, round the vertex at 3.
        out[n - 1 - (h - j)] = point(t, false);
    }
}

} // namespace

// --- Branches of the proper conics ------------------------------------------------------

void CConicProper::SetAllPoints(const Ccmplx& /*p*/)
{
    // Only makes room for the branches; the points are computed by a later Resample. The index i
    // meets the new components only if the conic had none before.
    const BranchShape shape = Branches();
    for (int i = 0; i < shape.count; ++i) {
        AddCompo(new Compo(nullptr, 0, shape.closed));
        GetCompo(i)->SetSize(ConicPointsSetting);
    }
}

void CConicProper::MirrorSecondBranch()
{
    Compo* first = GetCompo(0);
    Compo* second = GetCompo(1);
    if (first == nullptr || second == nullptr || first->m_points == nullptr)
        return;
    if (second->m_count != first->m_count)
        second->SetSize(first->m_count);
    if (second->m_points == nullptr)
        return;
    std::copy(first->m_points, first->m_points + first->m_count, second->m_points);
    // The second branch is the first one reflected in the line through the centre along the second
    // axis, which turns local x into -x. It must therefore run after component 0 has been
    // refilled.
    ReflectPoints(second->m_points, second->m_count, m_centre, m_centre + m_axisDir[1]);
}

void CConicProper::Resample()
{
    RefillCompo(*this, 0);
    if (Branches().count == 2)
        MirrorSecondBranch();
    RecalcExtent();
}

// Appends new components and removes none, so a caller wanting a fresh curve clears the old ones
// first, as CConicHype::SetByFociAndPoint does.
void CConicProper::SetPointCount(int n)
{
    const BranchShape shape = Branches();
    if (shape.closed == 0)
        n = OddCount(n);
    const int before = GetCompoCount();
    AppendSampled(*this, n, shape.closed);
    // The mirror image is added only if the first branch really was, since AppendSampled adds
    // nothing for a count below 1.
    if (shape.count == 2 && GetCompoCount() == before + 1) {
        const Compo* first = GetCompo(before);
        std::vector<Ccmplx> mirror(first->m_points, first->m_points + first->m_count);
        ReflectPoints(mirror.data(), static_cast<int>(mirror.size()), m_centre, m_centre + m_axisDir[1]);
        AddCompoFromPoints(mirror.data(), static_cast<int>(mirror.size()), 0);
    }
    RecalcExtent();
}

// --- Central conics ----------------------------------------------------------------------

void CConicCentral::SetAxisEnds(const Ccmplx& e1, const Ccmplx& e2)
{
    if (PointsCoincide(e1, m_centre) || PointsCoincide(e2, m_centre))
        return;
    m_axisDir[0] = m_centre.UnitDirection(e1);
    m_axisDir[1] = m_centre.UnitDirection(e2);
    m_semiAxis[0] = e1.Distance(m_centre);
    m_semiAxis[1] = e2.Distance(m_centre);
    // The ellipse keeps its longer semi-axis first, on which GetFoci relies: ends at distances 2
    // and 5 are stored as 5 and 2. Negating the old first direction makes the exchange a quarter
    // turn, so the frame keeps its orientation. A hyperbola is never exchanged, because its first
    // axis is the one that meets the curve.
    if (MinorSign() > 0 && m_semiAxis[0] < m_semiAxis[1]) {
        std::swap(m_semiAxis[0], m_semiAxis[1]);
        const Ccmplx old0 = m_axisDir[0];
        m_axisDir[0] = m_axisDir[1];
        m_axisDir[1] = old0.Negate();
    }
    UpdateEquation();
}

void CConicCentral::GetCanonicalMatrix(TMatrix<double>& m)
{
    // The diagonal of x^2/a^2 + sign * y^2/b^2 - 1 = 0, with sign from MinorSign. Both semi-axes
    // must be non-zero, which UpdateEquation checks before calling.
    const double d[3] = {1 / (m_semiAxis[0] * m_semiAxis[0]), MinorSign() / (m_semiAxis[1] * m_semiAxis[1]), -1};
    m = TMatrix<double>(3, d);
}

void CConicCentral::UpdateEquation()
{
    if (!(m_semiAxis[0] > 0 && m_semiAxis[1] > 0))
        return;
    TMatrix<double> q;
    GetCanonicalMatrix(q);
    EquationFromCanonical(*this, q);
}

void CConicCentral::SetConjugateDiameters(CMyObj* point, CGroupObj* group)
{
    if (point == nullptr || group == nullptr)
        return;
    const Ccmplx p = point->GetPoint(0, 0);
    Ccmplx l;
    ToLocal(&l, p);
    // g is half the gradient of the equation at the local point, so g turned by a right angle has
    // the direction of the conjugate diameter. With semi-axes 2 and 1 and the local point (2, 0),
    // g is (0.5, 0), the turned vector (0, 0.5), and its radial point (0, 1).
    const Ccmplx g(l.x / (m_semiAxis[0] * m_semiAxis[0]), MinorSign() * l.y / (m_semiAxis[1] * m_semiAxis[1]));
    Ccmplx t, d1, d2, r1, r2;
    FromLocal(&t, g.MulI());
    // Both ends are found before the group is touched, so a failure leaves the old lines standing.
    if (!RadialPoint(&d1, p) || !RadialPoint(&d2, t))
        return;
    ReflectInPoint(r1, m_centre, d1);
    ReflectInPoint(r2, m_centre, d2);
    PlaceLinePair(group, d1, r1, d2, r2);
}

void CConicCentral::PlaceFocalFrame(const Ccmplx& f1, const Ccmplx& f2)
{
    m_centre = 0.5 * (f1 + f2);
    m_axisDir[0] = m_centre.UnitDirection(f2);
    m_axisDir[1] = m_axisDir[0].MulI();
}

bool CConicCentral::SetSemiAxesThrough(const Ccmplx& q, const Ccmplx& f1, const Ccmplx& f2)
{
    const double fd = f1.Distance(f2), s = FocalAxisThrough(q, f1, f2);
    // s is the full first axis, 2a. For an ellipse with foci 6 apart and s = 10, a is 5 and b is
    // sqrt(4 * 16) / 2 = 4. For a hyperbola s is below the focal distance and the product
    // negative, hence fabs. The factored form keeps digits that s^2 - fd^2 would lose when the two
    // are close.
    const double a = s / 2, b = std::sqrt(std::fabs((s - fd) * (s + fd))) / 2;
    // A vanishing semi-axis is a segment, a pair of rays, the bisector of the
    // foci or one point, no conic; it has no equation to match the samples.
    const double larger = std::max(a, b);
    if (!(larger > 0) || !std::isfinite(larger) || IsBelowEps(std::min(a, b) / larger))
        return false;
    m_semiAxis[0] = a;
    m_semiAxis[1] = b;
    return true;
}

bool CConicCentral::PlaceByFociAndPoint(const Ccmplx& f1, const Ccmplx& f2, const Ccmplx& q)
{
    // One focus twice is a circle for an ellipse; a hyperbola's semi-axes then vanish.
    const Ccmplx centre = m_centre, axes[2] = {m_axisDir[0], m_axisDir[1]};
    PlaceFocalFrame(f1, f2);
    // The frame is already overwritten here although the semi-axes can still be refused, so the
    // saved centre and directions are put back on failure. SetSemiAxesThrough writes nothing when
    // it refuses.
    if (SetSemiAxesThrough(q, f1, f2))
        return true;
    m_centre = centre;
    m_axisDir[0] = axes[0];
    m_axisDir[1] = axes[1];
    return false;
}

void CConicCentral::SetThroughPointKeepFoci(const Ccmplx& q)
{
    Ccmplx f[2];
    GetFoci(f);
    if (!SetSemiAxesThrough(q, f[0], f[1]))
        return;
    UpdateEquation();
    Resample();
}

void CConicCentral::SetByFociAndAxisLength(const Ccmplx f[2], const double& length)
{
    const double fd = f[0].Distance(f[1]);
    // Positive when the axis is longer than the focal distance (ellipse) or shorter (hyperbola),
    // judged against the larger of the two so that the test holds at every size. Coinciding foci
    // leave a circle of the ellipse; the hyperbola's excess is then negative.
    const double excess = MinorSign() * (length - fd);
    const double larger = std::max(std::fabs(length), fd);
    if (!(larger > 0) || IsBelowEps(excess / larger))
        return;
    PlaceFocalFrame(f[0], f[1]);
    m_semiAxis[0] = length / 2;
    // excess already carries the sign of the kind, so the radicand is positive for both: length 10
    // with foci 6 apart and length 6 with foci 10 apart each give sqrt(4 * 16) / 2 = 4.
    m_semiAxis[1] = std::sqrt(excess * (length + fd)) / 2;
    UpdateEquation();
    Resample();
}

// --- Ellipse ---------------------------------------------------------------------------

CMyObj* CConicElli::Clone() const { return new (std::nothrow) CConicElli(*this); }

double CConicElli::GetArea() { return kPi * m_semiAxis[0] * m_semiAxis[1]; }
double CConicElli::GetSignedArea() { return GetArea(); }

double CConicElli::GetPerimeter()
{
    const double a = m_semiAxis[0], b = m_semiAxis[1];
    if (!(a + b > 0))
        return 0.0;
    const double h = std::fabs(a - b) / (a + b);
    // Ramanujan's approximation, since the perimeter of an ellipse has no elementary closed form.
    // For a circle h is 0 and the result is exactly 2 * pi * a.
    return kPi * (a + b) * (1 + 3 * h * h / (10 + std::sqrt(4 - 3 * h * h)));
}

void CConicElli::SamplePoints(Ccmplx* out, int n)
{
    // The step divides the full turn by n, so the last point stops one step short of the first and
    // the closed component joins them.
    const double step = 2 * kPi / n;
    for (int i = 0; i < n; ++i)
        FromLocal(&out[i], Ccmplx(m_semiAxis[0] * std::cos(i * step), m_semiAxis[1] * std::sin(i * step)));
}

int CConicElli::SetAxisPoint(int axis, const Ccmplx& q)
{
    if (axis < 0 || axis > 1)
        return 0;
    Ccmplx f;
    // Only the part of q along the chosen axis counts. A q whose foot falls on the centre would
    // give a zero semi-axis and is refused.
    ProjectOnLine(f, q, m_centre, m_centre + m_axisDir[axis]);
    const double len = f.Distance(m_centre);
    if (IsZero(len))
        return 0;
    m_semiAxis[axis] = len;
    // Tells the caller that the axes changed places, so the one being moved now has the other
    // index. With semi-axes 5 and 3, moving axis 1 to 7 stores 7 and 5 and returns 1.
    int swapped = 0;
    if (m_semiAxis[0] < m_semiAxis[1]) {
        std::swap(m_semiAxis[0], m_semiAxis[1]);
        SwapPoints(m_axisDir[0], m_axisDir[1]);
        swapped = 1;
    }
    UpdateEquation();
    Resample();
    return swapped;
}

void CConicElli::GetFoci(Ccmplx out[2])
{
    const double a = m_semiAxis[0], b = m_semiAxis[1];
    if (SemiAxesEqual(a, b)) {
        out[0] = out[1] = m_centre;
        return;
    }
    const double e = std::sqrt(std::fabs((a - b) * (a + b)));
    out[0] = m_centre + e * m_axisDir[0];
    out[1] = m_centre - e * m_axisDir[0];
}

bool CConicElli::RadialPoint(Ccmplx* out, const Ccmplx& q)
{
    Ccmplx l;
    ToLocal(&l, q);
    // r is the factor by which q lies outside the ellipse along its ray from the centre. With
    // semi-axes 5 and 3, the local point (10, 0) has r = 2 and goes to (5, 0).
    const double r = std::sqrt(std::pow(l.x / m_semiAxis[0], 2) + std::pow(l.y / m_semiAxis[1], 2));
    // The centre has no direction.
    if (!(r > 0) || !std::isfinite(r))
        return false;
    FromLocal(out, (1 / r) * l);
    return true;
}

bool CConicElli::CentreOfCurvature(Ccmplx* out, const Ccmplx& q)
{
    const double a2 = m_semiAxis[0] * m_semiAxis[0], b2 = m_semiAxis[1] * m_semiAxis[1];
    if (!(a2 > 0 && b2 > 0))
        return false;
    Ccmplx l;
    ToLocal(&l, q);
    const Ccmplx g(l.x / a2, l.y / b2);
    // For a point on the ellipse the radius of curvature is a2 * b2 * |g|^3 along the normal g /
    // |g|, which leaves |g|^2 * g without a root. At the vertex (5, 0) with semi-axes 5 and 3 this
    // gives x = 5 - 9 / 5 = 3.2.
    FromLocal(out, l - a2 * b2 * (g.x * g.x + g.y * g.y) * g);
    return true;
}

bool CConicElli::SetDirectrix(CGroupObj* group)
{
    if (group == nullptr)
        return false;
    const bool firstLonger = m_semiAxis[0] >= m_semiAxis[1];
    const double A = std::max(m_semiAxis[0], m_semiAxis[1]), B = std::min(m_semiAxis[0], m_semiAxis[1]);
    const Ccmplx u = firstLonger ? m_axisDir[0] : m_axisDir[1];
    const Ccmplx v = firstLonger ? m_axisDir[1] : m_axisDir[0];
    if (SemiAxesEqual(A, B))
        return false;
    // The distance a^2 / c of a directrix from the centre, 25 / 4 = 6.25 for semi-axes 5 and 3.
    // Circles have been turned away above, as c would vanish.
    const double e = A * A / std::sqrt(A * A - B * B);
    PlaceDirectrices(group, m_centre, e, u, v);
    return true;
}

void CConicElli::SetByFociAndPoint(const Ccmplx& f1, const Ccmplx& f2, const Ccmplx& q)
{
    if (!PlaceByFociAndPoint(f1, f2, q))
        return;
    UpdateEquation();
    Resample();
}

double CConicElli::FocalAxisThrough(const Ccmplx& q, const Ccmplx& f1, const Ccmplx& f2) const
{
    return q.Distance(f1) + q.Distance(f2);
}

// --- Hyperbola ---------------------------------------------------------------------------

CMyObj* CConicHype::Clone() const { return new (std::nothrow) CConicHype(*this); }

void CConicHype::SamplePoints(Ccmplx* out, int n)
{
    const double a = m_semiAxis[0], b = m_semiAxis[1];
    const double r = MaxCornerDistance(m_centre);
    const double radicand = (r * r - a * a) / (a * a + b * b);
    // The height y at which the branch is r away from the centre. With semi-axes 3 and 4 and r^2 =
    // 34 the radicand is 1 and top is 4. If r does not exceed a, the branch shrinks to its vertex.
    const double top = radicand > 0 ? b * std::sqrt(radicand) : 0.0;
    SampleBranch(out, n, top, [&](const double& t, bool front) {
        const double x = a * std::sqrt((t / b) * (t / b) + 1);
        Ccmplx p;
        FromLocal(&p, Ccmplx(x, front ? t : -t));
        // Without a second semi-axis t / b is no usable number, so the vertex replaces the point.
        if (!(b > 0))
            FromLocal(&p, Ccmplx(a, 0));
        return p;
    });
}

int CConicHype::SetAxisPoint(int axis, const Ccmplx& q)
{
    if (axis < 0 || axis > 1)
        return 0;
    Ccmplx f;
    ProjectOnLine(f, q, m_centre, m_centre + m_axisDir[axis]);
    const double len = f.Distance(m_centre);
    // A point on the other axis gives no hyperbola, as for the ellipse.
    if (IsZero(len))
        return 0;
    m_semiAxis[axis] = len;
    UpdateEquation();
    Resample();
    return 0;
}

void CConicHype::GetFoci(Ccmplx out[2])
{
    const double e = std::hypot(m_semiAxis[0], m_semiAxis[1]);
    out[0] = m_centre + e * m_axisDir[0];
    out[1] = m_centre - e * m_axisDir[0];
}

bool CConicHype::RadialPoint(Ccmplx* out, const Ccmplx& q)
{
    Ccmplx l;
    ToLocal(&l, q);
    const double s = std::pow(l.x / m_semiAxis[0], 2) - std::pow(l.y / m_semiAxis[1], 2);
    // The ray from the centre through q misses the curve, so q itself is returned with success.
    // SetConjugateDiameters needs this: one of two conjugate diameters does not meet the
    // hyperbola, yet its line still needs a second point.
    if (s < 0) {
        *out = q;
        return true;
    }
    // s = 0 means the centre or an asymptote, along which the curve is never met.
    if (!(s > 0) || !std::isfinite(s))
        return false;
    FromLocal(out, (1 / std::sqrt(s)) * l);
    return true;
}

bool CConicHype::CentreOfCurvature(Ccmplx* out, const Ccmplx& q)
{
    const double a2 = m_semiAxis[0] * m_semiAxis[0], b2 = m_semiAxis[1] * m_semiAxis[1];
    if (!(a2 > 0 && b2 > 0))
        return false;
    Ccmplx l;
    ToLocal(&l, q);
    // The evolute of the hyperbola, valid for q on the curve. At the vertex (3, 0) with semi-axes
    // 3 and 4 it gives x = 27 * 25 / 81, about 8.33, which equals a + b^2 / a.
    FromLocal(out, Ccmplx(l.x * l.x * l.x * (a2 + b2) / (a2 * a2), -l.y * l.y * l.y * (a2 + b2) / (b2 * b2)));
    return true;
}

bool CConicHype::SetDirectrix(CGroupObj* group)
{
    const double a = m_semiAxis[0], b = m_semiAxis[1];
    if (group == nullptr || !(a > 0))
        return false;
    const double e = a * a / std::hypot(a, b);
    const Ccmplx u = m_axisDir[0], v = m_axisDir[1];
    PlaceDirectrices(group, m_centre, e, u, v);
    return true;
}

void CConicHype::SetByFociAndPoint(const Ccmplx& f1, const Ccmplx& f2, const Ccmplx& q)
{
    if (!PlaceByFociAndPoint(f1, f2, q))
        return;
    // The old components go first because SetPointCount appends. The sampler reads only the frame,
    // so the equation may follow afterwards.
    RemoveAllCompos();
    SetPointCount(ConicPointsSetting);
    UpdateEquation();
}

double CConicHype::FocalAxisThrough(const Ccmplx& q, const Ccmplx& f1, const Ccmplx& f2) const
{
    // The absolute value lets q lie on either branch.
    return std::fabs(q.Distance(f1) - q.Distance(f2));
}

void CConicHype::PlaceAsymptotes(CGroupObj* group)
{
    if (group == nullptr)
        return;
    Ccmplx p, q;
    // The asymptotes are the diagonals of the box with half-sides a and b, so each line runs from
    // the centre to one of its upper corners.
    FromLocal(&p, Ccmplx(m_semiAxis[0], m_semiAxis[1]));
    FromLocal(&q, Ccmplx(-m_semiAxis[0], m_semiAxis[1]));
    SetTwoPoints(FirstMember(group), m_centre, p);
    SetTwoPoints(LastMember(group), m_centre, q);
}

void CConicHype::SetConjugateOf(const CConic& h)
{
    m_centre = h.m_centre;
    m_axisDir[0] = h.m_axisDir[0];
    m_axisDir[1] = h.m_axisDir[1];
    m_semiAxis[0] = h.m_semiAxis[0];
    m_semiAxis[1] = h.m_semiAxis[1];
    // The second axis becomes the one that meets the curve: semi-axes 3 and 4 turn into 4 and 3.
    // The old first direction enters negated, which keeps the orientation of the frame.
    // SetAxisEnds also updates the equation.
    SetAxisEnds(m_centre + m_semiAxis[1] * m_axisDir[1], m_centre - m_semiAxis[0] * m_axisDir[0]);
    Resample();
}

// --- Parabola ---------------------------------------------------------------------------

CMyObj* CConicPara::Clone() const { return new (std::nothrow) CConicPara(*this); }

void CConicPara::SamplePoints(Ccmplx* out, int n)
{
    const double p = m_semiAxis[0];
    const double r = MaxCornerDistance(m_centre);
    const double top = std::sqrt(std::fabs(4 * p * std::sqrt(p * p + r * r) - p));
    SampleBranch(out, n, top, [&](const double& t, bool front) {
        Ccmplx q;
        FromLocal(&q, Ccmplx(p != 0 ? t * t / (4 * p) : 0.0, front ? t : -t));
        return q;
    });
}

int CConicPara::SetAxisPoint(int /*axis*/, const Ccmplx& q)
{
    // One point fixes the parabola once its vertex m_centre stands: q becomes the focus, whichever
    // axis was asked for.
    SetAxisEnds(q, q);
    Resample();
    return 0;
}

void CConicPara::SetAxisEnds(const Ccmplx& e1, const Ccmplx& /*e2*/)
{
    if (PointsCoincide(e1, m_centre))
        return;
    m_axisDir[0] = m_centre.UnitDirection(e1);
    m_axisDir[1] = m_axisDir[0].MulI();
    // For a parabola m_semiAxis[0] is the distance p from vertex to focus, and m_semiAxis[1] is
    // left as it is.
    m_semiAxis[0] = e1.Distance(m_centre);
    UpdateEquation();
}

void CConicPara::GetCanonicalMatrix(TMatrix<double>& m)
{
    const double p = m_semiAxis[0];
    // The form y^2 - 4px = 0, with the term -4px split over two symmetric entries. For p = 1 the
    // point (1, 2) gives 4 - 4 = 0.
    const double v[9] = {0, 0, -2 * p, 0, 1, 0, -2 * p, 0, 0};
    m = TMatrix<double>(3, 3, v);
}

void CConicPara::UpdateEquation()
{
    if (m_semiAxis[0] == 0.0)
        return;
    TMatrix<double> q;
    GetCanonicalMatrix(q);
    EquationFromCanonical(*this, q);
}

// A parabola has one focus, so out[1] is not written and a caller must not read it.
void CConicPara::GetFoci(Ccmplx out[2]) { out[0] = m_centre + m_semiAxis[0] * m_axisDir[0]; }

bool CConicPara::RadialPoint(Ccmplx* out, const Ccmplx& q)
{
    const double p = m_semiAxis[0];
    if (p == 0.0)
        return false;
    Ccmplx l;
    ToLocal(&l, q);
    // The diameters of a parabola are parallel to its axis, so the point keeps its local y and
    // only x is moved onto the curve.
    FromLocal(out, Ccmplx(l.y * l.y / (4 * p), l.y));
    return true;
}

bool CConicPara::CentreOfCurvature(Ccmplx* out, const Ccmplx& q)
{
    const double p = m_semiAxis[0];
    if (p == 0.0)
        return false;
    Ccmplx l;
    ToLocal(&l, q);
    // For a point on the curve, y^2 = 4px reduces the evolute's y^3 / (4p^2) to xy / p. At the
    // vertex the centre lies 2p along the axis.
    FromLocal(out, Ccmplx(2 * p + 3 * l.x, -l.x * l.y / p));
    return true;
}

bool CConicPara::SetDirectrix(CGroupObj* group)
{
    if (group == nullptr)
        return false;
    const Ccmplx k = m_centre - m_semiAxis[0] * m_axisDir[0];
    // Both members of the group receive the same line, because a parabola has a single directrix
    // at local x = -p.
    PlaceLinePair(group, k, k + m_axisDir[1], k, k + m_axisDir[1]);
    return true;
}

void CConicPara::SetConjugateDiameters(CMyObj* point, CGroupObj* group)
{
    const double p = m_semiAxis[0];
    if (point == nullptr || group == nullptr || p == 0.0)
        return;
    const Ccmplx pt = point->GetPoint(0, 0);
    Ccmplx l, radial, foot, footWorld;
    ToLocal(&l, pt);
    const Ccmplx q(l.y * l.y / (4 * p), l.y);
    // The tangent at the curve point q has the direction (y, 2p), here doubled. The first line
    // joins the point to q along the diameter; the second runs on this tangent, from q to the foot
    // of the perpendicular from the point.
    ProjectOnLine(foot, l, q, q + Ccmplx(2 * l.y, 4 * p));
    RadialPoint(&radial, pt);
    FromLocal(&footWorld, foot);
    PlaceLinePair(group, pt, radial, radial, footWorld);
}
