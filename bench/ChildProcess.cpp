/*
 * Starts another program without a shell, reads its standard output through a pipe until it ends,
 * then reaps it and takes its exit code, CPU time and peak memory from the system. The measured
 * variant runs the target through a helper program and replaces the helper's own CPU and memory
 * figures with the two numbers it prints. Failures come back in the returned record, so callers
 * check both started and exitCode.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>

extern char** environ;

namespace {

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; }

} // namespace

ChildRun RunChild(const std::vector<std::string>& argv, bool quiet)
{
    ChildRun run;
    if (argv.empty())
        return run;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    if (quiet)
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const auto begin = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must go before reading: while it stays open, read never
    // reports the end of the output.
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return run;
    }
    run.started = true;
    char buffer[4096];
    // Reading comes before waiting, since a child that fills the pipe blocks until someone empties
    // it and would never exit.
    for (;;) {
        const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        run.output.append(buffer, static_cast<size_t>(n));
    }
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this one child, where getrusage would add up all children reaped so
    // far.
    if (wait4(pid, &status, 0, &usage) != pid)
        return run;
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    run.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    run.peakKilobytes = usage.ru_maxrss;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

ChildRun RunChildMeasured(const std::string& measurer, const std::vector<std::string>& argv)
{
    std::vector<std::string> all{measurer, "--measure"};
    all.insert(all.end(), argv.begin(), argv.end());
    ChildRun run = RunChild(all);
    long peak = 0;
    double cpu = 0;
    if (run.started && std::sscanf(run.output.c_str(), "%ld %lf", &peak, &cpu) == 2) {
        run.peakKilobytes = peak;
        run.cpuSeconds = cpu;
    } else {
        // Output that does not parse counts as a failure, even when the measurer itself exited
        // with 0.
        run.exitCode = -1;
    }
    return run;
}

bool ProgramOnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    if (path == nullptr || name.empty())
        return false;
    std::stringstream folders(path);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // An empty entry in PATH means the current folder, so "/usr/bin::/bin" also tries
        // "./name".
        const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0)
            return true;
    }
    return false;
}
