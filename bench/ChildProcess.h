#pragma once
// Programs the benchmarks compare with, or run in a fresh process: started
// with an argument list (no shell between), their output read back, their
// wall time, CPU time and peak memory taken from the system.
#include <string>
#include <vector>

struct ChildRun {
    bool started = false;
    int exitCode = -1;      // -1 when it did not exit normally
    std::string output;     // what it wrote on its standard output
    double wallSeconds = 0;
    double cpuSeconds = 0;  // user and system time of the child
    long peakKilobytes = 0; // largest resident set
};

// argv[0] is looked up on the path; the child's standard error goes where
// ours goes unless quiet.
ChildRun RunChild(const std::vector<std::string>& argv, bool quiet = false);

// The same through measurer (bench_open_save --measure), which reports the
// peak memory and CPU time of argv's program as its own child; the output of
// argv's program is dropped.
ChildRun RunChildMeasured(const std::string& measurer, const std::vector<std::string>& argv);

// Whether a program of that name is on the path.
bool ProgramOnPath(const std::string& name);
