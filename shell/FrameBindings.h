#pragma once
// What the main frame gives the parts below it while it exists: the tool
// table's balloon, status prompt, command-line parameter and use count, the
// command-line bar's actions and its colour buttons.
#include "platform/CString.h"
#include "platform/Types.h"

class CMainFrame;

void BindFrameHooks(CMainFrame* frame);
// Only the frame that is bound unbinds.
void UnbindFrameHooks(CMainFrame* frame);

// The status bar of the main window shows the text of id; the text itself
// is the format and takes no arguments. Nothing without a main window or a
// text.
void ShowStatusMessage(UINT id);
// The status bar shows the prompt of a tool command: the first line of the
// text of its id, else the command's name.
void ShowToolPrompt(UINT command);
// A balloon with text at the mouse cursor; nothing without a main window.
void ShowBalloonMessage(const CString& text, UINT icon);
// The main window's preferences into the ini file.
void StoreFramePreferences();

// The tool-usage table: one use of command while counting is on, and the
// allowed-tools test (every tool while the restriction is off or the table
// is empty).
void RecordToolUse(int command);
bool IsToolInRestrictedSet(int command);
int GetToolUseCount(int command);
void ClearToolUsage();
