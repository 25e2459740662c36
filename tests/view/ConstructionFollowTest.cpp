// Constructions built through their tools, chosen from the tool table and
// driven by the mouse on a drawing view with the real routines: each follows
// its masters when they are moved afterwards with the selection tool. A pick
// whose construction cannot be made says so once and leaves the drawing as
// it was.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "PickStageTest.h"
#include "TestSupport.h"
#include "core/KindIds.h"
#include "document/KorvalineDoc.h"
#include "objects/GroupObj.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "view/ToolTable.h"

using namespace viewtest;

namespace {

constexpr int kSelectionCommand = 3932;

// The foot of p on the line through a and b.
Ccmplx Foot(const Ccmplx& p, const Ccmplx& a, const Ccmplx& b)
{
    const Ccmplx d = b - a;
    const double t = ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / (d.x * d.x + d.y * d.y);
    return a + t * d;
}

// Where the lines through a, b and through c, d meet.
Ccmplx Meet(const Ccmplx& a, const Ccmplx& b, const Ccmplx& c, const Ccmplx& d)
{
    const Ccmplx r = b - a;
    const Ccmplx s = d - c;
    const double t = ((c.x - a.x) * s.y - (c.y - a.y) * s.x) / (r.x * s.y - r.y * s.x);
    return a + t * r;
}

Ccmplx Mid(const Ccmplx& a, const Ccmplx& b) { return 0.5 * (a + b); }

// The foot of the bisector from a on the side b, c.
Ccmplx BisectorFoot(const Ccmplx& a, const Ccmplx& b, const Ccmplx& c)
{
    const double ab = (b - a).Abs();
    const double ac = (c - a).Abs();
    return b + (ab / (ab + ac)) * (c - b);
}

// What the drawing holds before the tool is used.
enum class Masters { None, Line, LineAndPoint, TwoPoints, TwoLines, Triangle };

const Ccmplx kLineA(-6, -4);
const Ccmplx kLineB(6, -1);
const Ccmplx kPointP(2, 3);
const Ccmplx kPointQ(-4, -3);
const Ccmplx kPointR(4, 1);
const Ccmplx kSteepA(-2, 6);
const Ccmplx kSteepB(2, -6);
const Ccmplx kTriangle[3] = {{-6, -6}, {6, -6}, {0, 6}};

// A press at from, moves half way and to the end, and a release there; Ctrl is held all
// through when ctrl says so.
struct Gesture {
    Ccmplx from;
    Ccmplx to;
    bool ctrl = false;
};

struct Case {
    const char* name;
    int command;
    Masters masters;
    std::vector<Gesture> build; // with the tool
    Gesture move;               // with the selection tool, afterwards
    int resultKind;             // of the new object that is checked
    // The points of the result after the move: its own, or for a group the
    // two ends of each member.
    std::vector<Ccmplx> expected;
};

class ConstructionToolTest : public PickStageTest {
protected:
    void SetUp() override
    {
        PickStageTest::SetUp();
        s_currentTool = nullptr;
    }
    void TearDown() override
    {
        SetCurrentTool(nullptr);
        PickStageTest::TearDown();
    }

    void AddMasters(Masters masters)
    {
        switch (masters) {
        case Masters::None:
            break;
        case Masters::Line:
            AddSegment(kLineA, kLineB);
            break;
        case Masters::LineAndPoint:
            AddSegment(kLineA, kLineB);
            AddPoint(kPointP);
            break;
        case Masters::TwoPoints:
            AddPoint(kPointQ);
            AddPoint(kPointR);
            break;
        case Masters::TwoLines:
            AddSegment(kLineA, kLineB);
            AddSegment(kSteepA, kSteepB);
            break;
        case Masters::Triangle: {
            const Ccmplx origin;
            CMyObj* triangle = AddToDocument(CreateObjectOfKind(::kTriangle, &origin, 0));
            triangle->SetPoints(kTriangle, 3);
            triangle->RecalcExtent();
            break;
        }
        }
    }

    void Do(const Gesture& g)
    {
        if (g.ctrl)
            Hold(kVirtualKeyControl);
        const UINT flags = g.ctrl ? kMouseCtrl : 0;
        m_pickView.OnLButtonDown(flags, SheetPixel(g.from));
        m_pickView.OnMouseMove(flags, SheetPixel(Mid(g.from, g.to)));
        m_pickView.OnMouseMove(flags, SheetPixel(g.to));
        m_pickView.OnLButtonUp(flags, SheetPixel(g.to));
        if (g.ctrl)
            Release(kVirtualKeyControl);
    }

    std::set<CMyObj*> Contents() const
    {
        const std::vector<CMyObj*> all = Objects();
        return std::set<CMyObj*>(all.begin(), all.end());
    }

    // The points of obj, as the case gives them.
    static std::vector<Ccmplx> PointsOf(CMyObj* obj, int count)
    {
        std::vector<Ccmplx> points;
        if (obj->m_kind == kGroup) {
            auto* group = static_cast<CGroupObj*>(obj);
            for (int m = 0; m < count / 2; ++m) {
                points.push_back(group->GetMemberPoint(0, m));
                points.push_back(group->GetMemberPoint(1, m));
            }
            return points;
        }
        for (int i = 0; i < count; ++i)
            points.push_back(obj->GetPoint(i));
        return points;
    }
};

class ConstructionFollowTest : public ConstructionToolTest, public ::testing::WithParamInterface<Case> {};

std::vector<Ccmplx> Medians(const Ccmplx (&v)[3])
{
    return {v[0], Mid(v[1], v[2]), v[1], Mid(v[2], v[0]), v[2], Mid(v[0], v[1])};
}

std::vector<Ccmplx> Altitudes(const Ccmplx (&v)[3])
{
    return {v[0], Foot(v[0], v[1], v[2]), v[1], Foot(v[1], v[2], v[0]), v[2], Foot(v[2], v[0], v[1])};
}

std::vector<Ccmplx> Bisectors(const Ccmplx (&v)[3])
{
    return {v[0], BisectorFoot(v[0], v[1], v[2]), v[1], BisectorFoot(v[1], v[2], v[0]), v[2],
            BisectorFoot(v[2], v[0], v[1])};
}

// The slanted line moved up by 2; the point P moved to (3, 5); the point Q
// moved to (-5, 2); the steep line moved right by 2; the triangle moved by
// (1, 1).
std::vector<Case> FollowCases()
{
    const Ccmplx up(0, 2);
    const Ccmplx movedP(3, 5);
    const Ccmplx movedQ(-5, 2);
    const Ccmplx right(2, 0);
    const Ccmplx moved[3] = {kTriangle[0] + Ccmplx(1, 1), kTriangle[1] + Ccmplx(1, 1), kTriangle[2] + Ccmplx(1, 1)};
    const Ccmplx onLine = Mid(kLineA, kLineB); // (0, -2.5)
    const Ccmplx direction = kLineB - kLineA;
    return {
        {"a segment between two points", 3935, Masters::TwoPoints, {{kPointQ, kPointR}}, {kPointQ, movedQ},
         kSegment, {movedQ, kPointR}},
        {"a line through two points", 3936, Masters::TwoPoints, {{kPointQ, kPointR}}, {kPointQ, movedQ}, kLine,
         {movedQ, kPointR}},
        {"the intersection of two lines", 3934, Masters::TwoLines,
         {{{-4, -3.5}, {-4, -3.5}}, {{-1.5, 4.5}, {-1.5, 4.5}}}, {{-1.5, 4.5}, {0.5, 4.5}}, kPoint,
         {Meet(kLineA, kLineB, kSteepA + right, kSteepB + right)}},
        {"a parallel through a point", 3552, Masters::LineAndPoint, {{onLine, onLine}, {kPointP, kPointP}},
         {kPointP, movedP}, kSegment, {movedP, movedP + direction}},
        {"a parallel the other way with Ctrl", 3552, Masters::LineAndPoint,
         {{onLine, onLine}, {kPointP, kPointP, true}}, {kPointP, movedP}, kSegment, {movedP, movedP - direction}},
        {"a perpendicular from a new point", 3553, Masters::Line, {{onLine, onLine}, {kPointP, kPointP}},
         {onLine, onLine + up}, kSegment, {Foot(kPointP, kLineA + up, kLineB + up), kPointP}},
        {"the medians of a triangle", 3623, Masters::Triangle, {{{0, -6}, {0, -6}}}, {{4, -2}, {5, -1}}, kGroup,
         Medians(moved)},
        {"the altitudes of a triangle", 3624, Masters::Triangle, {{{0, -6}, {0, -6}}}, {{4, -2}, {5, -1}}, kGroup,
         Altitudes(moved)},
        {"the bisectors of a triangle", 3625, Masters::Triangle, {{{0, -6}, {0, -6}}}, {{4, -2}, {5, -1}}, kGroup,
         Bisectors(moved)},
    };
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info)
{
    std::string name;
    for (const char* p = info.param.name; *p != 0; ++p)
        name += (std::isalnum(static_cast<unsigned char>(*p)) != 0) ? *p : '_';
    return name;
}

TEST_P(ConstructionFollowTest, TheConstructionFollowsItsMovedMasters)
{
    const Case& c = GetParam();
    AddMasters(c.masters);
    const std::set<CMyObj*> masters = Contents();
    ASSERT_EQ(SelectToolForCommand(c.command, false), 1);
    for (const Gesture& g : c.build)
        Do(g);
    EXPECT_EQ(s_currentTool->m_currentStage, 0);
    CMyObj* result = nullptr;
    for (CMyObj* obj : Objects()) {
        if (masters.count(obj) == 0 && obj->m_kind == c.resultKind)
            result = obj;
    }
    ASSERT_NE(result, nullptr) << "nothing of kind " << c.resultKind << " was built";
    ASSERT_NE(result->m_scheme, nullptr) << "the result is not bound to its masters";

    ASSERT_EQ(SelectToolForCommand(kSelectionCommand, false), 1);
    Do(c.move);
    const std::vector<Ccmplx> points = PointsOf(result, static_cast<int>(c.expected.size()));
    for (size_t i = 0; i < c.expected.size(); ++i) {
        EXPECT_NEAR(points[i].x, c.expected[i].x, 1e-9) << "point " << i;
        EXPECT_NEAR(points[i].y, c.expected[i].y, 1e-9) << "point " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Tools, ConstructionFollowTest, ::testing::ValuesIn(FollowCases()), CaseName);

TEST_F(ConstructionToolTest, AConstructionThatCannotBeMadeSaysSoOnceAndChangesNothing)
{
    // The parallel's line is taken away between the two picks.
    AddMasters(Masters::LineAndPoint);
    ASSERT_EQ(SelectToolForCommand(3552, false), 1);
    const Ccmplx onLine = Mid(kLineA, kLineB);
    Do({onLine, onLine});
    ASSERT_EQ(s_currentTool->m_currentStage, 1);
    CMyObj* line = s_currentTool->GetStage(0)->m_object;
    ASSERT_NE(line, nullptr);
    m_doc->DeleteObject(line);
    const std::vector<CMyObj*> before = Objects();
    const int schemes = m_doc->m_schemes.GetCount();
    kvltest::Messages().Clear();

    Do({kPointP, kPointP});

    EXPECT_EQ(kvltest::Messages().messages.size(), 1u);
    EXPECT_EQ(Objects(), before);
    EXPECT_EQ(m_doc->m_schemes.GetCount(), schemes);
    EXPECT_EQ(s_currentTool->m_currentStage, 0);
}

} // namespace
