#pragma once
// Measures how long the program took to show its first frame. The clock counts from the moment the
// kernel started the process (so loader and static initialisers are included); when that cannot be
// read it counts from the clock's own creation at the top of main.
#include <chrono>
#include <optional>
#include <string_view>

class StartupClock {
public:
    StartupClock();

    double SecondsSinceStart() const;
    bool countsFromProcessStart() const { return fromProcessStart_; }
    // One info line, "First frame presented after N ms (since ...)", the figure the benchmarks read.
    void LogFirstFrame() const;

    // The process's age from a /proc/<pid>/stat line and the seconds since boot now; nullopt when the
    // line cannot be parsed or gives an age that makes no sense.
    static std::optional<double> ProcessAge(std::string_view statLine, double secondsSinceBoot, long ticksPerSecond);

private:
    std::chrono::steady_clock::time_point start_;
    bool fromProcessStart_ = false;
};
