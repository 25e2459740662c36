// Arbitrary bytes as the phrase, the replacement and the text objects of a
// find and replace pass.
#include "FindReplaceInput.h"
#include "FuzzHarness.h"

const FuzzTarget kFuzzTarget{
    .setup = {},
    .check = [](std::span<const BYTE> bytes) { return FindReplaceTakeBytes(FuzzText(bytes)); },
};
