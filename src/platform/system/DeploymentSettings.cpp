/*
 * Answers settings by key from several layers: an override set at run time, then an environment
 * variable, then the deployment file, then the caller's fallback. The file is parsed into a map on
 * the first lookup unless it was loaded before. The environment is asked anew at each lookup that
 * no override answers, so it is not part of the stored state.
 */
#include "DeploymentSettings.h"

#include <cstdlib>
#include <vector>

#include "Files.h"
#include "platform/core/Log.h"

namespace {
struct State {
    bool loaded = false;
    // std::less<> lets find take a string_view without building a string.
    std::map<std::string, std::string, std::less<>> values;
    std::map<std::string, std::string, std::less<>> overrides;
};

State& state() {
    static State s;
    return s;
}

// Removes CR as well, so files with CRLF line ends give the same values.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}
} // namespace

void DeploymentSettings::Load(std::optional<std::filesystem::path> path) {
    if (!path) {
        const char* env = std::getenv("VORNASK_DEPLOYMENT");
        // A variable that is set but empty counts as not set.
        path = env && *env ? std::filesystem::path(env) : Files::AssetsFolder() / "deployment.conf";
    }
    std::error_code ec;
    const bool exists = std::filesystem::exists(*path, ec);
    const std::optional<std::string> text = exists ? Files::ReadAllText(*path, false, 1u << 20) : std::nullopt;
    if (!text) {
        Log::Warning("Deployment file " + path->string() + " cannot be read; built-in values are used");
        // Loading empty text still marks the settings as loaded, so later lookups do not try the
        // file and warn again.
        LoadText("", path->string());
        return;
    }
    LoadText(*text, path->string());
}

void DeploymentSettings::LoadText(std::string_view text, std::string_view origin) {
    State& s = state();
    s.loaded = true;
    s.values.clear();
    // A load starts afresh: overrides made before it are dropped along with the old values.
    s.overrides.clear();
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        // Without a line break end is npos, and substr then takes the rest, so the last line needs
        // no break.
        std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos || Trim(line.substr(0, eq)).empty()) {
            // Only the line number: the line may hold a secret.
            Log::Warning("Deployment file " + std::string(origin) + ", line " + std::to_string(lineNumber) +
                         ": not \"key = value\"; ignored");
            continue;
        }
        // Splits at the first equals sign, so "a = b = c" gives key "a" and value "b = c". A
        // repeated key keeps its last value, and a # after the value is part of it.
        s.values[std::string(Trim(line.substr(0, eq)))] = std::string(Trim(line.substr(eq + 1)));
    }
}

void DeploymentSettings::EnsureLoaded() {
    if (!state().loaded) Load();
}

// For example, "mail.password" becomes VORNASK_MAIL_PASSWORD. Dots and dashes both turn into
// underscores, so keys that differ just in those share one variable.
std::string DeploymentSettings::EnvironmentName(std::string_view key) {
    std::string name = "VORNASK_";
    for (char c : key) name += c == '.' || c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

std::string DeploymentSettings::Get(std::string_view key, std::string_view fallback) {
    EnsureLoaded();
    State& s = state();
    if (auto o = s.overrides.find(key); o != s.overrides.end()) return o->second;
    // An empty variable is passed over, so it cannot blank out a value from the file.
    if (const char* env = std::getenv(EnvironmentName(key).c_str()); env && *env) return env;
    if (auto v = s.values.find(key); v != s.values.end()) return v->second;
    return std::string(fallback);
}

void DeploymentSettings::Override(std::string_view key, std::string_view value) {
    state().overrides[std::string(key)] = std::string(value);
}

bool DeploymentSettings::IsSecret(std::string_view key) {
    // The word may stand anywhere in the key, so "mail.password" counts as secret.
    for (std::string_view word : {"password", "secret", "sdk_key", "sdk-key", "token"})
        if (key.find(word) != std::string_view::npos) return true;
    return false;
}

std::vector<std::string> DeploymentSettings::SecretValues() {
    EnsureLoaded();
    std::vector<std::string> out;
    for (const auto& [key, value] : state().values)
        if (IsSecret(key)) {
            // Takes the value from Get, not from the map, because an override or the environment
            // may have replaced what the file says.
            std::string v = Get(key);
            if (!v.empty()) out.push_back(v);
        }
    // These two may be set outside the file and then be missed by the loop above. When the file
    // has them too, their values appear twice in the list.
    for (std::string_view key : {"mail.password", "ads.sdk_key"}) {
        std::string v = Get(key);
        if (!v.empty()) out.push_back(v);
    }
    return out;
}
