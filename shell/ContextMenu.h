#pragma once
// The object context menu: a right click on an object offers the actions
// that the preferences file KVL_ContextMenuPreferences.txt lists for the
// object's kind (each a kind name; the first name of a line is the object's
// kind), and runs the one chosen on the object: a dialog, a toggle, a
// construction with the object as master, a measurement or the start of a
// tool. The file is read once a run, as untrusted text.
#include <vector>

#include "platform/CString.h"
#include "platform/CmdTarget.h"
#include "platform/Types.h"

class CKorvalineView;
class CMotionObj;
class CMyObj;

inline constexpr char kContextMenuPreferencesFile[] = "KVL_ContextMenuPreferences.txt";

// Reads the file from the preferences folder by its full path, once: a
// missing file is reported (and tried again at the next menu).
void LoadContextMenuPreferences();
// Stores the kinds of each line under its first kind, up to the first line
// shorter than 4 characters. A word that is no kind name ends its line
// (reported); the kinds before it stay. A later line of a kind replaces an
// earlier one. Returns the number of lines stored.
int ReadContextMenuLines(const std::vector<CString>& lines);
// The kinds of objKind's line (element 0 the kind itself); null without one.
const std::vector<int>* FindContextMenuKinds(int objKind);
// Forgets what was read: the next menu reads the file again.
void ResetContextMenuPreferences();

// Item 0 names obj's kind (5851), then those of its actions that fit it
// (5851 + i, i the action's place on the line); without a line "Επιλογή",
// "Δεδομένα" and "Απόκρυψη".
void BuildObjectContextMenu(CMenu* popup, CMyObj* obj);
// The action kind of menu item id on obj; 0 outside the menu.
int ContextMenuActionKind(UINT id, const CMyObj* obj);
void RunContextMenuEntry(UINT id, CMyObj* obj, int side, int vertex, CKorvalineView* view);
// Whether the action can act on obj: an object-specific action (a centre,
// a picture export, a conic's foci...) only on the objects it is made for, a
// general one on a motor, a transformation or a formula as it needs, a tool
// when the kind has a command.
bool ContextActionFits(int action, const CMyObj* obj);
// side and vertex counted from 1, as the view finds them under the cursor.
void RunObjectAction(int action, CMyObj* obj, int side, int vertex, CKorvalineView* view);
// The check marks of an implicit curve's manual-update and global-scan items.
void SetImplicitMenuChecks(CMenu* menu, CMyObj* obj, const std::vector<int>& kinds);
// The tool command of an action kind on obj: the line tools fitted to lines
// and half-lines, otherwise the kind's own command (0 without one).
int MapActionKindToCommand(int kind, const CMyObj* obj);
int MapActionKindToCommand(int kind, int objKind);
// The tool that the menu's action kind selects on an object of objKind; 0
// for an action that does its work at once (the object-specific actions,
// the motor's, the data dialog).
int ContextMenuActionTool(int action, int objKind);

// The transformation kind chosen last from a menu for the tool that
// builds a transformation of that kind (0: none).
int GetPendingTransformKind();


// A new stopped motor in the active view, placed below the drawing's second
// list object, as the menu's motor action and the frame's new-motor command
// make it; null without an active drawing view.
CMotionObj* CreatePlacedMotor();

// The view's object menu hooks bound to the above.
void BindContextMenus();
