#pragma once
// What the main frame gives the parts below it while it exists: the tool
// table's balloon, status prompt, command-line parameter and use count, the
// command-line bar's actions (the menu profile's records among them) and its
// colour buttons.
#include "platform/CString.h"
#include "platform/Rect.h"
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
// A balloon with text and the icon of a message-box style (MB_ICON...), at
// the main window's client point at, or at the mouse cursor without one;
// nothing without a main window or a text.
void ShowBalloonMessage(const CString& text, UINT icon, const CPoint* at = nullptr);
// The main window's preferences into the ini file.
void StoreFramePreferences();
