#include "core/FilePaths.h"

namespace fs = std::filesystem;

fs::path ToFileSystemPath(const CString& path)
{
    std::string utf8 = path.ToUtf8();
    for (char& c : utf8)
        if (c == '\\')
            c = '/';
    return fs::path(utf8);
}

CString FromFileSystemPath(const fs::path& path) { return CString::FromUtf8(path.generic_string()); }

namespace {

int LastSeparator(const CString& path)
{
    const int slash = path.ReverseFind('/');
    const int backslash = path.ReverseFind('\\');
    return slash > backslash ? slash : backslash;
}

} // namespace

CString GetFolderPart(const CString& path)
{
    const int at = LastSeparator(path);
    return at < 0 ? CString() : path.Left(at);
}

CString GetFileNamePart(const CString& path) { return path.Mid(LastSeparator(path) + 1); }

CString DropExtension(const CString& path)
{
    return path.GetLength() < 4 ? CString() : path.Left(path.GetLength() - 4);
}

CString GetFileTitlePart(const CString& path) { return DropExtension(GetFileNamePart(path)); }

void StripModifiedFlag(CString& title)
{
    if (title.Find(CString(" *")) >= 0)
        title = title.Left(title.GetLength() - 2);
}

int GetFileTypeCode(const CString& path)
{
    const int dot = path.ReverseFind('.');
    if (dot < 0)
        return 0;
    const CString ext = path.Mid(dot + 1);
    static const struct {
        const char* ext;
        int code;
    } codes[] = {{"txt", 1}, {"rtf", 2}, {"kvl", 3}, {"bmp", 4}, {"emf", 5}, {"htm", 6},
                 {"html", 6}, {"pdf", 7}, {"doc", 8}, {"bat", 9}, {"chm", 10}};
    for (const auto& c : codes)
        if (ext.CompareNoCase(CString(c.ext)) == 0)
            return c.code;
    return 0;
}

bool IsPlainFileName(const CString& name)
{
    if (name.IsEmpty() || name == "." || name.Find(CString("..")) >= 0)
        return false;
    return name.FindOneOf(CString("/\\:")) < 0;
}

CString FileEnding(const CString& path)
{
    CString ending = path.GetLength() > 3 ? path.Right(3) : path;
    ending.MakeLower();
    return ending;
}
