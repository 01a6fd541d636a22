// Dodgers: taps move the human of the area's owner, bullets leaving the field reward the survivors,
// a hit is counted once however many contacts begin, and the round ends when nobody is left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "minigames/strategy/dodgers/Bullet.h"
#include "minigames/strategy/dodgers/GameDodgers.h"
#include "platform/core/SceneRegistry.h"
#include "platform/physics/Collider2D.h"
#include "platform/system/SharedPreferences.h"
#include "support/SceneHarness.h"

namespace {
Vector3 PosOf(const Component* c) { return c->object()->position(); }

int Count(const std::vector<std::string>& sounds, const std::string& name) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
}

// No bullets of the game's own for a long while (the round was scheduled when the scene loaded).
void NoBullets(GameDodgers& g) {
    g.initPauseBtwNewBullets = g.curPauseBtwNewBullets = 1000;
    g.decreasePauseBtwNewBulletsPerSecBy = 0;
}

GameDodgers& StartRound(SceneHarness& h, const std::function<void(GameDodgers&)>& beforeStart = NoBullets) {
    h.Load("GameDodgers");
    GameDodgers& g = h.Controller<GameDodgers>();
    if (beforeStart) beforeStart(g);
    EXPECT_TRUE(h.Press("ButtonStart"));
    return g;
}

// Bullet `i` of the pool flying from `at` with `velocity`.
Dodgers::Bullet* Fire(GameDodgers& g, size_t i, Vector2 at, Vector2 velocity) {
    Dodgers::Bullet* b = g.bullets.at(i);
    b->curVelocity = velocity;
    b->object()->SetPosition({at.x, at.y, 0});
    b->object()->SetActive(true);
    return b;
}

bool StepUntil(SceneHarness& h, const std::function<bool()>& done, int maxFrames = 60 * 5) {
    for (int i = 0; i < maxFrames && !done(); ++i) h.Step();
    return done();
}

Vector2 HumanAt(const GameDodgers& g, int p) {
    const Vector3 v = PosOf(g.humans.at(static_cast<size_t>(p)));
    return {v.x, v.y};
}
} // namespace

TEST(Dodgers, ATapMovesTheHumanOfTheAreasOwnerWhoeverTapped) {
    struct Case {
        int players;
        Vector2 fraction;  // of the half field
        int moved;         // -1: nobody
    };
    const Case cases[] = {
        {1, {0.9f, -0.9f}, 0}, {2, {0.5f, 0.02f}, 1}, {2, {-0.5f, -0.5f}, 0}, {3, {0.6f, 0.6f}, 2},
        {4, {-0.9f, 0.1f}, 2}, {5, {0.1f, -0.1f}, 4}, {6, {0.6f, -0.8f}, 5}, {2, {0, 1.3f}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.players << " players, tap at " << c.fraction.x << ", " << c.fraction.y);
        SceneHarness h({.numPlayers = c.players});
        GameDodgers& g = StartRound(h);
        std::vector<Vector2> before;
        for (int p = 0; p < c.players; ++p) before.push_back(HumanAt(g, p));
        const Vector2 tap{c.fraction.x * g.fieldWidth / 2, c.fraction.y * g.fieldHeight / 2};
        // Finger 1 is "player 1's", but the area decides.
        h.TapWorld({tap.x, tap.y, 0}, 1);
        for (int p = 0; p < c.players; ++p) {
            const Vector2 now = HumanAt(g, p);
            if (p == c.moved) {
                EXPECT_NEAR(now.x, tap.x, 1e-3);
                EXPECT_NEAR(now.y, tap.y, 1e-3);
            } else {
                EXPECT_FLOAT_EQ(now.x, before[static_cast<size_t>(p)].x) << p;
                EXPECT_FLOAT_EQ(now.y, before[static_cast<size_t>(p)].y) << p;
            }
        }
    }
}

TEST(Dodgers, ABulletLeavingTheFieldGivesEveryLivingHumanAPoint) {
    SceneHarness h({.numPlayers = 4});
    GameDodgers& g = StartRound(h);
    // Player 2's human is hit first: a bullet flies into it.
    const Vector2 target = HumanAt(g, 2);
    Fire(g, 0, {target.x - 0.3f, target.y}, {2, 0});
    h.Step(15);
    ASSERT_FALSE(g.IsHumanAlive(2));
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 0, 0, 0}));  // a hit gives nothing
    // A bullet out of the field along the top edge, away from every human.
    Fire(g, 1, {g.fieldWidth / 2 - 0.05f, g.fieldHeight / 2 - 0.01f}, {2, 0});
    h.Step(5);
    EXPECT_EQ(g.GetScores(), (std::vector<int>{1, 1, 0, 1}));
    // A tap in the hit player's area does nothing.
    const Vector2 hidden = HumanAt(g, 2);
    h.TapWorld({-0.9f * g.fieldWidth / 2, 0.05f, 0});
    EXPECT_FLOAT_EQ(HumanAt(g, 2).x, hidden.x);
}

TEST(Dodgers, TwoBulletsHittingOneHumanInOneStepKillItOnce) {
    SceneHarness h({.numPlayers = 2});
    GameDodgers& g = StartRound(h);
    const Vector2 target = HumanAt(g, 0);
    // From both sides, meeting the human in the same step.
    Dodgers::Bullet* a = Fire(g, 0, {target.x - 0.3f, target.y}, {3, 0});
    Dodgers::Bullet* b = Fire(g, 1, {target.x + 0.3f, target.y}, {-3, 0});
    h.ClearSounds();
    h.Step(10);
    EXPECT_FALSE(g.IsHumanAlive(0));
    EXPECT_EQ(Count(h.Sounds(), "dodgers_death"), 1);
    // Only the bullet that hit is gone; the other flies on.
    EXPECT_NE(a->IsShown(), b->IsShown());
    EXPECT_TRUE(g.IsHumanAlive(1));
    EXPECT_EQ(g.GetGameState(), RUNNING);
}

TEST(Dodgers, OneBulletMeetingTwoHumansAtOnceTakesOnlyOne) {
    SceneHarness h({.numPlayers = 2});
    GameDodgers& g = StartRound(h);
    // Both humans on the middle line, side by side, closer than a bullet is wide.
    h.TapWorld({0.5f, -0.01f, 0}, 1);
    h.TapWorld({0.5f, 0.01f, 0}, 2);
    Fire(g, 0, {0.1f, 0}, {3, 0});
    h.ClearSounds();
    h.Step(10);
    EXPECT_EQ(g.IsHumanAlive(0) + g.IsHumanAlive(1), 1);
    EXPECT_EQ(Count(h.Sounds(), "dodgers_death"), 1);
    EXPECT_EQ(g.GetGameState(), RUNNING);
}

TEST(Dodgers, TheLastHumanHitEndsTheRoundAtOnceAndBulletsStandStill) {
    SceneHarness h({.numPlayers = 1});
    GameDodgers& g = StartRound(h);
    Fire(g, 0, {g.fieldWidth / 2 - 0.05f, g.fieldHeight / 2 - 0.01f}, {2, 0});
    h.Step(5);
    ASSERT_EQ(g.GetScores(), (std::vector<int>{1}));
    Dodgers::Bullet* flying = Fire(g, 1, {-0.8f, -0.8f}, {0, 0.5f});
    Fire(g, 2, {-0.3f, 0}, {2, 0});
    ASSERT_TRUE(StepUntil(h, [&] { return g.GetGameState() == ENDED; }, 30));
    EXPECT_FALSE(g.IsHumanAlive(0));
    const Vector3 at = PosOf(flying);
    h.Step(30);
    EXPECT_FLOAT_EQ(PosOf(flying).y, at.y);
    EXPECT_EQ(g.GetScores(), (std::vector<int>{1}));
    EXPECT_EQ(h.LogCount("mylog EndRound"), 1);
    EXPECT_EQ(SharedPreferences::GetInt("highscore_1_player_GameDodgers"), 1);
}

TEST(Dodgers, ANewRoundPutsEveryHumanBackAliveInTheMiddleOfItsArea) {
    SceneHarness h({.numPlayers = 5});
    GameDodgers& g = StartRound(h);
    h.TapWorld({0.1f, 0.1f, 0});  // the centre player's human moves
    for (int p = 0; p < 5; ++p) {
        const Vector2 at = HumanAt(g, p);
        Fire(g, static_cast<size_t>(p), {at.x - 0.3f, at.y}, {3, 0});
    }
    ASSERT_TRUE(StepUntil(h, [&] { return g.GetGameState() == ENDED; }));
    ASSERT_TRUE(h.Press("ButtonRestart"));
    h.Step(5);
    for (int p = 0; p < 5; ++p) EXPECT_TRUE(g.IsHumanAlive(p)) << p;
    EXPECT_FLOAT_EQ(HumanAt(g, 4).x, 0);
    EXPECT_FLOAT_EQ(HumanAt(g, 4).y, 0);
    EXPECT_EQ(g.NumBulletsShown(), 0);
}

TEST(Dodgers, BulletsComeEveryFrameAfterThirtySecondsHalfOfThemAimed) {
    SceneHarness h({.numPlayers = 2});
    GameDodgers& g = StartRound(h, [](GameDodgers& game) {
        game.probablityForBulletsToTargetPlayers = 1;  // every bullet aimed
    });
    EXPECT_GE(g.NumBulletsShown(), 1) << "the first bullet comes in the first running frame";
    // Every bullet heads for one of the humans where they stand now.
    const Dodgers::Bullet* first = g.bullets[0];
    const Vector3 from = PosOf(first);
    bool atHuman = false;
    for (int p = 0; p < 2; ++p) {
        const Vector2 to = HumanAt(g, p);
        const float cross = first->curVelocity.x * (to.y - from.y) - first->curVelocity.y * (to.x - from.x);
        atHuman = atHuman || std::fabs(cross) < 1e-3f;
    }
    EXPECT_TRUE(atHuman);
    g.probablityForBulletsToTargetPlayers = 0;  // no more aiming: the humans survive a while
    h.StepSeconds(30);
    if (g.GetGameState() == RUNNING) {
        EXPECT_NEAR(g.curPauseBtwNewBullets, 0, 1e-4);
        EXPECT_NEAR(g.curNewAvgBulletSpeed, 1.3f, 0.01f);
        const int before = g.NumBulletsShown();
        h.Step();
        EXPECT_GE(g.NumBulletsShown(), std::min(before, g.maxBullets - 1));
    }
}

namespace {
const bool brokenRegistered = SceneRegistry::Add("TestDodgersBrokenSettings", [](Scene& scene) {
    (*SceneRegistry::Find("GameDodgers"))(scene);
    auto& g = *scene.FindComponent<GameDodgers>();
    g.maxBullets = 0;
    g.probablityForBulletsToTargetPlayers = 2;
});
} // namespace

TEST(Dodgers, UnusableSettingsAreCorrectedWithAWarning) {
    ASSERT_TRUE(brokenRegistered);
    SceneHarness h({.numPlayers = 2});
    h.Load("TestDodgersBrokenSettings");
    for (const char* warning : {"maxBullets is 0 but must be from 1 to 400. Setting maxBullets to 40",
                                "probablityForBulletsToTargetPlayers is 2 but must be from 0 to 1. Setting "
                                "probablityForBulletsToTargetPlayers to 1"})
        EXPECT_TRUE(h.Logged(warning, LogLevel::Warning)) << warning;
    EXPECT_EQ(h.Controller<GameDodgers>().bullets.size(), 40u);
}
