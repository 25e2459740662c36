// Arbitrary bytes as the triangle-centres dialog's catalogue and template:
// every line chosen, spliced and compiled within the step budget, without
// hanging, crashing or leaving programs behind.
#include "FuzzHarness.h"
#include "TriangleCentresInput.h"

const FuzzTarget kFuzzTarget{
    .setup = {.application = FuzzApplication::widgets, .dataHome = "kvl-fuzz-centres"},
    .check = [](std::span<const BYTE> bytes) { return TriangleCentresTakeBytes(FuzzText(bytes)); },
};
