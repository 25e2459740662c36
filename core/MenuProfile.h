#pragma once
// The active menu profile: one list of menu records for the whole run, its
// check before use, the look-ups that other parts make in it (the
// command-line bar runs a record, the recent tools name their tools, the
// construction description writes menu paths), its files, and the tool each
// drop-down button of the main toolbar stands for.
#include <vector>

#include "core/MenuRecord.h"
#include "core/Vec.h"
#include "platform/CString.h"

// Record types.
constexpr int kMenuRecordRoot = 1;
constexpr int kMenuRecordMenu = 2;
constexpr int kMenuRecordButtons = 3;
constexpr int kMenuRecordPopup = 4;
constexpr int kMenuRecordSeparator = 5;
constexpr int kMenuRecordCommand = 6;
// The main menu's resource id, the buttons group's id, the number of
// drop-down buttons and the command id of a hidden item while menus are
// rebuilt.
constexpr int kMainMenuRecordId = 129;
constexpr int kButtonsGroupRecordId = 128;
constexpr int kDropDownButtonCount = 18;
constexpr int kMenuPlaceholderId = 3435;

// The active profile (the list deletes its records when cleared).
CPtrVecList<CMnItm>& GetMenuItemList();
void ClearMenuRecords(CPtrVecList<CMnItm>& list);
// Moves every record of from to the end of to (from is left empty).
void MoveMenuRecords(CPtrVecList<CMnItm>& from, CPtrVecList<CMnItm>& to);

// A profile is used only in the form the menus are rebuilt from: the root
// first; each record's index its place; every parent before its children,
// children right after their parent or their earlier siblings' subtrees;
// each type under a parent that can hold it (a menu under the root or the
// buttons group, popups, separators and commands under a menu or a popup);
// each position the number of earlier siblings; ids that fit the type; the
// shown flag 0 or 1. The index of the first record that breaks it, -1 for
// a sound profile (an empty one included).
int FindBadMenuRecord(const CPtrVecList<CMnItm>& list);

// The index of the first record of the active profile with that command id
// or exactly that text; 0 (the root) when none.
int FindMenuRecordByCommand(int command);
int FindMenuRecordByText(const CString& text);
// "%s \ %s (%d)": the text of the record's parent, its own text and its
// index, for the first record with the command; false on an empty profile
// or when no record has it.
bool GetMenuPathText(int command, CString& out);

// The active profile's file name in KVL_Menus (ini section "MenuManagement").
extern CString s_MenuPreferenceFileName;
// Clears list and loads name from the KVL_Menus folder tree; false when not
// found or not opened. Archive errors pass on.
bool LoadMenuProfileByName(CPtrVecList<CMnItm>& list, const CString& name);
// The list into KVL_Menus/name (directly there); false when not opened.
bool SaveMenuProfile(const CPtrVecList<CMnItm>& list, const CString& name);
// The file (found in folder's tree) loaded and checked into list, which
// changes only when it loads whole and sound: a damaged file shows message
// 1136 or 1137 (also for a file of no records) with its name and answers
// false; a missing one answers false without a word.
bool LoadCheckedMenuProfile(CPtrVecList<CMnItm>& list, const CString& folder, const CString& name);
// The same for the bytes of a profile (name for the messages).
bool LoadCheckedMenuProfileBytes(CPtrVecList<CMnItm>& list, std::vector<BYTE> bytes, const CString& name);
// The file form of list.
std::vector<BYTE> StoreMenuProfileBytes(const CPtrVecList<CMnItm>& list);

// The tools of the drop-down buttons: ids in the buttons' order separated
// by commas and blanks (ini section "Splash"), and the list read from it.
extern CString s_SecondaryTools;
CVec<int>& GetSecondaryTools();
void ParseSecondaryTools();
// s_SecondaryTools := text 507, then read.
void ResetSecondaryTools();
// " +" after the text of the first record of each button's tool.
void MarkButtonTools(CPtrVecList<CMnItm>& list);
// The tool of the button at buttonIndex while the list holds one id per
// button; 0 otherwise.
int GetButtonCurrentTool(int buttonIndex);
// Button buttonIndex stands for the tool of record newRecord in place of that
// of oldRecord: its entry (else the first entry with the old id) takes the
// new id, and s_SecondaryTools is written again from the list.
void ReplaceButtonTool(int buttonIndex, int oldRecord, int newRecord);
