/*
 * The fixture makes its own tool member the current tool for the length of one test: set after the
 * base set-up, and cleared before the base tear-down so no pointer outlives it.
 */
#include "ViewTestSupport.h"

#include "core/KindIds.h"
#include "support/ToolStages.h"

namespace viewtest {

void ViewTest::SetUp()
{
    kvltest::DrawingTest::SetUp();
    s_currentTool = &m_tool;
}

void ViewTest::TearDown()
{
    s_currentTool = nullptr;
    kvltest::DrawingTest::TearDown();
}

CMyObj* ViewTest::NewObject(Ccmplx at, bool inDocument)
{
    auto* obj = new CMyObj;
    obj->m_kind = kPoint;
    obj->m_a = obj->m_b = at;
    obj->m_doc = m_doc.get();
    if (inDocument)
        m_doc->AddObject(obj);
    return obj;
}

CToolStage* ViewTest::Pick(CMyObj* obj, int point) { return kvltest::AddToolStage(m_tool, obj, point); }

} // namespace viewtest
