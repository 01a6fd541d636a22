#pragma once
// The game's command-line flags. Parsing never exits or prints: the caller shows error() (and the
// usage) and exits with code 2.
#include <string>
#include <string_view>
#include <vector>

#include "LaunchOptions.h"

class CommandLine {
public:
    // `args` without the program name. Flags take their value as the next argument or after '='.
    static CommandLine Parse(const std::vector<std::string>& args);
    static std::string Usage(std::string_view program);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const LaunchOptions& options() const { return options_; }

    static constexpr int kMinSide = 64, kMaxSide = 8192;
    // The most pixels a frame may have: a 4K screen. Past it even one software-rendered frame takes
    // longer than a player waits (8192x8192 takes most of a second and half a gigabyte).
    static constexpr int kMaxPixelsWidth = 3840, kMaxPixelsHeight = 2160;
    static constexpr int64_t kMaxPixels = int64_t{kMaxPixelsWidth} * kMaxPixelsHeight;
    // True when both name one file, however spelt.
    static bool SameFile(const std::string& a, const std::string& b);
    static constexpr int kMaxFrames = 10'000'000;

private:
    bool Fail(std::string message);
    bool ParseFlag(std::string_view flag, std::string_view value, bool hasValue, const std::vector<std::string>& args,
                   size_t& i);
    bool CheckCombination();

    LaunchOptions options_;
    std::vector<std::string> seen_;
    std::string error_;
};
