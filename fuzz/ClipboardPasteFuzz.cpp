// Arbitrary bytes on the clipboard in each format Paste reads, pasted into a
// new drawing, which is then stored and read back.
#include "FuzzHarness.h"
#include "PasteClipboardBytes.h"

const FuzzTarget kFuzzTarget{
    .setup = {.application = FuzzApplication::widgets},
    .check =
        [](std::span<const BYTE> bytes) {
            CKorvalineDoc doc;
            doc.OnNewDocument();
            return PasteClipboardBytes(doc, bytes);
        },
};
