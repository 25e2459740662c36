// Arbitrary bytes as a program's text, compiled and run into a drawing of its
// own under the step budget.
#include "FuzzHarness.h"
#include "RunProgramBytes.h"

const FuzzTarget kFuzzTarget{
    .setup = {.application = FuzzApplication::gui},
    .check = [](std::span<const BYTE> bytes) { return RunProgramBytes(bytes); },
};
