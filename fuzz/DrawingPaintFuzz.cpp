// Arbitrary bytes as a drawing shown in a view and repainted whole at three
// zooms, on one thread and on four: the pictures are the same.
#include "FuzzHarness.h"
#include "PaintDrawingBytes.h"

const FuzzTarget kFuzzTarget{
    .setup = {.application = FuzzApplication::widgets},
    .check =
        [](std::span<const BYTE> input) { return PaintDrawingBytes(std::vector<BYTE>(input.begin(), input.end())); },
};
