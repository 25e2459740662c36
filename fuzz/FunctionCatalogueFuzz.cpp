// Arbitrary bytes as the function definition dialog's example catalogue and
// template file: counted, loaded, compared, deleted from, looked through.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <QApplication>

#include "FunctionCatalogueInput.h"
#include "SilentMessageSink.h"
#include "shell/Startup.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    // The user's own folders are never written: the data folder is a fresh one.
    static const std::string home = (std::filesystem::temp_directory_path() / "kvl-fuzz-functions").string();
    std::filesystem::create_directories(home);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "fuzz_function_catalogue";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    static SilentMessageSink sink;
    SetMessageSink(&sink);
    InitializeProgramTables();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!FunctionCatalogueTakeBytes(std::string_view(reinterpret_cast<const char*>(data), size)))
        std::abort();
    return 0;
}
