// The drawings of tests/e2e/pascal-e2e.sh, without a window: the starting
// drawing it opens (six points on an ellipse and an empty hide control the
// user set out beforehand), written here, and the drawing the real program
// saved after the Pascal tool picked the six points, read back: the free
// control holds the sixty lines, hidden, under the kind's name, and no other
// control was made. Without the files named there is nothing to do.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/KindIds.h"
#include "document/KorvalineDoc.h"
#include "objects/DepData.h"
#include "objects/GroupObj.h"
#include "objects/MyObj.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "shell/ActiveObjects.h"
#include "textobjects/HideCtrl.h"

namespace {

// The six points, in sheet units: on the ellipse about (0, 1.5) with
// semi-axes 3 and 2.5, at the angles 0.3 + k (the script clicks them).
Ccmplx PascalPoint(int k) { return Ccmplx(3 * std::cos(0.3 + k), 1.5 + 2.5 * std::sin(0.3 + k)); }

TEST(SavedPascalCheck, WritesTheStartingDrawing)
{
    const char* path = std::getenv("KVL_E2E_PASCAL_START");
    if (path == nullptr)
        GTEST_SKIP() << "run by tests/e2e/pascal-e2e.sh, which opens the drawing written";
    CKorvalineDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    // The factory makes its objects for the active drawing.
    SetActiveDrawingDoc(&doc);
    struct Inactive {
        ~Inactive() { SetActiveDrawingDoc(nullptr); }
    } inactive;
    for (int k = 0; k < 6; ++k) {
        const Ccmplx at = PascalPoint(k);
        CMyObj* point = CreateObjectOfKind(kPoint, &at, 0);
        ASSERT_NE(point, nullptr);
        point->m_doc = &doc;
        doc.AddObject(point);
    }
    const Ccmplx corner(-3.5, 5.5);
    CMyObj* control = CreateObjectOfKind(kHideCtrl, &corner, 0);
    ASSERT_NE(dynamic_cast<CHideCtrl*>(control), nullptr);
    control->SetAllPoints(corner);
    control->m_doc = &doc;
    doc.AddObject(control);
    ASSERT_TRUE(doc.OnSaveDocument(path)) << path;
}

TEST(SavedPascalCheck, TheSixtyLinesFilledTheFreeHideControl)
{
    const char* path = std::getenv("KVL_E2E_PASCAL_DRAWING");
    if (path == nullptr)
        GTEST_SKIP() << "run by tests/e2e/pascal-e2e.sh with the drawing it saved";
    CKorvalineDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path)) << path;
    std::vector<CHideCtrl*> controls;
    CGroupObj* lines = nullptr;
    for (CMyObj* obj : ObjectListToVector(doc.m_objects)) {
        if (auto* control = dynamic_cast<CHideCtrl*>(obj))
            controls.push_back(control);
        if (obj->GetDepKind() == kPascalLines)
            lines = dynamic_cast<CGroupObj*>(obj);
    }
    ASSERT_NE(lines, nullptr) << "no Pascal lines were built";
    ASSERT_EQ(controls.size(), 1u) << "a second hide control was made beside the free one";
    EXPECT_EQ(controls[0]->m_title, CString("Ευθείες Pascal"));
    EXPECT_EQ(controls[0]->m_state, kHideStateHidden);
    const CDepData* set = controls[0]->GetSetRecord();
    ASSERT_NE(set, nullptr);
    const std::vector<CMyObj*> members = ObjectListToVector(lines->m_members);
    ASSERT_EQ(members.size(), 60u);
    EXPECT_EQ(ObjectListToVector(set->m_masters), members);
    for (CMyObj* line : members)
        EXPECT_TRUE(line->IsHidden());
}

} // namespace
