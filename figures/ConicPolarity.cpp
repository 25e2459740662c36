// Polars, poles and tangents of conics, lines meeting a conic through its
// matrix, and the Newton projection of a point onto a conic.
#include <algorithm>
#include <cmath>

#include "core/Conic.h"
#include "core/ConicFrame.h"
#include "core/KindIds.h"
#include "core/MatrixProjective.h"
#include "core/MyException.h"
#include "core/Tolerance.h"
#include "core/CmplxElementary.h"
#include "core/CmplxRect.h"
#include "figures/Circle.h"
#include "figures/Conic.h"
#include "figures/Point.h"
#include "objects/GroupObj.h"
#include "objects/KindTests.h"
#include "objects/Scheme.h"
#include "platform/StringIds.h"

namespace {

// The equation of the conic matrix in the unit frame of the equation.
FramedConicEquation PolarityFrameOfMatrix(const TMatrix<double>& m)
{
    double world[6];
    ConicMatrixCoefficients(m, world);
    return FramedEquationOf(world);
}

Ccmplx ConicGradient(const double k[6], const Ccmplx& p)
{
    return {2 * k[0] * p.x + k[2] * p.y + k[3], 2 * k[1] * p.y + k[2] * p.x + k[4]};
}

// u^T Q u, the second derivative along u halved.
double QuadraticAlong(const double k[6], const Ccmplx& u) { return k[0] * u.x * u.x + k[1] * u.y * u.y + k[2] * u.x * u.y; }

double QuadraticNorm(const double k[6]) { return std::max({std::fabs(k[0]), std::fabs(k[1]), std::fabs(k[2])}); }

// The line of the two world points in the frame: the point of it nearest
// the frame's origin and its unit direction; false for a line without one.
bool PolarityLineInFrame(const UnitFrame& frame, const Ccmplx line[2], Ccmplx& base, Ccmplx& u)
{
    const Ccmplx a = frame.In(line[0]), b = frame.In(line[1]);
    const double length = VectorLength(b - a);
    if (!(length > 0) || !std::isfinite(length))
        return false;
    u = (1.0 / length) * (b - a);
    base = a - Dot(a, u) * u;
    return IsFinitePoint(base);
}

// Whether p lies on the conic k of the frame within eps of its radius of
// curvature there, the measure a line is taken as tangent by: the distance
// |f| / |grad f| against the radius |grad f| / (2 |u^T Q u|), u the tangent.
bool LiesOnConic(const double k[6], const Ccmplx& p)
{
    const Ccmplx g = ConicGradient(k, p);
    const double n = VectorLength(g);
    if (!(n > 0))
        return false;
    const Ccmplx u = (1.0 / n) * g.MulI();
    return 2 * std::fabs(EvaluateConic(k, p) * QuadraticAlong(k, u)) <= s_eps * n * n;
}

} // namespace

// The decisions are those of the classic formulas, made in the unit frame of
// the conic and with the quadratic along the line taken about the point of
// the line nearest the conic: a direction is asymptotic when the quadratic
// along it is below eps of the quadratic part, and a line is tangent when
// it misses the conic by eps of the radius of curvature where it comes
// nearest. The roots come in the order of those formulas.
int ConicLineIntersections(const TMatrix<double>& m, const Ccmplx line[2], Ccmplx out[2])
{
    const FramedConicEquation c = PolarityFrameOfMatrix(m);
    Ccmplx x0, u;
    if (!PolarityLineInFrame(c.frame, line, x0, u))
        return 0;
    const double alpha = QuadraticAlong(c.k, u);
    const Ccmplx g0 = ConicGradient(c.k, x0);
    const double beta = Dot(g0, u), gamma = EvaluateConic(c.k, x0);
    if (std::fabs(alpha) <= s_eps * QuadraticNorm(c.k)) {
        // A line in an asymptotic direction meets the conic once at most.
        if (!(std::fabs(beta) > s_eps * VectorLength(g0)))
            return 0;
        Ccmplx p = x0 - (gamma / beta) * u;
        const double slope = Dot(ConicGradient(c.k, p), u);
        if (slope != 0)
            p = p - (EvaluateConic(c.k, p) / slope) * u;
        out[0] = c.frame.Out(p);
        return 1;
    }
    const Ccmplx nearest = x0 - (beta / (2 * alpha)) * u;
    const double delta = beta * beta - 4 * alpha * gamma;
    const double g = VectorLength(ConicGradient(c.k, nearest));
    if (std::fabs(delta) <= 2 * s_eps * g * g) {
        out[0] = c.frame.Out(nearest);
        return 1;
    }
    if (delta < 0)
        return 0;
    // The roots (-beta +- sqrt(delta)) / (2 alpha), the one with the
    // cancellation through gamma / q.
    const double q = -(beta + std::copysign(std::sqrt(delta), beta)) / 2;
    const double byAlpha = q / alpha, byGamma = gamma / q;
    const double plus = beta >= 0 ? byGamma : byAlpha;
    const double minus = beta >= 0 ? byAlpha : byGamma;
    out[0] = c.frame.Out(x0 + plus * u);
    out[1] = c.frame.Out(x0 + minus * u);
    return 2;
}

bool ConicSecondIntersection(const TMatrix<double>& m, const Ccmplx line[2], Ccmplx& out)
{
    const FramedConicEquation c = PolarityFrameOfMatrix(m);
    const Ccmplx a = c.frame.In(line[0]), b = c.frame.In(line[1]);
    const double length = VectorLength(b - a);
    if (!(length > 0) || !std::isfinite(length))
        return false;
    const Ccmplx u = (1.0 / length) * (b - a);
    const double alpha = QuadraticAlong(c.k, u);
    if (!(std::fabs(alpha) > s_eps * QuadraticNorm(c.k)))
        return false;
    const Ccmplx second = c.frame.Out(a - (Dot(ConicGradient(c.k, a), u) / alpha) * u);
    if (!IsFinitePoint(second))
        return false;
    out = second;
    return true;
}

int CConic::IntersectLine(const Ccmplx line[2], Ccmplx out[2]) const
{
    return ConicLineIntersections(m_matrix, line, out);
}

void CConic::SecondPointOnParallel(const Ccmplx line[2], const Ccmplx& p, Ccmplx& out) const
{
    const Ccmplx through[2] = {p, p + (line[1] - line[0])};
    Ccmplx second;
    if (ConicSecondIntersection(m_matrix, through, second))
        out = second;
}

bool CConic::PolarPoints(const Ccmplx& p, Ccmplx out[2]) const
{
    // The centre's polar has no finite points: decided in the conic's frame.
    const FramedConicEquation equation = LocalEquation();
    const UnitFrame& frame = equation.frame;
    const double* local = equation.k;
    double polar[3], abc[3];
    ConicPolar(local, frame.In(p), polar);
    if (IsZero(polar[0]) && IsZero(polar[1]))
        return false;
    LineOutOfFrame(frame, polar, abc);
    Ccmplx two[2];
    if (!LinePointsNear(abc, p, frame.scale, two))
        return false;
    Ccmplx clipped[2] = {two[0], two[1]};
    ClipLineToRect(two[0], two[1], s_worldCorner1, s_worldCorner2, clipped);
    out[0] = clipped[0];
    out[1] = clipped[1];
    return true;
}

void CConic::GetPolar(CMyObj* pointSource, int i, CMyObj* line)
{
    if (pointSource == nullptr || line == nullptr)
        return;
    Ccmplx two[2];
    if (!PolarPoints(pointSource->GetPoint(i, 0), two))
        return;
    line->SetPoint(0, two[0]);
    line->SetPoint(1, two[1]);
    line->RecalcExtent();
}

void CConic::GetPole(CMyObj* sideSource, int i, CMyObj* point)
{
    Ccmplx side[2];
    if (sideSource == nullptr || point == nullptr || !sideSource->GetSide(i, side, 0))
        return;
    const FramedConicEquation equation = LocalEquation();
    const UnitFrame& frame = equation.frame;
    const double* local = equation.k;
    double abc[3], line[3];
    LineEquation(side, abc);
    LineIntoFrame(frame, abc, line);
    TMatrix<double> m(3, 3), inverse(3, 3);
    ConicToMatrix(local, m);
    if (!InvertMatrix3Into(m, inverse))
        return;
    double v[3];
    MultiplyMatrixVec3(inverse, line, v);
    const double largest = std::max({std::fabs(v[0]), std::fabs(v[1]), std::fabs(v[2])});
    // A pole at infinity leaves the point where it is.
    if (!(largest > 0) || IsZero(v[2] / largest))
        return;
    const Ccmplx pole = frame.Out(Ccmplx(v[0] / v[2], v[1] / v[2]));
    if (IsFinitePoint(pole))
        CPointObj::MoveTo(point, pole);
}

void CConic::UpdateTangents(CMyObj* pointSource, CGroupObj* group)
{
    if (pointSource == nullptr || group == nullptr)
        return;
    const Ccmplx p = pointSource->GetPoint(0, 0);
    Ccmplx polar[2], touch[2];
    if (!PolarPoints(p, polar))
        return;
    const int n = ConicLineIntersections(m_matrix, polar, touch);
    if (n == 2)
        OrientSegmentLeftOf(p, touch);
    // From a point of the conic the one tangent is its polar: the first
    // member becomes that line rather than a segment of no length.
    const FramedConicEquation equation = LocalEquation();
    const UnitFrame& frame = equation.frame;
    const double* local = equation.k;
    if (n == 1 && LiesOnConic(local, frame.In(p)))
        touch[0] = p + (polar[1] - polar[0]);
    int k = 0;
    for (POSITION pos = group->m_members.GetHeadPosition(); pos != nullptr && k < n; ++k) {
        CMyObj* member = group->m_members.GetNext(pos);
        if (member == nullptr)
            continue;
        member->SetPoint(0, p);
        member->SetPoint(1, touch[k]);
        member->RecalcExtent();
    }
}

void CConic::GetTangentPoint(Ccmplx pair[2])
{
    Ccmplx projected;
    ProjectPoint(pair[0], projected);
    pair[0] = projected;
    Ccmplx t[2];
    if (PolarPoints(pair[0], t))
        pair[1] = pair[0] + (t[1] - t[0]);
}

// --- Newton projection ----------------------------------------------------------------

namespace {

// The foot of a normal from p: the conic's equation and the condition that
// the normal at (x, y) passes through p, solved together.
int SolveNormalFoot(const double k[6], const Ccmplx& p, Ccmplx& out)
{
    const double A = k[0], B = k[1], C = k[2], D = k[3], E = k[4], F = k[5];
    double x = p.x, y = p.y;
    for (int step = 0; step < NewtonMaxStepsSetting; ++step) {
        const double f = A * x * x + B * y * y + C * x * y + D * x + E * y + F;
        const double fx = 2 * A * x + C * y + D, fy = 2 * B * y + C * x + E;
        const double g = fx * (y - p.y) + fy * (p.x - x);
        const double gx = 2 * A * (y - p.y) + C * (p.x - x) - fy;
        const double gy = fx + C * (y - p.y) + 2 * B * (p.x - x);
        const double det = fx * gy - gx * fy;
        if (!(std::fabs(det) >= NewtonMinDetSetting))
            return 1;
        const double nx = x - (f * gy - g * fy) / det, ny = y - (fx * g - gx * f) / det;
        if (!(std::fabs(nx) + std::fabs(ny) <= NewtonMaxSizeSetting))
            return 1;
        if (std::fabs(x - nx) + std::fabs(y - ny) < s_newtonTolerance) {
            out = Ccmplx(nx, ny);
            return 0;
        }
        x = nx;
        y = ny;
    }
    return 2;
}

} // namespace

// The iteration runs in the conic's unit frame, so that its bounds on the
// Jacobian, on the size of a step's point and on the last step are relative
// to the conic; at unit size about the origin they are the settings' own.
int CConic::ProjectPoint(const Ccmplx& start, Ccmplx& out) const
{
    const FramedConicEquation equation = LocalEquation();
    const UnitFrame& frame = equation.frame;
    const double* local = equation.k;
    Ccmplx foot;
    int code = SolveNormalFoot(local, frame.In(start), foot);
    if (code == 0) {
        foot = frame.Out(foot);
        if (!IsFinitePoint(foot))
            code = 1;
    }
    out = code == 0 ? foot : start;
    return code;
}

void CConic::ProjectPoints(CVec<Ccmplx>& pts) const
{
    for (int i = 0; i < pts.GetSize(); ++i) {
        Ccmplx q;
        if (ProjectPoint(pts[i], q) == 0)
            pts[i] = q;
    }
}

void ProjectPointOnConics(CMyObj* a, CMyObj* b, Ccmplx& q)
{
    for (CMyObj* obj : {a, b})
        if (IsConicKind(obj))
            if (auto* conic = dynamic_cast<CConic*>(obj))
                conic->ProjectPoint(q, q);
}

void ProjectPointsOnConics(CMyObj* a, CMyObj* b, CVec<Ccmplx>& pts)
{
    for (CMyObj* obj : {a, b})
        if (IsConicKind(obj))
            if (auto* conic = dynamic_cast<CConic*>(obj))
                conic->ProjectPoints(pts);
}

bool CConic::PutPointsOn(CMyObj** points, int n)
{
    for (int i = 0; i < n; ++i) {
        CMyObj* point = points[i];
        if (point == nullptr)
            continue;
        const Ccmplx p = point->GetPoint(0, 0);
        if (point->m_scheme == nullptr) {
            Ccmplx q;
            point->Update(false);
            ProjectPoint(p, q);
            CPointObj::MoveTo(point, q);
            JoinScheme(this, point, kPointOn, nullptr);
            point->Update(false);
        } else if (!ContainsPoints(&p, 1)) {
            throw CMyException(kPointAlreadyDependentText);
        }
    }
    return true;
}

void CConic::SetOsculatingCircle(CMyObj* point, CMyObj* circle)
{
    if (point == nullptr || circle == nullptr)
        return;
    Ccmplx q;
    ProjectPoint(point->GetPoint(0, 0), q);
    Ccmplx centre;
    if (!CentreOfCurvature(&centre, q))
        return;
    circle->SetPoint(0, centre);
    circle->SetPoint(1, q);
    circle->RecalcExtent();
}
