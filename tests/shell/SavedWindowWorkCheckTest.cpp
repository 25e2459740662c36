// Drawings that the end-to-end tests of the window (tests/e2e/motor-e2e.sh,
// pick-order-e2e.sh, coincidence-e2e.sh, polyjoin-e2e.sh, straight-e2e.sh) saved from
// the real program, read back without a window. Each script names its file; without it there is
// nothing to check.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <typeinfo>
#include <vector>

#include "core/KindIds.h"
#include "document/KorvalineDoc.h"
#include "figures/Poly.h"
#include "objects/DepData.h"
#include "objects/KindTests.h"
#include "objects/MyObj.h"
#include "objects/Scheme.h"
#include "textobjects/TextObj.h"

namespace {

// The objects come back in the order of the drawing's list. The pointers still belong to doc, so
// the result is good only while doc lives and keeps them.
std::vector<CMyObj*> ObjectsOfKind(CKorvalineDoc& doc, int kind)
{
    std::vector<CMyObj*> found;
    for (POSITION pos = doc.m_objects.GetHeadPosition(); pos != nullptr;) {
        // GetNext also moves pos on, which is why the loop header has no step of its own.
        CMyObj* obj = doc.m_objects.GetNext(pos);
        if (obj->m_kind == kind)
            found.push_back(obj);
    }
    return found;
}

// Null stands for no object, no scheme or no record alike, so callers test the result before they
// read it.
const CDepData* RecordOf(const CMyObj* obj)
{
    return obj != nullptr && obj->m_scheme != nullptr ? obj->m_scheme->GetRecord(obj) : nullptr;
}

// Finds both points by the dependency kind of their records, then checks the link from each end:
// the dependants of the point on the circle, and the masters of the moving point.
TEST(SavedMotorCheck, ThePointOnTheCircleDrivesAMovingPointOfTheMotor)
{
    const char* path = std::getenv("KVL_E2E_MOTOR_DRAWING");
    if (path == nullptr)
        GTEST_SKIP() << "run by tests/e2e/motor-e2e.sh with the drawing it saved";
    CKorvalineDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path)) << path;
    const std::vector<CMyObj*> motors = ObjectsOfKind(doc, kMotor);
    ASSERT_EQ(motors.size(), 1u);
    CMyObj* anchor = nullptr;
    CMyObj* moving = nullptr;
    for (CMyObj* point : ObjectsOfKind(doc, kPoint)) {
        const CDepData* record = RecordOf(point);
        if (record == nullptr)
            continue;
        // A later match replaces an earlier one, so this loop alone doesn't show that there is a
        // single point of either kind.
        if (record->m_depKind == kPointOn)
            anchor = point;
        else if (record->m_depKind == kMoving)
            moving = point;
    }
    ASSERT_NE(anchor, nullptr) << "no point on the circle";
    ASSERT_NE(moving, nullptr) << "no moving point";
    const CDepData* anchorRecord = RecordOf(anchor);
    // With the count held to one, the head compared next is the whole list.
    ASSERT_EQ(anchorRecord->m_dependents.GetCount(), 1);
    EXPECT_EQ(anchorRecord->m_dependents.GetHead(), moving);
    ASSERT_EQ(anchorRecord->m_masters.GetHead()->m_kind, kCircle);
    const CDepData* record = RecordOf(moving);
    // Masters are ordered: the point on the circle first, the motor second. With exactly two, head
    // and tail cover the list.
    ASSERT_EQ(record->m_masters.GetCount(), 2);
    EXPECT_EQ(record->m_masters.GetHead(), anchor);
    EXPECT_EQ(record->m_masters.GetTail(), motors[0]);
    // The motor's own record lists the moving point among its dependants.
    const CDepData* motorRecord = RecordOf(motors[0]);
    ASSERT_NE(motorRecord, nullptr);
    // Looked up rather than counted, so other dependants of the motor don't fail the test.
    EXPECT_NE(motorRecord->m_dependents.Find(moving), nullptr);
}

TEST(SavedPickOrderCheck, TheLabelTypedAtTheVertexFollowsTheTriangle)
{
    const char* path = std::getenv("KVL_E2E_PICK_DRAWING");
    if (path == nullptr)
        GTEST_SKIP() << "run by tests/e2e/pick-order-e2e.sh with the drawing it saved";
    CKorvalineDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path)) << path;
    const std::vector<CMyObj*> triangles = ObjectsOfKind(doc, kTriangle);
    ASSERT_EQ(triangles.size(), 1u);
    std::vector<CTextObj*> labels;
    for (CMyObj* obj : ObjectsOfKind(doc, kText))
        if (auto* text = dynamic_cast<CTextObj*>(obj))
            labels.push_back(text);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->m_text, CString("A"));
    ASSERT_TRUE(IsTextLabelMember(labels[0]));
    const CDepData* record = RecordOf(labels[0]);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_masters.GetHead(), triangles[0]) << "the label is bound to the circle, not to the vertex";
    // The third parameter is read as a vertex number only once the second says the label sits at a
    // vertex. That number counts from 1 while GetPoint counts from 0: vertex 1 is GetPoint(0).
    ASSERT_EQ(record->m_params[1].GetInt(), kLabelAtVertex);
    // It was dragged along with its vertex: its corner is still beside it.
    const Ccmplx vertex = triangles[0]->GetPoint(record->m_params[2].GetInt() - 1);
    // The distance in sheet units times sclx is in pixels. At 47 pixels to the unit, a label 0.5
    // units off is 23.5 pixels away and passes; one 0.7 units off is 32.9 and fails.
    EXPECT_LT((labels[0]->m_a - vertex).Abs() * doc.m_sheet.sclx, 30.0);
}

TEST(SavedStudyCheck, TheStudyLeftNoNumberedLabels)
{
    const char* path = std::getenv("KVL_E2E_STUDY_DRAWING");
    // Holds a count in decimal digits, not the texts themselves.
    const char* expected = std::getenv("KVL_E2E_STUDY_TEXTS");
    if (path == nullptr || expected == nullptr)
        GTEST_SKIP() << "run by tests/e2e/coincidence-e2e.sh with the drawing it saved";
    CKorvalineDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path)) << path;
    // Only the texts the user typed: the vertex names.
    EXPECT_EQ(static_cast<int>(ObjectsOfKind(doc, kText).size()), std::atoi(expected));
    for (CMyObj* obj : ObjectsOfKind(doc, kText)) {
        auto* text = dynamic_cast<CTextObj*>(obj);
        ASSERT_NE(text, nullptr);
        // A copy is trimmed, so the failure message still shows the text as it was saved.
        CString trimmed = text->m_text;
        trimmed.Trim();
        // The empty test comes first so that no character is read from an empty text. Only the
        // leading character counts: "A1" passes, " 1A" fails once trimmed.
        EXPECT_FALSE(!trimmed.IsEmpty() && trimmed[0] >= '0' && trimmed[0] <= '9') << text->m_text.GetString();
    }
}

TEST(SavedPolyJoinCheck, TheSegmentsDrawnEndToEndAreOnePlainPolyline)
{
    const char* path = std::getenv("KVL_E2E_POLYJOIN_DRAWING");
    if (path == nullptr)
        GTEST_SKIP() << "run by tests/e2e/polyjoin-e2e.sh with the drawing it saved";
    CKorvalineDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path)) << path;
    EXPECT_TRUE(ObjectsOfKind(doc, kSegment).empty());
    EXPECT_TRUE(ObjectsOfKind(doc, kAngle).empty());
    const std::vector<CMyObj*> polylines = ObjectsOfKind(doc, kPoly);
    ASSERT_EQ(polylines.size(), 1u);
    // Not an angle under a polyline's kind: the class of its record.
    const CMyObj& polyline = *polylines[0];
    // typeid on the reference gives the object's exact class, so one derived from CPoly fails
    // here, where a dynamic_cast would let it through.
    EXPECT_EQ(typeid(polyline), typeid(CPoly));
    // Four segments joined end to end share their inner ends and leave 4 + 1 = 5 points.
    EXPECT_EQ(polylines[0]->GetPointCount(0), 5);
}

TEST(SavedStraightCheck, OneLineOneRayAndOneSegmentAlongTheirDrags)
{
    const char* path = std::getenv("KVL_E2E_STRAIGHT_DRAWING");
    if (path == nullptr)
        GTEST_SKIP() << "run by tests/e2e/straight-e2e.sh with the drawing it saved";
    CKorvalineDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path)) << path;
    // The presses without a drag left nothing: one figure of each kind.
    const std::vector<CMyObj*> lines = ObjectsOfKind(doc, kLine);
    const std::vector<CMyObj*> rays = ObjectsOfKind(doc, kHalfLine);
    const std::vector<CMyObj*> segments = ObjectsOfKind(doc, kSegment);
    // These counts must hold before the first elements are read below.
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(rays.size(), 1u);
    ASSERT_EQ(segments.size(), 1u);
    // Each was dragged to the right along a row of the window, the line's
    // above the segment's above the ray's.
    for (CMyObj* obj : {lines[0], rays[0], segments[0]}) {
        const Ccmplx p0 = obj->GetPoint(0);
        const Ccmplx p1 = obj->GetPoint(1);
        // The run to the right must exceed half the rise or fall: (0,0) to (4,2) gives 4 > 1 and
        // passes, (0,0) to (1,3) gives 1 against 1.5 and fails. A figure without length, or one
        // drawn leftwards, fails too.
        EXPECT_GT(p1.x - p0.x, 0.5 * std::fabs(p1.y - p0.y) + 1e-9) << obj->m_kind;
    }
    // World y points up, so the figure higher in the window has the greater y.
    EXPECT_GT(lines[0]->GetPoint(0).y, segments[0]->GetPoint(0).y);
    EXPECT_GT(segments[0]->GetPoint(0).y, rays[0]->GetPoint(0).y);
}

} // namespace
