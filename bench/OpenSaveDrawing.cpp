// What a user waits for when a drawing is opened and saved, as one process:
// the program's start-up, then the document's own open of the file named
// first and its save into the file named second, then the end of the
// process. Without files it only starts up and ends, which the cold-load
// benchmark subtracts. Messages are recorded, not shown; a failed open or
// save ends with exit code 1.
//
// With --measure program args... it runs that program instead as its own
// child and prints the child's peak resident memory (kB) and CPU seconds:
// a process started straight from the benchmark would report the
// benchmark's own peak, which it inherits when it starts.
//
// With --phases first, it prints on standard error how long the start-up,
// the open, the save and the document's teardown took, and the memory
// resident after each, with the heap's and the object arena's parts, for
// profiling.
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

#include "document/KorvalineDoc.h"
#include "platform/Messages.h"
#include "platform/ObjectArena.h"
#include "shell/Startup.h"

namespace {

int MeasureChild(char** argv)
{
    const pid_t pid = fork();
    if (pid < 0)
        return 1;
    if (pid == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        execvp(argv[0], argv);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return 1;
    const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    std::printf("%ld %.6f\n", usage.ru_maxrss, cpu);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

// The resident memory of the process now, in MB, from /proc.
double ResidentMegabytes()
{
    long pages = 0;
    long resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Where the memory is: the heap's blocks in use and the object arena's
// regions, in MB.
void PrintMemory(const char* what, double ms)
{
    const struct mallinfo2 heap = mallinfo2();
    std::fprintf(stderr, "%-10s %8.1f ms %8.1f MB resident %8.1f MB heap %6.1f MB arena\n", what, ms,
                 ResidentMegabytes(), static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0),
                 static_cast<double>(object_arena::RegionsInUse()) * 2.0);
}

// Milliseconds since the last call (since the first call: 0).
double LapMilliseconds()
{
    static auto last = std::chrono::steady_clock::now();
    const auto now = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(now - last).count();
    last = now;
    return ms;
}

int OpenAndSave(const char* from, const char* to, bool phases)
{
    auto lap = [phases](const char* what) {
        const double ms = LapMilliseconds();
        if (phases)
            PrintMemory(what, ms);
    };
    auto doc = std::make_unique<CKorvalineDoc>();
    if (!doc->OnOpenDocument(from)) {
        std::fprintf(stderr, "could not open %s\n", from);
        return 1;
    }
    lap("open");
    if (!doc->OnSaveDocument(to)) {
        std::fprintf(stderr, "could not save %s\n", to);
        return 1;
    }
    lap("save");
    doc.reset();
    lap("teardown");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--measure") == 0)
        return MeasureChild(argv + 2);
    const bool phases = argc >= 2 && std::strcmp(argv[1], "--phases") == 0;
    if (phases) {
        --argc;
        ++argv;
    }
    LapMilliseconds();
    static RecordingMessageSink sink;
    SetMessageSink(&sink);
    InitializeProgramTables();
    if (phases)
        PrintMemory("start-up", LapMilliseconds());
    if (argc < 3)
        return 0;
    return OpenAndSave(argv[1], argv[2], phases);
}
