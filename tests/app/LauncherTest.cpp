/*
 * Runs the launcher inside the test process and judges it by its exit code, the captured log and
 * the files it leaves behind. The fixture hands each test a fresh temporary folder and headless
 * 640x360 options; a test adds a scene and passes them to Launcher::Run with the clock. Log
 * settings are shared through static calls, so set-up starts an empty capture and tear-down
 * restores the echo. The seed test calls ResolveSeed directly and starts no game.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "Launcher.h"
#include "platform/core/Log.h"
#include "platform/raster/PngFile.h"
#include "platform/sdl/StartupClock.h"

namespace {
class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::StartCapture();
        Log::ClearCaptured();
        dir = std::filesystem::temp_directory_path() /
              ("vornask-launcher-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        options.headless = true;
        // The data folder is named but not created here, so finding it after a run shows that the
        // run made it.
        options.dataDir = (dir / "data").string();
        options.width = 640;
        options.height = 360;
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        Log::StopCapture();
        Log::ClearCaptured();
        Log::SetEcho(true);
    }
    std::filesystem::path dir;
    LaunchOptions options;
    StartupClock clock;
};
} // namespace

TEST_F(LauncherTest, HeadlessEngineCheckDrawsAllItsArtAndLogsTheStartUpTime) {
    options.scene = "EngineCheck";
    options.frames = 3;
    options.screenshotPath = (dir / "shot.png").string();
    // Asserted rather than expected, since the checks below need the picture that this run writes.
    ASSERT_EQ(Launcher::Run(options, clock), 0);
    EXPECT_TRUE(Log::Contains("First frame presented after", LogLevel::Info));
    EXPECT_FALSE(Log::Contains("placeholder", LogLevel::Warning));  // every SVG of the scene loaded
    EXPECT_TRUE(std::filesystem::exists(dir / "data"));

    const auto shot = PngFile::Load(options.screenshotPath);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Width(), 640);
    EXPECT_EQ(shot->Height(), 360);
    std::set<uint32_t> colours;
    for (int y = 0; y < shot->Height(); y += 4)
        for (int x = 0; x < shot->Width(); x += 4) {
            const Color c = shot->GetPixel(x, y);
            // Packs red, green and blue into one number and leaves alpha out: 1, 2, 3 becomes
            // 0x010203. Sampling every fourth pixel both ways gives 160 x 90 = 14400 entries, of
            // which the set keeps the distinct ones.
            colours.insert(c.R8() << 16 | c.G8() << 8 | c.B8());
        }
    EXPECT_GT(colours.size(), 20u);  // sky, grass, art and their anti-aliased edges
}

TEST_F(LauncherTest, UnknownSceneExitsWithTwoAndNamesTheKnownOnes) {
    options.scene = "NoSuchScene";
    EXPECT_EQ(Launcher::Run(options, clock), 2);
    EXPECT_TRUE(Log::Contains("Unknown scene \"NoSuchScene\"", LogLevel::Error));
    EXPECT_TRUE(Log::Contains("EngineCheck", LogLevel::Error));
}

TEST_F(LauncherTest, SeedComesFromTheFlagThenTheEnvironment) {
    struct Case {
        std::optional<uint64_t> flag;
        const char* env;
        bool headless;
        uint64_t expected;
    };
    // The flag beats the environment (5 over "9"). Text that is no number, an unset variable and
    // an empty one all give 1 in a headless run; only "nine" is checked for a warning, after the
    // loop.
    const Case cases[] = {
        {5, "9", true, 5},
        {std::nullopt, "9", false, 9},
        {std::nullopt, "nine", true, 1},
        {std::nullopt, nullptr, true, 1},
        {std::nullopt, "", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.env ? c.env : "(unset)");
        LaunchOptions o;
        o.seed = c.flag;
        o.headless = c.headless;
        EXPECT_EQ(Launcher::ResolveSeed(o, c.env), c.expected);
    }
    EXPECT_TRUE(Log::Contains("VORNASK_SEED 'nine'", LogLevel::Warning));
}
