// Save as HTML: the dialog, the dispatch by ending and the folder it starts in.
#include <algorithm>

#include "core/FilePaths.h"
#include "core/UserFolders.h"
#include "document/DrawingSaveAs.h"
#include "document/HtmlExport.h"
#include "document/InPlaceEdit.h"
#include "document/KorvalineDoc.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace {

// A page is written only under a name that ends so; any other name is
// refused with this, so the user knows why nothing was written.
constexpr char kWebPageEndingText[] =
    "Η σελίδα δεν γράφτηκε: το όνομα αρχείου πρέπει να τελειώνει σε \".html\".\n%s";

CString& WebPageFolderSetting()
{
    static CString folder;
    return folder;
}

} // namespace

CString GetWebPageFolder()
{
    const CString& folder = WebPageFolderSetting();
    return folder.IsEmpty() ? GetHtmlsFolder() : folder;
}

void SetWebPageFolder(const CString& folder) { WebPageFolderSetting() = folder; }

CString WebPageNameFor(const CString& title)
{
    CString name = title;
    StripModifiedFlag(name);
    const int separator = std::max(name.ReverseFind('/'), name.ReverseFind('\\'));
    const int dot = name.ReverseFind('.');
    if (dot > separator + 1)
        name = name.Left(dot);
    return name + ".html";
}

bool IsWebPagePath(const CString& path)
{
    return path.GetLength() >= 4 && path.Right(4).CompareNoCase(CString("html")) == 0;
}

bool SaveDrawingAsHtml(CKorvalineDoc& doc)
{
    EndInPlaceTextEdit();
    doc.ActivateSheet();
    const SaveAsServices& services = GetSaveAsServices();
    CString path;
    if (services.chooseFile == nullptr || !services.chooseFile(LoadResString(kHtmlSaveFilterText), CString("html"),
                                                               WebPageNameFor(doc.GetTitle()), GetWebPageFolder(), path))
        return false;
    if (!IsWebPagePath(path)) {
        ShowMessage(FormatWithStrings(CString(kWebPageEndingText), {path.GetString()}), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    const HtmlExportResult result = ExportHtml(&doc, path);
    SetWebPageFolder(GetFolderPart(path));
    return result == HtmlExportResult::Written || result == HtmlExportResult::PartlyWritten;
}
