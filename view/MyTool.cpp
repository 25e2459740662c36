#include "view/MyTool.h"

#include "document/KorvalineDoc.h"
#include "objects/MyObj.h"

CMyTool* s_currentTool = nullptr;

bool CToolStage::IsInDocument(CMyObj* obj) const
{
    return obj != nullptr && obj->m_doc != nullptr && obj->m_doc->ContainsObject(obj);
}

CMyTool::~CMyTool() { m_stages.DeleteAll(); }

void CMyTool::NextStage()
{
    ++m_currentStage;
    if (m_currentStage >= m_stages.GetCount())
        m_currentStage = 0;
}

CToolStage* GetCurrentStage() { return s_currentTool != nullptr ? s_currentTool->GetStage(s_currentTool->m_currentStage) : nullptr; }

CToolStage* GetToolStage(int i) { return s_currentTool != nullptr ? s_currentTool->GetStage(i) : nullptr; }

CMyObj* GetToolStageObject(int i)
{
    CToolStage* stage = GetToolStage(i);
    return stage != nullptr ? stage->m_object : nullptr;
}
