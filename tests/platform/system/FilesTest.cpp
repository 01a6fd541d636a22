/*
 * Checks where Files puts its folders and how it reads and writes whole files, working below the
 * fixture's test folder. Folder tests change flags and environment variables and compare the
 * resulting paths. File tests list the folder before or after a write, so a leftover temporary
 * file would show up, and count the logged errors to tell silent failures from reported ones.
 */
#include "SystemTest.h"

namespace fs = std::filesystem;

using FilesTest = SystemTest;

// The first source that is set decides. A data flag or environment folder without a cache flag
// puts the cache inside itself, as in flag-data/cache, while the XDG folders are separate and get
// the program's name added. A relative XDG path such as rel-d is passed over.
TEST_F(FilesTest, FolderChoiceFollowsFlagsThenEnvironmentThenXdg) {
    struct Case {
        const char* name;
        std::optional<std::string> dataArg, cacheArg, envDir, xdgData, xdgCache;
        std::string data, cache;  // relative to the test folder
    };
    const std::string r = root.string();
    const Case cases[] = {
        {"flags win", "flag-data", "flag-cache", "env", "xdg-d", "xdg-c", "flag-data", "flag-cache"},
        {"data flag alone", "flag-data", {}, "env", "xdg-d", "xdg-c", "flag-data", "flag-data/cache"},
        {"environment folder", {}, {}, r + "/env", r + "/xdg-d", r + "/xdg-c", "env", "env/cache"},
        {"xdg folders", {}, {}, {}, r + "/xdg-d", r + "/xdg-c", "xdg-d/vornask", "xdg-c/vornask"},
        {"relative xdg ignored", {}, {}, {}, "rel-d", "", "home/.local/share/vornask", "home/.cache/vornask"},
        {"home defaults", {}, {}, {}, {}, {}, "home/.local/share/vornask", "home/.cache/vornask"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        env.Set("VORNASK_DATA_DIR", c.envDir);
        env.Set("XDG_DATA_HOME", c.xdgData);
        env.Set("XDG_CACHE_HOME", c.xdgCache);
        // An absent flag stays std::nullopt, so Init can tell it from a given path.
        auto arg = [&](const std::optional<std::string>& a) -> std::optional<fs::path> {
            return a ? std::optional<fs::path>(root / *a) : std::nullopt;
        };
        Files::Init(arg(c.dataArg), arg(c.cacheArg));
        EXPECT_EQ(Files::DataFolder(), root / c.data);
        EXPECT_EQ(Files::CacheFolder(), root / c.cache);
        // Init creates the chosen folders as well as naming them.
        EXPECT_TRUE(fs::is_directory(root / c.data));
        EXPECT_TRUE(fs::is_directory(root / c.cache));
    }
}

TEST_F(FilesTest, AtomicWriteReplacesTheFileAndLeavesNothingElse) {
    const fs::path target = Files::DataFolder() / "save.txt";
    ASSERT_TRUE(Files::WriteAllTextAtomic(target, "first"));
    // The explicit length of 18 is needed: built from the bare literal, the string would end at
    // the zero byte after "second".
    ASSERT_TRUE(Files::WriteAllTextAtomic(target, std::string("second\0with a zero", 18)));
    EXPECT_EQ(Files::ReadAllText(target), std::string("second\0with a zero", 18));
    EXPECT_EQ(Entries(Files::DataFolder()), std::vector<std::string>{"save.txt"});
    EXPECT_EQ(CountLines(LogLevel::Error), 0);
}

TEST_F(FilesTest, FailedWriteLeavesTheTargetAndItsFolderAsTheyWere) {
    // Being root lifts permission checks, so the rename is made impossible instead: the target is a
    // folder holding a file, or the target's parent is a plain file.
    const fs::path folder = root / "work";
    WriteFile(folder / "kept.txt", "old content");
    WriteFile(folder / "target" / "inside.txt", "inside");
    // Taken before the failing writes, so a temporary file left behind by either would break the
    // comparison below.
    const auto before = Entries(folder);

    EXPECT_FALSE(Files::WriteAllTextAtomic(folder / "target", "new"));
    EXPECT_FALSE(Files::WriteAllTextAtomic(folder / "kept.txt" / "child", "new"));

    EXPECT_EQ(CountLines(LogLevel::Error, "cannot write"), 2);
    EXPECT_EQ(Entries(folder), before);
    EXPECT_EQ(ReadFile(folder / "kept.txt"), "old content");
    EXPECT_EQ(ReadFile(folder / "target" / "inside.txt"), "inside");
    EXPECT_EQ(Entries(folder / "target"), std::vector<std::string>{"inside.txt"});
}

TEST_F(FilesTest, ReadAllTextReportsWhatCannotBeRead) {
    // Passing false makes a missing file a silent result, for callers that expect it may not
    // exist.
    EXPECT_EQ(Files::ReadAllText(root / "absent.txt", false), std::nullopt);
    EXPECT_EQ(CountLines(LogLevel::Error), 0);
    EXPECT_EQ(Files::ReadAllText(root / "absent.txt"), std::nullopt);
    // A folder cannot be read as text either and adds the second error.
    EXPECT_EQ(Files::ReadAllText(root), std::nullopt);
    EXPECT_EQ(CountLines(LogLevel::Error), 2);
}

TEST_F(FilesTest, AssetsFolderPrefersTheEnvironmentThenTheSourceTree) {
    env.Set("VORNASK_ASSETS", (root / "my-assets").string());
    // The test does not create this folder: the variable is taken as it stands, without a check
    // that the path exists, and a change to it takes effect without calling Init again.
    EXPECT_EQ(Files::AssetsFolder(), root / "my-assets");
    env.Set("VORNASK_ASSETS", std::nullopt);
    // The test binary has no assets folder beside it, so the source tree's is used.
    EXPECT_EQ(Files::AssetsFolder(), fs::path(VORNASK_SOURCE_ASSETS_DIR));
    EXPECT_TRUE(fs::exists(Files::AssetsFolder() / "strings.csv"));
}
