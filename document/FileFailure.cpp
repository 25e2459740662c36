/*
 * Turns a failed file operation into a message box. WhyFileNotWritten inspects the target and its
 * folder through the file system, and ReportFileNotWritten adds its answer to the string-table
 * text; ReportFileFailure shows a detail its caller already has.
 */
#include "document/FileFailure.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/FileBytes.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

void ReportFileFailure(const CString& prompt, const std::string& detail)
{
    ShowMessage(prompt + "\n" + CString::FromUtf8(detail), MB_OK | MB_ICONEXCLAMATION);
}

CString WhyFileNotWritten(const CString& path)
{
    namespace fs = std::filesystem;
    const fs::path target(FileSystemPath(path));
    fs::path folder = target.parent_path();
    // A bare name such as "plan.kvl" has no parent part, so the current folder is tested instead.
    if (folder.empty())
        folder = ".";
    std::error_code ec;
    if (fs::is_directory(target, ec))
        return CString("Υπάρχει ήδη φάκελος με αυτό το όνομα.");
    if (!fs::is_directory(folder, ec))
        return CString("Ο φάκελος του αρχείου δεν υπάρχει.");
    if (access(folder.c_str(), W_OK) != 0)
        return CString("Ο φάκελος του αρχείου είναι μόνο για ανάγνωση: δεν επιτρέπει να γραφτεί αρχείο σε αυτόν.");
    // A missing target also fails access(), so without the exists() test a new file would be
    // called read-only.
    if (fs::exists(target, ec) && access(target.c_str(), W_OK) != 0)
        return CString("Το αρχείο είναι μόνο για ανάγνωση.");
    return CString();
}

void ReportFileNotWritten(const CString& path)
{
    CString text = FormatWithStrings(LoadResString(kFailedToSaveDocumentText), {path.GetString()});
    const CString why = WhyFileNotWritten(path);
    if (!why.IsEmpty())
        text += "\n" + why;
    ShowMessage(text, MB_OK | MB_ICONEXCLAMATION);
}
