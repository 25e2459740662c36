/*
 * Fills in a new stage, appends it to a tool and returns it.
 */
#include "support/ToolStages.h"

namespace kvltest {

CToolStage* AddToolStage(CMyTool& tool, CMyObj* obj, int point)
{
    auto* stage = new CToolStage;
    stage->m_object = obj;
    stage->m_pointNumber = point;
    tool.m_stages.Add(stage);
    return stage;
}

} // namespace kvltest
