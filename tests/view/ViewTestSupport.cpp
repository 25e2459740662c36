#include "ViewTestSupport.h"

#include "core/Tolerance.h"
#include "kinds/KindIds.h"
#include "objects/AutoNames.h"
#include "objects/ObjectNumbering.h"
#include "shell/ActiveObjects.h"

namespace viewtest {

void ViewTest::SetUp()
{
    kvltest::MessagesTest::SetUp();
    ResetNamingState();
    ResetObjectNumbers();
    s_originX = 100;
    s_originY = 100;
    s_scaleX = 10;
    s_scaleY = 10;
    s_unitsPerPixelX = 0.1;
    s_unitsPerPixelY = 0.1;
    s_unitFactor = 1;
    m_doc = std::make_unique<CKorvalineDoc>();
    SetActiveDrawingDoc(m_doc.get());
    s_currentTool = &m_tool;
}

void ViewTest::TearDown()
{
    s_currentTool = nullptr;
    SetActiveDrawingDoc(nullptr);
    m_doc.reset();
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

CToolStage* ViewTest::Pick(CMyObj* obj, int point)
{
    auto* stage = new CToolStage;
    stage->m_object = obj;
    stage->m_pointNumber = point;
    m_tool.m_stages.Add(stage);
    return stage;
}

} // namespace viewtest
