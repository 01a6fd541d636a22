// Jumpers through the real scene: the platforms, jumping and landing, the lava and whole rounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "minigames/arcade/jumpers/GameJumpers.h"
#include "platform/core/Log.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/system/Localization.h"
#include "platform/system/SharedPreferences.h"
#include "support/QuietLog.h"
#include "support/SceneHarness.h"

namespace {
float X(const Component* c) { return c->object()->position().x; }
float Y(const Component* c) { return c->object()->position().y; }
Rigidbody2D& Body(const Component* c) { return *c->object()->GetComponent<Rigidbody2D>(); }
// Places an object directly in world coordinates and touches neither its velocity nor its gravity.
// A test that needs a known motion sets those through Body as well.
void MoveTo(const Component* c, float x, float y) { c->object()->SetPosition({x, y, 0}); }
int Count(const std::vector<std::string>& sounds, const std::string& name) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
}
// A dead jumper leaves a null slot instead of being erased, so the index stays the player number.
// Check this before reading anything through g.jumpers once a jumper may have died.
bool Alive(const GameJumpers& g, int p) { return g.jumpers[static_cast<size_t>(p)] != nullptr; }
// Turns an int index into the type the vectors expect. The index must not be negative, since a
// negative value would wrap to a huge one.
size_t At(int i) { return static_cast<size_t>(i); }

// Platforms that stay where they are put.
void StillPlatforms(GameJumpers& g) {
    g.minPlatformsXSpeed = 0;
    g.maxPlatformsYSpeed = 0;
    // A tiny speed stands in for no sinking: at 0.0001 units a second a platform drops by only
    // 0.001 in ten seconds. With the acceleration below at zero it stays that slow for the whole
    // test.
    g.initialPlaftomsDescendSpeed = 0.0001f;
    g.platformsDescendSpeed = 0.0001f;  // in case the round was already scheduled
    g.acceleratePlatformsDescendPerSec = 0;
}

// beforeStart runs after the scene is loaded but before the start button is pressed, so changed
// settings are in place when the round begins. The press is checked with EXPECT because a fatal
// ASSERT compiles only in functions returning void.
GameJumpers& StartRound(SceneHarness& h, const std::function<void(GameJumpers&)>& beforeStart = {}) {
    h.Load("GameJumpers");
    GameJumpers& g = h.Controller<GameJumpers>();
    if (beforeStart) beforeStart(g);
    EXPECT_TRUE(h.Press("ButtonStart"));
    return g;
}

// Aims at the jump button of player p by converting its world position to a screen point. No frame
// runs here, so several fingers can go down before one common Step.
void FingerDown(SceneHarness& h, const GameJumpers& g, int p, int64_t finger) {
    h.FingerDown(h.WorldToScreen(g.jumpButtons[At(p)]->object()->position()), finger);
}
void FingerUp(SceneHarness& h, const GameJumpers& g, int p, int64_t finger) {
    h.FingerUp(h.WorldToScreen(g.jumpButtons[At(p)]->object()->position()), finger);
}
// Exactly one frame runs, between press and release, so the effect of the tap can be checked as
// soon as this returns. Finger ids 10 + p keep the players apart from each other and from the ids
// 21 and 22 used for the double tap.
void Tap(SceneHarness& h, const GameJumpers& g, int p) {
    FingerDown(h, g, p, 10 + p);
    h.Step();
    FingerUp(h, g, p, 10 + p);
}
// The platform a test puts somewhere, away from the others.
Collider2D* Spare(const GameJumpers& g) { return g.platforms[5]; }
} // namespace

TEST(Jumpers, EveryJumperStartsOnThePlatformUnderThemAndTheRestStackUpAbove) {
    for (int n : {1, 2, 6}) {
        SCOPED_TRACE(n);
        SceneHarness h({.numPlayers = n, .seed = 3});
        h.Load("GameJumpers");
        auto& g = h.Controller<GameJumpers>();
        h.Step();
        ASSERT_EQ(g.GetGameState(), STARTING);
        ASSERT_EQ(g.platforms.size(), static_cast<size_t>(GameJumpers::MAX_PLATFORMS));
        const Collider2D* first = g.platforms[0];
        // The platform is cut into n equal slots with one jumper in the middle of each. For two
        // players on a platform of width w, step is w/2 and the expected x values are -w/4 and
        // w/4; for one player it is 0. The expected values are world positions, so they also
        // require the first platform to be centred on x = 0.
        const float width = first->bounds().width, step = width / static_cast<float>(n);
        for (int p = 0; p < n; ++p) {
            SCOPED_TRACE(p);
            const Collider2D* j = g.jumpers[At(p)];
            EXPECT_EQ(g.parentPlatformsOfJumpers[At(p)], first);
            EXPECT_EQ(j->object()->parent(), first->object());
            EXPECT_EQ(Body(j).bodyType(), RigidbodyType2D::Kinematic);
            EXPECT_NEAR(X(j), step * static_cast<float>(p) + step * static_cast<float>(1 - n) / 2, 1e-5f);
            // Feet on the surface: the bottom edge of the jumper must meet the top edge of the
            // platform, each found from the centre and half the height.
            EXPECT_NEAR(Y(j) - j->bounds().height / 2, Y(first) + first->bounds().height / 2, 1e-5f);
        }
        for (int i = 1; i < GameJumpers::MAX_PLATFORMS; ++i) {
            SCOPED_TRACE(i);
            const float gap = Y(g.platforms[At(i)]) - Y(g.platforms[At(i - 1)]);
            EXPECT_GE(gap, g.minYDistanceBtwPlatforms - 1e-4f);
            EXPECT_LE(gap, g.maxYDistanceBtwPlatforms + 1e-4f);
            // Only the centre of a platform has to lie within the field; its ends may stick out.
            EXPECT_LE(std::fabs(X(g.platforms[At(i)])), g.fieldWidth / 2);
            EXPECT_EQ(Body(g.platforms[At(i)]).velocity(), Vector2(0, 0));  // still until the start
        }
        // At the start the platforms drift and sink, and the jumpers ride along.
        ASSERT_TRUE(h.Press("ButtonStart"));
        // Positions are noted after the press so that the later check compares distances
        // travelled, which must match for a rider wherever it stands on the platform. The sideways
        // direction is not fixed, so the drift is only checked for being nonzero.
        const float dx = X(first), jx = X(g.jumpers[0]);
        h.StepSeconds(0.5f);
        EXPECT_LT(Body(first).velocity().y, 0.f);
        EXPECT_NE(Body(first).velocity().x, 0.f);
        EXPECT_NEAR(X(g.jumpers[0]) - jx, X(first) - dx, 1e-4f);
        EXPECT_NEAR(Y(g.jumpers[0]) - g.jumpers[0]->bounds().height / 2, Y(first) + first->bounds().height / 2, 1e-4f);
    }
}

TEST(Jumpers, AJumpGoesStraightUpOnceAndTapsInTheAirDoNothing) {
    SceneHarness h({.numPlayers = 2});
    auto& g = StartRound(h);
    h.StepSeconds(0.2f);
    const Collider2D* j = g.jumpers[0];
    // Kept in a local because the jump clears the parentPlatformsOfJumpers entry, and the platform
    // is still needed afterwards to compare its motion with the jumper's.
    const Collider2D* platform = g.parentPlatformsOfJumpers[0];
    ASSERT_NE(platform, nullptr);
    const float platformVx = Body(platform).velocity().x;
    // A drifting platform is what gives the later x checks their meaning: on a still one, a jumper
    // that wrongly kept the platform's sideways speed would go unnoticed.
    ASSERT_NE(platformVx, 0.f);
    h.ClearSounds();
    // A double tap: two fingers on the button in one frame, then another tap while rising.
    FingerDown(h, g, 0, 21);
    FingerDown(h, g, 0, 22);
    h.Step();
    FingerUp(h, g, 0, 21);
    FingerUp(h, g, 0, 22);
    EXPECT_EQ(Count(h.Sounds(), "jumpers_jump"), 1);
    EXPECT_EQ(Body(j).bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_EQ(j->object()->parent(), nullptr);
    EXPECT_EQ(g.parentPlatformsOfJumpers[0], nullptr);
    // Right after the jump frame the speed is still the full jump speed, with nothing yet taken
    // off by gravity.
    EXPECT_FLOAT_EQ(Body(j).velocity().y, g.ySpeedAfterJump);
    EXPECT_EQ(Body(j).velocity().x, 0.f);
    const float x = X(j);
    h.Step(4);
    const float rising = Body(j).velocity().y;
    ASSERT_GT(rising, 0.f);
    ASSERT_LT(rising, g.ySpeedAfterJump);
    Tap(h, g, 0);
    EXPECT_EQ(Count(h.Sounds(), "jumpers_jump"), 1);
    // A second push would set the speed back to ySpeedAfterJump, which was just shown to be above
    // rising. A lower value therefore proves that gravity alone acted during the tap.
    EXPECT_LT(Body(j).velocity().y, rising);  // no new push
    EXPECT_FLOAT_EQ(X(j), x);  // straight up, while its platform moved on
    EXPECT_NE(X(platform) , x);
    EXPECT_FLOAT_EQ(Body(platform).velocity().x, platformVx);
    // The other player's jumper still rides the platform.
    EXPECT_EQ(g.parentPlatformsOfJumpers[1], platform);
}

TEST(Jumpers, AFallingJumperLandsOnAPlatformFromAboveButNotWhenRisingOrTooHigh) {
    struct Case { const char* what; float jumperY, platformY, velocityY; bool lands; };
    // The last two rows bracket the height limit. Jumper and platform are 0.06 and 0.07 apart and
    // the fall speed is the same, so the height alone decides: at 2.05 the jumper falls past, at
    // 1.95 it lands.
    const std::vector<Case> cases{
        {"falling onto it", 0.6f, 0.5f, -1, true},
        {"rising through it", 0.4f, 0.5f, 1, false},
        {"falling above the landing limit", 2.05f, 1.99f, -1, false},
        {"falling just below the limit", 1.95f, 1.88f, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneHarness h({.numPlayers = 1});
        auto& g = StartRound(h, StillPlatforms);
        Tap(h, g, 0);  // off its platform, into the air
        const Collider2D* j = g.jumpers[0];
        Collider2D* target = Spare(g);
        // Parked far above and stepped once, so the target touches nothing before the case is set
        // up and the contact begins only when it is brought to the jumper.
        MoveTo(target, 0.5f, 20);
        h.Step();
        h.ClearSounds();
        // The jumper held at a height with a speed; the platform brought in under (or over) it.
        MoveTo(j, 0.5f, c.jumperY);
        // Without gravity the chosen speed holds over both steps, so a rising jumper cannot slow
        // down and a falling one cannot speed up.
        Body(j).SetGravityScale(0);
        Body(j).SetVelocity({0, c.velocityY});
        MoveTo(target, 0.5f, c.platformY);
        h.Step(2);
        EXPECT_EQ(g.parentPlatformsOfJumpers[0] == target, c.lands);
        // For the rows that must not land, the pointer check would also pass if the jumper had
        // landed on some other platform. Zero landing sounds rule that out.
        EXPECT_EQ(Count(h.Sounds(), "jumpers_landing"), c.lands ? 1 : 0);
        if (c.lands) {
            EXPECT_EQ(Body(j).bodyType(), RigidbodyType2D::Kinematic);
            EXPECT_EQ(j->object()->parent(), target->object());
            EXPECT_NEAR(Y(j) - j->bounds().height / 2, Y(target) + target->bounds().height / 2, 1e-4f);
        }
    }
}

TEST(Jumpers, TheLavaKillsAJumperRidingAPlatformIntoItAndTheLastOneEndsTheRoundOnce) {
    SceneHarness h({.numPlayers = 2});
    auto& g = StartRound(h, StillPlatforms);
    Collider2D* carrier = g.platforms[0];
    ASSERT_EQ(g.parentPlatformsOfJumpers[0], carrier);
    ASSERT_EQ(g.parentPlatformsOfJumpers[1], carrier);
    ASSERT_EQ(Body(g.jumpers[0]).bodyType(), RigidbodyType2D::Kinematic);
    h.ClearSounds();
    // Both riders, kinematic, touch the static lava in the same step (Box2D alone would report
    // nothing); a spare platform touches them there too.
    const float lavaTop = Y(g.lava);
    // Lowering the centre by half the height brings the top edge of the carrier, and so the feet
    // of both riders, exactly to the lava's y. The riders are its children and move with it.
    MoveTo(carrier, 0, lavaTop - carrier->bounds().height / 2);
    MoveTo(Spare(g), 0, lavaTop);
    // More steps than the contact needs, so a death or a round end handled again in a later frame
    // would show up in the counts below.
    h.Step(3);
    EXPECT_FALSE(Alive(g, 0));
    EXPECT_FALSE(Alive(g, 1));
    EXPECT_EQ(Count(h.Sounds(), "jumpers_death"), 2);
    EXPECT_EQ(g.GetGameState(), ENDED);
    EXPECT_EQ(Count(h.Sounds(), "round_end"), 1);
    EXPECT_EQ(h.LogCount("mylog EndRound"), 1);
    EXPECT_FALSE(g.jumpButtons[0]->object()->activeSelf());
    for (const Collider2D* p : g.platforms) EXPECT_EQ(Body(p).velocity(), Vector2(0, 0));
}

TEST(Jumpers, AJumperFallingIntoTheLavaDiesAndTheOthersPlayOn) {
    SceneHarness h({.numPlayers = 2});
    auto& g = StartRound(h, StillPlatforms);
    Tap(h, g, 0);
    MoveTo(g.jumpers[0], 1.2f, -0.5f);  // beside every platform, falling
    // Waits for the death but gives up after 120 frames, so a jumper that survives fails the test
    // instead of hanging it.
    ASSERT_TRUE([&] {
        for (int i = 0; i < 120 && Alive(g, 0); ++i) h.Step();
        return !Alive(g, 0);
    }());
    EXPECT_FALSE(g.jumpButtons[0]->object()->activeSelf());
    EXPECT_TRUE(Alive(g, 1));
    EXPECT_EQ(g.GetGameState(), RUNNING);
    // Where the button was, a tap does nothing.
    h.ClearSounds();
    h.TapWorld(g.jumpButtons[0]->object()->position());
    h.Step();
    EXPECT_EQ(Count(h.Sounds(), "jumpers_jump"), 0);
}

TEST(Jumpers, APlatformSinkingIntoTheLavaScoresForEveryLivingPlayerAndComesBackAbove) {
    SceneHarness h({.numPlayers = 3});
    auto& g = StartRound(h, StillPlatforms);
    // Player 1 rides the first platform into the lava; the others have jumped off and hover.
    for (int p : {1, 2}) {
        Tap(h, g, p);
        MoveTo(g.jumpers[At(p)], 1.2f, 1.5f);
        Body(g.jumpers[At(p)]).SetGravityScale(0);
        Body(g.jumpers[At(p)]).SetVelocity({0, 0});
    }
    Collider2D* carrier = g.platforms[0];
    // Read before the carrier is moved and stepped, because the carrier is re-placed relative to
    // this platform during those steps.
    const float highest = Y(g.platforms.back());
    MoveTo(carrier, 0, Y(g.lava) - 0.11f);
    h.Step(2);
    EXPECT_FALSE(Alive(g, 0));
    // The rider gets no point for the platform that took it down, so its death has to count before
    // the score is given out.
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 1, 1}));
    // Re-placed above its predecessor in the ring, the last platform.
    EXPECT_GE(Y(carrier) - highest, g.minYDistanceBtwPlatforms - 1e-4f);
    EXPECT_LE(Y(carrier) - highest, g.maxYDistanceBtwPlatforms + 1e-4f);
}

TEST(Jumpers, APlatformAtTheEdgeTurnsBackOnlyWhenMovingOutwards) {
    struct Case { float x, vx, expectedVx; };
    // Two rows start at an edge already heading inwards and must keep their direction. Turning on
    // position alone would flip such a platform again while it is still near the edge, and it
    // could get stuck there.
    const std::vector<Case> cases{{-0.85f, -0.5f, 0.5f}, {-0.85f, 0.5f, 0.5f}, {0.85f, 0.5f, -0.5f},
                                  {0.85f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " " + std::to_string(c.vx));
        SceneHarness h({.numPlayers = 1});
        auto& g = StartRound(h, StillPlatforms);
        Collider2D* p = Spare(g);
        MoveTo(p, c.x, 1.5f);
        Body(p).SetVelocity({c.vx, -0.2f});
        h.Step();
        EXPECT_FLOAT_EQ(Body(p).velocity().x, c.expectedVx);
        EXPECT_FLOAT_EQ(Body(p).velocity().y, -0.2f);  // the sinking goes on
    }
}

TEST(Jumpers, EverySecondThePlatformsSinkFaster) {
    SceneHarness h({.numPlayers = 1});
    auto& g = StartRound(h);
    const float speed = g.platformsDescendSpeed, stepAt = g.timestapLastDescentAccelerated;
    // Stops in the frame in which the timestamp changes, so exactly one increase has been added
    // when the speed is compared. That same frame must already have passed the new speed on to
    // every platform.
    for (int i = 0; i < 70 && g.timestapLastDescentAccelerated == stepAt; ++i) h.Step();
    EXPECT_FLOAT_EQ(g.platformsDescendSpeed, speed + g.acceleratePlatformsDescendPerSec);
    for (const Collider2D* p : g.platforms) EXPECT_FLOAT_EQ(Body(p).velocity().y, -g.platformsDescendSpeed);
}

TEST(Jumpers, OnePlayerHopsUpAFewPlatformsThenFallsAndSetsABestScore) {
    SceneHarness h({.numPlayers = 1, .seed = 11});
    auto& g = StartRound(h);
    // A simple player: jumps when a platform lies within reach above and will be under the jumper
    // at the top of the jump, until three points are in; then rides into the lava.
    const float rise = g.ySpeedAfterJump / 9.81f;  // seconds to the top of a jump
    for (int frame = 0; frame < 60 * 60 && g.GetGameState() == RUNNING; ++frame) {
        // Fetched anew each frame, since the slot turns null when the jumper dies and an older
        // pointer must not be used.
        const Collider2D* j = g.jumpers[0];
        bool jump = false;
        if (j && g.parentPlatformsOfJumpers[0] && g.GetScores()[0] < 3) {
            for (const Collider2D* p : g.platforms) {
                const float above = Y(p) - Y(j);
                // The jumper rises straight up, so only the platform's drift has to be predicted.
                // With a platform at x = 0.4, a speed of -0.5 and a rise of 0.4 s, px is 0.2:
                // within 0.25 of a jumper at 0, although the platform is out of range now.
                const float px = X(p) + Body(p).velocity().x * rise;
                jump = jump || (above > 0.3f && above < 1.0f && std::fabs(px - X(j)) < 0.25f);
            }
        }
        // Either branch runs exactly one frame, so the loop counter stays a frame count.
        if (jump) Tap(h, g, 0); else h.Step();
    }
    ASSERT_EQ(g.GetGameState(), ENDED);
    const int score = g.GetScores()[0];
    // At least three, not exactly: after the third point the jumper rides on down, and further
    // platforms may sink before it dies.
    EXPECT_GE(score, 3);
    EXPECT_GE(Count(h.Sounds(), "jumpers_jump"), 1);
    EXPECT_EQ(Count(h.Sounds(), "jumpers_death"), 1);
    EXPECT_EQ(h.TextOf("RoundEndMessage"),
              Localization::ReplacePlaceholder(Localization::Translate("NEW_HIGHSCORE"), "$HIGHSCORE",
                                               std::to_string(score)));
    EXPECT_EQ(SharedPreferences::GetInt("highscore_1_player_GameJumpers", 0), score);

    // The next round brings the jumper back on a fresh first platform.
    ASSERT_TRUE(h.Press("ButtonRestart"));
    ASSERT_TRUE(Alive(g, 0));
    EXPECT_EQ(g.parentPlatformsOfJumpers[0], g.platforms[0]);
    EXPECT_TRUE(g.jumpButtons[0]->object()->activeSelf());
    EXPECT_NEAR(Y(g.jumpers[0]), 0.f, 1e-5f);
}

TEST(Jumpers, AnUnexpectedPlayerCountLeavesEveryButtonAtTheOrigin) {
    // With 0 the list is empty and the position loop checks nothing, so the size and the logged
    // error carry that case. With 7 there must be seven entries, all at the origin.
    for (int n : {0, 7}) {
        QuietLog quiet;
        const auto positions = GameJumpers::CalculateJumpButtonsPositons(n);
        EXPECT_EQ(positions.size(), static_cast<size_t>(n));
        for (Vector3 p : positions) EXPECT_EQ(p, Vector3(0, 0, 0));
        EXPECT_TRUE(Log::Contains("Unexpected number of players: " + std::to_string(n), LogLevel::Error));
    }
}
