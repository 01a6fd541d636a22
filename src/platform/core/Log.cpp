#include "Log.h"

#include <cstdio>

namespace {
struct LogState {
    bool capturing = false;
    bool echo = true;
    std::vector<LogLine> lines;
};
LogState& State() {
    static LogState state;
    return state;
}
const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}
} // namespace

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    if (s.echo) std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    if (s.capturing) s.lines.push_back({level, std::string(text)});
}

void Log::StartCapture() { State().capturing = true; }
void Log::StopCapture() { State().capturing = false; }
const std::vector<LogLine>& Log::Captured() { return State().lines; }
void Log::ClearCaptured() { State().lines.clear(); }
void Log::SetEcho(bool echo) { State().echo = echo; }

bool Log::Contains(std::string_view fragment, LogLevel level) {
    for (const auto& l : State().lines)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}
