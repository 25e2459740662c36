/*
 * Keeps one replaceable exporter in a slot and forwards each export call to it, answering false
 * while it is null.
 */
#include "objects/EpsExportHook.h"
#include "platform/Hooks.h"

namespace {
KVL_HOOK_SLOT(EpsAreaExporter, s_exporter, "SetEpsAreaExporter", "objects/EpsExportHook.h");
} // namespace

void SetEpsAreaExporter(EpsAreaExporter exporter) { s_exporter = exporter; }

bool ExportEpsArea(CDrawingBase* doc, const CRect& area) { return s_exporter != nullptr && s_exporter(doc, area); }
