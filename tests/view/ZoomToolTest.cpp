// The zoom tool as a user meets it: a click on the centre point, a click on
// the number, the clip's rectangle dragged open; the clip shows the region
// around the point through one source rectangle, and Enter on a clip whose
// source rectangle was deleted makes it again.
#include <gtest/gtest.h>

#include <QTest>

#include <vector>

#include "MouseToolTest.h"
#include "TestSupport.h"
#include "core/KindIds.h"
#include "document/KorvalineDoc.h"
#include "figures/ZoomClip.h"
#include "objects/DepData.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"
#include "textobjects/MyList.h"
#include "view/ControlObjectServices.h"
#include "view/MyTool.h"
#include "view/ViewKeyServices.h"

using namespace viewtest;

namespace {

constexpr int kZoomCommand = 3947;

class ZoomToolTest : public MouseToolTest {
protected:
    // Enter on a clip reaches it through the view's key services, bound as
    // the start-up binds them.
    void SetUp() override
    {
        MouseToolTest::SetUp();
        m_savedKeys = GetViewKeyServices();
        BindControlObjectServices();
    }
    void TearDown() override
    {
        SetCurrentTool(nullptr);
        DeleteAllObjects();
        SetViewKeyServices(m_savedKeys);
        MouseToolTest::TearDown();
    }
    ViewKeyServices m_savedKeys;
    CZoomClip* Clip() const
    {
        for (CMyObj* obj : Objects())
            if (auto* clip = dynamic_cast<CZoomClip*>(obj))
                return clip;
        return nullptr;
    }
    std::vector<CMyObj*> SourceRects(const CMyObj* clip) const
    {
        std::vector<CMyObj*> out;
        for (CMyObj* obj : Objects()) {
            const CDepData* record = obj->m_scheme != nullptr ? obj->m_scheme->GetRecord(obj) : nullptr;
            if (record != nullptr && record->m_depKind == kZoomRect && record->m_masters.GetTail() == clip)
                out.push_back(obj);
        }
        return out;
    }
    static Ccmplx MiddleOf(CMyObj* rect)
    {
        Ccmplx mean;
        for (int i = 0; i < 4; ++i)
            mean = mean + 0.25 * rect->GetPoint(i, 0);
        return mean;
    }
};

TEST_F(ZoomToolTest, TheToolMakesAClipWithOneSourceRectangleAndEnterMakesALostOneAgain)
{
    const Ccmplx centre(-3, 2);
    CMyObj* point = CreateObjectOfKind(kPoint, &centre, 0);
    m_doc->AddObject(point);
    const Ccmplx at(4, 5);
    auto* ratio = dynamic_cast<CMyList*>(CreateObjectOfKind(kListObject, &at, 0));
    ASSERT_NE(ratio, nullptr);
    ratio->m_listKind = kConstant;
    ratio->m_valueKind = kReal;
    ratio->SetValueFromVnt(CVnt(2.0), 0);
    ratio->m_a = at;
    ratio->m_b = at + Ccmplx(2, -1);
    m_doc->AddObject(ratio);

    Choose(kZoomCommand);
    ClickAt(centre);
    ClickAt(at + Ccmplx(1, -0.5));
    DragTo(Ccmplx(1, -1), Ccmplx(7, -5));
    CZoomClip* clip = Clip();
    ASSERT_NE(clip, nullptr);
    ASSERT_NE(clip->m_scheme, nullptr);
    EXPECT_EQ(clip->m_scheme->GetRecord(clip)->m_depKind, kZoomClipDep);
    std::vector<CMyObj*> rects = SourceRects(clip);
    ASSERT_EQ(rects.size(), 1u);
    // Around the point, half the clip's size.
    ExpectAt(MiddleOf(rects[0]), centre, 1e-9);
    const double width = clip->m_b.x - clip->m_a.x;
    EXPECT_GT(width, 1.0);
    EXPECT_NEAR(std::fabs(rects[0]->GetPoint(2, 0).x - rects[0]->GetPoint(0, 0).x), width / 2, 1e-9);

    // The source rectangle deleted, Enter on the selected clip makes it again.
    SetCurrentTool(nullptr);
    m_doc->DeleteWithDependants(rects[0]);
    ASSERT_TRUE(SourceRects(clip).empty());
    m_doc->ClearSelection();
    clip->Select();
    QTest::keyClick(m_window.get(), Qt::Key_Return);
    rects = SourceRects(clip);
    ASSERT_EQ(rects.size(), 1u);
    ExpectAt(MiddleOf(rects[0]), centre, 1e-9);
    // A clip that has its rectangle gets no second.
    QTest::keyClick(m_window.get(), Qt::Key_Return);
    EXPECT_EQ(SourceRects(clip).size(), 1u);
}

} // namespace
