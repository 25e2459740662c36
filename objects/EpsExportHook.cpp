#include "objects/EpsExportHook.h"
#include "platform/Hooks.h"

namespace {
EpsAreaExporter s_exporter = nullptr;
[[maybe_unused]] const bool kEpsExporterHookListed =
    ListHook("SetEpsAreaExporter", "objects/EpsExportHook.h", [] { return s_exporter != nullptr; });
} // namespace

void SetEpsAreaExporter(EpsAreaExporter exporter) { s_exporter = exporter; }

bool ExportEpsArea(CDrawingBase* doc, const CRect& area) { return s_exporter != nullptr && s_exporter(doc, area); }
