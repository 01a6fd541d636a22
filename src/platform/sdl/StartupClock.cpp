/*
 * Finds out how long ago the process started by comparing its start tick in /proc/self/stat with
 * the time since boot, then moves a steady clock's starting point back by that age. Later readings
 * are plain differences from that point. If a step of this fails, the starting point stays at the
 * moment of construction, and the log line names which of the two was used.
 */
#include "StartupClock.h"

#include <time.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Log.h"

namespace {
// Uses CLOCK_BOOTTIME because the kernel's start tick also counts from boot with suspended time
// included. The -1 on failure makes ProcessAge give up.
double SecondsSinceBoot() {
    timespec ts{};
    if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0) return -1;
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}
} // namespace

std::optional<double> StartupClock::ProcessAge(std::string_view line, double secondsSinceBoot, long ticksPerSecond) {
    // The command name (field 2) is in parentheses and may hold spaces: count fields after the last ')'.
    const size_t close = line.rfind(')');
    if (close == std::string_view::npos || ticksPerSecond <= 0 || secondsSinceBoot < 0) return std::nullopt;
    size_t pos = close + 1;
    // Field 22 is the start time in clock ticks after boot; fields 3.. follow the ')'.
    for (int field = 3; field <= 22; ++field) {
        while (pos < line.size() && line[pos] == ' ') ++pos;
        const size_t end = line.find(' ', pos);
        const std::string_view token = line.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        // An empty token means the line ended before field 22.
        if (token.empty()) return std::nullopt;
        if (field == 22) {
            unsigned long long ticks = 0;
            auto [p, ec] = std::from_chars(token.data(), token.data() + token.size(), ticks);
            // The whole token must be a number: digits followed by anything else are refused, not
            // cut short.
            if (ec != std::errc() || p != token.data() + token.size()) return std::nullopt;
            // With 100 ticks per second, start tick 12345 is 123.45 s after boot; at 123.95 s the
            // age is 0.5 s.
            const double age = secondsSinceBoot - static_cast<double>(ticks) / static_cast<double>(ticksPerSecond);
            // A clock tick of rounding may put the start a little after "now".
            if (age < -0.05 || age > 3600) return std::nullopt;
            return age < 0 ? 0 : age;
        }
        if (end == std::string_view::npos) return std::nullopt;
        pos = end;
    }
    return std::nullopt;
}

StartupClock::StartupClock() : start_(std::chrono::steady_clock::now()) {
    std::ifstream in("/proc/self/stat");
    std::string line;
    if (!std::getline(in, line)) return;
    if (auto age = ProcessAge(line, SecondsSinceBoot(), sysconf(_SC_CLK_TCK))) {
        // The two clocks may count from different origins, so only the age, a duration, is carried
        // over to the steady clock.
        start_ -= std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(*age));
        fromProcessStart_ = true;
    }
}

double StartupClock::SecondsSinceStart() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void StartupClock::LogFirstFrame() const {
    char text[96];
    std::snprintf(text, sizeof text, "First frame presented after %.1f ms (since %s)", SecondsSinceStart() * 1000.0,
                  fromProcessStart_ ? "process start" : "main");
    Log::Info(text);
}
