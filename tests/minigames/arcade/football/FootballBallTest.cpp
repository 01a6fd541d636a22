// The ball: its speed over a round, bounces, the way back from outside the field and the fastest
// ball against a reflector.
#include "FootballTestSupport.h"

using namespace football_test;

TEST(FootballBall, TheBallSpeedsUpByTheSecondAndBouncesAtExactlyThatSpeed) {
    SceneHarness h({.numPlayers = 2, .seed = 5});
    h.Load("GameFootball");
    GameFootball& g = h.Controller<GameFootball>();
    // Waiting for the start, the ball lies still in the centre.
    h.Step(30);
    EXPECT_EQ(Speed(BallBody(g).velocity()), 0.f);
    EXPECT_NEAR(PosOf(g.ball).x, 0, 1e-5f);
    ASSERT_TRUE(h.Press("ButtonStart"));
    EXPECT_NEAR(g.curBallSpeed, 1, 0.02f);
    const float startedAt = h.engine().time().time;
    float lowest = 1e9f, highest = 0;
    int bounces = 0;
    Vector2 last = BallBody(g).velocity();
    while (h.engine().time().time - startedAt < 60) {
        h.Step();
        const Vector2 v = BallBody(g).velocity();
        const float elapsed = h.engine().time().time - startedAt;
        ASSERT_NEAR(Speed(v), 1 + 0.01f * elapsed, 0.02f) << "after " << elapsed << " s";
        lowest = std::min(lowest, PosOf(g.ball).y);
        highest = std::max(highest, PosOf(g.ball).y);
        if ((v.x > 0) != (last.x > 0) || (v.y > 0) != (last.y > 0)) ++bounces;
        last = v;
        ASSERT_FALSE(g.IsOutsideField(PosOf(g.ball)));
    }
    EXPECT_NEAR(g.curBallSpeed, 1.6f, 0.001f);
    EXPECT_GE(bounces, 10);  // walls and gates on every side: it never sticks or slides along one
    EXPECT_LT(lowest, -0.8f);
    EXPECT_GT(highest, 0.8f);
    EXPECT_GE(Count(h.Sounds(), "football_bounce"), bounces / 2);
    EXPECT_TRUE(h.Errors().empty());
}

TEST(FootballBall, ABallThatGotPastAWallComesBackToTheCentreKeepingItsVelocity) {
    SceneHarness h({.numPlayers = 3});
    GameFootball& g = StartRound(h);
    Throw(g, {1.6f, 0.3f}, {0.6f, -0.8f});
    h.Step();
    EXPECT_NEAR(PosOf(g.ball).x, 0, 0.05f);
    EXPECT_NEAR(PosOf(g.ball).y, 0, 0.05f);
    EXPECT_NEAR(BallBody(g).velocity().x, 0.6f, 0.01f);
    EXPECT_NEAR(BallBody(g).velocity().y, -0.8f, 0.01f);
}

// At 90 units a second the ball moves 1.8 units a step, far more than the reflector is thick.
TEST(FootballBall, EvenTheFastestBallBouncesOffAReflectorInsteadOfPassingThrough) {
    for (const float speed : {5.f, 40.f, 90.f}) {
        SCOPED_TRACE(speed);
        SceneHarness h({.numPlayers = 2});
        GameFootball& g = StartRound(h);
        PutReflector(h, g, 0, {0, -0.6f});
        Throw(g, {0, 0.9f}, {0, -speed});
        g.increaseBallSpeedByPerSec = 0;
        ASSERT_TRUE(StepUntil(h, [&] { return BallBody(g).velocity().y > 0; }, 60));
        EXPECT_GT(PosOf(g.ball).y, -0.6f);
        EXPECT_EQ(g.lastPlayerKickingBall, 0);
    }
}
