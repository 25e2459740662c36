// Angles: the continuous measure (first computation, the turns of a side or
// the vertex, the stored value and its version rule), the vertex order, the
// related angles, fixed angles, the preset opening from the keys and the
// angle value of dialogs.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "core/Dms.h"
#include "core/FieldExpression.h"
#include "core/KindIds.h"
#include "figures/Angle.h"
#include "figures/AngleValue.h"
#include "figures/Arrow.h"
#include "objects/ObjectFactory.h"
#include "platform/KeyState.h"
#include "support/ArchiveBytes.h"
#include "support/FigureTest.h"
#include "core/Cmplx.h"

namespace {


// Builds angles through the object factory, places their points and measure by direct member
// access, and checks what the figure's methods make of them. A new angle holds kAngleNotComputed,
// so a test either calls RecalcExtent to get a first measure from the points or assigns m_angle to
// choose a state the points alone cannot give. From then on the measure changes through
// AdjustForMovedPoint, which takes the new position before it is stored. The later fixtures cover
// the preset opening and the dialog value. They swap global hooks (key source, field evaluator)
// and a static setting, and these must be put back before the next test runs.
class AngleTest : public kvltest::FigureTest {
protected:
    // An angle of the drawing with the points A, B (vertex), C; its measure
    // not yet computed.
    template <class T = CAngle>
    T* AddAngle(int kind, const Ccmplx& a, const Ccmplx& b, const Ccmplx& c)
    {
        // The factory gets only one position, so the three points are set afterwards. The cast to
        // T makes a kind that creates another class show up as a failed expectation.
        auto* angle = dynamic_cast<T*>(CreateObjectOfKind(kind, &a, 0));
        EXPECT_NE(angle, nullptr);
        angle->m_pts[0] = a;
        angle->m_pts[1] = b;
        angle->m_pts[2] = c;
        return AddToDocument(angle);
    }
    CAngle* AddAngle(const Ccmplx& a, const Ccmplx& b, const Ccmplx& c) { return AddAngle<CAngle>(kAngle, a, b, c); }
};

// Moves point i of the angle round the vertex by steps of `step`, keeping
// the measure continuous, `count` times.
void TurnPoint(CAngle* angle, int i, double step, int count)
{
    // The vertex stays fixed, so i is meant to be 0 or 2. A positive step turns counter-clockwise.
    const Ccmplx vertex = angle->m_pts[1];
    for (int k = 0; k < count; ++k) {
        const Ccmplx next = angle->m_pts[i].RotateAbout(vertex, step);
        // Must run while m_pts[i] still holds the old position: the turn is the difference between
        // that and `next`. Storing the point first would leave no difference to add.
        angle->AdjustForMovedPoint(next, i);
        angle->m_pts[i] = next;
    }
}

TEST_F(AngleTest, NewAngleOfThreeCoincidentPointsMeasuresZero)
{
    const Ccmplx p(2, 3);
    auto* angle = static_cast<CAngle*>(AddToDocument(CreateObjectOfKind(kAngle, &p, 0)));
    ASSERT_EQ(angle->m_count, 3);
    // The sentinel lasts until the first RecalcExtent. Sides of zero length have no direction, and
    // the measure then becomes exactly 0 rather than NaN.
    EXPECT_EQ(angle->GetAngle(), kAngleNotComputed);
    angle->RecalcExtent();
    EXPECT_EQ(angle->GetAngle(), 0.0);
    EXPECT_TRUE(kvltest::HoldsOnlyFiniteNumbers(angle));
}

TEST_F(AngleTest, FirstExtentComputesTheSignedAngleAndLaterOnesKeepIt)
{
    struct Case {
        Ccmplx a, c;
        double measure;
    };
    // The vertex at the origin; the core's rule gives -pi for opposite rays.
    const Case cases[] = {
        {{1, 0}, {0, 1}, kPi / 2},
        {{0, 1}, {1, 0}, -kPi / 2},
        {{1, 0}, {-1, 1}, 3 * kPi / 4},
        {{1, 0}, {-1, 0}, -kPi},
    };
    for (const Case& c : cases) {
        // The sign is the turning sense from A to C. With A at (0, 1) and C at (1, 0) the short
        // way is clockwise, hence -pi / 2.
        CAngle* angle = AddAngle(c.a, {0, 0}, c.c);
        angle->RecalcExtent();
        EXPECT_NEAR(angle->GetAngle(), c.measure, 1e-12) << c.c.x << ", " << c.c.y;
        // Moving a point by other ways leaves the measure as it was.
        angle->m_pts[2] = Ccmplx(0, -1);
        // For the first row the points now span -pi / 2, yet pi / 2 is expected: a second call
        // measures nothing once a value is stored.
        angle->RecalcExtent();
        EXPECT_NEAR(angle->GetAngle(), c.measure, 1e-12);
    }
}

TEST_F(AngleTest, TurningASideRoundTheVertexAddsItsTurnsWithoutWrapping)
{
    struct Case {
        int point;
        double step; // radians per drag step
        int steps;
        double change;
    };
    const Case cases[] = {
        {2, kPi / 180, 360, 2 * kPi},   // side BC once round, counter-clockwise
        {2, kPi / 90, 360, 4 * kPi},    // twice round
        {2, -kPi / 180, 720, -4 * kPi}, // twice round the other way
        {0, kPi / 180, 360, -2 * kPi},  // the first side's turn is subtracted
    };
    // Each row starts at pi / 2. The first adds 360 steps of one degree and ends at 5 pi / 2, the
    // third ends at -7 pi / 2. The last turns A instead of C, which shrinks the angle by a full
    // turn to -3 pi / 2. The tolerance is wider than elsewhere because rounding adds up over
    // hundreds of steps.
    for (const Case& c : cases) {
        CAngle* angle = AddAngle({1, 0}, {0, 0}, {0, 1});
        angle->RecalcExtent();
        TurnPoint(angle, c.point, c.step, c.steps);
        EXPECT_NEAR(angle->GetAngle(), kPi / 2 + c.change, 1e-9) << c.point << " " << c.steps;
    }
}

TEST_F(AngleTest, BigAngleRowShowsTheTurnsWhileTheAngleRowShowsThePlainAngle)
{
    CAngle* angle = AddAngle({1, 0}, {0, 0}, {0, 1});
    angle->RecalcExtent();
    // A full turn brings C back to its start, so the points again show pi / 2 and only the stored
    // measure knows of the extra 2 pi.
    TurnPoint(angle, 2, kPi / 180, 360);

    CStringArray rows;
    const int added = angle->GetInfo(rows);
    // Copying into a CPoly keeps just the polyline part, which gives the rows the base class
    // writes on its own for the same points.
    CPoly plain(*angle);
    CStringArray plainRows;
    const int plainAdded = plain.GetInfo(plainRows);
    // The returned number grows by one while the array grows by two rows, so the return value is
    // not a count of all rows appended.
    EXPECT_EQ(added, plainAdded + 1);
    ASSERT_EQ(rows.GetSize(), plainRows.GetSize() + 2);
    EXPECT_EQ(rows[rows.GetSize() - 1], CString("BigAngle : ") + FormatAngleWithDms(kPi / 2 + 2 * kPi, 3));
    bool plainAngleRow = false;
    for (int i = 0; i < rows.GetSize(); ++i)
        plainAngleRow = plainAngleRow || rows[i] == CString("angle-1 :") + FormatAngleWithDms(kPi / 2, 3);
    // This row is looked up by content, since its position depends on the polyline's rows. The
    // BigAngle row, by contrast, must be the last.
    EXPECT_TRUE(plainAngleRow);

    CAngleFixed fixed;
    fixed.SetAllPoints({0, 0});
    CStringArray fixedRows;
    fixed.GetInfo(fixedRows);
    for (int i = 0; i < fixedRows.GetSize(); ++i)
        EXPECT_EQ(fixedRows[i].Find("BigAngle"), -1);
}

TEST_F(AngleTest, MovingTheVertexAddsTheChangeOfThePlainAngle)
{
    CAngle* angle = AddAngle({1, 0}, {0, 0}, {0, 1});
    angle->RecalcExtent();
    // The vertex moves to (1, 1): counter-clockwise from A - B = (0, -1) to
    // C - B = (-1, 0) the plain angle grows from pi / 2 to 3 pi / 2.
    angle->AdjustForMovedPoint({1, 1}, 1);
    // Adding the change of 3 pi / 2 - pi / 2 = pi to the measure of pi / 2 gives 3 pi / 2.
    EXPECT_NEAR(angle->GetAngle(), kPi / 2 + (3 * kPi / 2 - kPi / 2), 1e-12);
    // Point number 3 resets the measure to the plain angle in (0, 2 pi].
    angle->m_angle = 40.0;
    // The position passed with number 3 plays no part. The call above changed the measure but not
    // m_pts[1], so the points still span pi / 2, and that replaces the 40.0.
    angle->AdjustForMovedPoint({5, 5}, 3);
    EXPECT_NEAR(angle->GetAngle(), kPi / 2, 1e-12);
    angle->AdjustForMovedPoint({5, 5}, 4);
    EXPECT_NEAR(angle->GetAngle(), kPi / 2, 1e-12);
}

TEST_F(AngleTest, AdjustingAMeasureNotYetComputedStartsFromThePlainAngle)
{
    CAngle* angle = AddAngle({1, 0}, {0, 0}, {0, 1});
    ASSERT_EQ(angle->GetAngle(), kAngleNotComputed);
    const Ccmplx next = Ccmplx(0, 1).RotateAbout({0, 0}, 0.25);
    // No RecalcExtent came before, so the sentinel must first give way to pi / 2 from the stored
    // points. Adding 0.25 to the sentinel itself would give a meaningless measure.
    angle->AdjustForMovedPoint(next, 2);
    EXPECT_NEAR(angle->GetAngle(), kPi / 2 + 0.25, 1e-12);
}

TEST_F(AngleTest, DegenerateAnglesNeverGiveNonFiniteMeasures)
{
    // Coincident points and zero-length sides, turned and moved.
    CAngle* angle = AddAngle({0, 0}, {0, 0}, {0, 0});
    angle->RecalcExtent();
    // Covers the three points, the reset number 3 and one number beyond it, each with a move that
    // changes nothing and one that gives a side some length.
    for (int i = 0; i <= 4; ++i) {
        angle->AdjustForMovedPoint({0, 0}, i);
        angle->AdjustForMovedPoint({1, 1}, i);
    }
    EXPECT_TRUE(std::isfinite(angle->GetAngle()));
    const Ccmplx src[3] = {{0, 0}, {0, 0}, {0, 0}};
    // Relies on the relation constants being consecutive from kIdent to kDoubl.
    for (int relation = kIdent; relation <= kDoubl; ++relation)
        angle->SetFromAngleRelation(src, relation);
    EXPECT_TRUE(kvltest::HoldsOnlyFiniteNumbers(angle));

    // Too few points: nothing is read beyond them.
    CAngle empty;
    empty.AdjustForMovedPoint({1, 1}, 2);
    empty.SetFromAngleRelation(src, kIdent);
    empty.RecalcExtent();
    Ccmplx out[3];
    EXPECT_FALSE(empty.GetVertex(0, out));
}

TEST_F(AngleTest, RecordOfVersionTwoRestoresTheMeasureOlderOnesMeasureAgain)
{
    CAngle* angle = AddAngle({1, 0}, {0, 0}, {0, 1});
    // The points alone give pi / 2, so reading back 9 pi / 2 proves that the measure came from the
    // record and was not computed again.
    angle->m_angle = 9 * kPi / 2; // turned twice round
    const std::vector<BYTE> bytes = RecordOf(*angle);
    CPoly polyline(*angle);
    std::vector<BYTE> expected = RecordOf(polyline);
    // The measure is a single double of 8 bytes after the polyline's record, which is why cutting
    // 8 bytes below yields a version 1 record.
    kvltest::AppendDouble(expected, 9 * kPi / 2);
    EXPECT_EQ(bytes, expected);

    CAngle back;
    LoadRecord(back, bytes, 2);
    EXPECT_DOUBLE_EQ(back.GetAngle(), 9 * kPi / 2);

    // Version 1 has no measure: the record ends after the polyline's.
    std::vector<BYTE> old(bytes.begin(), bytes.end() - 8);
    CAngle older;
    LoadRecord(older, old, 1);
    // The two extra turns are lost here: without a stored measure only the plain angle of the
    // points can be recovered.
    EXPECT_NEAR(older.GetAngle(), kPi / 2, 1e-12);
    CAngle cut;
    // The same short bytes read as version 2 lack the double, so loading must throw instead of
    // falling back to the points.
    EXPECT_THROW(LoadRecord(cut, old, 2), CArchiveException);
}

TEST_F(AngleTest, FixedAngleAndArrowRecordsStoreTheirOpeningAndNoMeasure)
{
    auto* fixed = AddAngle<CAngleFixed>(kFixAngle, {1, 0}, {0, 0}, {0, 1});
    fixed->m_fixedAngle = 0.75;
    fixed->RecalcExtent();
    CPoly polyline(*fixed);
    std::vector<BYTE> expected = RecordOf(polyline);
    kvltest::AppendDouble(expected, 0.75);
    EXPECT_EQ(RecordOf(*fixed), expected);
    CAngleFixed back;
    // Set beforehand so that the return to kAngleNotComputed after loading is visible. A fixed
    // angle's record carries its opening, not a measure.
    back.m_angle = 1.0;
    LoadRecord(back, expected, kCurrentFileVersion);
    EXPECT_DOUBLE_EQ(back.m_fixedAngle, 0.75);
    EXPECT_EQ(back.GetAngle(), kAngleNotComputed);

    auto* arrow = AddAngle<CArrow>(kArrow, {1, 0}, {0, 0}, {0, 1});
    arrow->m_fixedAngle = 0.3;
    arrow->m_wingLength = 0.25;
    CPoly arrowPolyline(*arrow);
    std::vector<BYTE> arrowExpected = RecordOf(arrowPolyline);
    // The order matters for reading back: the opening comes first, then the wing length.
    kvltest::AppendDouble(arrowExpected, 0.3);
    kvltest::AppendDouble(arrowExpected, 0.25);
    EXPECT_EQ(RecordOf(*arrow), arrowExpected);
    CArrow arrowBack;
    LoadRecord(arrowBack, arrowExpected, kCurrentFileVersion);
    EXPECT_EQ(RecordOf(arrowBack), arrowExpected);
}

TEST_F(AngleTest, CopiesKeepEveryMemberAndTakeTheirClassKind)
{
    struct Case {
        int kind;
    };
    for (const Case c : {Case{kAngle}, Case{kFixAngle}, Case{kArrow}}) {
        auto* angle = AddAngle<CAngle>(c.kind, {1, 0}, {0, 0}, {0, 1});
        angle->m_kind = 0; // the copy says what it is, whatever the source held
        angle->m_angle = 7.5;
        // The casts set and later check just those members that the class of this row has.
        if (auto* fixed = dynamic_cast<CAngleFixed*>(angle))
            fixed->m_fixedAngle = 0.4;
        if (auto* arrow = dynamic_cast<CArrow*>(angle))
            arrow->m_wingLength = 0.9;
        // The caller owns the clone, and the unique_ptr deletes it at the end of each round.
        std::unique_ptr<CMyObj> copy(angle->Clone());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->m_kind, c.kind);
        EXPECT_EQ(copy->GetRuntimeClass(), angle->GetRuntimeClass());
        auto* copied = static_cast<CAngle*>(copy.get());
        EXPECT_EQ(copied->GetAngle(), 7.5);
        EXPECT_EQ(copied->m_pts[2], Ccmplx(0, 1));
        if (auto* fixed = dynamic_cast<CAngleFixed*>(copied)) {
            EXPECT_EQ(fixed->m_fixedAngle, 0.4);
        }
        if (auto* arrow = dynamic_cast<CArrow*>(copied)) {
            EXPECT_EQ(arrow->m_wingLength, 0.9);
        }
    }
}

TEST_F(AngleTest, VertexComesWithThePreviousThenTheNextPoint)
{
    CAngle* angle = AddAngle({1, 0}, {0, 0}, {0, 1});
    struct Case {
        int i;
        bool found;
        Ccmplx vertex, previous, next;
    };
    // The neighbours wrap round the three points: before point 0 comes point 2, and after point 2
    // comes point 0. An index outside 0 to 2 is refused.
    const Case cases[] = {
        {1, true, {0, 0}, {1, 0}, {0, 1}},
        {0, true, {1, 0}, {0, 1}, {0, 0}},
        {2, true, {0, 1}, {0, 0}, {1, 0}},
        {3, false, {}, {}, {}},
        {-1, false, {}, {}, {}},
    };
    for (const Case& c : cases) {
        Ccmplx out[3];
        ASSERT_EQ(angle->GetVertex(c.i, out) != 0, c.found) << c.i;
        if (!c.found)
            continue;
        EXPECT_EQ(out[0], c.vertex) << c.i;
        EXPECT_EQ(out[1], c.previous) << c.i;
        EXPECT_EQ(out[2], c.next) << c.i;
    }
}

TEST_F(AngleTest, RelatedAnglesTakeTheirSideAndOpeningFromTheSource)
{
    const double a = kPi / 3;
    const Ccmplx v(1, 1);
    const Ccmplx side1 = v + Ccmplx(2, 0);
    const Ccmplx side2 = v + 2.0 * Ccmplx(std::cos(a), std::sin(a));
    struct Case {
        int relation;
        Ccmplx first; // P0
        double opening;
    };
    const Case cases[] = {
        {kIdent, side2, a},
        {kCompl, side2, kPi - a},   // pi - a, whatever the name says
        {kSuppl, side2, kPi / 2 - a}, // the complement
        {kSymm, v - (side1 - v), a},
        {kHalf, side1, a / 2},
        {kDoubl, side1, 2 * a},
        {kDoubl + 1, {5, 5}, a},    // another value keeps P0
    };
    for (const Case& c : cases) {
        // P0 starts at (5, 5), away from the source, so the row with an unknown relation can show
        // that it was left alone.
        CAngle* angle = AddAngle({5, 5}, {0, 0}, {0, 0});
        angle->m_angle = 3.0;
        // The source lists its vertex first, whereas the angle keeps its own vertex in m_pts[1].
        const Ccmplx src[3] = {v, side1, side2};
        angle->SetFromAngleRelation(src, c.relation);
        EXPECT_EQ(angle->m_pts[1], v) << c.relation;
        EXPECT_NEAR(angle->m_pts[0].Distance(c.first), 0, 1e-12) << c.relation;
        // For kSuppl the opening is 90 - 60 = 30 degrees, so P2 is side2 turned from 60 to 90
        // degrees: (1, 3). For kSymm P0 is (-1, 1) and P2 lies opposite side2.
        const Ccmplx p2 = c.first.RotateAbout(v, c.opening);
        EXPECT_NEAR(angle->m_pts[2].Distance(p2), 0, 1e-12) << c.relation;
        // Only the points are placed; the measure of 3.0 set above must survive.
        EXPECT_EQ(angle->GetAngle(), 3.0) << c.relation;
        EXPECT_LE(angle->m_a.x, angle->m_b.x); // the extent follows
    }

    // The complement keeps the turning sense of a clockwise source.
    CAngle* angle = AddAngle({0, 0}, {0, 0}, {0, 0});
    // Swapping the sides makes the source turn by -60 degrees. The complement is then -30 degrees,
    // measured from the last source point, side1.
    const Ccmplx clockwise[3] = {v, side2, side1};
    angle->SetFromAngleRelation(clockwise, kSuppl);
    EXPECT_NEAR(angle->m_pts[2].Distance(side1.RotateAbout(v, -(kPi / 2 - a))), 0, 1e-12);
}

TEST_F(AngleTest, ProgramTextEndsWithTheMeasureOrTheOpening)
{
    CAngle* angle = AddAngle({1, 0}, {0, 0}, {0, 1});
    angle->m_angle = 5 * kPi / 2;
    CString name("g"), text;
    angle->WriteCode(nullptr, name, text);
    // The statement is 37 characters long, so finding it within the last 40 pins it to the end of
    // the text.
    EXPECT_TRUE(text.Right(40).Find("  ObjectParameters( 7.8539816340 );\r\n") >= 0) << text.GetString();

    auto* fixed = AddAngle<CAngleFixed>(kFixAngle, {1, 0}, {0, 0}, {0, 1});
    fixed->m_fixedAngle = -0.5;
    CString fixedText;
    fixed->WriteCode(nullptr, name, fixedText);
    EXPECT_TRUE(fixedText.Right(40).Find("  ObjectParameters( -0.5000000000 );\r\n") >= 0) << fixedText.GetString();
}

TEST_F(AngleTest, ParametersSetTheMeasureOrTheOpeningThatPlacesTheThirdPoint)
{
    CAngle* angle = AddAngle({1, 0}, {0, 0}, {0, 1});
    CVec<CVnt> values;
    values.Add(CVnt(12.5));
    angle->SetParameters(values);
    EXPECT_EQ(angle->GetAngle(), 12.5);
    CVec<CVnt> none;
    angle->SetParameters(none);
    // An empty list counts as a value of 0, and the call also extends the caller's list to one
    // element.
    EXPECT_EQ(angle->GetAngle(), 0.0);
    EXPECT_EQ(none.GetCount(), 1);

    auto* fixed = AddAngle<CAngleFixed>(kFixAngle, {3, 1}, {1, 1}, {0, 0});
    fixed->m_angle = 1.0;
    CVec<CVnt> opening;
    opening.Add(CVnt(2)); // an int is read as a real
    fixed->SetParameters(opening);
    // SetParameters stores only the opening and leaves the measure at 1.0. The third point moves
    // later, when ApplyConstraint turns the first point round the vertex by 2.0.
    EXPECT_EQ(fixed->m_fixedAngle, 2.0);
    EXPECT_EQ(fixed->GetAngle(), 1.0);
    fixed->ApplyConstraint(nullptr, 0);
    EXPECT_NEAR(fixed->m_pts[2].Distance(Ccmplx(3, 1).RotateAbout({1, 1}, 2.0)), 0, 1e-12);
}

// --- The preset opening of the fixed-angle tools -----------------------------------------

std::set<int> s_heldKeys;
// Installed as a plain function pointer, so the held keys have to live outside the fixture.
bool HeldKey(int key) { return s_heldKeys.count(key) != 0; }

class AngleFromKeysTest : public kvltest::FigureTest {
protected:
    void SetUp() override
    {
        FigureTest::SetUp();
        // The setting is static and shared by all fixed angles, so it is saved here and restored
        // in TearDown.
        m_setting = CAngleFixed::s_fixedAngle;
        SetKeyStateSource(&HeldKey);
    }
    void TearDown() override
    {
        SetKeyStateSource(nullptr);
        s_heldKeys.clear();
        CAngleFixed::s_fixedAngle = m_setting;
        FigureTest::TearDown();
    }
    double m_setting = 0;
};

TEST_F(AngleFromKeysTest, ShiftThenTheFirstHeldFunctionKeyThenTheSettingCtrlNegates)
{
    constexpr int kF2 = kVirtualKeyF2;
    struct Case {
        int flags;
        std::set<int> held;
        double angle;
    };
    const double setting = 0.123;
    // Bit 4 is Shift and gives pi even with F2 held. Bit 8 is Ctrl and negates whatever was
    // chosen, so 12 gives -pi. Among several held keys the lowest wins: F2 with F3 gives pi / 2.
    const Case cases[] = {
        {0, {}, setting},
        {4, {}, kPi},
        {4, {kF2}, kPi},
        {12, {}, -kPi},
        {0, {kF2, kF2 + 1}, kPi / 2},
        {0, {kF2 + 1}, kPi / 3},
        {0, {kF2 + 2}, kPi / 4},
        {0, {kF2 + 3}, 2 * kPi / 5},
        {8, {kF2 + 4}, -kPi / 6},
        {0, {kF2 + 5, kF2 + 6}, 2 * kPi / 3},
        {0, {kF2 + 6}, setting}, // F8 chooses nothing
        {8, {}, -setting},
    };
    // 0.123 equals no key's angle, so a row expecting it shows that no key was taken.
    CAngleFixed::s_fixedAngle = setting;
    for (const Case& c : cases) {
        s_heldKeys = c.held;
        EXPECT_DOUBLE_EQ(AngleFromKeys(c.flags), c.angle) << c.flags << " " << c.held.size();
    }
}

// --- The angle value of dialogs -----------------------------------------------------------

class AngleValueTest : public kvltest::FigureTest {};

TEST_F(AngleValueTest, ValueGivesBothTexts)
{
    CAngleValue value;
    value.SetValue(kPi / 2);
    EXPECT_EQ(value.m_radiansText, CString("1.5707963268"));
    EXPECT_EQ(value.m_degreesText, FormatDms(kPi / 2, 5));
    // The same value again changes nothing, even texts edited meanwhile.
    value.m_degreesText = "x";
    value.SetValue(kPi / 2);
    EXPECT_EQ(value.m_degreesText, CString("x"));
}

TEST_F(AngleValueTest, RadiansTextEvaluatesAsAnExpression)
{
    CAngleValue value;
    ASSERT_TRUE(value.SetRadiansText("pi/4"));
    EXPECT_DOUBLE_EQ(value.m_value, kPi / 4);
    // The typed text is kept as it is rather than rewritten as a number; only the degrees text
    // follows the new value.
    EXPECT_EQ(value.m_radiansText, CString("pi/4"));
    EXPECT_EQ(value.m_degreesText, FormatDms(kPi / 4, 5));
    EXPECT_TRUE(kvltest::Messages().messages.empty());

    // A text that does not evaluate: message 1075, nothing changed.
    EXPECT_FALSE(value.SetRadiansText("1 +* 2"));
    // The language says what it could not read; the field's own message last.
    EXPECT_EQ(kvltest::Messages().LastText(), LoadResString(1075));
    EXPECT_DOUBLE_EQ(value.m_value, kPi / 4);
    EXPECT_EQ(value.m_radiansText, CString("pi/4"));
}

// The field evaluator of the next test: the text names the result.
bool EvaluateNamedResult(const CString& text, CVec<CVnt>& out)
{
    // Every branch reports success, so a refusal has to come from examining the result: a string,
    // an infinite number or an empty list.
    if (text == "text")
        out.Add(CVnt(CString("abc")));
    else if (text == "infinite")
        out.Add(CVnt(HUGE_VAL));
    else if (text == "nothing")
        return true;
    else
        out.Add(CVnt(0.5));
    return true;
}

TEST_F(AngleValueTest, RadiansTextThatGivesNoFiniteNumberIsRefused)
{
    // The evaluator is global, so it is reset at the end of the test; otherwise later tests would
    // get these canned results.
    SetFieldEvaluator(&EvaluateNamedResult);
    CAngleValue value;
    value.SetValue(1.0);
    const CAngleValue before = value;
    for (const char* text : {"text", "infinite", "nothing"}) {
        // Cleared for each text, so that the message checked below belongs to this refusal and not
        // to the one before.
        kvltest::Messages().Clear();
        EXPECT_FALSE(value.SetRadiansText(text)) << text;
        EXPECT_EQ(kvltest::Messages().LastText(), LoadResString(1075)) << text;
        EXPECT_EQ(value.m_value, before.m_value) << text;
        EXPECT_EQ(value.m_radiansText, before.m_radiansText) << text;
        EXPECT_EQ(value.m_degreesText, before.m_degreesText) << text;
    }
    // Takes the last branch of the evaluator and gives 0.5, showing that the replaced evaluator
    // does not block a finite number.
    EXPECT_TRUE(value.SetRadiansText("half"));
    EXPECT_EQ(value.m_value, 0.5);
    SetFieldEvaluator(nullptr);
}

TEST_F(AngleValueTest, DegreesTextReadsDegreesMinutesSeconds)
{
    CAngleValue value;
    ASSERT_TRUE(value.SetDegreesText("30, 30"));
    // 30 degrees and 30 minutes make 30 + 30 / 60 = 30.5 degrees, about 0.5323 radians.
    EXPECT_NEAR(value.m_value, 30.5 * kPi / 180, 1e-15);
    EXPECT_EQ(value.m_degreesText, CString("30, 30"));
    CString radians;
    radians.Format("%.10f", 30.5 * kPi / 180);
    EXPECT_EQ(value.m_radiansText, radians);

    // An unchanged text is taken as it is, without evaluating again.
    value.m_value = 1.0;
    // The value was changed behind the text's back, so evaluating again would bring back 0.5323
    // instead of keeping 1.0.
    EXPECT_TRUE(value.SetDegreesText("30, 30"));
    EXPECT_EQ(value.m_value, 1.0);

    // A failed text must leave both the value and the last accepted text in place, and report the
    // failure in a message.
    EXPECT_FALSE(value.SetDegreesText("30 +* 1"));
    EXPECT_FALSE(kvltest::Messages().messages.empty());
    EXPECT_EQ(value.m_value, 1.0);
    EXPECT_EQ(value.m_degreesText, CString("30, 30"));
}

} // namespace
