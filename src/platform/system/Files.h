#pragma once
// Where the program keeps its data: the persistent data folder, the cache folder and the read-only
// assets, plus whole-file text reading and crash-safe writing.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class Files {
public:
    // Chooses the folders. Explicit folders win (the app passes its --data-dir flag here; a data
    // folder without a cache folder gets <data>/cache). Otherwise VORNASK_DATA_DIR=DIR gives DIR and
    // DIR/cache, otherwise $XDG_DATA_HOME/vornask and $XDG_CACHE_HOME/vornask (defaults
    // ~/.local/share and ~/.cache). Folders are created when first asked for. Calling Init again
    // resets the choice (tests re-open on a temporary folder).
    static void Init(std::optional<std::filesystem::path> dataDir = std::nullopt,
                     std::optional<std::filesystem::path> cacheDir = std::nullopt);

    // Without an Init call, the first use initialises from the environment.
    static const std::filesystem::path& DataFolder();
    static const std::filesystem::path& CacheFolder();

    // VORNASK_ASSETS if set, else <directory of the executable>/assets if present, else
    // <directory of the executable>/../share/vornask/assets (an installed game), else the assets
    // folder of the source tree this was built from.
    static std::filesystem::path AssetsFolder();

    static constexpr std::uintmax_t kMaxReadBytes = 64u << 20;

    // The whole file, or nothing (with an error line) when it cannot be read. A missing file is
    // reported only when logMissing is set, since callers often treat it as "first run". Only
    // regular files are read (a FIFO or a device would block or never end), and none larger than
    // maxBytes.
    static std::optional<std::string> ReadAllText(const std::filesystem::path& path, bool logMissing = true,
                                                  std::uintmax_t maxBytes = kMaxReadBytes);
    // Why a path that exists cannot be read as a file, or nothing when it can: "it is a directory",
    // "it is not a regular file", "it is larger than N bytes".
    static std::optional<std::string> WhyNotReadable(const std::filesystem::path& path,
                                                     std::uintmax_t maxBytes = kMaxReadBytes);

    // Writes a temporary file beside the target, flushes it to disk and renames it over the target,
    // so readers see either the old or the new content, never a mix. On failure: an error line, the
    // temporary file removed, the target untouched, and false.
    static bool WriteAllTextAtomic(const std::filesystem::path& path, std::string_view text);
};
