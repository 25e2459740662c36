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
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "document/KorvalineDoc.h"
#include "platform/Messages.h"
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

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--measure") == 0)
        return MeasureChild(argv + 2);
    static RecordingMessageSink sink;
    SetMessageSink(&sink);
    InitializeProgramTables();
    if (argc < 3)
        return 0;
    CKorvalineDoc doc;
    if (!doc.OnOpenDocument(argv[1])) {
        std::fprintf(stderr, "could not open %s\n", argv[1]);
        return 1;
    }
    if (!doc.OnSaveDocument(argv[2])) {
        std::fprintf(stderr, "could not save %s\n", argv[2]);
        return 1;
    }
    return 0;
}
