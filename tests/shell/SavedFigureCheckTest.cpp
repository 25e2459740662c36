// The drawing that the end-to-end test (tests/e2e/frame-e2e.sh) saved from
// the real program, read back without a window: two points and the circle
// about the first through the second, the second where it was dragged to;
// later the label typed over the first point.
// The script names the file and the drag's offset in window pixels; without
// them there is nothing to check.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/KindIds.h"
#include "document/KorvalineDoc.h"
#include "figures/Circle.h"
#include "objects/DepData.h"
#include "objects/KindTests.h"
#include "objects/MyObj.h"
#include "objects/Scheme.h"
#include "textobjects/TextObj.h"

namespace {

TEST(SavedFigureCheck, HoldsTwoPointsAndTheCircleAboutTheFirstThroughTheSecond)
{
    const char* path = std::getenv("KVL_E2E_DRAWING");
    const char* offset = std::getenv("KVL_E2E_OFFSET");
    if (path == nullptr || offset == nullptr)
        GTEST_SKIP() << "run by tests/e2e/frame-e2e.sh with the drawing it saved";
    int dx = 0;
    int dy = 0;
    ASSERT_EQ(std::sscanf(offset, "%d,%d", &dx, &dy), 2) << offset;

    CKorvalineDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path)) << path;
    std::vector<CMyObj*> points;
    std::vector<CCircleObj*> circles;
    for (POSITION pos = doc.m_objects.GetHeadPosition(); pos != nullptr;) {
        CMyObj* obj = doc.m_objects.GetNext(pos);
        if (obj->m_kind == kPoint)
            points.push_back(obj);
        else if (obj->m_kind == kCircle)
            circles.push_back(dynamic_cast<CCircleObj*>(obj));
    }
    ASSERT_EQ(points.size(), 2u);
    ASSERT_EQ(circles.size(), 1u);
    ASSERT_NE(circles[0], nullptr);
    const Ccmplx a = points[0]->GetPoint(0);
    const Ccmplx b = points[1]->GetPoint(0);
    CCircleObj& circle = *circles[0];
    EXPECT_NEAR((circle.GetPoint(0) - a).Abs(), 0.0, 1e-9) << "the centre is the first point";
    EXPECT_NEAR(circle.m_radius, (b - a).Abs(), 1e-6) << "the circle passes through the second point";
    // The second point lies where the drag left it, in the sheet's pixels
    // (world y points up), within the snapping of a pixel or two.
    EXPECT_NEAR((b.x - a.x) * doc.m_sheet.sclx, dx, 2.0);
    EXPECT_NEAR((a.y - b.y) * doc.m_sheet.scly, dy, 2.0);
}

TEST(SavedLabelCheck, HoldsTheLabelTypedOverTheFirstPoint)
{
    const char* path = std::getenv("KVL_E2E_LABEL_DRAWING");
    if (path == nullptr)
        GTEST_SKIP() << "run by tests/e2e/frame-e2e.sh with the drawing it saved";
    CKorvalineDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path)) << path;
    std::vector<CMyObj*> points;
    std::vector<CTextObj*> texts;
    for (POSITION pos = doc.m_objects.GetHeadPosition(); pos != nullptr;) {
        CMyObj* obj = doc.m_objects.GetNext(pos);
        if (obj->m_kind == kPoint)
            points.push_back(obj);
        else if (auto* text = dynamic_cast<CTextObj*>(obj))
            texts.push_back(text);
    }
    ASSERT_EQ(points.size(), 2u);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->m_text, CString("A<sub>1</sub>"));
    ASSERT_TRUE(IsTextLabelMember(texts[0]));
    const CDepData* record = texts[0]->m_scheme->GetRecord(texts[0]);
    ASSERT_NE(record, nullptr);
    // Bound at a vertex that lies on the first point (the point itself, or
    // the circle's centre drawn above it).
    ASSERT_EQ(record->m_params[1].GetInt(), kLabelAtVertex);
    CMyObj* master = record->m_masters.GetHead();
    const Ccmplx vertex = master->GetPoint(record->m_params[2].GetInt() - 1);
    EXPECT_LT((vertex - points[0]->GetPoint(0)).Abs() * doc.m_sheet.sclx, 0.5);
    // Typed with the mouse on the point: the label's corner is near it.
    EXPECT_LT((texts[0]->m_a - points[0]->GetPoint(0)).Abs() * doc.m_sheet.sclx, 8.0);
}

} // namespace
