#pragma once
// Custom game events, appended as JSON lines to a bounded file in the data folder:
// {"event":"gameEnd","time":"2025-12-23T04:45:07Z","values":{"players":2,"scene":"GameBombs"}}
// Writing problems are logged once and never stop the game.
#include <cstddef>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// Pass floats as float (2.5f): a double literal matches no alternative and does not compile.
// Non-finite floats are written as null.
using AnalyticsValue = std::variant<int, float, std::string, bool>;

struct AnalyticsEvent {
    std::string name;
    std::map<std::string, AnalyticsValue> values;
};

class Analytics {
public:
    // When an append would take the file past this size, the older half of its lines is dropped.
    static constexpr std::size_t kMaxFileBytes = 256 * 1024;
    // LastEvents keeps at most this many of the newest events.
    static constexpr std::size_t kMaxRememberedEvents = 1024;

    // Sends events to path (default: Files::DataFolder()/"analytics.jsonl") and forgets the events of
    // this run. Without an Open call, the first event opens the default file.
    static void Open(std::optional<std::filesystem::path> path = std::nullopt);
    static const std::filesystem::path& FilePath();

    static void CustomEvent(std::string_view name, std::map<std::string, AnalyticsValue> values = {});

    // The events sent since Open, oldest first (for tests and the script dump).
    static const std::deque<AnalyticsEvent>& LastEvents();
};
