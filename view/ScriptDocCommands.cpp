// The program document's command map: what each command does and when its
// menu entry and buttons are enabled.
#include <QTextDocument>

#include "view/AutoRichEditCtrl.h"
#include "view/ScriptDoc.h"
#include "view/ScriptServices.h"
#include "view/ScriptView.h"

namespace {

using ScriptRun = void (*)(CScriptDoc& doc, UINT id);
using ScriptEnabled = bool (*)(const CScriptDoc& doc, UINT id);

struct ScriptCommand {
    UINT first;
    UINT last;
    ScriptRun run;         // null: nothing happens
    ScriptEnabled enabled; // null: always enabled
};

bool ScriptHasSelection(const CScriptDoc& doc, UINT /*id*/)
{
    const CAutoRichEditCtrl* editor = doc.Editor();
    return editor != nullptr && editor->textCursor().hasSelection();
}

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
    {5592, 5592,
     [](CScriptDoc&, UINT) {
         if (const auto make = GetScriptServices().newDrawing)
             make();
     },
     nullptr},
    {5594, 5594,
     [](CScriptDoc&, UINT) {
         if (const auto open = GetScriptServices().openDrawing)
             open();
     },
     nullptr},
};

const ScriptCommand* FindScriptCommand(UINT id)
{
    for (const ScriptCommand& c : kScriptCommands)
        if (id >= c.first && id <= c.last)
            return &c;
    return nullptr;
}

} // namespace

std::vector<CommandRange> CScriptDoc::CommandRanges()
{
    std::vector<CommandRange> ranges;
    for (const ScriptCommand& c : kScriptCommands)
        ranges.push_back({c.first, c.last, false});
    return ranges;
}

bool CScriptDoc::OnCommand(UINT id)
{
    const ScriptCommand* command = FindScriptCommand(id);
    if (command == nullptr || Editor() == nullptr)
        return false;
    if (command->run != nullptr && (command->enabled == nullptr || command->enabled(*this, id)))
        command->run(*this, id);
    return true;
}

bool CScriptDoc::OnUpdateCommand(CCmdUI* ui)
{
    const ScriptCommand* command = ui != nullptr ? FindScriptCommand(ui->m_nID) : nullptr;
    if (command == nullptr || Editor() == nullptr)
        return false;
    ui->Enable(command->enabled == nullptr || command->enabled(*this, ui->m_nID) ? TRUE : FALSE);
    return true;
}
