// The Pascal configuration, the number operations, the objects derived from
// circles and conics, the arcs and the angle records, built through their
// routines as their tools call them and checked against geometry worked out
// apart, at sizes from 1e-3 to 1e4 and away from the origin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "ConstructionTest.h"
#include "TestSupport.h"
#include "core/Cmplx.h"
#include "core/KindGreekNames.h"
#include "core/KindIds.h"
#include "core/SmallUtilities.h"
#include "core/StandIn.h"
#include "core/CmplxAdvance.h"
#include "core/CmplxElementary.h"
#include "figures/Angle.h"
#include "figures/Arc.h"
#include "figures/Circle.h"
#include "kinds/AngleConstructions.h"
#include "kinds/NumberConstructions.h"
#include "kinds/PascalConstructions.h"
#include "objects/DepData.h"
#include "objects/GroupObj.h"
#include "objects/KindRoutines.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "platform/KeyState.h"
#include "textobjects/HideCtrl.h"
#include "textobjects/MyList.h"
#include "view/PickStages.h"

namespace {

using kindtest::ConstructionTest;

// The set is at file scope because the key source is a plain function that gets nothing but a key
// code. The held keys therefore outlive a test object, and SetUp and TearDown have to deal with
// them.
std::set<int> s_derivedHeld;
bool DerivedHeldKey(int key) { return s_derivedHeld.count(key) != 0; }

// A figure is written in small coordinates and then placed: unit scales it, centre shifts it
// afterwards.
struct DerivedPlace {
    double unit;
    Ccmplx centre;
};
// The last place puts a figure of size 1e4 about 3.6e4 from the origin, so rounding in the
// coordinates is larger there and a fixed tolerance would not do.
const DerivedPlace kDerivedPlaces[] = {{1e-3, {0.02, -0.05}}, {1.0, {0, 0}}, {1.0, {7, -3}}, {1e4, {3e4, 2e4}}};

class DerivedKindsTest : public ConstructionTest, public ::testing::WithParamInterface<DerivedPlace> {
protected:
    void SetUp() override
    {
        // The base sets up first; the held keys are emptied before the source is installed, so a
        // test starts with no key down.
        ConstructionTest::SetUp();
        s_derivedHeld.clear();
        SetKeyStateSource(&DerivedHeldKey);
    }
    void TearDown() override
    {
        // The key source and the control maker are set program-wide, so both are taken out here;
        // otherwise the next test would run with this one's keys or hide controls.
        SetKeyStateSource(nullptr);
        SetHideControlMaker(nullptr);
        ConstructionTest::TearDown();
    }
    // Maps figure coordinates to the place under test. With unit 1e4 and centre (3e4, 2e4), the
    // point (1, 2) becomes (4e4, 4e4). Lengths take U() alone, without the centre.
    Ccmplx W(const Ccmplx& p) const { return GetParam().centre + GetParam().unit * p; }
    double U() const { return GetParam().unit; }
    // A typed number, as the user makes one.
    CMyObj* NumberBox(double v)
    {
        // The base's list is turned into a constant by its list kind. The cast is unchecked and
        // relies on Value returning a CMyList.
        CMyObj* list = ConstructionTest::Value(v);
        static_cast<CMyList*>(list)->m_listKind = kConstant;
        return list;
    }
    // Reads the number in a list. A list without one records a failure and the test goes on with
    // whatever v holds, so the cause shows up before any later mismatch.
    static double Num(CMyObj* list)
    {
        double v = 0;
        EXPECT_TRUE(GetListDoubleValue(list, &v));
        return v;
    }
};

// --- Pascal ---------------------------------------------------------------------------

// The rule of the rows, worked out by insertions.
std::vector<int> HexagonRowByRule(int k)
{
    // The row number is read as three digits giving the places of 3, 4 and 5: k / 20 runs over
    // 0..2, (k / 5) % 4 over 0..3 and k % 5 over 0..4, so 3 * 4 * 5 = 60 rows. For k = 59 the
    // places are 2, 3 and 4, which gives 1 2 3 4 5. Since 1 stays before 2, a row and its reversal
    // can't both occur.
    std::vector<int> r = {1, 2};
    r.insert(r.begin() + k / 20, 3);
    r.insert(r.begin() + (k / 5) % 4, 4);
    r.insert(r.begin() + k % 5, 5);
    return r;
}

TEST(PascalTablesTest, TheHexagonRowsFollowTheirRuleCellByCellAndNameEachHexagonOnce)
{
    // Six points have 5! / 2 = 60 different closed hexagons, so sixty rows without a repeat cover
    // them all.
    std::set<std::vector<int>> seen;
    for (int k = 0; k < 60; ++k) {
        const std::vector<int> expected = HexagonRowByRule(k);
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(s_pascalHexagons[k][c], expected[static_cast<size_t>(c)]) << "row " << k << " cell " << c;
        // A hexagon and its reversal are the same closed figure.
        std::vector<int> cycle = {0};
        // Point 0 is left out of the table rows and is put back as the first corner here.
        cycle.insert(cycle.end(), expected.begin(), expected.end());
        std::vector<int> reversed = {0};
        // The range ends one short of rend(), leaving out the 0 at the front of cycle, because
        // reversed already starts with it. So 0 1 2 3 4 5 becomes 0 5 4 3 2 1.
        reversed.insert(reversed.end(), cycle.rbegin(), cycle.rend() - 1);
        // The smaller of the two directions stands for the hexagon; second is false when an
        // earlier row already gave the same one.
        EXPECT_TRUE(seen.insert(std::min(cycle, reversed)).second) << k;
    }
    // Rows written out by hand, so a mistake shared by the table and HexagonRowByRule would still
    // show. Row 1 differs from row 0 in the place of 5 alone: 4 5 3 1 2.
    const int row0[5] = {5, 4, 3, 1, 2}, row1[5] = {4, 5, 3, 1, 2}, row59[5] = {1, 2, 3, 4, 5};
    EXPECT_TRUE(std::equal(row0, row0 + 5, s_pascalHexagons[0]));
    EXPECT_TRUE(std::equal(row1, row1 + 5, s_pascalHexagons[1]));
    EXPECT_TRUE(std::equal(row59, row59 + 5, s_pascalHexagons[59]));
}

TEST(PascalTablesTest, ThePentagonRowsAreThePermutationsFromZeroWithTheSecondBelowTheLast)
{
    std::vector<std::vector<int>> expected;
    // Starts sorted, because next_permutation goes on in lexicographic order and stops after the
    // last one. The rows of the table are expected in that same order.
    std::vector<int> p = {0, 1, 2, 3, 4};
    do {
        // Fixing 0 in front removes the rotations, and p[1] < p[4] keeps one of the two
        // directions: 4! / 2 = 12 rows.
        if (p[0] == 0 && p[1] < p[4])
            expected.push_back(p);
    } while (std::next_permutation(p.begin(), p.end()));
    // The loop below indexes expected up to 11, so a wrong count has to stop the test here.
    ASSERT_EQ(expected.size(), 12u);
    for (int k = 0; k < 12; ++k)
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(s_pascalPentagons[k][c], expected[static_cast<size_t>(k)][static_cast<size_t>(c)])
                << "row " << k << " cell " << c;
}

TEST(PascalTablesTest, TheLabelsNameTheOppositeSides)
{
    struct Case {
        int line;
        bool six;
        const char* label;
    };
    const Case cases[] = {
        {0, true, "(05,31),(54,12),(43,20)"},
        {59, true, "(01,34),(12,45),(23,50)"},
        {0, false, "(01,23),(12,34)"},
        {7, false, "(24,30),(43,01)"},
    };
    for (const Case& c : cases) {
        CString label;
        if (c.six)
            FormatPascalLabel6(c.line, label);
        else
            FormatPascalLabel5(c.line, label);
        EXPECT_EQ(label, CString(c.label)) << c.line;
    }
}

TEST_P(DerivedKindsTest, SixPointsOfAnEllipseGiveSixtyPascalLinesThroughAllThreeCrossings)
{
    Ccmplx p[6];
    // The angles are unevenly spaced, so the six points have no symmetry that would make opposite
    // sides parallel in a whole family of hexagons.
    const double angles[6] = {0.1, 1.2, 2.0, 3.3, 4.1, 5.5};
    for (int i = 0; i < 6; ++i)
        p[i] = W(Ccmplx(5 * std::cos(angles[i]), 3 * std::sin(angles[i])));
    for (int i = 0; i < 60; ++i) {
        SCOPED_TRACE(i);
        Ccmplx line[2];
        ASSERT_TRUE(GetPascalLine6(i, p, line));
        const int* r = s_pascalHexagons[i];
        // The hexagon is 0 r[0] r[1] r[2] r[3] r[4], so its third side r[1] r[2] lies opposite its
        // last side, from r[4] back to 0.
        const Ccmplx s1[2] = {p[r[1]], p[r[2]]}, s2[2] = {p[r[4]], p[0]};
        Ccmplx z;
        // Parallel sides have no crossing to compare, so this hexagon is passed over; its line has
        // still been required to exist.
        if (!IntersectLines(s1, s2, z))
            continue;
        // Z on the line of X and Y, relative to the figure.
        const Ccmplx d = line[1] - line[0];
        // The cross product divided by the length of d is the perpendicular distance of z from the
        // line.
        const double off = std::fabs(Cross(d, z - line[0])) / d.Abs();
        // The allowance grows with the distance of z from line[0]: a crossing of nearly parallel
        // sides lies far away and is known less exactly.
        EXPECT_LT(off, 1e-6 * U() * (1 + z.Distance(line[0]) / U()));
    }
}

TEST(PascalLinesTest, ARegularHexagonInOrderHasNoLineFiftyNine)
{
    Ccmplx p[6];
    // Corners 60 degrees apart, taken in order as row 59 does: all three pairs of opposite sides
    // are parallel, so there is no finite crossing to draw a line through.
    for (int i = 0; i < 6; ++i)
        p[i] = Ccmplx(std::cos(i * kPi / 3), std::sin(i * kPi / 3));
    // Marker values, to show that a refused line leaves the caller's array as it was.
    Ccmplx line[2] = {{9, 9}, {8, 8}};
    EXPECT_FALSE(GetPascalLine6(59, p, line));
    EXPECT_EQ(line[0], Ccmplx(9, 9));
}

// The maker below is a plain function, so what it was given is kept at file scope. A further call
// replaces both values.
std::vector<CMyObj*> s_pascalHidden;
CString s_pascalCaption;
bool PascalHideInTest(const std::vector<CMyObj*>& objects, const CString& caption)
{
    s_pascalHidden = objects;
    s_pascalCaption = caption;
    // Reports that the lines were taken behind a control, which the Pascal build needs before it
    // hands back its group.
    return true;
}

TEST_P(DerivedKindsTest, ThePascalGroupGoesBehindOneHideControlOrIsTakenOutWithoutOne)
{
    std::vector<std::pair<CMyObj*, int>> picks;
    // Six points one radian apart on an ellipse with half axes 4 and 2, so they lie on a conic at
    // every place.
    for (int i = 0; i < 6; ++i)
        picks.push_back({Point(W(Ccmplx(4 * std::cos(i + 0.3), 2 * std::sin(i + 0.3)))), 1});
    // Counted after the six points exist, so equality later means that the refused build left none
    // of its own objects behind.
    const int before = ObjectCount();
    // Emptied so that the last message read below can't come from something earlier.
    kvltest::Messages().Clear();
    // No control maker at all (the program's start installs one).
    SetHideControlMaker(nullptr);
    Picks(picks);
    EXPECT_EQ(Build(kPascalLines, kLine), nullptr);
    EXPECT_EQ(ObjectCount(), before);
    EXPECT_EQ(kvltest::Messages().LastText(), CString(kNotAvailableText));

    SetHideControlMaker(&PascalHideInTest);
    Picks(picks);
    CMyObj* made = Build(kPascalLines, kLine);
    ASSERT_NE(Group(made), nullptr);
    ASSERT_EQ(s_pascalHidden.size(), 60u);
    EXPECT_EQ(s_pascalHidden[0]->m_name, CString("(05,31),(54,12),(43,20)"));
    CString name;
    GetKindGreekName(kPascalLines, name);
    EXPECT_EQ(s_pascalCaption, name);
    // The lines follow a moved point.
    const Ccmplx moved = W({1, 1});
    DragTo(picks[2].first, moved);
    Ccmplx pts[6];
    for (int i = 0; i < 6; ++i)
        pts[i] = picks[static_cast<size_t>(i)].first->GetPoint(0, 0);
    Ccmplx line[2];
    ASSERT_TRUE(GetPascalLine6(17, pts, line));
    EXPECT_TRUE(kindtest::Near(s_pascalHidden[17]->GetPoint(0, 0), line[0], 1e-9 * (U() + GetParam().centre.Abs())));
}

// The program's own control maker: the free, empty control the user made beforehand takes the six-point
// lines and its caption; the pentagon's lines then find no free control and get one of their own.
TEST_P(DerivedKindsTest, PascalLinesFillTheFreeHideControlBeforeMakingANewOne)
{
    SetHideControlMaker(&HideBehindHideCtrl);
    CHideCtrl* free = CreateHideCtrl();
    ASSERT_NE(free, nullptr);
    // Checked first, because a control that already held something would not show that the build
    // takes over an empty one.
    ASSERT_EQ(free->m_state, kHideStateEmpty);
    // Collects the controls in document order whenever it is called, so the counts and the last
    // element reflect the state after each build.
    auto controls = [this] {
        std::vector<CHideCtrl*> out;
        for (CMyObj* obj : ObjectListToVector(m_doc->m_objects))
            if (auto* c = dynamic_cast<CHideCtrl*>(obj))
                out.push_back(c);
        return out;
    };
    struct Case {
        int kind;
        int points;
        size_t controlsAfter;
    };
    // The first build must leave the count at one, since it reuses the free control. The second
    // must raise it to two, because that control is now taken.
    const Case cases[] = {{kPascalLines, 6, 1}, {kPascalLines5, 5, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::vector<std::pair<CMyObj*, int>> picks;
        for (int i = 0; i < c.points; ++i)
            picks.push_back({Point(W(Ccmplx(4 * std::cos(i + 0.3), 2 * std::sin(i + 0.3)))), 1});
        Picks(picks);
        CGroupObj* group = Group(Build(c.kind, kLine));
        ASSERT_NE(group, nullptr);
        const std::vector<CHideCtrl*> now = controls();
        ASSERT_EQ(now.size(), c.controlsAfter);
        // With one control it must be the one made beforehand; with two, the new one is the last
        // in the document's list.
        CHideCtrl* holder = c.controlsAfter == 1 ? free : now.back();
        CString name;
        GetKindGreekName(c.kind, name);
        EXPECT_EQ(holder->m_title, name);
        EXPECT_EQ(holder->m_state, kHideStateHidden);
        const CDepData* set = holder->GetSetRecord();
        ASSERT_NE(set, nullptr);
        const std::vector<CMyObj*> lines = ObjectListToVector(group->m_members);
        // The set record has to hold the same objects as the group, in the same order, and not
        // just as many.
        EXPECT_EQ(ObjectListToVector(set->m_masters), lines);
        for (CMyObj* line : lines)
            EXPECT_TRUE(line->IsHidden());
    }
    // Read after both builds, so this also shows that the pentagon's build left the first
    // control's title alone.
    EXPECT_EQ(free->m_title, CString("Ευθείες Pascal"));
    EXPECT_EQ(controls().back()->m_title, CString("Ευθείες Pascal Πενταγώνου"));
}

// --- Numbers --------------------------------------------------------------------------

TEST_P(DerivedKindsTest, APointTimesTwoIsACircleOfRadiusTwoAndZeroPercentIsZero)
{
    // The number serves as a radius here, so it is scaled with the figure; the plain numbers
    // further down are not.
    CMyObj* two = NumberBox(2.0 * U());
    CMyObj* p = Point(W({1, 2}));
    m_tool.m_command = 3430;
    Picks({{two, 1}, {p, 1}});
    CMyObj* circle = Build(kOperation, kOperation);
    ASSERT_NE(circle, nullptr);
    ASSERT_EQ(circle->m_kind, kCircle);
    EXPECT_NEAR(RadiusOfCircleOrArc(circle), 2 * U(), 1e-9 * U());
    EXPECT_TRUE(kindtest::Near(circle->GetPoint(0, 0), W({1, 2}), 1e-9 * (U() + GetParam().centre.Abs())));

    CMyObj* zero = NumberBox(0.0);
    CMyObj* b = NumberBox(40.0);
    m_tool.m_command = 3432;
    // The same box is picked twice: 40 percent of 40 is 40 * 40 / 100 = 16.
    Picks({{b, 1}, {b, 1}});
    CMyObj* square = Build(kOperation, kOperation);
    ASSERT_NE(square, nullptr);
    Picks({{zero, 1}, {b, 1}});
    CMyObj* percent = Build(kOperation, kOperation);
    // A result of zero must still be an object with a value, not a refused build.
    ASSERT_NE(percent, nullptr);
    EXPECT_EQ(Num(percent), 0.0);
    EXPECT_NEAR(Num(square), 16.0, 1e-12);
}

TEST_P(DerivedKindsTest, SumsAndProductsOfManyNumbersTakeShiftAsTheInverse)
{
    CMyObj* six = NumberBox(6);
    CMyObj* three = NumberBox(3);
    CMyObj* twoValue = NumberBox(2);
    // Shift goes with the middle number, 3, and inverts its part. Command 3430 then gives 6 / 3 *
    // 2 = 4 and command 3428 gives 6 - 3 + 2 = 5.
    for (const auto& [command, expected] : {std::pair{3430, 4.0}, {3428, 5.0}}) {
        SCOPED_TRACE(command);
        // The stages of the previous command are cleared out first, so that the stage added below
        // is the first one and index 0 means it.
        m_tool.m_stages.DeleteAll();
        m_tool.m_stages.RemoveAll();
        m_tool.Restart();
        m_tool.m_command = command;
        auto* many = static_cast<CToolStagePickExMany*>(m_tool.AddStage(kStagePickExMany));
        ASSERT_NE(many, nullptr);
        for (const auto& [obj, flags] : {std::pair{six, 0}, {three, kShiftFlag}, {twoValue, 0}}) {
            // The pick list and its three arrays run in parallel: one entry goes into each for a
            // pick, or the flags would belong to the wrong number.
            many->m_pickList.AddTail(obj);
            many->m_pickPoints.Add(0);
            many->m_pickSeconds.Add(0);
            many->m_pickFlags.Add(flags);
        }
        m_tool.m_currentStage = 0;
        CMyObj* made = Build(kOperation2, kOperation2);
        ASSERT_NE(made, nullptr);
        EXPECT_NEAR(Num(made), expected, 1e-12);
    }
}

TEST_P(DerivedKindsTest, TheMinMaxOfThreeNumbersAndOfPointsByTheSelectionRule)
{
    CMyObj* a = NumberBox(3);
    CMyObj* b = NumberBox(1);
    CMyObj* c = NumberBox(2);
    for (const bool ctrl : {false, true}) {
        // The held Control key, not a flag passed in, chooses between the two forms: max with it,
        // min without it.
        s_derivedHeld = ctrl ? std::set<int>{kVirtualKeyControl} : std::set<int>{};
        CMyObjList selection;
        for (CMyObj* v : {a, b, c})
            selection.AddTail(v);
        CMyObj* made = nullptr;
        ASSERT_TRUE(BuildMinMaxSetFromSelection(selection, &made));
        auto* list = dynamic_cast<CMyList*>(made);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->Caption(), CString(ctrl ? "max = " : "min = "));
        // From 3, 1, 2 the minimum is the second number and the maximum the first, so taking a
        // fixed position would fail one of the two rounds.
        EXPECT_EQ(Num(list), ctrl ? 3.0 : 1.0);
    }
    // Released before the points are tried, since a key left down would ask for the other extreme.
    s_derivedHeld.clear();
    // Three points: the closest pair.
    CMyObj* p = Point(W({0, 0}));
    CMyObj* q = Point(W({4, 0}));
    CMyObj* r = Point(W({4, 1}));
    CMyObjList points;
    for (CMyObj* v : {p, q, r})
        points.AddTail(v);
    CMyObj* made = nullptr;
    ASSERT_TRUE(BuildMinMaxSetFromSelection(points, &made));
    ASSERT_NE(made, nullptr);
    // The distances are 4 for P and Q, 1 for Q and R, and about 4.12 for P and R, so the pair has
    // to be one unit apart.
    EXPECT_NEAR(made->GetPoint(0, 0).Distance(made->GetPoint(1, 0)), U(), 1e-9 * U());
    // One number alone fits no form.
    CMyObjList alone;
    alone.AddTail(a);
    EXPECT_FALSE(BuildMinMaxSetFromSelection(alone, &made));
}

// --- Derived from circles and conics ------------------------------------------------------

TEST_P(DerivedKindsTest, APoleAtInfinityKeepsItsPointSuppressedUntilThePoleComesBack)
{
    CMyObj* circle = Figure(kCircle, {W({0, 0}), W({2, 0})});
    CMyObj* line = Figure(kLine, {W({-3, 1}), W({3, 1})});
    Picks({{circle, 1}, {line, 1}});
    CMyObj* pole = BuildAsTool(kPolarity, kPoint);
    ASSERT_NE(pole, nullptr);
    // Worked out apart: the inverse of the foot (0, 1) in the circle of radius 2.
    const double tol = 1e-9 * (U() + GetParam().centre.Abs());
    EXPECT_TRUE(kindtest::Near(pole->GetPoint(0, 0), W({0, 4}), tol));
    EXPECT_FALSE(pole->IsSuppressed());
    // The polar of a finite point can't pass through the centre, so there is no pole: the point
    // stays at (0, 4) and is suppressed.
    MovePoints(line, {W({-3, -1}), W({3, 1})}); // through the centre
    EXPECT_TRUE(kindtest::Near(pole->GetPoint(0, 0), W({0, 4}), tol));
    EXPECT_TRUE(pole->IsSuppressed());
    // At distance 2 the line touches the circle, and the pole is the point of contact: 2 * 2 / 2 =
    // 2.
    MovePoints(line, {W({-3, 2}), W({3, 2})});
    EXPECT_TRUE(kindtest::Near(pole->GetPoint(0, 0), W({0, 2}), tol));
    EXPECT_FALSE(pole->IsSuppressed());
}

TEST_P(DerivedKindsTest, APivotThatCannotBeFoundKeepsItsPointSuppressed)
{
    CMyObj* circle = Figure(kCircle, {W({0, 0}), W({3, 0})});
    CMyObj* a = Point(W({3, 0}));
    CMyObj* b = Point(W({0, 3}));
    CMyObj* c = Point(W({-3, 0}));
    Picks({{circle, 1}, {a, 1}, {b, 1}, {c, 1}});
    CMyObj* pivot = BuildAsTool(kConicPivot, kPoint);
    ASSERT_NE(pivot, nullptr);
    // The place is kept for an exact comparison later: a suppressed point must not move at all,
    // not even by rounding.
    const Ccmplx found = pivot->GetPoint(0, 0);
    EXPECT_FALSE(pivot->IsSuppressed());
    DragTo(b, W({3, 0})); // on A: no chord, no pivot
    EXPECT_TRUE(pivot->IsSuppressed());
    EXPECT_EQ(pivot->GetPoint(0, 0), found);
    // Moving B back is enough to bring the point back, so being suppressed is a passing state and
    // not the end of the construction.
    DragTo(b, W({0, 3}));
    EXPECT_FALSE(pivot->IsSuppressed());
}

// --- Arcs and angles ---------------------------------------------------------------------

TEST_P(DerivedKindsTest, AnArcOfFixedAngleTakesItsKeysAndAPointTwiceRoundMeasuresFourPi)
{
    // F3 held gives 180 / 3 = 60 degrees; Ctrl turns the same angle the other way.
    for (const auto& [flags, expected] : {std::pair{0, kPi / 3}, {kCtrlFlag, -kPi / 3}}) {
        s_derivedHeld = {FunctionKeyCode(3)};
        const Ccmplx at = W({1, 1});
        CMyObj* arc = Build(kArcFixed, kArcFixed, at, flags);
        // Released right after the build, so that the key has no part in anything later in the
        // test.
        s_derivedHeld.clear();
        ASSERT_NE(arc, nullptr);
        EXPECT_DOUBLE_EQ(static_cast<CArcObj*>(arc)->m_angle, expected);
        arc->Delete();
    }
    CMyObj* circle = Figure(kCircle, {W({0, 0}), W({1, 0})});
    CMyObj* start = Point(W({1, 0}));
    // The moving point starts on the start point, so the arc begins with length zero.
    CMyObj* moving = Point(W({1, 0}));
    Picks({{circle, 1}, {start, 1}, {moving, 1}});
    CMyObj* length = BuildAsTool(kArcLength, kListObject);
    ASSERT_NE(length, nullptr);
    // 72 steps of 10 degrees make two turns. The steps must be small: the final position equals
    // the first one, and the turns can be counted only by following the point on its way.
    for (int step = 1; step <= 72; ++step)
        DragTo(moving, W(Ccmplx(std::cos(step * kPi / 18), std::sin(step * kPi / 18))));
    EXPECT_NEAR(Num(length), 4 * kPi * U(), 1e-6 * U());
}

TEST_P(DerivedKindsTest, TheGaugeCountsAWholeTurnAndNeverJumpsBack)
{
    CMyObj* line = Figure(kSegment, {W({0, 0}), W({2, 0})});
    CMyObj* point = Point(W({2, 1}));
    Picks({{line, 1}, {point, 1}});
    CMyObj* gauge = BuildAsTool(kAngleGauge, kListObject);
    ASSERT_NE(gauge, nullptr);
    const double first = Num(gauge);
    EXPECT_NEAR(first, std::atan2(1, 2), 1e-9);
    for (int step = 1; step <= 36; ++step) {
        // The point goes round the origin at distance sqrt(5) from its first direction, in 36
        // steps of 10 degrees, and ends where it began. The angle alone would read the first value
        // again; the gauge must have added 2 pi.
        const double t = std::atan2(1, 2) + step * kPi / 18;
        DragTo(point, W(Ccmplx(std::sqrt(5.0) * std::cos(t), std::sqrt(5.0) * std::sin(t))));
    }
    EXPECT_NEAR(Num(gauge), first + 2 * kPi, 1e-9);
}

TEST_P(DerivedKindsTest, AFreeAngleIgnoresATripleThatNamesNoMaster)
{
    CMyObj* p = Point(W({3, 3}));
    CMyObj* angle = Figure(kAngle, {W({2, 0}), W({0, 0}), W({0, 2})});
    CVec<CVnt> params;
    // The numbers read as two triples. (0, 0, 2) ties the angle's point 2 to the point p, its one
    // master, while (5, 0, 0) names a master 5 that isn't there and must leave point 0 alone.
    for (int v : {0, 0, 2, 5, 0, 0})
        params.Add(CVnt(v));
    ASSERT_NE(JoinScheme(p, angle, kAngle, &params), nullptr);
    const Ccmplx first = angle->GetPoint(0, 0);
    UpdateAngle(angle);
    EXPECT_EQ(angle->GetPoint(0, 0), first);
    EXPECT_TRUE(kindtest::Near(angle->GetPoint(2, 0), W({3, 3}), 1e-9 * (U() + GetParam().centre.Abs())));
}

// Runs each TEST_P of the class once for each of the four places.
INSTANTIATE_TEST_SUITE_P(Sizes, DerivedKindsTest, ::testing::ValuesIn(kDerivedPlaces));

} // namespace

namespace {

// These cases use plain coordinates near the origin and no table of places, so they run once.
class DegenerateAngleKindsTest : public ConstructionTest {};

TEST_F(DegenerateAngleKindsTest, ParallelLinesCoincidentPicksAndZeroLengthsBuildNothingOrStayPut)
{
    CMyObj* a = Figure(kSegment, {{-3, 1}, {3, 1}});
    CMyObj* b = Figure(kSegment, {{-3, 4}, {3, 4}});
    // Parallel at building time: the division waits at the origin.
    Picks({{a, 1}, {b, 1}});
    CMyObj* division = BuildAsTool(kAngleDivision2, kLine, {0, 2});
    ASSERT_NE(division, nullptr);
    // No earlier position exists to keep at this point, hence the origin; after the lines have met
    // once, the last good position is kept instead.
    EXPECT_EQ(division->GetPoint(0, 0), Ccmplx());
    Picks({{a, 1}, {b, 1}});
    CMyObj* measure = BuildAsTool(kAngle2Lines, kListObject, {0, 2});
    ASSERT_NE(measure, nullptr);
    Picks({{a, 1}, {b, 1}});
    EXPECT_NE(BuildAsTool(kArcMarkDep, kArcMark, {0, 2}), nullptr);
    // The lines turn and meet: the division and the measure come back.
    MovePoints(b, {{-3, -2}, {3, 4}});
    EXPECT_NEAR(division->GetPoint(0, 0).Distance({0, 1}), 0, 1e-9);
    double v = 0;
    ASSERT_TRUE(GetListDoubleValue(measure, &v));
    // The sign depends on the sense in which the lines are taken, so the size alone is compared.
    EXPECT_NEAR(std::fabs(v), kPi / 4, 1e-9);
    // Parallel again: both stay where they were.
    MovePoints(b, {{-3, 5}, {3, 5}});
    EXPECT_NEAR(division->GetPoint(0, 0).Distance({0, 1}), 0, 1e-9);
    ASSERT_TRUE(GetListDoubleValue(measure, &v));
    EXPECT_NEAR(std::fabs(v), kPi / 4, 1e-9);

    // The compasses refuse one point for vertex and side; the viewing arc
    // refuses A = B.
    CMyObj* angle = Figure(kAngle, {{2, 0}, {0, 0}, {0, 2}});
    CMyObj* p = Point({5, 5});
    // Picking p twice puts the vertex and the side's end, or A and B, on one place, which leaves
    // no direction to work from.
    Picks({{angle, 2}, {p, 1}, {p, 1}});
    EXPECT_EQ(Build(kAngleCompasses, kAngle), nullptr);
    Picks({{angle, 2}, {p, 1}, {p, 1}});
    EXPECT_EQ(Build(kArcViewing, kArc), nullptr);
    // An arrow on a side of no length, a gauge on a line of no length.
    CMyObj* dot = Figure(kSegment, {{1, 1}, {1, 1}});
    Picks({{dot, 1}});
    // With no length there is no direction either, yet these two tools must still give an object
    // and not refuse.
    EXPECT_NE(BuildAsTool(kArrowArc, kArrow, {1, 1}, kCtrlFlag), nullptr);
    Picks({{dot, 1}, {p, 1}});
    EXPECT_NE(BuildAsTool(kAngleGauge, kListObject, {1, 1}), nullptr);
    // Six points of which three coincide: the lines that exist, no more.
    std::vector<std::pair<CMyObj*, int>> picks;
    for (int i = 0; i < 6; ++i)
        picks.push_back({Point(i < 3 ? Ccmplx(1, 1) : Ccmplx(i, i * i)), 1});
    SetHideControlMaker([](const std::vector<CMyObj*>&, const CString&) { return true; });
    Picks(picks);
    EXPECT_NE(Build(kPascalLines, kLine), nullptr);
    // Taken out by hand, because this class adds no TearDown of its own to do it.
    SetHideControlMaker(nullptr);
}

} // namespace
