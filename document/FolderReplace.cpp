#include "document/FolderReplace.h"

#include <filesystem>
#include <functional>
#include <memory>

#include "core/FilePaths.h"
#include "core/KindIds.h"
#include "document/KorvalineDoc.h"
#include "objects/ActiveDrawing.h"
#include "objects/ObjectLists.h"
#include "platform/ListBox.h"
#include "platform/QtDC.h"
#include "textobjects/TextObj.h"

namespace {

// Texts this short are never re-wrapped.
constexpr int kFolderReplaceShortText = 10;

using FolderDrawingChange = std::function<int(CKorvalineDoc*)>;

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

bool FolderReplaceHasText(CKorvalineDoc* doc, const CString& phrase)
{
    for (CMyObj* obj : ObjectListToVector(doc->m_objects))
        if (const auto* text = dynamic_cast<const CTextObj*>(obj); text != nullptr && text->m_text.Find(phrase) >= 0)
            return true;
    return false;
}

FolderReplaceResult ChangeFolderDrawings(const CString& folder, const FolderStatus& status,
                                         const FolderDrawingChange& change)
{
    FolderReplaceResult result;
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
    // Reading a drawing makes its sheet the current mapping: the active
    // drawing gets its own back afterwards.
    auto* active = dynamic_cast<CKorvalineDoc*>(FindActiveDrawing());
    for (int i = 0; i < paths.GetSize(); ++i) {
        const CString path = paths[i];
        if (!FolderReplaceIsDrawingPath(path))
            continue;
        if (FolderReplaceIsOpen(path)) {
            result.leftOpen.Add(path);
            continue;
        }
        auto doc = std::make_unique<CKorvalineDoc>();
        // An index drawing read here opens nothing.
        doc->m_followIndexDrawings = false;
        if (!doc->OnOpenDocument(path.GetString())) {
            result.failed.Add(path);
            continue;
        }
        const int count = change(doc.get());
        if (count == 0)
            continue;
        if (!doc->OnSaveDocument(path.GetString())) {
            result.failed.Add(path);
            continue;
        }
        result.replacements += count;
        ++result.files;
    }
    if (active != nullptr)
        active->ActivateSheet();
    return result;
}

// Every long text of doc wrapped again to its box, measured as a view's
// client context measures (a picture at the screen's resolution, as the
// view's own); how many changed.
int WrapLongTexts(CKorvalineDoc* doc)
{
    doc->ActivateSheet();
    CMemoryDC measure(1, 1);
    int changed = 0;
    for (CMyObj* obj : ObjectListToVector(doc->m_objects)) {
        auto* text = dynamic_cast<CTextObj*>(obj);
        if (text == nullptr || obj->m_kind != kText || text->m_text.GetLength() <= kFolderReplaceShortText)
            continue;
        const CString before = text->m_text;
        text->WrapToBox(&measure);
        if (text->m_text != before)
            ++changed;
    }
    return changed;
}

} // namespace

FolderReplaceResult ReplaceInFolderDrawings(const CString& folder, const CString& phrase,
                                            const CString& replacement, const FolderStatus& status)
{
    if (phrase.IsEmpty())
        return {};
    return ChangeFolderDrawings(folder, status,
                                [&](CKorvalineDoc* doc) { return ReplaceInAllTexts(doc, phrase, replacement); });
}

FolderReplaceResult RewrapInFolderDrawings(const CString& folder, const CString& phrase, const FolderStatus& status)
{
    // The closed drawings have no view of their own: their texts are
    // measured as the active drawing's view measures, and without such a
    // view nothing is measured and nothing re-wrapped.
    auto* active = dynamic_cast<CKorvalineDoc*>(FindActiveDrawing());
    if (phrase.IsEmpty() || active == nullptr || active->GetFirstView() == nullptr)
        return {};
    return ChangeFolderDrawings(folder, status, [&](CKorvalineDoc* doc) {
        return FolderReplaceHasText(doc, phrase) && WrapLongTexts(doc) > 0 ? 1 : 0;
    });
}

int RewrapTexts(CKorvalineDoc* doc)
{
    // A text's box is as wide as a view shows it: without a view there is
    // nothing to wrap to.
    if (doc == nullptr || doc->GetFirstView() == nullptr)
        return 0;
    return WrapLongTexts(doc);
}
