// Arbitrary bytes as the context-menu preferences, as the tool
// descriptions of a small drawing and as one description template.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "DescriptionFilesInput.h"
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
    if (!descfuzz::DescriptionFilesTakeBytes(std::string_view(reinterpret_cast<const char*>(data), size)))
        std::abort();
    return 0;
}
