// Bounces off reflectors score; gates matter only to the lone player, whose gate ends the round once.
#include "ParticleCannonTestSupport.h"
#include "platform/system/SharedPreferences.h"

using namespace particlecannon_test;

namespace {
// Particle 0 flies into player p's reflector, put at height y; steps until it has bounced off.
void BounceOffReflector(SceneHarness& h, GameParticleCannon& g, int p, float y, int owner, float speed = 2) {
    TouchWorld(h, {p % 2 == 0 ? 0.5f : -0.5f, y}, 30 + p);
    const float side = p % 2 == 0 ? 1.f : -1.f;
    Particle* particle = Fly(g, 0, {0, y}, {side * speed, 0}, owner);
    ASSERT_TRUE(StepUntil(h, [&] { return Body(particle).velocity().x * side < 0; }, 120));
    EXPECT_LT(std::fabs(PosOf(particle).x), 1 - g.distanceOfReflectorFromBorder);  // in front of the reflector, not through it
}
} // namespace

TEST(ParticleCannonScoring, ABounceOffAReflectorScoresOneOrThreeInThePlayersOwnColour) {
    struct Case {
        const char* name;
        int players;
        int reflectorOf;
        int particleOwner;
        std::vector<int> scores;
    };
    const Case cases[] = {
        {"another player's colour", 2, 0, 1, {1, 0}},
        {"the player's own colour", 2, 1, 1, {0, 3}},
        {"a colour nobody plays", 2, 0, 5, {1, 0}},
        {"six players, own colour", 6, 3, 3, {0, 0, 0, 3, 0, 0}},
        {"alone", 1, 0, 4, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneHarness h({.numPlayers = c.players});
        GameParticleCannon& g = StartRound(h, HoldFire);
        h.ClearSounds();
        BounceOffReflector(h, g, c.reflectorOf, 0.1f, c.particleOwner);
        EXPECT_EQ(g.GetScores(), c.scores);
        EXPECT_EQ(Count(h.Sounds(), "particlecannon_bounce"), 0);  // the success sound instead
    }
}

// At 90 units a second a particle moves 1.8 units a step, far more than a reflector is thick.
TEST(ParticleCannonScoring, EvenTheFastestParticleBouncesOffAReflector) {
    for (const float speed : {10.f, 45.f, 90.f}) {
        SCOPED_TRACE(speed);
        SceneHarness h({.numPlayers = 2});
        GameParticleCannon& g = StartRound(h, HoldFire);
        BounceOffReflector(h, g, 1, -0.3f, 0, speed);
        EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 1}));
    }
}

// Box2D sweeps a fast body against kinematic and static ones anyway; between two moving particles
// only continuous collision keeps a fast one from passing through the other.
TEST(ParticleCannonScoring, AFastParticleKnocksIntoAnotherInsteadOfPassingThroughIt) {
    SceneHarness h({.numPlayers = 2});
    GameParticleCannon& g = StartRound(h, HoldFire);
    Particle* still = Fly(g, 0, {0.5f, 0.5f}, {0, 0});
    Particle* fast = Fly(g, 1, {-0.7f, 0.5f}, {90, 0});
    // 1.8 units a step: without continuous collision it would be past the other one in the first step.
    for (int step = 0; step < 5; ++step) {
        h.Step();
        ASSERT_LT(PosOf(fast).x, PosOf(still).x) << "step " << step;
    }
}

TEST(ParticleCannonScoring, WithSeveralPlayersAGateChangesNothing) {
    SceneHarness h({.numPlayers = 3});
    GameParticleCannon& g = StartRound(h, HoldFire);
    h.ClearSounds();
    Particle* p = Fly(g, 0, {0.3f, -0.6f}, {2, 0}, 0);  // into player 1's gate on the right
    ASSERT_TRUE(StepUntil(h, [&] { return Body(p).velocity().x < 0; }, 60));
    EXPECT_TRUE(Shown(p));
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(h.Sounds().empty());
    EXPECT_EQ(g.GetGameState(), RUNNING);
    EXPECT_EQ(g.explosion, nullptr);
}

TEST(ParticleCannonScoring, AloneTheFirstParticleInTheGateExplodesAndEndsTheRound) {
    SceneHarness h({.numPlayers = 1});
    GameParticleCannon& g = StartRound(h, HoldFire);
    BounceOffReflector(h, g, 0, 0.5f, 0);
    ASSERT_EQ(g.GetScores()[0], 3);
    h.ClearSounds();
    Particle* p = Fly(g, 1, {0.3f, -0.3f}, {2, 0}, 2);
    ASSERT_TRUE(StepUntil(h, [&] { return g.GetGameState() == ENDED; }, 60));
    EXPECT_FALSE(Shown(p));
    ASSERT_NE(g.explosion, nullptr);
    EXPECT_EQ(h.Sounds(), (std::vector<std::string>{"particlecannon_explosion", "round_end"}));
    EXPECT_EQ(SharedPreferences::GetInt("highscore_1_player_GameParticleCannon", 0), 3);
    // The next round takes the explosion away.
    ASSERT_TRUE(h.Press("ButtonRestart"));
    h.Step();
    EXPECT_EQ(g.explosion, nullptr);
    EXPECT_EQ(h.scene().Find("Explosion"), nullptr);
}

// Two particles reach the gate in the same step: one explosion on screen, one end of the round.
TEST(ParticleCannonScoring, TwoParticlesInTheLoneGateInOneStepExplodeOnceAndEndTheRoundOnce) {
    SceneHarness h({.numPlayers = 1});
    GameParticleCannon& g = StartRound(h, HoldFire);
    h.ClearSounds();
    Particle* a = Fly(g, 0, {0.7f, -0.4f}, {3, 0}, 1);
    Particle* b = Fly(g, 1, {0.7f, 0.4f}, {3, 0}, 4);
    ASSERT_TRUE(StepUntil(h, [&] { return g.GetGameState() == ENDED; }, 30));
    h.Step(2);
    EXPECT_EQ(Count(h.Sounds(), "particlecannon_explosion"), 1);
    EXPECT_EQ(Count(h.Sounds(), "round_end"), 1);
    EXPECT_EQ(h.LogCount("mylog EndRound"), 1);
    EXPECT_NE(Shown(a), Shown(b));  // the second one just stopped where it was
    int explosions = 0;
    for (const auto& o : h.scene().roots())
        if (o->name() == "Explosion" && !o->isDestroyed()) ++explosions;
    EXPECT_EQ(explosions, 1);
    EXPECT_TRUE(h.Errors().empty());
}
