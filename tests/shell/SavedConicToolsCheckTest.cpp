// The drawings of tests/e2e/conic-tools-e2e.sh, without a window: the
// starting drawing it opens (six points on an ellipse, an empty hide control
// the user set out beforehand and two separate circles), written here, and
// the drawing the real program saved, read back: after the Pascal tool
// picked the six points the free control holds the sixty lines, hidden,
// under the kind's name, and no other control was made; after the family
// tool picked the two circles, two clicks placed two members of their
// family. Without the files named there is nothing to do.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/KindIds.h"
#include "document/KorvalineDoc.h"
#include "figures/Circle.h"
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
// The two circles of the family, below the ellipse.
constexpr double kFamilyRadius = 0.8;
Ccmplx FamilyCircleCentre(double x) { return Ccmplx(x, -2); }

TEST(SavedPascalCheck, WritesTheStartingDrawing)
{
    const char* path = std::getenv("KVL_E2E_PASCAL_START");
    if (path == nullptr)
        GTEST_SKIP() << "run by tests/e2e/conic-tools-e2e.sh, which opens the drawing written";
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
    for (const double x : {-2.0, 2.0}) {
        const Ccmplx pts[2] = {FamilyCircleCentre(x), FamilyCircleCentre(x) + Ccmplx(kFamilyRadius, 0)};
        auto* circle = dynamic_cast<CCircleObj*>(CreateObjectOfKind(kCircle, &pts[0], 0));
        ASSERT_NE(circle, nullptr);
        circle->SetPoint(0, pts[0]);
        circle->SetPoint(1, pts[1]);
        circle->m_radius = kFamilyRadius;
        circle->RecalcExtent();
        circle->m_doc = &doc;
        doc.AddObject(circle);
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
        GTEST_SKIP() << "run by tests/e2e/conic-tools-e2e.sh with the drawing it saved";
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

TEST(SavedPascalCheck, TwoClicksPlacedTwoMembersOfOneFamily)
{
    const char* path = std::getenv("KVL_E2E_PASCAL_DRAWING");
    if (path == nullptr)
        GTEST_SKIP() << "run by tests/e2e/conic-tools-e2e.sh with the drawing it saved";
    CKorvalineDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path)) << path;
    std::vector<CMyObj*> members;
    for (CMyObj* obj : ObjectListToVector(doc.m_objects))
        if (obj->GetDepKind() == kConicFamily)
            members.push_back(obj);
    ASSERT_EQ(members.size(), 2u) << "the family tool did not stay at its point stage";
    std::vector<CMyObj*> circles[2];
    for (int i = 0; i < 2; ++i) {
        const CDepData* record = members[static_cast<size_t>(i)]->m_scheme->GetRecord(members[static_cast<size_t>(i)]);
        ASSERT_NE(record, nullptr);
        const std::vector<CMyObj*> masters = ObjectListToVector(record->m_masters);
        ASSERT_EQ(masters.size(), 3u);
        EXPECT_EQ(masters[2]->m_kind, kPoint);
        circles[i] = {masters[0], masters[1]};
    }
    EXPECT_EQ(circles[0], circles[1]);
    EXPECT_NE(circles[0][0], circles[0][1]);
}

} // namespace
