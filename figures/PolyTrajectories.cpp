// Polylines that hold numerical trajectories: the level curve of a value
// of the drawing through a point, and the solutions of the differential
// equations given by a transformation as a field, traced both ways from
// their start by the integrator of the core.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/IntegralCurve.h"
#include "figures/Point.h"
#include "figures/Poly.h"
#include "figures/Trans.h"
#include "objects/HigherClasses.h"
#include "objects/ObjectLists.h"

namespace {

// The difference step of the gradient.
constexpr double kGradientStep = 1e-8;
// Half counts beyond this are taken as this many: a damaged value must not
// ask for more memory than any drawing needs.
constexpr int kMostHalfPoints = 1 << 20;

int HalfCountOf(CMyObj* obj)
{
    const double v = GetValueObjectReal(obj);
    if (!(v >= 1))
        return 1;
    return v > kMostHalfPoints ? kMostHalfPoints : static_cast<int>(v);
}

// The tangent of the level curve of a value through a moving point: the
// point is placed, the value's chain recomputed and read.
struct LevelCurveField {
    CMyObj* point = nullptr;
    CMyObj* value = nullptr;

    double ValueAt(double x, double y)
    {
        point->SetPoint(0, Ccmplx(x, y));
        value->RunUpdateChain();
        return GetValueObjectReal(value);
    }

    int Direction(const double* y, double* out)
    {
        const double f0 = ValueAt(y[0], y[1]);
        const double f1 = ValueAt(y[0] + kGradientStep, y[1]);
        const double f2 = ValueAt(y[0], y[1] + kGradientStep);
        const double gx = (f1 - f0) / kGradientStep;
        const double gy = (f2 - f0) / kGradientStep;
        const double norm = std::sqrt(gx * gx + gy * gy);
        out[0] = -gy / norm;
        out[1] = gx / norm;
        return 1;
    }
};

// The transformation as the right-hand side of a differential equation.
struct TransField {
    CTrans* trans = nullptr;

    Ccmplx Image(double x, double y) const
    {
        Ccmplx out;
        trans->Apply(Ccmplx(x, y), &out, 1);
        return out;
    }

    int FirstOrder(const double* y, double* out)
    {
        const Ccmplx v = Image(y[0], y[1]);
        out[0] = v.x;
        out[1] = v.y;
        return 1;
    }

    int SecondOrder(const double* y, double* out)
    {
        const Ccmplx a = Image(y[0], y[1]);
        out[0] = y[2];
        out[1] = y[3];
        out[2] = a.x;
        out[3] = a.y;
        return 1;
    }

    int ScalarSecondOrder(const double* y, double* out)
    {
        out[0] = y[1];
        out[1] = Image(y[0], y[1]).x;
        return 1;
    }
};

// The field's equation of order N integrated from state with the step h
// into run (2 halfCount - 1 points): both ways from the start, or as the
// time graph of the first unknown. The number of points; 0 without a field.
template <int N, bool TimeGraph = false>
int TraceField(std::vector<Ccmplx>& run, CTrans* field, typename CAdamsBashforthMoulton<TransField, N>::Field equation,
               const double (&state)[N], const double& h, int halfCount)
{
    if (field == nullptr || halfCount < 1)
        return 0;
    const int half = std::min(halfCount, kMostHalfPoints);
    run.resize(static_cast<size_t>(2 * half - 1));
    TransField rhs{field};
    CAdamsBashforthMoulton<TransField, N> solver;
    solver.m_owner = &rhs;
    solver.m_field = equation;
    solver.m_h = h;
    std::copy(state, state + N, solver.m_start);
    const int n = static_cast<int>(run.size());
    if constexpr (TimeGraph)
        return solver.IntegrateTimeGraph(run.data(), n);
    else
        return solver.IntegrateBothWays(run.data(), n);
}

} // namespace

void CPoly::TakeTrajectory(const Ccmplx* pts, int n)
{
    if (n < 1)
        return;
    TakePoints(pts, n);
    RecalcExtent();
}

void CPoly::SetLevelCurveThrough(const CObList& masters)
{
    CMyObj* point = GetObjectAt(masters, 0);
    CMyObj* value = GetObjectAt(masters, 1);
    CMyObj* step = GetObjectAt(masters, 2);
    CMyObj* count = masters.IsEmpty() ? nullptr : static_cast<CMyObj*>(masters.GetTail());
    if (point == nullptr || value == nullptr || step == nullptr || count == nullptr)
        return;
    const Ccmplx start = point->GetPoint(0, 0);
    const int half = HalfCountOf(count);
    std::vector<Ccmplx> run(static_cast<size_t>(2 * half - 1));
    value->BuildUpdateChain(point);
    LevelCurveField field{point, value};
    CAdamsBashforthMoulton<LevelCurveField, 2> solver;
    solver.m_owner = &field;
    solver.m_field = &LevelCurveField::Direction;
    solver.m_h = GetValueObjectReal(step);
    solver.m_start[0] = start.x;
    solver.m_start[1] = start.y;
    const int n = solver.IntegrateBothWays(run.data(), static_cast<int>(run.size()));
    CPointObj::MoveTo(point, start);
    value->RunUpdateChain();
    TakeTrajectory(run.data(), n);
}

void CPoly::SetODESolution(CTrans* field, const Ccmplx& start, const double& h, int halfCount)
{
    std::vector<Ccmplx> run;
    const double state[2] = {start.x, start.y};
    const int n = TraceField(run, field, &TransField::FirstOrder, state, h, halfCount);
    TakeTrajectory(run.data(), n);
}

void CPoly::SetODESolution2(CTrans* field, const Ccmplx& start, const Ccmplx& velocity, const double& h,
                            int halfCount)
{
    std::vector<Ccmplx> run;
    const double state[4] = {start.x, start.y, velocity.x, velocity.y};
    const int n = TraceField(run, field, &TransField::SecondOrder, state, h, halfCount);
    TakeTrajectory(run.data(), n);
}

void CPoly::SetODESolutionOneSecond(CTrans* field, const double& u0, const double& slope0, const double& h,
                                    int halfCount)
{
    std::vector<Ccmplx> run;
    const double state[2] = {u0, slope0};
    const int n = TraceField<2, true>(run, field, &TransField::ScalarSecondOrder, state, h, halfCount);
    TakeTrajectory(run.data(), n);
}
