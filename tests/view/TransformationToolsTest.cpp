// The transformation tools chosen from the tool table and used with the mouse
// on a drawing view: the inversion tool takes one circle and makes the
// inversion in it, whose image of another circle follows that circle and the
// circle of inversion when they are dragged; the tools that apply the current
// transformation, without one, say which transformation to activate first.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "PickStageTest.h"
#include "TestSupport.h"
#include "core/KindIds.h"
#include "figures/Trans.h"
#include "objects/DepData.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"
#include "platform/KeyState.h"
#include "platform/Messages.h"
#include "platform/StringTable.h"
#include "textobjects/MyList.h"
#include "view/ToolTable.h"

using namespace viewtest;

namespace {

constexpr int kSelectionToolForImages = 3932;
constexpr int kInversionTool = 3905;
constexpr int kReflexionTool = 3906;
constexpr int kTranslationTool = 3901;
constexpr int kVectorFieldTool = 3643;
constexpr int kImageTool = 5643;

class TransformationToolsTest : public PickStageTest {
protected:
    void SetUp() override
    {
        PickStageTest::SetUp();
        s_currentTool = nullptr;
        kvltest::Messages().Clear();
    }
    void TearDown() override
    {
        SetCurrentTool(nullptr);
        PickStageTest::TearDown();
    }
    // A press and a release at from, or a drag from it to to.
    void Press(const Ccmplx& from, const Ccmplx& to)
    {
        m_pickView.OnLButtonDown(0, SheetPixel(from));
        m_pickView.OnMouseMove(0, SheetPixel(0.5 * (from + to)));
        m_pickView.OnMouseMove(0, SheetPixel(to));
        m_pickView.OnLButtonUp(0, SheetPixel(to));
    }
    void Press(const Ccmplx& at) { Press(at, at); }
    std::set<CMyObj*> Contents() const
    {
        const std::vector<CMyObj*> all = Objects();
        return {all.begin(), all.end()};
    }
    // The one object that is new since before, null when none or several.
    CMyObj* TheNewOne(const std::set<CMyObj*>& before) const
    {
        CMyObj* found = nullptr;
        for (CMyObj* obj : Objects()) {
            if (before.count(obj) != 0)
                continue;
            if (found != nullptr)
                return nullptr;
            found = obj;
        }
        return found;
    }
    CMyObj* AddTriangle(const Ccmplx& a, const Ccmplx& b, const Ccmplx& c)
    {
        CMyObj* triangle = AddToDocument(CreateObjectOfKind(kTriangle, &a, 0));
        const Ccmplx vertices[3] = {a, b, c};
        triangle->SetPoints(vertices, 3);
        triangle->RecalcExtent();
        return triangle;
    }
    // The image of a circle (centre, radius) under the inversion in the
    // circle (o, r): a circle again, as long as it keeps clear of o.
    static void ExpectInvertedCircle(CMyObj* image, const Ccmplx& centre, double radius, const Ccmplx& o, double r)
    {
        ASSERT_NE(image, nullptr);
        ASSERT_EQ(image->m_kind, kCircle);
        const double k = r * r / ((centre - o).Abs() * (centre - o).Abs() - radius * radius);
        const Ccmplx c = image->GetPoint(0, 0);
        EXPECT_LT((c - (o + k * (centre - o))).Abs(), 1e-9) << "centre (" << c.x << ", " << c.y << ")";
        EXPECT_NEAR((image->GetPoint(1, 0) - c).Abs(), std::fabs(k) * radius, 1e-9);
    }
    static CMyObj* FirstMasterOf(CMyObj* obj)
    {
        const CDepData* record = obj->m_scheme != nullptr ? obj->m_scheme->GetRecord(obj) : nullptr;
        return record != nullptr && !record->m_masters.IsEmpty() ? record->m_masters.GetHead() : nullptr;
    }
    // A number in a box of its own size, whatever the text measures here.
    CMyList* Number(double value, const Ccmplx& at)
    {
        auto* list = dynamic_cast<CMyList*>(CreateObjectOfKind(kListObject, &at, 0));
        EXPECT_NE(list, nullptr);
        list->InitFromValue(CVnt(value));
        list->m_a = at;
        list->m_b = at + Ccmplx(3, -1);
        list->RecalcExtent();
        AddToDocument(list);
        return list;
    }
    // The newest object of the drawing (the image after a mapping that may
    // have put another object in its place).
    CMyObj* Newest() const { return Objects().empty() ? nullptr : Objects().back(); }
};

TEST_F(TransformationToolsTest, TheInversionToolTakesOneCircleAndMakesTheInversionInIt)
{
    AddSegment({-8, -8}, {8, -8});
    CMyObj* mirror = AddCircle({2, 1}, 3);
    std::set<CMyObj*> before = Contents();
    ASSERT_EQ(SelectToolForCommand(kInversionTool, false), 1);
    // A segment is no circle of inversion.
    Press({0, -8});
    EXPECT_EQ(Contents(), before);
    Press({5, 1});
    auto* inversion = dynamic_cast<CTrans*>(TheNewOne(before));
    ASSERT_NE(inversion, nullptr) << "a pick of the circle made no transformation";
    EXPECT_EQ(inversion->m_kind, kInversion);
    EXPECT_EQ(FirstMasterOf(inversion), mirror);
    ASSERT_EQ(inversion->m_params.GetCount(), 2);
    EXPECT_LT((inversion->m_params[0].GetPoint() - Ccmplx(2, 1)).Abs(), 1e-12);
    EXPECT_NEAR(inversion->m_params[1].GetReal(), 3, 1e-12);
    EXPECT_TRUE(kvltest::Messages().messages.empty());

    // The tool starts again: a second circle makes a second inversion.
    CMyObj* other = AddCircle({-5, -3}, 2);
    before = Contents();
    Press({-3, -3});
    auto* second = dynamic_cast<CTrans*>(TheNewOne(before));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(FirstMasterOf(second), other);
}

// The translation's vector is one side, from its first point to its second:
// one pick of a segment in its middle makes it, Ctrl the opposite vector.
TEST_F(TransformationToolsTest, TheTranslationToolTakesOneSideAsItsVector)
{
    const Ccmplx a(-2.5, 1.5), b(3.5, 4.5);
    CMyObj* side = AddSegment(a, b);
    for (const bool ctrl : {false, true}) {
        SCOPED_TRACE(ctrl ? "Ctrl" : "no key");
        std::set<CMyObj*> before = Contents();
        ASSERT_EQ(SelectToolForCommand(kTranslationTool, false), 1);
        const CPoint middle = SheetPixel(0.5 * (a + b));
        m_pickView.OnLButtonDown(ctrl ? kCtrlFlag : 0, middle);
        m_pickView.OnLButtonUp(ctrl ? kCtrlFlag : 0, middle);
        auto* shift = dynamic_cast<CTrans*>(TheNewOne(before));
        ASSERT_NE(shift, nullptr) << "one pick of the side made no translation";
        EXPECT_EQ(shift->m_kind, kTranslation);
        EXPECT_EQ(FirstMasterOf(shift), side);
        ASSERT_GE(shift->m_params.GetCount(), 1);
        const Ccmplx vector = ctrl ? a - b : b - a;
        EXPECT_LT((shift->m_params[0].GetPoint() - vector).Abs(), 1e-12);
    }
    EXPECT_TRUE(kvltest::Messages().messages.empty());
}

// The tools whose picks are chosen as they come: a centre, then a number or
// figures; the map takes its values from what was picked, whatever the road.
TEST_F(TransformationToolsTest, TheCentreToolsTakeANumberOrFiguresAsTheyArePicked)
{
    const Ccmplx centre(1.5, 2.5);
    CMyObj* c = AddPoint(centre);
    Number(0.5, {-8, 8});
    Number(1.0, {-8, 5});
    AddSegment({-6, -3}, {-4, -3}); // length 2
    AddSegment({2, -6}, {6, -6});   // length 4
    const struct {
        const char* name;
        int command;
        std::vector<Ccmplx> presses;
        int kind;
        int value;       // the map's value checked after the centre
        double expected; // its value
    } cases[] = {
        {"homothety by a number", 3904, {centre, {-6.5, 7.5}}, kHomothety, 1, 0.5},
        {"homothety by two sides", 3904, {centre, {-5, -3}, {4, -6}}, kHomothety, 1, 0.5},
        {"rotation by a number", 3902, {centre, {-6.5, 4.5}}, kRotation, 1, 1.0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const std::set<CMyObj*> before = Contents();
        ASSERT_EQ(SelectToolForCommand(k.command, false), 1);
        for (const Ccmplx& at : k.presses)
            Press(at);
        auto* map = dynamic_cast<CTrans*>(TheNewOne(before));
        ASSERT_NE(map, nullptr) << "the picks made no transformation";
        EXPECT_EQ(map->m_kind, k.kind);
        EXPECT_EQ(FirstMasterOf(map), c);
        ASSERT_GT(map->m_params.GetCount(), k.value);
        EXPECT_LT((map->m_params[0].GetPoint() - centre).Abs(), 1e-12);
        EXPECT_NEAR(map->m_params[k.value].GetReal(), k.expected, 1e-12);
        SetCurrentTool(nullptr);
    }
    EXPECT_TRUE(kvltest::Messages().messages.empty());
}

TEST_F(TransformationToolsTest, TheImageOfACircleUnderTheInversionFollowsTheCircleAndTheCircleOfInversion)
{
    CMyObj* mirror = AddCircle({2, 1}, 3);
    CMyObj* source = AddCircle({-4, 2}, 1.5);
    std::set<CMyObj*> before = Contents();
    ASSERT_EQ(SelectToolForCommand(kInversionTool, false), 1);
    Press({5, 1});
    auto* inversion = dynamic_cast<CTrans*>(TheNewOne(before));
    ASSERT_NE(inversion, nullptr);
    inversion->MakeCurrent();

    before = Contents();
    ASSERT_EQ(SelectToolForCommand(kImageTool, false), 1);
    Press({-2.5, 2});
    CMyObj* image = TheNewOne(before);
    ExpectInvertedCircle(image, {-4, 2}, 1.5, {2, 1}, 3);

    // The circle dragged by its outline (away from its grip, which would
    // resize it), then the circle of inversion.
    ASSERT_EQ(SelectToolForCommand(kSelectionToolForImages, false), 1);
    Press({-4, 3.5}, {-3, -2.5});
    ASSERT_LT((source->GetPoint(0, 0) - Ccmplx(-3, -4)).Abs(), 1e-9);
    ExpectInvertedCircle(Newest(), {-3, -4}, 1.5, {2, 1}, 3);
    Press({2, 4}, {3, 6});
    ASSERT_LT((mirror->GetPoint(0, 0) - Ccmplx(3, 3)).Abs(), 1e-9);
    ExpectInvertedCircle(Newest(), {-3, -4}, 1.5, {3, 3}, 3);
}

TEST_F(TransformationToolsTest, WithoutACurrentTransformationTheApplyingToolsSayWhichToActivateFirst)
{
    AddTriangle({-6, -6}, {-1, -6}, {-4, -2});
    const Ccmplx through[2] = {{-8, 4}, {8, 5}};
    CMyObj* line = AddToDocument(CreateObjectOfKind(kLine, &through[0], 0));
    line->SetPoints(through, 2);
    line->RecalcExtent();

    // No transformation in the drawing at all.
    for (const int tool : {kVectorFieldTool, kImageTool}) {
        SCOPED_TRACE(tool);
        kvltest::Messages().Clear();
        const std::set<CMyObj*> before = Contents();
        ASSERT_EQ(SelectToolForCommand(tool, false), 1);
        Press({-3, -6});
        EXPECT_EQ(Contents(), before);
        EXPECT_EQ(kvltest::Messages().beeps.size(), 1U);
        ASSERT_EQ(kvltest::Messages().messages.size(), 1U);
        EXPECT_EQ(kvltest::Messages().LastText(), LoadResString(863));
    }

    // A reflection made but not activated: the message names it.
    std::set<CMyObj*> before = Contents();
    ASSERT_EQ(SelectToolForCommand(kReflexionTool, false), 1);
    Press({0, 4.5});
    CMyObj* reflexion = TheNewOne(before);
    ASSERT_NE(reflexion, nullptr);
    ASSERT_EQ(reflexion->m_kind, kReflexion);
    ASSERT_FALSE(LoadResString(864).IsEmpty());
    const CString expected = FormatWithStrings(LoadResString(864), {reflexion->m_name.GetString()});
    for (const int tool : {kVectorFieldTool, kImageTool}) {
        SCOPED_TRACE(tool);
        kvltest::Messages().Clear();
        before = Contents();
        ASSERT_EQ(SelectToolForCommand(tool, false), 1);
        Press({-3, -6});
        EXPECT_EQ(Contents(), before);
        ASSERT_EQ(kvltest::Messages().messages.size(), 1U);
        EXPECT_EQ(kvltest::Messages().LastText(), expected);
        EXPECT_NE(expected.Find(reflexion->m_name), -1);
    }

    // Activated, it is applied: the triangle's mirror image, and no message.
    kvltest::Messages().Clear();
    ASSERT_TRUE(ActivateTransform(reflexion, kActivate));
    before = Contents();
    ASSERT_EQ(SelectToolForCommand(kImageTool, false), 1);
    Press({-3, -6});
    CMyObj* image = TheNewOne(before);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->m_kind, kTriangle);
    EXPECT_TRUE(kvltest::Messages().messages.empty());
}

} // namespace
