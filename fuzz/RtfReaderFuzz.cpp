// Arbitrary bytes as a rich-text file: read without reading outside them, and
// what was read written and read again to the same text.
#include "FuzzHarness.h"
#include "RtfRoundTrip.h"

const FuzzTarget kFuzzTarget{
    .setup = {.silentMessages = false, .programTables = false},
    .check = [](std::span<const BYTE> bytes) { return RtfReadsBackTheSame(FuzzText(bytes)); },
};
