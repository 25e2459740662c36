// The maps built from points, drawn at every size from 1e-3 to 1e4, near the
// origin and away from it, in general position and near their degenerate
// cases: a homography of four pairs and a Moebius map of three pairs send
// their base points where they should and map circles onto the conics or
// circles through the images of their points; an inversion keeps |OP| |OP'|
// = r^2 and sends circles to circles; the general conjugation fixes its
// point and is an involution; a perspectivity keeps its axis and sends each
// point along the line from its centre at its cross-ratio; an affine
// reflexion halves each chord of its direction on its mirror; a homography
// of a circle onto itself sends its three pairs; a cyclic
// quadrilateral keeps its fourth vertex on the circle of the other three.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ConstructionTest.h"
#include "core/CmplxCrossRatio.h"
#include "core/CmplxElementary.h"
#include "core/Conic.h"
#include "core/KindIds.h"
#include "figures/Conic.h"
#include "figures/Quad.h"
#include "figures/Trans.h"
#include "objects/ObjectFactory.h"
#include "platform/Messages.h"
#include "support/ScaleTestSupport.h"

using scaletest::Random;

namespace {

constexpr int kMapsPerCase = 8;

// What Image gives for a point without one.
const Ccmplx kNoImage(1e9, -1e9);

enum class MapShape { kGeneral, kNearDegenerate };

// n points of a figure of size about 1 about the origin, no three nearly
// collinear; near degenerate, the last is a hundredth of the size from the
// line of the two before it.
std::vector<Ccmplx> SpreadMapPoints(Random& r, int n, MapShape shape)
{
    for (;;) {
        std::vector<Ccmplx> p;
        for (int i = 0; i < n; ++i)
            p.push_back(r.InSquare(0.5));
        if (shape == MapShape::kNearDegenerate) {
            const Ccmplx a = p[n - 3], b = p[n - 2];
            p[n - 1] = a + r.Uniform(-1.5, 2.5) * (b - a) + (0.01 / (b - a).Abs()) * (b - a).MulI();
        }
        bool clear = true;
        for (int i = 0; i < n && clear; ++i)
            for (int j = i + 1; j < n && clear; ++j) {
                clear = scaletest::Distance(p[i], p[j]) > 0.2;
                for (int k = j + 1; k < n && clear; ++k) {
                    const Ccmplx u = p[j] - p[i], v = p[k] - p[i];
                    const bool nearLine = std::fabs(u.x * v.y - u.y * v.x) < 0.05;
                    clear = !nearLine || (shape == MapShape::kNearDegenerate && k == n - 1 && j == n - 2 && i == n - 3);
                }
            }
        if (clear)
            return p;
    }
}

class MapsAtEverySizeTest : public kindtest::ConstructionTest {
protected:
    // A new drawing for a figure of the size.
    void Fresh(double size)
    {
        Picks({});
        FreshDocument();
        m_size = size;
    }
    // The image of p, kNoImage when it has none. The image point starts
    // near p, at a place no image falls on: a point moves by a translation,
    // which would lose the digits of a small figure from far away.
    Ccmplx Image(CTrans* t, const Ccmplx& p)
    {
        const Ccmplx start = p + Ccmplx(0.0123 * m_size, 0.0321 * m_size);
        CMyObj* source = Point(p);
        CMyObj* image = Point(start);
        t->Map(source, &image, 1);
        const Ccmplx at = image->GetPoint(0, 0);
        return at == start ? kNoImage : at;
    }
    // The image of a circle through the map, in the drawing.
    CMyObj* CircleImage(CTrans* t, const Ccmplx& centre, double radius)
    {
        CMyObj* circle = Figure(kCircle, {centre, centre + Ccmplx(radius, 0)});
        CMyObj* image = AddToDocument(circle->Clone());
        EXPECT_TRUE(t->Map(circle, &image, 1));
        return image;
    }
    // The tool's picks of the point pairs, each source then its target, the
    // last target left to the click when lastAtClick.
    void PickPointPairs(const Ccmplx* sources, const Ccmplx* targets, int pairs, bool lastAtClick)
    {
        std::vector<std::pair<CMyObj*, int>> picks;
        for (int k = 0; k < pairs; ++k) {
            picks.push_back({Point(sources[k]), 1});
            if (k + 1 < pairs || !lastAtClick)
                picks.push_back({Point(targets[k]), 1});
        }
        Picks(picks);
    }
    // body(size, at, where) for every size and both places, each in a new
    // drawing.
    template <class Body>
    void AtEverySizeAndPlace(Random& r, int figure, Body body)
    {
        for (const double size : scaletest::kSizes)
            for (int place = 0; place < 2; ++place) {
                Fresh(size);
                const Ccmplx at = r.Place(size, place);
                body(size, at, scaletest::Where(size, at, figure));
            }
    }
    // The map the last build added to the drawing.
    CTrans* LastMap() const
    {
        for (POSITION pos = m_doc->m_objects.GetTailPosition(); pos != nullptr;)
            if (auto* t = dynamic_cast<CTrans*>(m_doc->m_objects.GetPrev(pos)))
                return t;
        return nullptr;
    }

    double m_size = 1;
};

// The point lies on the image circle, against its radius and the size.
double MissOfImageCircle(CMyObj* circle, const Ccmplx& p, double size)
{
    const Ccmplx c = circle->GetPoint(0, 0);
    const double r = c.Distance(circle->GetPoint(1, 0));
    return std::fabs(c.Distance(p) - r) / std::fmax(r, size);
}

// The point lies on the conic's own equation, against the size.
double MissOfImageConic(CConic* conic, const Ccmplx& p, double size)
{
    return scaletest::MissOfEquation(conic->GetCoefficients(), p) / size;
}

class ShapedMapsAtEverySize : public MapsAtEverySizeTest, public ::testing::WithParamInterface<MapShape> {};

TEST_P(ShapedMapsAtEverySize, AHomographyOfFourPairsSendsItsPointsAndCirclesWhereTheyShould)
{
    Random r(4001u + static_cast<unsigned>(GetParam()));
    for (int figure = 0; figure < kMapsPerCase; ++figure) {
        const std::vector<Ccmplx> from = SpreadMapPoints(r, 4, MapShape::kGeneral), to = SpreadMapPoints(r, 4, GetParam());
        const Ccmplx circleCentre = r.InSquare(0.3);
        const double circleRadius = r.Uniform(0.1, 0.3);
        AtEverySizeAndPlace(r, figure, [&](double size, const Ccmplx& at, const std::string& where) {
            Ccmplx sources[4], targets[4];
            for (int k = 0; k < 4; ++k) {
                sources[k] = at + size * from[k];
                targets[k] = at + size * to[k];
            }
            PickPointPairs(sources, targets, 4, true);
            kvltest::Messages().Clear();
            CMyObj* last = Build(kHomography, kPoint, targets[3]);
            ASSERT_NE(last, nullptr) << where;
            AddToDocument(last);
            CTrans* h = LastMap();
            ASSERT_NE(h, nullptr) << where;
            // A projective map far from the origin keeps its points to
            // the square of that distance, as a conic's equation does;
            // nearly collinear targets lose two digits more.
            const double tol = (GetParam() == MapShape::kGeneral ? 1 : 100) * scaletest::EquationTolerance(1e-9, size, at);
            for (int k = 0; k < 4; ++k)
                EXPECT_LE(scaletest::Distance(Image(h, sources[k]), targets[k]) / size, tol) << where << ", " << k;
            // A circle goes to the conic through the images of its points.
            auto* image = dynamic_cast<CConic*>(CircleImage(h, at + size * circleCentre, size * circleRadius));
            ASSERT_NE(image, nullptr) << where;
            for (int k = 0; k < 6; ++k) {
                const double a = k * 1.0471975511965976;
                const Ccmplx p = at + size * (circleCentre + circleRadius * Ccmplx(std::cos(a), std::sin(a)));
                const Ccmplx q = Image(h, p);
                if (q == kNoImage)
                    continue;
                EXPECT_LE(MissOfImageConic(image, q, size + scaletest::Distance(q, at)), 100 * tol) << where << ", " << k;
            }
        });
    }
}

TEST_P(ShapedMapsAtEverySize, AMoebiusMapOfThreePairsSendsItsPointsAndCirclesWhereTheyShould)
{
    Random r(5003u + static_cast<unsigned>(GetParam()));
    for (int figure = 0; figure < kMapsPerCase; ++figure) {
        const std::vector<Ccmplx> from = SpreadMapPoints(r, 3, MapShape::kGeneral);
        std::vector<Ccmplx> to = SpreadMapPoints(r, 3, MapShape::kGeneral);
        // Near degenerate: two targets a hundredth of the size apart.
        if (GetParam() == MapShape::kNearDegenerate)
            to[2] = to[1] + 0.01 * r.Direction();
        const Ccmplx circleCentre = r.InSquare(0.3);
        const double circleRadius = r.Uniform(0.1, 0.3);
        const Ccmplx lineA = r.InSquare(0.5), lineB = r.InSquare(0.5);
        AtEverySizeAndPlace(r, figure, [&](double size, const Ccmplx& at, const std::string& where) {
            Ccmplx z[3], w[3];
            for (int k = 0; k < 3; ++k) {
                z[k] = at + size * from[k];
                w[k] = at + size * to[k];
            }
            PickPointPairs(z, w, 3, false);
            Build(kMoebius, kMoebius);
            CTrans* t = LastMap();
            ASSERT_NE(t, nullptr) << where;
            ASSERT_TRUE(t->HasImage()) << where;
            // Applied in the world, far from the origin, the map keeps
            // its points as a conic's equation does; two close targets
            // lose two digits more.
            const double tol = (GetParam() == MapShape::kGeneral ? 1 : 100) * scaletest::EquationTolerance(1e-9, size, at);
            for (int k = 0; k < 3; ++k)
                EXPECT_LE(scaletest::Distance(Image(t, z[k]), w[k]) / size, tol) << where << ", " << k;
            // A circle and a line go to circles (or lines) through the
            // images of their points.
            CMyObj* image = CircleImage(t, at + size * circleCentre, size * circleRadius);
            CMyObj* line = Figure(kLine, {at + size * lineA, at + size * lineB});
            CMyObj* lineImage = AddToDocument(line->Clone());
            ASSERT_TRUE(t->Map(line, &lineImage, 1)) << where;
            for (int k = 0; k < 5; ++k) {
                const double a = k * 1.2566370614359172;
                const Ccmplx p = at + size * (circleCentre + circleRadius * Ccmplx(std::cos(a), std::sin(a)));
                const Ccmplx q = at + size * (lineA + (k - 1.5) * (lineB - lineA));
                for (const auto& [figureImage, source] : {std::pair{image, p}, std::pair{lineImage, q}}) {
                    const Ccmplx mapped = Image(t, source);
                    if (mapped == kNoImage)
                        continue;
                    const double miss = figureImage->m_kind == kCircle
                                            ? MissOfImageCircle(figureImage, mapped, size)
                                            : scaletest::DistanceToLine(mapped, figureImage->GetPoint(0, 0),
                                                                        figureImage->GetPoint(1, 0)) /
                                                  size;
                    EXPECT_LE(miss, 10 * tol) << where << ", point " << k << " of kind " << figureImage->m_kind;
                }
            }
        });
    }
}

TEST_P(ShapedMapsAtEverySize, TheGeneralConjugationFixesItsPointAndIsAnInvolution)
{
    Random r(6007u + static_cast<unsigned>(GetParam()));
    for (int figure = 0; figure < kMapsPerCase; ++figure) {
        const std::vector<Ccmplx> corners = SpreadMapPoints(r, 3, GetParam());
        // The chosen point and a test point inside the triangle; near
        // degenerate, the triangle is a hundredth of its size high.
        const Ccmplx chosen = 0.3 * corners[0] + 0.3 * corners[1] + 0.4 * corners[2];
        const Ccmplx probe = 0.2 * corners[0] + 0.5 * corners[1] + 0.3 * corners[2];
        const double tol = GetParam() == MapShape::kGeneral ? 1e-8 : 1e-6;
        AtEverySizeAndPlace(r, figure, [&](double size, const Ccmplx& at, const std::string& where) {
            const auto world = [&](const Ccmplx& p) { return at + size * p; };
            CMyObj* triangle = Figure(kTriangle, {world(corners[0]), world(corners[1]), world(corners[2])});
            CMyObj* p = Point(world(chosen));
            Picks({{triangle, 1}, {p, 1}});
            auto* t = dynamic_cast<CTrans*>(Build(kIsogonalGeneral, kIsogonalGeneral, Ccmplx(9, 9)));
            ASSERT_NE(t, nullptr) << where;
            ASSERT_TRUE(t->HasImage()) << where;
            EXPECT_LE(scaletest::Distance(Image(t, world(chosen)), world(chosen)) / size, tol) << where;
            const Ccmplx once = Image(t, world(probe));
            ASSERT_NE(once, kNoImage) << where;
            EXPECT_LE(scaletest::Distance(Image(t, once), world(probe)) / size, 10 * tol) << where;
            // A point of a side line has no image.
            const Ccmplx onSide = world(0.3 * corners[0] + 0.7 * corners[1]);
            EXPECT_EQ(Image(t, onSide), kNoImage) << where;
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, ShapedMapsAtEverySize, ::testing::Values(MapShape::kGeneral, MapShape::kNearDegenerate),
                         [](const auto& info) {
                             return std::string(info.param == MapShape::kGeneral ? "general" : "near_degenerate");
                         });

TEST_F(MapsAtEverySizeTest, APerspectivityAndAnAffineReflexionKeepTheirAxisAtEverySize)
{
    Random r(5011u);
    for (int figure = 0; figure < kMapsPerCase; ++figure) {
        const std::vector<Ccmplx> shape = SpreadMapPoints(r, 5, MapShape::kGeneral);
        const double ratio = figure % 2 == 0 ? -1.0 : r.Uniform(1.5, 3.0);
        AtEverySizeAndPlace(r, figure, [&](double size, const Ccmplx& at, const std::string& where) {
            std::vector<Ccmplx> p;
            for (const Ccmplx& q : shape)
                p.push_back(at + size * q);
            const double tol = scaletest::EquationTolerance(1e-9, size, at);
            // Centre p[0], axis through p[1] and p[2]; a ratio other than
            // -1 comes from a number picked first.
            CMyObj* centre = Point(p[0]);
            CMyObj* axis = Figure(kLine, {p[1], p[2]});
            if (ratio == -1.0)
                Picks({{centre, 1}, {axis, 1}});
            else
                Picks({{Value(ratio), 1}, {centre, 1}, {axis, 1}});
            Build(kPerspectivity, kPerspectivity);
            CTrans* homology = LastMap();
            ASSERT_NE(homology, nullptr) << where;
            for (const Ccmplx& source : {p[3], p[4]}) {
                const Ccmplx image = Image(homology, source);
                ASSERT_NE(image, kNoImage) << where;
                // Off the line OP, against the image's own reach: a centre
                // near the axis sends points far away.
                const double reach = std::fmax(size, scaletest::Distance(image, p[0]));
                EXPECT_LE(scaletest::DistanceToLine(image, p[0], source) / reach, tol) << where;
                Ccmplx foot;
                const Ccmplx ray[2] = {p[0], source}, line[2] = {p[1], p[2]};
                ASSERT_TRUE(IntersectLines(ray, line, foot)) << where;
                Ccmplx z[5] = {p[0], foot, source, image, {}};
                ASSERT_TRUE(CrossRatio(z)) << where;
                EXPECT_NEAR(z[4].x, ratio, 1e3 * tol) << where;
            }
            const Ccmplx onAxis = p[1] + 0.37 * (p[2] - p[1]);
            EXPECT_LE(scaletest::Distance(Image(homology, onAxis), onAxis) / size, tol) << where;

            // Mirror p[0] p[1], direction p[2] p[3]: the midpoint of a point
            // and its image on the mirror, the chord along the direction.
            CMyObj* mirror = Figure(kSegment, {p[0], p[1]});
            CMyObj* direction = Figure(kSegment, {p[2], p[3]});
            Picks({{mirror, 1}, {direction, 1}});
            Build(kAffineReflexion, kAffineReflexion);
            CTrans* skew = LastMap();
            ASSERT_NE(skew, nullptr) << where;
            const Ccmplx image = Image(skew, p[4]);
            ASSERT_NE(image, kNoImage) << where;
            EXPECT_LE(scaletest::DistanceToLine(0.5 * (image + p[4]), p[0], p[1]) / size, tol) << where;
            const Ccmplx chord = image - p[4], along = p[3] - p[2];
            EXPECT_LE(std::fabs(chord.x * along.y - chord.y * along.x) / (size * along.Abs()), tol) << where;
        });
    }
}

TEST_F(MapsAtEverySizeTest, AHomographyOfACircleOntoItselfSendsItsThreePairsAndKeepsTheCircle)
{
    Random r(5021u);
    for (int figure = 0; figure < kMapsPerCase; ++figure) {
        // Six points on the unit circle, sources and targets in turn, in
        // random order around it and no two close.
        double angles[6];
        const int order[8][6] = {{0, 1, 2, 3, 4, 5}, {1, 0, 3, 2, 5, 4}, {0, 2, 4, 1, 3, 5}, {5, 4, 3, 2, 1, 0},
                                 {2, 5, 0, 3, 1, 4}, {4, 0, 5, 1, 2, 3}, {3, 1, 4, 0, 5, 2}, {1, 3, 5, 0, 2, 4}};
        const double base = r.Uniform(0, 6.283185307179586);
        for (int k = 0; k < 6; ++k)
            angles[k] = base + 1.0471975511965976 * (order[figure][k] + r.Uniform(-0.25, 0.25));
        AtEverySizeAndPlace(r, figure, [&](double size, const Ccmplx& at, const std::string& where) {
            CMyObj* circle = Figure(kCircle, {at, at + Ccmplx(size, 0)});
            std::vector<std::pair<CMyObj*, int>> picks = {{circle, 1}};
            Ccmplx on[6];
            for (int k = 0; k < 6; ++k) {
                on[k] = at + size * Ccmplx(std::cos(angles[k]), std::sin(angles[k]));
                picks.push_back({Point(on[k]), 1});
            }
            Picks(picks);
            auto* t = dynamic_cast<CTrans*>(Build(kConicHomography, kHomography));
            ASSERT_NE(t, nullptr) << where;
            // The map comes from the circle's own equation, which far from
            // the origin holds fewer digits.
            const double tol = 100 * scaletest::EquationTolerance(1e-9, size, at);
            for (int k = 0; k < 3; ++k) {
                const Ccmplx image = Image(t, on[2 * k]);
                ASSERT_NE(image, kNoImage) << where;
                EXPECT_LE(scaletest::Distance(image, on[2 * k + 1]) / size, tol) << where << ", pair " << k;
            }
            const Ccmplx other = at + size * Ccmplx(std::cos(0.5), std::sin(0.5));
            const Ccmplx image = Image(t, other);
            if (image != kNoImage)
                EXPECT_LE(std::fabs(scaletest::Distance(image, at) - size) / size, tol) << where;
        });
    }
}

TEST_F(MapsAtEverySizeTest, AnInversionKeepsTheProductOfTheDistancesAndMapsCirclesToCircles)
{
    Random r(7001u);
    for (int figure = 0; figure < 2 * kMapsPerCase; ++figure) {
        const Ccmplx centre = r.InSquare(0.2);
        const double radius = r.Uniform(0.3, 1.0);
        // Near degenerate (odd figures): a circle passing a hundredth of the
        // size from the centre of inversion.
        const Ccmplx circleCentre = centre + r.Uniform(0.2, 0.6) * r.Direction();
        const double circleRadius =
            figure % 2 == 1 ? circleCentre.Distance(centre) + 0.01 : r.Uniform(0.05, 0.9) * circleCentre.Distance(centre);
        AtEverySizeAndPlace(r, figure, [&](double size, const Ccmplx& at, const std::string& where) {
            const Ccmplx o = at + size * centre;
            CMyObj* mirror = Figure(kCircle, {o, o + Ccmplx(size * radius, 0)});
            Picks({{mirror, 1}});
            auto* t = dynamic_cast<CTrans*>(Build(kInversion, kInversion, Ccmplx(9, 9)));
            ASSERT_NE(t, nullptr) << where;
            CMyObj* image = CircleImage(t, at + size * circleCentre, size * circleRadius);
            ASSERT_EQ(image->m_kind, kCircle) << where;
            for (int k = 0; k < 5; ++k) {
                const double a = 0.3 + k * 1.2566370614359172;
                const Ccmplx p = at + size * (circleCentre + circleRadius * Ccmplx(std::cos(a), std::sin(a)));
                const Ccmplx q = Image(t, p);
                const double product = o.Distance(p) * o.Distance(q);
                const double r2 = size * radius * size * radius;
                EXPECT_LE(std::fabs(product - r2) / r2, 1e-9) << where << ", point " << k;
                EXPECT_LE(MissOfImageCircle(image, q, size), 1e-7) << where << ", point " << k;
            }
        });
    }
}

TEST_F(MapsAtEverySizeTest, ACyclicQuadrilateralKeepsItsFourthVertexOnTheCircleOfTheOthers)
{
    Random r(8009u);
    for (int figure = 0; figure < 2 * kMapsPerCase; ++figure) {
        // Near degenerate (odd figures): A, B, C a hundredth of the size off
        // one line.
        const std::vector<Ccmplx> abc = SpreadMapPoints(r, 3, figure % 2 == 1 ? MapShape::kNearDegenerate : MapShape::kGeneral);
        const Ccmplx d = r.InSquare(0.5);
        AtEverySizeAndPlace(r, figure, [&](double size, const Ccmplx& at, const std::string& where) {
            const auto world = [&](const Ccmplx& p) { return at + size * p; };
            CMyObj* quad = Figure(kCirQuadrangle, {world(abc[0]), world(abc[1]), world(abc[2]), world(d)});
            quad->ApplyConstraint(nullptr, 0);
            // The circle through A, B, C in long double.
            const long double ax = world(abc[0]).x, ay = world(abc[0]).y;
            const long double bx = world(abc[1]).x - ax, by = world(abc[1]).y - ay;
            const long double cx = world(abc[2]).x - ax, cy = world(abc[2]).y - ay;
            const long double den = 2 * (bx * cy - by * cx);
            const long double ux = (cy * (bx * bx + by * by) - by * (cx * cx + cy * cy)) / den;
            const long double uy = (bx * (cx * cx + cy * cy) - cx * (bx * bx + by * by)) / den;
            const long double rr = std::sqrt(ux * ux + uy * uy);
            const Ccmplx v = quad->GetPoint(3, 0);
            const long double dx = v.x - ax - ux, dy = v.y - ay - uy;
            EXPECT_LE(static_cast<double>(std::fabs(std::sqrt(dx * dx + dy * dy) - rr) / rr), 1e-9) << where;
        });
    }
}

TEST_F(MapsAtEverySizeTest, TheIsogonalAndIsotomicConjugationsFixTheirCentresAtEverySize)
{
    Random r(9011u);
    for (int figure = 0; figure < kMapsPerCase; ++figure) {
        const std::vector<Ccmplx> abc = SpreadMapPoints(r, 3, MapShape::kGeneral);
        AtEverySizeAndPlace(r, figure, [&](double size, const Ccmplx& at, const std::string& where) {
            const Ccmplx a = at + size * abc[0], b = at + size * abc[1], c = at + size * abc[2];
            const double la = b.Distance(c), lb = c.Distance(a), lc = a.Distance(b);
            const Ccmplx incentre = (1.0 / (la + lb + lc)) * (la * a + lb * b + lc * c);
            const Ccmplx centroid = (1.0 / 3) * (a + b + c);
            const Ccmplx inside = 0.5 * a + 0.3 * b + 0.2 * c;
            const double tol = 100 * scaletest::EquationTolerance(1e-9, size, at);
            const struct {
                int kind;
                Ccmplx fixed;
            } cases[] = {{kIsogonal, incentre}, {kIsotomic, centroid}};
            for (const auto& k : cases) {
                CMyObj* triangle = Figure(kTriangle, {a, b, c});
                Picks({{triangle, 1}});
                Build(k.kind, k.kind);
                CTrans* t = LastMap();
                ASSERT_NE(t, nullptr) << where;
                ASSERT_EQ(t->m_kind, k.kind) << where;
                const Ccmplx fixed = Image(t, k.fixed);
                ASSERT_NE(fixed, kNoImage) << where << ", kind " << k.kind;
                EXPECT_LE(scaletest::Distance(fixed, k.fixed) / size, tol) << where << ", kind " << k.kind;
                const Ccmplx once = Image(t, inside);
                ASSERT_NE(once, kNoImage) << where << ", kind " << k.kind;
                const Ccmplx twice = Image(t, once);
                ASSERT_NE(twice, kNoImage) << where << ", kind " << k.kind;
                EXPECT_LE(scaletest::Distance(twice, inside) / size, tol) << where << ", kind " << k.kind;
                EXPECT_EQ(Image(t, b), kNoImage) << where << ", kind " << k.kind;
            }
        });
    }
}

TEST_F(MapsAtEverySizeTest, AnAffinityOfThreePairsSendsItsPointsAndKeepsMidpointsAtEverySize)
{
    Random r(9023u);
    for (int figure = 0; figure < kMapsPerCase; ++figure) {
        const std::vector<Ccmplx> from = SpreadMapPoints(r, 3, MapShape::kGeneral), to = SpreadMapPoints(r, 3, MapShape::kGeneral);
        AtEverySizeAndPlace(r, figure, [&](double size, const Ccmplx& at, const std::string& where) {
            Ccmplx sources[3], targets[3];
            for (int k = 0; k < 3; ++k) {
                sources[k] = at + size * from[k];
                targets[k] = at + size * to[k];
            }
            PickPointPairs(sources, targets, 3, true);
            CMyObj* last = Build(kAffinity, kPoint, targets[2]);
            ASSERT_NE(last, nullptr) << where;
            AddToDocument(last);
            CTrans* t = LastMap();
            ASSERT_NE(t, nullptr) << where;
            const double tol = 10 * scaletest::EquationTolerance(1e-9, size, at);
            for (int k = 0; k < 3; ++k)
                EXPECT_LE(scaletest::Distance(Image(t, sources[k]), targets[k]) / size, tol) << where << ", " << k;
            // Barycentres go to barycentres, far outside the triangle too.
            const Ccmplx outside = 2.5 * sources[0] - 0.5 * sources[1] - 1.0 * sources[2];
            const Ccmplx expected = 2.5 * targets[0] - 0.5 * targets[1] - 1.0 * targets[2];
            EXPECT_LE(scaletest::Distance(Image(t, outside), expected) / size, 10 * tol) << where;
        });
    }
}

TEST_F(MapsAtEverySizeTest, AnInversionSendsLinesAndCirclesThroughItsCentreToLinesAndTheOthersToCircles)
{
    Random r(9041u);
    for (int figure = 0; figure < kMapsPerCase; ++figure) {
        const Ccmplx centre = r.InSquare(0.2);
        const double radius = r.Uniform(0.3, 1.0);
        const Ccmplx direction = r.Direction();
        const Ccmplx offLine = r.InSquare(0.5);
        const Ccmplx circleCentre = centre + r.Uniform(0.2, 0.6) * r.Direction();
        AtEverySizeAndPlace(r, figure, [&](double size, const Ccmplx& at, const std::string& where) {
            const Ccmplx o = at + size * centre;
            CMyObj* mirror = Figure(kCircle, {o, o + Ccmplx(size * radius, 0)});
            Picks({{mirror, 1}});
            auto* t = dynamic_cast<CTrans*>(Build(kInversion, kInversion, Ccmplx(9, 9)));
            ASSERT_NE(t, nullptr) << where;
            const double tol = 100 * scaletest::EquationTolerance(1e-9, size, at);
            // Through the centre: a line through o; the figure's points on
            // the source line go onto it.
            const Ccmplx a = o + size * 0.3 * direction, b = o + size * 0.8 * direction;
            const Ccmplx c = o + size * circleCentre.Distance(centre) * direction.MulI();
            const Ccmplx offA = at + size * offLine, offB = offA + size * 0.4 * direction;
            struct Source {
                int kind;
                Ccmplx p0, p1;
                int imageKind;
            } sources[] = {
                {kLine, a, b, kLine},
                {kLine, offA, offB, kCircle},
                {kCircle, c, o, kLine},
                {kCircle, at + size * circleCentre, at + size * circleCentre + Ccmplx(0.1 * size, 0), kCircle},
            };
            for (const Source& s : sources) {
                CMyObj* source = Figure(s.kind, {s.p0, s.p1});
                CMyObj* image = AddToDocument(source->Clone());
                ASSERT_TRUE(t->Map(source, &image, 1)) << where;
                ASSERT_EQ(image->m_kind, s.imageKind) << where << ", source kind " << s.kind;
                for (int k = 0; k < 4; ++k) {
                    Ccmplx p;
                    if (s.kind == kLine)
                        p = s.p0 + (0.7 + k) * (s.p1 - s.p0);
                    else {
                        const double angle = 0.4 + 1.3 * k;
                        p = s.p0 + s.p0.Distance(s.p1) * Ccmplx(std::cos(angle), std::sin(angle));
                    }
                    const Ccmplx q = Image(t, p);
                    ASSERT_NE(q, kNoImage) << where;
                    const double miss = image->m_kind == kCircle
                                            ? MissOfImageCircle(image, q, size)
                                            : scaletest::DistanceToLine(q, image->GetPoint(0, 0), image->GetPoint(1, 0)) /
                                                  std::fmax(size, scaletest::Distance(q, o));
                    EXPECT_LE(miss, tol) << where << ", source kind " << s.kind << ", point " << k;
                }
            }
        });
    }
}

TEST_F(MapsAtEverySizeTest, AHomographyBetweenTwoCirclesSendsItsThreePairsAndTheFirstCircleOntoTheSecond)
{
    Random r(9053u);
    for (int figure = 0; figure < kMapsPerCase; ++figure) {
        const Ccmplx second = r.InSquare(0.5);
        const double secondRadius = r.Uniform(0.3, 0.9);
        double angles[6];
        for (int k = 0; k < 6; ++k)
            angles[k] = (k / 2) * 2.0943951023931957 + r.Uniform(-0.3, 0.3);
        AtEverySizeAndPlace(r, figure, [&](double size, const Ccmplx& at, const std::string& where) {
            const Ccmplx c2 = at + size * second;
            const double r2 = size * secondRadius;
            CMyObj* k1 = Figure(kCircle, {at, at + Ccmplx(size, 0)});
            CMyObj* k2 = Figure(kCircle, {c2, c2 + Ccmplx(r2, 0)});
            std::vector<std::pair<CMyObj*, int>> picks = {{k1, 1}, {k2, 1}};
            Ccmplx from[3], to[3];
            for (int k = 0; k < 3; ++k) {
                from[k] = at + size * Ccmplx(std::cos(angles[2 * k]), std::sin(angles[2 * k]));
                to[k] = c2 + r2 * Ccmplx(std::cos(angles[2 * k + 1]), std::sin(angles[2 * k + 1]));
                picks.push_back({Point(from[k]), 1});
                picks.push_back({Point(to[k]), 1});
            }
            Picks(picks);
            auto* t = dynamic_cast<CTrans*>(Build(kConicHomography2, kHomography));
            ASSERT_NE(t, nullptr) << where;
            const double tol = 100 * scaletest::EquationTolerance(1e-9, size, at);
            for (int k = 0; k < 3; ++k) {
                const Ccmplx image = Image(t, from[k]);
                ASSERT_NE(image, kNoImage) << where << ", pair " << k;
                EXPECT_LE(scaletest::Distance(image, to[k]) / size, tol) << where << ", pair " << k;
            }
            const Ccmplx other = at + size * Ccmplx(std::cos(0.5), std::sin(0.5));
            const Ccmplx image = Image(t, other);
            if (image != kNoImage)
                EXPECT_LE(std::fabs(scaletest::Distance(image, c2) - r2) / std::fmax(r2, scaletest::Distance(image, c2)), tol)
                    << where;
        });
    }
}

} // namespace
