#include "dialogs/ExportEps.h"

#include <string>
#include <vector>

#include "core/FilePaths.h"
#include "dialogs/ExportEpsDialog.h"
#include "document/FileFailure.h"
#include "document/KorvalineDoc.h"
#include "objects/Eps.h"
#include "objects/EpsExportHook.h"
#include "platform/FileBytes.h"

namespace {
CString s_epsFolder;
} // namespace

CString GetEpsExportFolder() { return s_epsFolder; }

bool ExportEps(CKorvalineDoc* doc, const CRect& area)
{
    CRect r = area;
    r.NormalizeRect();
    if (doc == nullptr || r.IsRectEmpty())
        return false;
    CString name = doc->GetTitle();
    StripModifiedFlag(name);
    CString path;
    if (!GetEpsFileChooser()(name, s_epsFolder, path))
        return false;
    doc->ActivateSheet();
    CEps eps(doc, r);
    if (!eps.WriteAll(GetFileNamePart(path)))
        return false;
    // The file goes beside the target first and then takes its place, so
    // a failed write leaves nothing behind and an older file as it was.
    const std::string& text = eps.GetOutput().Bytes();
    const std::vector<BYTE> bytes(text.begin(), text.end());
    std::string error;
    const bool written = WriteFileBytes(path, bytes, error);
    if (!written)
        ReportFileNotWritten(path);
    s_epsFolder = GetFolderPart(path);
    return written;
}

void BindEpsExport()
{
    SetEpsAreaExporter([](CDrawingBase* doc, const CRect& area) {
        return ExportEps(dynamic_cast<CKorvalineDoc*>(doc), area);
    });
}
