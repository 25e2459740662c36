// Arbitrary bytes as a picture file of every ending the import takes, and as
// the records of bitmap and metafile pictures: refused with a message or
// taken and drawn.
#include "FuzzHarness.h"
#include "ImportPictureBytes.h"

const FuzzTarget kFuzzTarget{
    .setup = {.scratchPrefix = "kvl-import-fuzz-"},
    .check =
        [](std::span<const BYTE> bytes) {
            static const std::string folder = FuzzScratchFolder().string();
            CKorvalineDoc doc;
            doc.OnNewDocument();
            ImportPictureBytes(doc, bytes, folder);
            return true;
        },
};
