#include "core/UserFolders.h"

#include <system_error>

#include "core/FilePaths.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace fs = std::filesystem;

namespace {

// Copying stops at this depth, so a strange tree cannot exhaust the stack.
constexpr int kMaxCopyDepth = 32;

CString s_appFolder;

CString InApp(const CString& name) { return s_appFolder.IsEmpty() ? CString() : s_appFolder + name; }

CString ScriptsName()
{
    const CString name = LoadResString(kScriptsFolderName);
    return name.IsEmpty() ? CString("KVL_Scripts") : name;
}

// The path with links and "." or ".." resolved as far as it exists, without
// a trailing separator.
fs::path Resolved(const CString& path)
{
    std::error_code ec;
    fs::path p = fs::weakly_canonical(ToFileSystemPath(path), ec);
    if (ec)
        return {};
    p = p.lexically_normal();
    if (!p.has_filename() && p.has_parent_path())
        p = p.parent_path();
    return p;
}

bool IsStrictlyBelow(const fs::path& inner, const fs::path& outer)
{
    if (inner.empty() || outer.empty())
        return false;
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i)
        if (i == inner.end() || *i != *o)
            return false;
    return i != inner.end();
}

int CopyShippedEntry(const fs::path& from, const fs::path& to, int depth)
{
    if (depth > kMaxCopyDepth)
        return 0;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(from, ec);
    if (ec)
        return 0;
    if (fs::is_regular_file(status)) {
        if (fs::exists(fs::symlink_status(to, ec)))
            return 0;
        return fs::copy_file(from, to, fs::copy_options::skip_existing, ec) && !ec ? 1 : 0;
    }
    if (!fs::is_directory(status))
        return 0;
    fs::create_directories(to, ec);
    if (ec || !fs::is_directory(to, ec))
        return 0;
    int copied = 0;
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec))
        copied += CopyShippedEntry(it->path(), to / it->path().filename(), depth + 1);
    return copied;
}

} // namespace

bool SetAppFolder(const CString& folder)
{
    if (!s_appFolder.IsEmpty() || folder.IsEmpty())
        return false;
    CString fixed = FromFileSystemPath(ToFileSystemPath(folder));
    if (fixed.Right(1) != "/")
        fixed += '/';
    s_appFolder = fixed;
    return true;
}

CString GetAppFolder() { return s_appFolder; }
CString GetScriptsFolder() { return InApp(ScriptsName()); }
CString GetGeneratedScriptsFolder() { return InApp("KVL_GeneratedScripts"); }
CString GetScriptsBasicFolder() { return InApp(ScriptsName() + "/KVL_Scripts_Basic"); }
CString GetPreferencesFolder() { return InApp("KVL_Preferences"); }
CString GetMenusFolder() { return InApp("KVL_Preferences/KVL_Menus"); }
CString GetHtmlsFolder() { return InApp("KVL_Htmls"); }
CString GetComputerAlgebraFolder() { return InApp("KVL_ComputerAlgebra"); }
CString GetMacrosFolder() { return InApp("KVL_Macros"); }
CString GetMyDocsFolder() { return InApp("KVL_MyDocs"); }

bool IsInsideAppFolder(const CString& path)
{
    if (s_appFolder.IsEmpty() || path.IsEmpty())
        return false;
    return IsStrictlyBelow(Resolved(path), Resolved(s_appFolder));
}

void EnsureFolderExists(const CString& path)
{
    if (!IsInsideAppFolder(path))
        return;
    std::error_code ec;
    const fs::path p = ToFileSystemPath(path);
    if (fs::exists(fs::symlink_status(p, ec)))
        return;
    ShowMessage(FormatWithStrings(LoadResString(kFolderMissingText), {path.GetString()}), MB_OK | MB_ICONEXCLAMATION);
    fs::create_directories(p, ec);
    if (ec || !fs::is_directory(p, ec))
        MessageBoxString(kCannotMakeFolder);
}

CVec<CString> GetStartFolders()
{
    CVec<CString> folders;
    folders.Add(GetScriptsFolder());
    folders.Add(GetGeneratedScriptsFolder());
    folders.Add(GetPreferencesFolder());
    folders.Add(GetHtmlsFolder());
    return folders;
}

void MakeStartFolders()
{
    const CVec<CString> folders = GetStartFolders();
    for (int i = 0; i < folders.GetCount(); ++i) {
        if (!IsInsideAppFolder(folders[i]))
            continue;
        std::error_code ec;
        fs::create_directories(ToFileSystemPath(folders[i]), ec);
    }
}

bool DeleteFolderAndFiles(const CString& folder)
{
    if (!IsInsideAppFolder(folder))
        return false;
    std::error_code ec;
    const fs::path p = ToFileSystemPath(folder);
    if (!fs::is_directory(fs::symlink_status(p, ec)))
        return false;
    for (fs::directory_iterator it(p, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        // A link is removed itself; what it points at is never touched.
        if (!fs::is_directory(it->symlink_status(kind)))
            fs::remove(it->path(), kind);
    }
    return fs::remove(p, ec) && !ec;
}

int CopyShippedTree(const CString& from, const CString& to)
{
    if (from.IsEmpty() || to.IsEmpty())
        return 0;
    const fs::path source = ToFileSystemPath(from);
    const fs::path target = ToFileSystemPath(to);
    std::error_code ec;
    if (!fs::is_directory(source, ec) || fs::equivalent(source, target, ec))
        return 0;
    fs::create_directories(target, ec);
    int copied = 0;
    for (fs::directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) {
        const CString name = FromFileSystemPath(it->path().filename());
        if (name.Left(4) == "KVL_")
            copied += CopyShippedEntry(it->path(), target / it->path().filename(), 0);
    }
    return copied;
}
