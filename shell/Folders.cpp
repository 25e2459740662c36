/*
 * Finds the per-user data folder and the program's folder, and prepares the former at start-up.
 * InitUserFolders resolves the path, creates it, copies the shipped files in and publishes it as
 * the application folder, on which the later folder calls depend.
 */
#include "shell/Folders.h"

#include <QCoreApplication>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/FilePaths.h"
#include "core/UserFolders.h"

namespace fs = std::filesystem;

namespace {

// An empty variable is refused too, since its first character is the terminator.
bool IsAbsoluteFolder(const char* value) { return value != nullptr && value[0] == '/'; }

CString s_programFolderOverride;

} // namespace

CString ResolveUserDataFolder()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (IsAbsoluteFolder(dataHome))
        return FromFileSystemPath(fs::path(dataHome) / "Korvaline");
    const char* home = std::getenv("HOME");
    if (IsAbsoluteFolder(home))
        return FromFileSystemPath(fs::path(home) / ".local" / "share" / "Korvaline");
    return CString();
}

CString GetProgramFolder()
{
    if (!s_programFolderOverride.IsEmpty())
        return s_programFolderOverride;
    if (QCoreApplication::instance() != nullptr)
        return CString::FromQString(QCoreApplication::applicationDirPath());
    std::error_code ec;
    // Without a Qt application object, the path comes from Linux's link to the running executable.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? CString() : FromFileSystemPath(exe.parent_path());
}

void SetProgramFolder(const CString& folder) { s_programFolderOverride = folder; }

void InitUserFolders()
{
    // A folder that is already set is kept, so a second call does nothing.
    if (!GetAppFolder().IsEmpty())
        return;
    const CString folder = ResolveUserDataFolder();
    if (folder.IsEmpty())
        return;
    std::error_code ec;
    // Must be asked before the folder is created below, or no start would count as the first.
    const bool firstStart = !fs::exists(ToFileSystemPath(folder), ec);
    fs::create_directories(ToFileSystemPath(folder), ec);
    CopyShippedTree(GetProgramFolder(), folder);
    SetAppFolder(folder);
    if (firstStart)
        MakeStartFolders();
    // Also for a user's folder made by an older start, which lacks them.
    MakeUserFolders();
}

void MakeUserFolders()
{
    for (const CString& folder : {GetMyDocsFolder(), GetComputerAlgebraFolder(), GetMacrosFolder(),
                                  GetScriptsBasicFolder(), GetMenusFolder()}) {
        // Folders set to lie elsewhere are not created here.
        if (!IsInsideAppFolder(folder))
            continue;
        const fs::path path = ToFileSystemPath(folder);
        std::error_code ec;
        // A missing scripts or preferences folder is left to the start-up
        // check, which says so before it makes it.
        if (fs::is_directory(path.parent_path(), ec))
            fs::create_directory(path, ec);
    }
}
