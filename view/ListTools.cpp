/*
 * Builds the pick-many stage for lists over many objects and hands it to the tool table through
 * function pointers. The setup reads the current list definition, so the list kind has to be set
 * before the stages are added. A refresh for Enter on a table is bound the same way.
 */
#include "view/ListTools.h"

#include "core/KindIds.h"
#include "kinds/KindRegistry.h"
#include "objects/KindRoutines.h"
#include "textobjects/ListDefinition.h"
#include "textobjects/MyList.h"
#include "view/MyTool.h"
#include "view/ToolTableRows.h"
#include "view/ToolTableShell.h"
#include "view/ViewKeyServices.h"

namespace {

constexpr int kListToolCursor = 226;

} // namespace

bool SetupListDependenceTool(CMyTool* tool)
{
    const ListDefinitionSettings& settings = GetListDefinition();
    const int mode = settings.listKind;
    if (tool == nullptr || (mode != 1 && mode != 2))
        return false;
    CVec<int> accepted(nullptr, 0, 20);
    if (mode == 1) {
        accepted.AppendAll(s_polygonKinds);
    } else {
        for (int kind : {kCircle, kArc, kArcFixed})
            accepted.Add(kind);
    }
    CToolStage* stage = tool->AddStage(kStagePickExMany, &accepted);
    if (stage == nullptr)
        return false;
    stage->m_kind = kListObject;
    stage->m_cursor = kListToolCursor;
    stage->m_point = 1;
    // Angles are picked at vertices, sides and areas by a side.
    stage->m_flags = mode == 1 && settings.polygonDatum == 0 ? kPickVertex : kPickSide;
    stage->m_build = LookupBuildFunction(kListDependence);
    tool->m_kind = kListDependence;
    // Has to follow AddStage, which sets the count to the number of stages, here 1 for a tool that
    // had none.
    tool->m_stageCount = GetListDefinitionKind(mode).count;
    return true;
}

void BindListServices()
{
    // Each service table is read, changed and stored back, so entries bound elsewhere keep their
    // values.
    ToolTableShell shell = GetToolTableShell();
    shell.setListKind = [](int kind) { GetListDefinition().listKind = kind; };
    shell.addListToolStages = &SetupListDependenceTool;
    SetToolTableShell(shell);
    ViewKeyServices keys = GetViewKeyServices();
    keys.listEnter = [](CMyObj* obj) { RefreshListDependence(obj); };
    SetViewKeyServices(keys);
}
