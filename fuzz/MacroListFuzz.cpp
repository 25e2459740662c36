// Arbitrary bytes as a macro list file.
#include "FuzzHarness.h"
#include "MacroListInput.h"

const FuzzTarget kFuzzTarget{
    .setup = {.silentMessages = false, .programTables = false},
    .check = [](std::span<const BYTE> bytes) { return MacroListSurvives(FuzzText(bytes)); },
};
