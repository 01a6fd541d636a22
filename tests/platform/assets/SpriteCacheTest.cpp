#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/assets/SpriteCache.h"
#include "platform/core/Log.h"
#include "support/QuietLog.h"

namespace {
struct SpriteCacheFixture : ::testing::Test {
    QuietLog quiet;
    std::filesystem::path dir;
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("vornask-sprites-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "sprites" / "t");
        std::ofstream(dir / "sprites" / "t" / "square.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="10" height="10" fill="#00ff00"/></svg>)";
        ::setenv("VORNASK_ASSETS", dir.c_str(), 1);
        SpriteCache::Clear();
    }
    void TearDown() override {
        ::unsetenv("VORNASK_ASSETS");
        std::filesystem::remove_all(dir);
        SpriteCache::Clear();
    }
};
} // namespace

TEST_F(SpriteCacheFixture, SvgSpritesKeepTheirWorldSizeAndAreShared) {
    auto a = SpriteCache::Svg("t/square.svg", {0.5f, 0.25f}, 100);
    ASSERT_TRUE(a && a->bitmap);
    EXPECT_EQ(a->bitmap->Width(), 50);
    EXPECT_EQ(a->bitmap->Height(), 25);
    EXPECT_NEAR(a->WorldSize().x, 0.5f, 1e-4f);
    EXPECT_NEAR(a->WorldSize().y, 0.25f, 1e-4f);
    EXPECT_GT(a->bitmap->GetPixel(25, 12).g, 0.9f);
    auto b = SpriteCache::Svg("t/square.svg", {0.5f, 0.25f}, 100);
    EXPECT_EQ(a->bitmap, b->bitmap);  // rasterised once per size
    EXPECT_EQ(SpriteCache::Size(), 1u);
}

TEST_F(SpriteCacheFixture, AMissingFileGivesAPlaceholderAndOneWarning) {
    for (int i = 0; i < 3; ++i) {
        auto s = SpriteCache::SvgBitmap("t/missing.svg", 8 + i, 8);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->Width(), 8 + i);
    }
    int warnings = 0;
    for (auto& l : Log::Captured())
        if (l.level == LogLevel::Warning && l.text.find("t/missing.svg") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
}
