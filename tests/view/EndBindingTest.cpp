// The binding of a built object's snapped ends: each end that snapped is
// bound by a point match to the vertex it snapped to (an end whose point
// index would fall before the object's first point binds nothing), each
// kind's own points, the diameter, three-point, parallel and orthogonal
// rules, and the rebinding of a point that a construction already holds.
#include <gtest/gtest.h>

#include <vector>

#include "ViewTestSupport.h"
#include "core/KindIds.h"
#include "objects/DepData.h"
#include "objects/Scheme.h"
#include "platform/Messages.h"
#include "view/EndBinding.h"
#include "view/KorvalineView.h"
#include "view/Snapping.h"

using namespace viewtest;

namespace {

class EndBindingTest : public ViewTest {
protected:
    // The record's parameters as integers; empty for a free object.
    static std::vector<int> ParamsOf(CMyObj* obj)
    {
        std::vector<int> values;
        if (obj->m_scheme == nullptr)
            return values;
        const CDepData* record = obj->m_scheme->GetRecord(obj);
        for (int i = 0; i < record->m_params.GetCount(); ++i)
            values.push_back(record->m_params[i].GetInt());
        return values;
    }
    static std::vector<CMyObj*> MastersOf(CMyObj* obj)
    {
        std::vector<CMyObj*> masters;
        if (obj->m_scheme == nullptr)
            return masters;
        const CDepData* record = obj->m_scheme->GetRecord(obj);
        for (POSITION pos = record->m_masters.GetHeadPosition(); pos != nullptr;)
            masters.push_back(record->m_masters.GetNext(pos));
        return masters;
    }
    static int DepKindOf(CMyObj* obj)
    {
        return obj->m_scheme != nullptr ? obj->m_scheme->GetRecord(obj)->m_depKind : 0;
    }
    // Stage index of the tool (earlier stages made as needed) holding obj,
    // point a, the tool on that stage; its press and release snapped to
    // vertex 0 of the objects given (none: not snapped).
    CToolStage* StageOf(CMyObj* obj, int index, int a, CMyObj* pressed, CMyObj* released, UINT releaseFlags = 0)
    {
        while (m_tool.GetStageCount() <= index)
            m_tool.AddStage(kStagePlain);
        CToolStage* stage = m_tool.GetStage(index);
        stage->m_doc = m_doc.get();
        stage->m_point = a;
        stage->SetStageObject(obj);
        for (SnapRecord& snap : stage->m_snaps)
            snap.Clear();
        if (pressed != nullptr)
            stage->m_snaps[0].Set(pressed, 0, 0, 0);
        if (released != nullptr)
            stage->m_snaps[1].Set(released, 0, static_cast<int>(releaseFlags), 0);
        m_tool.m_currentStage = index;
        return stage;
    }
};

TEST_F(EndBindingTest, PressAndReleaseBindPointsBeforeTheStagePointAndNeverIndexMinusOne)
{
    struct Case {
        int a;
        bool pressSnapped;
        bool releaseSnapped;
        std::vector<int> params; // (master position, vertex, point) per binding
    };
    const Case cases[] = {
        {2, true, true, {0, 0, 0, 1, 0, 1}},
        {1, true, true, {0, 0, 0}},   // the press would bind point -1
        {1, true, false, {}},         // so nothing at all is bound
        {2, false, true, {0, 0, 1}},
        {3, true, false, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        CMyObj* pressed = NewObject(Ccmplx(1, 1));
        CMyObj* released = NewObject(Ccmplx(4, 1));
        CMyObj* built = NewObject(Ccmplx(2, 2));
        SnapRecord press;
        SnapRecord release;
        if (c.pressSnapped)
            press.Set(pressed, 0, 0, 0);
        if (c.releaseSnapped)
            release.Set(released, 0, 0, 0);
        BindPressAndRelease(press, release, built, c.a);
        EXPECT_EQ(ParamsOf(built), c.params);
        if (built->m_scheme != nullptr) {
            const CDepData* record = built->m_scheme->GetRecord(built);
            EXPECT_EQ(record->m_masters.GetCount(), static_cast<int>(c.params.size() / 3));
            EXPECT_EQ(built->m_scheme->IsDependentOf(released, built), c.releaseSnapped);
        }
    }
}

TEST_F(EndBindingTest, EachKindBindsItsOwnPoints)
{
    struct Case {
        const char* what;
        int kind;
        int a;
        std::vector<int> params; // press binding first, then release
    };
    const Case cases[] = {
        {"a segment: points a - 2 and a - 1", kSegment, 2, {0, 0, 0, 1, 0, 1}},
        {"any other kind as a segment", kPoly, 3, {0, 0, 1, 1, 0, 2}},
        {"a fixed angle: 1 and 0", kFixAngle, 2, {0, 0, 1, 1, 0, 0}},
        {"a screen rectangle: 0 and 2", kScreenRect, 2, {0, 0, 0, 1, 0, 2}},
        {"an arc on a half-line: 1 and 4", kArcYHalfLine, 2, {0, 0, 1, 1, 0, 4}},
        {"a new point: the release only", kPoint, 1, {0, 0, 0}},
        {"a text: nothing", kText, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMyObj* pressed = NewObject(Ccmplx(1, 1));
        CMyObj* released = NewObject(Ccmplx(4, 1));
        CMyObj* built = NewObject(Ccmplx(2, 2));
        built->m_kind = c.kind;
        BindStageEnds(*StageOf(built, 0, c.a, pressed, released), 0);
        EXPECT_EQ(ParamsOf(built), c.params);
        if (built->m_scheme != nullptr) {
            EXPECT_EQ(MastersOf(built).back(), released);
        }
    }
}

TEST_F(EndBindingTest, ATriangleTakesThePointsOfEveryStage)
{
    CMyObj* a = NewObject(Ccmplx(0, 0));
    CMyObj* b = NewObject(Ccmplx(4, 0));
    CMyObj* c = NewObject(Ccmplx(2, 3));
    CMyObj* triangle = NewObject(Ccmplx(1, 1));
    triangle->m_kind = kTriangle;
    StageOf(triangle, 0, 2, a, b);
    BindStageEnds(*StageOf(triangle, 1, 3, nullptr, c), 0);
    EXPECT_EQ(MastersOf(triangle), (std::vector<CMyObj*>{a, b, c}));
    EXPECT_EQ(ParamsOf(triangle), (std::vector<int>{0, 0, 0, 1, 0, 1, 2, 0, 2}));
}

TEST_F(EndBindingTest, CircleToolsBindADiameterAndThenAThirdPoint)
{
    CMyObj* a = NewObject(Ccmplx(0, 0));
    CMyObj* b = NewObject(Ccmplx(4, 0));
    CMyObj* c = NewObject(Ccmplx(2, 2));
    CMyObj* circle = NewObject(Ccmplx(2, 0));
    circle->m_kind = kCircle;
    // The circle tool with Ctrl at the release: the circle on diameter AB.
    m_tool.m_command = 3942;
    BindStageEnds(*StageOf(circle, 0, 2, a, b, kMouseCtrl), kMouseCtrl);
    EXPECT_EQ(DepKindOf(circle), kDiameterMatch);
    EXPECT_EQ(MastersOf(circle), (std::vector<CMyObj*>{b, a}));
    EXPECT_EQ(ParamsOf(circle), (std::vector<int>{0, 0}));

    // The three-point circle's second stage passes it through C as well.
    m_tool.m_command = 3703;
    BindStageEnds(*StageOf(circle, 1, 2, nullptr, c), 0);
    EXPECT_EQ(DepKindOf(circle), k3PointsCircle);
    EXPECT_EQ(MastersOf(circle), (std::vector<CMyObj*>{b, a, c}));
    EXPECT_EQ(ParamsOf(circle), (std::vector<int>{0, 0, 1, 0, 2, 0}));
    CScheme* scheme = circle->m_scheme;
    EXPECT_EQ(c->m_scheme, scheme);
    EXPECT_TRUE(scheme->IsDependentOf(c, circle));
    EXPECT_GT(scheme->GetLevel(circle), scheme->GetLevel(c));
}

TEST_F(EndBindingTest, ACtrlCircleWithOneEndSnappedBindsNothing)
{
    // Ctrl at the release asks for the diameter circle, which needs both
    // ends: the end that snapped alone does not become the centre's master.
    m_tool.m_command = 3942;
    for (const bool pressSnapped : {true, false}) {
        SCOPED_TRACE(pressSnapped ? "press snapped" : "release snapped");
        CMyObj* a = NewObject(Ccmplx(1e3 + 0.5, -2e3));
        CMyObj* circle = NewObject(Ccmplx(1e3 + 2.5, -2e3));
        circle->m_kind = kCircle;
        BindStageEnds(*StageOf(circle, 0, 2, pressSnapped ? a : nullptr, pressSnapped ? nullptr : a, kMouseCtrl),
                      kMouseCtrl);
        EXPECT_EQ(circle->m_scheme, nullptr);
    }
}

TEST_F(EndBindingTest, AThirdPointOfAnotherConstructionIsRefused)
{
    CMyObj* a = NewObject(Ccmplx(0, 0));
    CMyObj* b = NewObject(Ccmplx(4, 0));
    CMyObj* elsewhere = NewObject(Ccmplx(9, 9));
    CMyObj* c = NewObject(Ccmplx(2, 2));
    NewScheme(elsewhere, c, kSegment, nullptr);
    CMyObj* circle = NewObject(Ccmplx(2, 0));
    circle->m_kind = kCircle;
    m_tool.m_command = 3703;
    BindStageEnds(*StageOf(circle, 0, 2, a, b), 0);
    ASSERT_EQ(DepKindOf(circle), kDiameterMatch);
    kvltest::Messages().Clear();
    BindStageEnds(*StageOf(circle, 1, 2, nullptr, c), 0);
    EXPECT_EQ(DepKindOf(circle), kDiameterMatch);
    EXPECT_EQ(MastersOf(circle), (std::vector<CMyObj*>{b, a}));
    EXPECT_EQ(kvltest::Messages().LastText(), LoadResString(142));
}

TEST_F(EndBindingTest, ParallelAndOrthogonalToolsBindTheirSecondStage)
{
    CMyObj* direction = NewObject(Ccmplx(0, 0));
    CMyObj* through = NewObject(Ccmplx(3, 3));
    CMyObj* parallel = NewObject(Ccmplx(1, 1));
    parallel->m_kind = kLine;
    m_tool.m_kind = kParallel;
    BindStageEnds(*StageOf(parallel, 1, 2, direction, through), 0);
    EXPECT_EQ(DepKindOf(parallel), kParallel);
    EXPECT_EQ(MastersOf(parallel), std::vector<CMyObj*>{direction});
    EXPECT_EQ(ParamsOf(parallel), std::vector<int>{0});

    // An orthogonal already built on its line is bound to the point it was
    // released on.
    CMyObj* line = NewObject(Ccmplx(5, 0));
    CMyObj* foot = NewObject(Ccmplx(6, 2));
    CMyObj* orthogonal = NewObject(Ccmplx(6, 1));
    orthogonal->m_kind = kLine;
    NewScheme(line, orthogonal, kOrthogonal, nullptr);
    m_tool.m_kind = kOrthogonal;
    BindStageEnds(*StageOf(orthogonal, 1, 2, nullptr, foot), 0);
    EXPECT_EQ(MastersOf(orthogonal), (std::vector<CMyObj*>{line, foot}));
    // At the first stage the same tools bind the ends as points.
    CMyObj* first = NewObject(Ccmplx(7, 7));
    first->m_kind = kLine;
    BindStageEnds(*StageOf(first, 0, 2, direction, through), 0);
    EXPECT_EQ(DepKindOf(first), kPointMatch);
}

TEST_F(EndBindingTest, APointOfAConstructionIsReboundToTheVertexItWasReleasedOn)
{
    // In another scheme: that scheme joins the target's.
    CMyObj* master = NewObject(Ccmplx(0, 0));
    CMyObj* point = NewObject(Ccmplx(1, 0));
    NewScheme(master, point, kSegment, nullptr);
    CMyObj* target = NewObject(Ccmplx(5, 5));
    BindStageEnds(*StageOf(point, 0, 1, nullptr, target), 0);
    EXPECT_EQ(DepKindOf(point), kPointMatch);
    EXPECT_EQ(MastersOf(point), std::vector<CMyObj*>{target});
    EXPECT_EQ(target->m_scheme, point->m_scheme);
    EXPECT_EQ(master->m_scheme, point->m_scheme);

    // In the same scheme: the point is rebound there.
    CMyObj* other = NewObject(Ccmplx(8, 8));
    point->m_scheme->AddBaseMember(other);
    BindStageEnds(*StageOf(point, 0, 1, nullptr, other), 0);
    EXPECT_EQ(MastersOf(point), std::vector<CMyObj*>{other});

    // Intersections and points on objects keep their construction.
    CMyObj* line = NewObject(Ccmplx(0, 3));
    CMyObj* onLine = NewObject(Ccmplx(1, 3));
    NewScheme(line, onLine, kPointOn, nullptr);
    BindStageEnds(*StageOf(onLine, 0, 1, nullptr, target), 0);
    EXPECT_EQ(DepKindOf(onLine), kPointOn);
    EXPECT_EQ(MastersOf(onLine), std::vector<CMyObj*>{line});
}

} // namespace
