// Arbitrary bytes as a picture file of every ending the import takes, and as
// the records of bitmap and metafile pictures: refused with a message or
// taken and drawn.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <unistd.h>

#include "ImportPictureBytes.h"
#include "SilentMessageSink.h"
#include "shell/Startup.h"

namespace {
std::string s_importFuzzFolder;
}

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    static SilentMessageSink sink;
    SetMessageSink(&sink);
    InitializeProgramTables();
    s_importFuzzFolder =
        (std::filesystem::temp_directory_path() / ("kvl-import-fuzz-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(s_importFuzzFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CKorvalineDoc doc;
    doc.OnNewDocument();
    ImportPictureBytes(doc, std::span<const BYTE>(data, size), s_importFuzzFolder);
    return 0;
}
