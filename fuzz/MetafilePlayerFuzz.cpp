// Arbitrary bytes as an enhanced metafile, played into a clipped, a huge and
// a one-pixel box.
#include "FuzzHarness.h"
#include "PlayMetafileBytes.h"

const FuzzTarget kFuzzTarget{
    .setup = {.application = FuzzApplication::gui, .silentMessages = false, .programTables = false},
    .check = [](std::span<const BYTE> bytes) { return PlayMetafileBytes(bytes); },
};
