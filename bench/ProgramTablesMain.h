#pragma once
// Runs the registered benchmarks with the program's start-up tables made, the
// user's folders in a temporary folder (removed afterwards) and messages
// recorded instead of shown. A benchmark's main calls it after making what
// else it needs, such as the GUI application.
int RunBenchmarksWithProgramTables(int argc, char** argv);
