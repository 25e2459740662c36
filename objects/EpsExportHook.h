#pragma once
// The EPS export of a drawing's rectangle as the tools below the dialogs
// reach it: the restricted-EPS rectangle tool calls ExportEpsArea when its
// rectangle is released, instead of building a picture. The export with its
// file dialog binds itself at start-up; unbound, nothing is exported.
#include "platform/Rect.h"

class CDrawingBase;

using EpsAreaExporter = bool (*)(CDrawingBase* doc, const CRect& area);
void SetEpsAreaExporter(EpsAreaExporter exporter);
// area in device pixels, either diagonal; true when a file was written.
bool ExportEpsArea(CDrawingBase* doc, const CRect& area);
