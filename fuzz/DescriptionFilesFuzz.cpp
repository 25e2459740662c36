// Arbitrary bytes as the context-menu preferences, as the tool
// descriptions of a small drawing and as one description template.
#include "DescriptionFilesInput.h"
#include "FuzzHarness.h"

const FuzzTarget kFuzzTarget{
    .setup = {},
    .check = [](std::span<const BYTE> bytes) { return descfuzz::DescriptionFilesTakeBytes(FuzzText(bytes)); },
};
