// The four triangle classes, the triangle operations of other kinds and the
// triangle solver.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/KindIds.h"
#include "figures/Line.h"
#include "figures/Triangle.h"
#include "figures/TriangleSolver.h"
#include "objects/GroupObj.h"
#include "objects/ObjectFactory.h"
#include "support/FigureTest.h"
#include "core/Cmplx.h"
#include "PointExpect.h"

namespace {


// The tests work on raw pointers to objects made by the factory from a kind number and handed to
// the fixture's document. Objects made any other way, such as clones or shapes built from a
// polygon, are not registered and sit in a unique_ptr or on the stack.
class TriangleTest : public kvltest::FigureTest {
protected:
    // The kind has to be one whose class derives from CTria, because the cast is not checked, and
    // pts has to hold three points. The factory gets just the address of the first point, so all
    // three are written afterwards, and the extent is recalculated last because it depends on
    // them.
    CTria* AddTriangle(int kind, const std::vector<Ccmplx>& pts)
    {
        auto* t = static_cast<CTria*>(CreateObjectOfKind(kind, &pts[0], 0));
        t->SetPoints(pts.data(), 3);
        t->RecalcExtent();
        return AddToDocument(t);
    }
    CMyObj* AddSegment()
    {
        const Ccmplx origin;
        return AddToDocument(CreateObjectOfKind(kSegment, &origin, 0));
    }
};

TEST_F(TriangleTest, ClonesKeepTheKindOfTheirClass)
{
    for (int kind : {kTriangle, kOrTriangle, kIsTriangle, kFixTriangle}) {
        CTria* t = AddTriangle(kind, {{0, 0}, {1, 0}, {0, 1}});
        EXPECT_EQ(t->m_count, 3);
        // With the field overwritten, a Clone that merely copied m_kind would hand back kPoly. The
        // test passes only if the copy takes its kind from its class.
        t->m_kind = kPoly; // whatever it was made as
        std::unique_ptr<CMyObj> copy(t->Clone());
        EXPECT_EQ(copy->m_kind, kind);
        EXPECT_EQ(copy->GetRuntimeClass(), t->GetRuntimeClass());
    }
}

TEST_F(TriangleTest, TheConstraintKeepsAnEquilateralTriangleEquilateral)
{
    CTria* t = AddTriangle(kIsTriangle, {{0, 0}, {1, 0}, {0.5, std::sqrt(3.0) / 2}});
    const double shape[2] = {0.5, std::sqrt(3.0) / 2};
    // Moving P1 alone breaks the shape: the sides become about 3.16, 2.50 and 1. The two shape
    // values are the position of the third vertex over a base from (0, 0) to (1, 0), and
    // ApplyConstraint has to bring the sides back to one length.
    t->SetPoint(1, {3, 1});
    t->ApplyConstraint(shape, 2);
    const Ccmplx* p = t->GetPoints(0);
    EXPECT_NEAR(p[0].Distance(p[1]), p[1].Distance(p[2]), 1e-12);
    EXPECT_NEAR(p[0].Distance(p[1]), p[2].Distance(p[0]), 1e-12);
    // Too few values change nothing.
    const Ccmplx before = p[2];
    t->ApplyConstraint(shape, 1);
    EXPECT_EQ(t->GetPoint(2), before);
}

TEST_F(TriangleTest, PlacingFromTwoAngles)
{
    auto* t = static_cast<CFixTria*>(AddTriangle(kFixTriangle, {{1, 1}, {5, 1}, {7, 7}}));
    t->m_angleA = kPi / 3;
    t->m_angleB = kPi / 3;
    EXPECT_TRUE(t->PlaceFromAngles());
    // The old base was 4 long, yet the expected one is 0.01 long in the same direction from P0.
    // Two angles of 60 degrees then put the third vertex above its middle: 0.005 along and about
    // 0.00866 up from (1, 1).
    EXPECT_NEAR_POINT(t->GetPoint(1), Ccmplx(1.01, 1));
    EXPECT_NEAR_POINT(t->GetPoint(2), Ccmplx(1.005, 1 + 0.01 * std::sqrt(3.0) / 2));

    // Right angles at both ends of the base make the two sides parallel, so there is no third
    // vertex. The point is first set back to (7, 7), so that an unwanted write before the failure
    // would show.
    t->SetPoint(2, {7, 7});
    t->m_angleA = kPi / 2;
    t->m_angleB = kPi / 2;
    EXPECT_FALSE(t->PlaceFromAngles());
    EXPECT_EQ(t->GetPoint(2), Ccmplx(7, 7));
}

TEST_F(TriangleTest, AFixedTriangleStoresAndWritesItsAngles)
{
    auto* t = static_cast<CFixTria*>(AddTriangle(kFixTriangle, {{0, 0}, {1, 0}, {0, 1}}));
    t->m_angleA = 0.25;
    t->m_angleB = 1.5;
    const std::vector<BYTE> bytes = RecordOf(*t);
    CFixTria back;
    LoadRecord(back, bytes, 3); // no version rule for the angles
    EXPECT_DOUBLE_EQ(back.m_angleA, 0.25);
    EXPECT_DOUBLE_EQ(back.m_angleB, 1.5);
    // Writing the loaded object again and comparing the bytes covers everything the record holds,
    // not just the two angles checked by name.
    EXPECT_EQ(RecordOf(back), bytes);

    CString name = "t";
    CString text;
    t->WriteCode(nullptr, name, text);
    EXPECT_TRUE(text.Find(CString("  ObjectParameters( 0.2500000000, 1.5000000000 );\r\n")) >= 0);

    // The statement's two values, as written above, give the two angles back.
    CVec<CVnt> values;
    values.Add(CVnt(0.5));
    values.Add(CVnt(2)); // an int is read as a real
    t->SetParameters(values);
    EXPECT_DOUBLE_EQ(t->m_angleA, 0.5);
    EXPECT_DOUBLE_EQ(t->m_angleB, 2);
    CVec<CVnt> one;
    one.Add(CVnt(0.75));
    // The count has to be checked before anything is stored. If the first value were taken at
    // once, m_angleA would read 0.75 here instead of 0.5.
    t->SetParameters(one); // one value is not a pair of angles
    EXPECT_DOUBLE_EQ(t->m_angleA, 0.5);
    EXPECT_DOUBLE_EQ(t->m_angleB, 2);
}

TEST_F(TriangleTest, GroupsOfBisectorsAltitudesAndMedians)
{
    CTria* t = AddTriangle(kTriangle, {{0, 0}, {4, 0}, {0, 3}});
    std::vector<CMyObj*> members = {AddSegment(), AddSegment(), AddSegment()};
    CGroupObj* group = NewGroup(members);

    // Member k belongs to vertex k, and its point 1 is the foot on the opposite side. With A (0,
    // 0), B (4, 0) and C (0, 3) the midpoints are (2, 1.5), (0, 1.5) and (2, 0). The same three
    // segments are rewritten by the later calls, so each block checks just the latest operation.
    t->SetGroupToMedians(group);
    EXPECT_NEAR_POINT(members[0]->GetPoint(1), Ccmplx(2, 1.5));
    EXPECT_NEAR_POINT(members[1]->GetPoint(1), Ccmplx(0, 1.5));
    EXPECT_NEAR_POINT(members[2]->GetPoint(1), Ccmplx(2, 0));

    t->SetGroupToAltitudes(group);
    // From the right angle at A the foot lies on BC; B's and C's are A.
    EXPECT_NEAR_POINT(members[0]->GetPoint(1), Ccmplx(1.44, 1.92));
    EXPECT_NEAR_POINT(members[1]->GetPoint(1), Ccmplx(0, 0));
    EXPECT_NEAR_POINT(members[2]->GetPoint(0), Ccmplx(0, 3));
    EXPECT_NEAR_POINT(members[2]->GetPoint(1), Ccmplx(0, 0));

    // Starting at B, 4/7 of the way to C gives (12/7, 12/7). Its equal coordinates agree with a
    // bisector of the right angle at the origin.
    t->SetGroupToBisectors(group);
    // From A the bisector meets BC where it divides it as c : b = 4 : 3.
    EXPECT_NEAR_POINT(members[0]->GetPoint(1), Ccmplx(4, 0) + (4.0 / 7) * Ccmplx(-4, 3));
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(members[static_cast<size_t>(k)]->GetPoint(0), t->GetPoint(k));

    // A degenerate triangle never gives a non-finite foot.
    CTria* flat = AddTriangle(kTriangle, {{1, 1}, {1, 1}, {1, 1}});
    // With all three vertices in one point the side lengths are 0, so neither the ratio c : b nor
    // the projection onto BC has a value. A division without a guard would leave NaN in the
    // segments.
    flat->SetGroupToBisectors(group);
    flat->SetGroupToAltitudes(group);
    for (CMyObj* m : members)
        EXPECT_TRUE(kvltest::HoldsOnlyFiniteNumbers(m));
}

TEST_F(TriangleTest, TheDiagonalTriangleOfTwoSegments)
{
    CTria* t = AddTriangle(kTriangle, {{9, 9}, {8, 9}, {9, 8}});
    CMyObj* first = AddSegment();
    first->SetPoint(0, {0, 0});
    first->SetPoint(1, {2, 0});
    CMyObj* second = AddSegment();
    second->SetPoint(0, {2, 2});
    second->SetPoint(1, {0, 2});
    t->SetToDiagonalTriangle(first, second);
    // P0 P1 and Q0 Q1 are parallel: unchanged.
    EXPECT_EQ(t->GetPoint(0), Ccmplx(9, 9));
    // Now the three pairs of opposite lines through the four ends all meet: P0 P1 with Q0 Q1 at
    // (9, 0), P0 Q0 with P1 Q1 at (18/13, 12/13), and P0 Q1 with P1 Q0 at (0, -4). All three
    // vertices are therefore finite.
    second->SetPoint(0, {3, 2});
    second->SetPoint(1, {0, 3});
    t->SetToDiagonalTriangle(first, second);
    EXPECT_NE(t->GetPoint(0), Ccmplx(9, 9));
    EXPECT_TRUE(kvltest::HoldsOnlyFiniteNumbers(t));
}

TEST_F(TriangleTest, TriangleShapes)
{
    CTria* t = AddTriangle(kTriangle, {{0, 0}, {1, 0}, {0, 1}});
    EXPECT_TRUE(IsTriangleShape(t));
    std::unique_ptr<CMyObj> made(CreateTriangleFromShape(t));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->m_kind, kTriangle);
    EXPECT_EQ(made->GetPoint(2), Ccmplx(0, 1));
    // A regular polygon counts as a triangle by its number of corners: the same object is accepted
    // with three points and refused with four.
    CPolyClos regular;
    regular.m_kind = kRegPolygon;
    regular.SetAllPointsN({0, 0}, 3);
    EXPECT_TRUE(IsTriangleShape(&regular));
    regular.SetAllPointsN({0, 0}, 4);
    EXPECT_FALSE(IsTriangleShape(&regular));
    EXPECT_FALSE(IsTriangleShape(nullptr));
}

TEST(TriangleSolverTest, TheCasesOfTheSolver)
{
    struct Case {
        const char* what;
        int solverCase;
        // What the three inputs mean depends on the case: 0 takes the sides a, b, c; 1 takes a, b
        // and the angle at C; 2 takes a and the angles at B and C; 3 takes the angle at A, then b
        // and a; 4 takes the angles at A and B.
        double e[3];
        int count;
        // Expected A and B. C is the origin and A lies on the positive x axis, so for sides 3, 4,
        // 5 A is (4, 0) and B is (0, 3).
        Ccmplx a, b;
    };
    const double third = kPi / 3;
    const Case cases[] = {
        {"three sides 3, 4, 5", 0, {3, 4, 5}, 1, {4, 0}, {0, 3}},
        {"three sides that make no triangle", 0, {1, 1, 3}, 0, {}, {}},
        {"touching circles make none", 0, {1, 1, 2}, 0, {}, {}},
        {"two sides and the angle between", 1, {3, 4, kPi / 2}, 1, {4, 0}, {0, 3}},
        {"a side and its two angles", 2, {3, std::atan(4.0 / 3), kPi / 2}, 1, {4, 0}, {0, 3}},
        {"parallel sides of two angles", 2, {3, kPi / 2, kPi / 2}, 0, {}, {}},
        {"three angles", 4, {third, third, 0}, 1, {3, 0}, {1.5, 3 * std::sqrt(3.0) / 2}},
    };
    for (const Case& c : cases) {
        CTriangleElms t(c.e[0], c.e[1], c.e[2], c.solverCase);
        EXPECT_EQ(t.m_solutionCount, c.count) << c.what;
        if (c.count == 0)
            continue;
        EXPECT_NEAR(t.m_pts[0].x, c.a.x, 1e-9) << c.what;
        EXPECT_NEAR(t.m_pts[0].y, c.a.y, 1e-9) << c.what;
        EXPECT_NEAR(t.m_pts[1].x, c.b.x, 1e-9) << c.what;
        EXPECT_NEAR(t.m_pts[1].y, c.b.y, 1e-9) << c.what;
        EXPECT_EQ(t.m_pts[2], Ccmplx(0, 0)) << c.what;
    }

    CTriangleElms right(3, 4, 5, 0);
    EXPECT_NEAR(right.m_angles[0], 0.6435011087932844, 1e-12);
    EXPECT_NEAR(right.m_angles[1], 0.9272952180016122, 1e-12);
    EXPECT_NEAR(right.m_angles[2], kPi / 2, 1e-12);
    EXPECT_NEAR(right.m_sides[0], 3, 1e-12);
    EXPECT_NEAR(right.m_sides[1], 4, 1e-12);
    EXPECT_NEAR(right.m_sides[2], 5, 1e-12);
    // No solution keeps the last measures.
    right.Solve(1, 1, 3, 0);
    EXPECT_EQ(right.m_solutionCount, 0);
    EXPECT_NEAR(right.m_sides[2], 5, 1e-12);

    // Case 4 writes the third angle back.
    double values[3] = {third, third, 0};
    // Four slots are needed because a case with two solutions puts its second B in slot 3, after
    // A, B and C.
    Ccmplx pts[4];
    EXPECT_EQ(SolveTriangle(values, pts, 4), 1);
    EXPECT_NEAR(values[2], third, 1e-12);
    EXPECT_NEAR(pts[0].Distance(pts[1]), 3, 1e-9);
}

TEST(TriangleSolverTest, TwoSidesAndANonIncludedAngle)
{
    const double a30 = kPi / 6;
    // Here b sin A is 1, and 1.5 lies between that and b = 2, so the circle about C cuts the ray
    // from A twice, at distances 1.732 + 1.118 and 1.732 - 1.118. C is the origin, so Abs gives
    // side a for either B.
    CTriangleElms two(a30, 2, 1.5, 3);
    EXPECT_EQ(two.m_solutionCount, 2);
    EXPECT_NEAR(two.m_pts[1].Abs(), 1.5, 1e-9);
    EXPECT_NEAR(two.m_pts[3].Abs(), 1.5, 1e-9);
    EXPECT_NE(two.m_pts[1], two.m_pts[3]);
    // Both on the ray from A at 30 degrees, the first farther along it.
    const Ccmplx a(2, 0);
    EXPECT_GT(a.Distance(two.m_pts[1]), a.Distance(two.m_pts[3]));

    CTriangleElms touching(a30, 2, 1, 3); // a = b sin A
    EXPECT_EQ(touching.m_solutionCount, 1);
    EXPECT_EQ(touching.m_pts[3], Ccmplx(0, 0));

    CTriangleElms none(a30, 2, 0.5, 3);
    EXPECT_EQ(none.m_solutionCount, 0);
}

// A small triangle given by its lengths is found, touching or not, as at the
// unit size: whether two circles (or a circle and a line) meet is judged
// relative to the triangle, not by a fixed length.
TEST(TriangleSolverTest, TheSolutionCountDoesNotHangOnTheTrianglesSize)
{
    const double a30 = kPi / 6;
    struct Shape {
        const char* what;
        int solverCase;
        double e[3];
        // Marks the inputs to multiply by the size. Angles must stay as they are, or the triangle
        // would change shape as well as size.
        bool isLength[3];
        int count;
    };
    const Shape shapes[] = {
        {"three sides of a flat triangle", 0, {1, 1, 1.9999}, {true, true, true}, 1},
        {"three sides just too long", 0, {1, 1, 2.000001}, {true, true, true}, 0},
        {"a side a little longer than b sin A", 3, {a30, 2, 1.0005}, {false, true, true}, 2},
        {"a side equal to b sin A", 3, {a30, 2, 1}, {false, true, true}, 1},
        {"two sides and the angle between", 1, {3, 4, kPi / 3}, {true, true, false}, 1},
        {"a side and two angles", 2, {3, 0.5, 0.7}, {true, false, false}, 1},
    };
    for (const Shape& s : shapes) {
        for (double size : {1e-3, 1.0, 1e4}) {
            SCOPED_TRACE(testing::Message() << s.what << " at size " << size);
            double e[3];
            for (int k = 0; k < 3; ++k)
                e[k] = s.isLength[k] ? s.e[k] * size : s.e[k];
            const CTriangleElms unit(s.e[0], s.e[1], s.e[2], s.solverCase);
            const CTriangleElms t(e[0], e[1], e[2], s.solverCase);
            // At size 1e-3 the flat triangle misses being a straight line by just 1e-7, which a
            // fixed tolerance could take for touching circles. The count is asserted first,
            // because the points compared below depend on it.
            ASSERT_EQ(t.m_solutionCount, s.count);
            if (s.count == 0)
                continue;
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(t.m_angles[k], unit.m_angles[k], 1e-9) << k;
                EXPECT_NEAR(t.m_sides[k] / size, unit.m_sides[k], 1e-9) << k;
            }
            for (int k = 0; k < (s.count == 2 ? 4 : 3); ++k) {
                EXPECT_NEAR(t.m_pts[k].x / size, unit.m_pts[k].x, 1e-9) << k;
                EXPECT_NEAR(t.m_pts[k].y / size, unit.m_pts[k].y, 1e-9) << k;
            }
        }
    }
}

// Points that no solution reaches keep what they held, at any size.
TEST(TriangleSolverTest, AFailedCaseKeepsThePointsItDoesNotReach)
{
    for (double size : {1e-3, 1.0, 1e4}) {
        // Distinct odd values make any write visible, even a swap of two slots. Sides 1, 1 and 3
        // cannot close, whatever the size.
        Ccmplx pts[4] = {{7, 8}, {-9, 10}, {11, 12}, {13, -14}};
        double values[3] = {1 * size, 1 * size, 3 * size};
        EXPECT_EQ(SolveTriangle(values, pts, 0), 0) << size;
        EXPECT_EQ(pts[0], Ccmplx(7, 8)) << size;
        EXPECT_EQ(pts[1], Ccmplx(-9, 10)) << size;
        EXPECT_EQ(pts[2], Ccmplx(11, 12)) << size;
        EXPECT_EQ(pts[3], Ccmplx(13, -14)) << size;
        EXPECT_EQ(values[2], 3 * size) << size;
    }
}

// Angles of a sum above a half turn leave a negative third angle; B turns
// by it, below the line CA.
TEST(TriangleSolverTest, ThreeAnglesAboveAHalfTurnTurnBByTheNegativeThird)
{
    // Twice 120 degrees leaves 180 - 240 = -60 for the third angle. Turning a side of length 3 by
    // -60 degrees gives B = (1.5, -2.598).
    double values[3] = {2 * kPi / 3, 2 * kPi / 3, 0};
    Ccmplx pts[4];
    ASSERT_EQ(SolveTriangle(values, pts, 4), 1);
    EXPECT_NEAR(values[2], -kPi / 3, 1e-12);
    EXPECT_NEAR_POINT(pts[1], Ccmplx(1.5, -1.5 * std::sqrt(3.0)));
    EXPECT_EQ(pts[2], Ccmplx(0, 0));
}

} // namespace
