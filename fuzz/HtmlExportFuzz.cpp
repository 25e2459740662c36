// Arbitrary bytes as a drawing's text and as the bibliography of the web
// page export.
#include "FuzzHarness.h"
#include "HtmlExportInput.h"

const FuzzTarget kFuzzTarget{
    .setup = {.silentMessages = false, .programTables = false},
    .check = [](std::span<const BYTE> bytes) { return htmlfuzz::HtmlExportTakeBytes(FuzzText(bytes)); },
};
