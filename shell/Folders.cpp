#include "shell/Folders.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path ToPath(const CString& s)
{
    std::string utf8 = s.ToUtf8();
    for (char& c : utf8)
        if (c == '\\')
            c = '/';
    return fs::path(utf8);
}

CString FromPath(const fs::path& p) { return CString::FromUtf8(p.generic_string()); }

bool SearchCurrentTree(const fs::path& folder, const CString& name, CString& foundPath)
{
    std::error_code ec;
    fs::current_path(folder, ec);
    if (ec)
        return false;
    const fs::path here = fs::current_path(ec);
    if (ec)
        return false;
    std::vector<fs::path> subFolders;
    for (fs::directory_iterator it(here, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::directory_entry& entry = *it;
        const CString entryName = FromPath(entry.path().filename());
        std::error_code kindError;
        // Linked folders are not followed, so a link cannot make a cycle.
        if (entry.is_directory(kindError) && !entry.is_symlink(kindError)) {
            if (entryName.Find('.') < 0)
                subFolders.push_back(entry.path());
        } else if (entryName.CompareNoCase(name) == 0) {
            foundPath = FromPath(entry.path());
            return true;
        }
    }
    for (const fs::path& sub : subFolders)
        if (SearchCurrentTree(sub, name, foundPath))
            return true;
    return false;
}

} // namespace

bool FindFileInFolderTree(const CString& folder, const CString& name, CString& foundPath)
{
    return SearchCurrentTree(ToPath(folder), name, foundPath);
}
