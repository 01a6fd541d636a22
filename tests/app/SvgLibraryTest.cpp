#include <dlfcn.h>
#include <link.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ChildProcess.h"

namespace {
// Path of a library this test has loaded: a real shared object that has none of librsvg's functions.
std::string LoadedLibraryPath(const char* soname) {
    void* handle = dlopen(soname, RTLD_NOW | RTLD_NOLOAD);
    link_map* map = nullptr;
    if (!handle || dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map) return {};
    return map->l_name;
}
} // namespace

// A machine whose SVG library is broken or too old for the functions the game draws with: the game
// still starts and shows its first screen with placeholders, and the log says why in one line
// instead of once per sprite.
TEST(SvgLibrary, WithoutAUsableOneTheGameStartsWithPlaceholdersAndSaysWhyOnce) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "vornask-svg-library-test";
    fs::remove_all(dir);
    fs::create_directories(dir / "broken");
    fs::create_directories(dir / "stale");
    std::ofstream(dir / "broken" / "librsvg-2.so.2") << "not a library\n";
    const std::string libm = LoadedLibraryPath("libm.so.6");
    ASSERT_FALSE(libm.empty());
    fs::create_symlink(libm, dir / "stale" / "librsvg-2.so.2");

    struct Case { const char* folder; const char* reason; };
    const Case cases[] = {
        {"broken", "[error] SVG library: cannot open librsvg-2.so.2"},
        {"stale", "[error] SVG library: no rsvg_handle_new_from_data in librsvg-2.so.2"},
    };
    const char* old = std::getenv("LD_LIBRARY_PATH");
    const std::string kept = old ? old : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        // Searched before the system's folders, so the game finds the unusable copy first.
        ::setenv("LD_LIBRARY_PATH", (dir / c.folder).c_str(), 1);
        fs::remove_all(dir / "data");
        const ChildRun run = ChildProcess::RunGame(
            {"--headless", "--frames", "30", "--data-dir", (dir / "data").string(), "--screenshot",
             (dir / "shot.png").string()});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(fs::exists(dir / "shot.png"));
        const auto errors = ChildProcess::LinesStartingWith(run.err, "[error]");
        ASSERT_EQ(errors.size(), 1u) << run.err;
        EXPECT_EQ(errors[0].rfind(c.reason, 0), 0u) << errors[0];
        EXPECT_TRUE(ChildProcess::LinesStartingWith(run.err, "[warning] Sprite").empty()) << run.err;
    }
    if (old) ::setenv("LD_LIBRARY_PATH", kept.c_str(), 1);
    else ::unsetenv("LD_LIBRARY_PATH");
    fs::remove_all(dir);
}
