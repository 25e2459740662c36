#pragma once
// The real roots of f(t) = (object->*function)(t) on a closed interval: the
// interval is sampled in equal steps and every sign change is refined by
// Brent's method (the zeroin form). The function is evaluated afresh at
// every use, because it may move objects of the drawing.
//
// The caller owns the roots buffer and gives its capacity; one search
// records at most s_maxRootsPerSearch roots (a few more only when rounding
// adds steps), and roots beyond the capacity are dropped. The caller sets
// m_count to 0 and m_tolerance to 1.0 before a search (the constructor does
// both).
//
// A sample is near a root when its value is below eps times m_valueScale:
// 1 for a function of the drawing's numbers, the size of its coefficients
// for a polynomial whose values carry the figure's size to a power (a
// distance polynomial shrinks with the square of its curve), so that its
// roots are found alike at every size. Such a sample is only a bracket end:
// where the function changes sign in the step beside it, the root there is
// refined, since a slope that is small beside the bound puts the sample a
// good part of a step away from its root. A sample is kept as the root
// itself when its value is exactly zero, or when neither step beside it
// changes sign (a root the function only touches).
#include <cmath>

#include "core/Tolerance.h"

template <class T>
class CRealRoot {
public:
    using Function = double (T::*)(const double& t);

    static constexpr int s_samplingSteps = 40;
    // At most one root per step, the last step reaching past the interval.
    static constexpr int s_maxRootsPerSearch = s_samplingSteps + 1;
    static constexpr double s_relativePrecision = 1e-12;
    static constexpr double s_absoluteTolerance = 1e-5;
    // Brent's bracket shrinks every few iterations; this cap only stops a
    // function whose values are not finite from running on.
    static constexpr int s_maxRefineIterations = 200;

    T* m_object = nullptr;
    Function m_function = nullptr;
    int m_count = 0;
    double* m_roots = nullptr;
    int m_capacity = 0;
    double m_tolerance = 1.0;
    double m_valueScale = 1.0;

    CRealRoot() = default;
    CRealRoot(T* object, Function function, double* roots, int capacity = s_maxRootsPerSearch)
        : m_object(object), m_function(function), m_roots(roots), m_capacity(capacity)
    {
    }

    // Searches [from, to] and appends the roots found, in increasing order.
    // Returns the new root count.
    int Sample(const double& from, const double& to)
    {
        if (!(to > from))
            return m_count;
        const double step = (to - from) / s_samplingSteps;
        double x = from;
        // The end of the last bracket refined after a sample near zero.
        double refinedTo = -HUGE_VAL;
        while (x < to) {
            double next;
            if (IsRoot(F(x))) {
                // The step before x was searched already, or lies before from.
                RecordNearZero(x, x, step, to, refinedTo);
                next = x + step;
            } else {
                const double x2 = x + step;
                if (IsRoot(F(x2))) {
                    RecordNearZero(x2, x, step, to, refinedTo);
                    next = x2 + step;
                } else {
                    if (F(x2) * F(x) < 0)
                        Refine(x, x2);
                    next = x2;
                }
            }
            // A step lost to rounding beside a large x would never end.
            if (!(next > x))
                break;
            x = next;
        }
        return m_count;
    }

    // One root between a and b, where f(a) and f(b) have opposite signs:
    // appended, and 1 returned. A value that is not finite, or no
    // convergence within the cap, records nothing and returns 0.
    int Refine(const double& from, const double& to)
    {
        double a = from, b = to;
        double fa = F(a), fb = F(b);
        if (!std::isfinite(fa) || !std::isfinite(fb))
            return 0;
        double c = a, fc = fa;
        double d = b - a, e = d;
        for (int iteration = 0; iteration < s_maxRefineIterations; ++iteration) {
            if ((fb > 0 && fc > 0) || (fb < 0 && fc < 0)) {
                c = a;
                fc = fa;
                d = e = b - a;
            }
            if (std::fabs(fc) < std::fabs(fb)) {
                a = b;
                b = c;
                c = a;
                fa = fb;
                fb = fc;
                fc = fa;
            }
            const double tol1 = 2 * s_relativePrecision * std::fabs(b) + 0.5 * s_absoluteTolerance;
            m_tolerance = tol1;
            const double xm = (c - b) / 2;
            if (std::fabs(xm) <= tol1 || fb == 0) {
                Record(b);
                return 1;
            }
            if (std::fabs(e) >= tol1 && std::fabs(fa) > std::fabs(fb)) {
                double p, q;
                const double s = fb / fa;
                if (a == c) {
                    p = 2 * xm * s;
                    q = 1 - s;
                } else {
                    const double qa = fa / fc, r = fb / fc;
                    p = s * (2 * xm * qa * (qa - r) - (b - a) * (r - 1));
                    q = (qa - 1) * (r - 1) * (s - 1);
                }
                if (p > 0)
                    q = -q;
                p = std::fabs(p);
                if (2 * p < 3 * xm * q - std::fabs(tol1 * q) && 2 * p < std::fabs(e * q)) {
                    e = d;
                    d = p / q;
                } else {
                    d = e = xm;
                }
            } else {
                d = e = xm;
            }
            a = b;
            fa = fb;
            b += std::fabs(d) > tol1 ? d : (xm > 0 ? tol1 : -tol1);
            fb = F(b);
            if (!std::isfinite(fb))
                return 0;
        }
        return 0;
    }

private:
    bool IsRoot(double v) const { return v == 0 || std::fabs(v) < s_eps * m_valueScale; }
    double F(const double& t) { return (m_object->*m_function)(t); }
    // The roots about x, whose value is within the zero bound: one in each of
    // the brackets [left, x] and [x, min(x + step, to)] whose ends differ in
    // sign, else x itself, unless x ends the bracket refined just before,
    // whose root it would repeat. Each bracket is one step, so a search
    // still records at most one root per step.
    void RecordNearZero(const double& x, const double& left, const double& step, const double& to,
                        double& refinedTo)
    {
        const double fx = F(x);
        int found = 0;
        if (fx != 0) {
            if (left < x && F(left) * fx < 0)
                found += Refine(left, x);
            const double right = std::fmin(x + step, to);
            if (right > x && fx * F(right) < 0 && Refine(x, right) == 1) {
                ++found;
                refinedTo = right;
            }
        }
        if (found == 0 && x != refinedTo)
            Record(x);
    }
    void Record(const double& t)
    {
        if (m_count < m_capacity)
            m_roots[m_count++] = t;
    }
};
