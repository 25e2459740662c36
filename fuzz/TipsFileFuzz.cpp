// Arbitrary bytes as the tips file, stepped through from two starts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "ReadTipsBytes.h"
#include "SilentMessageSink.h"
#include "shell/Startup.h"

namespace {
std::filesystem::path s_tipsFuzzFolder;
}

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    static SilentMessageSink sink;
    SetMessageSink(&sink);
    InitializeProgramTables();
    s_tipsFuzzFolder = std::filesystem::temp_directory_path() / ("kvl-tips-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(s_tipsFuzzFolder);
    SetProfileFile(CString::FromUtf8((s_tipsFuzzFolder / "profile.ini").string()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!ReadTipsBytes(std::span<const BYTE>(data, size), s_tipsFuzzFolder / "tips.dat"))
        std::abort();
    return 0;
}
