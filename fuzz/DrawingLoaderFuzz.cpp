// Arbitrary bytes as a drawing file and as clipboard data pasted into a
// drawing: refused cleanly or taken and stored.
#include "FuzzHarness.h"
#include "LoadDrawingBytes.h"

const FuzzTarget kFuzzTarget{
    .setup = {},
    .check =
        [](std::span<const BYTE> input) {
            const std::vector<BYTE> bytes(input.begin(), input.end());
            CKorvalineDoc doc;
            LoadDrawingBytes(doc, bytes);
            CKorvalineDoc pasteInto;
            PasteDrawingBytes(pasteInto, bytes);
            return true;
        },
};
