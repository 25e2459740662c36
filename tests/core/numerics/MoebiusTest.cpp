// The normalised coefficients of a Moebius map.
#include <gtest/gtest.h>

#include "NumericsTestSupport.h"
#include "core/Moebius.h"

namespace {

struct MoebCase {
    const char* name;
    Ccmplx given[4];
    Ccmplx stored[4];
};

class MoebiusNormalisation : public ::testing::TestWithParam<MoebCase> {};

TEST_P(MoebiusNormalisation, DividesByTheDeterminant)
{
    const MoebCase& c = GetParam();
    const Moeb<Ccmplx> m(c.given);
    EXPECT_POINT_NEAR(m.m_a, c.stored[0], 1e-15);
    EXPECT_POINT_NEAR(m.m_b, c.stored[1], 1e-15);
    EXPECT_POINT_NEAR(m.m_c, c.stored[2], 1e-15);
    EXPECT_POINT_NEAR(m.m_d, c.stored[3], 1e-15);
}

INSTANTIATE_TEST_SUITE_P(
    Maps, MoebiusNormalisation,
    ::testing::Values(MoebCase{"Identity", {{1, 0}, {0, 0}, {0, 0}, {1, 0}}, {{1, 0}, {0, 0}, {0, 0}, {1, 0}}},
                      MoebCase{"ScaledIdentity", {{2, 0}, {0, 0}, {0, 0}, {2, 0}}, {{0.5, 0}, {0, 0}, {0, 0}, {0.5, 0}}},
                      MoebCase{"Reciprocal", {{0, 0}, {1, 0}, {1, 0}, {0, 0}}, {{0, 0}, {-1, 0}, {-1, 0}, {0, 0}}},
                      // D = i: every coefficient is divided by i.
                      MoebCase{"ComplexDeterminant",
                               {{0, 1}, {0, 0}, {0, 0}, {1, 0}},
                               {{1, 0}, {0, 0}, {0, 0}, {0, -1}}}),
    [](const ::testing::TestParamInfo<MoebCase>& info) { return std::string(info.param.name); });

Ccmplx Apply(const Ccmplx& a, const Ccmplx& b, const Ccmplx& c, const Ccmplx& d, const Ccmplx& z)
{
    return (a * z + b) / (c * z + d);
}

// The stored map is the given one, and its determinant is 1/D.
TEST(Moebius, KeepsTheMapAndStoresTheReciprocalDeterminant)
{
    const Ccmplx given[4] = {{1, 2}, {-3, 0.5}, {0.25, -1}, {2, 2}};
    const Moeb<Ccmplx> m(given);
    const Ccmplx samples[] = {{0, 0}, {1, 1}, {-2.5, 0.75}, {10, -4}};
    for (const Ccmplx& z : samples)
        EXPECT_POINT_NEAR(Apply(m.m_a, m.m_b, m.m_c, m.m_d, z), Apply(given[0], given[1], given[2], given[3], z),
                          1e-12);
    const Ccmplx determinant = given[0] * given[3] - given[1] * given[2];
    EXPECT_POINT_NEAR(m.m_a * m.m_d - m.m_b * m.m_c, determinant.Reciprocal(), 1e-14);
}

// A degenerate map is not detected: its coefficients are not finite.
TEST(Moebius, DegenerateCoefficientsComeOutNonFinite)
{
    const Ccmplx given[4] = {{1, 0}, {2, 0}, {2, 0}, {4, 0}};
    const Moeb<Ccmplx> m(given);
    EXPECT_FALSE(numtest::IsFinite(m.m_a));
    EXPECT_FALSE(numtest::IsFinite(m.m_d));
}

// The map through three pairs: (0, 1, -1) to itself is the identity, and
// any three pairs are met, for figures of every size far from the origin.
TEST(Moebius, ThreePairsGiveTheMapThroughThem)
{
    const Ccmplx same[3] = {{0, 0}, {1, 0}, {-1, 0}};
    const Ccmplx unit[4] = {{1, 0}, {0, 0}, {0, 0}, {1, 0}};
    Moeb<Ccmplx> identity(unit);
    identity.SetFromThreePairs(same, same);
    const double scale = identity.m_a.Abs();
    EXPECT_GT(scale, 0.0);
    EXPECT_LT(identity.m_b.Abs(), 1e-14 * scale);
    EXPECT_LT(identity.m_c.Abs(), 1e-14 * scale);
    EXPECT_POINT_NEAR(identity.m_a, identity.m_d, 1e-14 * scale);

    for (double size : {1e-3, 1.0, 1e4}) {
        const Ccmplx at = size * Ccmplx(300, -90); // hundreds of its sizes away
        const Ccmplx z[3] = {at, at + size * Ccmplx(1, 0.2), at + size * Ccmplx(-0.3, 1.1)};
        const Ccmplx w[3] = {at + size * Ccmplx(0.5, -0.4), at + size * Ccmplx(-1, 0.7), at + size * Ccmplx(0.9, 1.3)};
        Moeb<Ccmplx> m(unit);
        m.SetFromThreePairs(z, w);
        for (int k = 0; k < 3; ++k)
            EXPECT_POINT_NEAR(Apply(m.m_a, m.m_b, m.m_c, m.m_d, z[k]), w[k], 1e-9 * size) << size << " pair " << k;
    }
}

} // namespace
