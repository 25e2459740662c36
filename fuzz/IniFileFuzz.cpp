// Arbitrary bytes as the program's ini file: read, written back, and every
// preference loaded from it and stored again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "LoadIniBytes.h"
#include "SilentMessageSink.h"
#include "shell/Startup.h"

namespace {
std::filesystem::path s_iniFuzzFolder;
}

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    static SilentMessageSink sink;
    SetMessageSink(&sink);
    InitializeProgramTables();
    s_iniFuzzFolder = std::filesystem::temp_directory_path() / ("kvl-ini-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(s_iniFuzzFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!LoadIniBytes(std::span<const BYTE>(data, size), s_iniFuzzFolder))
        std::abort();
    return 0;
}
