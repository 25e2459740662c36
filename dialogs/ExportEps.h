#pragma once
// The EPS export of a rectangle of a drawing: what the restricted-EPS tool
// calls when its rectangle is released, instead of building a picture.
#include "platform/CString.h"
#include "platform/Rect.h"

class CKorvalineDoc;

// Asks for the file (starting in the folder of the last export of this run)
// and writes area (device pixels, either diagonal) of doc there. Nothing
// happens for an empty area or on Cancel. True when the file was written.
bool ExportEps(CKorvalineDoc* doc, const CRect& area);

// The folder of the last chosen EPS file of this run; empty at first.
CString GetEpsExportFolder();

// ExportEps becomes what ExportEpsArea (objects/EpsExportHook.h) runs.
void BindEpsExport();
