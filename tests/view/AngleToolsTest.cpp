// The angle tools of the "Γωνίες" menu and their neighbours, chosen as the
// user chooses them and driven by the mouse on a real view, at several sheet
// sizes and far from the origin: the results stand where the geometry says
// and follow their masters when these are dragged with the selection tool.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "ScaledToolTest.h"
#include "TestSupport.h"
#include "core/KindIds.h"
#include "core/Settings.h"
#include "core/SmallUtilities.h"
#include "core/CmplxAdvance.h"
#include "kinds/RoutineFrame.h"
#include "document/KorvalineDoc.h"
#include "figures/Angle.h"
#include "figures/ArcMark.h"
#include "objects/DepData.h"
#include "objects/GroupObj.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"
#include "textobjects/MyList.h"
#include "view/KorvalineView.h"
#include "view/ToolTable.h"

using namespace viewtest;

namespace {

constexpr int kAngleSelectTool = 3932;
constexpr int kAnglesMenu = 5926;
constexpr int kAngleSegmentTool = 3935;

// The signed measure at the vertex from the first to the second side.
double AngleMeasureOf(CMyObj* angle)
{
    // Point 1 of an angle is its vertex, and points 0 and 2 lie on its first and second side.
    // Exchanging the sides changes the sign of the measure.
    return OrientedAngle(angle->GetPoint(1, 0), angle->GetPoint(0, 0), angle->GetPoint(2, 0), true);
}

// a - b reduced to (-pi, pi].
double AngleToolGap(double a, double b) { return std::remainder(a - b, 2 * kPi); }

// The direction angle of the ray from a to b.
double RayDirection(const Ccmplx& a, const Ccmplx& b) { return std::atan2(b.y - a.y, b.x - a.x); }

// Runs the angle tools at one sheet place given by the test parameter. Tests state positions in
// units about the centre of that place, so the same figures serve at different scales and
// distances from the origin. The number of parts of a division is a global setting, which is saved
// before a test and restored after it, even when a failed ASSERT leaves the test early.
class AngleToolsTest : public ScaledToolTest, public ::testing::WithParamInterface<SheetPlace> {
protected:
    void SetUp() override
    {
        ScaledToolTest::SetUp();
        UseSheetPlace(GetParam());
        m_savedParts = s_angleDivisionParts;
    }
    void TearDown() override
    {
        s_angleDivisionParts = m_savedParts;
        ScaledToolTest::TearDown();
    }

    // Compares by pointer with an earlier list of the objects and keeps the order of the drawing.
    // A negative kind accepts any object; naming a kind leaves out the points that a tool may
    // create along with its result.
    std::vector<CMyObj*> MadeSince(const std::vector<CMyObj*>& before, int kind = -1) const
    {
        const std::set<CMyObj*> old(before.begin(), before.end());
        std::vector<CMyObj*> out;
        for (CMyObj* obj : Objects())
            if (old.count(obj) == 0 && (kind < 0 || obj->m_kind == kind))
                out.push_back(obj);
        return out;
    }

    // An angle drawn with the angle tool: the first side from a to the
    // vertex b, then the second side's point c.
    CMyObj* DrawAngle(const Ccmplx& a, const Ccmplx& b, const Ccmplx& c)
    {
        const std::vector<CMyObj*> before = Objects();
        ChooseFromMenu(kAnglesMenu, 3937);
        DragUnits(a, b);
        // A drag that ends where it began: a press and a release on the second side's point.
        DragUnits(c, c);
        const std::vector<CMyObj*> made = MadeSince(before, kAngle);
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. A failure
        // comes back as null when nothing was made, so callers assert on the pointer before they
        // use it.
        EXPECT_EQ(made.size(), 1u);
        return made.empty() ? nullptr : made[0];
    }
    CMyObj* DrawSegment(const Ccmplx& a, const Ccmplx& b)
    {
        const std::vector<CMyObj*> before = Objects();
        ChooseFromMenu(5924, kAngleSegmentTool);
        DragUnits(a, b);
        const std::vector<CMyObj*> made = MadeSince(before, kSegment);
        EXPECT_EQ(made.size(), 1u);
        return made.empty() ? nullptr : made[0];
    }
    void DrawPoint(const Ccmplx& at)
    {
        ChooseFromMenu(5922, 3933);
        ClickUnits(at);
    }
    // A point of an object dragged with the selection tool.
    void DragPoint(const Ccmplx& from, const Ccmplx& to, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        // The tool must really change, or the drag below would draw with the last tool. A failure
        // here leaves this helper but not the test that called it.
        ASSERT_EQ(SelectToolForCommand(kAngleSelectTool, false), 1);
        DragUnits(from, to, keys);
    }
    double Tol() const { return 1e-9 * (1 + m_place.centre.Abs() / m_place.unit); }

    int m_savedParts = 2;
};

// The members of a division's result in order (the object itself when it
// is no group).
std::vector<CMyObj*> DivisionParts(CMyObj* result)
{
    // The order of the members matters: ExpectCutsOfAngle takes the first one for the cut nearest
    // the first side. A null result gives an empty list, which then fails on the count.
    std::vector<CMyObj*> out;
    if (CGroupObj* group = AsGroup(result)) {
        for (POSITION pos = group->m_members.GetHeadPosition(); pos != nullptr;)
            out.push_back(group->m_members.GetNext(pos));
    } else if (result != nullptr) {
        out.push_back(result);
    }
    return out;
}

// Each cut k of n starts at the vertex at k/n of the angle from its first side.
void ExpectCutsOfAngle(CMyObj* angle, const std::vector<CMyObj*>& cuts, int n, double tol)
{
    // Dividing into n parts takes n - 1 cuts. The check stops here on a wrong count, since the
    // loop below indexes cuts up to n - 2.
    ASSERT_EQ(static_cast<int>(cuts.size()), n - 1);
    const Ccmplx v = angle->GetPoint(1, 0);
    const double a = AngleMeasureOf(angle);
    const double first = RayDirection(v, angle->GetPoint(0, 0));
    for (int k = 1; k < n; ++k) {
        SCOPED_TRACE(k);
        CMyObj* cut = cuts[k - 1];
        EXPECT_LT(cut->GetPoint(0, 0).Distance(v), tol);
        // The measure a is signed, so the cuts turn the right way for either sense of the angle.
        // With a at 80 degrees and n = 4 they lie 20, 40 and 60 degrees from the first side. The
        // gap is reduced by whole turns, because directions from atan2 jump at 180 degrees.
        EXPECT_NEAR(AngleToolGap(RayDirection(v, cut->GetPoint(1, 0)), first + a * k / n), 0, 1e-9);
    }
}

TEST_P(AngleToolsTest, TheDivisionBisectsByDefaultAndCutsInQuartersWithF4)
{
    // Two angles, so that no earlier result lies on the vertex picked.
    CMyObj* halved = DrawAngle({-1, 1}, {-8, 0}, {-4, 7});
    CMyObj* quartered = DrawAngle({8, -1}, {2, -4}, {5, 4});
    ASSERT_NE(halved, nullptr);
    ASSERT_NE(quartered, nullptr);
    const double tol = L(1e-6);

    // No kind is asked for in this first division, so the single new object shows that cutting in
    // two gives a bare line, with no group around it.
    std::vector<CMyObj*> before = Objects();
    ChooseFromMenu(kAnglesMenu, 3606);
    ClickUnits({-8, 0});
    std::vector<CMyObj*> made = MadeSince(before);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->m_kind, kLine);
    ExpectCutsOfAngle(halved, made, 2, tol);
    // Kept apart because made is used again for the second division, while the bisector is checked
    // once more after the drags.
    CMyObj* bisector = made[0];

    before = Objects();
    // F4 is held from the choice of the tool until after the click.
    HoldKeys({FunctionKeyCode(4)});
    ChooseFromMenu(kAnglesMenu, 3606);
    ClickUnits({2, -4});
    HoldKeys({});
    made = MadeSince(before, kGroup);
    ASSERT_EQ(made.size(), 1u);
    const std::vector<CMyObj*> quarters = DivisionParts(made[0]);
    ExpectCutsOfAngle(quartered, quarters, 4, tol);

    // The second sides turned: both follow.
    DragPoint({-4, 7}, {-9, 6});
    DragPoint({5, 4}, {-1, 3});
    // Makes sure that the drag took hold. Had the angle stayed as it was, the checks below would
    // pass without showing that the cuts follow.
    EXPECT_GT(quartered->GetPoint(2, 0).Distance(W({5, 4})), L(1));
    ExpectCutsOfAngle(halved, {bisector}, 2, tol);
    ExpectCutsOfAngle(quartered, quarters, 4, tol);

    // From here on the objects are just counted by kind. The pointers taken above belong to the
    // drawing before the reload and are not used again.
    SaveAndReload();
    int lines = 0;
    int groups = 0;
    for (CMyObj* obj : Objects()) {
        lines += obj->m_kind == kLine ? 1 : 0;
        groups += obj->m_kind == kGroup ? 1 : 0;
    }
    // The bisector and the group's three members.
    EXPECT_EQ(lines, 4);
    EXPECT_EQ(groups, 1);
}

// The settings 1, 0 and -3 must each still give two parts, that is one cut along the bisector.
TEST_P(AngleToolsTest, ADivisionNeverTakesFewerThanTwoParts)
{
    const int settings[] = {1, 0, -3};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(settings[k]);
        // The vertices are (-8, -3), (-2, -1) and (4, 1), so a click on one of them does not meet
        // the angle or the bisector of an earlier round.
        const Ccmplx o(-8 + 6 * k, -3 + 2 * k);
        CMyObj* angle = DrawAngle(o + Ccmplx(4, 0), o, o + Ccmplx(1, 5));
        ASSERT_NE(angle, nullptr);
        s_angleDivisionParts = settings[k];
        const std::vector<CMyObj*> before = Objects();
        ChooseFromMenu(kAnglesMenu, 3606);
        ClickUnits(o);
        const std::vector<CMyObj*> made = MadeSince(before);
        ASSERT_EQ(made.size(), 1u);
        ExpectCutsOfAngle(angle, made, 2, L(1e-6));
    }
}

// The first line is y = 1 and the second runs through the origin in the direction (5, 7), so they
// cross at (5/7, 1). The four clicks fall one into each of the four angles there, and the tool
// must choose the angle from the second click.
TEST_P(AngleToolsTest, EachOfTheFourAnglesOfTwoLinesIsBisectedWhereTheClickLies)
{
    CMyObj* first = DrawSegment({-8, 1}, {8, 1});
    CMyObj* second = DrawSegment({-5, -7}, {5, 7});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Unit vectors along both lines, taken from the segments as they were really drawn, so that
    // snapping of the end points to pixels does not spoil the comparison.
    const Ccmplx uA = (1 / first->GetPoint(0, 0).Distance(first->GetPoint(1, 0))) * (first->GetPoint(1, 0) - first->GetPoint(0, 0));
    const Ccmplx uB =
        (1 / second->GetPoint(0, 0).Distance(second->GetPoint(1, 0))) * (second->GetPoint(1, 0) - second->GetPoint(0, 0));
    // Clicks on the second line, a pixel and a half to either side of it,
    // on either of its rays from the crossing.
    const Ccmplx normal = (1 / std::sqrt(74.0)) * Ccmplx(-5, 7);
    for (double along : {1.0, -1.0})
        for (double side : {0.15, -0.15}) {
            SCOPED_TRACE(::testing::Message() << along << " " << side);
            // The click lies 4 units from the crossing along the second line, then a little to one
            // side. For along = 1 the point before that shift is about (3.04, 4.26).
            const Ccmplx click = Ccmplx(5 / 7.0, 1) + (along * 4.0 / std::sqrt(74.0)) * Ccmplx(5, 7) + side * normal;
            const std::vector<CMyObj*> before = Objects();
            HoldKeys({kVirtualKeyF3});
            ChooseFromMenu(kAnglesMenu, 3607);
            // F3 counts at the moment the tool is chosen, so it is released before the clicks.
            HoldKeys({});
            ClickUnits({0, 1});
            ClickUnits(click);
            const std::vector<CMyObj*> made = MadeSince(before);
            ASSERT_EQ(made.size(), 1u);
            EXPECT_EQ(made[0]->m_kind, kHalfLine);
            const Ccmplx v = made[0]->GetPoint(0, 0);
            // Worked out apart: the rays of the angle holding the click.
            const Ccmplx toClick = Snapped(click) - v;
            // Picks the ray of the second line that points towards the click.
            const double sB = Dot(toClick, uB) > 0 ? 1 : -1;
            // Picks the ray of the first line on the click's side of the second line. The two
            // cross products have the same sign when the click and uA lie on the same side, and
            // then uA is taken as it stands; otherwise it is reversed.
            const double sA = Cross(uB, toClick) * Cross(uB, uA) > 0 ? 1 : -1;
            // The sum of two unit vectors halves the angle between them, so its direction is that
            // of the expected bisector.
            const Ccmplx expected = sA * uA + sB * uB;
            EXPECT_NEAR(AngleToolGap(RayDirection(v, made[0]->GetPoint(1, 0)), std::atan2(expected.y, expected.x)), 0, 1e-9);
            EXPECT_LT(v.Distance(W({5 / 7.0, 1})), L(1e-6));
        }
}

TEST_P(AngleToolsTest, TheRelatedAngleFollowsItsKeys)
{
    CMyObj* angle = DrawAngle({6, 0}, {0, 0}, {3, 5});
    ASSERT_NE(angle, nullptr);
    const double a = AngleMeasureOf(angle);
    const Ccmplx v = angle->GetPoint(1, 0);
    struct Case {
        std::set<int> keys;
        double measure;
        bool opposite; // the first side runs opposite to the source's
    };
    const Case cases[] = {
        {{}, kPi - a, false},
        {{FunctionKeyCode(2)}, kPi / 2 - a, false},
        {{FunctionKeyCode(3)}, a, true},
        {{FunctionKeyCode(4)}, a / 2, false},
        {{FunctionKeyCode(5)}, 2 * a, false},
        {{FunctionKeyCode(6)}, a, false},
        {{FunctionKeyCode(2), FunctionKeyCode(5)}, 2 * a, false},
    };
    std::vector<CMyObj*> related;
    for (const Case& c : cases) {
        SCOPED_TRACE(related.size());
        const std::vector<CMyObj*> before = Objects();
        ChooseFromMenu(kAnglesMenu, 3604);
        // The keys are pressed after the tool is chosen, so here it is the click that reads them.
        HoldKeys(c.keys);
        ClickUnits({0, 0});
        HoldKeys({});
        const std::vector<CMyObj*> made = MadeSince(before, kAngle);
        ASSERT_EQ(made.size(), 1u);
        // Every related angle shares the vertex: the one picked is the source.
        const CDepData* record = ::RecordOf(made[0]);
        ASSERT_NE(record, nullptr);
        // Results pile up on the same vertex, and a click there could pick an earlier one. The
        // later measures are worked out from the source, so it must be the first master.
        ASSERT_EQ(record->m_masters.GetHead(), angle);
        EXPECT_LT(made[0]->GetPoint(1, 0).Distance(v), L(1e-9));
        EXPECT_NEAR(AngleToolGap(AngleMeasureOf(made[0]), c.measure), 0, 1e-9);
        // The opposite angle has the same measure as the plain copy made with F6, so only the
        // direction of its first side tells them apart.
        if (c.opposite) {
            EXPECT_NEAR(AngleToolGap(RayDirection(v, made[0]->GetPoint(0, 0)), RayDirection(v, angle->GetPoint(0, 0)) + kPi), 0,
                        1e-9);
        }
        related.push_back(made[0]);
    }
    // The source opened wider: every relation follows.
    DragPoint({3, 5}, {-1, 5});
    // The source opens from about 59 to 101 degrees. Its double, about 203, is then past a half
    // turn and is measured as about -157, which is why it is compared through AngleToolGap.
    const double b = AngleMeasureOf(angle);
    EXPECT_GT(b, a + 0.3);
    EXPECT_NEAR(AngleToolGap(AngleMeasureOf(related[0]), kPi - b), 0, 1e-9);
    EXPECT_NEAR(AngleToolGap(AngleMeasureOf(related[4]), 2 * b), 0, 1e-9);
    SaveAndReload();
    int angles = 0;
    for (CMyObj* obj : Objects())
        angles += obj->m_kind == kAngle ? 1 : 0;
    // The source and its seven related angles.
    EXPECT_EQ(angles, 8);
}

// With F3 held the tool makes an angle of 60 degrees, and Ctrl during the drag turns it the other
// way. The stored opening and the one measured from the points are checked separately, since
// either could be wrong alone.
TEST_P(AngleToolsTest, TheFixedAngleKeepsItsPresetOpeningWhicheverPointIsDragged)
{
    for (const bool ctrl : {false, true}) {
        SCOPED_TRACE(ctrl);
        const std::vector<CMyObj*> before = Objects();
        ChooseFromMenu(kAnglesMenu, 3603);
        HoldKeys({kVirtualKeyF3});
        const Ccmplx at = ctrl ? Ccmplx(-6, -6) : Ccmplx(2, 2);
        DragUnits(at, at + Ccmplx(5, 1), ctrl ? Qt::ControlModifier : Qt::NoModifier);
        HoldKeys({});
        const std::vector<CMyObj*> made = MadeSince(before, kFixAngle);
        ASSERT_EQ(made.size(), 1u);
        auto* fixed = static_cast<CAngleFixed*>(made[0]);
        const double theta = ctrl ? -kPi / 3 : kPi / 3;
        EXPECT_DOUBLE_EQ(fixed->m_fixedAngle, theta);
        EXPECT_NEAR(AngleToolGap(AngleMeasureOf(fixed), theta), 0, 1e-9);
        // The sides must have a real length, for the measure of a collapsed angle would say
        // nothing.
        EXPECT_GT(fixed->GetPoint(1, 0).Distance(fixed->GetPoint(0, 0)), L(1));
        // Its vertex dragged away: the opening stays.
        const Ccmplx vertexUnits = (1 / m_place.unit) * (fixed->GetPoint(1, 0) - m_place.centre);
        // The vertex was placed by the tool, so its position is first turned back from world
        // coordinates into the units that DragPoint expects.
        DragPoint(vertexUnits, vertexUnits + Ccmplx(-2, 3));
        EXPECT_NEAR(AngleToolGap(AngleMeasureOf(fixed), theta), 0, 1e-9);
    }
}

// The clicks give the source's vertex, the new vertex and a point on the new first side, in that
// order. Shift on the last click reverses the sign of the carried angle. The two target points are
// drawn beforehand so that the tool finds something to pick.
TEST_P(AngleToolsTest, TheCompassesCarryTheAngleOverAndShiftMirrorsIt)
{
    CMyObj* angle = DrawAngle({6, 0}, {0, 0}, {2, 6});
    ASSERT_NE(angle, nullptr);
    DrawPoint({-6, -6});
    DrawPoint({-2, -7});
    for (const bool shift : {false, true}) {
        SCOPED_TRACE(shift);
        const std::vector<CMyObj*> before = Objects();
        ChooseFromMenu(kAnglesMenu, 3602);
        ClickUnits({0, 0});
        ClickUnits({-6, -6});
        ClickUnits({-2, -7}, shift ? Qt::ShiftModifier : Qt::NoModifier);
        std::vector<CMyObj*> made = MadeSince(before, kAngle);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_NEAR(AngleToolGap(AngleMeasureOf(made[0]), shift ? -AngleMeasureOf(angle) : AngleMeasureOf(angle)), 0, 1e-9);
        EXPECT_LT(made[0]->GetPoint(1, 0).Distance(Snapped({-6, -6})), L(1e-6));
        // The first side must aim at the third point as snapped to the pixel grid, because that is
        // where the drawn point stands.
        EXPECT_NEAR(AngleToolGap(RayDirection(made[0]->GetPoint(1, 0), made[0]->GetPoint(0, 0)),
                             RayDirection(Snapped({-6, -6}), Snapped({-2, -7}))), 0, 1e-9);
    }
}

// Runs each TEST_P above once for every entry of kSheetPlaces.
INSTANTIATE_TEST_SUITE_P(Places, AngleToolsTest, ::testing::ValuesIn(kSheetPlaces));

} // namespace

namespace {

// Calls the view's double-click handler directly, without a window or Qt events. Number puts a
// constant into the drawing, and DoubleClick aims at the middle of its screen box with the given
// mouse flags; other keys are held through HoldKeys.
class NumberDoubleClickTest : public viewtest::MouseToolTest {
protected:
    CMyList* Number(double v, bool degrees, const Ccmplx& at = Ccmplx(-5, 5))
    {
        auto* list = dynamic_cast<CMyList*>(CreateObjectOfKind(kListObject, &at, 0));
        EXPECT_NE(list, nullptr);
        list->m_listKind = kConstant;
        list->m_dms = degrees ? 1 : 0;
        list->m_text = "a = ";
        list->SetValue(v);
        AddToDocument(list);
        // A box of its own size, whatever text measurer an earlier test left.
        list->SetBoxSize(1.0, 0.5);
        return list;
    }
    void DoubleClick(CMyObj* obj, UINT flags)
    {
        // The box in this drawing's mapping, whatever an earlier drawing left.
        m_doc->ActivateSheet();
        obj->RecalcExtent();
        CRect r(0, 0, 0, 0);
        obj->GetScreenRect(&r);
        m_view.OnLButtonDblClk(flags, CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    }
};

// The value is in radians even when the number is shown in degrees, so 1.0 must give an angle of
// 1.0 and not of one degree. The negative value afterwards also reverses the sense of the angle.
TEST_F(NumberDoubleClickTest, ShiftMakesTheAngleOfANumberInDegreesAndTheAngleFollowsIt)
{
    CMyList* number = Number(1.0, true);
    DoubleClick(number, kMouseShift);
    CMyObj* angle = nullptr;
    for (CMyObj* obj : Objects())
        if (obj->m_kind == kAngle)
            angle = obj;
    ASSERT_NE(angle, nullptr);
    EXPECT_NEAR(AngleMeasureOf(angle), 1.0, 1e-12);
    const CDepData* record = ::RecordOf(angle);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_depKind, kNumToAngle);
    number->SetValue(-2.5);
    CRect dirty;
    // Setting the value does not by itself move the angle in this test; the update of the scheme
    // carries the change to what depends on the number.
    number->m_scheme->UpdateAll(&dirty);
    EXPECT_NEAR(AngleMeasureOf(angle), -2.5, 1e-12);
}

TEST_F(NumberDoubleClickTest, F2AndF4PutAPointOnTheAxesAndANumberInDecimalsGivesASegment)
{
    struct Case {
        std::set<int> keys;
        UINT flags;
        int kind;
    };
    const Case cases[] = {
        {{FunctionKeyCode(2)}, 0, kPoint},
        {{FunctionKeyCode(4)}, 0, kPoint},
        {{}, kMouseShift, kSegment},
    };
    double row = 6;
    for (const Case& c : cases) {
        CMyList* number = Number(3.0, false, Ccmplx(-7, row));
        // The numbers stand at heights 6, 2 and -2, far enough apart for a double click to meet
        // the one just made.
        row -= 4;
        const std::vector<CMyObj*> before = Objects();
        HoldKeys(c.keys);
        DoubleClick(number, c.flags);
        HoldKeys({});
        // Counts new objects of the expected kind alone, so others made along with the result do
        // not disturb the check.
        int made = 0;
        for (CMyObj* obj : Objects())
            if (std::find(before.begin(), before.end(), obj) == before.end() && obj->m_kind == c.kind)
                ++made;
        EXPECT_EQ(made, 1) << c.kind;
    }
}

// F5 switches a number between decimals and degrees; a table, which holds
// no single number, keeps its values and their text.
TEST_F(NumberDoubleClickTest, F5SwitchesANumberToDegreesButLeavesATableAlone)
{
    CMyList* number = Number(1.0, false, Ccmplx(-7, 6));
    HoldKeys({FunctionKeyCode(5)});
    DoubleClick(number, 0);
    HoldKeys({});
    EXPECT_EQ(number->m_dms, 1);
    // Only the way of showing changes: the stored value is still 1.0 and is not converted to 57.3.
    EXPECT_NEAR(number->m_values[0].GetReal(), 1.0, 1e-15);

    // Starts as a number and is then made into a table by replacing its kind, its values and their
    // text. The box is set again for the three values, since DoubleClick aims by it.
    CMyList* table = Number(0.0, false, Ccmplx(-7, -2));
    table->m_listKind = 0;
    table->m_valueKind = kInteger;
    table->m_values.RemoveAll();
    for (int v : {1, 2, 3})
        table->m_values.Add(CVnt(v));
    table->m_valueText = " 1";
    table->SetBoxSize(1.0, 1.5);
    HoldKeys({FunctionKeyCode(5)});
    DoubleClick(table, 0);
    HoldKeys({});
    EXPECT_EQ(table->m_dms, 0);
    EXPECT_EQ(table->m_valueKind, kInteger);
    EXPECT_EQ(table->m_valueText, CString(" 1"));
    ASSERT_EQ(table->m_values.GetSize(), 3);
    // The type is checked as well as the value, because a conversion to real numbers would leave
    // 1, 2 and 3 looking the same.
    EXPECT_EQ(table->m_values[0].GetType(), vntInt);
    EXPECT_EQ(table->m_values[2].GetInt(), 3);
}

} // namespace
