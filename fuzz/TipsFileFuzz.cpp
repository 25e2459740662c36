// Arbitrary bytes as the tips file, stepped through from two starts.
#include "FuzzHarness.h"
#include "ReadTipsBytes.h"

const FuzzTarget kFuzzTarget{
    .setup = {.scratchPrefix = "kvl-tips-fuzz-",
              .prepare = [] { SetProfileFile(CString::FromUtf8((FuzzScratchFolder() / "profile.ini").string())); }},
    .check = [](std::span<const BYTE> bytes) { return ReadTipsBytes(bytes, FuzzScratchFolder() / "tips.dat"); },
};
