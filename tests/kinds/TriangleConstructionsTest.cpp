// The triangle routines: the triangle tool's second stage and its key
// variants, the triangle of two angles and its function keys, the diagonal
// triangle of two segments, the triangle of three values, and the drag rules
// and updates that keep each class's shape.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ConstructionTest.h"
#include "core/KindIds.h"
#include "core/SmallUtilities.h"
#include "core/CmplxAdvance.h"
#include "figures/FrameCoords.h"
#include "figures/Triangle.h"
#include "kinds/TriangleConstructions.h"
#include "objects/DepData.h"
#include "objects/KindRoutines.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"
#include "platform/Archive.h"
#include "platform/KeyState.h"
#include "support/FigureTest.h"
#include "textobjects/ListShapes.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"
#include "core/Cmplx.h"

namespace {

using kindtest::Near;


// Key code that counts as held, with 0 for no key. It sits at file level because the key source is
// handed over as a plain function address, which can carry no state of its own. SetUp clears it,
// so a key left down by one test does not reach the next.
int s_heldKeyInTriangleConstructions = 0;
bool HeldKeyInTriangleConstructions(int virtualKey) { return virtualKey == s_heldKeyInTriangleConstructions; }

// The angle at A from AB to AC, counter-clockwise; at B from BA to BC,
// clockwise.
double AngleAtA(CMyObj* t) { return OrientedAngle(t->GetPoint(0), t->GetPoint(1), t->GetPoint(2), true); }
// The sign is turned because the angle from BA to BC runs clockwise when C lies left of AB. With A
// (0, 0), B (4, 0), C (0, 3) both helpers then give positive angles: kPi / 2 at A and atan2(3, 4),
// about 0.6435, at B. A mirrored triangle would show up as negative values.
double AngleAtB(CMyObj* t) { return -OrientedAngle(t->GetPoint(1), t->GetPoint(0), t->GetPoint(2), true); }

// (t, d) of vertex k over the side from vertex 0 to vertex 1.
Ccmplx TriangleShapeOf(CMyObj* obj, int k)
{
    // The pair describes where a vertex sits relative to the side, so two triangles of different
    // place, turn and size can be compared by it. For A (0, 0), B (4, 0), C (1, 3) the foot of C
    // lies a quarter of the way along AB, so t is 0.25.
    const Ccmplx base[2] = {obj->GetPoint(0), obj->GetPoint(1)};
    double t = 0;
    double d = 0;
    ProjectionParameter(base, obj->GetPoint(k), &t, &d);
    return Ccmplx(t, d);
}

// Fixture that puts two pieces of shared state under the tests' control: the key source and the
// static preset angles of CFixTria. Both outlive a single test, so SetUp records or replaces them
// and TearDown puts them back.
class TriangleConstructionsTest : public kindtest::ConstructionTest {
protected:
    void SetUp() override
    {
        ConstructionTest::SetUp();
        s_heldKeyInTriangleConstructions = 0;
        SetKeyStateSource(&HeldKeyInTriangleConstructions);
        // The presets are static members, so a test that writes them would change what later tests
        // build. They are copied here before the test body runs, and TearDown writes them back
        // even when an assertion ended the body early.
        m_preset[0] = CFixTria::s_presetAngles[0];
        m_preset[1] = CFixTria::s_presetAngles[1];
    }
    void TearDown() override
    {
        CFixTria::s_presetAngles[0] = m_preset[0];
        CFixTria::s_presetAngles[1] = m_preset[1];
        // Takes this file's function out again, so that tests of other fixtures in the same run do
        // not read the held key from here.
        SetKeyStateSource(nullptr);
        ConstructionTest::TearDown();
    }

    // The tool as the triangle tool stands at its second stage: stage 0
    // holds the drawn side.
    void SideDrawn(CMyObj* side) { Picks({{side, 1}, {nullptr, 0}}); }

    // Calls the drag routine registered for the object's kind directly, while some tests go
    // through the object's own Drag method instead. If no routine is registered, the expectation
    // records the failure and obj comes back unchanged, so the caller can go on without calling a
    // null function.
    CMyObj* Drag(CMyObj* obj, int i, const Ccmplx& p, int flags = 0)
    {
        const DragFunction drag = LookupDragFunction(obj->m_kind);
        EXPECT_NE(drag, nullptr);
        return drag != nullptr ? drag(obj, i, &p, flags, 0) : obj;
    }

    // Starts from an ordinary value list and marks it as an angle, which is what separates the
    // rows of the case table. The number itself stays in radians: AngleValue(kPi / 2) stands for a
    // right angle there.
    CMyObj* AngleValue(double value)
    {
        auto* list = dynamic_cast<CMyList*>(Value(value));
        list->m_valueKind = kAngleLabel;
        list->m_dms = 1;
        return list;
    }

    // Vertex `vertex` of obj bound to point.
    static void Bind(CMyObj* point, CMyObj* obj, int vertex)
    {
        // The vertex index goes in third place of the parameters, after two zeros; the order
        // matters because the parameters are passed by position. A failed assertion here leaves
        // just this helper, not the test that called it, so the test's own checks still run.
        CVec<CVnt> params;
        params.Add(CVnt(0));
        params.Add(CVnt(0));
        params.Add(CVnt(vertex));
        ASSERT_NE(JoinScheme(point, obj, kPointMatch, &params), nullptr);
    }

    double m_preset[2] = {0, 0};
};

// --- The triangle tool -----------------------------------------------------------

struct ToolCase {
    const char* name;
    int flags;
    int kind;
    // Expected vertex C for a click at (1, 3) over the side from (0, 0) to (4, 0).
    Ccmplx c;
};

TEST_F(TriangleConstructionsTest, SecondStageChoosesTheClassByTheHeldKeys)
{
    // Used for the right triangle. The circle over the side has centre (2, 0) and radius 2, and
    // the click (1, 3) lies from the centre in direction (-1, 3), of length sqrt(10). Scaling that
    // to the radius gives C = (2 - r, 3r), about (1.37, 1.90).
    const double r = 2 / std::sqrt(10.0);
    const ToolCase cases[] = {
        {"plain", 0, kTriangle, {1, 3}},
        {"Shift: isosceles", kShiftFlag, kIsTriangle, {2, 3}},
        {"Ctrl: right", kCtrlFlag, kOrTriangle, {2 - r, 3 * r}},
        {"Shift wins over Ctrl", kShiftFlag | kCtrlFlag, kIsTriangle, {2, 3}},
    };
    for (const ToolCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Drawn anew for each row, because the second stage takes the side out of the drawing when
        // it builds the triangle.
        CMyObj* side = Figure(kSegment, {{0, 0}, {4, 0}});
        SideDrawn(side);
        const int before = ObjectCount();
        CMyObj* triangle = Build(kTriangle, kTriangle, Ccmplx(1, 3), c.flags);
        ASSERT_NE(triangle, nullptr);
        EXPECT_EQ(triangle->m_kind, c.kind);
        EXPECT_TRUE(Near(triangle->GetPoint(0), Ccmplx(0, 0)));
        EXPECT_TRUE(Near(triangle->GetPoint(1), Ccmplx(4, 0)));
        EXPECT_TRUE(Near(triangle->GetPoint(2), c.c));
        // The drawn side is gone; the stage adds the triangle.
        EXPECT_FALSE(m_doc->ContainsObject(side));
        // One object fewer than before: the side has left, and the triangle that Build returned is
        // not in the drawing yet. That is also why the loop deletes the triangle by hand, where
        // other tests hand it to the document.
        EXPECT_EQ(ObjectCount(), before - 1);
        triangle->Delete();
    }
}

TEST_F(TriangleConstructionsTest, SecondStageKeepsTheChosenShapeForTheRestOfTheDrag)
{
    CMyObj* side = Figure(kSegment, {{0, 0}, {4, 0}});
    SideDrawn(side);
    CMyObj* triangle = Build(kTriangle, kTriangle, Ccmplx(1, 3), kCtrlFlag);
    ASSERT_NE(triangle, nullptr);
    AddToDocument(triangle);
    // The tool's stage drags with the plain triangle's routine, keys released.
    const DragFunction stageDrag = LookupDragFunction(kTriangle);
    // For a plain triangle C would simply land on (3, 5), where the angle is not a right one. The
    // routine called is that of kTriangle and no flag is passed, so the right angle can come from
    // nothing but the kind the triangle got when it was built with Ctrl.
    const Ccmplx mouse(3, 5);
    stageDrag(triangle, 2, &mouse, 0, 0);
    // The angle is measured at C. Its absolute value is taken because C may lie on either side of
    // AB without breaking the rule.
    EXPECT_NEAR(std::fabs(OrientedAngle(triangle->GetPoint(2), triangle->GetPoint(0), triangle->GetPoint(1), true)),
                kPi / 2, 1e-9);
}

TEST_F(TriangleConstructionsTest, SecondStageBuildsNothingWhenTheSideHasLeftTheDrawing)
{
    CMyObj* side = Figure(kSegment, {{0, 0}, {4, 0}});
    SideDrawn(side);
    // The pick still names the side after it has been deleted, so the build routine has to notice
    // that itself. The count is taken after the deletion, which makes an unchanged count mean that
    // nothing was added.
    m_doc->DeleteObject(side);
    const int before = ObjectCount();
    const Ccmplx click(1, 3);
    EXPECT_EQ(LookupBuildFunction(kTriangle)(kTriangle, &click, 0), nullptr);
    EXPECT_EQ(ObjectCount(), before);
}

// --- The triangle of two angles ----------------------------------------------------

struct PresetCase {
    int key; // function key number, 0 for none
    double a;
    double b;
};

TEST_F(TriangleConstructionsTest, FunctionKeysChooseTheAnglesOfAFixedTriangle)
{
    // The presets differ from the angles of every function key row, so a key that was ignored
    // would show as 1.0 and 0.5. The row without a key stands first and reads them before any
    // function key has been used.
    CFixTria::s_presetAngles[0] = 1.0;
    CFixTria::s_presetAngles[1] = 0.5;
    const PresetCase cases[] = {
        {0, 1.0, 0.5},
        {2, kPi / 3, kPi / 6},
        {3, kPi / 6, kPi / 6},
        {4, kPi / 4, kPi / 4},
        {5, 2 * kPi / 5, 2 * kPi / 5},
        {6, kPi / 3, kPi / 3},
    };
    for (const PresetCase& c : cases) {
        SCOPED_TRACE(c.key);
        s_heldKeyInTriangleConstructions = c.key != 0 ? FunctionKeyCode(c.key) : 0;
        // The click becomes vertex A. The other two vertices follow from the angles, so the test
        // checks angles there and not positions.
        CMyObj* triangle = Build(kFixTriangle, kFixTriangle, Ccmplx(1, 1));
        ASSERT_NE(triangle, nullptr);
        AddToDocument(triangle);
        EXPECT_TRUE(Near(triangle->GetPoint(0), Ccmplx(1, 1)));
        EXPECT_NEAR(AngleAtA(triangle), c.a, 1e-9);
        EXPECT_NEAR(AngleAtB(triangle), c.b, 1e-9);
        // Dragged by B from its creation point, it turns and scales about A.
        s_heldKeyInTriangleConstructions = 0;
        // B goes straight above A, four units away, so the triangle has to turn as well as scale.
        // The key is already released, which means the angles after the drag must come from the
        // triangle and not from the keyboard.
        const Ccmplx b(1, 5);
        triangle->Drag(1, &b, 0, 0);
        EXPECT_TRUE(Near(triangle->GetPoint(0), Ccmplx(1, 1)));
        EXPECT_TRUE(Near(triangle->GetPoint(1), b));
        EXPECT_NEAR(AngleAtA(triangle), c.a, 1e-9);
        EXPECT_NEAR(AngleAtB(triangle), c.b, 1e-9);
    }
}

TEST_F(TriangleConstructionsTest, ImpossibleAnglesAreReportedAndKeepNothing)
{
    // Two right angles add up to kPi and leave nothing for the third: the sides from A and B would
    // be parallel and C would not exist. The routine must return null, leave no half-made object
    // in the drawing and report once.
    CFixTria::s_presetAngles[0] = kPi / 2;
    CFixTria::s_presetAngles[1] = kPi / 2;
    const int before = ObjectCount();
    EXPECT_EQ(Build(kFixTriangle, kFixTriangle, Ccmplx(1, 1)), nullptr);
    EXPECT_EQ(ObjectCount(), before);
    // Asserted rather than expected, so that LastText is not asked for when no message arrived.
    ASSERT_EQ(kvltest::Messages().messages.size(), 1u);
    EXPECT_STREQ(kvltest::Messages().LastText(), "Error ...Triangle from 2 angles: Impossible angle values.");
}

TEST_F(TriangleConstructionsTest, AFixedTriangleMadeFromPointsKeepsItsOwnAngles)
{
    auto* triangle = dynamic_cast<CFixTria*>(Figure(kFixTriangle, {{0, 0}, {4, 0}, {0, 3}}));
    ASSERT_NE(triangle, nullptr);
    // B dragged onto A: the triangle is placed again from its angles, which
    // are those of its vertices (a right angle at A), not a preset.
    triangle->Drag(1, &triangle->GetPoint(0), 0, 0);
    EXPECT_NEAR(AngleAtA(triangle), kPi / 2, 1e-9);
    EXPECT_NEAR(AngleAtB(triangle), std::atan2(3.0, 4.0), 1e-9);
    EXPECT_FALSE(triangle->IsDegenerate());

    // Stored, the record carries those angles too.
    auto* copy = dynamic_cast<CFixTria*>(Figure(kFixTriangle, {{5, 5}, {9, 5}, {5, 8}}));
    CFixTria loaded;
    LoadRecord(loaded, RecordOf(*copy), 14);
    EXPECT_NEAR(loaded.m_angleA, kPi / 2, 1e-9);
    EXPECT_NEAR(loaded.m_angleB, std::atan2(3.0, 4.0), 1e-9);
}

TEST_F(TriangleConstructionsTest, GivenAnglesAreNotReplacedByThoseOfTheVertices)
{
    auto* triangle = dynamic_cast<CFixTria*>(Figure(kFixTriangle, {{0, 0}, {4, 0}, {0, 3}}));
    CVec<CVnt> values; // as the statement "ObjectParameters( A, B )" gives them
    values.Add(CVnt(kPi / 4));
    values.Add(CVnt(kPi / 4));
    // The vertices alone would give kPi / 2 and about 0.6435. The drag that follows closes the
    // base, which makes the triangle be placed again from its stored angles and so reveals which
    // pair it holds.
    triangle->SetParameters(values);
    triangle->Drag(1, &triangle->GetPoint(0), 0, 0);
    EXPECT_NEAR(AngleAtA(triangle), kPi / 4, 1e-9);
    EXPECT_NEAR(AngleAtB(triangle), kPi / 4, 1e-9);
}

// --- The triangle of three values ----------------------------------------------------

TEST_F(TriangleConstructionsTest, ThreeLengthsGiveATriangleOnTheXAxis)
{
    // In pick order the values are |BC|, |CA| and |AB|. The case tests and the update tests below
    // rely on the same order.
    CMyObj* a = Value(3);
    CMyObj* b = Value(4);
    CMyObj* c = Value(5);
    Picks({{a, 1}, {b, 1}, {c, 1}});
    CMyObj* triangle = BuildAsTool(kTriangle3, kTriangle, Ccmplx(7, 7));
    ASSERT_NE(triangle, nullptr);
    EXPECT_EQ(triangle->m_kind, kTriangle);
    ASSERT_NE(Record(triangle), nullptr);
    EXPECT_EQ(Record(triangle)->m_depKind, kTriangle3);
    EXPECT_EQ(Record(triangle)->GetParamInt(0), kSSS);
    EXPECT_TRUE(Near(triangle->GetPoint(0), Ccmplx(0, 0)));
    EXPECT_TRUE(Near(triangle->GetPoint(1), Ccmplx(5, 0)));
    // C follows from the cosine rule: x = (16 + 25 - 9) / (2 * 5) = 3.2 and y = sqrt(16 - 3.2 *
    // 3.2) = 2.4. The click at (7, 7) has no part in the result.
    EXPECT_TRUE(Near(triangle->GetPoint(2), Ccmplx(3.2, 2.4)));
    EXPECT_NEAR(std::fabs(OrientedAngle(triangle->GetPoint(2), triangle->GetPoint(0), triangle->GetPoint(1), true)),
                kPi / 2, 1e-9);

    // Values that make no triangle: a beep, and the triangle as it was.
    kvltest::Messages().Clear();
    dynamic_cast<CMyList*>(a)->m_values[0] = CVnt(1.0);
    dynamic_cast<CMyList*>(b)->m_values[0] = CVnt(1.0);
    dynamic_cast<CMyList*>(c)->m_values[0] = CVnt(3.0);
    // No new points are given, so this just sets off the update of what depends on a. The three
    // values are changed beforehand, so the update sees 1, 1, 3 together, where 1 + 1 falls short
    // of 3, and one beep is expected instead of one for each value.
    MovePoints(a, {});
    EXPECT_EQ(kvltest::Messages().beeps.size(), 1u);
    EXPECT_TRUE(Near(triangle->GetPoint(1), Ccmplx(5, 0)));
    EXPECT_TRUE(Near(triangle->GetPoint(2), Ccmplx(3.2, 2.4)));
}

TEST_F(TriangleConstructionsTest, AMeasuredTriangleOfAValueGoneBuildsNothing)
{
    CMyObj* a = Value(3);
    CMyObj* b = Value(4);
    CMyObj* c = Value(5);
    Picks({{a, 1}, {b, 1}, {c, 1}});
    // Deleted between pick and build. The checks below ask for all or nothing: no object, no new
    // scheme, and no link left on a, which comes before the missing value in the pick order.
    m_doc->DeleteObject(b);
    const int before = ObjectCount();
    const int schemes = m_doc->m_schemes.GetCount();
    EXPECT_EQ(Build(kTriangle3, kTriangle, Ccmplx(7, 7)), nullptr);
    EXPECT_EQ(ObjectCount(), before);
    EXPECT_EQ(m_doc->m_schemes.GetCount(), schemes);
    EXPECT_EQ(a->m_scheme, nullptr);
}

TEST_F(TriangleConstructionsTest, ARecordWithoutItsCaseTakesTheCaseOfItsValues)
{
    CMyObj* a = Value(3);
    CMyObj* b = Value(4);
    CMyObj* c = Value(5);
    Picks({{a, 1}, {b, 1}, {c, 1}});
    CMyObj* t = BuildAsTool(kTriangle3, kTriangle, Ccmplx(7, 7));
    ASSERT_NE(t, nullptr);
    // Parameter 0 holds the case code, so the update now has to find the case again from the
    // values. They are three lengths, giving kSSS, and 3, 4, 6 still make a triangle, so AB must
    // become 6 without a beep.
    Record(t)->m_params.RemoveAll();
    dynamic_cast<CMyList*>(c)->m_values[0] = CVnt(6.0);
    kvltest::Messages().Clear();
    MovePoints(a, {});
    EXPECT_TRUE(kvltest::Messages().beeps.empty());
    EXPECT_NEAR(t->GetPoint(0).Distance(t->GetPoint(1)), 6, 1e-9);
}

struct MeasureCase {
    const char* name;
    // Tells for each value whether it is made as an angle or as a length; the number comes from
    // values at the same index.
    bool angle[3];
    double values[3];
    int code;
    double sides[3]; // |BC|, |CA|, |AB|
};

// The first two marks decide most rows. With an angle in second place after a length, the third
// value serves as a side even if it is marked as an angle. Two leading angles fix the shape alone,
// so the 7 is ignored and the sides come out as 3. Two leading lengths make the third a length
// too: 2, 2 and 2 * sqrt(3), about 3.46, which is still below 2 + 2.
TEST_F(TriangleConstructionsTest, TheCaseFollowsWhichValuesAreAngles)
{
    const double eq = std::sqrt(3.0);
    const MeasureCase cases[] = {
        {"three sides", {false, false, false}, {3, 4, 5}, kSSS, {3, 4, 5}},
        {"side, angle, side", {false, true, false}, {3, kPi / 2, 4}, kSAS, {3, 4, 5}},
        {"the third of side, angle is not looked at", {false, true, true}, {3, kPi / 2, 4}, kSAS, {3, 4, 5}},
        {"angle, side, angle", {true, false, true}, {kPi / 3, 2, kPi / 3}, kASA, {2, 2, 2}},
        {"angle, side, side", {true, false, false}, {kPi / 2, 3, 5}, kASS, {5, 3, 4}},
        {"two angles", {true, true, false}, {kPi / 3, kPi / 3, 7}, kAAA, {3, 3, 3}},
        {"two lengths and an angle last", {false, false, true}, {2, 2, 2 * eq}, kSSS, {2, 2, 2 * eq}},
    };
    for (const MeasureCase& c : cases) {
        SCOPED_TRACE(c.name);
        CMyObj* masters[3];
        for (int k = 0; k < 3; ++k)
            masters[k] = c.angle[k] ? AngleValue(c.values[k]) : Value(c.values[k]);
        EXPECT_EQ(TriangleListsCode(masters), c.code);
        Picks({{masters[0], 1}, {masters[1], 1}, {masters[2], 1}});
        CMyObj* t = BuildAsTool(kTriangle3, kTriangle, Ccmplx(7, 7));
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(Near(t->GetPoint(0), Ccmplx(0, 0)));
        EXPECT_NEAR(t->GetPoint(1).y, 0, 1e-9);
        // The distances below would also fit a triangle laid out to the left, so the direction of
        // AB is checked separately.
        EXPECT_GT(t->GetPoint(1).x, 0);
        EXPECT_NEAR(t->GetPoint(1).Distance(t->GetPoint(2)), c.sides[0], 1e-9);
        EXPECT_NEAR(t->GetPoint(2).Distance(t->GetPoint(0)), c.sides[1], 1e-9);
        EXPECT_NEAR(t->GetPoint(0).Distance(t->GetPoint(1)), c.sides[2], 1e-9);
    }
}

TEST_F(TriangleConstructionsTest, AMeasuredTriangleKeepsItsVertexAAndTheDirectionOfAB)
{
    CMyObj* a = Value(3);
    CMyObj* b = Value(4);
    CMyObj* c = Value(5);
    Picks({{a, 1}, {b, 1}, {c, 1}});
    CMyObj* t = BuildAsTool(kTriangle3, kTriangle, Ccmplx(7, 7));
    ASSERT_NE(t, nullptr);
    // Moved and turned by a quarter turn, then a value changes.
    t->SetPoint(0, Ccmplx(1, 1));
    // C stays behind at (3.2, 2.4), to the right of the new AB. The update must therefore place C
    // by the fixed counter-clockwise rule and not by the side on which it finds it.
    t->SetPoint(1, Ccmplx(1, 2));
    dynamic_cast<CMyList*>(c)->m_values[0] = CVnt(6.0);
    MovePoints(a, {});
    EXPECT_TRUE(Near(t->GetPoint(0), Ccmplx(1, 1)));
    // AB points straight up from (1, 1), so the new length 6 puts B at (1, 1 + 6). The old
    // distance of 1 between the two points gives the direction and nothing more.
    EXPECT_TRUE(Near(t->GetPoint(1), Ccmplx(1, 7)));
    EXPECT_NEAR(t->GetPoint(1).Distance(t->GetPoint(2)), 3, 1e-9);
    EXPECT_NEAR(t->GetPoint(2).Distance(t->GetPoint(0)), 4, 1e-9);
    // Still counter-clockwise: C lies left of AB.
    EXPECT_LT(t->GetPoint(2).x, 1);
}

// --- The diagonal triangle ----------------------------------------------------------

TEST_F(TriangleConstructionsTest, TwoSegmentsGiveTheDiagonalTriangleThatFollowsThem)
{
    CMyObj* first = Figure(kSegment, {{0, 0}, {4, 0}});
    CMyObj* second = Figure(kSegment, {{0, 4}, {4, 4}});
    Picks({{first, 1}, {second, 1}});
    // The diagonals P0Q1 and P1Q0 already cross at (2, 2) here, yet the third vertex is expected
    // at the click like the others: one pair of parallel lines holds back the whole triangle, not
    // a single vertex.
    CMyObj* t = BuildAsTool(kComplete, kComplete, Ccmplx(1, 1));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->m_kind, kTriangle);
    // P0P1 and Q0Q1 are parallel: the triangle keeps its place.
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(Near(t->GetPoint(k), Ccmplx(1, 1)));
    // Q0Q1 now falls by one third per unit and reaches y = 0 at x = 12. Q1P1 has slope 1 and cuts
    // x = 0 at y = -4. The diagonals y = x / 3 and y = 4 - x meet at (3, 1).
    MovePoints(second, {{0, 4}, {6, 2}});
    // Lines P0P1 and Q0Q1, P0Q0 and Q1P1, P0Q1 and P1Q0 meet there.
    EXPECT_TRUE(Near(t->GetPoint(0), Ccmplx(12, 0)));
    EXPECT_TRUE(Near(t->GetPoint(1), Ccmplx(0, -4)));
    EXPECT_TRUE(Near(t->GetPoint(2), Ccmplx(3, 1)));
}

// --- Drag rules ---------------------------------------------------------------------

struct TriangleDragCase {
    const char* name;
    int kind;
    int vertex;
    Ccmplx mouse;
    int flags;
    // Where the base moves, C keeps its place relative to AB, a quarter along and three quarters
    // of the length above. With B at (0, 4) that gives (-3, 1). The starting C is not on the
    // circle over AB, so the right triangle's rule here keeps the present shape and does not force
    // a right angle.
    Ccmplx expected[3];
};

// A = (0, 0), B = (4, 0), C = (1, 3) before every drag.
const TriangleDragCase kTriangleDragCases[] = {
    {"the vertex follows", kTriangle, 2, {2, 5}, 0, {{0, 0}, {4, 0}, {2, 5}}},
    {"Shift: onto the bisector of the other two", kTriangle, 2, {3, 5}, kShiftFlag, {{0, 0}, {4, 0}, {2, 5}}},
    {"Shift on vertex A", kTriangle, 0, {0, 0}, kShiftFlag, {{0.5, -0.5}, {4, 0}, {1, 3}}},
    {"Ctrl at the midpoint of the other two", kTriangle, 2, {2, 0}, kCtrlFlag, {{0, 0}, {4, 0}, {2, 0}}},
    {"Ctrl: onto their diameter circle", kTriangle, 2, {2, 7}, kCtrlFlag, {{0, 0}, {4, 0}, {2, 2}}},
    {"index taken mod 3", kTriangle, 5, {2, 5}, 0, {{0, 0}, {4, 0}, {2, 5}}},
    {"right: C on the circle over AB", kOrTriangle, 2, {2, 9}, 0, {{0, 0}, {4, 0}, {2, 2}}},
    {"right: B moves, C kept over AB", kOrTriangle, 1, {0, 4}, 0, {{0, 0}, {0, 4}, {-3, 1}}},
    {"isosceles: C on the bisector", kIsTriangle, 2, {7, 6}, 0, {{0, 0}, {4, 0}, {2, 6}}},
    {"isosceles: A moves, C kept over AB", kIsTriangle, 0, {-4, 0}, 0, {{-4, 0}, {4, 0}, {-2, 6}}},
    {"fixed: B turns and scales about A", kFixTriangle, 1, {0, 8}, 0, {{0, 0}, {0, 8}, {-6, 2}}},
    {"fixed: C rebuilds B over AC", kFixTriangle, 2, {2, 6}, 0, {{0, 0}, {8, 0}, {2, 6}}},
};

// The Shift row for vertex A is the least obvious: B and C have midpoint (2.5, 1.5) and a bisector
// in direction (1, 1), so the mouse at (0, 0) projects two steps back to (0.5, -0.5). With Ctrl at
// the midpoint there is no direction towards the circle, and the vertex stays at the mouse.
TEST_F(TriangleConstructionsTest, DragRulesKeepEachClassShape)
{
    for (const TriangleDragCase& c : kTriangleDragCases) {
        SCOPED_TRACE(c.name);
        CMyObj* t = Figure(c.kind, {{0, 0}, {4, 0}, {1, 3}});
        Drag(t, c.vertex, c.mouse, c.flags);
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(Near(t->GetPoint(k), c.expected[k])) << "vertex " << k;
    }
}

// The same rules on the same triangle scaled from a thousandth to ten
// thousand units and moved away from the origin give the scaled results.
TEST_F(TriangleConstructionsTest, DragRulesGiveTheSameShapeAtEverySizeAndPlace)
{
    for (double size : {1e-3, 1e-2, 1.0, 1e2, 1e4}) {
        const Ccmplx offset = Ccmplx(-4321.5, 987.75) + size * Ccmplx(-17.5, 33.25);
        // Applied alike to the start, the mouse and the expected result. This works because the
        // rules in the table contain no fixed length; the one that does, for a base that closes,
        // has its own test.
        auto place = [&](const Ccmplx& p) { return offset + size * p; };
        for (const TriangleDragCase& c : kTriangleDragCases) {
            SCOPED_TRACE(std::string(c.name) + " at size " + std::to_string(size));
            CMyObj* t = Figure(c.kind, {place({0, 0}), place({4, 0}), place({1, 3})});
            Drag(t, c.vertex, place(c.mouse), c.flags);
            for (int k = 0; k < 3; ++k)
                EXPECT_TRUE(Near(t->GetPoint(k), place(c.expected[k]), 1e-7 * size)) << "vertex " << k;
        }
    }
}

TEST_F(TriangleConstructionsTest, AFixedTriangleWhoseBaseClosesIsPlacedFromItsAngles)
{
    auto* t = dynamic_cast<CFixTria*>(Figure(kFixTriangle, {{1, 1}, {3, 1}, {2, 2}}));
    ASSERT_NE(t, nullptr);
    t->SetAngles(kPi / 3, kPi / 3);
    const Ccmplx onA(1, 1);
    Drag(t, 1, onA);
    // A closed base has no direction or length to keep, so B is set 0.01 to the right of A. Both
    // angles are kPi / 3, which makes the triangle equilateral, and the other two sides must
    // measure 0.01 as well.
    EXPECT_TRUE(Near(t->GetPoint(1), Ccmplx(1.01, 1)));
    EXPECT_NEAR(t->GetPoint(2).Distance(t->GetPoint(0)), 0.01, 1e-9);
    EXPECT_NEAR(t->GetPoint(2).Distance(t->GetPoint(1)), 0.01, 1e-9);
}

// --- Updates of bound vertices --------------------------------------------------------

TEST_F(TriangleConstructionsTest, BoundTrianglesKeepTheirShapeWhenTheirPointsMove)
{
    for (int kind : {kOrTriangle, kIsTriangle, kFixTriangle}) {
        SCOPED_TRACE(kind);
        CMyObj* t = Figure(kind, {{0, 0}, {4, 0}, {1, 3}});
        // The points are made exactly where the vertices are, so binding them does not disturb the
        // shape that is recorded next. C is bound to nothing and has to be worked out by the
        // update.
        CMyObj* a = Point({0, 0});
        CMyObj* b = Point({4, 0});
        Bind(a, t, 0);
        Bind(b, t, 1);
        const Ccmplx shape = TriangleShapeOf(t, 2);
        // The base turns upright and shrinks from 4 to 2, which puts C at (-1.5, 0.5). After A
        // moves as well, the base runs from (-2, 2) to (0, 2) and C belongs at (-1.5, 3.5).
        MovePoints(b, {{0, 2}});
        EXPECT_TRUE(Near(t->GetPoint(1), Ccmplx(0, 2)));
        EXPECT_TRUE(Near(TriangleShapeOf(t, 2), shape));
        MovePoints(a, {{-2, 2}});
        EXPECT_TRUE(Near(t->GetPoint(0), Ccmplx(-2, 2)));
        EXPECT_TRUE(Near(TriangleShapeOf(t, 2), shape));
    }
}

TEST_F(TriangleConstructionsTest, APlainTriangleFollowsItsPointsWithoutAShape)
{
    CMyObj* t = Figure(kTriangle, {{0, 0}, {4, 0}, {1, 3}});
    CMyObj* c = Point({1, 3});
    Bind(c, t, 2);
    // In contrast to the test above, the remaining vertices do not follow: the plain class has no
    // shape to keep, so A stays where it was.
    MovePoints(c, {{5, 5}});
    EXPECT_TRUE(Near(t->GetPoint(0), Ccmplx(0, 0)));
    EXPECT_TRUE(Near(t->GetPoint(2), Ccmplx(5, 5)));
}

TEST_F(TriangleConstructionsTest, ABoundBaseClosingThroughItselfDoesNotCollapseTheTriangle)
{
    CMyObj* t = Figure(kOrTriangle, {{0, 0}, {4, 0}, {2, 2}});
    CMyObj* a = Point({0, 0});
    CMyObj* b = Point({4, 0});
    Bind(a, t, 0);
    Bind(b, t, 1);
    // With both base points at (0, 0) the place of C over the base cannot be computed. If the
    // update put C on A here, reopening the base in the next step could not bring the shape back.
    MovePoints(b, {{0, 0}});
    MovePoints(b, {{4, 0}});
    EXPECT_TRUE(Near(t->GetPoint(1), Ccmplx(4, 0)));
    EXPECT_FALSE(Near(t->GetPoint(2), t->GetPoint(0)));
    EXPECT_TRUE(kvltest::HoldsOnlyFiniteNumbers(t));
}

// --- Degenerate input ------------------------------------------------------------------

TEST_F(TriangleConstructionsTest, DegenerateTrianglesStayFiniteUnderEveryRule)
{
    // The four shapes have all vertices together, A on B, B on C, and three distinct vertices in
    // one line. The mouse positions include some of these vertices and the middle of a base, so
    // that zero lengths also arise during the drag.
    const std::vector<std::vector<Ccmplx>> shapes = {
        {{1, 1}, {1, 1}, {1, 1}}, {{0, 0}, {0, 0}, {2, 1}}, {{0, 0}, {3, 0}, {3, 0}}, {{0, 0}, {1, 0}, {2, 0}}};
    const Ccmplx mice[] = {{1, 1}, {0, 0}, {3, 0}, {1.5, 0}, {-2, 7}};
    for (int kind : {kTriangle, kOrTriangle, kIsTriangle, kFixTriangle}) {
        for (const auto& shape : shapes) {
            for (int vertex = 0; vertex < 3; ++vertex) {
                for (const Ccmplx& mouse : mice) {
                    for (int flags : {0, kShiftFlag, kCtrlFlag}) {
                        CMyObj* t = Figure(kind, shape);
                        Drag(t, vertex, mouse, flags);
                        ASSERT_TRUE(kvltest::HoldsOnlyFiniteNumbers(t))
                            << kind << " vertex " << vertex << " flags " << flags;
                        // A kind may have no update routine, in which case t stands in and the
                        // check passes. Where there is one, it must return the same object even
                        // though nothing is bound to it.
                        ASSERT_EQ(LookupUpdateFunction(kind) != nullptr ? LookupUpdateFunction(kind)(t) : t, t);
                        ASSERT_TRUE(kvltest::HoldsOnlyFiniteNumbers(t));
                        m_doc->DeleteObject(t);
                    }
                }
            }
        }
    }
}

TEST_F(TriangleConstructionsTest, DegenerateValuesGiveABeepAndNoChange)
{
    // The row 1, 1, 2 is the boundary: the sum equals the third side and the triangle would be
    // flat, so it is refused as well. NAN makes every ordering comparison false, which would let
    // it slip past a test that looks for a side that is too long.
    const double cases[][3] = {{0, 0, 0}, {1, 1, 2}, {NAN, 4, 5}, {INFINITY, 4, 5}};
    CMyObj* a = Value(3);
    CMyObj* b = Value(4);
    CMyObj* c = Value(5);
    Picks({{a, 1}, {b, 1}, {c, 1}});
    CMyObj* t = BuildAsTool(kTriangle3, kTriangle, Ccmplx(7, 7));
    ASSERT_NE(t, nullptr);
    for (const auto& values : cases) {
        kvltest::Messages().Clear();
        dynamic_cast<CMyList*>(a)->m_values[0] = CVnt(values[0]);
        dynamic_cast<CMyList*>(b)->m_values[0] = CVnt(values[1]);
        dynamic_cast<CMyList*>(c)->m_values[0] = CVnt(values[2]);
        MovePoints(a, {});
        EXPECT_EQ(kvltest::Messages().beeps.size(), 1u) << values[0] << " " << values[1] << " " << values[2];
        // Still the vertex from the lengths 3, 4, 5. The rows run on one triangle, so this also
        // shows that an earlier refused row left nothing behind.
        EXPECT_TRUE(Near(t->GetPoint(2), Ccmplx(3.2, 2.4)));
        EXPECT_TRUE(kvltest::HoldsOnlyFiniteNumbers(t));
    }
}

} // namespace
