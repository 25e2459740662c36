#pragma once
// The macros offered on an empty place of a drawing: their names come from a
// macro list file in the user's KVL_Macros folder, one bare name a line,
// each the title of a drawing of that folder holding one scheme.
#include "core/Vec.h"
#include "platform/CString.h"
#include "platform/Types.h"

class CKorvalineView;
class CMenu;

// The ids of the popup's macros: at most this many are offered.
constexpr UINT kFirstMacroCommand = 6101;
constexpr int kMaxOfferedMacros = 100;
// A name needs this many characters; a shorter line ends the list.
constexpr int kMinMacroNameLength = 4;
// The list file's name when the preferences name none.
constexpr char kDefaultMacroFileName[] = "KVL_Macros_Current.txt";

// The current macro list file's name, without folder (ini MacrosData).
extern CString macrosShortFileName;
CString& GetMacroFileName();
// The full path of the current list file in KVL_Macros.
CString CurrentMacroListPath();

// The names of a list file's bytes: lines in order (a "\r" before the break
// dropped) up to the first line shorter than four characters; a line that
// is not a bare file name (a folder, "..", a control byte) is left out.
CVec<CString> ParseMacroList(const CString& bytes);
// The list file at path into names (emptied first); false when it cannot be
// read, names then empty.
bool ReadMacroListFile(const CString& path, CVec<CString>& names);

// The current list read anew; a missing file says so and leaves it empty.
void LoadMacroList();
// The current list, read first while it is empty.
CVec<CString>& GetMacroNameList();
// Item 0 becomes the first name (6101), then one item a name, at most 100;
// false when there is no macro.
bool AppendMacroMenuItems(CMenu* popup);
// The macro of the command id inserted on the view's selection (the drawing
// found by its bare name in the application folder tree); an id without a
// name does nothing.
void RunMacro(CKorvalineView* view, UINT id);
