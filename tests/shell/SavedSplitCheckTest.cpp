// The drawing that tests/e2e/split-e2e.sh saved from the real program, read
// back without a window: a parallelogram split along the chord of two
// points on it, after the bottom point slid past a vertex onto the right
// side. The halves hold the new pieces, 5 and 3 vertices, and together
// the parallelogram's area. Without the file named there is nothing to
// check.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "core/KindIds.h"
#include "document/KorvalineDoc.h"
#include "objects/GroupObj.h"
#include "objects/MyObj.h"

TEST(SavedSplitCheck, TheHalvesHoldTheCutAfterTheSlide)
{
    const char* path = std::getenv("KVL_E2E_SPLIT_DRAWING");
    if (path == nullptr)
        GTEST_SKIP() << "run by tests/e2e/split-e2e.sh with the drawing it saved";
    CKorvalineDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path)) << path;
    CGroupObj* group = nullptr;
    CMyObj* parallelogram = nullptr;
    for (POSITION pos = doc.m_objects.GetHeadPosition(); pos != nullptr;) {
        CMyObj* obj = doc.m_objects.GetNext(pos);
        if (obj->GetDepKind() == kSplitPolygon)
            group = dynamic_cast<CGroupObj*>(obj);
        if (obj->m_kind == kParallelogram)
            parallelogram = obj;
    }
    ASSERT_NE(group, nullptr);
    ASSERT_NE(parallelogram, nullptr);
    CMyObj* first = group->GetMember(0);
    CMyObj* second = group->GetMember(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetPointCount(0), 5);
    EXPECT_EQ(second->GetPointCount(0), 3);
    const double whole = std::fabs(parallelogram->GetArea());
    EXPECT_GT(whole, 0);
    EXPECT_NEAR(std::fabs(first->GetArea()) + std::fabs(second->GetArea()), whole, 1e-9 * whole);
}
