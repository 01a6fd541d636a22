#pragma once
// What differs from one deployment of the game to another: outward links, the remote configuration
// address, the feedback mail account, advert identifiers. Read from a plain "key = value" file
// (docs/deployment-file.md): by default Files::AssetsFolder()/"deployment.conf", or the file named by
// VORNASK_DEPLOYMENT. An environment setting VORNASK_<KEY> (key upper-cased, dots as underscores)
// wins over the file, so secrets such as the mail password need never be written into it.
//
// Values of keys marked secret (`IsSecret`) are never logged, whatever the caller does with them.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DeploymentSettings {
public:
    // Loads the file, replacing what was loaded (overrides included). A missing file logs a warning; every key then
    // answers its caller's fallback. Without a Load call, the first Get loads the default file.
    static void Load(std::optional<std::filesystem::path> path = std::nullopt);
    // Parses a file's text (tests, and Load).
    static void LoadText(std::string_view text, std::string_view origin);

    // The environment's value, else the file's, else the fallback.
    static std::string Get(std::string_view key, std::string_view fallback = "");
    // Replaces one value for this run (the command line's --config-url, tests).
    static void Override(std::string_view key, std::string_view value);

    // Keys whose values are secrets: the mail password and anything named like a key or a password.
    static bool IsSecret(std::string_view key);
    // Every secret value that is set, to be kept out of log lines and dumps.
    static std::vector<std::string> SecretValues();

    static std::string EnvironmentName(std::string_view key);

private:
    static void EnsureLoaded();
};
