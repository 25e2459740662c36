#include "core/CmplxTangentPolish.h"

#include <cmath>

namespace {

constexpr int kMaxSteps = 4;
// A miss below this share of the circle's reach is rounding: nothing to do.
constexpr double kRoundingShare = 1e-14;
// The steps together may move the circle by this many times its first miss.
constexpr double kMoveForMiss = 1e3;

// How the circle touches a given circle.
enum class Contact { kOutside, kEnclosing, kInside };

struct Equation {
    double value;
    double row[3];
};

Contact ContactOf(const TangentElement& g, const Ccmplx& c, const double& rho)
{
    const double d = VectorLength(c - g.p[0]);
    const double outside = std::fabs(d - (rho + g.r));
    const double enclosing = std::fabs(d - (rho - g.r));
    const double inside = std::fabs(d - (g.r - rho));
    if (outside <= enclosing && outside <= inside)
        return Contact::kOutside;
    return enclosing <= inside ? Contact::kEnclosing : Contact::kInside;
}

// The tangency equation of the element at (c, rho) and its gradient in
// (x, y, rho); side fixes the side of a line, contact the way a circle is
// touched. False where the gradient is not defined (the centre on a point
// or on the centre of a circle, a line of one point).
bool EquationOf(const TangentElement& g, double side, Contact contact, const Ccmplx& c, const double& rho,
                Equation& e)
{
    if (g.kind == TangentElement::kLine) {
        const Ccmplx d = g.p[1] - g.p[0];
        const double length = VectorLength(d);
        if (!(length > 0))
            return false;
        const Ccmplx n = (1 / length) * d.MulI();
        e = {side * Dot(n, c - g.p[0]) - rho, {side * n.x, side * n.y, -1}};
        return true;
    }
    const Ccmplx v = c - g.p[0];
    const double d = VectorLength(v);
    if (!(d > 0))
        return false;
    const Ccmplx u = (1 / d) * v;
    // |c - p| = rho + s r and, inside, r - rho.
    double target = rho;
    double drho = -1;
    if (g.kind == TangentElement::kCircle) {
        if (contact == Contact::kOutside) {
            target = rho + g.r;
        } else if (contact == Contact::kEnclosing) {
            target = rho - g.r;
        } else {
            target = g.r - rho;
            drho = 1;
        }
    }
    e = {d - target, {u.x, u.y, drho}};
    return true;
}

double Det3(const double m[3][3])
{
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0])
        + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

struct System {
    double side[3] = {1, 1, 1};
    Contact contact[3] = {Contact::kOutside, Contact::kOutside, Contact::kOutside};
};

// The largest miss of (c, rho) and the Newton step toward touching; false
// where the equations or their step are not defined.
bool Evaluate(const TangentElement given[3], const System& s, const Ccmplx& c, const double& rho, double& miss,
              double step[3])
{
    double m[3][3];
    double f[3];
    miss = 0;
    for (int i = 0; i < 3; ++i) {
        Equation e{};
        if (!EquationOf(given[i], s.side[i], s.contact[i], c, rho, e))
            return false;
        f[i] = e.value;
        for (int j = 0; j < 3; ++j)
            m[i][j] = e.row[j];
        miss = std::fmax(miss, std::fabs(f[i]));
    }
    const double det = Det3(m);
    // Rows of unit size: a determinant this small is a double solution.
    if (!(std::fabs(det) > 1e-9))
        return false;
    for (int k = 0; k < 3; ++k) {
        double mk[3][3];
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j)
                mk[i][j] = j == k ? -f[i] : m[i][j];
        }
        step[k] = Det3(mk) / det;
    }
    return std::isfinite(step[0]) && std::isfinite(step[1]) && std::isfinite(step[2]);
}

} // namespace

void PolishTangentCircle(const TangentElement given[3], Ccmplx& c, double& rho)
{
    System s;
    for (int i = 0; i < 3; ++i) {
        if (given[i].kind == TangentElement::kLine) {
            const Ccmplx d = given[i].p[1] - given[i].p[0];
            s.side[i] = Dot(d.MulI(), c - given[i].p[0]) < 0 ? -1 : 1;
        } else if (given[i].kind == TangentElement::kCircle) {
            s.contact[i] = ContactOf(given[i], c, rho);
        }
    }
    double miss = 0;
    double step[3];
    if (!Evaluate(given, s, c, rho, miss, step))
        return;
    const double reach = 1 + VectorLength(c) + std::fabs(rho);
    const double firstMiss = miss;
    if (!(miss > kRoundingShare * reach))
        return;
    Ccmplx bestC = c;
    double bestRho = rho;
    double best = miss;
    for (int k = 0; k < kMaxSteps; ++k) {
        const Ccmplx nextC = bestC + Ccmplx(step[0], step[1]);
        const double nextRho = bestRho + step[2];
        double nextMiss = 0;
        double nextStep[3];
        if (!Evaluate(given, s, nextC, nextRho, nextMiss, nextStep) || !(nextMiss < best) || !(nextRho > 0))
            break;
        bestC = nextC;
        bestRho = nextRho;
        best = nextMiss;
        if (!(best > kRoundingShare * reach))
            break;
        for (int j = 0; j < 3; ++j)
            step[j] = nextStep[j];
    }
    const double move = VectorLength(bestC - c) + std::fabs(bestRho - rho);
    if (move <= kMoveForMiss * firstMiss) {
        c = bestC;
        rho = bestRho;
    }
}
