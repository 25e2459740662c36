// Arbitrary bytes as the function definition dialog's example catalogue and
// template file: counted, loaded, compared, deleted from, looked through.
#include "FunctionCatalogueInput.h"
#include "FuzzHarness.h"

const FuzzTarget kFuzzTarget{
    .setup = {.application = FuzzApplication::widgets, .dataHome = "kvl-fuzz-functions"},
    .check = [](std::span<const BYTE> bytes) { return FunctionCatalogueTakeBytes(FuzzText(bytes)); },
};
