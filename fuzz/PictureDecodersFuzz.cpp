// Arbitrary bytes as a picture file of every format the program reads, and
// as the bitmap forms of the clipboard and the drawing file: refused with a
// reason or read.
#include "DecodePictureBytes.h"
#include "FuzzHarness.h"

const FuzzTarget kFuzzTarget{
    .setup = {.programTables = false},
    .check =
        [](std::span<const BYTE> bytes) {
            DecodePictureBytes(bytes);
            return true;
        },
};
