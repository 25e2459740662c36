// Real roots by sampling and Brent's refinement, over an owner class whose
// member function is searched.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "NumericsTestSupport.h"
#include "core/RealRoot.h"
#include "core/Cmplx.h"

namespace {

// An owner standing for the objects whose function is searched; it counts
// its evaluations.
class Curve {
public:
    explicit Curve(std::function<double(double)> f) : m_f(std::move(f)) {}
    double Value(const double& t)
    {
        ++evaluations;
        return m_f(t);
    }
    int evaluations = 0;

private:
    std::function<double(double)> m_f;
};

std::vector<double> Roots(Curve& curve, double from, double to)
{
    double buffer[CRealRoot<Curve>::s_maxRootsPerSearch];
    CRealRoot<Curve> search(&curve, &Curve::Value, buffer);
    const int n = search.Sample(from, to);
    EXPECT_EQ(n, search.m_count);
    return std::vector<double>(buffer, buffer + n);
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

struct RootCase {
    const char* name;
    std::function<double(double)> f;
    double from, to;
    std::vector<double> expected;
};

class RealRootCases : public numtest::GlobalsTest, public ::testing::WithParamInterface<RootCase> {};

TEST_P(RealRootCases, FindsTheRootsInIncreasingOrder)
{
    const RootCase& c = GetParam();
    Curve curve(c.f);
    const std::vector<double> roots = Roots(curve, c.from, c.to);
    ASSERT_EQ(roots.size(), c.expected.size());
    for (size_t k = 0; k < roots.size(); ++k)
        EXPECT_NEAR(roots[k], c.expected[k], 1e-5) << "root " << k;
}


INSTANTIATE_TEST_SUITE_P(
    Sampling, RealRootCases,
    ::testing::Values(
        RootCase{"Linear", [](double t) { return t - 0.5; }, 0, 1, {0.5}},
        RootCase{"Offset", [](double t) { return t - 0.3141; }, 0, 1, {0.3141}},
        // The first sample is a zero: recorded, and sampling goes on from one step further.
        RootCase{"ZeroAtStart", [](double t) { return t; }, 0, 1, {0.0}},
        RootCase{"Sine",
                 [](double t) { return std::sin(20 * t); },
                 0,
                 1,
                 {0, kPi / 20, 2 * kPi / 20, 3 * kPi / 20, 4 * kPi / 20, 5 * kPi / 20, 6 * kPi / 20}},
        RootCase{"Cubic", [](double t) { return (t - 0.13) * (t - 0.47) * (t - 0.86); }, 0, 1, {0.13, 0.47, 0.86}},
        // Touches zero between two samples without changing sign.
        RootCase{"DoubleRoot", [](double t) { return (t - 0.51) * (t - 0.51); }, 0, 1, {}},
        RootCase{"NegativeInterval", [](double t) { return t * t - 4; }, -3, 0, {-2}},
        RootCase{"EmptyInterval", [](double t) { return t - 0.5; }, 0.5, 0.5, {}},
        RootCase{"ReversedInterval", [](double t) { return t - 0.5; }, 1, 0, {}},
        // Values that are not finite never count as a sign change.
        RootCase{"NaNEverywhere", [](double) { return kNaN; }, 0, 1, {}},
        RootCase{"NaNAtOneSampleOnly", [](double t) { return t > 0.24 && t < 0.26 ? kNaN : t - 0.6; }, 0, 1, {0.6}}),
    [](const ::testing::TestParamInfo<RootCase>& info) { return std::string(info.param.name); });

class RealRoot : public numtest::GlobalsTest {};

// A sign change whose bracket holds only NaN inside: the refinement stops at
// the first such value and records nothing, instead of running on or
// reporting a root that is not there.
TEST_F(RealRoot, NaNInsideTheBracketEndsTheRefinementWithoutARoot)
{
    Curve curve([](double t) { return t <= 0.5 ? -1.0 : (t >= 0.525 ? 1.0 : kNaN); });
    double buffer[CRealRoot<Curve>::s_maxRootsPerSearch];
    CRealRoot<Curve> search(&curve, &Curve::Value, buffer);
    EXPECT_EQ(search.Refine(0.5, 0.525), 0);
    EXPECT_EQ(search.m_count, 0);
    EXPECT_LE(curve.evaluations, 3);

    curve.evaluations = 0;
    EXPECT_TRUE(Roots(curve, 0, 1).empty());
    EXPECT_LT(curve.evaluations, 200);
}

// NaN that appears only part of the way in, after Brent has started to
// interpolate.
TEST_F(RealRoot, NaNNearTheRootEndsTheRefinement)
{
    Curve curve([](double t) { return std::fabs(t - 0.3) < 1e-3 ? kNaN : t - 0.3; });
    double buffer[CRealRoot<Curve>::s_maxRootsPerSearch];
    CRealRoot<Curve> search(&curve, &Curve::Value, buffer);
    EXPECT_EQ(search.Refine(0.2, 0.4), 0);
    EXPECT_EQ(search.m_count, 0);
    EXPECT_LT(curve.evaluations, CRealRoot<Curve>::s_maxRefineIterations);
}

TEST_F(RealRoot, RefineAppendsOneRootAndKeepsItsLastTolerance)
{
    Curve curve([](double t) { return std::exp(t) - 2; });
    double buffer[CRealRoot<Curve>::s_maxRootsPerSearch] = {7.0};
    CRealRoot<Curve> search(&curve, &Curve::Value, buffer);
    search.m_count = 1; // a root from an earlier search stays
    EXPECT_EQ(search.Refine(0, 1), 1);
    ASSERT_EQ(search.m_count, 2);
    EXPECT_EQ(buffer[0], 7.0);
    EXPECT_NEAR(buffer[1], std::log(2.0), 1e-5);
    EXPECT_DOUBLE_EQ(search.m_tolerance, 2e-12 * std::fabs(buffer[1]) + 0.5e-5);
}

// A function whose values are all small (a polynomial of a small figure)
// has its roots found at the same places as the same function enlarged,
// once the search is told the size of its values; every sample would pass
// for a root by the plain bound.
TEST_F(RealRoot, TheRootTestFollowsTheScaleOfTheValues)
{
    for (const double scale : {1e-9, 1e-6, 1.0, 1e8}) {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        Curve curve([scale](double t) { return scale * (t - 0.3117) * (t - 0.7); });
        double buffer[CRealRoot<Curve>::s_maxRootsPerSearch];
        CRealRoot<Curve> search(&curve, &Curve::Value, buffer);
        search.m_valueScale = scale;
        ASSERT_EQ(search.Sample(0, 1), 2);
        EXPECT_NEAR(buffer[0], 0.3117, 1e-5);
        EXPECT_NEAR(buffer[1], 0.7, 1e-5);
    }
}

// A sample whose value is within the bound but not zero is beside a root,
// not on it: where the slope is small beside the scale of the values, the
// root a thousandth of the interval away is refined from the bracket on
// either side of the sample, and two roots about one sample both count.
// A function that only touches zero at a sample keeps that sample.
TEST_F(RealRoot, ASampleWithinTheBoundIsTheEndOfABracket)
{
    struct Case {
        const char* name;
        std::function<double(double)> f;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {"root just before the sample 0.5", [](double t) { return 1e-4 * (t - 0.499); }, {0.499}},
        {"root just after the sample 0.5", [](double t) { return -1e-4 * (t - 0.5013); }, {0.5013}},
        {"roots on both sides of 0.5", [](double t) { return 0.1 * (t - 0.4991) * (t - 0.5009); }, {0.4991, 0.5009}},
        {"root just after the first sample", [](double t) { return 1e-4 * (t - 0.0007); }, {0.0007}},
        {"root just before the last sample", [](double t) { return 1e-4 * (t - 0.9993); }, {0.9993}},
        {"a touching zero", [](double t) { return (t - 0.5) * (t - 0.5); }, {0.5}},
        // Both 0.5 and 0.525 lie within the bound about the root between.
        {"one root between two samples near zero", [](double t) { return 4e-5 * (t - 0.52); }, {0.52}},
    };
    for (const double scale : {1e-9, 1.0, 1e8}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", scale " << scale);
            Curve curve([&c, scale](double t) { return scale * c.f(t); });
            double buffer[CRealRoot<Curve>::s_maxRootsPerSearch];
            CRealRoot<Curve> search(&curve, &Curve::Value, buffer);
            search.m_valueScale = scale;
            ASSERT_EQ(search.Sample(0, 1), int(c.expected.size()));
            for (size_t k = 0; k < c.expected.size(); ++k)
                EXPECT_NEAR(buffer[k], c.expected[k], 1e-5) << "root " << k;
        }
    }
}

// Far from the origin a step can be smaller than the spacing of doubles;
// sampling must still end.
TEST_F(RealRoot, SamplingEndsWhenTheStepIsLostToRounding)
{
    Curve curve([](double t) { return t - 1e17; });
    const std::vector<double> roots = Roots(curve, 1e17, 1e17 + 64);
    EXPECT_LE(roots.size(), 1u);
    EXPECT_LT(curve.evaluations, 200);
}

// The largest number of roots a search can record fits the buffer size the
// search announces: one per step, the last step reaching past the end.
TEST_F(RealRoot, ARootAtEverySampleFillsTheAnnouncedBuffer)
{
    Curve curve([](double) { return 0.0; });
    const std::vector<double> roots = Roots(curve, 0, 1);
    EXPECT_GE(roots.size(), 40u);
    EXPECT_LE(roots.size(), size_t(CRealRoot<Curve>::s_maxRootsPerSearch));
}

// A buffer smaller than what the search finds keeps the first roots and
// is never written past.
TEST_F(RealRoot, RootsBeyondTheCapacityAreDropped)
{
    Curve curve([](double) { return 0.0; });
    double buffer[4] = {0.0, 0.0, 0.0, -1.0};
    CRealRoot<Curve> search(&curve, &Curve::Value, buffer, 3);
    EXPECT_EQ(search.Sample(0, 1), 3);
    EXPECT_DOUBLE_EQ(buffer[0], 0.0);
    EXPECT_DOUBLE_EQ(buffer[1], 0.025);
    EXPECT_EQ(buffer[3], -1.0);
}

} // namespace
