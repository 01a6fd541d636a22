#pragma once
// Keeps the log quiet and captured for the duration of a test.
#include <gtest/gtest.h>

#include "support/QuietLog.h"

class LogCaptureTest : public ::testing::Test {
protected:
    static int Count(LogLevel level) { return QuietLog::Count(level); }

private:
    QuietLog quiet_;
};
