#pragma once
// Plain-text log lines at three levels on stderr, whole lines from any thread; tests can capture them.
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    // Lines longer than kMaxLineBytes (a megabyte of a damaged setting, a huge script line) are
    // written with their middle left out.
    static void Write(LogLevel level, std::string_view text);
    static constexpr size_t kMaxLineBytes = 1500;
    static std::string Shortened(std::string_view text);

    // While capturing, lines are kept in memory as well (for tests and the script dump).
    static void StartCapture();
    static void StopCapture();
    static const std::vector<LogLine>& Captured();
    static void ClearCaptured();
    static bool Contains(std::string_view fragment, LogLevel level);
    // Lines on stderr can be silenced (tests keep capture on and the terminal quiet).
    static void SetEcho(bool echo);
};
