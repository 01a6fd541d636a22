#pragma once
// Keeps the log quiet and captured while it lives: tests read the lines instead of the terminal.
#include "platform/core/Log.h"

class QuietLog {
public:
    QuietLog() {
        Log::SetEcho(false);
        Log::StartCapture();
        Log::ClearCaptured();
    }
    ~QuietLog() {
        Log::StopCapture();
        Log::ClearCaptured();
        Log::SetEcho(true);
    }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

    static int Count(LogLevel level) {
        int n = 0;
        for (const LogLine& l : Log::Captured()) n += l.level == level;
        return n;
    }
};
