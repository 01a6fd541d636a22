// Scene settings that cannot work are corrected with a warning naming the field and the value used.
#include "ParticleCannonTestSupport.h"
#include "platform/core/SceneRegistry.h"

using namespace particlecannon_test;

namespace {
// The real scene with no particles to shoot, a cannon that would fire every frame and no gates.
const bool brokenRegistered = SceneRegistry::Add("TestParticleCannonBrokenSettings", [](Scene& scene) {
    (*SceneRegistry::Find("GameParticleCannon"))(scene);
    auto& g = *scene.FindComponent<GameParticleCannon>();
    g.maxParticles = 0;
    g.minPauseBtwParticles = 0;
    g.gateThickness = -1;
    g.squareScale = 0;
});
} // namespace

TEST(ParticleCannonSettings, UnusableSettingsAreCorrectedWithAWarning) {
    ASSERT_TRUE(brokenRegistered);
    SceneHarness h({.numPlayers = 2});
    h.Load("TestParticleCannonBrokenSettings");
    for (const char* warning :
         {"maxParticles is 0 but must be from 1 to 100. Setting maxParticles to 10",
          "minPauseBtwParticles is 0 but must be at least 0.02. Setting minPauseBtwParticles to 0.3",
          "gateThickness is -1 but must be from 0.01 to 1. Setting gateThickness to 0.2",
          "squareScale is 0 but must be at least 0.5. Setting squareScale to 1.5"})
        EXPECT_TRUE(h.Logged(warning, LogLevel::Warning)) << warning;
    auto& g = h.Controller<GameParticleCannon>();
    EXPECT_EQ(g.particles.size(), 10u);
    EXPECT_NEAR(g.gates[0]->bounds().width, 0.2f, 1e-4f);
    ASSERT_TRUE(h.Press("ButtonStart"));
    h.StepSeconds(3);
    EXPECT_GE(InFlight(g), 3);
}
