#include "SharedPreferences.h"

#include "Files.h"
#include "JsonNumbers.h"
#include "UtcTime.h"
#include "platform/core/Log.h"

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
};
PreferencesState& State() {
    static PreferencesState state;
    return state;
}

PreferencesState& Opened() {
    if (!State().open) SharedPreferences::Open();
    return State();
}

bool IsValidUtf8(std::string_view text) {
    try {
        (void)json(text).dump();
        return true;
    } catch (const json::type_error&) {
        return false;
    }
}

int Truncated(float value) {
    if (value >= 2147483648.f) return std::numeric_limits<int>::max();
    if (value < -2147483648.f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

std::optional<Value> FromJson(const std::string& key, const json& v, const fs::path& path) {
    auto skip = [&](const std::string& why) -> std::optional<Value> {
        Log::Warning("SharedPreferences: skipping \"" + key + "\" in " + path.string() + ": " + why);
        return std::nullopt;
    };
    if (v.is_string()) return v.get<std::string>();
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
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return skip("number out of range");
        return static_cast<float>(d);
    }
    return skip(std::string("unsupported value type ") + v.type_name());
}

fs::path AsideName(const fs::path& path) {
    const std::string base = path.string() + ".damaged-" + UtcTime::Compact();
    fs::path aside = base;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = base + "-" + std::to_string(n);
    return aside;
}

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

void Load(PreferencesState& s) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(s.path, ec))) return;  // first run
    auto text = Files::ReadAllText(s.path);
    if (!text) return MoveAside(s.path, "cannot be read");
    json doc = json::parse(*text, nullptr, false);
    if (doc.is_discarded()) return MoveAside(s.path, "is not valid JSON");
    if (!doc.is_object()) return MoveAside(s.path, std::string("holds a JSON ") + doc.type_name() + ", not an object");
    for (const auto& [key, v] : doc.items())
        if (auto value = FromJson(key, v, s.path)) s.values.emplace(key, std::move(*value));
}

const Value* Find(std::string_view key) {
    auto& values = Opened().values;
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

void Store(std::string_view key, Value value) {
    auto& values = Opened().values;
    if (auto it = values.find(key); it != values.end())
        it->second = std::move(value);
    else
        values.emplace(std::string(key), std::move(value));
    SharedPreferences::Save();
}

bool AcceptKey(std::string_view key) {
    if (IsValidUtf8(key)) return true;
    Log::Warning("SharedPreferences: refusing a key that is not valid UTF-8");
    return false;
}
} // namespace

void SharedPreferences::Open(std::optional<fs::path> path) {
    auto& s = State();
    s = PreferencesState{};
    s.open = true;
    s.path = path ? *path : Files::DataFolder() / "settings.json";
    Load(s);
}

const fs::path& SharedPreferences::FilePath() { return Opened().path; }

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
    if (it == values.end()) return;
    values.erase(it);
    Save();
}

void SharedPreferences::DeleteAll() {
    Opened().values.clear();
    Save();
}

bool SharedPreferences::Save() {
    auto& s = Opened();
    json doc = json::object();
    for (const auto& [key, value] : s.values) {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, float>)
                    doc[key] = JsonNumbers::FromFloat(v);
                else
                    doc[key] = v;
            },
            value);
    }
    return Files::WriteAllTextAtomic(s.path, doc.dump(2) + "\n");
}
