#pragma once
// Persistent key-value store of ints, floats and texts for settings and best scores.
//
// Stored as one human-readable JSON object ({"num_players": 3, "player_0_color_r": 0.5,
// "language": "de"}): JSON integers are ints, numbers with a fraction or exponent are floats, strings
// are texts. Every change rewrites the whole file atomically (settings change on user actions only),
// so a crash never leaves half a file and a write never loses other keys.
//
// Reading a key stored with another type: GetInt on a float truncates towards zero (clamped to the
// int range), GetFloat on an int converts it, and text asked for as a number (or a number asked for
// as text) gives the default.
//
// A path that is not a regular file (a FIFO, a device) is neither read nor replaced: defaults are
// used and changes stay in memory. Temporary files left by an interrupted write are cleared at Open.
// A file that cannot be used (unreadable, not JSON, not a JSON object) is renamed to
// "<name>.damaged-<UTC time>" with a warning and the store starts empty; single entries of an
// unsupported type (null, bool, array, object, a number out of range) are skipped with a warning each
// and dropped at the next write.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class SharedPreferences {
public:
    // Loads the store from path (default: Files::DataFolder()/"settings.json"), dropping whatever was
    // loaded before. Without an Open call, the first use opens the default file.
    static void Open(std::optional<std::filesystem::path> path = std::nullopt);
    static const std::filesystem::path& FilePath();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    // Each Set replaces the key's value whatever its old type and writes the file. Non-finite floats
    // and texts or keys that are not valid UTF-8 are refused with a warning.
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the file now; false (with an error line) when that failed. The values stay in memory
    // either way, so the game goes on with them.
    static bool Save();

    // Writing less often. Deferred: changes are written by Flush (the game flushes once a frame and
    // when it ends) instead of at every Set. Held (counted; a colour drag holds until its end):
    // changes wait for the last release, or for a Flush.
    static void SetWritesDeferred(bool deferred);
    static void HoldWrites(bool hold);
    static bool AreWritesHeld();
    // Writes pending changes; true when there were none or they were written.
    static bool Flush();
};
