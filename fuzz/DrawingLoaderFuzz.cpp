// Arbitrary bytes as a drawing file and as clipboard data pasted into a
// drawing: refused cleanly or taken and stored.
#include <cstddef>
#include <cstdint>

#include "LoadDrawingBytes.h"
#include "SilentMessageSink.h"
#include "shell/Startup.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    static SilentMessageSink sink;
    SetMessageSink(&sink);
    InitializeProgramTables();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<BYTE> bytes(data, data + size);
    CKorvalineDoc doc;
    LoadDrawingBytes(doc, bytes);
    CKorvalineDoc pasteInto;
    PasteDrawingBytes(pasteInto, bytes);
    return 0;
}
