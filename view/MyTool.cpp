#include "view/MyTool.h"

CMyTool* s_currentTool = nullptr;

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
