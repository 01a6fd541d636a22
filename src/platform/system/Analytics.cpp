/*
 * Turns each event into one JSON line and adds it to a file whose size is tracked in memory, so no
 * event has to ask the file system for it. An event that fits is appended; one that would pass the
 * limit causes a rewrite with fewer old lines. A copy of the event also goes into a bounded queue,
 * whatever became of the write. All functions share one state object, opened on first use.
 */
#include "Analytics.h"

#include "Files.h"
#include "JsonNumbers.h"
#include "UtcTime.h"
#include "platform/core/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
// The state for the file in use. Open replaces it as a whole, so the size, the flags and the
// remembered events start again together.
struct AnalyticsState {
    bool open = false;
    fs::path path;
    std::size_t fileBytes = 0;
    bool needsLineBreak = false;  // the file ends in a cut-off line (a crash during an append)
    bool failureLogged = false;
    std::deque<AnalyticsEvent> events;
};
AnalyticsState& State() {
    static AnalyticsState state;
    return state;
}

// Access for the public functions, which may be called before Open. Open itself uses State()
// directly, as coming through here would call it again.
AnalyticsState& Opened() {
    if (!State().open) Analytics::Open();
    return State();
}

// Logs the first problem since Open and drops later ones, so a full disk does not add a warning
// per event.
void Failed(AnalyticsState& s, const std::string& what) {
    if (s.failureLogged) return;
    s.failureLogged = true;
    Log::Warning("Analytics: " + what + " (" + s.path.string() + "); events of this run may be missing there");
}

// The ordered JSON type keeps the order of insertion, so a line reads event, time, values, while
// the values themselves come sorted by key from the map.
std::string EventLine(std::string_view name, const std::map<std::string, AnalyticsValue>& values) {
    nlohmann::ordered_json valuesJson = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) {
        std::visit(
            [&](const auto& v) {
                // Floats take their own path through JsonNumbers; the other alternatives are
                // stored directly.
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>)
                    valuesJson[key] = JsonNumbers::FromFloat(v);
                else
                    valuesJson[key] = v;
            },
            value);
    }
    nlohmann::ordered_json line;
    line["event"] = name;
    line["time"] = UtcTime::Iso8601();
    line["values"] = std::move(valuesJson);
    // Bytes that are not UTF-8 become U+FFFD instead of throwing.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

// Opens and closes the file for each event, so no descriptor is held between events and a file
// deleted meanwhile is created again.
bool Append(AnalyticsState& s, const std::string& text) {
    int fd = ::open(s.path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        Failed(s, std::string("cannot open the event file: ") + std::strerror(errno));
        return false;
    }
    const ssize_t n = ::write(fd, text.data(), text.size());
    // Saved at once because close may overwrite errno before the message is built.
    const int writeError = errno;
    ::close(fd);
    // Bytes of a partial write are in the file too, so they count towards its size.
    if (n > 0) s.fileBytes += static_cast<std::size_t>(n);
    if (n != static_cast<ssize_t>(text.size())) {
        s.needsLineBreak = n > 0;
        Failed(s, std::string("cannot append to the event file: ") +
                      (n < 0 ? std::strerror(writeError) : "short write"));
        return false;
    }
    return true;
}

// Keeps the newest half of the lines (fewer if still too big) and the new line, written atomically.
void RewriteWith(AnalyticsState& s, const std::string& line) {
    std::vector<std::string_view> lines;
    auto old = Files::ReadAllText(s.path, false);
    if (old) {
        std::string_view rest = *old;
        while (!rest.empty()) {
            const size_t end = rest.find('\n');
            std::string_view l = rest.substr(0, end);
            // A cut-off last line is not a complete event.
            if (end != std::string_view::npos && !l.empty()) lines.push_back(l);
            rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        }
    }
    // Counts from the end of the list: of 5 lines the newest 2 stay. If they are still too big
    // together with the new line, keep halves again, down to 0, where the new line stands alone;
    // the caller has already checked that it fits.
    size_t keep = lines.size() / 2;
    auto bytesOf = [&](size_t count) {
        size_t total = line.size();
        // The extra byte is the line break, which the splitting above removed.
        for (size_t i = lines.size() - count; i < lines.size(); ++i) total += lines[i].size() + 1;
        return total;
    };
    while (keep > 0 && bytesOf(keep) > Analytics::kMaxFileBytes) keep /= 2;
    std::string text;
    text.reserve(bytesOf(keep));
    for (size_t i = lines.size() - keep; i < lines.size(); ++i) text.append(lines[i]).append("\n");
    text += line;
    // On failure fileBytes stays as it was, so the next event of similar size tries the rewrite
    // again.
    if (!Files::WriteAllTextAtomic(s.path, text)) return Failed(s, "cannot shorten the event file");
    s.fileBytes = text.size();
    s.needsLineBreak = false;
}
} // namespace

void Analytics::Open(std::optional<fs::path> path) {
    auto& s = State();
    s = AnalyticsState{};
    s.open = true;
    s.path = path ? *path : Files::DataFolder() / "analytics.jsonl";
    std::error_code ec;
    if (!fs::exists(s.path, ec)) return;
    s.fileBytes = static_cast<std::size_t>(fs::file_size(s.path, ec));
    if (ec) return Failed(s, "cannot read the size of the event file: " + ec.message());
    if (s.fileBytes > 0) {
        int fd = ::open(s.path.c_str(), O_RDONLY | O_CLOEXEC);
        char last = '\n';
        if (fd >= 0) {
            // If the last byte cannot be read, the file is taken to end in a complete line.
            if (::pread(fd, &last, 1, static_cast<off_t>(s.fileBytes - 1)) != 1) last = '\n';
            ::close(fd);
        }
        s.needsLineBreak = last != '\n';
    }
}

const fs::path& Analytics::FilePath() { return Opened().path; }

void Analytics::CustomEvent(std::string_view name, std::map<std::string, AnalyticsValue> values) {
    auto& s = Opened();
    std::string line = EventLine(name, values);
    // Ends the cut-off line first, so that the new event does not run on from it. The added byte
    // counts in the size checks below.
    if (s.needsLineBreak) line.insert(line.begin(), '\n');

    if (line.size() > kMaxFileBytes) {
        Failed(s, "an event of " + std::to_string(line.size()) + " bytes is too big for the event file");
    } else if (s.fileBytes + line.size() > kMaxFileBytes) {
        // The rewrite leaves out the cut-off line, so the break put in front is not needed and
        // would leave an empty line.
        RewriteWith(s, s.needsLineBreak ? line.substr(1) : line);
    } else if (Append(s, line)) {
        s.needsLineBreak = false;
    }

    // The values are moved only here, after the line has been built from them.
    s.events.push_back({std::string(name), std::move(values)});
    if (s.events.size() > kMaxRememberedEvents) s.events.pop_front();
}

const std::deque<AnalyticsEvent>& Analytics::LastEvents() { return Opened().events; }
