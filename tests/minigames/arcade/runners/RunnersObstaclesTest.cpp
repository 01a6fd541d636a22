// The obstacle ring: how it lines up, loops, scores and gets harder.
#include <algorithm>

#include "RunnersTestSupport.h"

using namespace runners_test;

namespace {
// The collider's centre plus half its height; obstacles moved here are at ground level, well below
// the hovering runners.
float GroundTop(const GameRunners& g) { return Y(g.ground) + g.ground->bounds().height / 2; }
} // namespace

// Only the first obstacle has a fixed place, exactly x = 2. Each later one is set relative to its
// predecessor, at a random distance between the two gap limits, and all move left at one shared
// speed.
TEST(RunnersObstacles, TheFirstRunningFrameChainsTheRingFromXTwo) {
    SceneHarness h({.numPlayers = 2, .seed = 3});
    auto& g = StartRound(h);
    ASSERT_EQ(g.obstacles.size(), static_cast<size_t>(GameRunners::MAX_OBSTACLES));
    EXPECT_EQ(X(g.obstacles[0]), 2.f);
    for (size_t i = 0; i < g.obstacles.size(); ++i) {
        SCOPED_TRACE(i);
        const Collider2D* o = g.obstacles[i];
        EXPECT_GE(X(o), 2.f);
        EXPECT_FLOAT_EQ(Y(o), Y(g.ground) + 0.1f);
        EXPECT_FLOAT_EQ(Body(o).velocity().x, -g.obstaclesSpeed);
        EXPECT_EQ(Body(o).velocity().y, 0.f);
        if (i > 0) {
            const float gap = X(o) - X(g.obstacles[i - 1]);
            // The gaps are held against the initial limits, not the working ones, which may
            // already have shrunk by 0.01 in this same frame.
            EXPECT_GE(gap, g.initialMinXDistanceBtwObstacles - 1e-4f);
            EXPECT_LE(gap, g.initialMaxXDistanceBtwObstacles + 1e-4f);
        }
    }
}

TEST(RunnersObstacles, AnObstacleLeavingAtTheLeftReentersBehindItsPredecessorButNeverBeforeXTwo) {
    struct Case { float predecessorX; bool atEntry; };
    // With the predecessor at -1.2, a gap added to it still falls short of 2, so the entry line
    // wins. With the predecessor at 6 the sum is beyond 2 and the gap decides.
    for (Case c : {Case{-1.2f, true}, Case{6, false}}) {
        SCOPED_TRACE(c.predecessorX);
        SceneHarness h({.numPlayers = 1, .seed = 5});
        auto& g = StartRound(h);
        Collider2D* first = g.obstacles[0];
        Collider2D* predecessor = g.obstacles[GameRunners::MAX_OBSTACLES - 1];  // the ring wraps round
        MoveTo(predecessor, c.predecessorX, Y(first));
        MoveTo(first, -2.05f, Y(first));
        // Taken before the step, because that step may itself tighten the limits.
        const float minGap = g.minXDistanceBtwObstacles, maxGap = g.maxXDistanceBtwObstacles;
        h.Step();
        if (c.atEntry) {
            EXPECT_EQ(X(first), 2.f);
        } else {
            EXPECT_GE(X(first) - X(predecessor), minGap - 1e-4f);
            EXPECT_LE(X(first) - X(predecessor), maxGap + 1e-4f);
        }
        EXPECT_FLOAT_EQ(Y(first), Y(g.ground) + 0.1f);
        EXPECT_FLOAT_EQ(Body(first).velocity().x, -g.obstaclesSpeed);
    }
}

// A runner scores when the obstacle was to its right in the last frame and is to its left in this
// one. From -1.3 to -1.5 only -1.35 is crossed; from -1.3 to -1.9 it is -1.65 as well. Ending at
// -2.1 is beyond the exit at -2, and the obstacle is re-placed without giving points.
TEST(RunnersObstacles, AnObstacleScoresForEveryLivingRunnerItCrossesLeftwardsInAFrame) {
    // Two runners hovering at x = -1.65 and -1.35; one obstacle jumps from `from` to `to`.
    struct Case { float from, to; std::vector<int> points; };
    const std::vector<Case> cases{
        {-1.3f, -1.5f, {0, 1}},  // past the second runner only
        {-1.3f, -1.9f, {1, 1}},  // past both in one frame
        {-1.3f, -2.1f, {0, 0}},  // past both, but re-placed in that frame
        {-1.5f, -1.2f, {0, 0}},  // rightwards
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        SceneHarness h({.numPlayers = 2});
        auto& g = StartRound(h, Hover);
        ASSERT_FLOAT_EQ(X(LiveRunner(g, 0)), -1.65f);
        ASSERT_FLOAT_EQ(X(LiveRunner(g, 1)), -1.35f);
        const Collider2D* o = g.obstacles[3];
        MoveTo(o, c.from, GroundTop(g));
        // This step lets the game see the obstacle at its starting point. Without it the jump
        // would be measured from its old place in the ring. The scores are read afterwards, so
        // only the second move counts.
        h.Step();
        const std::vector<int> before = g.GetScores();
        MoveTo(o, c.to, GroundTop(g));
        h.ClearSounds();
        h.Step();
        const std::vector<int> points{g.GetScores()[0] - before[0], g.GetScores()[1] - before[1]};
        EXPECT_EQ(points, c.points);
        // One sound per point and no others, so two runners passed in one frame give two sounds.
        EXPECT_EQ(static_cast<int>(h.Sounds().size()), c.points[0] + c.points[1]);
        const std::vector<int> after = g.GetScores();
        // In the rightwards case the obstacle heads left again from -1.2. Five steps are too few
        // to reach the runner at -1.35; many more would score and break this check.
        h.Step(5);
        EXPECT_EQ(g.GetScores(), after);  // once past, never again
    }
}

TEST(RunnersObstacles, EverySecondTheRingGetsDenserAndFasterUpToItsLimits) {
    SceneHarness h({.numPlayers = 1});
    auto& g = StartRound(h, Hover);
    // The scene was up for more than a second before start was pressed: the first running frame
    // already stepped once.
    EXPECT_FLOAT_EQ(g.obstaclesSpeed, g.initialObstaclesSpeed * 1.05f);
    int steps = 0, rises = 0;
    float lastStepAt = g.timestapLastObstaclesDensityUpdate;
    for (int frame = 0; frame < 60 * 35; ++frame) {
        const float minGap = g.minXDistanceBtwObstacles, maxGap = g.maxXDistanceBtwObstacles, speed = g.obstaclesSpeed;
        h.Step();
        // A changed timestamp is the sign that a step took place in this frame; in all other
        // frames the minimum gap must stay as it was.
        if (g.timestapLastObstaclesDensityUpdate == lastStepAt) {
            EXPECT_EQ(g.minXDistanceBtwObstacles, minGap);
            continue;
        }
        SCOPED_TRACE(steps);
        ++steps;
        const float now = h.engine().time().time;
        EXPECT_EQ(g.timestapLastObstaclesDensityUpdate, now);
        if (steps > 1) {
            // A step comes in the first frame more than a second after the last one, so the
            // interval exceeds 1 s by up to about a frame.
            EXPECT_GT(now - lastStepAt, 1.f);
            EXPECT_LT(now - lastStepAt, 1.f + 1.5f * SceneHarness::kFrame);
        }
        lastStepAt = now;
        // Both gaps shrink by a fixed 0.01 down to floors of 0.1 and 1, while the speed grows by 5
        // percent of its current value up to 4. The new speed must also reach the obstacles
        // already on their way, not just those that re-enter.
        EXPECT_FLOAT_EQ(g.minXDistanceBtwObstacles, std::max(0.1f, minGap - 0.01f));
        EXPECT_FLOAT_EQ(g.maxXDistanceBtwObstacles, std::max(1.f, maxGap - 0.01f));
        EXPECT_FLOAT_EQ(g.obstaclesSpeed, std::min(4.f, speed * 1.05f));
        // Adds 1 only when the speed really went up. Steps go on after the ceiling is reached, so
        // rises stops growing while steps does not.
        rises += g.obstaclesSpeed > speed;
        for (const Collider2D* o : g.obstacles) EXPECT_FLOAT_EQ(Body(o).velocity().x, -g.obstaclesSpeed);
    }
    EXPECT_EQ(rises, 28);  // 1.05^29 passes the ceiling of 4, and the first rise came at the start
    EXPECT_GE(steps, 33);
    EXPECT_EQ(g.obstaclesSpeed, 4.f);

    // The step time is never reset: after a pause, a new round's first running frame already steps.
    HitRunner(h, g, 0, 0);
    ASSERT_EQ(g.GetGameState(), ENDED);
    // More than a second passes with no round running, so the next step is already due when the
    // new round starts. The limits and the speed are first reset to their initial values and then
    // changed once, which gives the initial gaps less 0.01.
    h.StepSeconds(1.2f);
    ASSERT_TRUE(h.Press("ButtonRestart"));
    ASSERT_TRUE(h.Press("ButtonStart"));
    EXPECT_FLOAT_EQ(g.minXDistanceBtwObstacles, g.initialMinXDistanceBtwObstacles - 0.01f);
    EXPECT_FLOAT_EQ(g.maxXDistanceBtwObstacles, g.initialMaxXDistanceBtwObstacles - 0.01f);
    EXPECT_FLOAT_EQ(g.obstaclesSpeed, g.initialObstaclesSpeed * 1.05f);
    EXPECT_FLOAT_EQ(Body(g.obstacles[5]).velocity().x, -g.obstaclesSpeed);
}
