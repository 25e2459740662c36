// The elementary maps send sample points where the geometry says, and the
// Set... builders write only the elements they name.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "MatrixTestSupport.h"
#include "core/MatrixElementaryMaps.h"

using matrixtest::Elements;
using matrixtest::MapPoint;
using matrixtest::MatricesNear;
using matrixtest::PointsNear;

namespace {

const Ccmplx kSamples[] = {{0, 0}, {1, 0}, {0, 1}, {-2.5, 3}, {4, -1.25}};

struct MapCase {
    const char* name;
    std::function<TMatrix<double>()> build;
    std::function<Ccmplx(const Ccmplx&)> expected;
};

Ccmplx ReflectInLine(const Ccmplx& p, const Ccmplx& a, const Ccmplx& b)
{
    const Ccmplx d = b - a;
    const double t = ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / (d.x * d.x + d.y * d.y);
    const Ccmplx foot = a + t * d;
    return 2.0 * foot - p;
}

TMatrix<double> Built(const std::function<void(TMatrix<double>&)>& set)
{
    TMatrix<double> m(3, 1.0);
    set(m);
    return m;
}

TEST(MatrixElementaryMaps, SamplePointsGoWhereTheGeometrySays)
{
    const Ccmplx c(1, -2);
    const double theta = 0.9;
    const Ccmplx a(-1, 2), b(3, 0.5);
    const MapCase cases[] = {
        {"scalar", [] { return MakeScalarMatrix3(4); }, [](const Ccmplx& p) { return p; }},
        {"translation by -P", [] { return MakeTranslationMatrix3(Ccmplx(2, -3)); },
         [](const Ccmplx& p) { return p - Ccmplx(2, -3); }},
        {"scaling", [] { return MakeScalingMatrix3(-1.5); }, [](const Ccmplx& p) { return -1.5 * p; }},
        {"homothety", [&] { return MakeHomothetyMatrix3(c, 2.5); },
         [&](const Ccmplx& p) { return c + 2.5 * (p - c); }},
        {"rotation", [&] { return MakeRotationMatrix3(c, theta); },
         [&](const Ccmplx& p) { return p.RotateAbout(c, theta); }},
        {"spiral similarity",
         [&] { return Built([&](TMatrix<double>& m) { SetSpiralSimilarityMatrix3(m, c, theta, 0.75); }); },
         [&](const Ccmplx& p) { return c + 0.75 * (p.RotateAbout(c, theta) - c); }},
        {"line reflection", [&] { return Built([&](TMatrix<double>& m) { SetLineReflectionMatrix3(m, a, b); }); },
         [&](const Ccmplx& p) { return ReflectInLine(p, a, b); }},
        {"point reflection", [&] { return Built([&](TMatrix<double>& m) { SetPointReflectionMatrix3(m, c); }); },
         [&](const Ccmplx& p) { return 2.0 * c - p; }},
        {"segment to unit", [&] { return Built([&](TMatrix<double>& m) { SegmentToUnitMatrix(a, b, m); }); },
         [&](const Ccmplx& p) { return (p - a) / (b - a); }},
        {"unit to segment", [&] { return Built([&](TMatrix<double>& m) { UnitToSegmentMatrix(a, b, m); }); },
         [&](const Ccmplx& p) { return a + p * (b - a); }},
    };
    for (const MapCase& mc : cases) {
        SCOPED_TRACE(mc.name);
        const TMatrix<double> m = mc.build();
        for (const Ccmplx& p : kSamples)
            EXPECT_TRUE(PointsNear(MapPoint(m, p), mc.expected(p), 1e-12));
    }
}

TEST(MatrixElementaryMaps, SetBuildersLeaveTheOtherElements)
{
    TMatrix<double> m(3, 3);
    for (int k = 0; k < 9; ++k)
        m.GetData()[k] = 100 + k;
    SetPointReflectionMatrix3(m, Ccmplx(1, 2));
    EXPECT_EQ(Elements(m), (std::vector<double>{-1, 101, 2, 103, -1, 4, 106, 107, 108}));

    SetRotationMatrix3(m, Ccmplx(0, 0), 0);
    EXPECT_EQ(Elements(m), (std::vector<double>{1, -0.0, 0, 0, 1, 0, 106, 107, 108}));

    SetHomothetyMatrix3(m, Ccmplx(1, 1), 3);
    EXPECT_EQ(Elements(m), (std::vector<double>{3, -0.0, -2, 0, 3, -2, 106, 107, 108}));

    SetScalarMatrix3(m, 2);
    EXPECT_EQ(Elements(m), (std::vector<double>{2, 0, 0, 0, 2, 0, 0, 0, 2}));
}

TEST(MatrixElementaryMaps, SegmentMapsAreInverses)
{
    const Ccmplx p(0.5, -1), q(2, 3);
    TMatrix<double> to(3, 3), from(3, 3);
    SegmentToUnitMatrix(p, q, to);
    UnitToSegmentMatrix(p, q, from);
    EXPECT_TRUE(PointsNear(MapPoint(to, p), Ccmplx(0, 0), 1e-15));
    EXPECT_TRUE(PointsNear(MapPoint(to, q), Ccmplx(1, 0), 1e-15));
    EXPECT_TRUE(MatricesNear(to * from, TMatrix<double>(3, 1.0), 1e-14));
}

// A point Z of the axis, the centre C, X and its image X' on one line:
// (C, Z; X, X') = ((X - C)(X' - Z)) / ((X - Z)(X' - C)) along that line.
double CrossRatioOnLine(const Ccmplx& c, const Ccmplx& z, const Ccmplx& x, const Ccmplx& xi)
{
    const Ccmplx d = x - c;
    auto t = [&](const Ccmplx& p) { return ((p.x - c.x) * d.x + (p.y - c.y) * d.y); };
    const double tc = 0, tz = t(z), tx = t(x), txi = t(xi);
    return ((tx - tc) * (txi - tz)) / ((tx - tz) * (txi - tc));
}

TEST(MatrixElementaryMaps, HomologyFixesAxisAndCentreAndKeepsTheCrossRatio)
{
    const Ccmplx a(-1, 1), b(3, 2), c(0.5, -2);
    for (double k : {-1.0, 0.5, 3.0}) {
        SCOPED_TRACE(k);
        TMatrix<double> m(3, 3);
        SetHomologyMatrix3(m, a, b, c, k);
        EXPECT_TRUE(PointsNear(MapPoint(m, c), c, 1e-12));
        for (double t : {-1.0, 0.0, 0.25, 2.0}) {
            const Ccmplx onAxis = a + t * (b - a);
            EXPECT_TRUE(PointsNear(MapPoint(m, onAxis), onAxis, 1e-12));
        }
        const Ccmplx points[] = {{2, -1}, {-3, 3}};
        for (const Ccmplx& x : points) {
            const Ccmplx image = MapPoint(m, x);
            // On the line CX ...
            const Ccmplx u = x - c, v = image - c;
            EXPECT_NEAR(u.x * v.y - u.y * v.x, 0, 1e-12);
            // ... with Z the meet of CX and AB.
            const Ccmplx d = b - a;
            const double s = ((a.x - c.x) * d.y - (a.y - c.y) * d.x) / (u.x * d.y - u.y * d.x);
            const Ccmplx z = c + s * u;
            EXPECT_NEAR(CrossRatioOnLine(c, z, x, image), k, 1e-12);
        }
    }
    // k = 1: a multiple of the identity.
    TMatrix<double> one(3, 3);
    SetHomologyMatrix3(one, a, b, c, 1);
    EXPECT_TRUE(MatricesNear(one, TMatrix<double>(3, one(0, 0)), 1e-15));
    EXPECT_NE(one(0, 0), 0);
}

} // namespace
