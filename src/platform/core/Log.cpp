/*
 * Sends a line to stderr, to the captured list, or to both, depending on two switches in one
 * shared state. Write shortens oversized text first, then prints and stores it under the lock, so
 * lines from different threads don't mix and both outputs hold the same text.
 */
#include "Log.h"

#include <cstdio>
#include <mutex>

namespace {
struct LogState {
    std::mutex mutex;  // lines come from the main thread, the start-up builder and network threads
    bool capturing = false;
    bool echo = true;
    std::vector<LogLine> lines;
};
LogState& State() {
    // Built on first use, so code that logs during static initialisation already finds it ready.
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
// In UTF-8 every byte of a character after its first has the form 10xxxxxx.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
} // namespace

std::string Log::Shortened(std::string_view text) {
    // Otherwise keeps about the first 1000 and the last 375 bytes: 2000 ASCII bytes leave out 1625
    // - 1000 = 625. Moving a cut to a character boundary only shortens the kept parts.
    if (text.size() <= kMaxLineBytes) return std::string(text);
    // The start and the end say what the line is about; the middle is the oversized value. Cuts fall
    // between UTF-8 characters.
    size_t head = kMaxLineBytes * 2 / 3, tail = text.size() - kMaxLineBytes / 4;
    while (head > 0 && IsContinuationByte(text[head])) --head;
    while (tail < text.size() && IsContinuationByte(text[tail])) ++tail;
    return std::string(text.substr(0, head)) + " [" + std::to_string(tail - head) + " bytes left out] " +
           std::string(text.substr(tail));
}

void Log::Write(LogLevel level, std::string_view full) {
    auto& s = State();
    const std::string shortened = full.size() > kMaxLineBytes ? Shortened(full) : std::string();
    // The view may point into the shortened string, which must live until the function ends. Text
    // of normal length is not copied for printing.
    const std::string_view text = full.size() > kMaxLineBytes ? std::string_view(shortened) : full;
    const std::lock_guard lock(s.mutex);
    // The length is passed explicitly because a string_view need not end in a zero byte.
    if (s.echo) std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    if (s.capturing) s.lines.push_back({level, std::string(text)});
}

void Log::StartCapture() { State().capturing = true; }
void Log::StopCapture() { State().capturing = false; }
const std::vector<LogLine>& Log::Captured() { return State().lines; }
void Log::ClearCaptured() { State().lines.clear(); }
void Log::SetEcho(bool echo) { State().echo = echo; }

// The level must match exactly: a warning is not found when asking for errors.
bool Log::Contains(std::string_view fragment, LogLevel level) {
    for (const auto& l : State().lines)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}
