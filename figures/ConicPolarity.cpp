// Polars, poles and tangents of conics, lines meeting a conic through its
// matrix, and the Newton projection of a point onto a conic.
#include <cmath>

#include "core/Conic.h"
#include "core/KindIds.h"
#include "core/MatrixProjective.h"
#include "core/MyException.h"
#include "core/Tolerance.h"
#include "core/cmplxElementary.h"
#include "core/cmplxRect.h"
#include "figures/Circle.h"
#include "figures/Conic.h"
#include "figures/Point.h"
#include "objects/GroupObj.h"
#include "objects/KindTests.h"
#include "objects/Scheme.h"

namespace {

// Text 1030: a constructed point cannot be put on the conic.
constexpr int kPolarPointDependentText = 1030;

double Form(const TMatrix<double>& m, const double u[3], const double v[3])
{
    double s = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            s += u[i] * m(i, j) * v[j];
    return s;
}


} // namespace

int ConicLineIntersections(const TMatrix<double>& m, const Ccmplx line[2], Ccmplx out[2])
{
    const Ccmplx d = line[1] - line[0];
    const double X[3] = {line[0].x, line[0].y, 1}, D[3] = {d.x, d.y, 0};
    const double alpha = Form(m, D, D), xmd = Form(m, X, D), gamma = Form(m, X, X);
    const double beta = 2 * xmd;
    if (IsZero(alpha)) {
        // A line in an asymptotic direction meets the conic once at most.
        if (IsZero(beta))
            return 0;
        out[0] = line[0] + (-gamma / beta) * d;
        return 1;
    }
    const double delta = beta * beta - 4 * alpha * gamma;
    if (IsZero(delta)) {
        out[0] = line[0] - (xmd / alpha) * d;
        return 1;
    }
    if (delta < 0)
        return 0;
    const double r = std::sqrt(delta);
    out[0] = line[0] + ((-beta + r) / (2 * alpha)) * d;
    out[1] = line[0] + ((-beta - r) / (2 * alpha)) * d;
    return 2;
}

bool ConicSecondIntersection(const TMatrix<double>& m, const Ccmplx line[2], Ccmplx& out)
{
    const Ccmplx d = line[1] - line[0];
    const double X[3] = {line[0].x, line[0].y, 1}, D[3] = {d.x, d.y, 0};
    const double alpha = Form(m, D, D);
    if (IsZero(alpha))
        return false;
    out = line[0] - (2 * Form(m, X, D) / alpha) * d;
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

void CConic::PolarEquation(const Ccmplx& p, double abc[3]) const
{
    const double v[3] = {p.x, p.y, 1};
    for (int i = 0; i < 3; ++i)
        abc[i] = m_matrix(i, 0) * v[0] + m_matrix(i, 1) * v[1] + m_matrix(i, 2) * v[2];
}

bool CConic::PolarPoints(const Ccmplx& p, Ccmplx out[2]) const
{
    double abc[3];
    PolarEquation(p, abc);
    if (IsZero(abc[0]) && IsZero(abc[1]))
        return false;
    Ccmplx two[2];
    if (LineFromEquation(abc, two) == 0)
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
    double abc[3];
    LineEquation(side, abc);
    TMatrix<double> inverse(3, 3);
    if (!InvertMatrix3Into(m_matrix, inverse))
        return;
    double v[3];
    MultiplyMatrixVec3(inverse, abc, v);
    // A pole at infinity leaves the point where it is.
    if (IsZero(v[2]))
        return;
    const Ccmplx pole(v[0] / v[2], v[1] / v[2]);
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

int CConic::ProjectPoint(const Ccmplx& start, Ccmplx& out) const
{
    Ccmplx foot;
    const int code = SolveNormalFoot(m_coef, start, foot);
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
        } else if (!IsZero(EvaluateConic(m_coef, p))) {
            throw CMyException(kPolarPointDependentText);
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
