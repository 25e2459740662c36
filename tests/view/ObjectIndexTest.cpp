// A repaint of part of the sheet finds its objects through an index of their
// bounds (view/ObjectIndex). After every kind of change a drawing goes
// through (objects moved by the selection tool and by hand, drawn again
// without an invalidation as the arrow keys do, added, deleted, hidden,
// suppressed and moved while hidden, shown again, put first in the drawing
// order, the sheet zoomed) the picture the partial repaints leave must be
// the very one a repaint of the whole view by the walk over every object
// paints.
#include <gtest/gtest.h>

#include <QImage>
#include <random>
#include <string>
#include <vector>

#include "DrawingViewTest.h"
#include "document/KorvalineDoc.h"
#include "figures/Axes.h"
#include "objects/MyObj.h"
#include "objects/ObjectLists.h"
#include "objects/ShapeObj.h"
#include "view/ObjectBounds.h"
#include "view/ObjectIndex.h"

namespace {

using Way = ObjectIndex::Way;
using viewtest::SheetPixel;

int PixelsApart(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return n;
}

class ObjectIndexTest : public viewtest::ToolViewTest {
protected:
    void SetUp() override
    {
        ToolViewTest::SetUp();
        m_reference.UseObjectIndex(false);
        m_doc->AddView(&m_reference);
        m_reference.SetClientSize(260, 240);
        // Three hundred small objects over the sheet of 20 x 20 units.
        std::mt19937 random(5);
        std::uniform_real_distribution<double> at(-9.5, 9.5);
        std::uniform_real_distribution<double> small(-0.8, 0.8);
        for (int i = 0; i < 300; ++i) {
            const Ccmplx p(at(random), at(random));
            if (i % 3 == 0)
                m_objects.push_back(AddPoint(p));
            else if (i % 3 == 1)
                m_objects.push_back(AddSegment(p, p + Ccmplx(small(random), small(random))));
            else
                m_objects.push_back(AddCircle(p, 0.2 + std::abs(small(random))));
        }
        m_view.InvalidateRect(nullptr, FALSE);
        Picture();
        // A first repaint of a small part makes the index.
        m_view.InvalidateLogicalRect(CRect(10, 10, 40, 40), FALSE);
        Picture();
        ASSERT_EQ(m_view.GetObjectIndex().LastWay(), Way::rebuilt);
    }

    void TearDown() override
    {
        m_doc->RemoveView(&m_reference);
        ToolViewTest::TearDown();
    }

    // The picture as the view's own repaints leave it, found the given way,
    // against the whole view repainted by the walk.
    void ExpectPictureOfAWalk(Way way, const char* step)
    {
        SCOPED_TRACE(step);
        const QImage repainted = m_view.GetClientImage().copy();
        EXPECT_EQ(m_view.GetObjectIndex().LastWay(), way);
        m_reference.InvalidateRect(nullptr, FALSE);
        const QImage walked = m_reference.GetClientImage().copy();
        EXPECT_EQ(PixelsApart(repainted, walked), 0);
        EXPECT_NE(PixelsApart(repainted, m_before), 0) << "the step changes nothing";
        m_before = repainted;
    }

    // Moves obj by v and invalidates where it was and where it is, as the
    // tools do.
    void MoveAndInvalidate(CMyObj* obj, const Ccmplx& v)
    {
        CRect dirty = BoundsOf(obj);
        obj->Translate(v);
        obj->RecalcExtent();
        dirty.UnionRect(dirty, BoundsOf(obj));
        m_view.InvalidateLogicalRect(dirty, FALSE);
    }

    void Start() { m_before = m_view.GetClientImage().copy(); }

    CKorvalineView m_reference;
    std::vector<CMyObj*> m_objects;
    QImage m_before;
};

TEST_F(ObjectIndexTest, ObjectsMovedByTheSelectionToolAndByHand)
{
    Start();
    m_tool.AddStage(kStageSelect);
    CMyObj* point = m_objects[0];
    const CPoint from = SheetPixel(point->GetPoint(0));
    Drag(from, CPoint(from.x + 23, from.y - 17));
    ExpectPictureOfAWalk(Way::looked_up, "dragged with the selection tool");

    MoveAndInvalidate(m_objects[2], Ccmplx(3, -2));
    ExpectPictureOfAWalk(Way::looked_up, "moved by hand");

    // The object nearest the sheet's right edge, off it and back onto it at
    // another place.
    CMyObj* wanderer = m_objects[5];
    for (CMyObj* obj : m_objects)
        wanderer = obj->GetPoint(0).x > wanderer->GetPoint(0).x ? obj : wanderer;
    MoveAndInvalidate(wanderer, Ccmplx(4, 0));
    ExpectPictureOfAWalk(Way::looked_up, "moved off the sheet");
    MoveAndInvalidate(wanderer, Ccmplx(-4.5, 0.8));
    ExpectPictureOfAWalk(Way::looked_up, "moved back onto it");
}

TEST_F(ObjectIndexTest, AnObjectDrawnAgainWithoutAnInvalidation)
{
    // The arrow keys move a point and repaint what it crossed at once.
    Start();
    CMyObj* circle = m_objects[8];
    CRect dirty = BoundsOf(circle);
    circle->Translate(Ccmplx(1.5, 1));
    circle->RecalcExtent();
    dirty.UnionRect(dirty, BoundsOf(circle));
    CDC* dc = m_view.GetClientDC();
    ASSERT_NE(dc, nullptr);
    m_view.OnPrepareDC(dc);
    m_view.DrawObjectsBuffered(dc, dirty);
    m_view.ReleaseClientDC(dc);
    ExpectPictureOfAWalk(Way::looked_up, "drawn at once");
}

TEST_F(ObjectIndexTest, ObjectsAddedAndDeleted)
{
    Start();
    CMyObj* added = AddCircle({2.5, -3.5}, 1.2);
    m_view.InvalidateObject(added);
    ExpectPictureOfAWalk(Way::rebuilt, "added");
    MoveAndInvalidate(added, Ccmplx(-1, 1));
    ExpectPictureOfAWalk(Way::looked_up, "the added object moved");

    CMyObj* doomed = m_objects[11];
    const CRect bounds = BoundsOf(doomed);
    m_doc->DeleteObject(doomed);
    m_view.InvalidateLogicalRect(bounds, FALSE);
    ExpectPictureOfAWalk(Way::rebuilt, "deleted");
}

TEST_F(ObjectIndexTest, ObjectsHiddenMovedWhileHiddenAndShownAgain)
{
    struct Case {
        const char* name;
        int attribute; // m_attr[0]: hidden; m_attr[1]: suppressed
    };
    const Case cases[] = {{"hidden", 0}, {"suppressed", 1}};
    int which = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        CMyObj* obj = m_objects[static_cast<size_t>(which += 3)];
        obj->m_attr[c.attribute] = 1;
        m_view.InvalidateObject(obj);
        ExpectPictureOfAWalk(Way::looked_up, "put away");
        // Nothing shows it, so nothing repaints it while it moves (half-way
        // to the sheet's middle).
        obj->Translate(-0.5 * obj->GetPoint(0));
        obj->RecalcExtent();
        obj->m_attr[c.attribute] = 0;
        m_view.InvalidateObject(obj);
        ExpectPictureOfAWalk(Way::looked_up, "shown again elsewhere");
    }
}

TEST_F(ObjectIndexTest, AnObjectPutFirstInTheDrawingOrder)
{
    // Two discs filled over each other: the one drawn last covers the other.
    Start();
    CMyObj* under = AddCircle({-3, -3}, 2);
    CMyObj* over = AddCircle({-2, -3}, 2);
    for (CMyObj* disc : {under, over}) {
        auto* shape = dynamic_cast<CShapeObj*>(disc);
        ASSERT_NE(shape, nullptr);
        shape->m_hasFill = 1;
        shape->m_brush.lbStyle = BS_SOLID;
        shape->m_brush.lbColor = disc == under ? RGB(200, 0, 0) : RGB(0, 0, 200);
    }
    m_view.InvalidateObject(under);
    m_view.InvalidateObject(over);
    ExpectPictureOfAWalk(Way::rebuilt, "both added");
    // The upper disc goes right after the axes, first of the objects.
    POSITION at = m_doc->m_objects.Find(over);
    ASSERT_NE(at, nullptr);
    m_doc->m_objects.RemoveAt(at);
    m_doc->m_objects.InsertAfter(m_doc->m_objects.GetHeadPosition(), over);
    m_view.InvalidateObject(over);
    ExpectPictureOfAWalk(Way::rebuilt, "put first");
}

TEST_F(ObjectIndexTest, TheSheetZoomed)
{
    Start();
    AxesRange sheet = m_doc->m_sheet;
    sheet.sclx = sheet.scly = 14;
    m_doc->m_sheet = sheet;
    if (CAxes* axes = m_doc->GetSheetAxes())
        axes->SetRange(sheet);
    m_doc->ComputeWorldWindow();
    m_doc->ActivateSheet();
    for (CMyObj* obj : m_objects)
        obj->RecalcExtent();
    m_view.InvalidateRect(nullptr, FALSE);
    ExpectPictureOfAWalk(Way::walked, "zoomed");
    MoveAndInvalidate(m_objects[20], Ccmplx(1, 1));
    ExpectPictureOfAWalk(Way::rebuilt, "moved after the zoom");
    MoveAndInvalidate(m_objects[20], Ccmplx(1, -2));
    ExpectPictureOfAWalk(Way::looked_up, "moved again");
}

} // namespace
