/*
 * Redirects messages and the data folder before making the tables, then runs the benchmarks the
 * command line selects.
 */
#include "ProgramTablesMain.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Messages.h"
#include "shell/Startup.h"

int RunBenchmarksWithProgramTables(int argc, char** argv)
{
    static RecordingMessageSink sink;
    SetMessageSink(&sink);
    std::string home = (std::filesystem::temp_directory_path() / "kvlbench-XXXXXX").string();
    // mkdtemp writes the unique name into home itself, so the removal below finds the folder.
    if (mkdtemp(home.data()) != nullptr)
        setenv("XDG_DATA_HOME", home.c_str(), 1);
    InitializeProgramTables();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Given an error code, a failed removal leaves the result at 0 instead of throwing.
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
    return 0;
}
