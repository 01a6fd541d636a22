#pragma once
// Fixture for the system services: a fresh temporary folder per test holding the data and cache
// folders, services re-opened on it, the locale and folder variables pinned, and log lines captured
// instead of printed. Nothing reaches the real home folder, even through a default path.
#include "ScopedEnv.h"
#include "platform/core/Log.h"
#include "platform/system/Analytics.h"
#include "platform/system/Files.h"
#include "platform/system/SharedPreferences.h"

#include <gtest/gtest.h>

#include "support/QuietLog.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

class SystemTest : public ::testing::Test {
protected:
    QuietLog quiet_;
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "vornask-system-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        env.Set("HOME", (root / "home").string());
        env.Set("VORNASK_DATA_DIR", (root / "env-data").string());
        for (const char* name : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "LC_ALL", "LC_MESSAGES", "LANG", "VORNASK_ASSETS"})
            env.Set(name, std::nullopt);
        Files::Init(root / "data", root / "cache");
        SharedPreferences::Open();
        Analytics::Open();
    }

    void TearDown() override {
        std::filesystem::remove_all(root);
    }

    static void WriteFile(const std::filesystem::path& path, std::string_view text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static int CountLines(LogLevel level, std::string_view fragment = "") {
        const auto& lines = Log::Captured();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) {
            return l.level == level && l.text.find(fragment) != std::string::npos;
        }));
    }

    // Names of the entries of a folder, for checking that no temporary file is left behind.
    static std::vector<std::string> Entries(const std::filesystem::path& folder) {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path root;
    ScopedEnv env;
};
