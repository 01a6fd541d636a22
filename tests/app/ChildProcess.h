#pragma once
// Runs the real game binary for a test and collects what it printed.
#include <string>
#include <vector>

struct ChildRun {
    int exitCode = -1;   // -1: not started or killed by a signal
    std::string out;     // stdout
    std::string err;     // stderr
};

class ChildProcess {
public:
    // `args` without the program; the binary is the one this test was built with.
    static ChildRun RunGame(const std::vector<std::string>& args);
    // Lines of `text` that start with `prefix`.
    static std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& prefix);
};
