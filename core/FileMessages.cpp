#include "core/FileMessages.h"

#include "core/FilePaths.h"
#include "core/UserFolders.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

void ShowOpenFileErrorIn(const CString& name, const CString& folder)
{
    ShowMessage(CString("************** Error in opening file:\n") + name + "\n" +
                    "************** Searching in directory named:\n" + folder,
                MB_OK);
}

void ShowOpenFileError(const CString& name)
{
    const CString folder = GetFolderPart(name);
    ShowOpenFileErrorIn(name, folder.IsEmpty() ? GetAppFolder() : folder);
}

void ShowSearchFileError(const CString& folder, const CString& name)
{
    ShowMessage(CString("************** Error in searching for file: ***\n") + name + "\n" +
                    "************** Searching in directory named: ***\n" + folder +
                    "\n************** and its sub-directories. ***",
                MB_OK);
}

int AskSaveChanges(const CString& title)
{
    CString plain = title;
    StripModifiedFlag(plain);
    return ShowMessage(FormatWithStrings(LoadResString(kSaveChangesText), {plain.GetString()}),
                       MB_YESNOCANCEL | MB_ICONEXCLAMATION);
}
