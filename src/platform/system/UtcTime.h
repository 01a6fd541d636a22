#pragma once
// Wall-clock UTC time as text, for event records and file names.
#include <chrono>
#include <string>

class UtcTime {
public:
    // "2025-12-23T04:45:07Z" (ISO 8601, whole seconds).
    static std::string Iso8601(std::chrono::system_clock::time_point t = std::chrono::system_clock::now());
    // "20251223T044507Z": the same instant without characters that are awkward in file names.
    static std::string Compact(std::chrono::system_clock::time_point t = std::chrono::system_clock::now());
};
