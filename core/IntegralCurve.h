#pragma once
// Integral curves of an autonomous system y' = f(y) of N = 2 or 4 equations,
// with a fixed step, traced both ways from a start state: a predictor-
// corrector of order five. The first five steps of a pass are Runge-Kutta
// steps that fill the derivative history; every later one is a five-step
// Adams-Bashforth predictor followed by a four-step Adams-Moulton corrector.
//
// The field is a member function of the owner. For N = 2 the state is a
// point (x, y); for N = 4 it is (x, y, vx, vy) and only (x, y) is drawn. A
// pass ends at the first state outside the current world rectangle (a
// non-finite one included); the points found so far stand.
//
// The owner fills m_owner, m_field, m_h and m_start, sets m_steps to 0 and
// calls one integration, passing n = 2m - 1 for m points each way.
#include <algorithm>
#include <cmath>

#include "core/Cmplx.h"
#include "core/Settings.h"
#include "core/Tolerance.h"
#include "core/WorldHelpers.h"

// Runge-Kutta stages: the standard published coefficients of Nystrom's
// six-stage fifth-order method (1925, correcting Kutta's of 1901). Nodes 0,
// 1/3, 2/5, 1, 2/3, 4/5; row i holds a(i, j) for j < i.
inline constexpr double s_rkTableau[6][5] = {
    {},
    {1.0 / 3},
    {4.0 / 25, 6.0 / 25},
    {1.0 / 4, -3.0, 15.0 / 4},
    {2.0 / 27, 10.0 / 9, -50.0 / 81, 8.0 / 81},
    {2.0 / 25, 12.0 / 25, 2.0 / 15, 8.0 / 75, 0.0},
};
// The weights of stages 1, 3, 5 and 6; those of stages 2 and 4 are zero.
inline constexpr double s_rkWeights[4] = {23.0 / 192, 125.0 / 192, -27.0 / 64, 125.0 / 192};
// Adams-Bashforth, five steps, newest derivative first.
inline constexpr double s_abCoefficients[5] = {1901.0 / 720, -2774.0 / 720, 2616.0 / 720, -1274.0 / 720,
                                               251.0 / 720};
// Adams-Moulton, four steps: the predicted derivative, then the newest first.
inline constexpr double s_amCoefficients[5] = {251.0 / 720, 646.0 / 720, -264.0 / 720, 106.0 / 720,
                                               -19.0 / 720};

template <class T, int N>
class CAdamsBashforthMoulton {
    static_assert(N == 2 || N == 4, "a point, or a point and a vector");

public:
    using Field = int (T::*)(const double* y, double* dydt);

    static constexpr int s_rungeKuttaSteps = 5;

    T* m_owner = nullptr;
    Field m_field = nullptr;
    double m_h = 0.0; // negated for the backward pass, and left so
    double m_start[N] = {};
    int m_steps = 0; // steps of the current pass; chooses the method
    double m_k[6][N] = {};       // stage derivatives times h
    double m_work[N] = {};       // where the field is evaluated next, then its value there
    double m_predicted[N] = {};  // f at the predicted state
    double m_history[5][N] = {}; // f at the last five states, newest first

    // The curve through the start; returns the number of valid points,
    // moved to the front of the array.
    int IntegrateBothWays(Ccmplx* points, int n)
    {
        if (n < 1)
            return 0;
        const int mid = (n + 1) / 2;
        const int most = mid - 1;
        points[mid - 1] = Ccmplx(m_start[0], m_start[1]);
        const int forward = TracePass(points, mid, most, +1);
        m_h = -m_h;
        const int backward = TracePass(points, mid, most, -1);
        return Compact(points, mid, forward, backward);
    }

    // N = 2, the state being a value and its derivative: the graph
    // (t, y0(t)). A pass also ends where y0 jumps by s_RKMaximumDist or more
    // in one step, and beyond the world rectangle's x range.
    int IntegrateTimeGraph(Ccmplx* points, int n)
        requires(N == 2)
    {
        if (n < 1)
            return 0;
        const int mid = (n + 1) / 2;
        const int most = mid - 1;
        points[mid - 1] = Ccmplx(0.0, m_start[0]);
        const int forward = TraceGraphPass(points, mid, most, +1);
        m_h = -m_h;
        const int backward = TraceGraphPass(points, mid, most, -1);
        return Compact(points, mid, forward, backward);
    }

    void RungeKuttaStep(const double* y, double* out)
    {
        double stage[N];
        for (int i = 0; i < 6; ++i) {
            for (int q = 0; q < N; ++q) {
                double sum = y[q];
                for (int j = 0; j < i; ++j)
                    sum += s_rkTableau[i][j] * m_k[j][q];
                stage[q] = sum;
            }
            Evaluate(stage, m_k[i]);
            for (int q = 0; q < N; ++q)
                m_k[i][q] *= m_h;
        }
        for (int q = 0; q < N; ++q)
            out[q] = y[q] + s_rkWeights[0] * m_k[0][q] + s_rkWeights[1] * m_k[2][q] + s_rkWeights[2] * m_k[4][q] +
                     s_rkWeights[3] * m_k[5][q];
    }

    void PredictCorrect(const double* y, double* out)
    {
        for (int q = 0; q < N; ++q) {
            double slope = 0;
            for (int j = 0; j < 5; ++j)
                slope += s_abCoefficients[j] * m_history[j][q];
            m_work[q] = y[q] + m_h * slope;
        }
        Evaluate(m_work, m_predicted);
        for (int q = 0; q < N; ++q) {
            double slope = s_amCoefficients[0] * m_predicted[q];
            for (int j = 0; j < 4; ++j)
                slope += s_amCoefficients[j + 1] * m_history[j][q];
            out[q] = y[q] + m_h * slope;
        }
        EvaluateAndShift(out);
    }

    void EvaluateAndShift(const double* y)
    {
        std::copy(y, y + N, m_work);
        Evaluate(m_work, m_work);
        for (int j = 4; j > 0; --j)
            std::copy(m_history[j - 1], m_history[j - 1] + N, m_history[j]);
        std::copy(m_work, m_work + N, m_history[0]);
    }

    void Step(const double* y, double* out)
    {
        if (m_steps < s_rungeKuttaSteps) {
            RungeKuttaStep(y, out);
            EvaluateAndShift(out);
        } else {
            PredictCorrect(y, out);
        }
        ++m_steps;
    }

private:
    // The owner may read y after writing dydt, so the two never share storage.
    void Evaluate(const double* y, double* dydt)
    {
        double state[N];
        std::copy(y, y + N, state);
        (m_owner->*m_field)(state, dydt);
    }

    // Strictly inside; NaN fails every comparison.
    static bool IsInsideWorld(const double* y) { return IsInsideWorldRectXY(y); }

    // direction +1 fills points[mid + i], -1 fills points[mid - 2 - i].
    static int Slot(int mid, int i, int direction) { return direction > 0 ? mid + i : mid - 2 - i; }

    int TracePass(Ccmplx* points, int mid, int most, int direction)
    {
        m_steps = 0;
        double y[N], out[N];
        std::copy(m_start, m_start + N, y);
        int count = 0;
        for (int i = 0; i < most; ++i) {
            Step(y, out);
            if (!IsInsideWorld(out))
                break;
            points[Slot(mid, i, direction)] = Ccmplx(out[0], out[1]);
            std::copy(out, out + N, y);
            count = i + 1;
        }
        return count;
    }

    int TraceGraphPass(Ccmplx* points, int mid, int most, int direction)
    {
        m_steps = 0;
        double y[N], out[N];
        std::copy(m_start, m_start + N, y);
        double t = 0;
        double lastValue = m_start[0];
        int count = 0;
        for (int i = 0; i < most; ++i) {
            Step(y, out);
            const bool withinTime = direction > 0 ? t < s_worldCorner2.x : t > s_worldCorner1.x;
            if (!(std::fabs(out[0] - lastValue) < s_RKMaximumDist) || !withinTime)
                break;
            t += m_h;
            points[Slot(mid, i, direction)] = Ccmplx(t, out[0]);
            lastValue = out[0];
            std::copy(out, out + N, y);
            count = i + 1;
        }
        return count;
    }

    static int Compact(Ccmplx* points, int mid, int forward, int backward)
    {
        const int first = mid - 1 - backward;
        const int count = forward + backward + 1;
        if (first > 0)
            std::copy(points + first, points + first + count, points);
        return count;
    }
};
