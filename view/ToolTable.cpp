/*
 * Turns a command into the current tool. SelectToolForCommand settles command and alias, finds the
 * table row for the command and the held keys, and then follows the row: to another command, to an
 * action without a tool, or to a new tool whose stages AddRowStages and FillStage set up from the
 * row's descriptors. The new tool belongs to this code until SetCurrentTool takes it, and every
 * earlier way out deletes it. The shell supplies messages, restrictions and list stages through
 * callbacks that may be unbound.
 */
#include "view/ToolTable.h"

#include <algorithm>
#include <iterator>

#include "core/SmallUtilities.h"
#include "core/StandIn.h"
#include "document/KorvalineDoc.h"
#include "kinds/KindRegistry.h"
#include "objects/ActiveDrawing.h"
#include "platform/KeyState.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "view/CommandAliases.h"
#include "view/MyTool.h"
#include "view/ToolTableBindings.h"
#include "view/ToolTableShell.h"

namespace {

// With no check bound, every command is allowed.
bool IsToolAllowed(int command)
{
    const ToolTableShell& shell = GetToolTableShell();
    return shell.isToolAllowed == nullptr || shell.isToolAllowed(command);
}

void RecordToolUse(int command)
{
    if (GetToolTableShell().recordToolUse != nullptr)
        GetToolTableShell().recordToolUse(command);
}

// The active drawing; without one the accessor reports its absence.
CKorvalineDoc* ActiveDocument() { return dynamic_cast<CKorvalineDoc*>(GetActiveDrawing()); }

void RunToolAction(const ToolRow& row)
{
    if (row.action == ToolAction::PromotePoints) {
        if (CKorvalineDoc* doc = ActiveDocument())
            doc->PromotePoints();
        return;
    }
    const ToolTableShell& shell = GetToolTableShell();
    if (shell.runAction != nullptr) {
        shell.runAction(row.command);
        return;
    }
    // Unbound (tests without the shell): nothing can answer the row.
    ShowMessage(CString(kNotAvailableText), MB_OK | MB_ICONINFORMATION);
}

// False means that the stage cannot work here: its special build routine is missing, or the
// transition of a versatile stage could not be installed. A plain build number of 0 is no failure
// and leaves the stage without a routine.
bool FillStage(CToolStage* stage, const StageDescriptor& descriptor)
{
    stage->m_kind = descriptor.kind;
    stage->m_cursor = descriptor.cursor;
    stage->m_point = descriptor.point;
    stage->m_flags = descriptor.flags;
    stage->m_build = descriptor.build != 0 ? LookupBuildFunction(descriptor.build) : nullptr;
    // A special build takes the place of the numbered one set above.
    if (descriptor.special != SpecialBuild::None) {
        stage->m_build = LookupSpecialBuild(descriptor.special);
        if (stage->m_build == nullptr)
            return false;
    }
    stage->m_drag = descriptor.drag > 0 ? LookupDragFunction(descriptor.drag) : nullptr;
    // The sign of release chooses the table: 5 is entry 5 of the second drag functions, -5 is
    // entry 5 of the ordinary ones, and 0 means none.
    if (descriptor.release > 0)
        stage->m_drag2 = LookupDrag2Function(descriptor.release);
    else if (descriptor.release < 0)
        stage->m_drag2 = LookupDragFunction(-descriptor.release);
    else
        stage->m_drag2 = nullptr;
    stage->m_acceptedKinds = ExpandAcceptedKinds(descriptor.accepted);
    stage->m_nextKind = descriptor.nextKind;
    return descriptor.type != kStageVersatile || InstallStageTransition(stage, descriptor.transition, descriptor.fixedCursor);
}

} // namespace

unsigned HeldToolKeys()
{
    unsigned keys = 0;
    if (IsKeyHeld(kVirtualKeyControl))
        keys |= kToolKeyCtrl;
    if (IsKeyHeld(kVirtualKeyShift))
        keys |= kToolKeyShift;
    if (IsKeyHeld(kVirtualKeyF2))
        keys |= kToolKeyF2;
    if (IsKeyHeld(kVirtualKeyF3))
        keys |= kToolKeyF3;
    return keys;
}

// A class code is replaced, at its place in the list, by all the kinds of that class; any other
// number is taken as a kind itself. Order is kept and duplicates are not removed.
CVec<int> ExpandAcceptedKinds(const std::vector<int>& accepted)
{
    CVec<int> out;
    // The classes of kinds an accepted list may name.
    const struct {
        int accept;
        const CVec<int>& kinds;
    } classes[] = {
        {kAcceptStraight, s_polygonKinds}, {kAcceptCircleLike, s_circleKinds}, {kAcceptCurve, s_curveKinds},
        {kAcceptTransform, s_transformKinds}, {kAcceptExtra, s_extraKinds},
    };
    for (int kind : accepted) {
        const auto named = std::find_if(std::begin(classes), std::end(classes),
                                        [kind](const auto& c) { return c.accept == kind; });
        if (named != std::end(classes))
            out.AppendAll(named->kinds);
        else
            out.Add(kind);
    }
    return out;
}

// Takes charge of the tool on failure: it is deleted before false is returned, so the caller must
// not touch it again. On success it still belongs to the caller.
bool AddRowStages(CMyTool* tool, const ToolRow& row)
{
    for (const StageDescriptor& descriptor : row.stages) {
        CToolStage* stage = tool->AddStage(descriptor.type);
        const bool made = stage != nullptr && FillStage(stage, descriptor);
        if (!made) {
            // A stage that could not be allocated was reported by its
            // creator; a pick stage whose routine this program lacks is not
            // available.
            if (stage != nullptr && descriptor.type > kStageSelect && descriptor.type <= kStageVersatile)
                ShowMessage(CString(kNotAvailableText), MB_OK | MB_ICONINFORMATION);
            delete tool;
            return false;
        }
    }
    if (row.listStages) {
        const ToolTableShell& shell = GetToolTableShell();
        if (shell.addListToolStages == nullptr) {
            // Unbound (only before start-up binds the list tools).
            ShowMessage(CString(kNotAvailableText), MB_OK | MB_ICONINFORMATION);
            delete tool;
            return false;
        }
        if (!shell.addListToolStages(tool)) {
            delete tool;
            return false;
        }
    }
    tool->m_kind = row.toolKind;
    // A negative requiredPicks leaves the count that the tool already has.
    if (row.requiredPicks >= 0)
        tool->m_stageCount = row.requiredPicks;
    return true;
}

// Answers 1 only when a tool has become the current one; a row that runs an action gives 0, like a
// failure.
int SelectToolForCommand(int id, bool isAlias)
{
    int command = id;
    int alias = id;
    // An alias is resolved to its command. A plain command is looked up the other way and stands
    // as its own alias when it has none.
    if (isAlias) {
        command = ResolveCommandAlias(id);
    } else if (const int found = FindCommandAlias(id); found != 0) {
        alias = found;
    }
    CMyTool* tool = CreateToolObject();
    if (tool == nullptr)
        return 0;
    const ToolTableShell& shell = GetToolTableShell();
    // A refused command is not the end: the selection tool is set up in its place, and the use is
    // not recorded.
    if (!IsToolAllowed(command)) {
        command = kSelectionToolCommand;
        if (shell.showBalloon != nullptr)
            shell.showBalloon(LoadResString(kToolNotAllowedText), MB_ICONINFORMATION);
    } else {
        RecordToolUse(command);
    }
    tool->m_command = command;
    tool->m_aliasCommand = alias;
    const ToolRow* row = FindToolRow(command, HeldToolKeys());
    if (row == nullptr) {
        delete tool;
        return 0;
    }
    // The replacement goes through the whole selection again, restriction check included, and
    // makes its own tool, so this one is deleted first.
    if (row->selectInstead != 0) {
        delete tool;
        return SelectToolForCommand(row->selectInstead, false);
    }
    if (row->action != ToolAction::None) {
        delete tool;
        RunToolAction(*row);
        return 0;
    }
    // List kind 0 is a valid kind; a negative one means that the row sets none.
    if (row->listKind >= 0 && shell.setListKind != nullptr)
        shell.setListKind(row->listKind);
    // The tool is already deleted here.
    if (!AddRowStages(tool, *row))
        return 0;
    SetCurrentTool(tool);
    if (shell.showStatusMessage != nullptr)
        shell.showStatusMessage(static_cast<UINT>(command));
    if (shell.showToolParameter != nullptr)
        shell.showToolParameter(command);
    return 1;
}

// Moves the selected objects to the front for 3594 and to the back for 3595. The answer is 0 in
// every case, so it does not tell whether anything moved.
int OnDrawingOrderCommand(int id)
{
    if (id != 3594 && id != 3595)
        return 0;
    CKorvalineDoc* doc = ActiveDocument();
    if (doc == nullptr || doc->m_selection.IsEmpty())
        return 0;
    if (id == 3594)
        doc->BringSelectedToFront();
    else
        doc->SendSelectedToBack();
    return 0;
}
