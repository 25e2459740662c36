// Lines meeting cubic and quadratic Bezier segments drawn at every size from
// 1e-3 to 1e4, near the origin and away from it, each line given by two
// points as far apart as a drawing may have them, whatever the curve's size:
// every point found lies on the curve and on the line, and the crossings the
// line was drawn through are among them, also where two of them nearly
// coincide.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/Bezier.h"
#include "support/ScaleTestSupport.h"

using scaletest::Random;

namespace {

struct Segment {
    std::vector<Ccmplx> p; // 4 control points, or the quadratic arc's 3
    Ccmplx At(long double t) const
    {
        const long double s = 1 - t;
        long double x = 0, y = 0;
        if (p.size() == 4) {
            const long double w[4] = {s * s * s, 3 * s * s * t, 3 * s * t * t, t * t * t};
            for (int i = 0; i < 4; ++i)
                x += w[i] * p[static_cast<size_t>(i)].x, y += w[i] * p[static_cast<size_t>(i)].y;
        } else {
            const long double w[3] = {s * s, 2 * s * t, t * t};
            for (int i = 0; i < 3; ++i)
                x += w[i] * p[static_cast<size_t>(i)].x, y += w[i] * p[static_cast<size_t>(i)].y;
        }
        return {static_cast<double>(x), static_cast<double>(y)};
    }
    // The distance from q to the curve, t over a little more than [0, 1].
    double DistanceFrom(const Ccmplx& q) const
    {
        double best = 1e300;
        long double bestT = 0;
        for (int i = 0; i <= 4000; ++i) {
            const long double t = -0.05L + 1.1L * i / 4000;
            const double d = scaletest::Distance(At(t), q);
            if (d < best)
                best = d, bestT = t;
        }
        // Down to the nearest point by halving steps.
        for (long double step = 1.1L / 4000; step > 1e-18L; step /= 2) {
            for (const long double t : {bestT - step, bestT + step}) {
                const double d = scaletest::Distance(At(t), q);
                if (d < best)
                    best = d, bestT = t;
            }
        }
        return best;
    }
};

// A segment of size about 1 with a wave in it, and the parameters of the
// two crossings a line is drawn through.
Segment MakeSegment(Random& r, int controls)
{
    Segment s;
    for (int i = 0; i < controls; ++i)
        s.p.push_back(Ccmplx(-0.5 + i / (controls - 1.0), 0) + r.InSquare(0.4));
    return s;
}

class BezierScaleTest : public ::testing::TestWithParam<int> {};

TEST_P(BezierScaleTest, LineMeetingsLieOnTheCurveAndTheLineAtEverySize)
{
    const int controls = GetParam();
    Random r(9001u + static_cast<unsigned>(controls));
    for (int figure = 0; figure < 24; ++figure) {
        const Segment base = MakeSegment(r, controls);
        // Odd figures: the two crossings a hundredth of the curve apart.
        const double t1 = r.Uniform(0.1, 0.8);
        const double t2 = figure % 2 == 1 ? t1 + 0.01 : r.Uniform(0.1, 0.9);
        if (std::fabs(t2 - t1) < 0.005)
            continue;
        // The line's second point this far from its first, in world units.
        const double length = r.LogUniform(1e-3, 1e4);
        for (const double size : scaletest::kSizes) {
            for (int place = 0; place < 2; ++place) {
                const Ccmplx at = r.Place(size, place);
                const std::string where = scaletest::Where(size, at, figure);
                Segment s;
                for (const Ccmplx& q : base.p)
                    s.p.push_back(at + size * q);
                const Ccmplx crossings[2] = {s.At(t1), s.At(t2)};
                const double apart = scaletest::Distance(crossings[0], crossings[1]);
                if (!(apart > 1e-3 * size))
                    continue;
                const Ccmplx line[2] = {crossings[0], crossings[0] + (length / apart) * (crossings[1] - crossings[0])};
                Ccmplx out[3];
                int n = 0;
                if (controls == 4) {
                    const Ccmplx p[4] = {s.p[0], s.p[1], s.p[2], s.p[3]};
                    n = IntersectLineBezierCubic('L', p, line, out);
                } else {
                    // The quadratic routine takes the control polygon whose
                    // middles are the arc's ends.
                    Ccmplx p[3] = {2.0 * s.p[0] - s.p[1], s.p[1], 2.0 * s.p[2] - s.p[1]};
                    n = IntersectLineBezierQuad('L', p, line, out);
                }
                ASSERT_GE(n, 2) << where;
                for (int i = 0; i < n; ++i) {
                    EXPECT_LE(s.DistanceFrom(out[i]) / size, 1e-8) << where << ", point " << i;
                    EXPECT_LE(scaletest::DistanceToLine(out[i], line[0], line[1]) / size, 1e-9) << where;
                }
                for (const Ccmplx& crossing : crossings) {
                    double nearest = 1e300;
                    for (int i = 0; i < n; ++i)
                        nearest = std::fmin(nearest, scaletest::Distance(out[i], crossing));
                    EXPECT_LE(nearest / size, 1e-7) << where;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Segments, BezierScaleTest, ::testing::Values(3, 4), [](const auto& info) {
    return std::string(info.param == 4 ? "cubic" : "quadratic");
});

} // namespace
