#pragma once
// The tool table: turns a construction command into the one current tool.
// A tool-group button's alias is resolved to its command, a command that the
// user's allowed-tools list excludes becomes the selection tool (with a
// balloon saying so), the use is counted, the command's row (chosen by the
// keys held at this moment: Ctrl, Shift, F2, F3) makes the tool's stages,
// and the tool is installed with its prompt in the status bar.
#include "core/Vec.h"
#include "view/ToolTableRows.h"

class CMyTool;

// The selection tool, chosen in place of a refused command.
constexpr int kSelectionToolCommand = 3932;
// The tool that applies the drawing's current transformation.
constexpr int kApplyTransformationTool = 5643;

// Builds and installs the tool of the command (isAlias: id is a tool-group
// button's alias id). 1 when a tool was installed; 0 when the id has no row,
// the tool could not be made (the current tool stays) or the row is an
// action (run instead).
int SelectToolForCommand(int id, bool isAlias);

// The keys of the table held at this moment.
unsigned HeldToolKeys();

// Appends the row's stages to tool and sets its kind and its number of
// picks. False when a stage cannot be made: tool is deleted then.
bool AddRowStages(CMyTool* tool, const ToolRow& row);

// The accepted kinds with the named lists expanded.
CVec<int> ExpandAcceptedKinds(const std::vector<int>& accepted);

// The drawing-order commands: 3594 brings the selected objects of the
// active drawing to the front, 3595 sends them to the back; without an
// active drawing they show its absence (message 804). Any other id or an
// empty selection does nothing. Always 0.
int OnDrawingOrderCommand(int id);
