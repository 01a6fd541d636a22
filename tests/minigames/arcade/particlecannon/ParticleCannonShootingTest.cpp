// The cannon: shots ever more often and faster, always upwards in one of the six colours, the pool
// taken back when it is all in flight, and particles that leave the field put away.
#include "ParticleCannonTestSupport.h"
#include "services/PlayersColors.h"

using namespace particlecannon_test;

TEST(ParticleCannonShooting, ShotsComeEverMoreOftenAndFasterUpwardsInAllSixColours) {
    SceneHarness h({.numPlayers = 2, .seed = 3});
    h.Load("GameParticleCannon");
    GameParticleCannon& g = h.Controller<GameParticleCannon>();
    g.decreasePauseBtwParticlesByPerSec = 0.1f;  // reaches the 0.3 s floor after 7 s
    g.maxParticles = 10;
    h.Step(60);
    EXPECT_EQ(InFlight(g), 0);  // nothing is shot before the round runs
    h.ClearSounds();
    ASSERT_TRUE(h.Press("ButtonStart"));
    // The first shot comes on the first running frame: the last one was long ago.
    EXPECT_EQ(Count(h.Sounds(), "particlecannon_shot"), 1);
    std::vector<float> shotTimes;
    std::vector<int> owners(6, 0);
    const float startedAt = h.engine().time().time;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        h.ClearSounds();
        h.Step();
        if (Count(h.Sounds(), "particlecannon_shot") == 0) continue;
        shotTimes.push_back(h.engine().time().time - startedAt);
        // The particle shot this frame: at the cannon's mouth (no physics step has moved it yet),
        // flying up at no more than √2 × the speed factor.
        const Particle* shot = nullptr;
        for (const Particle* p : g.particles)
            if (Shown(p) && std::fabs(PosOf(p).x) < 1e-4f && std::fabs(PosOf(p).y + 1.25f) < 1e-4f) shot = p;
        ASSERT_NE(shot, nullptr) << "shot " << shotTimes.size() << " at " << shotTimes.back();
        EXPECT_NEAR(PosOf(shot).y, -1.25f, 0.1f);
        EXPECT_GE(Body(shot).velocity().y, 0.f);
        EXPECT_LE(Speed(Body(shot).velocity()), 1.4143f * g.particleSpeed + 0.02f);
        ++owners[static_cast<size_t>(shot->owner)];
        const Color c = shot->object()->GetComponent<SpriteRenderer>()->color;
        EXPECT_EQ(c.r, PlayersColors::GetColorOfPlayer(shot->owner).r);
        EXPECT_EQ(c.a, 1.f);
        // Put away once out beyond 0.8 h above or below.
        for (const Particle* p : g.particles) {
            if (Shown(p)) {
                EXPECT_LE(std::fabs(PosOf(p).y), 2.0f + 0.1f);
            }
        }
    }
    ASSERT_GE(shotTimes.size(), 10u);
    // Pauses shrink from about 1 s (after the shot at 0) to the 0.3 s floor, never growing.
    EXPECT_GT(shotTimes[0], 0.85f);
    EXPECT_LT(shotTimes[0], 1.0f);
    float lastGap = shotTimes[0];
    for (size_t i = 1; i < shotTimes.size(); ++i) {
        const float gap = shotTimes[i] - shotTimes[i - 1];
        EXPECT_LE(gap, lastGap + 1 / 60.f + 1e-4f) << "shot " << i;
        lastGap = gap;
    }
    EXPECT_NEAR(lastGap, 0.3f, 0.02f);
    EXPECT_NEAR(g.pauseBtwParticles, 0.3f, 1e-5f);
    EXPECT_NEAR(g.particleSpeed, 1.12f, 0.01f);
    for (int p = 0; p < 6; ++p) EXPECT_GT(owners[static_cast<size_t>(p)], 0) << "colour of player " << p + 1;
}

TEST(ParticleCannonShooting, WithThePoolInFlightTheNextShotTakesTheFirstParticleBackFromWhereverItIs) {
    SceneHarness h({.numPlayers = 2});
    GameParticleCannon& g = StartRound(h, HoldFire);
    ASSERT_EQ(g.particles.size(), 10u);
    for (size_t i = 0; i < g.particles.size(); ++i)
        Fly(g, i, {-0.8f + 0.16f * static_cast<float>(i), 0.9f}, {0, 0});
    g.pauseBtwParticles = g.minPauseBtwParticles = 0;
    h.Step();
    EXPECT_EQ(InFlight(g), 10);
    EXPECT_NEAR(PosOf(g.particles[0]).y, -1.25f, 0.05f);
    EXPECT_NEAR(PosOf(g.particles[0]).x, 0, 0.05f);
    for (size_t i = 1; i < g.particles.size(); ++i) EXPECT_NEAR(PosOf(g.particles[i]).y, 0.9f, 0.01f);
}

TEST(ParticleCannonShooting, TheRoundsEndFreezesTheParticlesAndTheNextRoundStartsAfresh) {
    SceneHarness h({.numPlayers = 2, .roundDuration = 0});  // 30 s
    GameParticleCannon& g = StartRound(h);
    g.decreasePauseBtwParticlesByPerSec = 0.05f;
    TouchWorld(h, {0.5f, 0});
    ASSERT_TRUE(StepUntil(h, [&] { return g.GetGameState() == ENDED; }, 60 * 31));
    for (const Particle* p : g.particles) EXPECT_EQ(Speed(Body(p).velocity()), 0.f);
    const int inFlight = InFlight(g);
    EXPECT_GT(inFlight, 0);
    h.ClearSounds();
    h.Step(120);
    EXPECT_EQ(Count(h.Sounds(), "particlecannon_shot"), 0);
    EXPECT_EQ(InFlight(g), inFlight);
    ASSERT_TRUE(h.Press("ButtonRestart"));
    EXPECT_EQ(InFlight(g), 0);
    for (const Collider2D* r : g.reflectors) EXPECT_FALSE(Shown(r));
    EXPECT_EQ(g.particleSpeed, 1.f);
    EXPECT_EQ(g.pauseBtwParticles, 1.f);
}
