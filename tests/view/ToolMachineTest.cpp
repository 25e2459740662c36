// A real view driven by mouse events through the tool machine: a one-stage
// circle tool whose ends snap and bind to free points, degenerate circles,
// presses outside the sheet, the selection tool's clicks, drags and bands.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "DrawingViewTest.h"
#include "core/KindIds.h"
#include "core/MyException.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "document/KorvalineDoc.h"
#include "figures/Circle.h"
#include "objects/DepData.h"
#include "objects/KindRoutines.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"
#include "view/MyTool.h"
#include "view/Snapping.h"
#include "core/Vnt.h"

namespace {

using viewtest::SheetPixel;

// Hands the stage's points to the factory unchanged and does not list the result in the drawing.
// The tool machine has to do that, and OnlyCircle finds the circle only once it has.
CMyObj* BuildAtPoint(int kind, const Ccmplx* p, int)
{
    return CreateObjectOfKind(kind, p, 0);
}

// Moves one of the circle's two points and takes the radius again as their distance, so radius and
// points agree whichever of them was dragged. With the points at (-3, 1) and (4, 2) the radius
// becomes the root of 49 + 1, about 7.071.
CMyObj* DragCirclePoint(CMyObj* obj, int index, const Ccmplx* p, int, int)
{
    auto* circle = static_cast<CCircleObj*>(obj);
    // The point goes in first: the radius is measured from the stored points, and in the other
    // order it would lag one step behind the mouse.
    circle->SetPoint(index, *p);
    circle->SetRadius((circle->GetPoint(1) - circle->GetPoint(0)).Abs());
    return circle;
}

CMyObj* DragSegmentPoint(CMyObj* obj, int index, const Ccmplx* p, int, int)
{
    obj->SetPoint(index, *p);
    // The extent is derived from the points, so it has to be taken again after a point has moved.
    obj->RecalcExtent();
    return obj;
}

// A build routine that lists its object in the drawing itself, as the
// constructions through the builder do.
CMyObj* BuildAndList(int kind, const Ccmplx* p, int)
{
    CMyObj* obj = CreateObjectOfKind(kind, p, 0);
    // Nothing is listed when the factory gives no object or the object belongs to no drawing; the
    // pointer goes back to the caller in either case.
    if (obj != nullptr && obj->m_doc != nullptr)
        obj->m_doc->AddObject(obj);
    return obj;
}

// Lives as long as the test program, so a test that reads it sets it to zero first.
int s_throwingBuildCalls = 0;

CMyObj* BuildThatThrows(int, const Ccmplx*, int)
{
    // Counted before the throw, so a call that fails is counted too.
    ++s_throwingBuildCalls;
    throw CMyException(kPointAlreadyDependentText);
}

// Counts the list entries that are this very object, comparing pointers and not contents. GetNext
// returns the entry at pos and moves pos on, and pos becomes null after the last entry.
int Occurrences(CObList& list, const CMyObj* obj)
{
    int n = 0;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        if (list.GetNext(pos) == obj)
            ++n;
    return n;
}

// A tool that counts its deletion.
class CountedTool : public CMyTool {
public:
    // The counter belongs to the caller and must outlive the tool, because the destructor writes
    // to it.
    explicit CountedTool(int* deletions) : m_deletions(deletions) {}
    ~CountedTool() override { ++*m_deletions; }
    // A copy would add its own deletion to the same counter, and a count of 1 would no longer mean
    // that one particular tool is gone.
    CountedTool(const CountedTool&) = delete;
    CountedTool& operator=(const CountedTool&) = delete;

private:
    int* m_deletions;
};

// The test's own routines for circles and segments, the previous ones put
// back afterwards.
class OwnRoutines {
public:
    OwnRoutines()
    {
        for (int kind : {kCircle, kSegment}) {
            // Both old routines are looked up before anything is registered for the kind;
            // afterwards the lookup would return the test's own routine. Index 0 holds the
            // circle's routines and index 1 the segment's.
            m_builds.push_back(LookupBuildFunction(kind));
            m_drags.push_back(LookupDragFunction(kind));
            RegisterBuildFunction(kind, &BuildAtPoint);
        }
        // The drag routines differ by kind, so they are registered outside the loop, once the old
        // ones of both kinds are saved.
        RegisterDragFunction(kCircle, &DragCirclePoint);
        RegisterDragFunction(kSegment, &DragSegmentPoint);
    }
    ~OwnRoutines()
    {
        // Walks the kinds in the constructor's order, so that i picks the routine saved for the
        // same kind. Changing the order in one place only would swap the circle's and the
        // segment's routines.
        int i = 0;
        for (int kind : {kCircle, kSegment}) {
            RegisterBuildFunction(kind, m_builds[static_cast<size_t>(i)]);
            RegisterDragFunction(kind, m_drags[static_cast<size_t>(i)]);
            ++i;
        }
    }
    // A copy would put the old routines back when it is destroyed, while the original still counts
    // on its own being registered.
    OwnRoutines(const OwnRoutines&) = delete;
    OwnRoutines& operator=(const OwnRoutines&) = delete;

private:
    std::vector<BuildFunction> m_builds;
    std::vector<DragFunction> m_drags;
};

class ToolMachineTest : public viewtest::ToolViewTest {
protected:
    // Returns the drawing's circle only when there is exactly one. With none, or with two or more,
    // it returns null, so a result that is not null also proves that no second circle was left
    // behind.
    CCircleObj* OnlyCircle()
    {
        CCircleObj* found = nullptr;
        int count = 0;
        for (POSITION pos = m_doc->m_objects.GetHeadPosition(); pos != nullptr;) {
            CMyObj* obj = m_doc->m_objects.GetNext(pos);
            if (obj->m_kind == kCircle) {
                found = static_cast<CCircleObj*>(obj);
                ++count;
            }
        }
        return count == 1 ? found : nullptr;
    }

    // Lives as long as the fixture, which is made anew for each test. Its destructor therefore
    // also undoes a build routine that a test registers over these, as the test with BuildAndList
    // does.
    OwnRoutines m_ownRoutines;
};

TEST_F(ToolMachineTest, CircleToolSnapsBothEndsAndBindsThemToThePoints)
{
    m_tool.AddPlainStage(kCircle, 2, kCircle, kCircle, -kCircle, 1);
    CMyObj* pa = AddPoint({-3, 1});
    CMyObj* pb = AddPoint({4, 2});
    // A few pixels beside each point: the ends snap onto them.
    CPoint a = SheetPixel({-3, 1});
    CPoint b = SheetPixel({4, 2});
    // Both ends miss their point by 2 and 3 pixels. The exact radius expected below can come out
    // only if both ends were moved onto the points.
    Drag(CPoint(a.x + 3, a.y - 2), CPoint(b.x - 2, b.y + 3));

    CCircleObj* circle = OnlyCircle();
    ASSERT_NE(circle, nullptr);
    EXPECT_NEAR(circle->m_radius, (Ccmplx(4, 2) - Ccmplx(-3, 1)).Abs(), 1e-9);
    ASSERT_NE(circle->m_scheme, nullptr);
    CDepData* record = circle->m_scheme->GetRecord(circle);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_depKind, kPointMatch);
    // The record holds three values for each bound end: the master, the master's vertex and the
    // circle's own point. Two bound ends give six values, the first three for the centre on pa and
    // the last three for the second point on pb.
    std::vector<int> params;
    for (int i = 0; i < record->m_params.GetCount(); ++i)
        params.push_back(record->m_params[i].GetInt());
    const CStagePicks* stage = m_tool.GetStage(0);
    EXPECT_EQ(stage->m_object, circle);
    const SnapRecord* snaps = m_tool.GetStage(0)->m_snaps;
    EXPECT_EQ(snaps[0].object, pa);
    EXPECT_EQ(snaps[1].object, pb);
    // The scheme has written each master's position into the first value.
    const std::vector<int> expected = {0, snaps[0].vertex, 0, 1, snaps[1].vertex, 1};
    EXPECT_EQ(params, expected);
    EXPECT_TRUE(m_doc->IsModified());
    // The tool has a single stage, so finishing it brings the tool back to stage 0, ready for the
    // next circle.
    EXPECT_EQ(m_tool.m_currentStage, 0);
}

TEST_F(ToolMachineTest, PressAndReleaseAtOnePlaceDeletesTheDegenerateCircle)
{
    m_tool.AddPlainStage(kCircle, 2, kCircle, kCircle, -kCircle, 1);
    const int before = m_doc->m_objects.GetCount();
    m_view.OnLButtonDown(0, CPoint(60, 70));
    // Released on the pixel of the press, both points coincide and the radius is zero. The object
    // count and the modified flag must look as if the gesture had not happened.
    m_view.OnLButtonUp(0, CPoint(60, 70));
    EXPECT_EQ(m_doc->m_objects.GetCount(), before);
    EXPECT_EQ(m_tool.m_currentStage, 0);
    EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(ToolMachineTest, PressBeyondTheSheetIsIgnored)
{
    m_tool.AddPlainStage(kCircle, 2, kCircle, kCircle, -kCircle, 1);
    const int undo = m_doc->m_undo.GetUndoCount();
    m_view.OnLButtonDown(0, CPoint(230, 50));
    EXPECT_EQ(m_view.m_bButtonDown, 0);
    EXPECT_EQ(m_doc->m_undo.GetUndoCount(), undo);
    // The stage takes its drawing when a press is accepted; a null here shows that the press did
    // not get that far.
    EXPECT_EQ(m_tool.GetStage(0)->m_doc, nullptr);
    // The release still arrives after a refused press, and it must not finish a circle that was
    // never begun.
    m_view.OnLButtonUp(0, CPoint(230, 50));
    EXPECT_EQ(OnlyCircle(), nullptr);
}

TEST_F(ToolMachineTest, ClickSelectsAndShiftAddsOrRemoves)
{
    m_tool.AddStage(kStageSelect);
    CMyObj* first = AddSegment({-8, 0}, {8, 0});
    CMyObj* second = AddSegment({0, -8}, {0, 8});
    // Cleared after the segments are added, so that the last check speaks only of the clicks.
    m_doc->SetModifiedFlag(FALSE);
    // The segments cross at the origin. Each click is placed 5 units away from the crossing, where
    // only one of them can be hit.
    const CPoint onFirst = SheetPixel({-5, 0});
    const CPoint onSecond = SheetPixel({0, 5});
    m_view.OnLButtonDown(0, onFirst);
    m_view.OnLButtonUp(0, onFirst);
    EXPECT_NE(first->m_selected, 0);
    m_view.OnLButtonDown(kMouseShift, onSecond);
    m_view.OnLButtonUp(kMouseShift, onSecond);
    EXPECT_NE(first->m_selected, 0);
    EXPECT_NE(second->m_selected, 0);
    m_view.OnLButtonDown(kMouseShift, onFirst);
    m_view.OnLButtonUp(kMouseShift, onFirst);
    EXPECT_EQ(first->m_selected, 0);
    // Here only the second segment is selected. A plain click replaces the whole selection, so the
    // first one comes in and the second goes out.
    m_view.OnLButtonDown(0, onFirst);
    m_view.OnLButtonUp(0, onFirst);
    EXPECT_NE(first->m_selected, 0);
    EXPECT_EQ(second->m_selected, 0);
    // Selecting changes no object of the drawing.
    EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(ToolMachineTest, BandSelectsTheSameWhicheverWayItIsDrawn)
{
    m_tool.AddStage(kStageSelect);
    CMyObj* inside = AddPoint({-2, 2});
    CMyObj* alsoInside = AddPoint({2, -1});
    CMyObj* outside = AddPoint({7, 7});
    const CPoint topLeft = SheetPixel({-5, 5});
    const CPoint bottomRight = SheetPixel({5, -5});
    for (bool rightToLeft : {false, true}) {
        SCOPED_TRACE(rightToLeft);
        // Without this the second pass would find the points still selected by the first one and
        // prove nothing about its own band.
        m_doc->DeselectAll();
        if (rightToLeft)
            Drag(bottomRight, topLeft);
        else
            Drag(topLeft, bottomRight);
        EXPECT_NE(inside->m_selected, 0);
        EXPECT_NE(alsoInside->m_selected, 0);
        EXPECT_EQ(outside->m_selected, 0);
    }
}

TEST_F(ToolMachineTest, DraggingAFreePointMovesItRepaintsAndMarksTheDrawing)
{
    m_tool.AddStage(kStageSelect);
    CMyObj* point = AddPoint({0, 0});
    m_doc->SetModifiedFlag(FALSE);
    // Paints the picture with the point still at the origin, so that ink at (3, 2) further down
    // can come only from painting after the drag.
    m_view.OnUpdate(nullptr, kHintRepaint, nullptr);
    m_view.GetClientImage();
    Drag(SheetPixel({0, 0}), SheetPixel({3, 2}));
    EXPECT_NEAR(point->GetPoint(0).x, 3, 1e-9);
    EXPECT_NEAR(point->GetPoint(0).y, 2, 1e-9);
    EXPECT_TRUE(m_doc->IsModified());
    const QImage& picture = m_view.GetClientImage();
    const CPoint there = SheetPixel({3, 2});
    EXPECT_FALSE(viewtest::IsWhite(picture, there.x, there.y));
}

// The segment end that coincides with a vertex of its master follows it.
CMyObj* FollowMaster(CMyObj* obj)
{
    CDepData* record = obj->m_scheme->GetRecord(obj);
    CMyObj* master = record->GetMasterAtParam(0);
    // Value 1 is the master's vertex and value 2 the point of this object that lies on it. With
    // the values 0, 1, 0 the object's point 0 is put on vertex 1 of the master.
    obj->SetPoint(record->GetParamInt(2), master->GetPoint(record->GetParamInt(1)));
    obj->RecalcExtent();
    return obj;
}

// Sends one event straight to the widget, and it has been handled when the call returns. As Qt has
// it, a move names no button of its own and only lists those held, while a release no longer lists
// the button let go.
void SendMouse(QWidget* to, QEvent::Type type, const CPoint& at, Qt::MouseButtons buttons)
{
    const QPointF local(at.x, at.y);
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, to->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(to, &event);
}

TEST_F(ToolMachineTest, DraggingAPointWithTheMouseRecomputesAndRepaintsWhatIsBuiltOnIt)
{
    m_routines.Set(kPointMatch, &FollowMaster);
    m_tool.AddStage(kStageSelect);
    CMyObj* segment = AddSegment({0, -6}, {6, -6});
    CMyObj* point = AddPoint({0, -6});
    CVec<CVnt> params;
    // Master 0, its vertex 0, the segment's point 0: the segment's first end follows the point,
    // and its second end stays free of it.
    for (int value : {0, 0, 0})
        params.Add(CVnt(value));
    ASSERT_NE(JoinScheme(point, segment, kPointMatch, &params), nullptr);
    std::unique_ptr<QWidget> window(m_view.CreateWidget(nullptr));
    window->resize(260, 240);
    window->show();
    QWidget* client = static_cast<QAbstractScrollArea*>(window.get())->viewport();
    m_view.GetClientImage();
    const CPoint midBefore = SheetPixel({3, -6});
    // The old middle must be inked before the drag, otherwise finding it white afterwards would
    // prove nothing.
    ASSERT_FALSE(viewtest::IsWhite(m_view.GetClientImage(), midBefore.x, midBefore.y));

    SendMouse(client, QEvent::MouseButtonPress, SheetPixel({0, -6}), Qt::LeftButton);
    // A stop half-way makes the segment be drawn in a position between the first and the last,
    // whose ink must not remain either.
    SendMouse(client, QEvent::MouseMove, SheetPixel({0, -3}), Qt::LeftButton);
    SendMouse(client, QEvent::MouseMove, SheetPixel({0, 0}), Qt::LeftButton);
    SendMouse(client, QEvent::MouseButtonRelease, SheetPixel({0, 0}), Qt::NoButton);

    EXPECT_NEAR(point->GetPoint(0).y, 0, 1e-9);
    EXPECT_NEAR(segment->GetPoint(0).x, 0, 1e-9);
    EXPECT_NEAR(segment->GetPoint(0).y, 0, 1e-9);
    EXPECT_NEAR(segment->GetPoint(1).y, -6, 1e-9);
    // The picture shown: the segment's old middle is white again, its new
    // middle inked, without any other repaint asked for.
    EXPECT_FALSE(m_view.HasPendingPaint());
    const QImage& picture = m_view.GetClientImage();
    EXPECT_TRUE(viewtest::IsWhite(picture, midBefore.x, midBefore.y));
    // The segment now runs from (0, 0) to (6, -6), so its middle has moved from (3, -6) to (3,
    // -3).
    const CPoint midAfter = SheetPixel({3, -3});
    EXPECT_FALSE(viewtest::IsWhite(picture, midAfter.x, midAfter.y));
    EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(ToolMachineTest, DraggingAVertexOfAFreeShapeSnapsItOntoAnotherObjectsVertex)
{
    m_tool.AddStage(kStageSelect);
    CMyObj* segment = AddSegment({-6, 0}, {6, 0});
    CMyObj* target = AddPoint({3, 6});
    const CPoint end = SheetPixel({6, 0});
    const CPoint nearTarget = SheetPixel({3, 6});
    // Released 3 pixels to the side of the target and 2 below it; the end must land exactly on the
    // point, and the segment's other end must stay where it was.
    Drag(end, CPoint(nearTarget.x + 3, nearTarget.y + 2));
    EXPECT_NEAR(segment->GetPoint(0).x, -6, 1e-9);
    EXPECT_NEAR(segment->GetPoint(1).x, target->GetPoint(0).x, 1e-9);
    EXPECT_NEAR(segment->GetPoint(1).y, target->GetPoint(0).y, 1e-9);
    EXPECT_NE(segment->m_selected, 0);
    EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(ToolMachineTest, DraggingAVertexOfABaseShapeRecomputesItsDependantsAndNeverSnapsToObjects)
{
    m_routines.Set(kPointMatch, &FollowMaster);
    m_tool.AddStage(kStageSelect);
    CMyObj* segment = AddSegment({-6, -3}, {6, -3});
    CMyObj* follower = AddPoint({6, -3});
    CVec<CVnt> params;
    // The follower's point 0 lies on vertex 1 of the segment, the end at (6, -3).
    for (int value : {0, 1, 0})
        params.Add(CVnt(value));
    ASSERT_NE(JoinScheme(segment, follower, kPointMatch, &params), nullptr);
    AddPoint({3, 6});
    // Released beside a free point: a base shape's vertex does not snap.
    const CPoint released = SheetPixel({3.3, 5.8});
    Drag(SheetPixel({-6, -3}), released);
    // Snapped to the free point, the vertex would be at (3, 6), which is 0.3 and 0.2 away from the
    // place of release. The tolerance of 0.051 tells the two apart.
    EXPECT_NEAR(segment->GetPoint(0).x, 3.3, 0.051);
    EXPECT_NEAR(segment->GetPoint(0).y, 5.8, 0.051);
    EXPECT_NEAR(segment->GetPoint(1).x, 6, 1e-9);

    // The press on the follower, a constructed member, finds the base
    // vertex under it and drags that.
    Drag(SheetPixel({6, -3}), SheetPixel({5, 2}));
    EXPECT_NEAR(segment->GetPoint(1).x, 5, 0.051);
    // The follower is compared with the segment's vertex and not with the mouse position, because
    // FollowMaster computes it from that vertex.
    EXPECT_NEAR(follower->GetPoint(0).x, segment->GetPoint(1).x, 1e-9);
    EXPECT_NEAR(follower->GetPoint(0).y, segment->GetPoint(1).y, 1e-9);
}

TEST_F(ToolMachineTest, ASegmentDrawnFromTheEndOfAFreeSegmentExtendsIt)
{
    m_tool.AddPlainStage(kSegment, 2, kSegment, kSegment, -kSegment, 1);
    CMyObj* first = AddSegment({-6, -4}, {0, -4});
    // Counted with the first segment already in the drawing, so an unchanged count means that the
    // new segment was joined to it and not added beside it.
    const int before = m_doc->m_objects.GetCount();
    const CPoint from = SheetPixel({0, -4});
    Drag(CPoint(from.x + 2, from.y - 2), SheetPixel({0, 3}));
    // One shape of three vertices in place of the two segments.
    EXPECT_EQ(m_doc->m_objects.GetCount(), before);
    CMyObj* joined = m_tool.GetStage(0)->GetLiveObject();
    ASSERT_NE(joined, nullptr);
    // The three vertices are (-6, -4), (0, -4) and (0, 3); the shared end is kept once.
    EXPECT_EQ(joined->GetPointCount(), 3);
    EXPECT_NEAR(joined->GetPoint(2).y, 3, 0.051);
    // Holds whether the first segment was extended in place or replaced by a new shape: it is
    // still listed exactly when it is the joined shape itself. Only pointers are compared, so the
    // check does not read an object that may be gone.
    EXPECT_EQ(m_doc->m_objects.Find(first) != nullptr, joined == first);
}

// --- Undo steps of gestures ---------------------------------------------------------

TEST_F(ToolMachineTest, SelectingLeavesNoUndoStateAndADragOneThatUndoesIt)
{
    m_tool.AddStage(kStageSelect);
    AddSegment({-8, 0}, {8, 0});
    CMyObj* point = AddPoint({4, 4});
    ASSERT_EQ(m_doc->m_undo.GetUndoCount(), 0);
    // A plain click, a click with Shift, a band across both objects and a click on empty sheet:
    // each may change the selection, and none may leave an undo state.
    Click(SheetPixel({-5, 0}));
    Click(SheetPixel({4, 4}), kMouseShift);
    Drag(SheetPixel({-9, 7}), SheetPixel({9, -3}));
    Click(SheetPixel({-9, -7}));
    EXPECT_EQ(m_doc->m_undo.GetUndoCount(), 0);
    EXPECT_FALSE(m_doc->m_undo.CanUndo());

    Drag(SheetPixel({4, 4}), SheetPixel({6, 1}));
    ASSERT_NEAR(point->GetPoint(0).x, 6, 1e-9);
    EXPECT_EQ(m_doc->m_undo.GetUndoCount(), 1);
    Click(SheetPixel({-5, 0}));
    EXPECT_EQ(m_doc->m_undo.GetUndoCount(), 1);
    m_doc->m_undo.Undo();
    // The point is looked up again by its kind, since the restored state need not hold the same
    // object. The drawing has one segment and one point, so the kind is enough to tell them apart.
    CMyObj* back = nullptr;
    for (POSITION pos = m_doc->m_objects.GetHeadPosition(); pos != nullptr;)
        if (CMyObj* obj = m_doc->m_objects.GetNext(pos); obj->m_kind == point->m_kind)
            back = obj;
    ASSERT_NE(back, nullptr);
    EXPECT_NEAR(back->GetPoint(0).x, 4, 1e-9);
    EXPECT_NEAR(back->GetPoint(0).y, 4, 1e-9);
    m_doc->m_undo.Redo();
    EXPECT_NEAR(point->GetPoint(0).x, 6, 1e-9);
}

TEST_F(ToolMachineTest, AConstructionOfTwoStagesIsOneUndoStepAndAClickThatBuildsNothingNone)
{
    m_tool.AddPlainStage(kSegment, 2, kSegment, kSegment, -kSegment, 0);
    m_tool.AddPlainStage(kSegment, 2, kSegment, kSegment, -kSegment, 0);
    const int before = m_doc->m_objects.GetCount();
    Drag(SheetPixel({-6, -4}), SheetPixel({-1, -4}));
    EXPECT_EQ(m_tool.m_currentStage, 1);
    // Half-way through, the construction is not yet counted as a step, but it can already be
    // undone. The count rises only when the last stage is done.
    EXPECT_EQ(m_doc->m_undo.GetUndoCount(), 0);
    EXPECT_TRUE(m_doc->m_undo.CanUndo());
    Drag(SheetPixel({3, 3}), SheetPixel({7, 5}));
    EXPECT_EQ(m_tool.m_currentStage, 0);
    EXPECT_EQ(m_doc->m_objects.GetCount(), before + 2);
    EXPECT_EQ(m_doc->m_undo.GetUndoCount(), 1);
    // A click where a drag was wanted builds nothing and leaves no state.
    Click(SheetPixel({0, 6}));
    EXPECT_EQ(m_doc->m_objects.GetCount(), before + 2);
    EXPECT_EQ(m_doc->m_undo.GetUndoCount(), 1);
    // A single undo takes away both segments, since the two stages make up one step.
    m_doc->m_undo.Undo();
    EXPECT_EQ(m_doc->m_objects.GetCount(), before);

    // Undone half-way, the first stage's part goes.
    Drag(SheetPixel({-6, -4}), SheetPixel({-1, -4}));
    EXPECT_EQ(m_doc->m_objects.GetCount(), before + 1);
    m_doc->m_undo.Undo();
    EXPECT_EQ(m_doc->m_objects.GetCount(), before);
}

TEST_F(ToolMachineTest, AnObjectThatItsBuildRoutineListedIsListedOnce)
{
    // Replaces the routine that the fixture registered for circles. The object now lists itself,
    // and the tool machine must notice that and not list it again.
    RegisterBuildFunction(kCircle, &BuildAndList);
    m_tool.AddPlainStage(kCircle, 2, kCircle, kCircle, -kCircle, 1);
    Drag(SheetPixel({-3, 1}), SheetPixel({2, 4}));
    CMyObj* circle = m_tool.GetStage(0)->m_object;
    ASSERT_NE(circle, nullptr);
    // Counted before the loop below removes the extra entries, so a double listing still fails the
    // test while the drawing can close without harm.
    const int listed = Occurrences(m_doc->m_objects, circle);
    // Listed twice, the drawing would delete it twice when it closes.
    while (Occurrences(m_doc->m_objects, circle) > 1)
        m_doc->m_objects.RemoveAt(m_doc->m_objects.Find(circle));
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(OnlyCircle(), circle);
}

TEST_F(ToolMachineTest, APressWithoutADrawingSaysSoAndChangesNothing)
{
    m_tool.AddPlainStage(kCircle, 2, kCircle, kCircle, -kCircle, 1);
    CKorvalineView lone;
    const int before = m_doc->m_objects.GetCount();
    // Calls the stage directly with a view that was never added to a document. The press must be
    // refused with the one message, and the stage must not take hold of a drawing.
    EXPECT_FALSE(m_tool.GetStage(0)->OnLButtonDown(&lone, 0, CPoint(60, 70)));
    ASSERT_EQ(kvltest::Messages().messages.size(), 1U);
    EXPECT_EQ(kvltest::Messages().LastText(), LoadResString(kNoActiveDocumentText));
    EXPECT_EQ(m_tool.GetStage(0)->m_doc, nullptr);
    EXPECT_EQ(m_doc->m_objects.GetCount(), before);
}

TEST_F(ToolMachineTest, APressInAnotherDrawingRestartsAToolHalfWayAndBuildsNothing)
{
    m_tool.AddPlainStage(kSegment, 2, kSegment, kSegment, -kSegment, 0);
    m_tool.AddPlainStage(kCircle, 2, kCircle, kCircle, -kCircle, 0);
    Drag(SheetPixel({-6, -4}), SheetPixel({-1, -4}));
    ASSERT_EQ(m_tool.m_currentStage, 1);

    CKorvalineDoc other;
    ASSERT_TRUE(other.OnNewDocument());
    // The second drawing gets the same sheet, and its world window is computed from it, so that
    // SheetPixel's positions fit both views.
    other.m_sheet = m_doc->m_sheet;
    other.ComputeWorldWindow();
    CKorvalineView otherView;
    other.AddView(&otherView);
    otherView.SetClientSize(260, 240);
    const int before = other.m_objects.GetCount();
    otherView.OnLButtonDown(0, SheetPixel({2, 2}));
    EXPECT_EQ(m_tool.m_currentStage, 0);
    // The press only sends the tool back to its first stage and starts no gesture. The move and
    // the release that follow must therefore build nothing in the other drawing.
    EXPECT_EQ(otherView.m_bButtonDown, 0);
    otherView.OnMouseMove(0, SheetPixel({5, 2}));
    otherView.OnLButtonUp(0, SheetPixel({5, 2}));
    EXPECT_EQ(other.m_objects.GetCount(), before);
    EXPECT_EQ(m_tool.m_currentStage, 0);
    // The view was declared after the document and is destroyed before it, so it is taken off the
    // document's list while both still exist.
    other.RemoveView(&otherView);
    m_doc->ActivateSheet();
}

TEST_F(ToolMachineTest, ABuildThatThrowsReportsOnceAndTheGestureGoesNoFurther)
{
    m_tool.AddPlainStage(kSegment, 2, kSegment, kSegment, -kSegment, 0);
    m_tool.AddPlainStage(kCircle, 2, kCircle, kCircle, -kCircle, 0);
    // Only the second stage fails: the first one builds its segment normally, which brings the
    // tool to the stage under test.
    m_tool.GetStage(1)->m_build = &BuildThatThrows;
    Drag(SheetPixel({-6, -4}), SheetPixel({-1, -4}));
    ASSERT_EQ(m_tool.m_currentStage, 1);
    const int before = m_doc->m_objects.GetCount();
    s_throwingBuildCalls = 0;
    kvltest::Messages().Clear();
    Drag(SheetPixel({2, 2}), SheetPixel({6, 3}));
    // The drag goes on after the failing build with further mouse events. One call and one message
    // show that none of them tried to build again.
    EXPECT_EQ(s_throwingBuildCalls, 1);
    ASSERT_EQ(kvltest::Messages().messages.size(), 1U);
    EXPECT_EQ(kvltest::Messages().messages[0].style & MB_ICONMASK, MB_ICONSTOP);
    EXPECT_EQ(m_tool.m_currentStage, 0);
    EXPECT_EQ(m_view.m_bButtonDown, 0);
    // The first stage's segment stays; the failed stage left nothing.
    EXPECT_EQ(m_doc->m_objects.GetCount(), before);
    EXPECT_EQ(m_tool.GetStage(1)->m_object, nullptr);
}

TEST_F(ToolMachineTest, AUserToolOutlivesTheToolsInstalledAroundItAndEveryOtherToolGoes)
{
    int normalDeleted = 0;
    int userDeleted = 0;
    int lastDeleted = 0;
    // Plain new, because SetCurrentTool deletes an ordinary tool when another one takes its place.
    auto* normal = new CountedTool(&normalDeleted);
    ASSERT_NE(normal->AddPlainStage(kSegment, 2, kSegment, kSegment, -kSegment, 0), nullptr);
    ASSERT_NE(normal->AddPlainStage(kSegment, 2, kSegment, kSegment, -kSegment, 0), nullptr);
    auto* user = new CountedTool(&userDeleted);
    user->m_kind = kUserTool;
    auto* last = new CountedTool(&lastDeleted);

    SetCurrentTool(normal);
    normal->NextStage();
    // Installing the tool that is already current must not delete it, or the pointer just passed
    // in would be left dangling.
    SetCurrentTool(normal);
    EXPECT_EQ(normalDeleted, 0);
    EXPECT_EQ(normal->m_currentStage, 0); // installed again, it restarts
    // The tool has stages 0 and 1, so -1 and 2 lie just outside the range at either end and give
    // null.
    EXPECT_EQ(GetToolStage(-1), nullptr);
    EXPECT_EQ(GetToolStage(2), nullptr);
    EXPECT_EQ(GetToolStage(1), normal->GetStage(1));

    SetCurrentTool(user);
    EXPECT_EQ(normalDeleted, 1);
    EXPECT_EQ(s_currentTool, user);
    SetCurrentTool(last);
    // The user tool has been replaced as current just as the ordinary one was, but its kind keeps
    // it from being deleted.
    EXPECT_EQ(userDeleted, 0);
    SetCurrentTool(nullptr);
    EXPECT_EQ(lastDeleted, 1);
    EXPECT_EQ(s_currentTool, nullptr);
    // With no tool installed, the lookups return null and do not reach into the tool just deleted.
    EXPECT_EQ(GetCurrentStage(), nullptr);
    EXPECT_EQ(GetToolStage(0), nullptr);
    EXPECT_EQ(GetToolStageObject(0), nullptr);
    // The test still owns the user tool and deletes it here; the count of exactly 1 confirms that
    // nothing deleted it earlier.
    delete user;
    EXPECT_EQ(userDeleted, 1);
}

} // namespace
