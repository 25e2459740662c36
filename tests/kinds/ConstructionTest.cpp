/*
 * Puts free figures into a test drawing, hands them to the construction routines as picked tool
 * stages, and moves them so that their dependants recompute. A test makes its masters first,
 * passes them to Picks, and then calls Build or BuildAsTool. The order matters because a routine's
 * arguments carry only a kind, a click and key flags, while the picked masters reach it through
 * the current tool. That tool is the fixture's own m_tool, published in s_currentTool from SetUp
 * to TearDown.
 */
#include "ConstructionTest.h"

#include "core/KindIds.h"
#include "figures/Point.h"
#include "objects/DepData.h"
#include "objects/GroupObj.h"
#include "objects/KindRoutines.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"
#include "support/ToolStages.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"

namespace kindtest {

void ConstructionTest::SetUp()
{
    FigureTest::SetUp();
    s_currentTool = &m_tool;
}

void ConstructionTest::TearDown()
{
    // The pointer refers to a member of this fixture, so it would dangle once the fixture is
    // destroyed.
    s_currentTool = nullptr;
    FigureTest::TearDown();
}

CMyObj* ConstructionTest::Point(const Ccmplx& at)
{
    CMyObj* point = CreateObjectOfKind(kPoint, &at, 0);
    EXPECT_NE(point, nullptr);
    return AddToDocument(point);
}

CMyObj* ConstructionTest::Figure(int kind, const std::vector<Ccmplx>& pts)
{
    // Only the first point goes to the factory, so pts must not be empty.
    CMyObj* obj = CreateObjectOfKind(kind, &pts.front(), 0);
    EXPECT_NE(obj, nullptr);
    if (obj->GetPointCount(0) < static_cast<int>(pts.size()))
        obj->SetPoints(pts.data(), static_cast<int>(pts.size()));
    for (size_t i = 0; i < pts.size(); ++i)
        obj->SetPoint(static_cast<int>(i), pts[i]);
    obj->RecalcExtent();
    return AddToDocument(obj);
}

CMyObj* ConstructionTest::Value(double value)
{
    const Ccmplx at(5, 5);
    auto* list = dynamic_cast<CMyList*>(CreateObjectOfKind(kListObject, &at, 0));
    EXPECT_NE(list, nullptr);
    list->m_values.Add(CVnt(value));
    return AddToDocument(list);
}

void ConstructionTest::Picks(const std::vector<std::pair<CMyObj*, int>>& picks)
{
    m_tool.m_stages.DeleteAll();
    m_tool.m_stages.RemoveAll();
    m_tool.Restart();
    for (const auto& [obj, point] : picks)
        kvltest::AddToolStage(m_tool, obj, point);
    // The build runs in the last stage.
    m_tool.m_currentStage = m_tool.GetStageCount() - 1;
}

CMyObj* ConstructionTest::Build(int routineKind, int objectKind, const Ccmplx& click, int keyFlags)
{
    // A kind with no registered routine fails the test and gives null instead of calling through a
    // null pointer.
    const BuildFunction build = LookupBuildFunction(routineKind);
    EXPECT_NE(build, nullptr);
    return build != nullptr ? build(objectKind, &click, keyFlags) : nullptr;
}

CMyObj* ConstructionTest::BuildAsTool(int routineKind, int objectKind, const Ccmplx& click, int keyFlags)
{
    CMyObj* made = Build(routineKind, objectKind, click, keyFlags);
    // Some routines put their result in the drawing themselves; the check keeps such an object
    // from being added twice.
    if (made != nullptr && m_doc->ContainsObject(made) == FALSE)
        AddToDocument(made);
    return made;
}

void ConstructionTest::MovePoints(CMyObj* obj, const std::vector<Ccmplx>& pts)
{
    for (size_t i = 0; i < pts.size(); ++i)
        obj->SetPoint(static_cast<int>(i), pts[i]);
    obj->RecalcExtent();
    CRect dirty;
    // Dependants are reached through the scheme, so an object without one is just moved.
    if (obj->m_scheme != nullptr)
        obj->m_scheme->UpdateDependents(&dirty, obj);
}

void ConstructionTest::DragTo(CMyObj* obj, const Ccmplx& p, int i)
{
    obj->Drag(i, &p, 0, 0);
}

CDepData* ConstructionTest::Record(CMyObj* obj)
{
    return obj != nullptr && obj->m_scheme != nullptr ? obj->m_scheme->GetRecord(obj) : nullptr;
}

CGroupObj* ConstructionTest::Group(CMyObj* obj) { return AsGroup(obj); }

int ConstructionTest::ObjectCount() const { return m_doc->m_objects.GetCount(); }

::testing::AssertionResult Near(const Ccmplx& actual, const Ccmplx& expected, double tolerance)
{
    // A NaN distance compares false here and so counts as a failure.
    if (actual.Distance(expected) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x
                                         << ", " << expected.y << ")";
}

} // namespace kindtest
