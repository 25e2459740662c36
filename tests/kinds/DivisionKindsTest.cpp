// Division, ratio and harmonic points built from the tool's picks: the
// counts and ratios the held keys choose, the points that follow their
// masters, and the points that have no finite place staying where they
// were, suppressed, until they have one again.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "ConstructionTest.h"
#include "core/KindIds.h"
#include "core/Settings.h"
#include "kinds/DivisionRatio.h"
#include "objects/DepData.h"
#include "objects/GroupObj.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "platform/KeyState.h"
#include "support/ProgramGlobals.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"
#include "view/StageCallbacks.h"

namespace {

using kindtest::Near;


// F1 is 112; Fn is 111 + n.
int FunctionKeyCode(int n) { return 111 + n; }

// Shared by the tests of this class through the plain function below, and emptied in SetUp, so
// that no key stays down from one test to the next.
std::set<int> s_heldInDivisionKinds;
bool HeldKeyInDivisionKinds(int key) { return s_heldInDivisionKinds.count(key) > 0; }

class DivisionKindsTest : public kindtest::ConstructionTest {
protected:
    void SetUp() override
    {
        ConstructionTest::SetUp();
        s_heldInDivisionKinds.clear();
        SetKeyStateSource(&HeldKeyInDivisionKinds);
    }
    void TearDown() override
    {
        // Removed before the base tears down, so the program no longer asks this class's function
        // for keys.
        SetKeyStateSource(nullptr);
        ConstructionTest::TearDown();
    }
    void Hold(std::initializer_list<int> functionKeys)
    {
        // The whole set is replaced, Control included, so a test that wants Control as well has to
        // add it after this call. An empty list releases everything.
        s_heldInDivisionKinds.clear();
        for (int n : functionKeys)
            s_heldInDivisionKinds.insert(FunctionKeyCode(n));
    }
    void Move(CMyObj* obj, int i, const Ccmplx& p)
    {
        // The order matters: the point is set, then the extent, and the dependents are recomputed
        // last, from the finished master. An object without a scheme has no dependents to tell.
        obj->SetPoint(i, p);
        obj->RecalcExtent();
        CRect dirty;
        if (obj->m_scheme != nullptr)
            obj->m_scheme->UpdateDependents(&dirty, obj);
    }
    void SetValue(CMyObj* list, double v)
    {
        // Writes the value in place and then updates what depends on it. The object must be a
        // CMyList with at least one value and already have a scheme, as neither is checked.
        dynamic_cast<CMyList*>(list)->m_values[0] = CVnt(v);
        CRect dirty;
        list->m_scheme->UpdateDependents(&dirty, list);
    }
    // Takes the first point of each member, in the group's own order, so the tests can compare by
    // index.
    std::vector<Ccmplx> MemberPoints(CMyObj* group)
    {
        std::vector<Ccmplx> out;
        for (CMyObj* member : ObjectListToVector(Group(group)->m_members))
            out.push_back(member->GetPoint(0, 0));
        return out;
    }
    kvltest::ProgramGlobalsGuard m_globals;
};

TEST_F(DivisionKindsTest, HeldFunctionKeysChooseTheNumberOfEqualParts)
{
    const struct {
        const char* name;
        int kind;
        std::vector<Ccmplx> pts;
        int flags;
        // Five parts give different counts by carrier. A segment has 4 inner points; a circle has
        // 5, from its own point on in steps of 0.4 pi; a line gets 6, from its first point on in
        // steps of its two points' distance. Ctrl makes the line's steps run backwards.
        std::vector<Ccmplx> expected;
    } cases[] = {
        {"segment", kSegment, {{0, 0}, {5, 0}}, 0, {{1, 0}, {2, 0}, {3, 0}, {4, 0}}},
        {"circle", kCircle, {{0, 0}, {1, 0}}, 0,
         {{1, 0}, {std::cos(0.4 * M_PI), std::sin(0.4 * M_PI)}, {std::cos(0.8 * M_PI), std::sin(0.8 * M_PI)},
          {std::cos(1.2 * M_PI), std::sin(1.2 * M_PI)}, {std::cos(1.6 * M_PI), std::sin(1.6 * M_PI)}}},
        {"line", kLine, {{1, 1}, {2, 1}}, 0, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}},
        {"line, Ctrl", kLine, {{1, 1}, {2, 1}}, kCtrlFlag, {{1, 1}, {0, 1}, {-1, 1}, {-2, 1}, {-3, 1}, {-4, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CMyObj* carrier = Figure(c.kind, c.pts);
        Picks({{carrier, 1}});
        Hold({5});
        // Control is given both as a held key and as a flag, as in a real click, and comes after
        // Hold, which would have cleared it.
        if ((c.flags & kCtrlFlag) != 0)
            s_heldInDivisionKinds.insert(kVirtualKeyControl);
        CMyObj* group = Build(kDivideSeg, kPoint, Ccmplx(), c.flags);
        ASSERT_NE(group, nullptr);
        const std::vector<Ccmplx> got = MemberPoints(group);
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_TRUE(Near(got[i], c.expected[i])) << i;
    }
}

TEST_F(DivisionKindsTest, WithoutAKeyTheSettingCountsAndWithCtrlEverySideIsDivided)
{
    CMyObj* segment = Figure(kSegment, {{0, 0}, {3, 0}});
    Picks({{segment, 1}});
    CMyObj* group = Build(kDivideSeg, kPoint);
    ASSERT_NE(group, nullptr);
    // Two inner points mean three parts, the setting's value while no function key is held.
    EXPECT_EQ(MemberPoints(group).size(), 2u);
    Move(segment, 1, {0, 6});
    // The second of three parts ends at 2/3 of the side: 6 * 2 / 3 = 4.
    EXPECT_TRUE(Near(MemberPoints(group)[1], {0, 4}));

    s_sideDivisionParts = 4;
    CMyObj* triangle = Figure(kTriangle, {{0, 0}, {4, 0}, {0, 4}});
    Picks({{triangle, 1}});
    s_heldInDivisionKinds = {kVirtualKeyControl};
    const int before = ObjectCount();
    CMyObj* last = Build(kDivideSeg, kPoint, Ccmplx(), kCtrlFlag);
    ASSERT_NE(last, nullptr);
    int groups = 0;
    for (CMyObj* obj : ObjectListToVector(m_doc->m_objects))
        if (obj->m_kind == kGroup && Record(obj) != nullptr && Record(obj)->m_depKind == kDivideSeg &&
            Record(obj)->m_masters.GetHead() == triangle)
            ++groups;
    EXPECT_EQ(groups, 3);
    EXPECT_GT(ObjectCount(), before);
    // The last side runs from the third vertex back to the first.
    EXPECT_TRUE(Near(MemberPoints(last)[0], {0, 3}));
}

TEST_F(DivisionKindsTest, TheRatioOfASideFollowsTheFunctionKeysInTheirOrder)
{
    const double golden = 0.6180339887498949;
    // t is the place on the side, 0 at its start and 1 at its end. The last row fixes the order:
    // F5 gives 2, Shift makes it -2, F4 takes 1 - (-2) = 3, and F6 reads that as a division ratio,
    // 3 / (3 - 1) = 3/2. In the row with F2 and F5, F2 wins.
    const struct {
        std::vector<int> keys;
        int flags;
        double t;
    } cases[] = {
        {{}, 0, 0.5},
        {{3}, 0, golden},
        {{5}, 0, 2.0},
        {{7}, 0, -1.0},
        {{2, 5}, 0, 0.5},
        {{}, kShiftFlag, -0.5},
        {{5, 4}, 0, -1.0},
        {{5, 6}, 0, 2.0},
        {{4, 6}, 0, -1.0},
        {{5, 4, 6}, kShiftFlag, 3.0 / 2.0},
    };
    for (const auto& c : cases) {
        s_heldInDivisionKinds.clear();
        for (int n : c.keys)
            s_heldInDivisionKinds.insert(FunctionKeyCode(n));
        EXPECT_NEAR(RatioParameterFromKeys(c.flags), c.t, 1e-12) << c.keys.size() << " " << c.flags;
    }
    // With no key held the setting supplies t. It is put back to 0.5 at the end, the value the
    // first row of the table relies on.
    s_sideDivisionRatio.m_value = 0.25;
    s_heldInDivisionKinds.clear();
    EXPECT_NEAR(RatioParameterFromKeys(0), 0.25, 1e-12);
    s_sideDivisionRatio.m_value = 0.5;
}

TEST_F(DivisionKindsTest, RatioPointsFollowTheirSideOrTheirTwoPoints)
{
    CMyObj* segment = Figure(kSegment, {{0, 0}, {4, 0}});
    Picks({{segment, 1}});
    Hold({3});
    CMyObj* point = Build(kRatio, kPoint);
    ASSERT_NE(point, nullptr);
    EXPECT_TRUE(Near(point->GetPoint(0, 0), {4 * 0.6180339887498949, 0}));
    Move(segment, 1, {0, 4});
    EXPECT_TRUE(Near(point->GetPoint(0, 0), {0, 4 * 0.6180339887498949}));

    // The ratio tool's two-point form, as start-up binds it.
    ASSERT_EQ(GetRatioTwoPointsBuild(), &BuildRatioTwoPoints);
    CMyObj* a = Point({1, 1});
    CMyObj* b = Point({3, 5});
    Picks({{a, 1}, {b, 1}});
    Hold({});
    CMyObj* between = GetRatioTwoPointsBuild()(kRatio, nullptr, 0);
    ASSERT_NE(between, nullptr);
    EXPECT_TRUE(Near(between->GetPoint(0, 0), {2, 3}));
    // No function key was held, so t is 0.5 and the point stays midway: (1, 1) and (5, 1) give (3,
    // 1).
    Move(b, 0, {5, 1});
    EXPECT_TRUE(Near(between->GetPoint(0, 0), {3, 1}));

    CMyObj* square = Figure(kQuadrangle, {{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    s_heldInDivisionKinds = {kVirtualKeyControl};
    const int before = ObjectCount();
    EXPECT_NE(BuildRatioOnSide(square, 1, Ccmplx()), nullptr);
    // With Control down one call makes a point for each of the four sides, not just for the side
    // it was asked for.
    EXPECT_EQ(ObjectCount(), before + 4);
}

TEST_F(DivisionKindsTest, RatiosWithoutAFinitePointKeepThePointSuppressedWhereItWas)
{
    // t = 1 read as a division ratio (F6) has no finite point.
    s_sideDivisionRatio.m_value = 1.0;
    CMyObj* segment = Figure(kSegment, {{0, 0}, {4, 0}});
    Picks({{segment, 1}});
    Hold({6});
    CMyObj* none = Build(kRatio, kPoint, Ccmplx(9, 9));
    // Put back before the assertions, so a failing one can't leave the test early with the setting
    // still at 1.
    s_sideDivisionRatio.m_value = 0.5;
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->IsSuppressed());
    // The point exists although it has no place, and its coordinates must not be infinite or NaN,
    // since other objects may go on reading them.
    EXPECT_TRUE(std::isfinite(none->GetPoint(0, 0).x));

    // r = 1 from a number: suppressed until the number changes.
    CMyObj* r = Value(1.0);
    Picks({{r, 1}, {segment, 1}});
    Hold({});
    CMyObj* divided = Build(kRatio1, kPoint, Ccmplx(9, 9));
    ASSERT_NE(divided, nullptr);
    EXPECT_TRUE(divided->IsSuppressed());
    const Ccmplx kept = divided->GetPoint(0, 0);
    EXPECT_TRUE(std::isfinite(kept.x) && std::isfinite(kept.y));
    // For ratio r the place is r / (r - 1) of the side: -1 gives 1/2, the midpoint (2, 0). Setting
    // 1 again keeps that point and suppresses it.
    SetValue(r, -1.0);
    EXPECT_FALSE(divided->IsSuppressed());
    EXPECT_TRUE(Near(divided->GetPoint(0, 0), {2, 0}));
    SetValue(r, 1.0);
    EXPECT_TRUE(divided->IsSuppressed());
    EXPECT_TRUE(Near(divided->GetPoint(0, 0), {2, 0}));

    // Three sides: C divided in the ratio of the lengths of A and B.
    CMyObj* sa = Figure(kSegment, {{0, 5}, {1, 5}});
    CMyObj* sb = Figure(kSegment, {{0, 6}, {3, 6}});
    CMyObj* sc = Figure(kSegment, {{0, 0}, {8, 0}});
    Picks({{sa, 1}, {sb, 1}, {sc, 1}});
    CMyObj* inner = Build(kRatio2, kPoint);
    ASSERT_NE(inner, nullptr);
    // The lengths are 1 and 3, so C is divided 1 : 3 and the point lies at 8 * 1 / 4 = 2.
    EXPECT_TRUE(Near(inner->GetPoint(0, 0), {2, 0}));
    Move(sb, 1, {1, 6}); // equal lengths: the external point is at infinity
    CMyObj* outer = Build(kRatio2, kPoint, Ccmplx(), kShiftFlag);
    ASSERT_NE(outer, nullptr);
    EXPECT_TRUE(outer->IsSuppressed());
    // Equal lengths harm the external point alone; the internal one just moves to the midpoint, 8
    // / 2 = 4.
    EXPECT_TRUE(Near(inner->GetPoint(0, 0), {4, 0}));
}

TEST_F(DivisionKindsTest, HarmonicPointsAndTheirPointAtInfinity)
{
    CMyObj* a = Point({0, 0});
    CMyObj* b = Point({2, 0});
    CMyObj* c = Point({0.5, 0});
    CMyObj* k = Value(-1.0);
    const struct {
        const char* name;
        std::vector<std::pair<CMyObj*, int>> picks;
    } cases[] = {
        {"harmonic", {{a, 1}, {b, 1}, {c, 1}}},
        {"cross ratio -1", {{k, 1}, {a, 1}, {b, 1}, {c, 1}}},
    };
    std::vector<CMyObj*> made;
    for (const auto& cs : cases) {
        SCOPED_TRACE(cs.name);
        Picks(cs.picks);
        CMyObj* d = Build(kHarmonic, kPoint);
        ASSERT_NE(d, nullptr);
        // C divides AB in 0.5 / -1.5 = -1/3, so D must divide it in 1/3: -1 / -3. Giving the cross
        // ratio -1 as a number must lead to the same point.
        EXPECT_TRUE(Near(d->GetPoint(0, 0), {-1, 0}));
        made.push_back(d);
    }
    Move(c, 0, {1, 0}); // the midpoint: the fourth point is at infinity
    for (CMyObj* d : made) {
        EXPECT_TRUE(d->IsSuppressed());
        EXPECT_TRUE(Near(d->GetPoint(0, 0), {-1, 0}));
    }
    // C returns to its first place, so both points must come back on their own at (-1, 0).
    Move(c, 0, {0.5, 0});
    for (CMyObj* d : made) {
        EXPECT_FALSE(d->IsSuppressed());
        EXPECT_TRUE(Near(d->GetPoint(0, 0), {-1, 0}));
    }
    // Two picks of one place are refused.
    Picks({{a, 1}, {a, 1}, {c, 1}});
    EXPECT_EQ(Build(kHarmonic, kPoint), nullptr);
}

TEST_F(DivisionKindsTest, ThePairHarmonicToTwoPairs)
{
    CMyObj* a = Point({0, 0});
    CMyObj* b = Point({1, 0});
    CMyObj* c = Point({2, 0});
    CMyObj* d = Point({3, 0});
    Picks({{a, 1}, {b, 1}, {c, 1}, {d, 1}});
    CMyObj* group = Build(kHarmonicCommon, kGroup);
    ASSERT_NE(group, nullptr);
    const std::vector<Ccmplx> pair = MemberPoints(group);
    ASSERT_EQ(pair.size(), 2u);
    // Harmonic to (A, B) and to (C, D): (X - P) / (X - Q) = -(Y - P) / (Y - Q).
    const double x = pair[0].x, y = pair[1].x;
    // For (0, 1) and (2, 3) the pair solves x * x - 3x + 1.5 = 0, about 0.634 and 2.366. The two
    // sums are tested instead of these values, so the order of the members doesn't matter.
    EXPECT_NEAR(x / (x - 1) + y / (y - 1), 0.0, 1e-9);
    EXPECT_NEAR((x - 2) / (x - 3) + (y - 2) / (y - 3), 0.0, 1e-9);
    EXPECT_NEAR(pair[0].y, 0.0, 1e-12);
    // c + d - 1 = 0: no pair; both stay where they were.
    Move(d, 0, {2, 0});
    const std::vector<Ccmplx> before = MemberPoints(group);
    Move(c, 0, {-1, 0});
    const std::vector<Ccmplx> kept = MemberPoints(group);
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_TRUE(Near(kept[i], before[i]));
        EXPECT_TRUE(ObjectListToVector(Group(group)->m_members)[i]->IsSuppressed());
    }
}

TEST_F(DivisionKindsTest, TheMeasuredRatioOfThreePointsKeepsItsValueWhenItHasNone)
{
    CMyObj* a = Point({0, 0});
    CMyObj* b = Point({1, 2});
    CMyObj* c = Point({4, 0});
    Picks({{a, 1}, {b, 1}, {c, 1}});
    auto* list = dynamic_cast<CMyList*>(Build(kRatio3, kListObject));
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->m_values.IsEmpty());
    // B' = (1, 0): B'A / B'C = -1/3.
    EXPECT_NEAR(list->m_values[0].GetReal(), -1.0 / 3, 1e-12);
    // With C on A there is no line to drop B onto, so the list keeps its last number.
    Move(c, 0, {0, 0});
    EXPECT_NEAR(list->m_values[0].GetReal(), -1.0 / 3, 1e-12);
}

TEST_F(DivisionKindsTest, TracesOfTheCeviansAndTheirHarmonicAssociates)
{
    CMyObj* triangle = Figure(kTriangle, {{0, 0}, {6, 0}, {0, 6}});
    CMyObj* centroid = Point({2, 2});
    Picks({{triangle, 1}, {centroid, 1}});
    CMyObj* traces = Build(kCevianPoints, kGroup);
    ASSERT_NE(traces, nullptr);
    const std::vector<Ccmplx> feet = MemberPoints(traces);
    ASSERT_EQ(feet.size(), 3u);
    // The feet come in the order of the vertices they belong to: on BC, on CA, on AB. For the
    // centroid they are the midpoints of those sides.
    EXPECT_TRUE(Near(feet[0], {3, 3}));
    EXPECT_TRUE(Near(feet[1], {0, 3}));
    EXPECT_TRUE(Near(feet[2], {3, 0}));

    // The picks aren't set again; the same triangle and point serve, and Ctrl alone changes what
    // is built.
    CMyObj* associates = Build(kCevianPoints, kGroup, Ccmplx(), kCtrlFlag);
    ASSERT_NE(associates, nullptr);
    EXPECT_EQ(Record(associates)->m_depKind, kHarmonicAssociates);
    // The harmonic conjugate of G with respect to A and the midpoint of BC.
    EXPECT_TRUE(Near(MemberPoints(associates)[0], {6, 6}));
}

} // namespace
