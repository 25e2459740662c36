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

} // namespace
