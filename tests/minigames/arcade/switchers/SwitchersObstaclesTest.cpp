// The two obstacle rings: how they line up, re-enter, score and get harder.
#include "SwitchersTestSupport.h"

using namespace switchers_test;

namespace {
struct Ring {
    const char* name;
    std::vector<Collider2D*> GameSwitchers::*obstacles;
    float firstX, direction;  // direction of travel: -1 leftwards, +1 rightwards
};
const Ring kBelow{"below", &GameSwitchers::obstaclesBelow, 2, -1};
const Ring kAbove{"above", &GameSwitchers::obstaclesAbove, -3, 1};
} // namespace

TEST(SwitchersObstacles, TheFirstRunningFrameChainsTheFloorRingFromTwoAndTheCeilingRingFromMinusThree) {
    SceneHarness h({.numPlayers = 2, .seed = 3});
    auto& g = StartRound(h);
    for (const Ring& r : {kBelow, kAbove}) {
        SCOPED_TRACE(r.name);
        const auto& ring = g.*r.obstacles;
        ASSERT_EQ(ring.size(), static_cast<size_t>(GameSwitchers::MAX_OBSTACLES));
        EXPECT_EQ(X(ring[0]), r.firstX);
        const float surfaceY = r.direction < 0 ? Y(g.ground) + 0.1f : Y(g.ceiling) - 0.1f;
        for (size_t i = 0; i < ring.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_GE(-r.direction * (X(ring[i]) - r.firstX), 0.f);  // none nearer the field than the first
            EXPECT_FLOAT_EQ(Y(ring[i]), surfaceY);
            EXPECT_FLOAT_EQ(Body(ring[i]).velocity().x, r.direction * g.obstaclesSpeed);
            if (i > 0) {
                const float gap = -r.direction * (X(ring[i]) - X(ring[i - 1]));
                EXPECT_GE(gap, g.initialMinXDistanceBtwObstacles - 1e-4f);
                EXPECT_LE(gap, g.initialMaxXDistanceBtwObstacles + 1e-4f);
            }
        }
    }
}

TEST(SwitchersObstacles, AnObstacleReentersBehindItsPredecessorButNeverNearerThanItsRingsEntry) {
    struct Case { Ring ring; float leavesAt, predecessorX; bool atEntry; };
    const std::vector<Case> cases{
        {kBelow, -2.05f, -1.2f, true}, {kBelow, -2.05f, 6, false},
        {kAbove, 3.05f, 1.5f, true}, {kAbove, 3.05f, -7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ring.name) + " " + std::to_string(c.predecessorX));
        SceneHarness h({.numPlayers = 1, .seed = 5});
        auto& g = StartRound(h);
        const auto& ring = g.*c.ring.obstacles;
        Collider2D* first = ring[0];
        const float y = Y(first);
        MoveTo(ring.back(), c.predecessorX, y);  // the ring wraps round: the last comes before the first
        MoveTo(first, c.leavesAt, y);
        const float minGap = g.minXDistanceBtwObstacles, maxGap = g.maxXDistanceBtwObstacles;
        h.Step();
        if (c.atEntry) {
            EXPECT_EQ(X(first), c.ring.firstX);
        } else {
            const float gap = -c.ring.direction * (X(first) - c.predecessorX);
            EXPECT_GE(gap, minGap - 1e-4f);
            EXPECT_LE(gap, maxGap + 1e-4f);
        }
        EXPECT_FLOAT_EQ(Y(first), y);
    }
}

TEST(SwitchersObstacles, EveryObstacleOfEitherRingThatPassesALivingSwitcherScoresOnceAlsoInTheAir) {
    // Two switchers at x = -0.15 and 0.15; one obstacle jumps from `from` to `to`.
    struct Case { Ring ring; float from, to; bool inTheAir; std::vector<int> points; };
    const std::vector<Case> cases{
        {kBelow, 0.2f, 0, false, {0, 1}},     // leftwards past the second switcher
        {kBelow, 0.2f, -0.2f, false, {1, 1}}, // past both in one frame
        {kBelow, -0.2f, 0.2f, false, {0, 0}}, // the wrong way
        {kAbove, -0.2f, 0, false, {1, 0}},    // rightwards past the first
        {kAbove, -0.2f, 0.2f, true, {1, 1}},  // past both, both of them in the air
        {kAbove, 0.2f, -0.2f, false, {0, 0}}, // the wrong way
        {kAbove, -0.15f, 0.1f, false, {0, 0}},// from the first switcher's very x: not past it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ring.name) + " " + std::to_string(c.from) + " -> " + std::to_string(c.to));
        SceneHarness h({.numPlayers = 2});
        auto& g = StartRound(h, StillObstacles);
        ASSERT_TRUE(AllLanded(h, g));
        ASSERT_FLOAT_EQ(X(LiveSwitcher(g, 0)), -0.15f);
        ASSERT_FLOAT_EQ(X(LiveSwitcher(g, 1)), 0.15f);
        if (c.inTheAir) {
            FingerOnButton(h, g, 0);
            FingerOnButton(h, g, 1);
        }
        // High above the field: only its x matters for scoring, and nothing can touch it there.
        const Collider2D* o = (g.*c.ring.obstacles)[4];
        const float y = 5;
        MoveTo(o, c.from, y);
        h.Step();
        const std::vector<int> before = g.GetScores();
        MoveTo(o, c.to, y);
        h.Step();
        if (c.inTheAir) {
            EXPECT_FALSE(g.isSwitcherOnGround[0] || g.isSwitcherOnCeiling[0]);
            EXPECT_FALSE(g.isSwitcherOnGround[1] || g.isSwitcherOnCeiling[1]);
        }
        EXPECT_EQ((std::vector<int>{g.GetScores()[0] - before[0], g.GetScores()[1] - before[1]}), c.points);
        const std::vector<int> after = g.GetScores();
        h.Step(3);
        EXPECT_EQ(g.GetScores(), after);  // once past, never again
    }
}

TEST(SwitchersObstacles, EverySecondBothRingsGetDenserAndFasterInTheirOwnDirections) {
    SceneHarness h({.numPlayers = 1});
    auto& g = StartRound(h);
    // The scene was up for more than a second before start: the first running frame already stepped.
    EXPECT_FLOAT_EQ(g.obstaclesSpeed, 1.05f);
    const float stepAt = g.timestapLastObstaclesDensityUpdate;
    ASSERT_TRUE(StepUntil(h, [&] { return g.timestapLastObstaclesDensityUpdate != stepAt; }, 70));
    EXPECT_GT(g.timestapLastObstaclesDensityUpdate - stepAt, 1.f);
    EXPECT_FLOAT_EQ(g.obstaclesSpeed, 1.05f * 1.05f);
    EXPECT_FLOAT_EQ(g.minXDistanceBtwObstacles, 0.98f);
    EXPECT_FLOAT_EQ(g.maxXDistanceBtwObstacles, 2.98f);
    for (const Collider2D* o : g.obstaclesBelow) EXPECT_FLOAT_EQ(Body(o).velocity().x, -g.obstaclesSpeed);
    for (const Collider2D* o : g.obstaclesAbove) EXPECT_FLOAT_EQ(Body(o).velocity().x, g.obstaclesSpeed);
}
