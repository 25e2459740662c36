// Arbitrary bytes as the triangle-centres dialog's catalogue and template:
// every line chosen, spliced and compiled within the step budget, without
// hanging, crashing or leaving programs behind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <QApplication>

#include "TriangleCentresInput.h"
#include "platform/Messages.h"
#include "shell/Startup.h"

namespace {

class CentresSilentSink : public IMessageSink {
public:
    int Show(const CString& /*text*/, UINT /*style*/) override { return IDOK; }
    void Beep(UINT /*type*/) override {}
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    // The user's own folders are never written: the data folder is a fresh one.
    static const std::string home = (std::filesystem::temp_directory_path() / "kvl-fuzz-centres").string();
    std::filesystem::create_directories(home);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "fuzz_triangle_centres";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    static CentresSilentSink sink;
    SetMessageSink(&sink);
    InitializeProgramTables();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!TriangleCentresTakeBytes(std::string_view(reinterpret_cast<const char*>(data), size)))
        std::abort();
    return 0;
}
