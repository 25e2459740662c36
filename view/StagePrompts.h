#pragma once
// The status-bar prompt of the current tool, stage by stage. A command's
// prompt names its steps in order ("1ον: ..., 2ον: ..." or "(1) ..., (2)
// ..."); while the tool waits for a later step, the prompt is shown from
// that step on, so the bar always says what the next click does. A prompt
// that names no steps is shown whole at every stage. An installed user tool
// (its command is 0) is named with what each of its stages picks.
#include "platform/CString.h"

class CMyTool;

// The part of prompt from step (0-based) on: the whole prompt for step 0,
// for a step the prompt does not name, and for a prompt without steps.
CString PromptFromStep(const CString& prompt, int step);
// The step the tool waits for: the stages done, and in a multi-pick stage
// the picks made in it.
int ToolStep(const CMyTool& tool);
// What the status bar shows for the tool now: its command's prompt (first
// line) from the step it waits for; empty when the command has no prompt.
CString ToolStagePrompt(const CMyTool& tool);
// The prompt of the current tool into the status bar (the shell's), when
// the tool has one; after every change of stage.
void ShowCurrentStagePrompt();
// A plain stage that draws by dragging was only clicked: the status bar says
// that the shape (the first side, for a tool that goes on) is dragged.
void ShowDragNeededPrompt(bool firstSide);
