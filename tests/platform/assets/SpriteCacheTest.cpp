/*
 * Checks that SVG art is rasterised at the size asked for, shared in memory and kept on disk
 * between runs. Each test works in a temporary folder that holds the art, the data and the disk
 * cache, and begins with nothing in memory. Clearing the memory cache plays the part of a restart,
 * because the entries on disk stay and the next request has to use them. Drawing is put off until
 * a pixel is read, so the tests read pixels both to check the picture and to set off the work.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/assets/SpriteCache.h"
#include "platform/core/Log.h"
#include "platform/system/Files.h"
#include "support/QuietLog.h"

namespace {
struct SpriteCacheFixture : ::testing::Test {
    QuietLog quiet;
    std::filesystem::path dir;
    void SetUp() override {
        // The process id keeps test programs running side by side out of each other's folders.
        // Tests within one process reuse the same path, so TearDown has to remove it.
        dir = std::filesystem::temp_directory_path() / ("vornask-sprites-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "sprites" / "t");
        std::ofstream(dir / "sprites" / "t" / "square.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="10" height="10" fill="#00ff00"/></svg>)";
        ::setenv("VORNASK_ASSETS", dir.c_str(), 1);
        Files::Init(dir / "data", dir / "cache");
        // The cache is static and outlives the fixture, so bitmaps from an earlier test would
        // otherwise be handed out here.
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
    // Pixels are world size times pixels per unit: 0.5 * 100 = 50 wide and 0.25 * 100 = 25 high.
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
        // The widths 8, 9 and 10 make three different requests for one missing file, so the single
        // warning must be remembered by file and not by size.
        auto s = SpriteCache::SvgBitmap("t/missing.svg", 8 + i, 8);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->Width(), 8 + i);
    }
    int warnings = 0;
    for (auto& l : Log::Captured())
        if (l.level == LogLevel::Warning && l.text.find("t/missing.svg") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
}

// Art is drawn when first used, kept on disk for the next run, and a damaged file on disk is
// ignored with a warning: the picture comes out right every time.
TEST_F(SpriteCacheFixture, ArtIsDrawnOnFirstUseAndKeptOnDiskForTheNextRun) {
    const auto folder = dir / "cache" / "sprites";
    auto first = SpriteCache::SvgBitmap("t/square.svg", 6, 6);
    EXPECT_TRUE(first->IsDeferred());
    EXPECT_FALSE(std::filesystem::exists(folder)) << "nothing drawn before it is shown";
    EXPECT_GT(first->GetPixel(3, 3).g, 0.9f);
    ASSERT_TRUE(std::filesystem::exists(folder));
    std::filesystem::path entry;
    // Only one picture has been drawn into this test's folder, so the loop ends on its entry.
    for (const auto& e : std::filesystem::directory_iterator(folder)) entry = e.path();
    ASSERT_FALSE(entry.empty());

    // The next run reads the kept file instead of drawing and writing it again.
    const auto written = std::filesystem::last_write_time(entry);
    SpriteCache::Clear();
    EXPECT_GT(SpriteCache::SvgBitmap("t/square.svg", 6, 6)->GetPixel(3, 3).g, 0.9f);
    // An unchanged write time shows that the entry was read and not written again.
    EXPECT_EQ(std::filesystem::last_write_time(entry), written);

    struct Case {
        const char* name;
        std::function<void()> damage;
        bool warned;
    };
    // The rows build on each other, all damaging the same file. Each one needs the previous row to
    // have replaced the damaged entry with a whole one, and the last row, which damages nothing,
    // proves it by expecting no warning.
    const Case cases[] = {
        {"cut short", [&] { std::filesystem::resize_file(entry, std::filesystem::file_size(entry) - 5); }, true},
        {"pixels changed", [&] {
             std::fstream f(entry, std::ios::in | std::ios::out | std::ios::binary);
             // One byte near the end is overwritten in place. The file keeps its length, so only a
             // check of the contents can notice.
             f.seekp(-4, std::ios::end);
             f.put('\x01');
         }, true},
        {"not one of ours", [&] { std::ofstream(entry, std::ios::trunc) << "hello"; }, true},
        {"and written anew after that", [] {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.damage();
        // The copy in memory has to go after the damage is done, or the request below would never
        // look at the file.
        SpriteCache::Clear();
        Log::ClearCaptured();
        auto again = SpriteCache::SvgBitmap("t/square.svg", 6, 6);
        EXPECT_GT(again->GetPixel(3, 3).g, 0.9f);
        EXPECT_EQ(again->GetPixel(3, 3).a, 1.f);
        bool warned = false;
        for (auto& l : Log::Captured()) warned |= l.text.find("Sprite cache: ignoring the damaged entry") != std::string::npos;
        EXPECT_EQ(warned, c.warned);
    }
}
