// Arbitrary bytes as the phrase, the replacement and the text objects of a
// find and replace pass.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FindReplaceInput.h"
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
    if (!FindReplaceTakeBytes(std::string_view(reinterpret_cast<const char*>(data), size)))
        std::abort();
    return 0;
}
