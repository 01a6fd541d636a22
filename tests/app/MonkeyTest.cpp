/*
 * Lets the monkey feed random input to the game and checks both its effect and its repeatability.
 * The first test steps a harness in this process and reads the monkey's own statistics next to a
 * service that counts touches as the game sees them. The second runs the real game as a child
 * process and compares the monkey's log lines between seeds.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "ChildProcess.h"
#include "Monkey.h"
#include "platform/display/HeadlessDisplay.h"
#include "support/SceneHarness.h"

namespace {
// Watches the monkey's fingers from the game's side.
class TouchCount : public EngineService {
public:
    explicit TouchCount(Engine& engine) : engine_(engine) {}
    // Keeps the highest number of fingers down at once in any frame, not a total.
    void EndFrame() override { most = std::max(most, engine_.input().touchCount()); }
    int most = 0;

private:
    Engine& engine_;
};
} // namespace

TEST(Monkey, DrivesManyFingersBrokenSequencesAndPressesThenEndsTheRun) {
    HeadlessDisplay display;
    // The monkey ends its run through the current display, so that is set before the harness
    // exists; the inner block destroys the harness before the display is taken away again.
    Display::SetCurrent(&display);
    {
        SceneHarness h;
        h.Load("GameFastTappers");
        auto& touches = h.engine().Service<TouchCount>();
        auto& monkey = h.engine().Service<Monkey>();
        monkey.Start(600, 3);
        int frames = 0;
        // The limit of 700 makes a monkey that never quits fail the next check instead of hanging.
        // The step that brings the quit is still counted, hence exactly 600.
        for (; !display.quitRequested() && frames < 700; ++frames) h.Step();
        EXPECT_EQ(frames, 600);
        EXPECT_TRUE(h.Logged("Monkey done: 600 frames"));
        EXPECT_GE(touches.most, 4);
        EXPECT_LE(touches.most, Monkey::kMaxFingers + Monkey::kMaxPads);  // a pad presses with a finger too
        EXPECT_GT(monkey.stats().fingerEvents, 100);
        EXPECT_GT(monkey.stats().brokenEvents, 10);
        EXPECT_GT(monkey.stats().padEvents, 10);
        // About nine presses are due in 600 frames; where they lead (a random minigame) changes with
        // every scene the build has, so the bound leaves room for the draw.
        EXPECT_GE(monkey.stats().presses, 3);
        // The message is only built when the check fails, so front() is not reached on an empty
        // list.
        EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();
    }
    Display::SetCurrent(nullptr);
}

TEST(Monkey, TheSameSeedRepeatsTheRun) {
    const auto data = std::filesystem::temp_directory_path() / ("vornask-monkey-" + std::to_string(getpid()));
    auto run = [&](const char* seed) {
        // Each run starts without saved data, so nothing stored by the run before can change its
        // course.
        std::filesystem::remove_all(data);
        const ChildRun r = ChildProcess::RunGame(
            {"--headless", "--scene", "StartScreen", "--monkey", "300", "--seed", seed, "--size", "320x180", "--data-dir",
             data.string()});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return ChildProcess::LinesStartingWith(r.err, "[info] Monkey");
    };
    const auto first = run("4"), second = run("4"), other = run("5");
    std::filesystem::remove_all(data);
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first.back().find("Monkey done: 300 frames"), std::string::npos) << first.back();
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
}
