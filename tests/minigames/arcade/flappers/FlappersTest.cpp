// Flappers through the real scene: the tube ring, scoring, what kills a bird and whole rounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "minigames/arcade/flappers/GameFlappers.h"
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
// The component is dereferenced without a null check, so pass only objects that carry a
// Rigidbody2D.
Rigidbody2D& Body(const Component* c) { return *c->object()->GetComponent<Rigidbody2D>(); }
// Only the position changes. The body keeps its velocity, so a moved tube goes on drifting from
// its new place.
void MoveTo(const Component* c, float x, float y) { c->object()->SetPosition({x, y, 0}); }
int Count(const std::vector<std::string>& sounds, const std::string& name) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
}
// A dead bird leaves a null pointer in its player's slot, so indices still match players after a
// death. Check this before reading a bird's position or body.
bool Alive(const GameFlappers& g, int p) { return g.birds[static_cast<size_t>(p)] != nullptr; }

// Birds that hang where they were made, and tubes that hardly move unless a test moves them.
void Hover(GameFlappers& g) {
    g.gravity = 0;
    g.tubeSpeed = 0.01f;
}

// The callback runs after the scene is loaded but before the start button is pressed, so changed
// settings are in place when the round begins. The returned controller belongs to the scene held
// by `h` and must not be used after it.
GameFlappers& StartRound(SceneHarness& h, const std::function<void(GameFlappers&)>& beforeStart = {}) {
    h.Load("GameFlappers");
    GameFlappers& g = h.Controller<GameFlappers>();
    if (beforeStart) beforeStart(g);
    EXPECT_TRUE(h.Press("ButtonStart"));
    return g;
}

// The finger stays down for one whole frame and is lifted afterwards, so a call advances the game
// by exactly one step. Finger ids start at 10 plus the player's index, which keeps the touches of
// different players apart.
void FingerOnButton(SceneHarness& h, const GameFlappers& g, int p) {
    const int64_t finger = 10 + p;
    const Vector2 at = h.WorldToScreen(g.flapButtons[static_cast<size_t>(p)]->object()->position());
    h.FingerDown(at, finger);
    h.Step();
    h.FingerUp(at, finger);
}
} // namespace

TEST(Flappers, TheFirstRunningFrameChainsTheTubesFromXTwoAtRandomHeights) {
    SceneHarness h({.numPlayers = 2, .seed = 3});
    auto& g = StartRound(h);
    ASSERT_EQ(g.tubes.size(), static_cast<size_t>(GameFlappers::MAX_TUBES));
    // Exact equality works only because the tube has not moved since it was placed, although its
    // velocity is already set.
    EXPECT_EQ(X(g.tubes[0]), 2.f);
    for (size_t i = 0; i < g.tubes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(Y(g.tubes[i]), g.minYTubePos);
        EXPECT_LE(Y(g.tubes[i]), g.maxYTubePos);
        EXPECT_FLOAT_EQ(Body(g.tubes[i]).velocity().x, -g.tubeSpeed);
        // Tube 0 has no predecessor at this first layout, so gaps are measured from the second
        // tube on. The small tolerance absorbs rounding from subtracting two positions.
        if (i > 0) {
            EXPECT_GE(X(g.tubes[i]) - X(g.tubes[i - 1]), g.minXDistanceBtwTubes - 1e-4f);
            EXPECT_LE(X(g.tubes[i]) - X(g.tubes[i - 1]), g.maxXDistanceBtwTubes + 1e-4f);
        }
    }
}

TEST(Flappers, ATubeLeavingAtTheLeftReentersBehindItsPredecessorButNeverBeforeXTwo) {
    // A predecessor at -1.5 plus a random gap is expected to fall short of x = 2, so the lower
    // limit decides. From 5 the gap decides, and the tube lands between 5 plus the minimum and 5
    // plus the maximum distance.
    for (float predecessorX : {-1.5f, 5.f}) {
        SCOPED_TRACE(predecessorX);
        SceneHarness h({.numPlayers = 1, .seed = 5});
        auto& g = StartRound(h, Hover);
        // Index 3 is written out as the last tube, so this line has to follow any change of
        // MAX_TUBES.
        MoveTo(g.tubes[3], predecessorX, 5);  // the ring wraps round: the last comes before the first
        MoveTo(g.tubes[0], -2.05f, 5);
        h.Step();
        if (predecessorX < 1) {
            EXPECT_EQ(X(g.tubes[0]), 2.f);
        } else {
            EXPECT_GE(X(g.tubes[0]) - predecessorX, g.minXDistanceBtwTubes - 1e-4f);
            EXPECT_LE(X(g.tubes[0]) - predecessorX, g.maxXDistanceBtwTubes + 1e-4f);
        }
        // Re-entry also picks a height within the limits, whatever height the tube had when it
        // left.
        EXPECT_GE(Y(g.tubes[0]), g.minYTubePos);
        EXPECT_LE(Y(g.tubes[0]), g.maxYTubePos);
    }
}

TEST(Flappers, ATubeScoresForEveryLivingBirdItCrossesLeftwardsInAFrame) {
    // Two birds hovering at x = -1.6 and -1.3; one tube, far above them, jumps from `from` to `to`.
    struct Case { float from, to; std::vector<int> points; };
    // From -1.2 to -1.4 only the bird at -1.3 is crossed, and to -1.7 both are. A jump to -2.1
    // ends beyond the left edge, where the tube is sent back to the right and scores nothing. The
    // last case crosses both birds, but rightwards.
    const std::vector<Case> cases{
        {-1.2f, -1.4f, {0, 1}}, {-1.2f, -1.7f, {1, 1}}, {-1.2f, -2.1f, {0, 0}}, {-1.7f, -1.2f, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        SceneHarness h({.numPlayers = 2});
        auto& g = StartRound(h, Hover);
        ASSERT_FLOAT_EQ(X(g.birds[0]), -1.6f);
        ASSERT_FLOAT_EQ(X(g.birds[1]), -1.3f);
        // The step after this move makes `from` the tube's previous position. Parking it at -1.7
        // already crosses both birds from the right, so the scores are read only afterwards and
        // just the difference is compared.
        MoveTo(g.tubes[2], c.from, 20);
        h.Step();
        const std::vector<int> before = g.GetScores();
        MoveTo(g.tubes[2], c.to, 20);
        h.Step();
        EXPECT_EQ((std::vector<int>{g.GetScores()[0] - before[0], g.GetScores()[1] - before[1]}), c.points);
    }
}

TEST(Flappers, AnythingButBirdsAndButtonsKillsTheBirdThatTouchesIt) {
    // The target is a function because it depends on where the scene's objects are once the tube
    // has been moved.
    struct Case { const char* what; std::function<Vector2(const GameFlappers&)> at; bool dies; };
    const std::vector<Case> cases{
        {"ceiling", [](const GameFlappers& g) { return Vector2{-1.6f, Y(g.ceiling)}; }, true},
        {"ground", [](const GameFlappers& g) { return Vector2{-1.6f, Y(g.ground)}; }, true},
        {"lower pipe", [](const GameFlappers& g) { return Vector2{X(g.tubes[1]), Y(g.tubes[1]) - 0.3f}; }, true},
        {"upper pipe", [](const GameFlappers& g) { return Vector2{X(g.tubes[1]), Y(g.tubes[1]) + 1.4f}; }, true},
        {"passage", [](const GameFlappers& g) { return Vector2{X(g.tubes[1]), Y(g.tubes[1]) + 0.55f}; }, false},
        {"other bird", [](const GameFlappers& g) { return Vector2{X(g.birds[1]), Y(g.birds[1])}; }, false},
        {"button", [](const GameFlappers& g) {
             const Vector3 b = g.flapButtons[1]->object()->position();
             return Vector2{b.x, b.y};
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneHarness h({.numPlayers = 2});
        auto& g = StartRound(h, Hover);
        // With the origin at -0.2, the tube cases put the bird at y = -0.5 in the lower pipe, 1.2
        // in the upper pipe and 0.35 in the passage. The move has to come before `c.at(g)`, which
        // reads the tube's position.
        MoveTo(g.tubes[1], 0, -0.2f);  // a tube standing still in the middle of the field
        h.Step();
        h.ClearSounds();
        const Vector2 at = c.at(g);
        MoveTo(g.birds[0], at.x, at.y);
        // More than one step, so that a contact is reported and a repeated death would show up in
        // the sound count.
        h.Step(3);
        EXPECT_EQ(!Alive(g, 0), c.dies);
        EXPECT_TRUE(Alive(g, 1));
        EXPECT_EQ(Count(h.Sounds(), "flappers_death"), c.dies ? 1 : 0);
        EXPECT_EQ(g.flapButtons[0]->object()->activeSelf(), !c.dies);
        // The second bird is still alive, which is why the round goes on even when the first one
        // dies.
        EXPECT_EQ(g.GetGameState(), RUNNING);
    }
}

TEST(Flappers, ALastBirdTouchingATubeAndTheCeilingInOneStepDiesOnceAndEndsTheRoundOnce) {
    SceneHarness h({.numPlayers = 1});
    auto& g = StartRound(h, Hover);
    // A tube whose upper pipe reaches the ceiling, the bird where both meet.
    MoveTo(g.tubes[0], 0, 0.2f);
    h.Step();
    h.ClearSounds();
    MoveTo(g.birds[0], 0, Y(g.ceiling) - 0.1f);
    h.Step(3);
    EXPECT_FALSE(Alive(g, 0));
    EXPECT_EQ(g.GetGameState(), ENDED);
    // Two contacts arrive for one bird. Handling the second as another death would raise one of
    // these three counts to 2.
    EXPECT_EQ(Count(h.Sounds(), "flappers_death"), 1);
    EXPECT_EQ(Count(h.Sounds(), "round_end"), 1);
    EXPECT_EQ(h.LogCount("mylog EndRound"), 1);
    // Hover leaves a speed of 0.01, so comparing with exactly zero tells stopped tubes from slow
    // ones.
    for (const Collider2D* t : g.tubes) EXPECT_EQ(Body(t).velocity().x, 0.f);
}

TEST(Flappers, AFlapLiftsOnlyItsPlayersBirdAndADeadBirdsButtonIsGone) {
    SceneHarness h({.numPlayers = 2});
    // Gravity stays on here, unlike in Hover, because the birds have to fall.
    auto& g = StartRound(h, [](GameFlappers& g) { g.tubeSpeed = 0.01f; });
    EXPECT_FLOAT_EQ(Body(g.birds[0]).gravityScale(), 0.5f);
    FingerOnButton(h, g, 1);
    ASSERT_TRUE(Alive(g, 1));
    // A flap replaces the vertical speed instead of adding to it, so the fall so far does not
    // reduce the lift.
    EXPECT_FLOAT_EQ(Body(g.birds[1]).velocity().y, g.ySpeedAfterFlap);
    EXPECT_LT(Body(g.birds[0]).velocity().y, 0.f);
    // Player 1's bird falls to the ground; their button goes with it, and a tap there does nothing.
    ASSERT_TRUE([&] {
        // The frame limit turns a bird that never lands into a failed assertion instead of an
        // endless loop.
        for (int i = 0; i < 120 && Alive(g, 0); ++i) h.Step();
        return !Alive(g, 0);
    }());
    EXPECT_FALSE(g.flapButtons[0]->object()->activeSelf());
    const Vector3 where = g.flapButtons[0]->object()->position();
    // Reading the body of a dead bird would go through a null pointer, so the test has to stop
    // here if player 2's bird is gone.
    ASSERT_TRUE(Alive(g, 1));
    const float vy = Body(g.birds[1]).velocity().y;
    h.TapWorld(where);
    h.Step();
    ASSERT_TRUE(Alive(g, 1));
    EXPECT_LT(Body(g.birds[1]).velocity().y, vy);  // still falling: nobody flapped
}

TEST(Flappers, OnePlayerFlapsThroughAFewTubesThenFallsAndSetsABestScore) {
    SceneHarness h({.numPlayers = 1, .seed = 11});
    auto& g = StartRound(h);
    // A simple player: flaps whenever the bird sinks near the bottom of the next tube's passage
    // (the tube's origin, or the ground), until three tubes are passed.
    for (int frame = 0; frame < 60 * 40 && g.GetGameState() == RUNNING; ++frame) {
        // The pointer is fetched anew in each frame because it becomes null when the bird dies.
        const Collider2D* bird = g.birds[0];
        bool flap = false;
        if (bird && g.GetScores()[0] < 3) {
            // Picks the nearest tube that is not yet more than 0.25 behind the bird. For a bird at
            // -1.6 that means tubes right of -1.85, so a tube being passed still guides the flaps
            // until the bird is clear of it.
            float nextX = 1e9f, bottom = 0;
            for (const Collider2D* t : g.tubes)
                if (X(t) > X(bird) - 0.25f && X(t) < nextX) {
                    nextX = X(t);
                    bottom = Y(t);
                }
            // A low passage ends at the ground.
            bottom = std::max(bottom, Y(g.ground) + 0.1f);
            // The speed condition stops the player from flapping again while the bird is still
            // rising.
            flap = Y(bird) < bottom + 0.25f && Body(bird).velocity().y <= 0;
        }
        // FingerOnButton makes its own step, so either branch advances one frame.
        if (flap) FingerOnButton(h, g, 0); else h.Step();
    }
    ASSERT_EQ(g.GetGameState(), ENDED);
    const int score = g.GetScores()[0];
    // Another tube may be crossed while the bird is falling, so the score can exceed three.
    EXPECT_GE(score, 3);
    EXPECT_EQ(Count(h.Sounds(), "flappers_death"), 1);
    EXPECT_EQ(h.TextOf("RoundEndMessage"),
              Localization::ReplacePlaceholder(Localization::Translate("NEW_HIGHSCORE"), "$HIGHSCORE",
                                               std::to_string(score)));
    // The default of 0 cannot match a score of three or more, so a missing entry fails the test.
    EXPECT_EQ(SharedPreferences::GetInt("highscore_1_player_GameFlappers", 0), score);

    // The next round clears the tubes and brings the bird back, hanging at its start height.
    ASSERT_TRUE(h.Press("ButtonRestart"));
    // Restarting only empties the ring. The tubes are laid out again by the first running frame.
    EXPECT_TRUE(g.tubes.empty());
    ASSERT_TRUE(Alive(g, 0));
    EXPECT_TRUE(g.flapButtons[0]->object()->activeSelf());
    EXPECT_FLOAT_EQ(Y(g.birds[0]), g.birdYPosAtStart);
}

TEST(Flappers, AnUnexpectedPlayerCountLeavesEveryButtonAtTheOrigin) {
    for (int n : {0, 7}) {
        QuietLog quiet;
        const auto positions = GameFlappers::CalculateFlapButtonsPositons(n);
        EXPECT_EQ(positions.size(), static_cast<size_t>(n));
        // With zero players the loop has nothing to check, and the size and the logged error carry
        // that case.
        for (Vector3 p : positions) EXPECT_EQ(p, Vector3(0, 0, 0));
        EXPECT_TRUE(Log::Contains("Unexpected number of players: " + std::to_string(n), LogLevel::Error));
    }
}
