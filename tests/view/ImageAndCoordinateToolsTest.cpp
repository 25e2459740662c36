// The image, orbit and coordinate tools chosen from the tool table and used
// with the mouse on a drawing view: what they build follows its masters
// when these are dragged afterwards with the selection tool.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "PickStageTest.h"
#include "TestSupport.h"
#include "core/KindIds.h"
#include "document/KorvalineDoc.h"
#include "figures/Trans.h"
#include "objects/GroupObj.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"
#include "platform/Messages.h"
#include "view/ToolTable.h"

using namespace viewtest;

namespace {

constexpr int kSelectionTool = 3932;

class ImageAndCoordinateToolsTest : public PickStageTest {
protected:
    void SetUp() override
    {
        PickStageTest::SetUp();
        // Each test starts without a tool and chooses its own by command number.
        s_currentTool = nullptr;
    }
    void TearDown() override
    {
        // The tool a test chose is dropped before the base fixture is taken down.
        SetCurrentTool(nullptr);
        PickStageTest::TearDown();
    }

    // A press and a release at from, or a drag from it to to.
    void Press(const Ccmplx& from, const Ccmplx& to)
    {
        // With from equal to to, the half-way point is the same point, so both moves stay on the
        // pressed pixel and the gesture is a click.
        m_pickView.OnLButtonDown(0, SheetPixel(from));
        m_pickView.OnMouseMove(0, SheetPixel(0.5 * (from + to)));
        m_pickView.OnMouseMove(0, SheetPixel(to));
        m_pickView.OnLButtonUp(0, SheetPixel(to));
    }
    void Press(const Ccmplx& at) { Press(at, at); }
    // A press on the middle of a text box.
    void PressBox(CTextObj* obj) { Press(0.5 * (obj->m_a + obj->m_b)); }
    // Makes a list object holding one number and adds it to the document. Its box runs from at to
    // 3 units right and 1 down, so for at = (-9, 9) PressBox presses (-7.5, 8.5). The angle flag
    // sets m_dms and leaves the value as it is.
    CMyList* Number(double value, const Ccmplx& at, bool angle = false)
    {
        auto* list = dynamic_cast<CMyList*>(CreateObjectOfKind(kListObject, &at, 0));
        EXPECT_NE(list, nullptr);
        list->InitFromValue(CVnt(value));
        list->m_dms = angle ? 1 : 0;
        // A box of its own size, whatever the text measures on this screen.
        list->m_a = at;
        list->m_b = at + Ccmplx(3, -1);
        list->RecalcExtent();
        AddToDocument(list);
        return list;
    }
    // Looks for an object of the kind that is not in the earlier snapshot. A later match replaces
    // an earlier one, so the last in document order is returned, or null when there is none.
    CMyObj* Newest(const std::set<CMyObj*>& before, int kind) const
    {
        CMyObj* found = nullptr;
        for (CMyObj* obj : Objects())
            if (before.count(obj) == 0 && obj->m_kind == kind)
                found = obj;
        return found;
    }
    std::set<CMyObj*> Contents() const
    {
        const std::vector<CMyObj*> all = Objects();
        return {all.begin(), all.end()};
    }
    // Compares the object's point 0 with p to within 1e-9 and reports both positions on failure.
    static ::testing::AssertionResult At(CMyObj* obj, const Ccmplx& p)
    {
        const Ccmplx q = obj->GetPoint(0, 0);
        if ((q - p).Abs() < 1e-9)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "(" << q.x << ", " << q.y << ") is not (" << p.x << ", " << p.y << ")";
    }
};

TEST_F(ImageAndCoordinateToolsTest, TheImageToolMapsAPointByTheCurrentTransformation)
{
    AddPoint({3, 1});
    CVec<CVnt> values;
    // The parameters are the centre (1, 1) and then the angle, a quarter turn.
    values.Add(CVnt(Ccmplx(1, 1)));
    values.Add(CVnt(kPi / 2));
    CTrans* turn = CreateTransform(kRotation, {6, -6});
    ASSERT_NE(turn, nullptr);
    turn->SetParameters(values);
    turn->UpdateFromParameters();
    AddToDocument(turn);
    // The image tool is given no transformation by a press; it takes the one that is current.
    turn->MakeCurrent();
    const std::set<CMyObj*> before = Contents();
    ASSERT_EQ(SelectToolForCommand(5643, false), 1);
    Press({3, 1});
    CMyObj* image = Newest(before, kPoint);
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->m_scheme, nullptr);
    // The point lies (2, 0) from the centre; a quarter turn makes that (0, 2), hence (1, 3).
    EXPECT_TRUE(At(image, {1, 3}));

    ASSERT_EQ(SelectToolForCommand(kSelectionTool, false), 1);
    Press({3, 1}, {4, -2});
    // The dragged point lies (3, -3) from the centre, which turns into (3, 3), hence (4, 4).
    EXPECT_TRUE(At(image, {4, 4}));
}

TEST_F(ImageAndCoordinateToolsTest, WithoutACurrentTransformationTheImageToolBeepsAndBuildsNothing)
{
    AddPoint({3, 1});
    const std::vector<CMyObj*> before = Objects();
    ASSERT_EQ(SelectToolForCommand(5643, false), 1);
    Press({3, 1});
    EXPECT_EQ(Objects(), before);
}

TEST_F(ImageAndCoordinateToolsTest, TheCoordinatesToolPlacesAPointFromTwoNumbersAndPolarForAnAngle)
{
    CMyList* x = Number(2, {-9, 9});
    // Nearly the same number as the plain one below, so only the angle mark can make the tool read
    // the pair as polar.
    CMyList* y = Number(kPi / 2, {-9, 6}, true);
    CMyList* plain = Number(1.5708, {-9, 3});
    std::set<CMyObj*> before = Contents();
    ASSERT_EQ(SelectToolForCommand(3541, false), 1);
    PressBox(x);
    PressBox(y);
    CMyObj* polar = Newest(before, kPoint);
    ASSERT_NE(polar, nullptr);
    // Radius 2 at a quarter turn. The same x with the unmarked number gives (2, 1.5708) further
    // down.
    EXPECT_TRUE(At(polar, {0, 2}));
    // A new snapshot keeps the polar point out of the next search. The tool is not chosen again:
    // it must be ready for a second pair after finishing the first.
    before = Contents();
    PressBox(x);
    PressBox(plain);
    CMyObj* cartesian = Newest(before, kPoint);
    ASSERT_NE(cartesian, nullptr);
    EXPECT_TRUE(At(cartesian, {2, 1.5708}));
}

TEST_F(ImageAndCoordinateToolsTest, ThePointCoordinatesFollowThePoint)
{
    AddPoint({3, -2});
    const std::set<CMyObj*> before = Contents();
    ASSERT_EQ(SelectToolForCommand(3860, false), 1);
    Press({3, -2});
    // The two coordinates come as one group, x as member 0 and y as member 1.
    CGroupObj* group = AsGroup(Newest(before, kGroup));
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->m_members.GetCount(), 2);
    auto* x = dynamic_cast<CMyList*>(group->GetMember(0));
    auto* y = dynamic_cast<CMyList*>(group->GetMember(1));
    ASSERT_NE(x, nullptr);
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(x->m_text.ToUtf8(), " x = ");
    EXPECT_EQ(y->m_text.ToUtf8(), " y = ");
    ASSERT_EQ(SelectToolForCommand(kSelectionTool, false), 1);
    Press({3, -2}, {-4, 5});
    EXPECT_NEAR(x->m_values[0].GetReal(), -4, 1e-9);
    EXPECT_NEAR(y->m_values[0].GetReal(), 5, 1e-9);
}

TEST_F(ImageAndCoordinateToolsTest, TheProjectiveBaseToolTakesATriangleAndAPointAndRefusesAThirdLine)
{
    const Ccmplx origin;
    CMyObj* triangle = AddToDocument(CreateObjectOfKind(kTriangle, &origin, 0));
    const Ccmplx vertices[3] = {{-6, -6}, {6, -6}, {0, 6}};
    triangle->SetPoints(vertices, 3);
    triangle->RecalcExtent();
    AddPoint({1, -1});
    std::set<CMyObj*> before = Contents();
    ASSERT_EQ(SelectToolForCommand(3948, false), 1);
    // The middle of the side from (-6, -6) to (6, -6), so the press picks the triangle well away
    // from its vertices.
    Press({0, -6});
    Press({1, -1});
    CMyObj* base = Newest(before, kText);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->GetDepKind(), kProjectiveBase);
    auto* text = dynamic_cast<CTextObj*>(base);
    ASSERT_NE(text, nullptr);
    // Only the start of the text is compared, over the length of the resource string, because more
    // may follow it.
    EXPECT_EQ(text->m_text.Left(LoadResString(367).GetLength()), LoadResString(367));

    SetCurrentTool(nullptr);
    // The lines y = 8, x = -8 and x = 8. The presses below meet them at (3, 8), (-8, 3) and (8,
    // 3), and the last one falls on the free point (4, 3).
    const Ccmplx lines[3][2] = {{{-9, 8}, {9, 8}}, {{-8, -9}, {-8, 9}}, {{8, -9}, {8, 9}}};
    for (const auto& l : lines) {
        CMyObj* line = AddToDocument(CreateObjectOfKind(kLine, &l[0], 0));
        line->SetPoints(l, 2);
        line->RecalcExtent();
    }
    AddPoint({4, 3});
    before = Contents();
    // Cleared so that the message checked at the end can only come from this second round.
    kvltest::Messages().Clear();
    ASSERT_EQ(SelectToolForCommand(3948, false), 1);
    for (const Ccmplx& at : {Ccmplx(3, 8), Ccmplx(-8, 3), Ccmplx(8, 3), Ccmplx(4, 3)})
        Press(at);
    EXPECT_EQ(Newest(before, kText), nullptr);
    ASSERT_FALSE(kvltest::Messages().messages.empty());
    EXPECT_EQ(kvltest::Messages().messages.back().text, LoadResString(368));
}

} // namespace
