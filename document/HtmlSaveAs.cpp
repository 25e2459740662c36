// Save as HTML: the dialog, the dispatch by ending and the folder it starts in.
#include "core/FilePaths.h"
#include "core/UserFolders.h"
#include "document/DrawingSaveAs.h"
#include "document/HtmlExport.h"
#include "document/InPlaceEdit.h"
#include "document/KorvalineDoc.h"
#include "platform/StringTable.h"

namespace {

// "Html Files (*.html)|*.html||"
constexpr UINT kHtmlSaveFilterText = 14;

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

bool SaveDrawingAsHtml(CKorvalineDoc& doc)
{
    EndInPlaceTextEdit();
    doc.ActivateSheet();
    CString name = doc.GetTitle();
    StripModifiedFlag(name);
    const SaveAsServices& services = GetSaveAsServices();
    CString path;
    if (services.chooseFile == nullptr ||
        !services.chooseFile(LoadResString(kHtmlSaveFilterText), CString("html"), name, GetWebPageFolder(), path) ||
        path.GetLength() < 4 || path.Right(4).CompareNoCase(CString("html")) != 0)
        return false;
    const HtmlExportResult result = ExportHtml(&doc, path);
    SetWebPageFolder(GetFolderPart(path));
    return result == HtmlExportResult::Written || result == HtmlExportResult::PartlyWritten;
}
