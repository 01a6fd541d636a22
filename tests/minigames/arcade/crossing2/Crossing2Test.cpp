// Crossing with lanes through the real scene: riding the lane one hops onto,
// alternating directions, pedestrians that do not harm each other, the road's
// sides, and a round end that stops everything.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "minigames/arcade/crossing2/GameCrossing2.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/SceneHarness.h"

namespace {
size_t At(int i) { return static_cast<size_t>(i); }
float X(const Component* c) { return c->object()->position().x; }
float Y(const Component* c) { return c->object()->position().y; }
float Vx(const Component* c) { return c->object()->GetComponent<Rigidbody2D>()->velocity().x; }
int Count(const std::vector<std::string>& v, const std::string& s) {
    return static_cast<int>(std::count(v.begin(), v.end(), s));
}

bool Variant(const char* name, std::function<void(GameCrossing2&)> tweak) {
    return SceneRegistry::Add(name, [tweak = std::move(tweak)](Scene& s) {
        (*SceneRegistry::Find("GameCrossing2"))(s);
        tweak(*s.FindComponent<GameCrossing2>());
    });
}
const bool kVariants = Variant("Crossing2Busy", [](GameCrossing2& g) { g.propabilityOfEmptyLane = 0; }) &&
                       Variant("Crossing2Quiet", [](GameCrossing2& g) { g.propabilityOfEmptyLane = 1; });

GameCrossing2& Start(SceneHarness& h, const std::string& scene) {
    h.Load(scene);
    auto& g = h.Controller<GameCrossing2>();
    EXPECT_TRUE(h.Press("ButtonStart"));
    return g;
}
void Hop(SceneHarness& h, const GameCrossing2& g, int p) {
    h.TapWorld(g.moveButtons.buttons()[At(p)]->object()->position(), 10 + p);
    h.Step();
}
// The car of `lane` nearest x.
const Collider2D* NearestCar(const GameCrossing2& g, int lane, float x) {
    const Collider2D* best = nullptr;
    for (const Collider2D* c : g.lanes.carsOnLanes[At(lane)])
        if (!best || std::abs(X(c) - x) < std::abs(X(best) - x))
            best = c;
    return best;
}
}  // namespace

// The first hop puts a pedestrian on lane 0, the next on lane 1: each time it
// takes that lane's speed and keeps its distance to the cars around it; on an
// empty lane it stands.
TEST(Crossing2, APedestrianRidesTheLaneItHoppedOntoAlongWithItsCars) {
    {
        SceneHarness h({.numPlayers = 1, .seed = 6});
        auto& g = Start(h, "Crossing2Busy");
        EXPECT_EQ(g.lanesOfPedestrians, std::vector<int>{-1});
        // Wait for a moment with no car near where the pedestrian would land on
        // lane 0, then on lane 1.
        for (int lane = 0; lane < 2; ++lane) {
            const Collider2D* ped = g.pedestrians[0];
            ASSERT_NE(ped, nullptr);
            for (int i = 0; i < 600 && std::abs(X(NearestCar(g, lane, X(ped))) - X(ped)) < 0.5f; ++i)
                h.Step();
            Hop(h, g, 0);
            ASSERT_NE(g.pedestrians[0], nullptr);
            EXPECT_EQ(g.lanesOfPedestrians[0], lane);
            EXPECT_FLOAT_EQ(Vx(ped), g.lanes.laneXSpeed[At(lane)]);
            const Collider2D* car = NearestCar(g, lane, X(ped));
            const float gap = X(car) - X(ped);
            h.Step(12);
            if (std::abs(X(car) - X(ped) - gap) < 1e-3f)
                continue;  // the car was not recycled meanwhile
            EXPECT_NEAR(X(car) - X(ped), gap, 1e-3f);
        }
        EXPECT_NE(X(g.pedestrians[0]), 0.f);
        // The marks of a lane move its way, by its speed, and stay within a period of the road's middle.
        const float before = X(g.laneBelts[0]);
        h.Step();
        const float moved = X(g.laneBelts[0]) - before;
        if (std::abs(moved) < g.laneBeltPeriod / 2) {
            EXPECT_NEAR(moved, g.lanes.laneXSpeed[0] * SceneHarness::kFrame, 1e-4f);
        }
        EXPECT_LE(std::abs(X(g.laneBelts[0])), g.laneBeltPeriod / 2 + 1e-4f);
        EXPECT_EQ(Y(g.laneBelts[0]), g.lanes.laneYPos[0]);
    }

    SceneHarness quiet({.numPlayers = 1});
    auto& q = Start(quiet, "Crossing2Quiet");
    Hop(quiet, q, 0);
    quiet.Step(30);
    EXPECT_EQ(Vx(q.pedestrians[0]), 0.f);
    EXPECT_EQ(X(q.pedestrians[0]), 0.f);
}

// In every fresh stack, no two neighbouring car lanes move the same way and the
// lane above an empty one moves left; the first round's lane 0 looks at a lane
// 19 that stood still, so moves left too.
TEST(Crossing2, LaneDirectionsAlternateUpTheStack) {
    SceneHarness h({.numPlayers = 2, .seed = 12});
    h.Load("GameCrossing2");
    auto& g = h.Controller<GameCrossing2>();
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        const int n = g.lanes.NumLanes();
        for (int lane = 0; lane < n; ++lane) {
            const float speed = g.lanes.laneXSpeed[At(lane)];
            const float below = g.lanes.laneXSpeed[At((lane + n - 1) % n)];
            if (g.lanes.isLaneEmpty[At(lane)]) {
                EXPECT_EQ(speed, 0.f) << lane;
            } else if (lane > 0 || round == 0) {
                // (Lane 0 of a later round looks at the previous round's lane 19.)
                EXPECT_EQ(speed < 0, g.IsXSpeedOfPrevLanePositive(lane)) << lane;
                EXPECT_EQ(speed < 0, below >= 0) << lane;
            }
        }
        if (round == 0 && !g.lanes.isLaneEmpty[0]) {
            EXPECT_LT(g.lanes.laneXSpeed[0], 0.f);
        }
        ASSERT_TRUE(h.Press("ButtonStart"));
        for (int i = 0; i < 60 * 60 && g.GetGameState() == RUNNING; ++i)
            h.Step();
        ASSERT_EQ(g.GetGameState(), ENDED);
        ASSERT_TRUE(h.Press("ButtonRestart"));
    }
}

// Pedestrians touching each other both stay; one carried off the road at the
// side is out, and alone that ends the round once.
TEST(Crossing2, PedestriansDoNotHarmEachOtherButTheRoadsSidesDo) {
    {
        SceneHarness h({.numPlayers = 2});
        auto& g = Start(h, "Crossing2Quiet");
        g.pedestrians[1]->object()->SetPosition(g.pedestrians[0]->object()->position());
        h.Step(5);
        EXPECT_NE(g.pedestrians[0], nullptr);
        EXPECT_NE(g.pedestrians[1], nullptr);
        EXPECT_EQ(Count(h.Sounds(), "crossing_death"), 0);
    }

    SceneHarness alone({.numPlayers = 1});
    auto& a = Start(alone, "Crossing2Quiet");
    Hop(alone, a, 0);
    // A belt that moves although its lane has no cars: the side, not a car, is
    // what ends it.
    a.pedestrians[0]->object()->GetComponent<Rigidbody2D>()->SetVelocity({1.5f, 0});
    for (int i = 0; i < 120 && a.pedestrians[0]; ++i)
        alone.Step();
    ASSERT_EQ(a.pedestrians[0], nullptr);
    EXPECT_EQ(a.GetGameState(), ENDED);
    EXPECT_EQ(alone.LogCount("mylog EndRound"), 1);
}

// Pedestrians riding when the round timer ends stop where they are: none drifts
// off the road during the end dialog, dies there or ends the round a second
// time.
TEST(Crossing2, AtTheRoundEndRidersStandStillAndNothingEndsTheRoundAgain) {
    SceneHarness h({.numPlayers = 2, .roundDuration = 0});  // 30 s
    auto& g = Start(h, "Crossing2Quiet");
    // Out of the police line's reach until the timer is nearly up.
    for (int p = 0; p < 2; ++p)
        g.pedestrians[At(p)]->object()->SetPosition({0.3f * float(p), 1000, 0});
    h.StepSeconds(29.5f);
    ASSERT_EQ(g.GetGameState(), RUNNING);
    for (int p = 0; p < 2; ++p) {
        Object& o = *g.pedestrians[At(p)]->object();
        o.SetPosition({0.3f * float(p), g.view.CenterY(), 0});
        o.GetComponent<Rigidbody2D>()->SetVelocity({1.2f, 0});
    }
    h.StepSeconds(1);
    ASSERT_EQ(g.GetGameState(), ENDED);
    const float x0 = X(g.pedestrians[0]), x1 = X(g.pedestrians[1]);
    std::vector<float> belts;
    for (const SpriteRenderer* b : g.laneBelts) belts.push_back(X(b));
    EXPECT_LT(x1, 1.5f);
    h.StepSeconds(4);
    ASSERT_NE(g.pedestrians[0], nullptr);
    ASSERT_NE(g.pedestrians[1], nullptr);
    EXPECT_EQ(X(g.pedestrians[0]), x0);
    EXPECT_EQ(X(g.pedestrians[1]), x1);
    for (size_t i = 0; i < belts.size(); ++i) EXPECT_EQ(X(g.laneBelts[i]), belts[i]) << i;
    EXPECT_EQ(Count(h.Sounds(), "crossing_death"), 0);
    EXPECT_EQ(h.LogCount("mylog EndRound"), 1);
}
