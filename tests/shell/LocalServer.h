#pragma once
// A server of the test's own on 127.0.0.1: a python3 script from tests/shell/servers started as a
// child process, which prints its port as its first line. Stopped (by its process id) when the
// object goes.
#include <string>
#include <vector>

class LocalServer {
public:
    LocalServer(const std::string& script, const std::vector<std::string>& args);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // 0 when the server did not start within 10 s.
    int port() const { return port_; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // Further lines the server printed so far (waits up to timeoutMs for one more).
    std::vector<std::string> ReadLines(int timeoutMs);

private:
    int pid_ = -1;
    int out_ = -1;
    int port_ = 0;
    std::string pending_;
};
