#include "core/FolderTree.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "core/FilePaths.h"
#include "core/TextSearch.h"
#include "core/UserFolders.h"
#include "core/WholeFiles.h"
#include "platform/ListBox.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace fs = std::filesystem;

namespace {

// Deeper trees are not followed, so a strange tree cannot exhaust the stack.
constexpr int kMaxDepth = 64;

struct Entries {
    std::vector<fs::path> files;
    std::vector<fs::path> folders; // only those whose name holds no '.'
};

Entries ListFolder(const fs::path& folder)
{
    Entries entries;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        const fs::file_status status = it->symlink_status(kind);
        if (kind)
            continue;
        if (fs::is_directory(status)) {
            if (FromFileSystemPath(it->path().filename()).Find('.') < 0)
                entries.folders.push_back(it->path());
        } else if (fs::is_regular_file(status)) {
            entries.files.push_back(it->path());
        }
    }
    std::sort(entries.files.begin(), entries.files.end());
    std::sort(entries.folders.begin(), entries.folders.end());
    return entries;
}

template <class Visit>
bool FindInTree(const fs::path& folder, int depth, Visit& visit)
{
    if (depth > kMaxDepth)
        return false;
    const Entries entries = ListFolder(folder);
    for (const fs::path& file : entries.files)
        if (visit(file))
            return true;
    for (const fs::path& sub : entries.folders)
        if (FindInTree(sub, depth + 1, visit))
            return true;
    return false;
}

bool FoldedEqual(char a, char b)
{
    auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return fold(a) == fold(b);
}

bool MatchesPattern(const std::string& name, size_t n, const std::string& pattern, size_t p)
{
    // Iterative wildcard match with one backtracking point.
    size_t star = std::string::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || FoldedEqual(pattern[p], name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool ReadRawBytes(const fs::path& path, std::string& bytes)
{
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec || size > static_cast<std::uintmax_t>(kMaxTextFileBytes))
        return false;
    std::ifstream in(path, std::ios::binary);
    bytes.assign(static_cast<size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    return in && static_cast<std::uintmax_t>(in.gcount()) == size;
}

struct CountState {
    const CString& text;
    CListBox* results;
    const FolderStatus& status;
    CString& lastPath;
    int total = 0;
};

void Show(const FolderStatus& status, const CString& path)
{
    if (status)
        status(path);
}

void CountInFile(const fs::path& file, CountState& state)
{
    const CString path = FromFileSystemPath(file);
    state.lastPath = path;
    Show(state.status, path);
    const int code = GetFileTypeCode(path);
    int content = 0;
    std::string bytes;
    switch (code) {
    case 1:
    case 2:
    case 6:
    case 7:
    case 8:
        if (ReadRawBytes(file, bytes)) {
            const size_t zero = bytes.find('\0');
            if (zero != std::string::npos)
                bytes.resize(zero);
            content = CountWordNoCase(CString::FromBytes(bytes), state.text);
        }
        break;
    case 3:
        if (ReadRawBytes(file, bytes))
            content = CountMatchesNoCase(bytes.data(), static_cast<int>(bytes.size()), state.text);
        break;
    default:
        return;
    }
    const int names = CountWordNoCase(FromFileSystemPath(file.filename()), state.text);
    if (names > 0 || content > 0) {
        if (state.results != nullptr) {
            state.results->AddString(path);
            if (content > 0) {
                CString row;
                row.Format(" times = (%d, %d)", names, content);
                state.results->AddString(row);
            }
        }
    }
    state.total += names + content;
}

void CountInTree(const fs::path& folder, int depth, CountState& state)
{
    if (depth > kMaxDepth)
        return;
    const Entries entries = ListFolder(folder);
    for (const fs::path& file : entries.files)
        CountInFile(file, state);
    for (const fs::path& sub : entries.folders)
        CountInTree(sub, depth + 1, state);
}

int CollectInTree(const fs::path& folder, int depth, const CString& key, CString& lastPath, CListBox* list,
                  const FolderStatus& status)
{
    if (depth > kMaxDepth)
        return 0;
    int found = 0;
    const Entries entries = ListFolder(folder);
    for (const fs::path& file : entries.files) {
        const CString path = FromFileSystemPath(file);
        lastPath = path;
        if (GetFileTypeCode(path) != 3)
            continue;
        if (list != nullptr)
            list->AddString(path);
        Show(status, path);
        ++found;
    }
    for (const fs::path& sub : entries.folders)
        if (FromFileSystemPath(sub).Find(key) >= 0)
            found += CollectInTree(sub, depth + 1, key, lastPath, list, status);
    return found;
}

} // namespace

bool FindFileInFolderTree(const CString& folder, const CString& name, CString& foundPath)
{
    if (folder.IsEmpty() || name.IsEmpty())
        return false;
    auto visit = [&](const fs::path& file) {
        const CString fileName = FromFileSystemPath(file.filename());
        if (fileName.CompareNoCase(name) != 0)
            return false;
        foundPath = FromFileSystemPath(file);
        return true;
    };
    return FindInTree(ToFileSystemPath(folder), 0, visit);
}

bool FindFileRoot(const CString& pattern, CString& folder)
{
    const CString app = GetAppFolder();
    if (app.IsEmpty() || pattern.IsEmpty())
        return false;
    const std::string wanted = pattern.Bytes();
    auto visit = [&](const fs::path& file) {
        if (!MatchesPattern(FromFileSystemPath(file.filename()).Bytes(), 0, wanted, 0))
            return false;
        folder = FromFileSystemPath(file.parent_path());
        return true;
    };
    return FindInTree(ToFileSystemPath(app), 0, visit);
}

bool LoadTextFileFromAppTree(const CString& name, CString& text)
{
    CString trimmed = name;
    trimmed.Trim();
    CString path;
    if (!IsPlainFileName(trimmed) || !FindFileInFolderTree(GetAppFolder(), trimmed, path) ||
        !LoadDocumentText(path, text)) {
        ShowMessage(FormatWithStrings(LoadResString(kCannotOpenNamedFileText), {trimmed.GetString()}),
                    MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

int CountTextInFolderTree(const CString& folder, const CString& text, CString& lastPath, CListBox* results,
                          const FolderStatus& status)
{
    if (folder.IsEmpty())
        return 0;
    CountState state{text, results, status, lastPath};
    CountInTree(ToFileSystemPath(folder), 0, state);
    return state.total;
}

int CollectInFolderTree(const CString& folder, const CString& key, CString& lastPath, CListBox* list,
                        const FolderStatus& status)
{
    if (folder.IsEmpty())
        return 0;
    return CollectInTree(ToFileSystemPath(folder), 0, key, lastPath, list, status);
}
