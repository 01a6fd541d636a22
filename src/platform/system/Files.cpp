/*
 * Picks the data, cache and assets folders, and reads and writes whole files. The choice of data
 * and cache folder lives in one shared state that Init fills; their getters call Init themselves
 * if nobody has, then create the folder on demand. The assets folder is worked out afresh on each
 * call and does not use that state. Reading checks the kind and size of a path before opening it.
 * Writing goes through a temporary file, fsync and rename, in that order.
 */
#include "Files.h"

#include "platform/core/Log.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <pwd.h>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Each folder has its own ready and logged flags, so a failure of one neither hides nor repeats a
// failure of the other.
struct FilesState {
    bool initialised = false;
    fs::path data;
    fs::path cache;
    bool dataReady = false;
    bool cacheReady = false;
    bool dataFailureLogged = false;
    bool cacheFailureLogged = false;
};
FilesState& State() {
    static FilesState state;
    return state;
}

// Call it before anything else that may change errno, such as close.
std::string ErrnoText() { return std::strerror(errno); }

// An empty variable counts as unset. A relative value is fixed against the current directory now:
// "saves" under /tmp gives /tmp/saves, even if the directory changes later.
std::optional<fs::path> Env(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    std::error_code ec;
    fs::path p = fs::absolute(value, ec);
    return ec ? fs::path(value) : p;
}

// XDG says empty or relative values are to be ignored.
std::optional<fs::path> AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    fs::path p(value);
    if (!p.is_absolute()) {
        Log::Warning(std::string("Files: ignoring ") + name + " (not an absolute path): " + value);
        return std::nullopt;
    }
    return p;
}

// Tries HOME, then the user's entry in the password database, then a folder under the system's
// temporary directory.
fs::path HomeFolder() {
    if (auto home = AbsoluteEnv("HOME")) return *home;
    if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr && *pw->pw_dir != '\0')
        return pw->pw_dir;
    fs::path fallback = fs::temp_directory_path() / "vornask-home";
    Log::Warning("Files: no home folder known, using " + fallback.string());
    return fallback;
}

// XDG_DATA_HOME=/srv/data gives /srv/data/vornask. Unset or relative, with the home /home/u, it
// gives /home/u/.local/share/vornask.
fs::path XdgFolder(const char* variable, const char* defaultUnderHome) {
    if (auto base = AbsoluteEnv(variable)) return *base / "vornask";
    return HomeFolder() / defaultUnderHome / "vornask";
}

void EnsureInitialised() {
    if (!State().initialised) Files::Init();
}

// Creates the folder once; a failure is logged once and retried on later calls.
void Prepare(const fs::path& folder, bool& ready, bool& failureLogged) {
    // Once ready, the disk is not looked at again until Init resets the flag.
    if (ready) return;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!ec && fs::is_directory(folder, ec)) {
        ready = true;
        return;
    }
    if (!failureLogged) {
        Log::Error("Files: cannot create folder " + folder.string() + ": " +
                   (ec ? ec.message() : std::string("not a directory")));
        failureLogged = true;
    }
}

// Linux links /proc/self/exe to the running binary, so the current directory does not matter. An
// empty path means unknown, and callers must test for it.
fs::path ExecutableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

// write may take fewer bytes than asked: if 4 of 10 go out, p moves on by 4 and 6 are left. Empty
// text succeeds without a call.
bool WriteAll(int fd, std::string_view text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            // A signal came before any byte was written, so the same call is simply repeated.
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; not fatal if the file system refuses.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
} // namespace

void Files::Init(std::optional<fs::path> dataDir, std::optional<fs::path> cacheDir) {
    auto& s = State();
    // Also clears the ready and logged flags, so the new folders are created and their failures
    // reported afresh.
    s = FilesState{};
    s.initialised = true;
    if (dataDir) {
        s.data = *dataDir;
    } else if (auto env = Env("VORNASK_DATA_DIR")) {
        s.data = *env;
    } else {
        s.data = XdgFolder("XDG_DATA_HOME", ".local/share");
    }
    if (cacheDir) {
        s.cache = *cacheDir;
    } else if (dataDir || Env("VORNASK_DATA_DIR")) {
        // The cache follows an overridden data folder even when XDG_CACHE_HOME is set: /tmp/t
        // gives /tmp/t/cache.
        s.cache = s.data / "cache";
    } else {
        s.cache = XdgFolder("XDG_CACHE_HOME", ".cache");
    }
}

// The path is returned even when creating the folder failed, so having it does not prove that the
// folder exists.
const fs::path& Files::DataFolder() {
    EnsureInitialised();
    auto& s = State();
    Prepare(s.data, s.dataReady, s.dataFailureLogged);
    return s.data;
}

const fs::path& Files::CacheFolder() {
    EnsureInitialised();
    auto& s = State();
    Prepare(s.cache, s.cacheReady, s.cacheFailureLogged);
    return s.cache;
}

fs::path Files::AssetsFolder() {
    if (const char* env = std::getenv("VORNASK_ASSETS"); env != nullptr && *env != '\0') return env;
    std::error_code ec;
    const fs::path exe = ExecutableFolder();
    // An empty exe must be skipped, since "" / "assets" would name a folder under the current
    // directory.
    if (!exe.empty() && fs::is_directory(exe / "assets", ec)) return exe / "assets";
    // Installed: <prefix>/bin/vornask beside <prefix>/share/vornask/assets.
    if (!exe.empty() && fs::is_directory(exe.parent_path() / "share" / "vornask" / "assets", ec))
        return exe.parent_path() / "share" / "vornask" / "assets";
#ifdef VORNASK_SOURCE_ASSETS_DIR
    return VORNASK_SOURCE_ASSETS_DIR;
#else
    return "assets";
#endif
}

std::optional<std::string> Files::WhyNotReadable(const fs::path& path, std::uintmax_t maxBytes) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (fs::is_directory(st)) return "it is a directory";
    if (!fs::is_regular_file(st)) return "it is not a regular file";
    const std::uintmax_t size = fs::file_size(path, ec);
    // A file of exactly maxBytes passes. A size that cannot be found out is no refusal here; the
    // caller's own open and read have to report the trouble.
    if (!ec && size > maxBytes) return "it is larger than " + std::to_string(maxBytes) + " bytes";
    return std::nullopt;
}

std::optional<std::string> Files::ReadAllText(const fs::path& path, bool logMissing, std::uintmax_t maxBytes) {
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        if (logMissing) Log::Error("Files: cannot read " + path.string() + ": no such file");
        return std::nullopt;
    }
    if (auto why = WhyNotReadable(path, maxBytes)) {
        Log::Error("Files: cannot read " + path.string() + ": " + *why);
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Files: cannot open " + path.string() + ": " + ErrnoText());
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    // Only the input stream is tested: inserting from an empty file sets the failbit of content,
    // yet an empty file is a valid, empty text.
    if (in.bad()) {
        Log::Error("Files: read error in " + path.string());
        return std::nullopt;
    }
    return std::move(content).str();
}

bool Files::WriteAllTextAtomic(const fs::path& path, std::string_view text) {
    // Process id and counter keep temporary names apart, as in settings.json.tmp-4711-0.
    // SharedPreferences takes this form apart to find leftovers, so change both together.
    static std::atomic<unsigned> counter{0};
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(folder, ec);  // a failure shows up when the temporary file is opened

    const fs::path temp = folder / (path.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                                    std::to_string(counter++));
    // O_EXCL makes the call fail if the name is already taken, instead of writing into that file.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Files: cannot write " + path.string() + ": creating " + temp.string() + " failed: " + ErrnoText());
        return false;
    }
    const char* step = "writing";
    bool ok = WriteAll(fd, text);
    if (ok) {
        step = "flushing";
        // The content must be on disk before the rename, or a power cut could leave the target's
        // name on incomplete data.
        ok = ::fsync(fd) == 0;
    }
    // Saved now because close may overwrite errno.
    const std::string failure = ok ? std::string() : ErrnoText();
    if (::close(fd) != 0 && ok) {
        Log::Error("Files: cannot write " + path.string() + ": closing " + temp.string() + " failed: " + ErrnoText());
        ok = false;
    } else if (!ok) {
        Log::Error("Files: cannot write " + path.string() + ": " + step + " " + temp.string() + " failed: " + failure);
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        Log::Error("Files: cannot write " + path.string() + ": replacing it failed: " + ErrnoText());
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // The new content is already in place, so the outcome of this does not change the result.
    SyncFolder(folder);
    return true;
}
