// Floaters through the real scene: the line and how it is laid out, what takes a pair out, scoring
// and whole rounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "minigames/arcade/floaters/GameFloaters.h"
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
Vector2 Centre(const Component* c) { return {X(c), Y(c)}; }
// The component is dereferenced unchecked, so it has to exist on the object.
Rigidbody2D& Body(const Component* c) { return *c->object()->GetComponent<Rigidbody2D>(); }
void MoveTo(const Component* c, float x, float y) { c->object()->SetPosition({x, y, 0}); }
int Count(const std::vector<std::string>& sounds, const std::string& name) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
}
// Looks at the upper floater only. That the lower one goes with it is checked separately where
// pairs die.
bool Alive(const GameFloaters& g, int p) { return g.upperFloaters[static_cast<size_t>(p)] != nullptr; }
size_t At(int i) { return static_cast<size_t>(i); }
// Compares each coordinate on its own, so the tolerance is per axis and not a distance.
void ExpectNear(Vector2 a, Vector2 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}
// Where a segment's end is now: laid out, then slid with the line.
Vector2 ActualEnd(const GameFloaters::Line& l) { return l.end + Centre(l.collider) - (l.start + l.end) / 2; }

// Pairs that hang where they were made, and a line that hardly moves unless a test moves it.
void Hover(GameFloaters& g) {
    // Without gravity a pair stays at the height a test puts it, so a contact comes from the
    // test's own move and not from sinking onto the line.
    g.gravity = 0;
    g.lineSpeed = 0.0001f;
}

// Settings changed in the callback are in place before the start button is pressed. The reference
// stays valid only as long as the scene in `h`.
GameFloaters& StartRound(SceneHarness& h, const std::function<void(GameFloaters&)>& beforeStart = {}) {
    h.Load("GameFloaters");
    GameFloaters& g = h.Controller<GameFloaters>();
    if (beforeStart) beforeStart(g);
    EXPECT_TRUE(h.Press("ButtonStart"));
    return g;
}

// Holds the finger down for one frame and lifts it after the step, so the call itself advances the
// game by one frame.
void Tap(SceneHarness& h, const GameFloaters& g, int p) {
    const Vector2 at = h.WorldToScreen(g.flapButtons[At(p)]->object()->position());
    h.FingerDown(at, 10 + p);
    h.Step();
    h.FingerUp(at, 10 + p);
}
} // namespace

TEST(Floaters, TheLineStartsFlatFromTheLeftAndContinuesUnbrokenWithinItsSlopeAndLengthLimits) {
    SceneHarness h({.numPlayers = 2, .seed = 4});
    h.Load("GameFloaters");
    auto& g = h.Controller<GameFloaters>();
    h.StepSeconds(2);  // the start dialog up: nothing moves, nobody scores
    ASSERT_EQ(g.lines.size(), static_cast<size_t>(GameFloaters::MAX_LINES));
    for (int i = 0; i < GameFloaters::MAX_LINES; ++i) {
        SCOPED_TRACE(i);
        const GameFloaters::Line& l = g.lines[At(i)];
        if (i < g.numHorizLinesAtStart) {
            // The flat segments are laid end to end at full length: segment 0 starts at x = -2,
            // segment 1 one maximum length further right, and so on.
            ExpectNear(l.start, {g.maxLineLength * static_cast<float>(i) - 2, 0});
            EXPECT_EQ(l.angle, 0.f);
        } else {
            // Every later segment begins where the one before it ends, which keeps the line free
            // of gaps.
            ExpectNear(l.start, g.lines[At(i - 1)].end);
            EXPECT_LE(std::fabs(l.angle), g.maxLineAngle);
            EXPECT_GE(l.length, g.minLineLength);
            EXPECT_LE(l.length, g.maxLineLength);
        }
        // Drawn and hit where it was laid out.
        ExpectNear(Centre(l.collider), (l.start + l.end) / 2);
        EXPECT_NEAR(l.collider->object()->rotation(), l.angle, 1e-3f);
        // A tilted segment covers only the cosine of its angle in width: at 45 degrees and length
        // 0.5 that is about 0.35. The wider tolerance leaves room for the thickness of the tilted
        // shape.
        EXPECT_NEAR(l.collider->bounds().width, std::fabs(std::cos(l.angle * 3.14159265f / 180)) * l.length, 0.05f);
        // The previous position has to start out equal to the current one, or the first comparison
        // could take the laying out for a movement past a pair.
        EXPECT_EQ(l.xPosInPrevUpdate, Centre(l.collider).x);
        EXPECT_EQ(Body(l.collider).velocity(), Vector2(0, 0));
    }
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 0}));

    // Sliding, each segment that leaves at the left is appended to the line's moving right end.
    ASSERT_TRUE(h.Press("ButtonStart"));
    g.gravity = 0;
    for (int frame = 0; frame < 60 * 6; ++frame) {
        // `start` keeps the laid-out position while sliding moves only the collider. A changed
        // `start` therefore marks a segment that was laid anew in this frame.
        std::vector<Vector2> before;
        for (const auto& l : g.lines) before.push_back(l.start);
        h.Step();
        for (int i = 0; i < GameFloaters::MAX_LINES; ++i) {
            const auto& l = g.lines[At(i)];
            if (l.start.x == before[At(i)].x) continue;
            SCOPED_TRACE(i);
            // Adding MAX_LINES before taking the remainder keeps the index from going negative:
            // for segment 0 of 12, (0 + 12 - 1) % 12 gives 11.
            const auto& predecessor = g.lines[At((i + GameFloaters::MAX_LINES - 1) % GameFloaters::MAX_LINES)];
            ExpectNear(l.start, ActualEnd(predecessor), 0.02f);  // one frame of sliding at most
            // The appended segment has to lie on the right, not where it left the field.
            EXPECT_GT(Centre(l.collider).x, 1.f);
        }
    }
}

TEST(Floaters, BeyondItsBandTheLineTurnsBackTowardsTheMiddle) {
    // The predecessor of segment 0 (segment 11) is made to end at `startY`; segment 0 then leaves at
    // the left and is appended there, many times over.
    struct Case { float startY, minAngle, maxAngle; };
    // Starting at -0.7 the line may only rise, at 0.9 it may only fall, and at 0.1 both directions
    // are allowed. The limits of 45 degrees are written out and have to agree with the game's
    // maximum angle.
    const std::vector<Case> cases{{-0.7f, 0, 45}, {0.9f, -45, 0}, {0.1f, -45, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startY);
        SceneHarness h({.numPlayers = 1, .seed = 6});
        auto& g = StartRound(h, Hover);
        bool sawBothSigns = false, sawSign = false;
        // Angles are random, so a single segment proves little. Forty tries make it very likely
        // that both signs appear where both are allowed.
        for (int k = 0; k < 40; ++k) {
            GameFloaters::Line& last = g.lines.back();
            // The collider is put at 2.25, midway between 2 and 2.5, so the segment counts as not
            // having slid and its actual end is exactly 2.5. Moving only `start` and `end` would
            // shift the point where segment 0 is appended.
            last.start = {2, c.startY};
            last.end = {2.5f, c.startY};
            MoveTo(last.collider, 2.25f, c.startY);
            MoveTo(g.lines[0].collider, -2.5f, 0);
            h.Step();
            const float angle = g.lines[0].angle;
            ExpectNear(g.lines[0].start, {2.5f, c.startY}, 1e-3f);
            EXPECT_GE(angle, c.minAngle);
            EXPECT_LE(angle, c.maxAngle);
            // A clearly positive angle has to come first and a clearly negative one after it. In
            // the sequence -20, 30, -10 the flag turns true at the third angle. Angles within one
            // degree of flat count for neither sign.
            sawSign = sawSign || angle > 1;
            sawBothSigns = sawBothSigns || (sawSign && angle < -1);
        }
        // True is expected only for the middle case, whose range reaches from -45 to 45. The outer
        // cases must never show both signs.
        EXPECT_EQ(sawBothSigns, c.minAngle < 0 && c.maxAngle > 0);
    }
}

TEST(Floaters, TouchingTheLineOrALimitTakesOutTheWholePairButFloatersAndButtonsDoNot) {
    struct Case { const char* what; std::function<void(const GameFloaters&)> move; bool dies; };
    // Both floaters are moved together, because one left behind could make a contact of its own.
    auto bothAt = [](const GameFloaters& g, Vector2 upper, Vector2 lower) {
        MoveTo(g.upperFloaters[0], upper.x, upper.y);
        MoveTo(g.lowerFloaters[0], lower.x, lower.y);
    };
    // At x = -1.5 the line is still in its flat part at y = 0. In the first two cases one floater
    // is 0.02 from it while the other is 0.45 away, so each floater is tested alone.
    const std::vector<Case> cases{
        {"upper on the line", [&](const GameFloaters& g) { bothAt(g, {-1.5f, 0.02f}, {-1.5f, -0.45f}); }, true},
        {"lower on the line", [&](const GameFloaters& g) { bothAt(g, {-1.5f, 0.45f}, {-1.5f, -0.02f}); }, true},
        // Both report a contact in the same step: the pair dies once.
        {"both on the line", [&](const GameFloaters& g) { bothAt(g, {-1.5f, 0.02f}, {-1.5f, -0.02f}); }, true},
        {"lower on the bottom limit", [&](const GameFloaters& g) { bothAt(g, {-1.5f, -1.3f}, {-1.5f, -1.74f}); }, true},
        {"on the other pair", [&](const GameFloaters& g) {
             bothAt(g, Centre(g.upperFloaters[1]), Centre(g.lowerFloaters[1]));
         }, false},
        {"on a button", [&](const GameFloaters& g) {
             const Vector3 b = g.flapButtons[1]->object()->position();
             bothAt(g, {b.x, b.y + 0.5f}, {b.x, b.y});
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneHarness h({.numPlayers = 2});
        auto& g = StartRound(h, Hover);
        h.ClearSounds();
        c.move(g);
        h.Step(3);
        EXPECT_EQ(!Alive(g, 0), c.dies);
        // Both slots have to be emptied together, whichever floater made the contact.
        EXPECT_EQ(g.lowerFloaters[0] == nullptr, c.dies);
        EXPECT_TRUE(Alive(g, 1));
        EXPECT_EQ(Count(h.Sounds(), "floaters_death"), c.dies ? 1 : 0);
        EXPECT_EQ(g.flapButtons[0]->object()->activeSelf(), !c.dies);
        // The second pair is untouched and keeps the round running.
        EXPECT_EQ(g.GetGameState(), RUNNING);
    }
}

TEST(Floaters, TheLastPairTouchingTheLineWithBothFloatersEndsTheRoundOnce) {
    SceneHarness h({.numPlayers = 1});
    auto& g = StartRound(h, Hover);
    h.ClearSounds();
    MoveTo(g.upperFloaters[0], -1.5f, 0.02f);
    MoveTo(g.lowerFloaters[0], -1.5f, -0.02f);
    h.Step(3);
    EXPECT_EQ(g.GetGameState(), ENDED);
    // Both floaters touch the line, yet one death sound, one end sound and one log entry are
    // expected. Handling the second contact again would raise a count.
    EXPECT_EQ(Count(h.Sounds(), "floaters_death"), 1);
    EXPECT_EQ(Count(h.Sounds(), "round_end"), 1);
    EXPECT_EQ(h.LogCount("mylog EndRound"), 1);
    // The line's speed was only 0.0001, so the comparison has to be exact to show that it really
    // stopped.
    for (const auto& l : g.lines) EXPECT_EQ(Body(l.collider).velocity(), Vector2(0, 0));
}

TEST(Floaters, EverySegmentThatPassesALivingPairScoresOnceAlsoSeveralInOneFrame) {
    SceneHarness h({.numPlayers = 2});
    auto& g = StartRound(h, Hover);
    const float x0 = X(g.upperFloaters[0]), x1 = X(g.upperFloaters[1]);
    // The numbers below rely on this order: a segment sliding left passes the second pair before
    // the first.
    ASSERT_LT(x0, x1);
    // Segments far above the pairs, moved past them by hand: 5 and 6 past both in one frame, 7
    // past the second only.
    for (int i : {5, 6, 7}) MoveTo(g.lines[At(i)].collider, x1 + 0.05f, 5 + static_cast<float>(i));
    h.Step();
    ASSERT_EQ(g.GetScores(), (std::vector<int>{0, 0}));
    MoveTo(g.lines[5].collider, x0 - 0.05f, 10);
    MoveTo(g.lines[6].collider, x0 - 0.05f, 11);
    MoveTo(g.lines[7].collider, x1 - 0.02f, 12);
    h.Step();
    // Segments 5 and 6 give both pairs two points, and segment 7, stopping between the pairs,
    // gives the second pair one more: 2 and 3.
    EXPECT_EQ(g.GetScores(), (std::vector<int>{2, 3}));
    h.Step(3);
    EXPECT_EQ(g.GetScores(), (std::vector<int>{2, 3}));  // once past, never again
}

TEST(Floaters, AFlapLiftsBothFloatersOfThePairAndADeadPairsButtonIsGone) {
    SceneHarness h({.numPlayers = 2});
    // Gravity keeps its normal value here, since the pairs have to sink.
    auto& g = StartRound(h, [](GameFloaters& g) { g.lineSpeed = 0.0001f; });
    EXPECT_FLOAT_EQ(Body(g.upperFloaters[1]).gravityScale(), g.gravity);
    // Lets both pairs gain some falling speed, so the flap has to replace it rather than start
    // from rest.
    h.Step(10);
    Tap(h, g, 1);
    EXPECT_FLOAT_EQ(Body(g.upperFloaters[1]).velocity().y, g.ySpeedAfterFlap);
    EXPECT_FLOAT_EQ(Body(g.lowerFloaters[1]).velocity().y, g.ySpeedAfterFlap);
    EXPECT_LT(Body(g.upperFloaters[0]).velocity().y, 0.f);
    EXPECT_NEAR(Y(g.upperFloaters[1]) - Y(g.lowerFloaters[1]), 0.9f, 1e-4f);  // the pair moves as one
    // Player 1's pair sinks onto the line; its button goes with it, and a tap there does nothing.
    ASSERT_TRUE([&] {
        for (int i = 0; i < 120 && Alive(g, 0); ++i) h.Step();
        return !Alive(g, 0);
    }());
    EXPECT_FALSE(g.flapButtons[0]->object()->activeSelf());
    // The button object still exists and has a position, it is merely inactive. The tap must
    // neither bring the pair back nor fail on its empty slots.
    h.TapWorld(g.flapButtons[0]->object()->position());
    h.Step();
    EXPECT_FALSE(Alive(g, 0));
}

TEST(Floaters, OnePlayerFollowsTheLineForAFewSegmentsThenTouchesItAndSetsABestScore) {
    SceneHarness h({.numPlayers = 1, .seed = 11});
    auto& g = StartRound(h);
    // A simple player: flaps whenever the pair's middle sinks below the line under it, until four
    // segments have passed.
    for (int frame = 0; frame < 60 * 40 && g.GetGameState() == RUNNING; ++frame) {
        bool flap = false;
        // From four points on there are no more flaps, so the pair sinks onto the line and the
        // round ends.
        if (Alive(g, 0) && g.GetScores()[0] < 4) {
            const float x = X(g.upperFloaters[0]);
            // Stays 0 if no segment spans the point looked at.
            float lineY = 0;
            for (const auto& l : g.lines) {
                // `start` is shifted by the distance the collider has slid, just as ActualEnd does
                // for the other end.
                const Vector2 s = l.start + Centre(l.collider) - (l.start + l.end) / 2, e = ActualEnd(l);
                // Takes the line's height 0.1 ahead of the pair, so the flap comes early enough on
                // a rising slope. Between (-1.6, 0) and (-1.2, 0.2), the point x = -1.4 gives 0 +
                // 0.2 * 0.2 / 0.4 = 0.1. The slope limits keep a segment from being vertical, so
                // the divisor is not zero.
                if (s.x <= x + 0.1f && e.x >= x + 0.1f) lineY = s.y + (e.y - s.y) * (x + 0.1f - s.x) / (e.x - s.x);
            }
            const float middle = (Y(g.upperFloaters[0]) + Y(g.lowerFloaters[0])) / 2;
            flap = middle < lineY;
        }
        // Tap contains its own step, so both branches take one frame.
        if (flap) Tap(h, g, 0); else h.Step();
    }
    ASSERT_EQ(g.GetGameState(), ENDED);
    const int score = g.GetScores()[0];
    // Further segments may pass while the pair is sinking, so four is a lower bound.
    EXPECT_GE(score, 4);
    EXPECT_EQ(Count(h.Sounds(), "floaters_death"), 1);
    EXPECT_EQ(h.TextOf("RoundEndMessage"),
              Localization::ReplacePlaceholder(Localization::Translate("NEW_HIGHSCORE"), "$HIGHSCORE",
                                               std::to_string(score)));
    EXPECT_EQ(SharedPreferences::GetInt("highscore_1_player_GameFloaters", 0), score);

    // The next round lays the line out afresh and brings the pair back.
    ASSERT_TRUE(h.Press("ButtonRestart"));
    ASSERT_TRUE(Alive(g, 0));
    EXPECT_TRUE(g.flapButtons[0]->object()->activeSelf());
    // The line had slid during the round, so a first segment starting at x = -2 again shows a
    // fresh layout.
    ExpectNear(g.lines[0].start, {-2, 0});
    EXPECT_FLOAT_EQ(Y(g.upperFloaters[0]), g.upperFloaterYPosAtStart);
}

TEST(Floaters, AnUnexpectedPlayerCountLeavesEveryButtonAtTheOrigin) {
    // The function is called without a scene. For 0 the result is empty, so only its size and the
    // logged error are tested. For 7 every position is compared.
    for (int n : {0, 7}) {
        QuietLog quiet;
        const auto positions = GameFloaters::CalculateFlapButtonsPositons(n);
        EXPECT_EQ(positions.size(), static_cast<size_t>(n));
        for (Vector3 p : positions) EXPECT_EQ(p, Vector3(0, 0, 0));
        EXPECT_TRUE(Log::Contains("Unexpected number of players: " + std::to_string(n), LogLevel::Error));
    }
}
