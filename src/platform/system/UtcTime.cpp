/*
 * Formats a time point as UTC text; the two public forms differ only in their strftime pattern.
 */
#include "UtcTime.h"

#include <ctime>

namespace {
std::string Format(std::chrono::system_clock::time_point t, const char* pattern) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    // n is 0 when the text does not fit, which gives an empty string.
    const size_t n = std::strftime(text, sizeof text, pattern, &parts);
    return std::string(text, n);
}
} // namespace

std::string UtcTime::Iso8601(std::chrono::system_clock::time_point t) { return Format(t, "%Y-%m-%dT%H:%M:%SZ"); }

std::string UtcTime::Compact(std::chrono::system_clock::time_point t) { return Format(t, "%Y%m%dT%H%M%SZ"); }
