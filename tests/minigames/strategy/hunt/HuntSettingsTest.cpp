// Scene settings that cannot work are corrected with a warning naming the field and the value used.
#include "HuntTestSupport.h"
#include "platform/core/SceneRegistry.h"

using namespace hunt_test;

namespace {
// The real scene with an empty bird pool, bullets that cannot move and hunters outside their areas.
const bool brokenRegistered = SceneRegistry::Add("TestHuntBrokenSettings", [](Scene& scene) {
    (*SceneRegistry::Find("GameHunt"))(scene);
    auto& g = *scene.FindComponent<GameHunt>();
    g.maxBirds = 0;
    g.bulletSpeed = 0;
    g.hunterDistFromBorder = 1;
    g.newBirdSpeedVariationPlusMinus = 3;
});
} // namespace

TEST(HuntSettings, UnusableSettingsAreCorrectedWithAWarningAndTheRoundPlays) {
    ASSERT_TRUE(brokenRegistered);
    SceneHarness h({.numPlayers = 3});
    h.Load("TestHuntBrokenSettings");
    for (const char* warning : {"maxBirds is 0 but must be from 1 to 200. Setting maxBirds to 15",
                                "bulletSpeed is 0 but must be from 0.01 to 50. Setting bulletSpeed to 2",
                                "hunterDistFromBorder is 1 but must be from 0 to 0.2. Setting hunterDistFromBorder to 0.2",
                                "newBirdSpeedVariationPlusMinus is 3 but must be from 0 to 0.9. Setting "
                                "newBirdSpeedVariationPlusMinus to 0.9"})
        EXPECT_TRUE(h.Logged(warning, LogLevel::Warning)) << warning;
    auto& g = h.Controller<GameHunt>();
    EXPECT_EQ(g.birds.size(), 15u);
    for (int p = 0; p < 3; ++p) EXPECT_EQ(g.GetOwnerOfAreaAt(PosOf(g.hunters[static_cast<size_t>(p)])), p);
    ASSERT_TRUE(h.Press("ButtonStart"));
    h.StepSeconds(2);
    EXPECT_GE(g.NumBirdsShown(), 3);
    TapWorld(h, {0.3f, -0.9f * g.fieldHeight / 2});
    EXPECT_TRUE(g.IsBulletInFlight(0));
}
