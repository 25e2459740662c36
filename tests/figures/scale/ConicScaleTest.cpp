// Conics drawn at every size from 1e-3 to 1e4, near the origin and away
// from it, in general position and near their degenerate cases: the class
// read from the equation or from five points is the same at every size,
// centre and semi-axes are the figure's, the samples lie on the exact conic;
// line pairs give their lines; secants, tangents, second intersections and
// projections land on both curves; the tangent at a point of the conic is a
// line.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/Conic.h"
#include "core/KindIds.h"
#include "core/MatrixProjective.h"
#include "figures/Conic.h"
#include "objects/GroupObj.h"
#include "objects/ObjectFactory.h"
#include "support/FigureTest.h"
#include "support/ScaleTestSupport.h"

using scaletest::Random;

namespace {

enum class ConicShape { kGeneral, kNearDegenerate };

std::string ConicShapeName(ConicShape s) { return s == ConicShape::kGeneral ? "general" : "near_degenerate"; }

// A proper conic by its exact data, with the points of a parameter on it.
struct ExactConic {
    int kind = kEllipse;
    Ccmplx centre; // the vertex of a parabola
    Ccmplx d1, d2;
    double a = 1, b = 1; // p in a for a parabola
    double size = 1;
    // The range of the parameter the points are taken from (for a
    // parabola in sizes).
    double spread = 1;

    Ccmplx At(double t) const
    {
        switch (kind) {
        case kEllipse:
            return centre + (a * std::cos(t)) * d1 + (b * std::sin(t)) * d2;
        case kHyperbola: {
            // t < 0 on the second branch.
            const double u = std::fabs(t) - 1;
            const double side = t < 0 ? -1 : 1;
            return centre + (side * a * std::cosh(u * spread)) * d1 + (b * std::sinh(u * spread)) * d2;
        }
        default: {
            // t is along the axis's normal in sizes.
            const double y = t * size;
            return centre + (y * y / (4 * a)) * d1 + y * d2;
        }
        }
    }
    // A parameter of a random point.
    double Parameter(Random& r) const
    {
        if (kind == kEllipse)
            return r.Angle();
        if (kind == kHyperbola)
            return (r.Uniform(0, 1) < 0.5 ? -1 : 1) * r.Uniform(0, 2);
        return r.Uniform(-spread, spread);
    }
    // The equation in the conic's own frame, in long double: x^2/a^2 +-
    // y^2/b^2 - 1 or y^2 - 4 a x.
    long double LocalValue(const Ccmplx& p, long double* gx = nullptr, long double* gy = nullptr) const
    {
        const long double vx = static_cast<long double>(p.x) - centre.x, vy = static_cast<long double>(p.y) - centre.y;
        const long double X = vx * d1.x + vy * d1.y, Y = vx * d2.x + vy * d2.y;
        long double fX = 0, fY = 0, f = 0;
        if (kind == kParabola) {
            f = Y * Y - 4.0L * a * X;
            fX = -4.0L * a;
            fY = 2 * Y;
        } else {
            const long double sy = kind == kEllipse ? 1 : -1;
            const long double aa = static_cast<long double>(a) * a, bb = static_cast<long double>(b) * b;
            f = X * X / aa + sy * Y * Y / bb - 1;
            fX = 2 * X / aa;
            fY = 2 * sy * Y / bb;
        }
        if (gx != nullptr)
            *gx = fX * d1.x + fY * d2.x;
        if (gy != nullptr)
            *gy = fX * d1.y + fY * d2.y;
        return f;
    }
    // How far p is from the conic, to first order, against its size.
    double Miss(const Ccmplx& p) const
    {
        long double gx = 0, gy = 0;
        const long double f = LocalValue(p, &gx, &gy);
        return static_cast<double>(std::fabs(f) / std::sqrt(gx * gx + gy * gy)) / size;
    }
    // The world coefficients, expanded in long double.
    void Coefficients(double k[6]) const
    {
        const long double u1 = d1.x, u2 = d1.y, u0 = -(static_cast<long double>(d1.x) * centre.x + static_cast<long double>(d1.y) * centre.y);
        const long double v1 = d2.x, v2 = d2.y, v0 = -(static_cast<long double>(d2.x) * centre.x + static_cast<long double>(d2.y) * centre.y);
        long double al = 0, be = 0, ga = 0, de = 0, ep = 0;
        if (kind == kParabola) {
            be = 1;
            ga = -4.0L * a;
        } else {
            al = 1.0L / (static_cast<long double>(a) * a);
            be = (kind == kEllipse ? 1.0L : -1.0L) / (static_cast<long double>(b) * b);
            ep = -1;
        }
        k[0] = static_cast<double>(al * u1 * u1 + be * v1 * v1);
        k[1] = static_cast<double>(al * u2 * u2 + be * v2 * v2);
        k[2] = static_cast<double>(2 * (al * u1 * u2 + be * v1 * v2));
        k[3] = static_cast<double>(2 * (al * u1 * u0 + be * v1 * v0) + ga * u1 + de * v1);
        k[4] = static_cast<double>(2 * (al * u2 * u0 + be * v2 * v0) + ga * u2 + de * v2);
        k[5] = static_cast<double>(al * u0 * u0 + be * v0 * v0 + ga * u0 + de * v0 + ep);
    }
    ExactConic Drawn(double scale, const Ccmplx& at) const
    {
        ExactConic c = *this;
        c.centre = at + scale * centre;
        c.a *= scale;
        c.b *= scale;
        c.size *= scale;
        return c;
    }
};

// A conic of size about 1 about the origin.
ExactConic MakeConic(int kind, ConicShape shape, Random& r)
{
    ExactConic c;
    c.kind = kind;
    c.d1 = r.Direction();
    c.d2 = c.d1.MulI();
    c.centre = r.InSquare(0.1);
    if (kind == kEllipse) {
        c.a = 0.5;
        c.b = c.a * (shape == ConicShape::kGeneral ? r.Uniform(0.2, 0.9) : r.Uniform(0.01, 0.03));
    } else if (kind == kHyperbola) {
        // Near degenerate: a hyperbola nearly its asymptotes across the figure.
        c.a = shape == ConicShape::kGeneral ? r.Uniform(0.2, 0.4) : r.Uniform(0.01, 0.02);
        c.b = c.a * r.Uniform(0.4, 2.0);
        c.spread = std::asinh(0.5 / c.b) / 1.0;
    } else {
        // Near degenerate: a parabola fifty times longer than it is wide.
        c.a = shape == ConicShape::kGeneral ? r.Uniform(0.05, 0.2) : r.Uniform(0.02, 0.04);
        c.spread = 0.5;
    }
    return c;
}

// Five points of the conic, spread over it.
void FivePoints(const ExactConic& c, Random& r, Ccmplx out[5])
{
    for (int i = 0; i < 5; ++i) {
        double t = 0;
        if (c.kind == kEllipse)
            t = (i + r.Uniform(0.1, 0.9)) * 6.283185307179586 / 5;
        else if (c.kind == kHyperbola)
            t = (i < 3 ? 1 : -1) * (0.3 + 0.6 * (i % 3) + r.Uniform(-0.1, 0.1));
        else
            t = c.spread * (-1 + (i + r.Uniform(0.2, 0.8)) * 0.4);
        out[i] = c.At(t);
    }
}

std::unique_ptr<CMyObj> Owned(CMyObj* obj) { return std::unique_ptr<CMyObj>(obj); }

class ConicScaleTest : public kvltest::FigureTest {
protected:
    // A conic object that now carries the result of set on a new object of
    // the kind.
    template <class Set>
    std::unique_ptr<CMyObj> Made(int kind, Set set)
    {
        const Ccmplx origin;
        auto* start = static_cast<CConic*>(CreateObjectOfKind(kind, &origin, 0));
        CConic* made = set(start);
        if (made != start)
            delete start;
        return Owned(made);
    }
    static void ExpectTheConic(CConic* got, const ExactConic& e, double tol, const std::string& where)
    {
        ASSERT_EQ(got->m_kind, e.kind) << where;
        EXPECT_LE(scaletest::Distance(got->m_centre, e.centre) / e.size, tol) << where;
        if (e.kind == kParabola) {
            EXPECT_LE(std::fabs(std::fabs(got->m_semiAxis[0]) - e.a) / e.a, tol) << where;
        } else {
            EXPECT_LE(std::fabs(got->m_semiAxis[0] - e.a) / e.a, tol) << where;
            EXPECT_LE(std::fabs(got->m_semiAxis[1] - e.b) / e.b, tol) << where;
        }
        int checked = 0;
        // Samples reach the sheet's corners, far beyond a small figure: each
        // is measured against its distance from the figure too.
        for (int i = 0; i < got->GetCompoCount(); ++i) {
            const Compo* compo = got->GetCompo(i);
            for (int j = 0; j < compo->m_count; j += 5, ++checked) {
                const Ccmplx p = compo->m_points[j];
                const double reach = 1 + scaletest::Distance(p, e.centre) / e.size;
                ASSERT_LE(e.Miss(p) / reach, tol) << where << ", component " << i << " point " << j;
            }
        }
        EXPECT_GT(checked, 0) << where;
    }
};

struct ClassCase {
    int kind;
    ConicShape shape;
};

class ConicClassTest : public ConicScaleTest, public ::testing::WithParamInterface<ClassCase> {};

constexpr int kConicsPerCase = 12;

TEST_P(ConicClassTest, TheEquationAndFivePointsGiveTheSameConicAtEverySizeAndPlace)
{
    const ClassCase c = GetParam();
    Random r(101u * static_cast<unsigned>(c.kind) + 7u * static_cast<unsigned>(c.shape));
    // Near a degenerate case the equation keeps fewer digits of the shape.
    const double tol = c.shape == ConicShape::kGeneral ? 1e-7 : 1e-5;
    for (int figure = 0; figure < kConicsPerCase; ++figure) {
        const ExactConic base = MakeConic(c.kind, c.shape, r);
        Ccmplx five[5];
        FivePoints(base, r, five);
        for (const double size : scaletest::kSizes) {
            for (int place = 0; place < 2; ++place) {
                const Ccmplx at = r.Place(size, place, c.shape == ConicShape::kGeneral ? 1e4 : 1e3);
                const ExactConic e = base.Drawn(size, at);
                const std::string where = scaletest::Where(size, at, figure);
                double k[6];
                e.Coefficients(k);
                const auto fromEquation =
                    Made(kConic, [&](CConic* conic) { return conic->SetFromCoefficients(k); });
                ExpectTheConic(static_cast<CConic*>(fromEquation.get()), e,
                               scaletest::EquationTolerance(tol, size, at), where + ", equation");
                Ccmplx pts[5];
                for (int i = 0; i < 5; ++i)
                    pts[i] = at + size * five[i];
                const auto fromPoints =
                    Made(kEllipse, [&](CConic* conic) { return conic->SetThroughFivePoints(pts); });
                ExpectTheConic(static_cast<CConic*>(fromPoints.get()), e, tol, where + ", five points");
                // The conic touching its tangents at the five points, each
                // given by its dual point. Dual points are taken about the
                // world origin: those of a figure far from it crowd as its
                // tangents seem to meet, and those of a figure near its
                // degenerate case are near the dual's own; such figures,
                // and a tangent near the origin, are left out.
                if (place % 2 == 1 || c.shape != ConicShape::kGeneral)
                    continue;
                Ccmplx duals[5];
                bool dualsClear = true;
                for (int i = 0; i < 5; ++i) {
                    long double gx = 0, gy = 0;
                    e.LocalValue(pts[i], &gx, &gy);
                    const Ccmplx along(-static_cast<double>(gy), static_cast<double>(gx));
                    const Ccmplx tangent[2] = {pts[i], pts[i] + (size / along.Abs()) * along};
                    dualsClear = dualsClear && scaletest::DistanceToLine(Ccmplx(), tangent[0], tangent[1]) > 0.1 * size;
                    LineDualPoint(duals[i], tangent);
                }
                if (!dualsClear)
                    continue;
                const auto fromTangents =
                    Made(kEllipse, [&](CConic* conic) { return conic->SetTangentToFiveLines(duals); });
                ASSERT_NE(fromTangents, nullptr) << where;
                ExpectTheConic(static_cast<CConic*>(fromTangents.get()), e, 100 * scaletest::EquationTolerance(tol, size, at),
                               where + ", five tangents");
            }
        }
    }
}

const ClassCase kClassCases[] = {
    {kEllipse, ConicShape::kGeneral},   {kEllipse, ConicShape::kNearDegenerate},  {kHyperbola, ConicShape::kGeneral},
    {kHyperbola, ConicShape::kNearDegenerate}, {kParabola, ConicShape::kGeneral}, {kParabola, ConicShape::kNearDegenerate},
};

std::string ClassCaseName(const ::testing::TestParamInfo<ClassCase>& info)
{
    const char* kind = info.param.kind == kEllipse ? "ellipse" : info.param.kind == kHyperbola ? "hyperbola" : "parabola";
    return std::string(kind) + "_" + ConicShapeName(info.param.shape);
}

INSTANTIATE_TEST_SUITE_P(Conics, ConicClassTest, ::testing::ValuesIn(kClassCases), ClassCaseName);

// The two parabolas through the four points, as members of a group.
std::vector<std::unique_ptr<CMyObj>> ParabolasThrough(Ccmplx pts[4])
{
    const Ccmplx origin;
    std::vector<std::unique_ptr<CMyObj>> members;
    members.push_back(Owned(CreateObjectOfKind(kParabola, &origin, 0)));
    members.push_back(Owned(CreateObjectOfKind(kParabola, &origin, 0)));
    auto* group = new CGroupObj;
    group->m_members.AddTail(members[0].get());
    group->m_members.AddTail(members[1].get());
    SetParabolasThroughFourPoints(group, pts);
    group->m_members.RemoveAll();
    delete group;
    return members;
}

TEST_F(ConicScaleTest, TheTwoParabolasThroughFourPointsPassThroughThemAtEverySizeAndPlace)
{
    Random r(211u);
    for (int figure = 0; figure < kConicsPerCase; ++figure) {
        // Four points of a convex quadrilateral of size about 1.
        Ccmplx four[4];
        for (int i = 0; i < 4; ++i)
            four[i] = (0.5 * r.Uniform(0.6, 1.0)) * Ccmplx(std::cos(i * 1.5707963267948966 + r.Uniform(-0.3, 0.3)),
                                                           std::sin(i * 1.5707963267948966 + r.Uniform(-0.3, 0.3)));
        // One of the two may be sharp: its equation tells it from a double
        // line only down to a focal distance of 1e-6 of its distance from
        // the origin, and it is left out farther away.
        double sharpest = 1e300;
        for (const auto& member : ParabolasThrough(four))
            sharpest = std::fmin(sharpest, std::fabs(static_cast<CConic*>(member.get())->m_semiAxis[0]));
        for (const double size : scaletest::kSizes) {
            for (int place = 0; place < 2; ++place) {
                const Ccmplx at = r.Place(size, place);
                const std::string where = scaletest::Where(size, at, figure);
                if (4 * sharpest * size < 1e-5 * at.Abs())
                    continue;
                Ccmplx pts[4];
                for (int i = 0; i < 4; ++i)
                    pts[i] = at + size * four[i];
                const auto members = ParabolasThrough(pts);
                const double tol = scaletest::EquationTolerance(1e-7, size, at);
                for (const auto& member : members) {
                    auto* parabola = static_cast<CConic*>(member.get());
                    ASSERT_EQ(parabola->Classify(), kParabola) << where;
                    for (const Ccmplx& p : pts)
                        EXPECT_LE(scaletest::MissOfEquation(parabola->GetCoefficients(), p) / size, tol) << where;
                }
                EXPECT_NE(static_cast<CConic*>(members[0].get())->m_coef[0],
                          static_cast<CConic*>(members[1].get())->m_coef[0])
                    << where << ": one parabola twice";
            }
        }
    }
}

// --- Line pairs ---------------------------------------------------------------------

struct LinePair {
    Ccmplx first[2], second[2];
};

// Every drawn line is one of the pair, each of the pair drawn.
::testing::AssertionResult DrawsThePair(CMyObj* obj, const LinePair& pair, int lines, double size, double tol)
{
    auto* dege = dynamic_cast<CConicDege*>(obj);
    if (dege == nullptr)
        return ::testing::AssertionFailure() << "no degenerate conic, kind " << obj->m_kind;
    if (dege->m_count != 4)
        return ::testing::AssertionFailure() << dege->m_count << " points";
    const Ccmplx* given[2] = {pair.first, pair.second};
    bool seen[2] = {false, false};
    for (int i = 0; i < lines; ++i) {
        const Ccmplx p = dege->m_pts[2 * i], q = dege->m_pts[2 * i + 1];
        if (!(scaletest::Distance(p, q) > 0))
            return ::testing::AssertionFailure() << "line " << i << " has no length";
        bool matched = false;
        for (int j = 0; j < 2 && !matched; ++j) {
            const double miss = std::fmax(scaletest::DistanceToLine(p, given[j][0], given[j][1]),
                                          scaletest::DistanceToLine(q, given[j][0], given[j][1])) /
                                std::fmax(size, scaletest::Distance(p, q));
            matched = miss <= tol;
            seen[j] = seen[j] || matched;
        }
        if (!matched)
            return ::testing::AssertionFailure() << "line " << i << " is none of the pair";
    }
    if (lines == 2 && !(seen[0] && seen[1]))
        return ::testing::AssertionFailure() << "one of the pair is drawn twice";
    return ::testing::AssertionSuccess();
}

struct PairCase {
    int subKind;
    ConicShape shape;
};

class LinePairTest : public ConicScaleTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(LinePairTest, LinePairsFromFivePointsOrTheEquationAreDrawnAsTheirLines)
{
    const PairCase c = GetParam();
    Random r(977u * static_cast<unsigned>(c.subKind) + 13u * static_cast<unsigned>(c.shape));
    for (int figure = 0; figure < kConicsPerCase; ++figure) {
        // A pair of size about 1: crossing at an angle, parallel at a gap,
        // or one line twice.
        const Ccmplx p0 = r.InSquare(0.2);
        const Ccmplx u = r.Direction();
        double turn = 0, gap = 0;
        if (c.subKind == kConicLinePair)
            turn = c.shape == ConicShape::kGeneral ? r.Uniform(0.3, 2.8) : r.Uniform(0.01, 0.02);
        else if (c.subKind == kConicParallelLines)
            gap = c.shape == ConicShape::kGeneral ? r.Uniform(0.2, 1.0) : r.Uniform(0.01, 0.02);
        const Ccmplx v(u.x * std::cos(turn) - u.y * std::sin(turn), u.x * std::sin(turn) + u.y * std::cos(turn));
        const Ccmplx q0 = p0 + gap * u.MulI();
        const double t[5] = {r.Uniform(-0.5, -0.2), r.Uniform(0.1, 0.3), r.Uniform(0.4, 0.6), r.Uniform(-0.6, -0.3),
                             r.Uniform(0.2, 0.5)};
        for (const double size : scaletest::kSizes) {
            for (int place = 0; place < 2; ++place) {
                const Ccmplx at = r.Place(size, place, c.shape == ConicShape::kGeneral ? 1e4 : 1e3);
                const std::string where = scaletest::Where(size, at, figure);
                const auto world = [&](const Ccmplx& p) { return at + size * p; };
                const LinePair pair{{world(p0), world(p0 + u)}, {world(q0), world(q0 + v)}};
                const int lines = c.subKind == kConicDoubleLine ? 1 : 2;
                double k[6];
                LinePairConic(pair.first, pair.second, k);
                const auto fromEquation =
                    Made(kEllipse, [&](CConic* conic) { return conic->SetFromCoefficients(k); });
                ASSERT_EQ(static_cast<CConic*>(fromEquation.get())->ShapeKind(), c.subKind) << where;
                ASSERT_TRUE(DrawsThePair(fromEquation.get(), pair, lines, size, 1e-7)) << where << ", equation";
                if (c.subKind == kConicDoubleLine)
                    continue;
                // Three points on the first line, two on the second.
                const Ccmplx pts[5] = {world(p0 + t[0] * u), world(p0 + t[1] * u), world(p0 + t[2] * u),
                                       world(q0 + t[3] * v), world(q0 + t[4] * v)};
                const auto fromPoints =
                    Made(kEllipse, [&](CConic* conic) { return conic->SetThroughFivePoints(pts); });
                ASSERT_EQ(static_cast<CConic*>(fromPoints.get())->ShapeKind(), c.subKind) << where;
                ASSERT_TRUE(DrawsThePair(fromPoints.get(), pair, lines, size, 1e-7)) << where << ", five points";
            }
        }
    }
}

TEST_F(ConicScaleTest, ASingularMemberOfAPencilSplitsIntoItsLinesOrItsPointAtEverySizeAndPlace)
{
    Random r(307u);
    for (int figure = 0; figure < kConicsPerCase; ++figure) {
        const Ccmplx p0 = r.InSquare(0.2), u = r.Direction();
        const double turn = r.Uniform(0.3, 2.8);
        const Ccmplx v(u.x * std::cos(turn) - u.y * std::sin(turn), u.x * std::sin(turn) + u.y * std::cos(turn));
        const double scale = r.Uniform(0.5, 2); // of the conic's equation
        for (const double size : scaletest::kSizes) {
            for (int place = 0; place < 2; ++place) {
                const Ccmplx at = r.Place(size, place);
                const std::string where = scaletest::Where(size, at, figure);
                const Ccmplx centre = at + size * p0;
                const LinePair pair{{centre, centre + size * u}, {centre, centre + size * v}};
                double k[6];
                LinePairConic(pair.first, pair.second, k);
                for (double& c : k)
                    c *= scale;
                TMatrix<double> m(3, 3);
                ConicToMatrix(k, m);
                const Ccmplx origin;
                std::unique_ptr<CMyObj> members[2] = {Owned(CreateObjectOfKind(kLine, &origin, 0)),
                                                      Owned(CreateObjectOfKind(kLine, &origin, 0))};
                CMyObj* split[2] = {members[0].get(), members[1].get()};
                SplitSingularConic(split, m, nullptr);
                const Ccmplx* given[2] = {pair.first, pair.second};
                for (int i = 0; i < 2; ++i) {
                    ASSERT_EQ(split[i], members[i].get()) << where;
                    const Ccmplx a = split[i]->GetPoint(0, 0), b = split[i]->GetPoint(1, 0);
                    ASSERT_GT(scaletest::Distance(a, b), 0) << where;
                    double miss = 1e300;
                    for (const Ccmplx* line : given)
                        miss = std::fmin(miss, std::fmax(scaletest::DistanceToLine(a, line[0], line[1]),
                                                         scaletest::DistanceToLine(b, line[0], line[1])));
                    EXPECT_LE(miss / std::fmax(size, scaletest::Distance(a, b)), 1e-7) << where << ", line " << i;
                }
                // A point circle: its one real point.
                double dot[6];
                PointCircleConic(centre, dot);
                ConicToMatrix(dot, m);
                std::unique_ptr<CMyObj> points[2] = {Owned(CreateObjectOfKind(kPoint, &origin, 0)),
                                                     Owned(CreateObjectOfKind(kPoint, &origin, 0))};
                CMyObj* placed[2] = {points[0].get(), points[1].get()};
                SplitSingularConic(placed, m, nullptr);
                for (CMyObj* point : placed)
                    EXPECT_LE(scaletest::Distance(point->GetPoint(0, 0), centre) / size,
                              scaletest::EquationTolerance(1e-9, size, at))
                        << where;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pairs, LinePairTest,
                         ::testing::Values(PairCase{kConicLinePair, ConicShape::kGeneral},
                                           PairCase{kConicLinePair, ConicShape::kNearDegenerate},
                                           PairCase{kConicParallelLines, ConicShape::kGeneral},
                                           PairCase{kConicParallelLines, ConicShape::kNearDegenerate},
                                           PairCase{kConicDoubleLine, ConicShape::kGeneral}),
                         [](const auto& info) {
                             const char* kind = info.param.subKind == kConicLinePair        ? "crossing"
                                                : info.param.subKind == kConicParallelLines ? "parallel"
                                                                                            : "double";
                             return std::string(kind) + "_" + ConicShapeName(info.param.shape);
                         });

// --- Lines meeting conics, tangents and projections ---------------------------------

class ConicMeetingTest : public ConicScaleTest, public ::testing::WithParamInterface<ClassCase> {
protected:
    CConic* ConicOf(const ExactConic& e)
    {
        double k[6];
        e.Coefficients(k);
        m_conic = Made(kConic, [&](CConic* conic) { return conic->SetFromCoefficients(k); });
        return static_cast<CConic*>(m_conic.get());
    }
    CMyObj* LineObject()
    {
        const Ccmplx origin;
        m_lines.push_back(Owned(CreateObjectOfKind(kLine, &origin, 0)));
        return m_lines.back().get();
    }
    // The two line members of a tangent group set by the conic's tangents
    // from p, and the points the second one had before.
    struct Tangents {
        CMyObj* members[2];
        Ccmplx secondBefore[2];
    };
    Tangents TangentsFrom(CConic* conic, const Ccmplx& p)
    {
        CMyObj* pointObj = LineObject();
        pointObj->SetPoint(0, p);
        Tangents t{{LineObject(), LineObject()}, {}};
        t.secondBefore[0] = t.members[1]->GetPoint(0, 0);
        t.secondBefore[1] = t.members[1]->GetPoint(1, 0);
        auto* group = new CGroupObj;
        group->m_members.AddTail(t.members[0]);
        group->m_members.AddTail(t.members[1]);
        conic->UpdateTangents(pointObj, group);
        group->m_members.RemoveAll();
        delete group;
        return t;
    }
    std::unique_ptr<CMyObj> m_conic;
    std::vector<std::unique_ptr<CMyObj>> m_lines;
};

// How far the chord between the parameters misses the arc between them,
// against the radius of curvature there: 8 s^2 / h^2, s the arc's largest
// distance from the chord and h its length. A line is taken as tangent
// below eps; the secants asked for lie well above.
double ChordSagittaRatio(const ExactConic& e, double t0, double t1)
{
    const Ccmplx a = e.At(t0), b = e.At(t1);
    double sag = 0;
    for (int i = 1; i < 64; ++i)
        sag = std::fmax(sag, scaletest::DistanceToLine(e.At(t0 + (t1 - t0) * i / 64), a, b));
    const double h = scaletest::Distance(a, b);
    return 8 * sag * sag / (h * h);
}

// A point of the conic's outside from which two tangents touch it, at the
// distance far from it, against the size (against the transverse semi-axis
// for a hyperbola, whose outside lies between its branches).
Ccmplx Outside(const ExactConic& e, double t, double far)
{
    const Ccmplx on = e.At(t);
    long double gx = 0, gy = 0;
    e.LocalValue(on, &gx, &gy);
    const double n = std::hypot(static_cast<double>(gx), static_cast<double>(gy));
    const Ccmplx normal(static_cast<double>(gx) / n, static_cast<double>(gy) / n);
    // Outward for an ellipse and a parabola; a hyperbola's outside is between
    // its branches, against its gradient.
    return on + (e.kind == kHyperbola ? -far * e.a : far * e.size) * normal;
}

TEST_P(ConicMeetingTest, SecantsTangentsSecondPointsAndProjectionsLieOnTheConic)
{
    const ClassCase c = GetParam();
    Random r(31u * static_cast<unsigned>(c.kind) + 5u * static_cast<unsigned>(c.shape) + 3u);
    for (int figure = 0; figure < kConicsPerCase; ++figure) {
        const ExactConic base = MakeConic(c.kind, ConicShape::kGeneral, r);
        const double t0 = base.Parameter(r);
        // Near degenerate: a chord a hundredth of the conic, a point just
        // outside it, a direction a hundredth of a radian off the axis.
        const double t1 = c.shape == ConicShape::kGeneral ? base.Parameter(r) : t0 + (c.kind == kParabola ? 0.01 * base.spread : 0.01);
        const double far = c.shape == ConicShape::kGeneral ? r.Uniform(0.2, 0.5) : 0.01;
        const double turn = c.shape == ConicShape::kGeneral ? r.Uniform(0.3, 2.8) : 0.01;
        const Ccmplx start = r.InSquare(0.5);
        for (const double size : scaletest::kSizes) {
            for (int place = 0; place < 2; ++place) {
                const Ccmplx at = r.Place(size, place);
                const ExactConic e = base.Drawn(size, at);
                const std::string where = scaletest::Where(size, at, figure);
                const double tol = scaletest::EquationTolerance(1e-7, size, at);
                CConic* conic = ConicOf(e);
                ASSERT_EQ(conic->m_kind, e.kind) << where;

                // The secant through two points of the conic meets it there;
                // a short chord fixes its ends the less, the shorter it is.
                const Ccmplx chord[2] = {e.At(t0), e.At(t1)};
                const double along = scaletest::Distance(chord[0], chord[1]) / e.size;
                Ccmplx meet[2];
                const int n = ConicLineIntersections(*conic->GetMatrix(), chord, meet);
                // Hyperbola branches far out are all but straight: a chord
                // there may lie within the tangent zone, and meets the conic
                // at its middle.
                if (ChordSagittaRatio(e, t0, t1) > 1e-5 || n != 1) {
                    ASSERT_EQ(n, 2) << where;
                } else {
                    EXPECT_LE(scaletest::DistanceToLine(meet[0], chord[0], chord[1]) / e.size, tol) << where;
                    EXPECT_LE(scaletest::Distance(meet[0], 0.5 * (chord[0] + chord[1])) / e.size, along) << where;
                }
                for (int i = 0; i < n && n == 2; ++i) {
                    const Ccmplx& m = meet[i];
                    EXPECT_LE(e.Miss(m), tol) << where;
                    EXPECT_LE(std::fmin(scaletest::Distance(m, chord[0]), scaletest::Distance(m, chord[1])) / e.size,
                              10 * tol / along)
                        << where;
                }

                // Two tangents from a point outside, each touching the conic.
                const Ccmplx p = Outside(e, t0, far);
                const Tangents tangents = TangentsFrom(conic, p);
                CMyObj* const* members = tangents.members;
                for (CMyObj* member : {members[0], members[1]}) {
                    EXPECT_EQ(member->GetPoint(0, 0), p) << where;
                    const Ccmplx touch = member->GetPoint(1, 0);
                    EXPECT_LE(e.Miss(touch), tol) << where;
                    const Ccmplx tangent[2] = {p, touch};
                    Ccmplx once[2];
                    EXPECT_EQ(ConicLineIntersections(*conic->GetMatrix(), tangent, once), 1) << where;
                }
                EXPECT_GT(scaletest::Distance(members[0]->GetPoint(1, 0), members[1]->GetPoint(1, 0)), 0) << where;

                // The Newton projection finds the foot of a normal on the conic.
                const Ccmplx from = at + size * start;
                Ccmplx foot;
                ASSERT_EQ(conic->ProjectPoint(from, foot), 0) << where;
                EXPECT_LE(e.Miss(foot), tol) << where;
                long double gx = 0, gy = 0;
                e.LocalValue(foot, &gx, &gy);
                const Ccmplx g(static_cast<double>(gx), static_cast<double>(gy));
                const Ccmplx w = from - foot;
                EXPECT_LE(std::fabs(g.x * w.y - g.y * w.x), 1e-6 * g.Abs() * std::fmax(w.Abs(), 1e-9 * e.size)) << where;

                // The second point of the line through a point of the conic.
                if (e.kind == kParabola) {
                    const Ccmplx dir(e.d1.x * std::cos(turn) - e.d1.y * std::sin(turn),
                                     e.d1.x * std::sin(turn) + e.d1.y * std::cos(turn));
                    const Ccmplx line[2] = {e.At(t0), e.At(t0) + size * dir};
                    Ccmplx second(NAN, NAN);
                    conic->SecondPointOnParallel(line, line[0], second);
                    ASSERT_TRUE(std::isfinite(second.x)) << where;
                    const double reach = scaletest::Distance(second, line[0]) + e.size;
                    EXPECT_LE(e.Miss(second) * e.size / reach, 10 * tol) << where;
                    EXPECT_LE(scaletest::DistanceToLine(second, line[0], line[1]) / reach, 1e-9) << where;
                }
            }
        }
    }
}

TEST_P(ConicMeetingTest, TheTangentFromAPointOfTheConicIsItsTangentLine)
{
    const ClassCase c = GetParam();
    Random r(53u * static_cast<unsigned>(c.kind) + 11u * static_cast<unsigned>(c.shape));
    for (int figure = 0; figure < kConicsPerCase; ++figure) {
        const ExactConic base = MakeConic(c.kind, c.shape, r);
        const double t = base.Parameter(r);
        for (const double size : scaletest::kSizes) {
            for (int place = 0; place < 2; ++place) {
                const Ccmplx at = r.Place(size, place, c.shape == ConicShape::kGeneral ? 1e4 : 1e3);
                const ExactConic e = base.Drawn(size, at);
                const std::string where = scaletest::Where(size, at, figure);
                CConic* conic = ConicOf(e);
                // A point of the drawing on the conic lies on its equation:
                // the exact point projected there.
                Ccmplx p;
                ASSERT_EQ(conic->ProjectPoint(e.At(t), p), 0) << where;
                const Tangents tangents = TangentsFrom(conic, p);
                CMyObj* const* members = tangents.members;
                const Ccmplx* untouched = tangents.secondBefore;
                const Ccmplx a = members[0]->GetPoint(0, 0), b = members[0]->GetPoint(1, 0);
                EXPECT_EQ(a, p) << where;
                ASSERT_GT(scaletest::Distance(a, b), 1e-3 * e.size) << where;
                long double gx = 0, gy = 0;
                e.LocalValue(p, &gx, &gy);
                const Ccmplx g(static_cast<double>(gx), static_cast<double>(gy));
                const Ccmplx d = b - a;
                EXPECT_LE(std::fabs(g.x * d.x + g.y * d.y), 1e-6 * g.Abs() * d.Abs()) << where << ": not the tangent";
                EXPECT_EQ(members[1]->GetPoint(0, 0), untouched[0]) << where;
                EXPECT_EQ(members[1]->GetPoint(1, 0), untouched[1]) << where;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Conics, ConicMeetingTest, ::testing::ValuesIn(kClassCases), ClassCaseName);

} // namespace
