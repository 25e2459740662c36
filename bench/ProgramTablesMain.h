#pragma once
// Runs the registered benchmarks with the program's start-up tables made, the
// user's folders in a temporary folder (removed afterwards) and messages
// recorded instead of shown. A benchmark's main calls it, or the same inside
// the application it needs.
#include <cstdlib>

int RunBenchmarksWithProgramTables(int argc, char** argv);

// The same inside the application App (QGuiApplication or QApplication),
// offscreen unless a platform is named.
template <class App>
int RunBenchmarksInApplication(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    App app(argc, argv);
    return RunBenchmarksWithProgramTables(argc, argv);
}
