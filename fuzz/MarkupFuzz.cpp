// Arbitrary bytes as the text of a drawing's text object: tokenized, drawn
// and measured without reading past them or failing.
#include "DrawMarkupBytes.h"
#include "FuzzHarness.h"

const FuzzTarget kFuzzTarget{
    .setup = {.application = FuzzApplication::gui, .silentMessages = false, .programTables = false},
    .check =
        [](std::span<const BYTE> bytes) {
            DrawMarkupBytes(std::vector<BYTE>(bytes.begin(), bytes.end()));
            return true;
        },
};
