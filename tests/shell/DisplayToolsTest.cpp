/*
 * Checks the tools around the display: screenshots, the drag threshold and the full screen switch.
 * A key press only asks for a capture; the picture arrives when a frame is drawn, which
 * DrawAndDeliver does in place of a window backend. A fake display records what the code requests,
 * so no real screen changes. Most tests load the start screen, as it brings the tools with it, and
 * one loads a minigame alone.
 */
#include <filesystem>
#include <regex>

#include "ShellTestSupport.h"
#include "framework/GameFastTappers.h"
#include "shell/Shell.h"
#include "platform/headless/OffscreenTarget.h"
#include "platform/raster/PngFile.h"
#include "platform/ui/EventSystem.h"
#include "shell/EventSystemDragFix.h"
#include "shell/GUIUtils.h"
#include "shell/ScreenshotsMaker.h"

namespace {
using DisplayTools = ShellTest;

// The order of a directory listing is not defined, so callers compare the number of names and use
// an entry only when there is just one.
std::vector<std::string> PngsIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().extension() == ".png") names.push_back(e.path().filename().string());
    return names;
}

// What a backend does after drawing a frame for which a capture was asked.
void DrawAndDeliver(SceneHarness& h, Display& display) {
    // The target takes the engine's screen size, so a plain capture has the size of the screen.
    // The frame has to be rendered before the capture is read from the renderer.
    OffscreenTarget target(static_cast<int>(h.engine().screenSize().x), static_cast<int>(h.engine().screenSize().y));
    ASSERT_TRUE(target.ok());
    h.engine().Render(target.renderer());
    display.DeliverCapture(target.renderer().Capture());
}
} // namespace

TEST_F(DisplayTools, ScreenshotFileNameSortsByLanguageSizeAndTime) {
    struct Case {
        std::tm time;
        const char* expected;
    };
    std::tm early{};
    // tm counts years from 1900 and months from 0, so 0 must appear as 01 and 11 as 12. The
    // one-digit values show the padding to two digits, without which names would not sort by time.
    early.tm_year = 2027 - 1900, early.tm_mon = 0, early.tm_mday = 5, early.tm_hour = 7, early.tm_min = 3, early.tm_sec = 9;
    std::tm late{};
    late.tm_year = 2026 - 1900, late.tm_mon = 11, late.tm_mday = 31, late.tm_hour = 23, late.tm_min = 59, late.tm_sec = 58;
    for (const Case& c : {Case{early, "/d/de_1080_1920_20270105070309.png"}, Case{late, "/d/de_1080_1920_20261231235958.png"}})
        EXPECT_EQ(ScreenshotsMaker::FileName("/d", "de", 1080, 1920, c.time), c.expected);
}

TEST_F(DisplayTools, ScreenshotKeySavesOneFileOfTheNextFrameEvenWithASecondStartScreen) {
    SceneHarness h({.screenSize = {1080, 1920}, .language = "de", .sound = true});
    h.Load("StartScreen");
    h.Load("StartScreen");  // its screenshot component is a copy that removes itself
    // Drops what the two loads may have played, so that the list below holds the screenshot sound
    // alone.
    h.ClearSounds();
    PressKey(h, Key::Screenshot);
    EXPECT_TRUE(PngsIn(h.dataFolder()).empty());  // written when the frame is drawn
    DrawAndDeliver(h, *display);

    const auto files = PngsIn(h.dataFolder());
    ASSERT_EQ(files.size(), 1u);
    // The time of the capture can't be known here, so only its form is checked: four digits of the
    // year and five pairs make 14.
    EXPECT_TRUE(std::regex_match(files[0], std::regex(R"(de_1080_1920_\d{14}\.png)"))) << files[0];
    EXPECT_TRUE(h.Logged("Screenshot saved to " + (h.dataFolder() / files[0]).string()));
    EXPECT_EQ(h.Sounds(), std::vector<std::string>{"screenshot"});
    const auto shot = PngFile::Load((h.dataFolder() / files[0]).string());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Width(), 1080);
    EXPECT_EQ(shot->Height(), 1920);

    // A request is used up by the frame that answers it; a further frame must leave the count at
    // one.
    h.Step();
    DrawAndDeliver(h, *display);  // no key, no file
    EXPECT_EQ(PngsIn(h.dataFolder()).size(), 1u);
}

TEST_F(DisplayTools, SuperSizedScreenshotIsDrawnAgainAtTheLargerSize) {
    // With superSize 2 the small screen of 320 x 180 becomes a picture of 640 x 360.
    SceneHarness h({.screenSize = {320, 180}, .sound = false});
    h.Load("StartScreen");
    ScreenshotsMaker::instance->superSize = 2;
    PressKey(h, Key::Screenshot);
    DrawAndDeliver(h, *display);
    const auto files = PngsIn(h.dataFolder());
    ASSERT_EQ(files.size(), 1u);
    const auto shot = PngFile::Load((h.dataFolder() / files[0]).string());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Width(), 640);
    EXPECT_EQ(shot->Height(), 360);
    EXPECT_TRUE(h.Sounds().empty());  // the sound switch is off
}

TEST_F(DisplayTools, DragThresholdFollowsTheCanvasScaleRoundingHalvesToEven) {
    struct Case {
        float threshold, scale;
        int expected;
    };
    // 12.5 gives 12 and 10.5 gives 10, where rounding halves up would give 13 and 11; 3.5 gives 4,
    // where cutting off would give 3.
    for (const Case c : {Case{5, 2.5f, 12}, Case{3, 3.5f, 10}, Case{1, 3.5f, 4}, Case{5, 2.7f, 14}, Case{5, 1, 5}})
        EXPECT_EQ(EventSystemDragFix::ThresholdFor(c.threshold, c.scale), c.expected) << c.threshold << " x " << c.scale;

    // The start screen's canvas (640 x 360 reference) scales by 2 at 1280 x 720 and by 3 at 1080p.
    for (const auto& [size, expected] : {std::pair{Vector2{1280, 720}, 10}, std::pair{Vector2{1920, 1080}, 15}}) {
        SceneHarness h({.screenSize = size});
        h.Load("StartScreen");
        h.Step();
        // 10 at scale 2 and 15 at scale 3 both come from a threshold of 5.
        EXPECT_EQ(h.scene().Extension<EventSystem>().pixelDragThreshold, expected) << size.x;
    }
}

TEST_F(DisplayTools, MinigameScenesGetTheDragThresholdAndTheKeysToo) {
    // Referring to the minigame's code links it, and with it its scene registration.
    [[maybe_unused]] void (GameFastTappers::*anchor)() = &GameFastTappers::Update;
    Shell::Install();
    SceneHarness h({.screenSize = {1920, 1080}});
    // Loaded without the start screen before it, so the tools can't have been carried over from
    // there.
    h.Load("GameFastTappers");
    h.Step();
    EXPECT_EQ(h.scene().Extension<EventSystem>().pixelDragThreshold, 15);
    EXPECT_NE(h.Find("DisplayTools"), nullptr);
}

TEST_F(DisplayTools, FullScreenUsesTheLargestModeAndTheKeySwitchesBack) {
    UseDisplay({}, {1024, 768, 60}, 96);
    GUIUtils::SetFullscreenAtNativeResolution();  // no modes: nothing happens
    EXPECT_FALSE(display->fullScreen());
    EXPECT_EQ(display->requestedSize(), (Resolution{}));

    // The largest mode is neither the last in the list nor the current one, so picking either of
    // those would fail.
    UseDisplay({{2560, 1440, 60}, {1280, 720, 60}, {1920, 1080, 60}}, {1920, 1080, 60}, 96);
    SceneHarness h;
    h.Load("StartScreen");
    PressKey(h, Key::FullScreen);
    EXPECT_TRUE(display->fullScreen());
    // Only the size is taken from the mode; the refresh rate is requested as 0, not 60.
    EXPECT_EQ(display->requestedSize(), (Resolution{2560, 1440, 0}));
    // A second copy of the tools would answer the same key press again and switch straight back to
    // full screen.
    h.Load("StartScreen");  // the key still acts once
    PressKey(h, Key::FullScreen);
    EXPECT_FALSE(display->fullScreen());

    ASSERT_TRUE(h.Press("ButtonSettings"));
    ASSERT_TRUE(h.Press("ButtonOpenResolution"));
    // The button in the settings reaches the same state as the key, starting from the window the
    // key has just restored.
    ASSERT_TRUE(h.Press("ButtonFullScreen"));
    EXPECT_TRUE(display->fullScreen());
}
