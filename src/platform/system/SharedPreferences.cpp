/*
 * Keeps typed settings in memory and saves them as one JSON object. The first use opens the file:
 * leftover temporary files are cleared, then the values are loaded, and a damaged file is moved
 * aside. Getters answer from memory. Setters check their input, store it and call Changed, which
 * writes at once unless writes are deferred or held; the dirty flag then waits for Flush. Each
 * save rewrites the whole file, and the flag is cleared only once that has succeeded.
 */
#include "SharedPreferences.h"

#include "Files.h"
#include "JsonNumbers.h"
#include "UtcTime.h"
#include "platform/core/Log.h"

#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <variant>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
using Value = std::variant<int, float, std::string>;

struct PreferencesState {
    bool open = false;
    fs::path path;
    std::map<std::string, Value, std::less<>> values;
    bool writable = true;  // false when the path is something other than a file (a FIFO, a device)
    bool dirty = false;    // changes not written yet
    bool deferred = false;
    // HoldWrites(true) calls not yet released; holds nest, and any count above 0 stops automatic
    // writes.
    int holds = 0;
};
PreferencesState& State() {
    static PreferencesState state;
    return state;
}

PreferencesState& Opened() {
    if (!State().open) SharedPreferences::Open();
    return State();
}

// dump throws a type_error on a string that is not valid UTF-8. Trying it on input here keeps Save
// from meeting such a string later.
bool IsValidUtf8(std::string_view text) {
    try {
        (void)json(text).dump();
        return true;
    } catch (const json::type_error&) {
        return false;
    }
}

// Drops the fraction, so 2.9 gives 2 and -2.9 gives -2. Values outside the int range are clamped
// first, because casting them is undefined. The upper test uses 2147483648 since the largest int,
// one less, has no exact float.
int Truncated(float value) {
    if (value >= 2147483648.f) return std::numeric_limits<int>::max();
    if (value < -2147483648.f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Nothing means that this one entry is skipped; the rest of the file still loads.
std::optional<Value> FromJson(const std::string& key, const json& v, const fs::path& path) {
    auto skip = [&](const std::string& why) -> std::optional<Value> {
        Log::Warning("SharedPreferences: skipping \"" + key + "\" in " + path.string() + ": " + why);
        return std::nullopt;
    };
    if (v.is_string()) return v.get<std::string>();
    // Must come before the signed test, which also accepts unsigned numbers: 18446744073709551615
    // read as int64 would turn into -1 and pass as a valid int.
    if (v.is_number_unsigned()) {
        auto n = v.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return skip("integer out of range");
        return static_cast<int>(n);
    }
    if (v.is_number_integer()) {
        auto n = v.get<std::int64_t>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            return skip("integer out of range");
        return static_cast<int>(n);
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // 1e39 is a fine double but lies above the largest float, about 3.4e38.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return skip("number out of range");
        return static_cast<float>(d);
    }
    return skip(std::string("unsupported value type ") + v.type_name());
}

fs::path AsideName(const fs::path& path) {
    const std::string base = path.string() + ".damaged-" + UtcTime::Compact();
    fs::path aside = base;
    std::error_code ec;
    // symlink_status makes a dangling link count as taken too, which rename would otherwise
    // replace. The first clash gives "-2", the next "-3".
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = base + "-" + std::to_string(n);
    return aside;
}

// Renaming keeps the old content for a person to look at and frees the path for the next save.
void MoveAside(const fs::path& path, const std::string& reason) {
    const fs::path aside = AsideName(path);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        Log::Error("SharedPreferences: " + path.string() + " " + reason + "; moving it to " + aside.string() +
                   " failed (" + ec.message() + "); using defaults");
        return;
    }
    Log::Warning("SharedPreferences: " + path.string() + " " + reason + "; moved it to " + aside.string() +
                 " and using defaults");
}

// Temporary files of writes that were cut short (the program killed mid-write) are ours to clear:
// "<name>.tmp-<pid>-<n>" of a process that no longer runs.
void ClearStaleTemporaryFiles(const fs::path& path) {
    const std::string prefix = path.filename().string() + ".tmp-";
    std::error_code ec;
    fs::directory_iterator it(path.has_parent_path() ? path.parent_path() : fs::path("."), ec), end;
    // If the folder cannot be listed, ec ends the loop quietly, as opening the settings does not
    // depend on this tidying.
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const std::string rest = name.substr(prefix.size());
        const size_t dash = rest.find('-');
        // For settings.json.tmp-4711-0 the rest is "4711-0", and the part before the dash is the
        // process id.
        if (dash == std::string::npos || dash == 0) continue;
        // Signal 0 sends nothing and only asks whether the process exists; ESRCH is the one answer
        // that means it is gone. Ids of 0 or below are ruled out first because kill takes them as
        // process groups.
        long pid = 0;
        try {
            pid = std::stol(rest.substr(0, dash));
        } catch (const std::exception&) {
            // stol throws on text that does not start with a number or is too large; such a name
            // is not one of ours.
            continue;
        }
        // Still running (or someone else's to ask about): not stale.
        if (pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        std::error_code rm;
        // symlink_status looks at the entry itself, so a link or folder with a matching name is
        // left alone.
        if (fs::is_regular_file(it->symlink_status(rm)) && fs::remove(it->path(), rm))
            Log::Info("SharedPreferences: removed " + it->path().string() + ", left by an interrupted write");
    }
}

void Load(PreferencesState& s) {
    std::error_code ec;
    // Looks at the link itself, so a dangling link is not mistaken for a first run; it falls into
    // the next branch, which leaves it untouched.
    const fs::file_status st = fs::symlink_status(s.path, ec);
    if (!fs::exists(st)) return;  // first run
    // A directory is let through: ReadAllText refuses it, and it is then moved aside like a
    // damaged file.
    if (!fs::is_regular_file(fs::status(s.path, ec)) && !fs::is_directory(fs::status(s.path, ec))) {
        // Reading it could block for ever, and replacing it is not ours to decide.
        s.writable = false;
        Log::Warning("SharedPreferences: " + s.path.string() +
                     " is not a regular file; using defaults and keeping changes in memory only");
        return;
    }
    auto text = Files::ReadAllText(s.path);
    if (!text) return MoveAside(s.path, "cannot be read");
    // The last argument turns exceptions off; bad text gives a discarded value instead.
    json doc = json::parse(*text, nullptr, false);
    if (doc.is_discarded()) return MoveAside(s.path, "is not valid JSON");
    if (!doc.is_object()) return MoveAside(s.path, std::string("holds a JSON ") + doc.type_name() + ", not an object");
    for (const auto& [key, v] : doc.items())
        if (auto value = FromJson(key, v, s.path)) s.values.emplace(key, std::move(*value));
}

// The pointer leads into the map and is good until the entry is erased or the file is opened
// again.
const Value* Find(std::string_view key) {
    auto& values = Opened().values;
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

void Changed() {
    auto& s = Opened();
    s.dirty = true;
    // If saving fails, dirty stays set, so a later change or Flush tries again.
    if (!s.deferred && s.holds == 0) SharedPreferences::Save();
}

void Store(std::string_view key, Value value) {
    auto& values = Opened().values;
    // Replacing the value may change its type: a key that held an int can hold text afterwards.
    if (auto it = values.find(key); it != values.end())
        it->second = std::move(value);
    else
        values.emplace(std::string(key), std::move(value));
    Changed();
}

bool AcceptKey(std::string_view key) {
    if (IsValidUtf8(key)) return true;
    Log::Warning("SharedPreferences: refusing a key that is not valid UTF-8");
    return false;
}
} // namespace

void SharedPreferences::Open(std::optional<fs::path> path) {
    auto& s = State();
    // Unsaved changes, the deferral and any holds of the previous file are dropped here, so Flush
    // first to keep changes.
    s = PreferencesState{};
    s.open = true;
    s.path = path ? *path : Files::DataFolder() / "settings.json";
    ClearStaleTemporaryFiles(s.path);
    Load(s);
}

void SharedPreferences::SetWritesDeferred(bool deferred) {
    auto& s = Opened();
    s.deferred = deferred;
    if (!deferred && s.holds == 0) Flush();
}

void SharedPreferences::HoldWrites(bool hold) {
    auto& s = Opened();
    // With two holds the first release leaves 1 and writes nothing; the second reaches 0 and lets
    // pending changes out. max keeps an unmatched release at 0.
    s.holds = hold ? s.holds + 1 : std::max(0, s.holds - 1);
    if (s.holds == 0 && !s.deferred) Flush();
}

bool SharedPreferences::AreWritesHeld() { return Opened().holds > 0; }

// True also when there was nothing to write. It does not look at holds, so PreferencesWriter asks
// AreWritesHeld before calling it.
bool SharedPreferences::Flush() {
    auto& s = Opened();
    return !s.dirty || Save();
}

const fs::path& SharedPreferences::FilePath() { return Opened().path; }

// A stored float is truncated, but text is not parsed as a number: "12" gives the default.
int SharedPreferences::GetInt(std::string_view key, int defaultValue) {
    const Value* v = Find(key);
    if (v == nullptr) return defaultValue;
    if (auto i = std::get_if<int>(v)) return *i;
    if (auto f = std::get_if<float>(v)) return Truncated(*f);
    return defaultValue;
}

float SharedPreferences::GetFloat(std::string_view key, float defaultValue) {
    const Value* v = Find(key);
    if (v == nullptr) return defaultValue;
    if (auto f = std::get_if<float>(v)) return *f;
    // A float holds whole numbers exactly only up to 16777216, so 16777217 comes back as 16777216.
    if (auto i = std::get_if<int>(v)) return static_cast<float>(*i);
    return defaultValue;
}

std::string SharedPreferences::GetString(std::string_view key, std::string_view defaultValue) {
    const Value* v = Find(key);
    if (auto text = v ? std::get_if<std::string>(v) : nullptr) return *text;
    return std::string(defaultValue);
}

void SharedPreferences::SetInt(std::string_view key, int value) {
    if (AcceptKey(key)) Store(key, value);
}

void SharedPreferences::SetFloat(std::string_view key, float value) {
    if (!AcceptKey(key)) return;
    // JSON has no form for infinity or NaN, so they could not be read back.
    if (!std::isfinite(value)) {
        Log::Warning("SharedPreferences: refusing non-finite value for \"" + std::string(key) + "\"");
        return;
    }
    Store(key, value);
}

void SharedPreferences::SetString(std::string_view key, std::string_view value) {
    if (!AcceptKey(key)) return;
    if (!IsValidUtf8(value)) {
        Log::Warning("SharedPreferences: refusing text for \"" + std::string(key) + "\" that is not valid UTF-8");
        return;
    }
    Store(key, std::string(value));
}

bool SharedPreferences::HasKey(std::string_view key) { return Find(key) != nullptr; }

void SharedPreferences::DeleteKey(std::string_view key) {
    auto& values = Opened().values;
    auto it = values.find(key);
    // Deleting a missing key is no change and causes no write.
    if (it == values.end()) return;
    values.erase(it);
    Changed();
}

void SharedPreferences::DeleteAll() {
    Opened().values.clear();
    Changed();
}

bool SharedPreferences::Save() {
    auto& s = Opened();
    json doc = json::object();
    for (const auto& [key, value] : s.values) {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // A whole float such as 2 is dumped as 2.0, so it loads as a float again and not
                // as an int.
                if constexpr (std::is_same_v<T, float>)
                    doc[key] = JsonNumbers::FromFloat(v);
                else
                    doc[key] = v;
            },
            value);
    }
    if (!s.writable) return false;
    // On failure dirty is left set, and the values in memory stay in use.
    if (!Files::WriteAllTextAtomic(s.path, doc.dump(2) + "\n")) return false;
    s.dirty = false;
    return true;
}
