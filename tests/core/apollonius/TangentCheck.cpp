/*
 * Computes the expected tangent circles by algebra and judges a solver's output, either against
 * that list or directly against the given elements. AlgebraicTangentCircles goes through eight
 * sign patterns, turns the elements into equations and hands them to one of two equation solvers,
 * which both report through AddUnique. SameCircles then pairs that list one to one with the
 * solver's arrays, leaving line-like circles out. AllTouchRelative needs no expected list: it asks
 * RelativeMiss about each circle and element, so it cannot notice a missing or repeated circle.
 */
#include "TangentCheck.h"

namespace tangenttest {

namespace {

// q (x^2 + y^2 - rho^2) + a x + b y + g rho + d = 0.
struct Equation {
    double q, a, b, g, d;
};

Equation Minus(const Equation& e, const Equation& f) { return {e.q - f.q, e.a - f.a, e.b - f.b, e.g - f.g, e.d - f.d}; }

// Dropping roots with negative rho loses nothing: reversing rho together with all three signs
// leaves the equations unchanged, so the same circle comes up with positive rho under the opposite
// signs.
void AddUnique(std::vector<Circle>& out, double x, double y, double rho, double maxRadius)
{
    // The negated comparison also rejects a NaN radius.
    if (!(rho > 1e-9) || rho > maxRadius || !std::isfinite(x) || !std::isfinite(y))
        return;
    // The tolerance is absolute. Repeats are normal here: the sign of a point changes nothing in
    // its equation, so its roots come up under both signs.
    for (const Circle& c : out)
        if (std::fabs(c.c.x - x) + std::fabs(c.c.y - y) + std::fabs(c.r - rho) < 1e-7)
            return;
    out.push_back({Ccmplx(x, y), rho});
}

double Det3(const double m[3][3])
{
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0])
        + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

void SolveThreeLinear(const Equation e[3], std::vector<Circle>& out, double maxRadius)
{
    double m[3][3], rhs[3];
    for (int i = 0; i < 3; ++i) {
        m[i][0] = e[i].a;
        m[i][1] = e[i].b;
        m[i][2] = e[i].g;
        rhs[i] = -e[i].d;
    }
    const double det = Det3(m);
    // Each row is a unit normal and a last entry of 1 or -1, so a fixed threshold suits figures of
    // any size. Three parallel lines end here.
    if (std::fabs(det) < 1e-12)
        return;
    double v[3];
    for (int k = 0; k < 3; ++k) {
        double mk[3][3];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                mk[i][j] = j == k ? rhs[i] : m[i][j];
        v[k] = Det3(mk) / det;
    }
    AddUnique(out, v[0], v[1], v[2], maxRadius);
}

// Two linear equations and one quadratic.
void SolveLinearPairAndQuadratic(const Equation& l1, const Equation& l2, const Equation& q, std::vector<Circle>& out,
                                 double maxRadius)
{
    const double r1[3] = {l1.a, l1.b, l1.g};
    const double r2[3] = {l2.a, l2.b, l2.g};
    // The direction of the solution line of the two planes.
    const double w[3] = {r1[1] * r2[2] - r1[2] * r2[1], r1[2] * r2[0] - r1[0] * r2[2], r1[0] * r2[1] - r1[1] * r2[0]};
    const double ww = w[0] * w[0] + w[1] * w[1] + w[2] * w[2];
    // Parallel planes share no single line. The determinant below equals ww by Lagrange's
    // identity, so this test also guards the divisions by it.
    if (ww < 1e-18)
        return;
    // The point of least norm: v0 = A^T (A A^T)^-1 b.
    const double g11 = r1[0] * r1[0] + r1[1] * r1[1] + r1[2] * r1[2];
    const double g12 = r1[0] * r2[0] + r1[1] * r2[1] + r1[2] * r2[2];
    const double g22 = r2[0] * r2[0] + r2[1] * r2[1] + r2[2] * r2[2];
    const double det = g11 * g22 - g12 * g12;
    const double b1 = -l1.d, b2 = -l2.d;
    const double s1 = (g22 * b1 - g12 * b2) / det;
    const double s2 = (g11 * b2 - g12 * b1) / det;
    double v0[3];
    for (int i = 0; i < 3; ++i)
        v0[i] = s1 * r1[i] + s2 * r2[i];
    const auto value = [&](const double v[3]) {
        return q.q * (v[0] * v[0] + v[1] * v[1] - v[2] * v[2]) + q.a * v[0] + q.b * v[1] + q.g * v[2] + q.d;
    };
    // Putting v0 + t w into the quadratic equation gives a t^2 + b t + c = 0.
    const double a = q.q * (w[0] * w[0] + w[1] * w[1] - w[2] * w[2]);
    const double b = 2 * q.q * (v0[0] * w[0] + v0[1] * w[1] - v0[2] * w[2]) + q.a * w[0] + q.b * w[1] + q.g * w[2];
    const double c = value(v0);
    std::vector<double> ts;
    // Here w lies on the cone x^2 + y^2 = rho^2: the square term vanishes and one root has gone to
    // infinity. Both a and the threshold grow with the square of w, so the test does not depend on
    // its length.
    if (std::fabs(a) < 1e-12 * ww) {
        if (std::fabs(b) > 1e-14)
            ts.push_back(-c / b);
    } else {
        const double disc = b * b - 4 * a * c;
        if (disc < 0)
            return;
        const double s = std::sqrt(disc);
        // A double root gives the same t twice, and AddUnique keeps one.
        ts.push_back((-b + s) / (2 * a));
        ts.push_back((-b - s) / (2 * a));
    }
    for (const double t : ts)
        AddUnique(out, v0[0] + t * w[0], v0[1] + t * w[1], v0[2] + t * w[2], maxRadius);
}

} // namespace

std::vector<Circle> AlgebraicTangentCircles(const std::vector<Given>& given, double maxRadius)
{
    std::vector<Circle> out;
    for (int signs = 0; signs < 8; ++signs) {
        std::vector<Equation> quadratic, linear;
        // Reads elements 0 to 2, so the list must hold at least three.
        for (int i = 0; i < 3; ++i) {
            const Given& g = given[i];
            // Bit i belongs to element i: signs = 5 gives elements 0 and 2 the sign -1. For a line
            // the sign picks the side; for a circle +1 is contact from inside, at distance |rho -
            // r|, and -1 contact from outside, at rho + r.
            const double s = (signs >> i) & 1 ? -1.0 : 1.0;
            if (g.kind == Given::kLine) {
                const double dx = g.b.x - g.a.x, dy = g.b.y - g.a.y;
                const double len = std::hypot(dx, dy);
                const double nx = -dy / len, ny = dx / len;
                // The signed distance of the centre from the line, positive on the left of a -> b,
                // equals s rho. The line (0, 0), (1, 0) gives y - s rho = 0.
                linear.push_back({0, nx, ny, -s, -(nx * g.a.x + ny * g.a.y)});
            } else {
                const double r = g.kind == Given::kPoint ? 0 : g.r;
                // This is |X - A|^2 = (rho - s r)^2 multiplied out.
                quadratic.push_back({1, -2 * g.a.x, -2 * g.a.y, 2 * s * r, g.a.x * g.a.x + g.a.y * g.a.y - r * r});
            }
        }
        if (quadratic.empty()) {
            const Equation e[3] = {linear[0], linear[1], linear[2]};
            SolveThreeLinear(e, out, maxRadius);
            continue;
        }
        // Every quadratic has q = 1, so a difference has q = 0. Three elements then leave exactly
        // two linear equations: one line and two circles give 1 + 1.
        for (size_t i = 1; i < quadratic.size(); ++i)
            linear.push_back(Minus(quadratic[i], quadratic[0]));
        SolveLinearPairAndQuadratic(linear[0], linear[1], quadratic[0], out, maxRadius);
    }
    // A given circle touches itself; that is no solution.
    std::vector<Circle> kept;
    for (const Circle& c : out) {
        bool isGiven = false;
        // With s = +1 a given circle satisfies its own equation at distance 0 and rho = r, so it
        // turns up whenever it also touches the other two elements.
        for (const Given& g : given)
            isGiven = isGiven || (g.kind == Given::kCircle && Dist(c.c, g.a) < 1e-9 && std::fabs(c.r - g.r) < 1e-9);
        if (!isGiven)
            kept.push_back(c);
    }
    return kept;
}

// Measures the miss twice for very large circles, once as a circle and once as a straight line,
// and returns the smaller. The size must be positive.
double RelativeMiss(const Ccmplx& c, double r, const Given& e, double size, const Ccmplx& centre)
{
    const double d = e.kind == Given::kLine ? DistToLine(c, e.a, e.b) : Dist(c, e.a);
    const double asCircle = e.kind == Given::kCircle ? std::fmin(std::fabs(d - r - e.r), std::fabs(d - std::fabs(r - e.r)))
                                                     : std::fabs(d - r);
    // The term in r allows for rounding in large distances: with size 1 and r = 1e6 the miss is
    // divided by 2.
    const double miss = asCircle / (size + 1e-6 * r);
    if (r < kLineLike * size)
        return miss;
    // The unit vector n points from the figure's centre to the circle's. Then f is the circle's
    // point facing the figure, and offset the signed distance from the tangent there.
    const double along = Dist(c, centre);
    const double nx = (c.x - centre.x) / along, ny = (c.y - centre.y) / along;
    const double fx = c.x - r * nx, fy = c.y - r * ny;
    const auto offset = [&](const Ccmplx& p) { return (p.x - fx) * nx + (p.y - fy) * ny; };
    double asLine = 0;
    if (e.kind == Given::kPoint) {
        asLine = std::fabs(offset(e.a));
    } else if (e.kind == Given::kCircle) {
        asLine = std::fabs(std::fabs(offset(e.a)) - e.r);
    } else {
        const double length = Dist(e.a, e.b);
        // The sine of the angle between the line and the tangent, scaled by size. Only direction
        // counts, so a parallel line passes at any distance.
        asLine = std::fabs((e.b.x - e.a.x) * nx + (e.b.y - e.a.y) * ny) / length * size;
    }
    // A circle leaves its tangent by about x^2 / (2 r) at distance x, which is this slack at x = 4
    // size. For size 1 and r = 1000 it is 0.008.
    const double slack = 8 * size * size / r;
    return std::fmin(miss, std::fmax(0, asLine - slack) / size);
}

::testing::AssertionResult AllTouchRelative(const std::vector<Given>& given, const Ccmplx* centres,
                                            const double* radii, int n, double size, const Ccmplx& centre, double tol)
{
    for (int i = 0; i < n; ++i) {
        for (size_t j = 0; j < given.size(); ++j) {
            const double miss = RelativeMiss(centres[i], radii[i], given[j], size, centre);
            // Written so that a NaN miss fails. With n = 0 nothing is checked and the result is
            // success.
            if (!(miss <= tol))
                return ::testing::AssertionFailure() << "solution " << i << " misses element " << j << " by " << miss
                                                     << " of the size\n"
                                                     << Describe(centres, radii, n);
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameCircles(const std::vector<Circle>& expected, const Ccmplx* centres, const double* radii,
                                       int n, double tol)
{
    // Each returned circle may answer for one expected circle only, so a repeated solution cannot
    // hide a missing one.
    std::vector<bool> used(n, false);
    int ordinary = 0;
    for (int i = 0; i < n; ++i)
        if (!IsLineLike(radii[i]))
            ++ordinary;
    std::string listing = "expected:\n";
    for (const Circle& c : expected)
        listing += "  (" + std::to_string(c.c.x) + ", " + std::to_string(c.c.y) + ") r " + std::to_string(c.r) + "\n";
    listing += "returned:\n" + Describe(centres, radii, n);
    for (const Circle& c : expected) {
        bool found = false;
        for (int i = 0; i < n && !found; ++i) {
            // Line-like circles are never matched, so the expected list has to be made with a
            // maxRadius that keeps them out, such as 1e5.
            if (used[i] || IsLineLike(radii[i]))
                continue;
            // The tolerance grows with the radius: tol = 1e-9 and r = 99 allow 1e-7.
            if (Dist(c.c, centres[i]) < tol * (1 + c.r) && std::fabs(c.r - radii[i]) < tol * (1 + c.r)) {
                used[i] = true;
                found = true;
            }
        }
        if (!found)
            return ::testing::AssertionFailure() << "a tangent circle is missing\n" << listing;
    }
    // Every expected circle has its own partner by now, so equal counts mean that no ordinary
    // circle is left over.
    if (ordinary != static_cast<int>(expected.size()))
        return ::testing::AssertionFailure() << "extra or repeated circles\n" << listing;
    return ::testing::AssertionSuccess();
}

} // namespace tangenttest
