/*
 * Solves the same tangency equations in long double, with thresholds much tighter than those of
 * the double version, to give reference circles. ExactTangentCircles builds equations for each
 * sign pattern and passes them to the linear or the mixed solver; the roots are gathered by Keep,
 * which filters and removes repeats. ExactCirclesTouchingLineAtPoint also gathers through Keep but
 * needs no system, since the contact point leaves one unknown, the signed distance along the
 * normal. ExactCommonTangentCount stands apart and only compares distances and radii.
 */
#include "TangentOracle.h"

#include <cmath>

namespace tangenttest {

namespace {

using Real = long double;

// q (x² + y² - rho²) + a x + b y + g rho + d = 0.
struct OracleEquation {
    Real q, a, b, g, d;
};

OracleEquation OracleMinus(const OracleEquation& e, const OracleEquation& f) { return {e.q - f.q, e.a - f.a, e.b - f.b, e.g - f.g, e.d - f.d}; }

struct Vec3 {
    Real v[3];
};

Vec3 CrossProduct(const Real a[3], const Real b[3])
{
    return {{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]}};
}

Real Dot3(const Real a[3], const Real b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The negated test drops a NaN radius as well. The centre must be finite as a double, so one
// beyond the range of double is dropped too.
void Keep(std::vector<ExactCircle>& out, Real x, Real y, Real r, Real minRadius)
{
    if (!(r > minRadius) || !std::isfinite(static_cast<double>(x)) || !std::isfinite(static_cast<double>(y)))
        return;
    for (const ExactCircle& c : out) {
        // Repeats are judged relative to the radius, since the coordinates of a huge circle carry
        // larger rounding errors.
        const Real scale = 1 + std::fabs(r);
        if (std::fabs(c.x - x) + std::fabs(c.y - y) + std::fabs(c.r - r) < 1e-12L * scale)
            return;
    }
    out.push_back({x, y, r});
}

// Three linear equations (three lines): Cramer's rule.
void SolveLinear(const OracleEquation e[3], std::vector<ExactCircle>& out, Real minRadius)
{
    const Real rows[3][3] = {{e[0].a, e[0].b, e[0].g}, {e[1].a, e[1].b, e[1].g}, {e[2].a, e[2].b, e[2].g}};
    const Vec3 c12 = CrossProduct(rows[1], rows[2]);
    // The determinant as a triple product: row 0 with the cross product of rows 1 and 2. The loop
    // below does the same with column k replaced by the right-hand side.
    const Real det = Dot3(rows[0], c12.v);
    if (std::fabs(det) < 1e-30L)
        return;
    const Real rhs[3] = {-e[0].d, -e[1].d, -e[2].d};
    Real v[3];
    for (int k = 0; k < 3; ++k) {
        Real m[3][3];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                m[i][j] = j == k ? rhs[i] : rows[i][j];
        const Vec3 c = CrossProduct(m[1], m[2]);
        v[k] = Dot3(m[0], c.v) / det;
    }
    Keep(out, v[0], v[1], v[2], minRadius);
}

// Two linear equations and one quadratic: the linear ones leave a line
// v0 + t w of (x, y, rho), the quadratic one a quadratic in t.
void OracleSolveLinearPairAndQuadratic(const OracleEquation& l1, const OracleEquation& l2, const OracleEquation& q, std::vector<ExactCircle>& out,
                                 Real minRadius)
{
    const Real r1[3] = {l1.a, l1.b, l1.g};
    const Real r2[3] = {l2.a, l2.b, l2.g};
    const Vec3 w = CrossProduct(r1, r2);
    const Real ww = Dot3(w.v, w.v);
    // Compares the squared sine of the angle between the two rows with 1e-40, so the lengths of
    // the rows do not matter. Parallel rows leave no single line of solutions.
    if (ww < 1e-40L * Dot3(r1, r1) * Dot3(r2, r2))
        return;
    // v0: the point of the line nearest the origin, in the span of r1, r2.
    const Real g11 = Dot3(r1, r1), g12 = Dot3(r1, r2), g22 = Dot3(r2, r2);
    // Equal to ww by Lagrange's identity, hence not zero after the test above.
    const Real det = g11 * g22 - g12 * g12;
    const Real s1 = (g22 * -l1.d - g12 * -l2.d) / det;
    const Real s2 = (g11 * -l2.d - g12 * -l1.d) / det;
    Real v0[3];
    for (int i = 0; i < 3; ++i)
        v0[i] = s1 * r1[i] + s2 * r2[i];
    const Real a = q.q * (w.v[0] * w.v[0] + w.v[1] * w.v[1] - w.v[2] * w.v[2]);
    const Real b = 2 * q.q * (v0[0] * w.v[0] + v0[1] * w.v[1] - v0[2] * w.v[2]) + q.a * w.v[0] + q.b * w.v[1]
        + q.g * w.v[2];
    const Real c = q.q * (v0[0] * v0[0] + v0[1] * v0[1] - v0[2] * v0[2]) + q.a * v0[0] + q.b * v0[1] + q.g * v0[2] + q.d;
    Real ts[2];
    int nt = 0;
    // The line runs along the cone x^2 + y^2 = rho^2, so the equation in t is linear and has one
    // root at most. With b = 0 too, no single t is fixed.
    if (std::fabs(a) <= 1e-24L * ww) {
        if (b != 0)
            ts[nt++] = -c / b;
    } else {
        const Real disc = b * b - 4 * a * c;
        if (disc < 0)
            return;
        // The root of larger size first, the other from the product of the roots.
        const Real s = std::sqrt(disc);
        // The sign of the root follows b, so two numbers of like sign are added and no digits
        // cancel. For t^2 - 5 t + 6, s = 1 gives big = 3, and the other root is 6 / 3 = 2.
        const Real big = b >= 0 ? (-b - s) / (2 * a) : (-b + s) / (2 * a);
        ts[nt++] = big;
        // big is 0 only when b and disc are both 0. Then t = 0 is a double root, already stored,
        // and the division would fail.
        if (big != 0)
            ts[nt++] = c / (a * big);
    }
    for (int i = 0; i < nt; ++i)
        Keep(out, v0[0] + ts[i] * w.v[0], v0[1] + ts[i] * w.v[1], v0[2] + ts[i] * w.v[2], minRadius);
}

} // namespace

std::vector<ExactCircle> ExactTangentCircles(const std::vector<Given>& given, long double minRadius)
{
    std::vector<ExactCircle> out;
    // No upper limit on the radius applies here, so very large circles that stand for lines are
    // returned as well.
    for (int signs = 0; signs < 8; ++signs) {
        std::vector<OracleEquation> quadratic, linear;
        bool repeated = false;
        for (int i = 0; i < 3 && !repeated; ++i) {
            const Given& g = given[i];
            const Real s = (signs >> i) & 1 ? -1 : 1;
            const Real ax = g.a.x, ay = g.a.y;
            if (g.kind == Given::kLine) {
                // Widened before subtracting, so the difference is not first rounded to double.
                const Real dx = static_cast<Real>(g.b.x) - ax, dy = static_cast<Real>(g.b.y) - ay;
                const Real length = std::sqrt(dx * dx + dy * dy);
                const Real nx = -dy / length, ny = dx / length;
                // The signed distance from the line, positive on the left of a -> b, equals s rho.
                // The two points must differ, or length is 0.
                linear.push_back({0, nx, ny, -s, -(nx * ax + ny * ay)});
            } else {
                // A point has no sign: it counts once.
                repeated = g.kind == Given::kPoint && s < 0;
                const Real r = g.kind == Given::kPoint ? 0 : g.r;
                // This is |X - A|^2 = (rho + s r)^2 multiplied out, so +1 means contact from
                // outside, the reverse of AlgebraicTangentCircles. Centre (3, 0), r = 1 and s = 1
                // give {1, -6, 0, -2, 8}, which x = y = 0, rho = 2 satisfies: -4 - 4 + 8 = 0.
                quadratic.push_back({1, -2 * ax, -2 * ay, -2 * s * r, ax * ax + ay * ay - r * r});
            }
        }
        // The inner loop stopped early, so the equation lists are incomplete and must not be
        // solved. With two points and a circle, 2 of the 8 patterns remain.
        if (repeated)
            continue;
        if (quadratic.empty()) {
            const OracleEquation e[3] = {linear[0], linear[1], linear[2]};
            SolveLinear(e, out, minRadius);
        } else {
            // Subtracting the first quadratic cancels the square terms, and together with the
            // lines this makes exactly two linear equations.
            for (size_t i = 1; i < quadratic.size(); ++i)
                linear.push_back(OracleMinus(quadratic[i], quadratic[0]));
            OracleSolveLinearPairAndQuadratic(linear[0], linear[1], quadratic[0], out, minRadius);
        }
    }
    // A given circle touches itself; that is no solution.
    std::vector<ExactCircle> kept;
    for (const ExactCircle& c : out) {
        bool isGiven = false;
        for (const Given& g : given) {
            const Real scale = 1 + std::fabs(c.r);
            isGiven = isGiven
                || (g.kind == Given::kCircle && std::fabs(c.x - g.a.x) + std::fabs(c.y - g.a.y) < 1e-12L * scale
                    && std::fabs(c.r - g.r) < 1e-12L * scale);
        }
        if (!isGiven)
            kept.push_back(c);
    }
    return kept;
}

// The centre is T + s n and the radius |s|, where the sign of s tells the side of line A. T must
// lie on A, or the circles would touch a parallel through T instead.
std::vector<ExactCircle> ExactCirclesTouchingLineAtPoint(const Given& lineA, const Ccmplx& t, const Given& other)
{
    const Real dx = static_cast<Real>(lineA.b.x) - lineA.a.x, dy = static_cast<Real>(lineA.b.y) - lineA.a.y;
    const Real length = std::sqrt(dx * dx + dy * dy);
    const Real nx = -dy / length, ny = dx / length;
    const Real tx = t.x, ty = t.y;
    std::vector<ExactCircle> out;
    const auto add = [&](Real s) {
        // Drops circles shrunk to the point T itself, which come up when T already lies on the
        // other element.
        if (std::isfinite(static_cast<double>(s)) && std::fabs(s) > 1e-15L)
            Keep(out, tx + s * nx, ty + s * ny, std::fabs(s), 0);
    };
    if (other.kind == Given::kLine) {
        // n_B.(T + s n) - c_B = ±s.
        const Real bx = static_cast<Real>(other.b.x) - other.a.x, by = static_cast<Real>(other.b.y) - other.a.y;
        const Real lb = std::sqrt(bx * bx + by * by);
        const Real mx = -by / lb, my = bx / lb;
        const Real offset = mx * (tx - other.a.x) + my * (ty - other.a.y);
        // k is the cosine between the two normals, so moving by s along n changes the distance
        // from B by s k. Solving offset + s k = side s gives the quotient below.
        const Real k = mx * nx + my * ny;
        for (const Real side : {1.0L, -1.0L}) {
            // For parallel lines one side has no solution. With A as y = 0, B as y = 2 and T at
            // the origin, offset = -2 and k = 1: side 1 is skipped, and side -1 gives s = 1, the
            // circle midway.
            if (std::fabs(side - k) > 1e-18L)
                add(offset / (side - k));
        }
        return out;
    }
    // |T + s n - C|² = (|s| ± r)²: linear in s for each sign of s.
    const Real ux = tx - other.a.x, uy = ty - other.a.y;
    const Real uu = ux * ux + uy * uy, un = ux * nx + uy * ny, r = other.r;
    for (const Real sign : {1.0L, -1.0L}) {
        for (const Real outside : {1.0L, -1.0L}) {
            // s^2 cancels on both sides, leaving s den = r^2 - uu. With T = (0, 0), n = (0, 1), C
            // = (0, 3) and r = 1, sign 1 gives den = -8 and s = 1 for outside contact, den = -4
            // and s = 2 for the circle around the given one.
            const Real den = 2 * un - 2 * sign * outside * r;
            if (std::fabs(den) < 1e-18L)
                continue;
            const Real s = (r * r - uu) / den;
            // The equation was set up with |s| = sign s, so a root of the other sign does not
            // solve the real problem.
            if (s * sign > 0)
                add(s);
        }
    }
    return out;
}

int ExactCommonTangentCount(const Given& a, const Given& b)
{
    const Real dx = static_cast<Real>(a.a.x) - b.a.x, dy = static_cast<Real>(a.a.y) - b.a.y;
    const Real d = std::sqrt(dx * dx + dy * dy);
    // Separate circles have two outer and two inner tangents. The comparison is strict, so circles
    // touching from outside fall through to 2: radii 1 and 1 at distance 2 keep just the outer
    // pair.
    if (d > static_cast<Real>(a.r) + b.r)
        return 4;
    if (d < std::fabs(static_cast<Real>(a.r) - b.r))
        return 0;
    return 2;
}

} // namespace tangenttest
