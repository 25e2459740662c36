// Arbitrary bytes as the program's ini file: read, written back, and every
// preference loaded from it and stored again.
#include "FuzzHarness.h"
#include "LoadIniBytes.h"

const FuzzTarget kFuzzTarget{
    .setup = {.scratchPrefix = "kvl-ini-fuzz-"},
    .check = [](std::span<const BYTE> bytes) { return LoadIniBytes(bytes, FuzzScratchFolder()); },
};
