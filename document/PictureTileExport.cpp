/*
 * Exports a rectangle of the drawing as a web page made of image tiles. ExportRegionAsHtml asks
 * for the file name and passes it to ExportAreaAsHtmlTiles, which checks its input, makes two new
 * folders, opens the page, writes the tiles and ends the page, in that order. Once the page folder
 * exists, each failure return removes it with all it holds before the message is shown, so no
 * half-made export remains.
 */
#include "document/PictureTileExport.h"

#include <filesystem>

#include "core/FilePaths.h"
#include "document/DibExport.h"
#include "document/DrawingSaveAs.h"
#include "document/FirstView.h"
#include "document/HtmlExport.h"
#include "document/KorvalineDoc.h"
#include "document/Pict.h"
#include "document/PictureTiles.h"
#include "platform/Messages.h"
#include "platform/ObList.h"
#include "platform/Picture.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace {

void ReportTileExport(const char* format, const CString& path)
{
    ShowMessage(FormatWithStrings(CString(format), {path.GetString()}), MB_OK | MB_ICONEXCLAMATION);
}

// A folder made here and now; one that was there already is not ours.
bool MakeNewTileFolder(const CString& folder)
{
    // create_directory returns false for a folder that already exists, without setting an error,
    // so only a folder made by this call gives true. It makes one level only; the parent must
    // exist.
    std::error_code ec;
    return std::filesystem::create_directory(ToFileSystemPath(folder), ec) && !ec;
}

// Deletes the whole tree and ignores errors, so it may be given only a folder that
// MakeNewTileFolder has just made.
void RemoveTileFolder(const CString& folder)
{
    std::error_code ec;
    std::filesystem::remove_all(ToFileSystemPath(folder), ec);
}

} // namespace

bool ExportAreaAsHtmlTiles(CKorvalineDoc* doc, const CString& path, const CRect& rect, int format)
{
    if (doc == nullptr) {
        MessageBeep(0);
        return false;
    }
    if (FirstViewOrMessage(doc) == nullptr)
        return false;
    const CString name = GetFileNamePart(path);
    const CString base = DropExtension(name);
    // The ending and the format passed in must agree. An empty base is refused because the folder
    // and page names are built from it.
    if (format <= 0 || TileImageFormat(path.Right(3)) != format || base.IsEmpty()) {
        ShowMessage(CString(kWrongExtensionMessage), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    CRect area = rect;
    // Puts the edges in order first, so a rectangle drawn up or to the left is not taken for an
    // empty one.
    area.NormalizeRect();
    if (area.IsRectEmpty())
        return false;
    // For web/map.png the page becomes web/map/map.html, with its tiles in web/map/map_files.
    const CString pageFolder = GetFolderPart(path) + "/" + base;
    const CString tileFolderName = base + "_files";
    const CString tileFolder = pageFolder + "/" + tileFolderName;
    // Nothing is removed on this failure: the folder may hold someone's files.
    if (!MakeNewTileFolder(pageFolder)) {
        ReportTileExport(kTileFolderTakenText, pageFolder);
        return false;
    }
    if (!MakeNewTileFolder(tileFolder)) {
        RemoveTileFolder(pageFolder);
        ReportTileExport(kTileFolderTakenText, tileFolder);
        return false;
    }
    doc->ActivateSheet();
    CObList objects;
    doc->CollectVisibleObjects(&objects);
    CSplitPictClass split(CPict::s_split_Width, CPict::s_split_Height);
    split.m_tileFolderPath = tileFolder;
    split.m_tileFolderName = tileFolderName;
    split.m_imageName = base;
    split.m_extension = path.Right(3);
    split.m_area = area;
    split.m_quality = CPict::s_JPEG_quality;
    const CString pagePath = pageFolder + "/" + base + ".html";
    // The column and row counts are read back from split, so the page and the tile writer work
    // from the same numbers.
    CHtml_Production page(pagePath, base, TileLength(area.Width(), split.m_columns),
                          TileLength(area.Height(), split.m_rows));
    if (!page.IsOpen()) {
        RemoveTileFolder(pageFolder);
        ReportTileExport(kTilePageNotWrittenText, pagePath);
        return false;
    }
    // split keeps a plain pointer, so page must live until WriteTiles has returned.
    split.m_page = &page;
    if (!split.WriteTiles(nullptr, &objects)) {
        RemoveTileFolder(pageFolder);
        ReportTileExport(kTileNotWrittenText, tileFolder + "/" + split.m_failedTile);
        return false;
    }
    // Tested as well, since the page can still fail after every tile has been written.
    if (!page.EndPage()) {
        RemoveTileFolder(pageFolder);
        ReportTileExport(kTilePageNotWrittenText, pagePath);
        return false;
    }
    return true;
}

bool ExportRegionAsHtml(CKorvalineDoc* doc, const CRect& rect)
{
    // Checked before doc, so an empty rectangle returns without the beep.
    CRect area = rect;
    area.NormalizeRect();
    if (area.IsRectEmpty())
        return false;
    if (doc == nullptr) {
        MessageBeep(0);
        return false;
    }
    const CString name = DrawingFileStem(*doc);
    const SaveAsServices& services = GetSaveAsServices();
    CString path;
    if (services.chooseFile == nullptr ||
        !services.chooseFile(LoadResString(kTileExportFilterText), CString("png"), name, GetWebPageFolder(), path) ||
        path.IsEmpty())
        return false;
    const CString ending = FileEnding(path);
    // Any other ending becomes -1, which ExportAreaAsHtmlTiles turns down with the wrong-extension
    // message.
    const int format = ending == "png" ? CXIMAGE_FORMAT_PNG : ending == "jpg" ? CXIMAGE_FORMAT_JPG : -1;
    if (!ExportAreaAsHtmlTiles(doc, path, area, format))
        return false;
    // The folder is remembered only after a complete export.
    SetWebPageFolder(GetFolderPart(path));
    return true;
}
