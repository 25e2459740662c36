#include "document/FolderReplace.h"

#include <filesystem>
#include <memory>

#include "core/FilePaths.h"
#include "document/KorvalineDoc.h"
#include "platform/ListBox.h"
#include "textobjects/TextObj.h"

namespace {

bool FolderReplaceIsDrawingPath(const CString& row)
{
    return row.GetLength() > 4 && row.Right(4).CompareNoCase(".kvl") == 0;
}

bool FolderReplaceSamePath(const CString& a, const CString& b)
{
    std::error_code ec;
    return !a.IsEmpty() && !b.IsEmpty()
        && std::filesystem::equivalent(ToFileSystemPath(a), ToFileSystemPath(b), ec) && !ec;
}

bool FolderReplaceIsOpen(const CString& path)
{
    for (CKorvalineDoc* doc : CKorvalineDoc::GetDrawingDocuments())
        if (FolderReplaceSamePath(doc->GetPathName(), path))
            return true;
    return false;
}

} // namespace

FolderReplaceResult ReplaceInFolderDrawings(const CString& folder, const CString& phrase,
                                            const CString& replacement, const FolderStatus& status)
{
    FolderReplaceResult result;
    if (phrase.IsEmpty())
        return result;
    // Every drawing of the tree is read: its stored bytes need not hold the
    // phrase as the texts show it. The paths are gathered as the walk shows
    // them; a list box without its window keeps no rows.
    CStringArray paths;
    CString lastPath;
    CollectInFolderTree(folder, CString(), lastPath, nullptr, [&](const CString& path) {
        paths.Add(path);
        if (status)
            status(path);
    });
    for (int i = 0; i < paths.GetSize(); ++i) {
        const CString path = paths[i];
        if (!FolderReplaceIsDrawingPath(path))
            continue;
        if (FolderReplaceIsOpen(path)) {
            result.leftOpen.Add(path);
            continue;
        }
        auto doc = std::make_unique<CKorvalineDoc>();
        if (!doc->OnOpenDocument(path.GetString())) {
            result.failed.Add(path);
            continue;
        }
        const int count = ReplaceInAllTexts(doc.get(), phrase, replacement);
        if (count == 0)
            continue;
        if (!doc->OnSaveDocument(path.GetString())) {
            result.failed.Add(path);
            continue;
        }
        result.replacements += count;
        ++result.files;
    }
    return result;
}
