// The picture tools in the main window: a band dragged over the figure makes
// a picture of it, and the picture alone stays selected, so that Delete
// takes the picture and not the figure the band went over.
#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "core/CmplxPointArrays.h"
#include "core/KindIds.h"
#include "document/KorvalineDoc.h"
#include "kinds/PictureRoutines.h"
#include "objects/MyObj.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "shell/MainFrame.h"
#include "view/KorvalineView.h"
#include "view/MyTool.h"
#include "view/ToolTable.h"

namespace {

// Drags a band over a point with each of the two picture tools by calling the view's mouse
// handlers directly, then checks the new object's kind and the selection. The fixture opens a
// fresh drawing and keeps its first view. A tool is chosen before the drag, and it is dropped
// again in TearDown before the main window is taken down.
class PictureBandTest : public shelltest::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        m_doc = m_frame->NewDrawing();
        ASSERT_NE(m_doc, nullptr);
        m_view = m_doc->GetFirstView();
        ASSERT_NE(m_view, nullptr);
    }
    void TearDown() override
    {
        SetCurrentTool(nullptr);
        // SetUp may have stopped at its assertion with no drawing, and TearDown still runs then.
        if (m_doc != nullptr)
            m_doc->SetModifiedFlag(FALSE);
        MainWindowTest::TearDown();
    }
    CPoint Client(const Ccmplx& world) const
    {
        // The mouse handlers take points relative to the visible part of the sheet, so the scroll
        // position is taken off the logical point.
        const CPoint logical = WorldToDevicePoint(world);
        const CPoint scroll = m_view->GetScrollPosition();
        return CPoint(logical.x - scroll.x, logical.y - scroll.y);
    }

    CKorvalineDoc* m_doc = nullptr;
    CKorvalineView* m_view = nullptr;
};

TEST_F(PictureBandTest, ThePictureOfTheBandIsTheOnlyObjectSelected)
{
    for (const int command : {kPictureBitmapCommand, kPictureMetafileCommand}) {
        SCOPED_TRACE(command);
        m_doc->ActivateSheet();
        // The middle of the band, which runs from (0, -1) to (4, -5).
        const Ccmplx at(2, -3);
        CMyObj* point = CreateObjectOfKind(kPoint, &at, 0);
        ASSERT_NE(point, nullptr);
        m_doc->AddObject(point);
        ASSERT_EQ(SelectToolForCommand(command, false), 1);
        // Taken after the point is added, so the picture alone makes the difference.
        const int before = m_doc->m_objects.GetCount();
        const CPoint from = Client({0, -1});
        const CPoint to = Client({4, -5});
        m_view->OnLButtonDown(0, from);
        m_view->OnMouseMove(0, CPoint((from.x + to.x) / 2, (from.y + to.y) / 2));
        m_view->OnMouseMove(0, to);
        m_view->OnLButtonUp(0, to);
        ASSERT_EQ(m_doc->m_objects.GetCount(), before + 1);
        CMyObj* picture = m_doc->m_objects.GetTail();
        EXPECT_EQ(picture->m_kind, command == kPictureBitmapCommand ? kPictBMP : kPictEMF);
        // Both records of the selection are checked: the flag in the object here, the document's
        // list below.
        for (CMyObj* obj : ObjectListToVector(m_doc->m_objects))
            EXPECT_EQ(obj->m_selected != 0, obj == picture) << "kind " << obj->m_kind;
        ASSERT_EQ(m_doc->m_selection.GetCount(), 1);
        EXPECT_EQ(m_doc->m_selection.GetHead(), picture);
        // The second command runs in the same drawing and must not start with the first picture
        // selected.
        m_doc->DeselectAll();
    }
}

} // namespace
