/*
 * Keeps the macro names read from a text file in the macros folder, offers them as menu items and
 * inserts the drawing of the chosen one into the view's document. The list is loaded when first
 * asked for, and again on each request while it is empty, so a missing file brings its message
 * every time. Commands map to names by position alone, so the list must not change between
 * building the menu and running a choice.
 */
#include "dialogs/MacroList.h"

#include <fstream>
#include <iterator>

#include "core/FilePaths.h"
#include "core/UserFolders.h"
#include "document/KorvalineDoc.h"
#include "platform/CmdTarget.h"
#include "platform/Messages.h"
#include "view/KorvalineView.h"

CString macrosShortFileName = kDefaultMacroFileName;

namespace {

CVec<CString> s_macroNames;

bool MacroNameHasControlByte(const CString& name)
{
    for (int i = 0; i < name.GetLength(); ++i)
        if (static_cast<unsigned char>(name[i]) < 0x20)
            return true;
    return false;
}

} // namespace

CString& GetMacroFileName() { return macrosShortFileName; }

CString CurrentMacroListPath()
{
    const CString name = macrosShortFileName.IsEmpty() ? CString(kDefaultMacroFileName) : macrosShortFileName;
    return GetMacrosFolder() + "/" + name;
}

CVec<CString> ParseMacroList(const CString& bytes)
{
    CVec<CString> names;
    const int length = bytes.GetLength();
    int start = 0;
    while (start < length) {
        int end = bytes.Find('\n', start);
        if (end < 0)
            end = length;
        CString line = bytes.Mid(start, end - start);
        // The file is read as binary, so a line ended by CR LF still carries its CR here.
        if (line.Right(1) == "\r")
            line = line.Left(line.GetLength() - 1);
        // A line that is too short ends the whole list and the names after it are not read,
        // whereas a name refused below is merely passed over.
        if (line.GetLength() < kMinMacroNameLength)
            break;
        // A name reaches a drawing of KVL_Macros only, by a name a file can have.
        if (IsPlainFileName(line) && !MacroNameHasControlByte(line))
            names.Add(line);
        start = end + 1;
    }
    return names;
}

bool ReadMacroListFile(const CString& path, CVec<CString>& names)
{
    // Emptied before the file is opened, so a failed read leaves no names of an earlier list.
    names.RemoveAll();
    std::ifstream in(ToFileSystemPath(path), std::ios::binary);
    if (!in)
        return false;
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    names = ParseMacroList(CString(bytes.data(), static_cast<int>(bytes.size())));
    return true;
}

void LoadMacroList()
{
    const CString path = CurrentMacroListPath();
    if (!ReadMacroListFile(path, s_macroNames))
        ShowMessage(CString("Preferences ...file not found:\n") + path, MB_OK | MB_ICONEXCLAMATION);
}

CVec<CString>& GetMacroNameList()
{
    if (s_macroNames.IsEmpty())
        LoadMacroList();
    return s_macroNames;
}

bool AppendMacroMenuItems(CMenu* popup)
{
    const CVec<CString>& names = GetMacroNameList();
    if (names.IsEmpty() || popup == nullptr)
        return false;
    const int offered = std::min(names.GetSize(), kMaxOfferedMacros);
    if (popup->GetMenuItemCount() == 0)
        popup->AppendMenu(kFirstMacroCommand, names[0]);
    // An item already in the popup is turned into the first macro; the others are appended after
    // it.
    popup->m_items[0].id = kFirstMacroCommand;
    popup->m_items[0].text = names[0];
    for (int i = 1; i < offered; ++i)
        popup->AppendMenu(kFirstMacroCommand + static_cast<UINT>(i), names[i]);
    return true;
}

void RunMacro(CKorvalineView* view, UINT id)
{
    const CVec<CString>& names = GetMacroNameList();
    if (view == nullptr || id < kFirstMacroCommand)
        return;
    const int index = static_cast<int>(id - kFirstMacroCommand);
    if (index >= names.GetSize() || index >= kMaxOfferedMacros)
        return;
    if (CKorvalineDoc* doc = view->GetDocument())
        doc->InsertSchemeFromFile(view, names[index]); // found by its bare name in the application folder
}
