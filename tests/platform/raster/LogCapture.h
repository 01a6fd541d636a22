#pragma once
// Keeps the log quiet and captured for the duration of a test.
#include <gtest/gtest.h>

#include "platform/core/Log.h"

class LogCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::StartCapture();
        Log::ClearCaptured();
    }
    void TearDown() override {
        Log::StopCapture();
        Log::ClearCaptured();
        Log::SetEcho(true);
    }
    static int Count(LogLevel level) {
        int n = 0;
        for (const LogLine& l : Log::Captured()) n += l.level == level;
        return n;
    }
};
