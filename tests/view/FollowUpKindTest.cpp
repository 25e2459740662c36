// A plain stage with a follow-up kind: after the release the follow-up's
// build routine runs once at the snapped point, and its object becomes the
// stage object; a follow-up without a build routine changes nothing.
#include <gtest/gtest.h>

#include "DrawingViewTest.h"
#include "core/KindIds.h"
#include "document/KorvalineDoc.h"
#include "objects/KindRoutines.h"
#include "objects/ObjectFactory.h"
#include "view/MyTool.h"

namespace {

using viewtest::SheetPixel;

// What BuildFollowUp was last called with. SetUp puts only the kind back to 0, which stands for
// "not called", so the point means something only once the kind is set.
Ccmplx s_followUpAt;
int s_followUpKind = 0;

CMyObj* BuildPoint(int kind, const Ccmplx* p, int) { return CreateObjectOfKind(kind, p, 0); }

CMyObj* DragPoint(CMyObj* obj, int, const Ccmplx* p, int, int)
{
    obj->SetPoint(0, *p);
    return obj;
}

// Builds a plain point whatever kind is asked for, and adds it to the document of the current
// stage itself; without a current stage the point is only returned.
CMyObj* BuildFollowUp(int kind, const Ccmplx* p, int)
{
    s_followUpKind = kind;
    s_followUpAt = *p;
    CMyObj* obj = CreateObjectOfKind(kPoint, p, 0);
    if (CKorvalineDoc* doc = GetCurrentStage() != nullptr ? GetCurrentStage()->m_doc : nullptr)
        doc->AddObject(obj);
    return obj;
}

class FollowUpKindTest : public viewtest::DrawingViewTest {
protected:
    void SetUp() override
    {
        DrawingViewTest::SetUp();
        // The routine tables outlive a test, so the entries replaced here and in the tests are
        // kept for TearDown to put back.
        m_build = LookupBuildFunction(kPoint);
        m_drag = LookupDragFunction(kPoint);
        m_follow = LookupBuildFunction(kMoebius);
        RegisterBuildFunction(kPoint, &BuildPoint);
        RegisterDragFunction(kPoint, &DragPoint);
        s_followUpKind = 0;
        s_currentTool = &m_tool;
    }
    void TearDown() override
    {
        // m_tool is a member of this fixture, so the global pointer must not outlast it.
        s_currentTool = nullptr;
        RegisterBuildFunction(kPoint, m_build);
        RegisterDragFunction(kPoint, m_drag);
        RegisterBuildFunction(kMoebius, m_follow);
        DrawingViewTest::TearDown();
    }

    BuildFunction m_build = nullptr;
    DragFunction m_drag = nullptr;
    BuildFunction m_follow = nullptr;
    CMyTool m_tool;
};

TEST_F(FollowUpKindTest, TheFollowUpBuildsAtTheReleasePoint)
{
    RegisterBuildFunction(kMoebius, &BuildFollowUp);
    m_tool.AddPlainStage(kPoint, 1, kPoint, kPoint, -kPoint, 0);
    // Only the second stage has a follow-up, so the first gesture adds just its own point.
    m_tool.AddPlainStage(kPoint, 1, kPoint, kPoint, -kPoint, 0)->m_nextKind = kMoebius;
    const int before = m_doc->m_objects.GetCount();
    for (const Ccmplx& at : {Ccmplx(1, 2), Ccmplx(-3, 4)}) {
        m_view.OnLButtonDown(0, SheetPixel(at));
        m_view.OnLButtonUp(0, SheetPixel(at));
    }
    EXPECT_EQ(s_followUpKind, kMoebius);
    EXPECT_NEAR((s_followUpAt - Ccmplx(-3, 4)).Abs(), 0.0, 1e-9);
    // One point for each of the two gestures and one from the follow-up.
    EXPECT_EQ(m_doc->m_objects.GetCount(), before + 3);
    EXPECT_EQ(m_tool.GetStage(1)->m_object, m_doc->m_objects.GetTail());
    EXPECT_EQ(m_tool.m_currentStage, 0); // advanced past the last stage
}

TEST_F(FollowUpKindTest, AFollowUpWithoutABuildRoutineChangesNothing)
{
    RegisterBuildFunction(kMoebius, nullptr);
    m_tool.AddPlainStage(kPoint, 1, kPoint, kPoint, -kPoint, 0)->m_nextKind = kMoebius;
    const int before = m_doc->m_objects.GetCount();
    m_view.OnLButtonDown(0, SheetPixel({1, 1}));
    m_view.OnLButtonUp(0, SheetPixel({1, 1}));
    // The one new object is the point of the gesture itself.
    EXPECT_EQ(m_doc->m_objects.GetCount(), before + 1);
    EXPECT_EQ(s_followUpKind, 0);
}

} // namespace
