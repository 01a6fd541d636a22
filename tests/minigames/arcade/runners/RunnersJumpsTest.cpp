// Jumping from the ground and in the air, and landing.
#include "RunnersTestSupport.h"

using namespace runners_test;

// The ground jump gives a speed of 5 and each air jump one less than the one before, with 0 as the
// floor: the sixth would be 5 - 6 = -1 and gives 0 instead. A jump replaces the vertical speed
// rather than adding to it, so the gravity of the step between two taps does not show in the
// values.
TEST(RunnersJumps, AGroundJumpIsFollowedByWeakerAirJumpsThatNeverPushDown) {
    SceneHarness h({.numPlayers = 1});
    auto& g = StartRound(h);
    // The runner must have landed first, or the opening tap would count as an air jump and the
    // whole series would shift by one.
    ASSERT_TRUE(StepUntil(h, [&] { return g.isRunnerOnGround[0]; }, 120));
    h.ClearSounds();
    const std::vector<float> upwardSpeeds{5, 4, 3, 2, 1, 0, 0};
    for (size_t k = 0; k < upwardSpeeds.size(); ++k) {
        SCOPED_TRACE(k);
        FingerOnButton(h, g, 0);
        const Rigidbody2D& body = Body(LiveRunner(g, 0));
        EXPECT_EQ(body.velocity().x, 0.f);
        EXPECT_FLOAT_EQ(body.velocity().y, upwardSpeeds[k]);
        EXPECT_EQ(body.gravityScale(), 1.f);
        EXPECT_FALSE(g.isRunnerOnGround[0]);
        // The ground jump at k = 0 is not counted, so after tap k the counter equals k. Seven taps
        // thus make one ground sound and six air sounds.
        EXPECT_EQ(g.numMidAirJumpsPerformedByRunner[0], static_cast<int>(k));
        h.Step();
    }
    const auto sounds = h.Sounds();
    EXPECT_EQ(Count(sounds, "runners_jump"), 1);
    EXPECT_EQ(Count(sounds, "runners_mid_air_jump"), 6);
}

TEST(RunnersJumps, ATapWhileFallingIntoARoundIsAnAirJumpUnlessTheRunnerLandedInTheLastRound) {
    SceneHarness h({.numPlayers = 1});
    auto& g = StartRound(h, [](GameRunners& game) { game.gravity = 0.5f; });
    struct Expected { float upwardSpeed, gravityScale; const char* sound; };
    // Three steps give the runner a downward speed, which proves it is in the air whatever
    // isRunnerOnGround says. The flag alone decides the kind of jump: an air jump leaves the
    // gravity scale at 0.5, a ground jump sets it to 1.
    auto tapWhileFalling = [&](Expected e) {
        h.Step(3);
        ASSERT_LT(Body(LiveRunner(g, 0)).velocity().y, 0.f);
        h.ClearSounds();
        FingerOnButton(h, g, 0);
        EXPECT_FLOAT_EQ(Body(LiveRunner(g, 0)).velocity().y, e.upwardSpeed);
        EXPECT_EQ(Body(LiveRunner(g, 0)).gravityScale(), e.gravityScale);
        EXPECT_EQ(h.Sounds(), std::vector<std::string>{e.sound});
    };
    tapWhileFalling({4, 0.5f, "runners_mid_air_jump"});  // gravity as the round gave it

    // Landing sets the flag, and hitting the only runner ends the round before any jump clears it.
    // That order is what carries the flag into the next round.
    ASSERT_TRUE(StepUntil(h, [&] { return g.isRunnerOnGround[0]; }));
    HitRunner(h, g, 0, 0);
    ASSERT_EQ(g.GetGameState(), ENDED);
    ASSERT_TRUE(h.Press("ButtonRestart"));
    ASSERT_TRUE(h.Press("ButtonStart"));
    EXPECT_TRUE(g.isRunnerOnGround[0]);  // left over from the round before
    tapWhileFalling({5, 1, "runners_jump"});
}

TEST(RunnersJumps, LandingRestsTheRunnerOnTheGroundsTopEdgeHoweverDeepItSank) {
    struct Case { float startY, downwardSpeed; };
    // The faster falls sink deeper into the ground before the contact is handled, and the last
    // case starts at y = -0.9 without any speed. All must end at the same height.
    for (Case c : {Case{0, 1}, Case{0, 8}, Case{0, 20}, Case{-0.9f, 0}}) {
        SCOPED_TRACE(std::to_string(c.startY) + " at " + std::to_string(c.downwardSpeed));
        SceneHarness h({.numPlayers = 1});
        auto& g = StartRound(h, Hover);
        const Collider2D* runner = LiveRunner(g, 0);
        MoveTo(runner, X(runner), c.startY);
        Body(runner).SetVelocity({0, -c.downwardSpeed});
        h.ClearSounds();
        ASSERT_TRUE(StepUntil(h, [&] { return g.isRunnerOnGround[0]; }, 120));
        ASSERT_EQ(LiveRunner(g, 0), runner);
        EXPECT_FLOAT_EQ(Y(runner), RestingY(g, runner));
        EXPECT_FLOAT_EQ(X(runner), -1.65f);
        EXPECT_EQ(Body(runner).velocity().y, 0.f);
        // Without gravity the resting runner has nothing to pull it back into the ground; the 30
        // steps below confirm that it does not drift.
        EXPECT_EQ(Body(runner).gravityScale(), 0.f);
        EXPECT_EQ(g.numMidAirJumpsPerformedByRunner[0], 0);
        EXPECT_EQ(h.Sounds(), std::vector<std::string>{"runners_landing"});
        h.Step(30);
        ASSERT_EQ(LiveRunner(g, 0), runner);
        EXPECT_FLOAT_EQ(Y(runner), RestingY(g, runner));  // and stays there
    }
}

TEST(RunnersJumps, ContactsOfAColliderThatIsNoRunnerChangeNothingButTheGroundStillSounds) {
    // Such contacts come from a runner destroyed earlier in the same step; an obstacle stands in.
    struct Case { bool withGround; std::vector<std::string> sounds; };
    for (const Case& c : {Case{true, {"runners_landing"}}, Case{false, {}}}) {
        SCOPED_TRACE(c.withGround);
        SceneHarness h({.numPlayers = 1});
        auto& g = StartRound(h, Hover);
        Collider2D* stranger = g.obstacles[2];
        const float y = Y(stranger);
        h.ClearSounds();
        // The handler is called directly and no step is run, so the height can be compared
        // exactly: any change would come from the handler and not from physics.
        g.OnRunnerEnteredCollisionWith(stranger, c.withGround ? g.ground : g.obstacles[3]);
        EXPECT_EQ(h.Sounds(), c.sounds);
        EXPECT_EQ(Y(stranger), y);
        EXPECT_FALSE(g.isRunnerOnGround[0]);
        EXPECT_EQ(g.GetGameState(), RUNNING);
        EXPECT_FALSE(stranger->object()->isDestroyed());
    }
}
