/*
 * Checks which display is current, how frame captures are queued, how the headless display treats
 * its modes, and how the SDL display drives a real window object. Display::Current is shared by
 * the whole process, so each test installs its display inside a block or leaves it uninstalled.
 * The SDL tests run on the dummy video driver and need no screen.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Log.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/sdl/SdlDisplay.h"

TEST(Display, CurrentFallsBackToTheHeadlessDefaultWhenTheInstalledOneGoes) {
    // Nothing is installed yet, so this is the default, and its address is kept for the comparison
    // after the block.
    Display& fallback = Display::Current();
    ASSERT_EQ(fallback.resolutions().size(), 2u);
    EXPECT_EQ(fallback.resolutions().back(), (Resolution{1920, 1080, 60}));
    EXPECT_FLOAT_EQ(fallback.dpi(), 96);
    {
        HeadlessDisplay mine({{800, 600, 60}}, {800, 600, 60}, 200);
        // Only the address is handed over. The display has to withdraw itself when the block
        // destroys it, or Current would return a dangling reference.
        Display::SetCurrent(&mine);
        EXPECT_EQ(&Display::Current(), &mine);
    }
    EXPECT_EQ(&Display::Current(), &fallback);
}

TEST(Display, CaptureCallbacksRunOnceAndLaterRequestsWaitForTheNextFrame) {
    HeadlessDisplay d;
    int calls = 0;
    d.RequestCapture([&](const Bitmap& frame) {
        ++calls;
        EXPECT_EQ(frame.Width(), 3);
        // Asked for during a delivery, so it must wait for the next one: calls is 1 after the
        // first frame and 11 after the second. Run in the same pass, it would give 11 too early.
        d.RequestCapture([&](const Bitmap&) { calls += 10; });
    });
    d.DeliverCapture(Bitmap(3, 2));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(d.hasCaptureRequests());
    d.DeliverCapture(Bitmap(3, 2));
    EXPECT_EQ(calls, 11);
    EXPECT_FALSE(d.hasCaptureRequests());
}

TEST(Display, HeadlessSortsModesAndRefusesSizesThatAreNotPositive) {
    Log::SetEcho(false);
    Log::StartCapture();
    // Modes are sorted by size and then by refresh rate, which puts 1280x720 at 30 ahead of 60.
    HeadlessDisplay d({{1920, 1080, 60}, {1280, 720, 60}, {1280, 720, 30}}, {1920, 1080, 60}, 0);
    EXPECT_EQ(d.resolutions().front(), (Resolution{1280, 720, 30}));
    EXPECT_EQ(d.resolutions().back(), (Resolution{1920, 1080, 60}));
    EXPECT_FLOAT_EQ(d.dpi(), 96);  // an unknown density is not a zero one
    d.SetResolution(0, 720, true);
    EXPECT_TRUE(Log::Contains("0x720", LogLevel::Warning));
    // A refused size drops the whole request, including the full-screen flag passed with it.
    EXPECT_FALSE(d.fullScreen());
    d.SetResolution(1280, 720, false);
    EXPECT_EQ(d.requestedSize(), (Resolution{1280, 720, 0}));
    // Echo and capture belong to the log as a whole, so they are put back for the tests that
    // follow.
    Log::StopCapture();
    Log::ClearCaptured();
    Log::SetEcho(true);
}

// SDL's dummy video driver: a screen with one mode and no real window system.
class SdlDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL picks its video driver during initialisation, so the hint has to come first.
        // Override priority lets it win over an environment variable.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("t", 0, 0, 320, 200, SDL_WINDOW_RESIZABLE);
        ASSERT_NE(window, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        // Runs even when an assertion in SetUp failed, hence the null check. The window goes
        // before the video subsystem that owns its driver.
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Window* window = nullptr;
};

TEST_F(SdlDisplayTest, InstallsItselfListsModesAndResizesTheWindow) {
    {
        SdlDisplay d(window);
        EXPECT_EQ(&Display::Current(), &d);
        ASSERT_FALSE(d.resolutions().empty());
        const Resolution largest = d.resolutions().back();
        EXPECT_EQ(largest.width, d.currentResolution().width);
        EXPECT_GT(d.dpi(), 0);
        d.SetResolution(640, 480, false);
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        EXPECT_EQ(w, 640);
        EXPECT_EQ(h, 480);
        d.Quit();
        EXPECT_TRUE(d.quitRequested());
        SDL_Event e;
        // The queue is emptied completely, since window events from the resize may stand ahead of
        // the quit event.
        bool sawQuit = false;
        while (SDL_PollEvent(&e)) sawQuit = sawQuit || e.type == SDL_QUIT;
        EXPECT_TRUE(sawQuit);
    }
    EXPECT_NE(dynamic_cast<HeadlessDisplay*>(&Display::Current()), nullptr);
}
