/*
 * Runs a python script as a child process whose standard output feeds a pipe, and reads that pipe
 * line by line. The constructor takes the port from the first line through ReadLines, which tests
 * call later for further output. Text without a line end waits in pending_ between calls.
 */
#include "LocalServer.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

extern char** environ;

LocalServer::LocalServer(const std::string& script, const std::vector<std::string>& args) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const std::string path = std::string(VORNASK_TEST_SERVERS_DIR) + "/" + script;
    // Debian's own python3, where the packages of tools/setup.sh (python3-aiosmtpd) are.
    const std::string python = access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
    // -u turns off Python's output buffering; otherwise the port line could stay in the child's
    // buffer until the 10 s wait ran out.
    std::vector<std::string> argv{python, "-u", path};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    // These pointers refer to the strings in argv, which must not change before the spawn.
    for (std::string& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, python.c_str(), &actions, nullptr, cargv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, read reports end of file once the child is gone.
    close(pipeFds[1]);
    out_ = pipeFds[0];
    if (rc != 0) return;
    pid_ = pid;
    const std::vector<std::string> first = ReadLines(10000);
    if (!first.empty()) port_ = std::atoi(first.front().c_str());
}

std::vector<std::string> LocalServer::ReadLines(int timeoutMs) {
    std::vector<std::string> lines;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (out_ >= 0) {
        size_t nl;
        while ((nl = pending_.find('\n')) != std::string::npos) {
            lines.push_back(pending_.substr(0, nl));
            pending_.erase(0, nl + 1);
        }
        // Returns as soon as there is a complete line: "a\nb" gives "a" and keeps "b" for the next
        // call.
        if (!lines.empty()) return lines;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{out_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        char buf[4096];
        const ssize_t n = read(out_, buf, sizeof buf);
        if (n <= 0) break;
        pending_.append(buf, static_cast<size_t>(n));
    }
    return lines;
}

LocalServer::~LocalServer() {
    // The check matters, as kill with -1 would signal every process the user may signal. waitpid
    // then reaps the child.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
}
