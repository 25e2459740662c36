// The drawings of tests/e2e/new-motor-e2e.sh, without a window: the starting
// drawing it opens (two list objects one above the other, away from the
// sheet's origin), written here, and the drawing the real program saved
// after Tools > "Νέος κινητήρας", read back: the motor stands right below
// the second list object, left edges in line. Without the files named there
// is nothing to do.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "core/KindIds.h"
#include "document/KorvalineDoc.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "shell/ActiveObjects.h"
#include "textobjects/Motor.h"
#include "textobjects/TextObj.h"

namespace {

// Upper-left corners of the two list objects, in sheet units.
const Ccmplx kNewMotorListCorners[2] = {Ccmplx(-3, 6), Ccmplx(-3, 4.5)};

std::vector<CMyObj*> NewMotorCheckObjectsOfKind(CKorvalineDoc& doc, int kind)
{
    std::vector<CMyObj*> found;
    for (CMyObj* obj : ObjectListToVector(doc.m_objects))
        if (obj->m_kind == kind)
            found.push_back(obj);
    return found;
}

// The factory and the screen rectangles work on the active drawing.
struct NewMotorCheckActive {
    explicit NewMotorCheckActive(CKorvalineDoc* doc) { SetActiveDrawingDoc(doc); }
    ~NewMotorCheckActive() { SetActiveDrawingDoc(nullptr); }
};

TEST(SavedNewMotorCheck, WritesTheStartingDrawing)
{
    const char* path = std::getenv("KVL_E2E_NEW_MOTOR_START");
    if (path == nullptr)
        GTEST_SKIP() << "run by tests/e2e/new-motor-e2e.sh, which opens the drawing written";
    CKorvalineDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    const NewMotorCheckActive active(&doc);
    for (const Ccmplx& corner : kNewMotorListCorners) {
        auto* list = dynamic_cast<CTextObj*>(CreateObjectOfKind(kListObject, &corner, 0));
        ASSERT_NE(list, nullptr);
        list->m_text = "λίστα";
        list->m_doc = &doc;
        doc.AddObject(list);
    }
    ASSERT_TRUE(doc.OnSaveDocument(path)) << path;
}

TEST(SavedNewMotorCheck, TheMotorStandsBelowTheSecondList)
{
    const char* path = std::getenv("KVL_E2E_NEW_MOTOR_DRAWING");
    if (path == nullptr)
        GTEST_SKIP() << "run by tests/e2e/new-motor-e2e.sh with the drawing it saved";
    CKorvalineDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path)) << path;
    const NewMotorCheckActive active(&doc);
    doc.ActivateSheet();
    const std::vector<CMyObj*> motors = NewMotorCheckObjectsOfKind(doc, kMotor);
    const std::vector<CMyObj*> lists = NewMotorCheckObjectsOfKind(doc, kListObject);
    ASSERT_EQ(motors.size(), 1u);
    ASSERT_EQ(lists.size(), 2u);
    CRect motor;
    CRect above;
    motors[0]->GetScreenRect(&motor);
    lists[1]->GetScreenRect(&above);
    EXPECT_NEAR(motor.left, above.left, 1) << "the motor is not in line with the list above it";
    EXPECT_NEAR(motor.top, above.bottom, 1) << "the motor is not right below the second list";
}

} // namespace
