// Crossing through the real scene: the buttons and the hop, deaths by cars and by falling behind,
// the lane ring under the rising view, and what stands still once the round is over.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "minigames/arcade/crossing/GameCrossing.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/system/Localization.h"
#include "platform/system/SharedPreferences.h"
#include "services/PlayersColors.h"
#include "support/ButtonMarks.h"
#include "support/SceneHarness.h"

namespace {
size_t At(int i) { return static_cast<size_t>(i); }
float X(const Component* c) { return c->object()->position().x; }
float Y(const Component* c) { return c->object()->position().y; }
int Count(const std::vector<std::string>& v, const std::string& s) {
    return static_cast<int>(std::count(v.begin(), v.end(), s));
}

bool Variant(const char* name, std::function<void(GameCrossing&)> tweak) {
    return SceneRegistry::Add(name, [tweak = std::move(tweak)](Scene& s) {
        (*SceneRegistry::Find("GameCrossing"))(s);
        tweak(*s.FindComponent<GameCrossing>());
    });
}
const bool kVariants =
    Variant("CrossingTwoLooks", [](GameCrossing& g) { g.pedestrianSpritesPool.resize(2); }) &&
    // Every lane full of cars, or every lane empty.
    Variant("CrossingBusy", [](GameCrossing& g) { g.propabilityOfEmptyLane = 0; }) &&
    Variant("CrossingQuiet", [](GameCrossing& g) { g.propabilityOfEmptyLane = 1; }) &&
    Variant("CrossingBadSettings", [](GameCrossing& g) {
        g.yDistanceBtwLanes = 0;
        g.propabilityOfEmptyLane = 3;
        g.minLaneXSpeed = -1;
    });

GameCrossing& Start(SceneHarness& h, const std::string& scene = "GameCrossing") {
    h.Load(scene);
    auto& g = h.Controller<GameCrossing>();
    EXPECT_TRUE(h.Press("ButtonStart"));
    return g;
}

SpriteRenderer* Button(const GameCrossing& g, int p) { return g.moveButtons.buttons()[At(p)]; }
void PressButton(SceneHarness& h, const GameCrossing& g, int p) {
    h.TapWorld(Button(g, p)->object()->position(), 10 + p);
    h.Step();
}
// Brings the first car of a lane with cars onto player p's pedestrian and steps until it is gone.
bool RunOver(SceneHarness& h, GameCrossing& g, int p) {
    const Collider2D* ped = g.pedestrians[At(p)];
    if (!ped) return false;
    for (int lane = 0; lane < g.lanes.NumLanes(); ++lane)
        if (!g.lanes.isLaneEmpty[At(lane)]) {
            g.lanes.carsOnLanes[At(lane)][0]->object()->SetPosition({X(ped), Y(ped), 0});
            for (int i = 0; i < 3 && g.pedestrians[At(p)]; ++i) h.Step();
            return g.pedestrians[At(p)] == nullptr;
        }
    return false;
}
} // namespace

// The buttons hang under the camera at the table's places, relative to the view centre, and stay
// there on the screen as the view rises.
TEST(Crossing, EachPlayersButtonKeepsItsPlaceOnTheScreenAsTheViewRises) {
    const std::vector<std::vector<Vector2>> expected{
        {{0, -1.2f}},
        {{-0.9f, -1.2f}, {0.9f, -1.2f}},
        {{-0.9f, -1.2f}, {0, -1.2f}, {0.9f, -1.2f}},
        {{-0.9f, -1.2f}, {0, -1.2f}, {0.9f, -1.2f}, {0.9f, 1.75f}},
        {{-0.9f, -1.2f}, {0, -1.2f}, {0.9f, -1.2f}, {0.9f, 1.75f}, {-0.9f, -0.5f}},
        {{-0.9f, -1.2f}, {0, -1.2f}, {0.9f, -1.2f}, {0.9f, 1.6f}, {-0.9f, -0.5f}, {0.9f, -0.5f}},
    };
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(std::to_string(n) + " players");
        SceneHarness h({.numPlayers = n});
        auto& g = Start(h);
        ASSERT_EQ(g.moveButtons.buttons().size(), At(n));
        std::vector<Vector2> screenAtStart;
        for (int p = 0; p < n; ++p) {
            const Vector3 local = Button(g, p)->object()->localPosition();
            EXPECT_NEAR(local.x, expected[At(n - 1)][At(p)].x, 1e-5f);
            EXPECT_NEAR(local.y, expected[At(n - 1)][At(p)].y, 1e-5f);
            screenAtStart.push_back(h.WorldToScreen(Button(g, p)->object()->position()));
        }
        h.StepSeconds(3);
        ASSERT_GT(g.view.Height(), 0.2f);
        for (int p = 0; p < n; ++p) {
            const Vector2 now = h.WorldToScreen(Button(g, p)->object()->position());
            EXPECT_NEAR(now.x, screenAtStart[At(p)].x, 0.5f);
            EXPECT_NEAR(now.y, screenAtStart[At(p)].y, 0.5f);
        }
    }
    EXPECT_EQ(MoveButtons::CalculateMoveButtonsPositons(7), std::vector<Vector3>(7));
}

// A tap on one's button hops one lane up for a point; a tap beside the buttons does nothing.
TEST(Crossing, ATapOnAButtonHopsThatPlayersPedestrianOneLaneUpForAPoint) {
    SceneHarness h({.numPlayers = 3});
    auto& g = Start(h, "CrossingQuiet");
    const float y0 = Y(g.pedestrians[1]);
    PressButton(h, g, 1);
    PressButton(h, g, 1);
    EXPECT_NEAR(Y(g.pedestrians[1]), y0 + 2 * g.yDistanceBtwLanes, 1e-5f);
    EXPECT_EQ(Y(g.pedestrians[0]), y0);
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 2, 0}));
    EXPECT_EQ(Count(h.Sounds(), "crossing_hop"), 2);
    // Between two buttons, and on a pedestrian.
    h.TapWorld((Button(g, 0)->object()->position() + Button(g, 1)->object()->position()) * 0.5f);
    h.TapWorld(g.pedestrians[2]->object()->position());
    h.Step();
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 2, 0}));
    // The pedestrians stand in a row centred on x = 0.
    EXPECT_NEAR(X(g.pedestrians[0]), -g.distanceBtwPedestrians, 1e-5f);
    EXPECT_NEAR(X(g.pedestrians[2]), g.distanceBtwPedestrians, 1e-5f);
}

// A car kills through the physics layer's own overlap pass (kinematic against kinematic); the dead
// player's button goes and a tap where it was does nothing; the last death ends the round once.
TEST(Crossing, CarsKillOnContactAndTheLastDeathEndsTheRoundOnce) {
    SceneHarness h({.numPlayers = 2, .roundDuration = 0});
    auto& g = Start(h, "CrossingBusy");
    h.ClearSounds();
    ASSERT_TRUE(RunOver(h, g, 0));
    EXPECT_EQ(Count(h.Sounds(), "crossing_death"), 1);
    EXPECT_FALSE(Button(g, 0)->object()->activeSelf());
    EXPECT_EQ(g.GetGameState(), RUNNING);
    h.TapWorld(Button(g, 0)->object()->position());
    h.Step();
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 0}));
    PressButton(h, g, 1);
    ASSERT_TRUE(RunOver(h, g, 1));
    EXPECT_EQ(g.GetGameState(), ENDED);
    EXPECT_EQ(h.LogCount("mylog EndRound"), 1);
    EXPECT_EQ(h.TextOf("RoundEndMessage"),
              Localization::ReplacePlaceholder(Localization::Translate("VICTORY_1_PLAYER"), "$PLAYER_NUMBER",
                                               PlayersColors::GetPlayerNumberPlus1AsColoredString(1)));
}

// Alone, a pedestrian that never moves falls behind onto the police line and the round ends with the
// score checked against the best; the buttons' touch areas it passes on the way kill nobody.
TEST(Crossing, AnIdlePedestrianFallsBehindOntoThePoliceAndAloneThatEndsTheRound) {
    SceneHarness h({.numPlayers = 1});
    auto& g = Start(h, "CrossingQuiet");
    PressButton(h, g, 0);
    PressButton(h, g, 0);
    const float policeY = Y(g.police);
    bool passedTheButton = false;
    for (int i = 0; i < 60 * 60 && g.GetGameState() == RUNNING; ++i) {
        h.Step();
        if (g.pedestrians[0] && Button(g, 0)->object()->GetComponent<Collider2D>()->OverlapPoint(
                                    {X(g.pedestrians[0]), Y(g.pedestrians[0])}))
            passedTheButton = true;
    }
    ASSERT_EQ(g.GetGameState(), ENDED);
    EXPECT_TRUE(passedTheButton);
    EXPECT_GT(Y(g.police), policeY + 2.5f);  // it rode up with the view
    EXPECT_EQ(Count(h.Sounds(), "crossing_death"), 1);
    EXPECT_EQ(SharedPreferences::GetInt("highscore_1_player_CrossingQuiet", 0), 2);
}

// The seats' marks ride on the buttons under the camera: there for every count while shown, none
// otherwise, staying on their buttons as the view rises, and gone with a run-over player's button.
TEST(Crossing, EachButtonCarriesItsSeatsMarkWhileShownAndLosesItWithThePlayer) {
    for (const int shown : {1, 0})
        for (int n = 1; n <= 6; ++n) {
            SCOPED_TRACE(std::to_string(n) + " players, shown " + std::to_string(shown));
            SceneHarness h({.numPlayers = n, .storedInts = {{PlayerMarks::kShownKey, shown}}});
            auto& g = Start(h);
            button_marks::ExpectMarks(g.moveButtons.buttons(), shown != 0);
        }
    SceneHarness h({.numPlayers = 2, .roundDuration = 0, .storedInts = {{PlayerMarks::kShownKey, 1}}});
    auto& g = Start(h, "CrossingBusy");
    h.StepSeconds(2);
    ASSERT_GT(g.view.Height(), 0.1f);
    const SpriteRenderer* mark = button_marks::MarkOf(Button(g, 0));
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(button_marks::MarkDrawnAt(h, h.Capture(), mark));
    ASSERT_TRUE(RunOver(h, g, 0));
    h.Step();
    EXPECT_FALSE(mark->object()->activeInHierarchy());
    EXPECT_TRUE(button_marks::MarkOf(Button(g, 1))->object()->activeInHierarchy());
}

// Lanes that fall far enough below the view come back on top of the stack in the same frame with new
// traffic: the stack stays gapless, and the lanes pass through in ring order.
TEST(Crossing, TheLaneRingStaysAGaplessStackAboveTheRisingView) {
    SceneHarness h({.numPlayers = 2, .seed = 5});
    auto& g = Start(h);
    // Keep one pedestrian safely ahead of the police, far above any car.
    g.pedestrians[0]->object()->SetPosition({0, 1000, 0});
    g.pedestrians[1]->object()->SetPosition({0.5f, 1000, 0});
    const float pitch = g.yDistanceBtwLanes;
    std::set<int> looped;
    for (int i = 0; i < 60 * 40; ++i) {
        h.Step();
        std::vector<float> ys = g.lanes.laneYPos;
        const float camera = g.view.CenterY();
        std::sort(ys.begin(), ys.end());
        for (size_t k = 1; k < ys.size(); ++k) ASSERT_NEAR(ys[k] - ys[k - 1], pitch, 1e-3f) << i;
        // Checked before the view's rise in the frame: a frame's rise more at most.
        ASSERT_LE(camera - ys.front(), g.loopLanesAtYDistFromCamera + 0.02f) << i;
        // Lane i + 1 always lies directly above lane i (19 above 0 wraps).
        for (int lane = 0; lane < g.lanes.NumLanes(); ++lane) {
            const int up = (lane + 1) % g.lanes.NumLanes();
            if (g.lanes.laneYPos[At(up)] > g.lanes.laneYPos[At(lane)])
                ASSERT_NEAR(g.lanes.laneYPos[At(up)] - g.lanes.laneYPos[At(lane)], pitch, 1e-3f);
        }
        if (g.lanes.laneYPos[0] > 20 * pitch) looped.insert(0);
    }
    EXPECT_EQ(looped.size(), 1u);
    EXPECT_GT(g.view.CenterY(), 20 * pitch);  // the whole ring went round at least once
    // Each lane's cars: the cars of an empty lane all hidden, the others shown, driving at the lane's
    // speed and inside one lane's height.
    for (int lane = 0; lane < g.lanes.NumLanes(); ++lane)
        for (const Collider2D* car : g.lanes.carsOnLanes[At(lane)]) {
            EXPECT_EQ(car->object()->activeSelf(), !g.lanes.isLaneEmpty[At(lane)]);
            if (g.lanes.isLaneEmpty[At(lane)]) continue;
            EXPECT_EQ(Y(car), g.lanes.laneYPos[At(lane)]);
            EXPECT_EQ(car->object()->GetComponent<Rigidbody2D>()->velocity().x, g.lanes.laneXSpeed[At(lane)]);
            EXPECT_GE(std::abs(g.lanes.laneXSpeed[At(lane)]), g.minLaneXSpeed);
            EXPECT_LE(std::abs(g.lanes.laneXSpeed[At(lane)]), g.maxLaneXSpeed);
        }
}

// A car that has left its lane at the exit side re-enters behind its predecessor; nothing ever
// leaves a gap wider than the largest distance.
TEST(Crossing, CarsLeavingAtTheExitSideReEnterBehindTheirPredecessor) {
    SceneHarness h({.numPlayers = 1, .seed = 9});
    auto& g = Start(h, "CrossingBusy");
    g.pedestrians[0]->object()->SetPosition({0, 1000, 0});
    h.StepSeconds(10);
    for (int lane = 0; lane < g.lanes.NumLanes(); ++lane) {
        std::vector<float> xs;
        for (const Collider2D* car : g.lanes.carsOnLanes[At(lane)]) xs.push_back(X(car));
        std::sort(xs.begin(), xs.end());
        const float dir = g.lanes.laneXSpeed[At(lane)] > 0 ? 1.f : -1.f;
        // The leading car has not yet passed the exit edge by more than a frame's travel.
        EXPECT_LE(dir > 0 ? xs.back() : -xs.front(), g.loopCarsAtXDistFromCamera + 0.05f) << lane;
        for (size_t k = 1; k < xs.size(); ++k) {
            EXPECT_GE(xs[k] - xs[k - 1], g.minXDistBtwCars - 1e-3f) << lane;
            EXPECT_LE(xs[k] - xs[k - 1], g.maxXDistBtwCars + 1e-3f) << lane;
        }
    }
}

// The view's speed steps up once per second of play and keeps growing; the next round starts slow
// and from the bottom again.
TEST(Crossing, TheViewRisesEverFasterAndStartsOverNextRound) {
    SceneHarness h({.numPlayers = 2, .roundDuration = 0});
    auto& g = Start(h, "CrossingQuiet");
    g.pedestrians[0]->object()->SetPosition({0, 1000, 0});
    float last = g.cameraYSpeed();
    EXPECT_FLOAT_EQ(last, g.initialCameraYSpeed);
    int steps = 0;
    for (int i = 0; i < 60 * 25; ++i) {
        h.Step();
        if (g.cameraYSpeed() != last) {
            EXPECT_NEAR(g.cameraYSpeed() - last, g.accelerateCameraPerSec, 1e-5f);
            last = g.cameraYSpeed();
            ++steps;
        }
    }
    EXPECT_GE(steps, 23);
    EXPECT_LE(steps, 25);
    ASSERT_TRUE(h.Press("ButtonRestart") || (h.StepSeconds(10), h.Press("ButtonRestart")));
    EXPECT_FLOAT_EQ(g.cameraYSpeed(), g.initialCameraYSpeed);
    EXPECT_FLOAT_EQ(g.view.Height(), 0);
    EXPECT_NEAR(h.scene().MainCamera()->object()->position().y, 0, 1e-4f);
    EXPECT_NEAR(g.lanes.laneYPos[0], g.yDistanceBtwLanes, 1e-5f);
}

// After the round ended the cars and the view stand still and nothing dies any more.
TEST(Crossing, OnceTheRoundIsOverEverythingStandsStillAndNothingDies) {
    SceneHarness h({.numPlayers = 2, .roundDuration = 0});
    auto& g = Start(h, "CrossingBusy");
    g.pedestrians[0]->object()->SetPosition({0, 1000, 0});
    g.pedestrians[1]->object()->SetPosition({0.5f, 1000, 0});
    h.StepSeconds(31);
    ASSERT_EQ(g.GetGameState(), ENDED);
    const float cameraY = h.scene().MainCamera()->object()->position().y;
    ASSERT_TRUE(RunOver(h, g, 0) == false);
    EXPECT_NE(g.pedestrians[0], nullptr);
    h.StepSeconds(2);
    EXPECT_EQ(h.scene().MainCamera()->object()->position().y, cameraY);
    for (const auto& lane : g.lanes.carsOnLanes)
        for (const Collider2D* car : lane) EXPECT_EQ(car->object()->GetComponent<Rigidbody2D>()->velocity().x, 0.f);
    EXPECT_EQ(Count(h.Sounds(), "crossing_death"), 0);
    EXPECT_EQ(h.LogCount("mylog EndRound"), 1);
}

// With fewer looks than players nobody is drawn from an empty list: everyone gets a look, the first
// ones all different.
TEST(Crossing, FewerLooksThanPlayersStillGivesEveryPedestrianALook) {
    SceneHarness h({.numPlayers = 6});
    auto& g = Start(h, "CrossingTwoLooks");
    EXPECT_TRUE(h.Logged("pedestrianSpritesPool.Length=2!, must be at least 6", LogLevel::Error));
    EXPECT_EQ(h.LogCount("empty list"), 0);
    std::set<const Sprite*> looks;
    for (int p = 0; p < 6; ++p) {
        const auto* sprite = g.pedestrians[At(p)]->object()->GetComponent<SpriteRenderer>();
        ASSERT_TRUE(sprite->sprite);
        looks.insert(sprite->sprite.get());
    }
    EXPECT_EQ(looks.size(), 2u);
    EXPECT_NE(g.pedestrians[0]->object()->GetComponent<SpriteRenderer>()->sprite,
              g.pedestrians[1]->object()->GetComponent<SpriteRenderer>()->sprite);
}

TEST(Crossing, SettingsThatCannotWorkAreCorrectedWithAWarningAndTheRoundPlays) {
    SceneHarness h({.numPlayers = 1});
    auto& g = Start(h, "CrossingBadSettings");
    EXPECT_FLOAT_EQ(g.yDistanceBtwLanes, 0.4f);
    EXPECT_FLOAT_EQ(g.propabilityOfEmptyLane, 1);
    EXPECT_FLOAT_EQ(g.minLaneXSpeed, 1);
    EXPECT_GE(h.LogCount("yDistanceBtwLanes"), 1);
    EXPECT_GE(h.LogCount("propabilityOfEmptyLane"), 1);
    PressButton(h, g, 0);
    EXPECT_EQ(g.GetScores(), std::vector<int>{1});
}
