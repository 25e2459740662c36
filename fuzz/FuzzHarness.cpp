/*
 * Ties libFuzzer to the kFuzzTarget that the linked target source defines. Set-up goes from
 * environment variables to the Qt application, message sink, program tables, scratch folder and
 * finally prepare, so each step can rely on those before it. The inputs then run in the same
 * process, so global state a check leaves behind reaches the next input.
 */
#include "FuzzHarness.h"

#include <QApplication>
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "SilentMessageSink.h"
#include "shell/Startup.h"

namespace {

std::filesystem::path s_scratchFolder;

// Qt is given the program's name only: libFuzzer's own flags are not Qt's.
// The application is a static made here, so that it ends at exit before
// the statics Qt makes while it starts.
void StartApplication(FuzzApplication kind, const char* programName)
{
    if (kind == FuzzApplication::none)
        return;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt keeps a reference to argc and needs argv as long as the application lives, so neither may
    // be an ordinary local.
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(programName), nullptr};
    if (kind == FuzzApplication::widgets)
        static QApplication widgets(argc, argv);
    else
        static QGuiApplication gui(argc, argv);
}

} // namespace

const std::filesystem::path& FuzzScratchFolder() { return s_scratchFolder; }

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** argv)
{
    const FuzzSetup& setup = kFuzzTarget.setup;
    if (setup.dataHome != nullptr) {
        static const std::string home = (std::filesystem::temp_directory_path() / setup.dataHome).string();
        std::filesystem::create_directories(home);
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    }
    StartApplication(setup.application, (*argv)[0]);
    if (setup.silentMessages) {
        // Static because its address is handed over and must stay valid after this call.
        static SilentMessageSink sink;
        SetMessageSink(&sink);
    }
    if (setup.programTables)
        InitializeProgramTables();
    if (setup.scratchPrefix != nullptr) {
        // Process 1234 with prefix "kvl-ini-fuzz-" gets kvl-ini-fuzz-1234, so parallel fuzzing
        // processes keep their files apart.
        s_scratchFolder =
            std::filesystem::temp_directory_path() / (setup.scratchPrefix + std::to_string(getpid()));
        std::filesystem::create_directories(s_scratchFolder);
    }
    if (setup.prepare != nullptr)
        setup.prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!kFuzzTarget.check(std::span<const BYTE>(data, size)))
        std::abort();
    return 0;
}
