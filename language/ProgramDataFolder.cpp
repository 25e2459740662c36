/*
 * Turns plain file names into paths, building each candidate from a folder and the name and
 * testing it on disk. Reading goes through the same search as finding, so both settle on the same
 * file. The path for generated programs is composed without that disk test.
 */
#include "language/ProgramDataFolder.h"

#include <filesystem>
#include <system_error>

#include "core/FilePaths.h"
#include "core/UserFolders.h"
#include "core/WholeFiles.h"

CString s_programDataFolder;

namespace {

CString InFolder(CString folder, const CString& name)
{
    if (!folder.IsEmpty() && folder.Right(1) != "/" && folder.Right(1) != "\\")
        folder += "/";
    return folder + name;
}

bool IsFile(const CString& path)
{
    // With the error code passed in, a failed query yields false instead of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(ToFileSystemPath(path), error);
}

} // namespace

bool FindProgramDataFile(const CString& name, CString& path)
{
    if (!IsPlainFileName(name))
        return false;
    const CString dataFolder = s_programDataFolder.IsEmpty() ? GetAppFolder() : s_programDataFolder;
    // The first match wins, so a name present in both folders resolves to the data folder's file.
    for (const CString& folder : {dataFolder, GetGeneratedScriptsFolder()}) {
        if (folder.IsEmpty())
            continue;
        const CString candidate = InFolder(folder, name);
        if (IsFile(candidate)) {
            path = candidate;
            return true;
        }
    }
    return false;
}

bool ReadProgramDataFile(const CString& name, CString& text)
{
    CString path;
    return FindProgramDataFile(name, path) && ReadTextFile(path, text);
}

bool GeneratedProgramFilePath(const CString& name, CString& path)
{
    const CString folder = GetGeneratedScriptsFolder();
    if (!IsPlainFileName(name) || folder.IsEmpty())
        return false;
    // The file need not exist yet; path stays untouched on failure.
    path = InFolder(folder, name);
    return true;
}
