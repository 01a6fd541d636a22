#pragma once
// Fixture of the services tests: data and cache folders in a fresh temporary folder (never the real
// home folder), the shared preferences opened there, and log lines captured instead of printed.
#include <gtest/gtest.h>

#include "support/QuietLog.h"
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/Log.h"
#include "platform/system/Files.h"
#include "platform/system/SharedPreferences.h"

class ServicesTest : public ::testing::Test {
protected:
    QuietLog quiet_;
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "vornask-services-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        Files::Init(root / "data", root / "cache");
        SharedPreferences::Open();
    }

    void TearDown() override {
        std::filesystem::remove_all(root);
    }

    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static bool HasError(std::string_view fragment) { return Log::Contains(fragment, LogLevel::Error); }

    std::filesystem::path root;
};
