// Integral curves of plane fields and of a point with a velocity, and the
// time graph of a second-order equation, by the Adams-Bashforth-Moulton
// predictor-corrector started with Runge-Kutta steps.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "NumericsTestSupport.h"
#include "core/IntegralCurve.h"

namespace {

// An owner standing for the curve objects and transformations whose member
// function is the field; it counts its evaluations.
class Field {
public:
    enum Kind { kConstant, kRotation, kOscillator, kSquare, kNaN, kCentralForce };
    explicit Field(Kind kind) : m_kind(kind) {}

    // Writes every component from y after reading all of it, as owners may.
    int Derivative(const double* y, double* dydt)
    {
        ++evaluations;
        switch (m_kind) {
        case kConstant:
            dydt[0] = 1;
            dydt[1] = 0;
            break;
        case kRotation:
            dydt[0] = -y[1];
            dydt[1] = y[0];
            break;
        case kOscillator: // y0'' = -y0
            dydt[0] = y[1];
            dydt[1] = -y[0];
            break;
        case kSquare: // x' = x^2, y' = 1
            dydt[0] = y[0] * y[0];
            dydt[1] = 1;
            break;
        case kNaN:
            dydt[0] = dydt[1] = std::numeric_limits<double>::quiet_NaN();
            break;
        case kCentralForce: // (x, y, vx, vy)' = (vx, vy, -x, -y)
            dydt[0] = y[2];
            dydt[1] = y[3];
            dydt[2] = -y[0];
            dydt[3] = -y[1];
            break;
        }
        return 0;
    }

    int evaluations = 0;

private:
    Kind m_kind;
};

using Solver2 = CAdamsBashforthMoulton<Field, 2>;
using Solver4 = CAdamsBashforthMoulton<Field, 4>;

template <int N>
void Prepare(CAdamsBashforthMoulton<Field, N>& solver, Field& field, double h, std::initializer_list<double> start)
{
    solver.m_owner = &field;
    solver.m_field = &Field::Derivative;
    solver.m_h = h;
    int k = 0;
    for (double v : start)
        solver.m_start[k++] = v;
    solver.m_steps = 0;
}

class IntegralCurve : public numtest::GlobalsTest {
protected:
    void SetUp() override
    {
        numtest::GlobalsTest::SetUp();
        SetWorld(Ccmplx(-100, 100), Ccmplx(100, -100));
    }
};

TEST_F(IntegralCurve, ConstantFieldFromTheOrigin)
{
    Field field(Field::kConstant);
    Solver2 solver;
    Prepare(solver, field, 0.1, {0, 0});
    Ccmplx points[5];
    ASSERT_EQ(solver.IntegrateBothWays(points, 5), 5);
    const double xs[5] = {-0.2, -0.1, 0, 0.1, 0.2};
    for (int k = 0; k < 5; ++k)
        EXPECT_POINT_NEAR(points[k], Ccmplx(xs[k], 0), 1e-15) << k;
    EXPECT_EQ(solver.m_h, -0.1); // left negated by the backward pass
}

// y' = (-y, x) from (1, 0): both passes stay on the unit circle, through the
// Runge-Kutta start and well into the predictor-corrector steps, and meet
// again on the far side: the curve closes.
TEST_F(IntegralCurve, RotationFieldGivesTheUnitCircle)
{
    Field field(Field::kRotation);
    Solver2 solver;
    const double h = 0.01;
    const int m = 400; // 4 radians each way
    std::vector<Ccmplx> points(2 * m - 1);
    Prepare(solver, field, h, {1, 0});
    ASSERT_EQ(solver.IntegrateBothWays(points.data(), 2 * m - 1), 2 * m - 1);
    const int start = m - 1;
    EXPECT_EQ(points[start], Ccmplx(1, 0));
    for (int k = -(m - 1); k <= m - 1; ++k) {
        const double angle = k * h;
        ASSERT_POINT_NEAR(points[start + k], Ccmplx(std::cos(angle), std::sin(angle)), 1e-9) << "step " << k;
    }
    // Past a half turn each way the two halves overlap: a closed curve of radius 1.
    const Ccmplx forwardHalf = points[start + 314], backwardHalf = points[start - 314];
    EXPECT_LT(forwardHalf.Distance(backwardHalf), 0.02);
    for (const Ccmplx& p : points)
        EXPECT_NEAR(p.Abs(), 1, 1e-9);
}

// A point with velocity under the force -position runs round the circle.
TEST_F(IntegralCurve, PointAndVelocitySystemDrawsTheOrbit)
{
    Field field(Field::kCentralForce);
    Solver4 solver;
    const int m = 200;
    std::vector<Ccmplx> points(2 * m - 1);
    Prepare(solver, field, 0.02, {2, 0, 0, 2});
    ASSERT_EQ(solver.IntegrateBothWays(points.data(), 2 * m - 1), 2 * m - 1);
    for (int k = -(m - 1); k <= m - 1; ++k) {
        const double angle = k * 0.02;
        ASSERT_POINT_NEAR(points[m - 1 + k], Ccmplx(2 * std::cos(angle), 2 * std::sin(angle)), 1e-8) << k;
    }
}

// When the second forward step leaves the world, one forward point stands
// and the array starts with the backward points.
TEST_F(IntegralCurve, PassEndsAtTheWorldRectangle)
{
    SetWorld(Ccmplx(-10, 1), Ccmplx(0.15, -1));
    Field field(Field::kConstant);
    Solver2 solver;
    Prepare(solver, field, 0.1, {0, 0});
    Ccmplx points[9];
    ASSERT_EQ(solver.IntegrateBothWays(points, 9), 6);
    for (int k = 0; k < 6; ++k)
        EXPECT_POINT_NEAR(points[k], Ccmplx(-0.4 + 0.1 * k, 0), 1e-12) << k;
}

// The border itself is outside.
TEST_F(IntegralCurve, WorldRectangleIsStrict)
{
    SetWorld(Ccmplx(-10, 1), Ccmplx(0.2, -1));
    Field field(Field::kConstant);
    Solver2 solver;
    Prepare(solver, field, 0.25, {0, 0});
    Ccmplx points[5];
    EXPECT_EQ(solver.IntegrateBothWays(points, 5), 3);
    EXPECT_POINT_NEAR(points[2], Ccmplx(0, 0), 0);
    SetWorld(Ccmplx(-10, 0), Ccmplx(10, -1));
    Prepare(solver, field, 0.25, {0, -0.5});
    EXPECT_EQ(solver.IntegrateBothWays(points, 5), 5);
    Prepare(solver, field, 0.25, {0, 0}); // on the top border: every step leaves
    EXPECT_EQ(solver.IntegrateBothWays(points, 5), 1);
}

TEST_F(IntegralCurve, NonFiniteFieldEndsBothPassesAtTheStart)
{
    Field field(Field::kNaN);
    Solver2 solver;
    Prepare(solver, field, 0.1, {1, 2});
    Ccmplx points[21];
    ASSERT_EQ(solver.IntegrateBothWays(points, 21), 1);
    EXPECT_EQ(points[0], Ccmplx(1, 2));
}

TEST_F(IntegralCurve, TooFewPointsHoldOnlyTheStart)
{
    Field field(Field::kConstant);
    for (int n : {1, 2}) {
        Solver2 solver;
        Prepare(solver, field, 0.1, {3, 4});
        Ccmplx points[2] = {{9, 9}, {9, 9}};
        EXPECT_EQ(solver.IntegrateBothWays(points, n), 1) << n;
        EXPECT_EQ(points[0], Ccmplx(3, 4));
        EXPECT_EQ(solver.IntegrateTimeGraph(points, n), 1) << n;
        EXPECT_EQ(points[0], Ccmplx(0, 3));
    }
    Solver2 solver;
    Prepare(solver, field, 0.1, {3, 4});
    EXPECT_EQ(solver.IntegrateBothWays(nullptr, 0), 0);
}

// Five Runge-Kutta steps of six stages plus the shift, then two
// evaluations a step, in each pass.
TEST_F(IntegralCurve, EvaluationsPerStep)
{
    Field field(Field::kRotation);
    Solver2 solver;
    Prepare(solver, field, 0.01, {1, 0});
    std::vector<Ccmplx> points(2 * 21 - 1);
    ASSERT_EQ(solver.IntegrateBothWays(points.data(), 41), 41);
    EXPECT_EQ(field.evaluations, 2 * (5 * 7 + 15 * 2));
}

// The Runge-Kutta start is of order five: its one-step error on the
// nonlinear x' = x^2 falls by about 2^6 when the step is halved.
TEST_F(IntegralCurve, RungeKuttaStepIsOfOrderFive)
{
    Field field(Field::kSquare);
    double errors[2];
    for (int k = 0; k < 2; ++k) {
        const double h = 0.1 / (1 << k);
        Solver2 solver;
        Prepare(solver, field, h, {0.5, 0});
        double out[2];
        solver.RungeKuttaStep(solver.m_start, out);
        errors[k] = std::fabs(out[0] - 0.5 / (1 - 0.5 * h));
        EXPECT_NEAR(out[1], h, 1e-16);
    }
    EXPECT_GT(errors[0] / errors[1], 50);
    EXPECT_LT(errors[0] / errors[1], 80);
}

// y0'' = -y0 from (1, 0): the graph is (t, cos t), cut at the world's x range.
TEST_F(IntegralCurve, TimeGraphOfTheOscillator)
{
    SetWorld(Ccmplx(-3, 5), Ccmplx(3, -5));
    Field field(Field::kOscillator);
    Solver2 solver;
    Prepare(solver, field, 0.01, {1, 0});
    std::vector<Ccmplx> points(2 * 1000 - 1);
    const int n = solver.IntegrateTimeGraph(points.data(), 2 * 1000 - 1);
    // Steps are taken while the time before them is inside (-3, 3).
    EXPECT_GE(n, 2 * 300 - 1);
    EXPECT_LE(n, 2 * 302 + 1);
    for (int k = 0; k < n; ++k) {
        EXPECT_NEAR(points[k].y, std::cos(points[k].x), 1e-9) << k;
        if (k > 0) {
            EXPECT_NEAR(points[k].x - points[k - 1].x, 0.01, 1e-12) << k;
        }
    }
    EXPECT_LE(points[n - 1].x, 3.01 + 1e-9);
    EXPECT_GE(points[0].x, -3.01 - 1e-9);
    EXPECT_GT(points[n - 1].x, 2.99);
}

TEST_F(IntegralCurve, TimeGraphStopsAtAJump)
{
    Field field(Field::kConstant); // y0' = 1: y0 moves by h each step
    Solver2 solver;
    s_RKMaximumDist = 0.05;
    Prepare(solver, field, 0.1, {0, 0});
    Ccmplx points[21];
    ASSERT_EQ(solver.IntegrateTimeGraph(points, 21), 1);
    EXPECT_EQ(points[0], Ccmplx(0, 0));

    s_RKMaximumDist = 0.5;
    Prepare(solver, field, 0.1, {0, 0});
    ASSERT_EQ(solver.IntegrateTimeGraph(points, 21), 21);
    EXPECT_POINT_NEAR(points[0], Ccmplx(-1, -1), 1e-12);
    EXPECT_POINT_NEAR(points[20], Ccmplx(1, 1), 1e-12);
}

} // namespace
