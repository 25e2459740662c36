// The projective base and what reads it, with a frame computation of the
// test's own in place of the one that start-up binds: the base's points get
// the unit coordinates, a degenerate base hides what reads it and keeps its
// last complete matrices, and a stored matrix that is no finite 3 x 3 one
// maps nothing. And moving points and pens: the records their builds write.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "ConstructionTest.h"
#include "TestSupport.h"
#include "core/KindIds.h"
#include "core/Matrix.h"
#include "figures/Arc.h"
#include "figures/Poly.h"
#include "kinds/MovingConstructions.h"
#include "kinds/ProjectiveConstructions.h"
#include "objects/DepData.h"
#include "objects/GroupObj.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "platform/KeyState.h"
#include "platform/Messages.h"
#include "textobjects/MyList.h"

namespace {

using kindtest::Near;

// The frame of the masters (a triangle and a point): M = [A B C], lambda =
// M^-1 D, P = M diag(lambda); false when M or P is singular.
bool TestFrame(CObList& masters, CVec<CVnt>& params)
{
    CMyObj* triangle = GetObjectAt(masters, 0);
    CMyObj* d = GetObjectAt(masters, 1);
    if (triangle == nullptr || d == nullptr || triangle->GetPointCount(0) < 3 || params.GetCount() < 6)
        return false;
    double m[3][3];
    for (int j = 0; j < 3; ++j) {
        m[0][j] = triangle->GetPoint(j, 0).x;
        m[1][j] = triangle->GetPoint(j, 0).y;
        m[2][j] = 1;
    }
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    // det is twice the triangle's area: measured against its sides.
    const Ccmplx a = triangle->GetPoint(0, 0);
    const double sides = (triangle->GetPoint(1, 0) - a).Abs() * (triangle->GetPoint(2, 0) - a).Abs();
    if (!(std::fabs(det) > 1e-9 * sides))
        return false;
    const Ccmplx dp = d->GetPoint(0, 0);
    const double dv[3] = {dp.x, dp.y, 1};
    // Cramer's rule for lambda.
    double lambda[3];
    for (int k = 0; k < 3; ++k) {
        double c[3][3];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                c[i][j] = j == k ? dv[i] : m[i][j];
        lambda[k] = (c[0][0] * (c[1][1] * c[2][2] - c[1][2] * c[2][1]) - c[0][1] * (c[1][0] * c[2][2] - c[1][2] * c[2][0]) +
                     c[0][2] * (c[1][0] * c[2][1] - c[1][1] * c[2][0])) /
                    det;
        if (!(std::fabs(lambda[k]) > 1e-9))
            return false;
    }
    TMatrix<double> p(3, 3);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            p(i, j) = m[i][j] * lambda[j];
    // The inverse by cofactors over the determinant.
    TMatrix<double> inverse(3, 3);
    const auto q = [&p](int i, int j) { return p((i + 3) % 3, (j + 3) % 3); };
    double detP = 0;
    for (int j = 0; j < 3; ++j)
        detP += p(0, j) * (q(1, j + 1) * q(2, j + 2) - q(1, j + 2) * q(2, j + 1));
    if (detP == 0 || !std::isfinite(detP))
        return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            inverse(j, i) = (q(i + 1, j + 1) * q(i + 2, j + 2) - q(i + 1, j + 2) * q(i + 2, j + 1)) / detP;
    params[4] = CVnt(inverse);
    params[5] = CVnt(p);
    return true;
}

std::set<int> s_heldInMoving;
bool HeldInMoving(int key) { return s_heldInMoving.count(key) > 0; }

class ProjectiveAndMovingTest : public kindtest::ConstructionTest {
protected:
    void SetUp() override
    {
        ConstructionTest::SetUp();
        SetProjectiveFrameComputation(&TestFrame);
        SetKeyStateSource(&HeldInMoving);
        s_heldInMoving.clear();
    }
    void TearDown() override
    {
        SetKeyStateSource(nullptr);
        SetProjectiveFrameComputation(nullptr);
        ConstructionTest::TearDown();
    }
    static std::vector<double> Entries(CMyObj* group)
    {
        std::vector<double> out;
        for (CMyObj* m : ObjectListToVector(AsGroup(group)->m_members))
            out.push_back(dynamic_cast<CMyList*>(m)->m_values[0].GetReal());
        return out;
    }
};

// v is a multiple of the unit vector k (or of (1, 1, 1) for k = 3).
// tolerance is relative to the largest entry.
::testing::AssertionResult MultipleOfUnit(const std::vector<double>& v, int k, double tolerance)
{
    const double largest = std::max({std::fabs(v[0]), std::fabs(v[1]), std::fabs(v[2])});
    for (int i = 0; i < 3; ++i) {
        const double expected = k == 3 || i == k ? (k == 3 ? v[0] : v[k]) : 0;
        if (std::fabs(v[i] - expected) > tolerance * largest || largest == 0)
            return ::testing::AssertionFailure() << "(" << v[0] << ", " << v[1] << ", " << v[2] << ") for " << k;
    }
    return ::testing::AssertionSuccess();
}

TEST_F(ProjectiveAndMovingTest, TheBasePointsHaveTheUnitCoordinatesAtEverySize)
{
    for (double size : {1e-3, 1.0, 1e4}) {
        SCOPED_TRACE(size);
        const Ccmplx at(250, -75);
        CMyObj* triangle = Figure(kTriangle, {at, at + size * Ccmplx(4, 0), at + size * Ccmplx(1, 3)});
        CMyObj* d = Point(at + size * Ccmplx(1.5, 1));
        Picks({{triangle, 1}, {d, 1}});
        CMyObj* base = BuildAsTool(kProjectiveBase, kProjectiveBase);
        ASSERT_NE(base, nullptr);
        ASSERT_EQ(Record(base)->m_params.GetCount(), 6);
        std::vector<CMyObj*> vertices;
        for (int i = 0; i < 3; ++i)
            vertices.push_back(Point(triangle->GetPoint(i, 0)));
        vertices.push_back(d);
        std::vector<CMyObj*> groups;
        for (CMyObj* v : vertices) {
            Picks({{base, 1}, {v, 1}});
            groups.push_back(BuildAsTool(kProjectiveCoordinates, kProjectiveCoordinates));
            ASSERT_NE(groups.back(), nullptr);
        }
        // Homogeneous coordinates (x, y, 1) of a frame of size s at distance
        // r from the origin lose about (r / s)^2 in relative precision.
        const double conditioning = std::pow(at.Abs() / size, 2);
        const double tol = 1e-12 + 1e-15 * conditioning;
        for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(MultipleOfUnit(Entries(groups[k]), k, tol));

        // From coordinates (1, 1, 1) back to D; a degenerate base hides the
        // point and the coordinates, keeping the last matrices.
        Picks({{base, 1}, {Value(1), 1}, {Value(1), 1}, {Value(1), 1}});
        CMyObj* fromOnes = BuildAsTool(kProjectiveCoordinatesFrom, kProjectiveCoordinatesFrom);
        ASSERT_NE(fromOnes, nullptr);
        EXPECT_TRUE(Near(fromOnes->GetPoint(0), d->GetPoint(0), 1e-9 * (size + at.Abs())));
        const std::vector<double> before = Entries(groups[3]);
        const TMatrix<double> kept = *Record(base)->m_params[5].GetMatrix();
        MovePoints(d, {at + size * Ccmplx(2.5, 1.5)}); // on the side line BC
        EXPECT_TRUE(base->IsSuppressed());
        EXPECT_TRUE(groups[3]->IsSuppressed());
        EXPECT_TRUE(fromOnes->IsSuppressed());
        EXPECT_EQ(Entries(groups[3]), before);
        EXPECT_EQ((*Record(base)->m_params[5].GetMatrix())(0, 0), kept(0, 0));
        MovePoints(d, {at + size * Ccmplx(1, 1)});
        EXPECT_FALSE(base->IsSuppressed());
        EXPECT_FALSE(fromOnes->IsSuppressed());
        EXPECT_TRUE(Near(fromOnes->GetPoint(0), at + size * Ccmplx(1, 1), 1e-9 * (size + at.Abs())));
        EXPECT_TRUE(MultipleOfUnit(Entries(groups[3]), 3, tol));
    }
}

TEST_F(ProjectiveAndMovingTest, AStoredMatrixOfTheWrongSizeOrNotFiniteMapsNothing)
{
    CMyObj* triangle = Figure(kTriangle, {{0, 0}, {4, 0}, {1, 3}});
    CMyObj* d = Point({1.5, 1});
    Picks({{triangle, 1}, {d, 1}});
    CMyObj* base = BuildAsTool(kProjectiveBase, kProjectiveBase);
    ASSERT_NE(base, nullptr);
    CMyObj* x = Point({2, 1});
    Picks({{base, 1}, {x, 1}});
    CMyObj* group = BuildAsTool(kProjectiveCoordinates, kProjectiveCoordinates);
    ASSERT_NE(group, nullptr);
    const std::vector<double> before = Entries(group);
    SetProjectiveFrameComputation(nullptr); // the stored matrices stay as they are set below
    TMatrix<double> nan(3, 1.0);
    nan(1, 1) = NAN;
    for (const CVnt& bad : {CVnt(TMatrix<double>(2, 2)), CVnt(nan), CVnt(3.0)}) {
        Record(base)->m_params[4] = bad;
        MovePoints(x, {{3, 0.5}});
        EXPECT_TRUE(group->IsSuppressed());
        EXPECT_EQ(Entries(group), before);
    }
}

TEST_F(ProjectiveAndMovingTest, AProjectiveKindNeedsABaseFirst)
{
    CMyObj* x = Point({2, 1});
    CMyObj* notBase = Point({0, 0});
    kvltest::Messages().Clear();
    const int count = ObjectCount();
    Picks({{notBase, 1}, {x, 1}});
    EXPECT_EQ(Build(kProjectiveCoordinates, kProjectiveCoordinates), nullptr);
    EXPECT_EQ(ObjectCount(), count);
    ASSERT_EQ(kvltest::Messages().messages.size(), 1u);
    EXPECT_EQ(kvltest::Messages().messages[0].text, LoadResString(369));
}

TEST_F(ProjectiveAndMovingTest, AMovingPointsRecordTakesTheKeysMode)
{
    CMyObj* carrier = Figure(kSegment, {{-2, -1}, {2, 1}});
    CMyObj* x = Point({0, 0});
    CVec<CVnt> on;
    on.Add(CVnt(0.5));
    on.Add(CVnt(0));
    on.Add(CVnt(0));
    JoinScheme(carrier, x, kPointOn, &on);
    // A motor of its own kind: its object class comes with the motors.
    CMyObj* motor = Point({5, 5});
    motor->m_kind = kMotor;
    const struct {
        int flags;
        int parameters;
        int mode;
    } cases[] = {{0, 4, 0}, {kCtrlFlag, 5, 1}, {kShiftFlag, 5, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        Picks({{x, 1}, {motor, 1}});
        CMyObj* moving = Build(kMoving, kMoving, Ccmplx(), c.flags);
        ASSERT_NE(moving, nullptr);
        const CDepData* record = Record(moving);
        ASSERT_EQ(record->m_params.GetCount(), c.parameters);
        EXPECT_DOUBLE_EQ(record->m_params[0].GetReal(), 0.008);
        if (c.mode != 0) {
            EXPECT_EQ(record->GetParamInt(4), c.mode);
        }
        EXPECT_TRUE(Near(moving->GetPoint(0), {0, 0}));
        MovePoints(carrier, {{-2, 1}, {2, 3}});
        EXPECT_TRUE(Near(moving->GetPoint(0), {0, 2}));
        MovePoints(carrier, {{-2, -1}, {2, 1}});
    }
    // A free point, or a second pick that is no motor, builds nothing.
    CMyObj* free = Point({1, 1});
    Picks({{free, 1}, {motor, 1}});
    EXPECT_EQ(Build(kMoving, kMoving), nullptr);
    Picks({{x, 1}, {free, 1}});
    EXPECT_EQ(Build(kMoving, kMoving), nullptr);
}

TEST_F(ProjectiveAndMovingTest, AMovingPointAtAFixedOffsetTurnsAboutItsBase)
{
    CMyObj* base = Point({1, 1});
    CMyObj* x = Point({3, 1});
    CVec<CVnt> offset;
    offset.Add(CVnt(0));
    offset.Add(CVnt(Ccmplx(2, 0)));
    JoinScheme(base, x, kFixed, &offset);
    CMyObj* motor = Point({5, 5});
    motor->m_kind = kMotor;
    Picks({{x, 1}, {motor, 1}});
    CMyObj* moving = Build(kMoving, kMoving);
    ASSERT_NE(moving, nullptr);
    CDepData* record = Record(moving);
    ASSERT_EQ(record->m_params.GetCount(), 3);
    // The motor's step writes the angle; the routine places the point.
    record->m_params[2] = CVnt(kPi / 2);
    MovePoints(base, {{1, 1}});
    EXPECT_TRUE(Near(moving->GetPoint(0), {1, 3}));
}

// A moving point on a carrier follows it when the carrier is moved
// rigidly: on a polygon, a circle, a line, an arc and an open polyline, at
// sizes from 1e-3 to 1e4 and far from the origin. On an arc that shrank
// away from it, it stays where it was.
TEST_F(ProjectiveAndMovingTest, AMovingPointFollowsItsCarrierMovedRigidlyAtEverySize)
{
    const struct {
        double size;
        Ccmplx offset;
    } placements[] = {{1e-3, {0, 0}}, {1e-3, {412.5, -97.25}}, {1, {-3.5e3, 2.25e3}}, {1e4, {0, 0}},
                      {1e4, {7.5e4, 3e4}}};
    const double turn = 0.7;
    const Ccmplx rotor(std::cos(turn), std::sin(turn));
    const struct {
        int kind;
        std::vector<Ccmplx> points;
        Ccmplx on;
    } carriers[] = {
        {kTriangle, {{0, 0}, {4, 0}, {0, 3}}, {2, 1.5}},
        {kCircle, {{1, 1}, {3, 1}}, {1, 3}},
        {kLine, {{0, 0}, {4, 2}}, {2, 1}},
        {kPoly, {{0, 0}, {2, 0}, {2, 2}, {5, 2}}, {2, 1}},
        {kArc, {{0, 0}, {2, 0}, {-2, 0}, {0, 2}}, {0, 2}},
    };
    for (const auto& pl : placements) {
        const double tol = 1e-9 * (pl.size + pl.offset.Abs());
        const auto at = [&pl](const Ccmplx& u) { return pl.offset + pl.size * u; };
        // The rigid motion: a turn about the first point and a shift.
        const Ccmplx pivot = at(carriers[0].points[0]);
        const auto moved = [&](const Ccmplx& p) { return pivot + (p - pivot) * rotor + pl.size * Ccmplx(3, -2); };
        for (const auto& c : carriers) {
            SCOPED_TRACE(testing::Message() << "kind " << c.kind << " size " << pl.size);
            std::vector<Ccmplx> pts;
            for (const Ccmplx& u : c.points)
                pts.push_back(at(u));
            CMyObj* carrier = Figure(c.kind, pts);
            if (auto* poly = dynamic_cast<CPoly*>(carrier); poly != nullptr && c.kind == kPoly) {
                poly->SetPointCount(static_cast<int>(pts.size()));
                MovePoints(poly, pts);
            }
            ASSERT_EQ(carrier->GetPointCount(0), c.kind == kArc ? 4 : static_cast<int>(pts.size()));
            if (auto* arc = dynamic_cast<CArcObj*>(carrier)) {
                arc->m_angle = kPi;
                arc->m_radius = 2 * pl.size;
                arc->RecalcExtent();
            }
            CMyObj* x = Point(at(c.on));
            CVec<CVnt> on;
            on.Add(CVnt(0.5));
            on.Add(CVnt(0));
            on.Add(CVnt(0));
            ASSERT_NE(JoinScheme(carrier, x, kPointOn, &on), nullptr);
            CMyObj* motor = Point(at({9, 9}));
            motor->m_kind = kMotor;
            Picks({{x, 1}, {motor, 1}});
            CMyObj* moving = Build(kMoving, kMoving);
            ASSERT_NE(moving, nullptr);
            EXPECT_TRUE(Near(moving->GetPoint(0), at(c.on), tol));
            std::vector<Ccmplx> after;
            for (const Ccmplx& p : pts)
                after.push_back(moved(p));
            MovePoints(carrier, after);
            EXPECT_TRUE(Near(moving->GetPoint(0), moved(at(c.on)), tol));
            if (auto* arc = dynamic_cast<CArcObj*>(carrier)) {
                // A quarter of the half turn: the point's place lies beyond it.
                const Ccmplx centre = after[0];
                const Ccmplx start = after[1];
                const auto turned = [&](double a) {
                    return centre + (start - centre) * Ccmplx(std::cos(a), std::sin(a));
                };
                arc->m_angle = kPi / 4;
                const Ccmplx kept = moving->GetPoint(0);
                MovePoints(carrier, {centre, start, turned(kPi / 4), turned(kPi / 8)});
                EXPECT_TRUE(Near(moving->GetPoint(0), kept, tol));
            }
        }
    }
}

} // namespace
