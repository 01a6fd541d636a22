#pragma once
// Reads play scripts: one command a line, '#' starts a comment. A line that does not parse is
// reported with its number and left out; the rest of the script still runs.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ScriptCommand.h"

struct ScriptError {
    int line = 0;
    std::string message;
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::vector<ScriptError> errors;
};

class ScriptParser {
public:
    static ParsedScript Parse(std::string_view text);
    // One line (without its end of line); nullopt for a blank or comment line, or when `error` is set.
    static std::optional<ScriptCommand> ParseLine(std::string_view line, int lineNumber, std::string& error);

    // The script's names of the keys it can press; nullopt for any other key.
    static std::optional<Key> KeyFromName(std::string_view name);
    static const char* KeyName(Key key);

    static constexpr int kMaxWaitFrames = 10'000'000;
    static constexpr float kMaxWaitSeconds = 100'000;
    static constexpr int64_t kMaxFingerId = 999'999;
    static constexpr float kMaxCoordinate = 65'536;
};
