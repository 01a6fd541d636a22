// Scene settings that cannot work are corrected with a warning naming the field and the value used.
#include "FootballTestSupport.h"
#include "platform/core/SceneRegistry.h"

using namespace football_test;

namespace {
// The real scene with a field too small to play on and a ball that cannot move.
const bool brokenRegistered = SceneRegistry::Add("TestFootballBrokenSettings", [](Scene& scene) {
    (*SceneRegistry::Find("GameFootball"))(scene);
    auto& g = *scene.FindComponent<GameFootball>();
    g.fieldWidth = 0;
    g.fieldHeight = -3;
    g.initialBallSpeed = 0;
    g.increaseBallSpeedByPerSec = -1;
});
} // namespace

TEST(FootballSettings, UnusableSettingsAreCorrectedWithAWarning) {
    ASSERT_TRUE(brokenRegistered);
    SceneHarness h({.numPlayers = 4});
    h.Load("TestFootballBrokenSettings");
    for (const char* warning : {"fieldWidth is 0 but must be at least 0.5. Setting fieldWidth to 2",
                                "fieldHeight is -3 but must be at least 0.5. Setting fieldHeight to 2.5",
                                "initialBallSpeed is 0 but must be from 0.01 to 50. Setting initialBallSpeed to 1",
                                "increaseBallSpeedByPerSec is -1 but must be from 0 to 5. Setting "
                                "increaseBallSpeedByPerSec to 0.01"})
        EXPECT_TRUE(h.Logged(warning, LogLevel::Warning)) << warning;
    auto& g = h.Controller<GameFootball>();
    // The field is laid out with the corrected sizes and plays.
    EXPECT_NEAR(PosOf(g.gates[1]).y, 1.25f, 1e-5f);
    ASSERT_TRUE(h.Press("ButtonStart"));
    h.Step(30);
    EXPECT_NEAR(Speed(BallBody(g).velocity()), 1, 0.02f);
}
