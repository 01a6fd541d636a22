/*
 * Spawns the game with its stdout on a pipe and its stderr in a temporary file, reads the pipe to
 * its end, collects the exit status and then loads and deletes the file. The caller is blocked
 * until the child has finished.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

ChildRun ChildProcess::RunGame(const std::vector<std::string>& args) {
    ChildRun run;
    // stderr goes to a file so that a chatty log can never block the child while stdout is read.
    char errPath[] = "/tmp/vornask-child-err-XXXXXX";
    // mkstemp writes the real name into errPath, which is why that is a writable array.
    const int errFd = mkstemp(errPath);
    int fds[2];
    if (errFd < 0 || pipe(fds) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errFd, STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<std::string> all = {VORNASK_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of `all`, so the vector must be complete before this
    // loop and stay unchanged until the spawn.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent keeps its own write end open, read would never report the end of the
    // output.
    close(fds[1]);
    if (rc == 0) {
        char buf[4096];
        ssize_t n;
        while ((n = read(fds[0], buf, sizeof buf)) > 0) run.out.append(buf, static_cast<size_t>(n));
        int status = 0;
        // Waiting comes after reading: a child blocked on a full pipe would never exit.
        waitpid(pid, &status, 0);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    close(fds[0]);
    close(errFd);
    std::ifstream err(errPath);
    std::stringstream text;
    text << err.rdbuf();
    run.err = text.str();
    unlink(errPath);
    return run;
}

std::vector<std::string> ChildProcess::LinesStartingWith(const std::string& text, const std::string& prefix) {
    std::vector<std::string> out;
    std::istringstream lines(text);
    // rfind from position 0 can match only at the line's start; an empty prefix matches every
    // line.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}
