#pragma once
// A rectangle of the drawing as a page of picture tiles, for the tile tool's
// rectangle and for Save As of a ".png" or ".jpg" name with Ctrl held. For a
// chosen path F/N.ext the page is F/N/N.html and its tiles, in as many
// columns and rows as the picture settings ask, are F/N/N_files/N_r_c.ext.
// The export writes all of it or nothing: folders already there are left
// alone and refused, and a page or tile that cannot be written takes the
// folders it made away again; each case says so.
#include "platform/CString.h"
#include "platform/Rect.h"
#include "platform/Types.h"

class CKorvalineDoc;

// The visible objects of area (sheet pixels) of doc as the page and tiles
// of path in the imaging kit's format (CXIMAGE_FORMAT_PNG or _JPG, which
// the path's ending must name). Whether the page was written.
bool ExportAreaAsHtmlTiles(CKorvalineDoc* doc, const CString& path, const CRect& area, int format);
// The save dialog (filter 17, "png", the drawing's name) in the web-page
// folder, then the export of area; after a page was written the next
// dialog starts in the chosen folder. Nothing for an empty area; a beep
// without a drawing.
bool ExportRegionAsHtml(CKorvalineDoc* doc, const CRect& area);
