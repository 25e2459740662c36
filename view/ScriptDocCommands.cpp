// The program document's command map: what each command does and when its
// menu entry and buttons are enabled.
#include <QTextDocument>

#include "platform/CommandMap.h"
#include "view/AutoRichEditCtrl.h"
#include "view/ScriptDoc.h"
#include "view/ScriptServices.h"
#include "view/ScriptView.h"

namespace {

using ScriptCommand = TCommandEntry<CScriptDoc>;

// Cut, copy and find next share this test. The other tests in the table call d.Editor() without
// checking it for null.
bool ScriptHasSelection(const CScriptDoc& doc, UINT /*id*/)
{
    const CAutoRichEditCtrl* editor = doc.Editor();
    return editor != nullptr && editor->textCursor().hasSelection();
}

// Each row gives the first and last id it covers, the action and the test that enables it; 5346 to
// 5348 share one row and the handler tells them apart by the id. The actions and tests use
// d.Editor() unchecked, so a new caller must first make sure there is an editor, as OnCommand and
// OnUpdateCommand do.
const ScriptCommand kScriptCommands[] = {
    {57643, 57643, [](CScriptDoc& d, UINT) { d.Editor()->undo(); },
     [](const CScriptDoc& d, UINT) { return d.Editor()->document()->isUndoAvailable(); }},
    {57644, 57644, [](CScriptDoc& d, UINT) { d.Editor()->redo(); },
     [](const CScriptDoc& d, UINT) { return d.Editor()->document()->isRedoAvailable(); }},
    // Select all with nothing selected yet: whenever there is text.
    {57642, 57642, [](CScriptDoc& d, UINT) { d.Editor()->selectAll(); },
     [](const CScriptDoc& d, UINT) { return !d.Editor()->document()->isEmpty(); }},
    {57635, 57635, [](CScriptDoc& d, UINT) { d.Editor()->cut(); }, ScriptHasSelection},
    {57634, 57634, [](CScriptDoc& d, UINT) { d.Editor()->copy(); }, ScriptHasSelection},
    {57637, 57637, [](CScriptDoc& d, UINT) { d.Editor()->paste(); },
     [](const CScriptDoc& d, UINT) { return d.Editor()->canPaste(); }},
    {57604, 57604, [](CScriptDoc& d, UINT) { d.OnFileSaveAs(); }, nullptr},
    {57603, 57603, [](CScriptDoc& d, UINT) { d.OnFileSave(); }, nullptr},
    {5569, 5569, [](CScriptDoc& d, UINT) { d.OnNewProgram(); },
     [](const CScriptDoc& d, UINT) { return d.m_program == nullptr; }},
    {5565, 5565, [](CScriptDoc& d, UINT) { d.OnCompile(); },
     [](const CScriptDoc& d, UINT) { return d.m_program != nullptr; }},
    {5341, 5341, [](CScriptDoc& d, UINT id) { d.OnRangeCommand(id); }, nullptr},
    {5343, 5343, [](CScriptDoc& d, UINT id) { d.OnRangeCommand(id); }, nullptr},
    {5346, 5348, [](CScriptDoc& d, UINT id) { d.OnRangeCommand(id); },
     [](const CScriptDoc&, UINT) { return s_syntaxColouring == 0; }},
    {5349, 5349, [](CScriptDoc& d, UINT id) { d.OnRangeCommand(id); }, nullptr},
    // 5342 (open a drawing, a File menu entry) goes on to the application;
    // 5344, 5345, 5350 and 5568 (compile as a user tool) have no behaviour
    // and are no commands.
    {5566, 5566, [](CScriptDoc& d, UINT) { d.OnFindNext(); }, ScriptHasSelection},
    {5590, 5590, [](CScriptDoc& d, UINT) { d.OnImportPoints(); }, nullptr},
    {5562, 5562, [](CScriptDoc& d, UINT) { d.OnFontDialog(); }, nullptr},
    {5561, 5561, [](CScriptDoc& d, UINT) { d.ToggleEffect(2); }, nullptr},
    {5592, 5592, [](CScriptDoc&, UINT) { CallIfBound(GetScriptServices().newDrawing); }, nullptr},
    {5594, 5594, [](CScriptDoc&, UINT) { CallIfBound(GetScriptServices().openDrawing); }, nullptr},
};

} // namespace

// The ranges come from the table that also runs the commands, so a row added there is announced
// without a second list to maintain.
std::vector<CommandRange> CScriptDoc::CommandRanges() { return CommandEntryRanges(kScriptCommands); }

// True means that the id belongs to the program document, not that something was done; false lets
// the id go on to another handler.
bool CScriptDoc::OnCommand(UINT id)
{
    const ScriptCommand* command = FindCommandEntry(kScriptCommands, id);
    if (command == nullptr || Editor() == nullptr)
        return false;
    // The test is asked again when the command runs, since a shortcut can arrive while the entry
    // is disabled. Compile with no bound program, for example, does nothing and still counts as
    // handled.
    if (command->run != nullptr && command->IsEnabled(*this, id))
        command->run(*this, id);
    return true;
}

bool CScriptDoc::OnUpdateCommand(CCmdUI* ui)
{
    // A null ui gives no entry, so past the next check both command and ui can be used.
    const ScriptCommand* command = ui != nullptr ? FindCommandEntry(kScriptCommands, ui->m_nID) : nullptr;
    if (command == nullptr || Editor() == nullptr)
        return false;
    ui->Enable(command->IsEnabled(*this, ui->m_nID) ? TRUE : FALSE);
    return true;
}
