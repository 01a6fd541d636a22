// Tunnel through the real scene: the turn buttons and their arrows, the climb, deaths on the walls
// through the physics layer's own overlap pass, coins per colour, the section ring, and what stands
// still once the round is over or starts over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "minigames/arcade/tunnel/GameTunnel.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "framework/PlayerMarks.h"
#include "platform/system/SharedPreferences.h"
#include "services/GFXUtils.h"
#include "services/PlayersColors.h"
#include "support/ButtonMarks.h"
#include "support/SceneHarness.h"

namespace {
size_t At(int i) { return static_cast<size_t>(i); }
Vector3 Pos(const Component* c) { return c->object()->position(); }
int Count(const std::vector<std::string>& v, const std::string& s) {
    return static_cast<int>(std::count(v.begin(), v.end(), s));
}

bool Variant(const char* name, std::function<void(GameTunnel&)> tweak) {
    return SceneRegistry::Add(name, [tweak = std::move(tweak)](Scene& s) {
        (*SceneRegistry::Find("GameTunnel"))(s);
        tweak(*s.FindComponent<GameTunnel>());
    });
}
const bool kVariants =
    // The constructor's values for the runners' row and the first section: the row lies below all
    // wall pieces.
    Variant("TunnelLowStart", [](GameTunnel& g) {
        g.runnerYPosAtStart = -1;
        g.firstSectionInitYPos = 0.5f;
    }) &&
    // No coin ever finds room.
    Variant("TunnelNoRoomForCoins", [](GameTunnel& g) { g.minCoinDistFromWalls = 5; }) &&
    // A tunnel narrower than the row of six runners.
    Variant("TunnelNarrow", [](GameTunnel& g) { g.sectionAvgWidth = 1; }) &&
    Variant("TunnelBadSettings", [](GameTunnel& g) {
        g.sectionAvgHeight = 0;
        g.initialRunnerSpeed = -1;
        g.maxWallXShift = -0.5f;
        g.minSecBeforeSpawnNewCoin = std::nanf("");
    });

GameTunnel& Start(SceneHarness& h, const std::string& scene = "GameTunnel") {
    h.Load(scene);
    auto& g = h.Controller<GameTunnel>();
    EXPECT_TRUE(h.Press("ButtonStart"));
    return g;
}

SpriteRenderer* Button(const GameTunnel& g, int p) { return g.turnButtons.buttons()[At(p)]; }
// Where the arrow on a button points: it is drawn pointing up.
bool ArrowPointsLeft(const GameTunnel& g, int p) {
    const Object* arrow = Button(g, p)->object()->FindChild(GameTunnel::kTurnArrowName);
    EXPECT_NE(arrow, nullptr);
    const float a = arrow->rotation() * 3.14159265f / 180;
    return -std::sin(a) < 0;  // x of the turned up-arrow
}
void PressButton(SceneHarness& h, const GameTunnel& g, int p) {
    h.TapWorld(Button(g, p)->object()->position(), 10 + p);
    h.Step();
}
// Keeps every runner far above the tunnel, where nothing touches it.
void Lift(GameTunnel& g) {
    for (size_t p = 0; p < g.runners.size(); ++p)
        if (g.runners[p]) g.runners[p]->object()->SetPosition({0.3f * static_cast<float>(p), 1000, 0});
}
// Moves every wall piece far above the view, where no section is ever recycled.
void ClearWalls(GameTunnel& g) {
    for (auto& s : g.tunnelSections)
        for (Collider2D* wall : {s.leftWall, s.rightWall}) wall->object()->SetPosition({0, 10000, 0});
}
// Puts a wall piece on player p's runner, off to its outer side so that it touches no neighbour.
void WallOn(GameTunnel& g, int p) {
    const Vector3 r = Pos(g.runners[At(p)]);
    g.tunnelSections[3].leftWall->object()->SetPosition({r.x + (r.x < 0 ? -0.12f : 0.12f), r.y, 0});
}
// Puts coin c of `owner` where player p's runner will be a frame from now.
void CoinOnRunner(GameTunnel& g, int c, int owner, int p) {
    GameTunnel::Coin& coin = g.coins[At(c)];
    coin.owner = owner;
    coin.collider->object()->SetPosition(Pos(g.runners[At(p)]));
    coin.collider->object()->SetActive(true);
}
bool StepUntilDead(SceneHarness& h, const GameTunnel& g, int p, int frames = 5) {
    for (int i = 0; i < frames && g.runners[At(p)]; ++i) h.Step();
    return g.runners[At(p)] == nullptr;
}
} // namespace

// The buttons hang under the camera at the table's places, relative to the view centre, and stay
// there on the screen as the view climbs.
TEST(Tunnel, EachPlayersButtonKeepsItsPlaceOnTheScreenAsTheViewClimbs) {
    const std::vector<std::vector<Vector2>> expected{
        {{0, -1.2f}},
        {{-0.9f, -1.2f}, {0.9f, -1.2f}},
        {{-0.9f, -1.2f}, {0, -1.2f}, {0.9f, -1.2f}},
        {{-0.9f, -1.2f}, {0, -1.2f}, {0.9f, -1.2f}, {0.9f, 1.3f}},
        {{-0.9f, -1.2f}, {0, -1.2f}, {0.9f, -1.2f}, {0.9f, 1.3f}, {-0.9f, 1.3f}},
        {{-0.9f, -1.2f}, {0, -1.2f}, {0.9f, -1.2f}, {0.9f, 1.5f}, {-0.9f, 1.3f}, {0.9f, 0.5f}},
    };
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(std::to_string(n) + " players");
        SceneHarness h({.numPlayers = n});
        auto& g = Start(h);
        ASSERT_EQ(g.turnButtons.buttons().size(), At(n));
        Lift(g);
        std::vector<Vector2> screenAtStart;
        for (int p = 0; p < n; ++p) {
            const Vector3 local = Button(g, p)->object()->localPosition();
            EXPECT_NEAR(local.x, expected[At(n - 1)][At(p)].x, 1e-5f);
            EXPECT_NEAR(local.y, expected[At(n - 1)][At(p)].y, 1e-5f);
            EXPECT_EQ(GFXUtils::ColorWithAlpha(Button(g, p)->color, 1), PlayersColors::GetColorOfPlayer(p));
            screenAtStart.push_back(h.WorldToScreen(Button(g, p)->object()->position()));
        }
        h.StepSeconds(3);
        ASSERT_GT(g.view.Height(), 1.4f);
        for (int p = 0; p < n; ++p) {
            const Vector2 now = h.WorldToScreen(Button(g, p)->object()->position());
            EXPECT_NEAR(now.x, screenAtStart[At(p)].x, 0.5f);
            EXPECT_NEAR(now.y, screenAtStart[At(p)].y, 0.5f);
        }
    }
    EXPECT_EQ(GameTunnel::CalculateTurnButtonsPositons(7), std::vector<Vector3>(7));
}

// On every window shape each button lies wholly on the screen and a finger on it turns its runner,
// whatever passes under it; the tunnel with its rock on both sides is in view.
TEST(Tunnel, OnEveryWindowShapeEveryButtonIsOnTheScreenAndTurnsItsRunner) {
    for (Vector2 size : {Vector2{1280, 720}, Vector2{1920, 1080}, Vector2{2400, 1080}, Vector2{720, 1280}}) {
        SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
        SceneHarness h({.numPlayers = 6, .screenSize = size});
        auto& g = Start(h);
        Lift(g);
        // Coins and wall pieces under the buttons: the buttons are still what a finger finds.
        for (int p = 0; p < 6; ++p) {
            g.coins[At(p)].collider->object()->SetPosition(Button(g, p)->object()->position());
            g.coins[At(p)].collider->object()->SetActive(true);
        }
        g.tunnelSections[0].rightWall->object()->SetPosition(Button(g, 2)->object()->position());
        for (int p = 0; p < 6; ++p) {
            const Rect r = Button(g, p)->bounds();
            for (Vector2 corner : {Vector2{r.x, r.y}, Vector2{r.x + r.width, r.y + r.height}}) {
                const Vector2 s = h.WorldToScreen({corner.x, corner.y, 0});
                EXPECT_GE(s.x, 0);
                EXPECT_LE(s.x, size.x);
                EXPECT_GE(s.y, 0);
                EXPECT_LE(s.y, size.y);
            }
            const bool before = g.isRunnerMovingLeft[At(p)];
            PressButton(h, g, p);
            EXPECT_NE(g.isRunnerMovingLeft[At(p)], before) << p;
        }
        for (float side : {-1.f, 1.f}) {
            const Vector2 s = h.WorldToScreen({side * (g.sectionAvgWidth / 2 + 0.1f), 0, 0});
            EXPECT_GT(s.x, 0);
            EXPECT_LT(s.x, size.x);
        }
    }
}

// The seats' marks ride on the turn buttons: there for every count while shown, none otherwise,
// upright while the arrow turns, and gone with a dead runner's button.
TEST(Tunnel, EachButtonCarriesItsSeatsMarkWhileShownAndLosesItWithThePlayer) {
    for (const int shown : {1, 0})
        for (int n = 1; n <= 6; ++n) {
            SCOPED_TRACE(std::to_string(n) + " players, shown " + std::to_string(shown));
            SceneHarness h({.numPlayers = n, .storedInts = {{PlayerMarks::kShownKey, shown}}});
            auto& g = Start(h);
            button_marks::ExpectMarks(g.turnButtons.buttons(), shown != 0);
        }
    SceneHarness h({.numPlayers = 2, .roundDuration = 0, .storedInts = {{PlayerMarks::kShownKey, 1}}});
    auto& g = Start(h);
    ClearWalls(g);
    PressButton(h, g, 0);
    const SpriteRenderer* mark = button_marks::MarkOf(Button(g, 0));
    ASSERT_NE(mark, nullptr);
    // Upright whichever way the arrow points.
    EXPECT_FLOAT_EQ(mark->object()->rotation(), 0);
    PressButton(h, g, 0);
    EXPECT_FLOAT_EQ(mark->object()->rotation(), 0);
    EXPECT_TRUE(button_marks::MarkDrawnAt(h, h.Capture(), mark));
    g.runners[0]->object()->SetPosition({-3, Pos(g.runners[0]).y, 0});
    ASSERT_TRUE(StepUntilDead(h, g, 0));
    h.Step();
    EXPECT_FALSE(mark->object()->activeInHierarchy());
    EXPECT_TRUE(button_marks::MarkOf(Button(g, 1))->object()->activeInHierarchy());
}

// The runners climb diagonally at the runner speed per axis, exactly as fast as the view, so they
// keep their height on the screen; a turn reverses only the sideways direction; the speed grows
// continuously.
TEST(Tunnel, RunnersClimbDiagonallyWithTheViewAndATurnReversesTheirSidewaysDirection) {
    SceneHarness h({.numPlayers = 2, .roundDuration = 0});
    auto& g = Start(h);
    EXPECT_NEAR(g.runnerSpeed, g.initialRunnerSpeed, 0.001f);  // a frame or two of play
    ClearWalls(g);
    h.Step();
    const float speedBefore = g.runnerSpeed;
    const Vector3 a0 = Pos(g.runners[0]);
    const float cameraBefore = g.view.CenterY();
    const bool left = g.isRunnerMovingLeft[0];
    h.Step(30);
    const Vector3 a1 = Pos(g.runners[0]);
    EXPECT_NEAR(a1.y - a0.y, g.view.CenterY() - cameraBefore, 1e-4f);
    EXPECT_NEAR(std::abs(a1.x - a0.x), a1.y - a0.y, 1e-4f);
    EXPECT_EQ(a1.x < a0.x, left);
    EXPECT_NEAR(g.runnerSpeed - speedBefore, g.accelerateRunnerPerSec * 30 * SceneHarness::kFrame, 1e-5f);
    // The runner's row stays where it started on the screen.
    EXPECT_NEAR(a1.y - g.view.CenterY(), g.runnerYPosAtStart, 1e-3f);

    // Turned once, it goes the other way; turned twice within one frame, as before.
    PressButton(h, g, 0);
    EXPECT_NE(g.isRunnerMovingLeft[0], left);
    EXPECT_EQ(ArrowPointsLeft(g, 0), g.isRunnerMovingLeft[0]);
    const Vector3 b0 = Pos(g.runners[0]);
    h.Step(5);
    EXPECT_EQ(Pos(g.runners[0]).x < b0.x, !left);
    const bool other = g.isRunnerMovingLeft[1];
    h.FingerDown(h.WorldToScreen(Button(g, 1)->object()->position()), 21);
    h.FingerDown(h.WorldToScreen(Button(g, 1)->object()->position()), 22);
    h.Step();
    EXPECT_EQ(g.isRunnerMovingLeft[1], other);
    EXPECT_EQ(ArrowPointsLeft(g, 1), other);
    EXPECT_EQ(Count(h.Sounds(), "tunnel_turn"), 3);
    // Between the buttons and on a runner: nothing turns.
    h.TapWorld((Button(g, 0)->object()->position() + Button(g, 1)->object()->position()) * 0.5f);
    h.TapWorld(Pos(g.runners[1]));
    h.Step();
    EXPECT_EQ(g.isRunnerMovingLeft[1], other);
}

// Every round the arrows show each runner's own direction, whichever way the previous round left
// the buttons turned.
TEST(Tunnel, TheArrowsShowEachRunnersDirectionInEveryRound) {
    SceneHarness h({.numPlayers = 6, .roundDuration = 0, .seed = 4});
    auto& g = Start(h);
    std::set<bool> seen;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (int p = 0; p < 6; ++p) {
            ASSERT_NE(g.runners[At(p)], nullptr);
            EXPECT_EQ(ArrowPointsLeft(g, p), g.isRunnerMovingLeft[At(p)]) << p;
            seen.insert(g.isRunnerMovingLeft[At(p)]);
        }
        // Turn some, then lose the round on the walls.
        PressButton(h, g, round % 6);
        for (int p = 0; p < 6; ++p) EXPECT_EQ(ArrowPointsLeft(g, p), g.isRunnerMovingLeft[At(p)]) << p;
        for (int i = 0; i < 60 * 30 && g.GetGameState() == RUNNING; ++i) h.Step();
        ASSERT_EQ(g.GetGameState(), ENDED);
        h.StepSeconds(1);
        ASSERT_TRUE(h.Press("ButtonRestart"));
        h.Step();
        // Scheduled: all still moving right, and the arrows say so.
        for (int p = 0; p < 6; ++p) EXPECT_FALSE(ArrowPointsLeft(g, p)) << p;
        ASSERT_TRUE(h.Press("ButtonStart"));
    }
    EXPECT_EQ(seen.size(), 2u);
}

// A wall piece kills through the physics layer's own overlap pass (kinematic runner against a
// kinematic wall); the dead player's button goes and a tap where it was does nothing; the last
// death ends the round once and, alone, is checked against the best score.
TEST(Tunnel, WallsKillOnContactAndTheLastDeathEndsTheRoundOnce) {
    SceneHarness h({.numPlayers = 2, .roundDuration = 0});
    auto& g = Start(h);
    h.ClearSounds();
    // Neither body is dynamic: Box2D reports nothing between them; the overlap pass does.
    ASSERT_TRUE(g.runners[0]->attachedRigidbody() && g.tunnelSections[3].leftWall->attachedRigidbody());
    EXPECT_EQ(g.runners[0]->attachedRigidbody()->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_EQ(g.tunnelSections[3].leftWall->attachedRigidbody()->bodyType(), RigidbodyType2D::Kinematic);
    WallOn(g, 0);
    ASSERT_TRUE(StepUntilDead(h, g, 0));
    EXPECT_EQ(Count(h.Sounds(), "tunnel_death"), 1);
    EXPECT_FALSE(Button(g, 0)->object()->activeSelf());
    EXPECT_EQ(g.GetGameState(), RUNNING);
    h.TapWorld(Button(g, 0)->object()->position());
    h.Step();
    EXPECT_EQ(Count(h.Sounds(), "tunnel_turn"), 0);
    // The rock at the sides kills too.
    g.runners[1]->object()->SetPosition({g.sectionAvgWidth / 2 + 0.5f, Pos(g.runners[1]).y, 0});
    ASSERT_TRUE(StepUntilDead(h, g, 1));
    EXPECT_EQ(g.GetGameState(), ENDED);
    EXPECT_EQ(h.LogCount("mylog EndRound"), 1);
    EXPECT_EQ(Count(h.Sounds(), "tunnel_death"), 2);
}

// The runners start inside the tunnel, clear of every wall piece, even when the row is wider than
// the tunnel; from the constructor's low start an idle runner alone still dies on the walls, so the
// round ends, and a runner put outside the tunnel dies at once.
TEST(Tunnel, RunnersStartInsideTheTunnelAndNeverGetOutAlive) {
    for (const char* scene : {"GameTunnel", "TunnelLowStart", "TunnelNarrow"})
        for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
            SCOPED_TRACE(std::string(scene) + " seed " + std::to_string(seed));
            SceneHarness h({.numPlayers = 6, .seed = seed});
            h.Load(scene);
            auto& g = h.Controller<GameTunnel>();
            auto& physics = h.scene().Extension<PhysicsWorld>();
            for (int p = 0; p < 6; ++p) {
                ASSERT_NE(g.runners[At(p)], nullptr);
                const float x = Pos(g.runners[At(p)]).x;
                EXPECT_LT(std::abs(x), g.sectionAvgWidth / 2) << p;
                for (const auto& s : g.tunnelSections)
                    for (const Collider2D* wall : {s.leftWall, s.rightWall})
                        EXPECT_FALSE(physics.IsTouching(*g.runners[At(p)], *wall)) << p;
                for (const Collider2D* side : g.tunnelSides)
                    EXPECT_FALSE(physics.IsTouching(*g.runners[At(p)], *side)) << p;
            }
            ASSERT_TRUE(h.Press("ButtonStart"));
            h.Step(3);
            for (int p = 0; p < 6; ++p) EXPECT_NE(g.runners[At(p)], nullptr) << p;
        }
    for (const char* scene : {"GameTunnel", "TunnelLowStart"}) {
        SCOPED_TRACE(scene);
        SceneHarness h({.numPlayers = 1});
        auto& g = Start(h, scene);
        for (int i = 0; i < 60 * 20 && g.GetGameState() == RUNNING; ++i) {
            h.Step();
            if (g.runners[0]) ASSERT_LT(std::abs(Pos(g.runners[0]).x), g.sectionAvgWidth / 2 + 0.1f);
        }
        EXPECT_EQ(g.GetGameState(), ENDED);
        EXPECT_EQ(Count(h.Sounds(), "tunnel_death"), 1);
    }
    SceneHarness h({.numPlayers = 1});
    auto& g = Start(h, "TunnelLowStart");
    g.runners[0]->object()->SetPosition({-3, Pos(g.runners[0]).y, 0});
    EXPECT_TRUE(StepUntilDead(h, g, 0));
}

// A coin is worth 3 to the player of its colour and 1 to anyone else; alone, only player 1's
// colour is worth 3. It leaves play once collected.
TEST(Tunnel, CoinsScoreThreeInOnesOwnColourAndOneOtherwise) {
    struct Case {
        int players, collector, owner, points;
    };
    for (const Case c : {Case{1, 0, 0, 3}, Case{1, 0, 4, 1}, Case{2, 1, 1, 3}, Case{2, 1, 0, 1}, Case{6, 5, 5, 3},
                         Case{6, 3, 2, 1}}) {
        SCOPED_TRACE(std::to_string(c.players) + " players, coin of " + std::to_string(c.owner));
        SceneHarness h({.numPlayers = c.players, .roundDuration = 0});
        auto& g = Start(h);
        CoinOnRunner(g, 7, c.owner, c.collector);
        h.Step(3);
        std::vector<int> scores(At(c.players), 0);
        scores[At(c.collector)] = c.points;
        EXPECT_EQ(g.GetScores(), scores);
        EXPECT_FALSE(g.coins[7].collider->object()->activeSelf());
        h.Step(3);
        EXPECT_EQ(g.GetScores(), scores);
    }
}

// A runner that reaches a coin and a wall in the same step collects the coin and dies.
TEST(Tunnel, ACoinTouchedInTheSameStepAsAWallStillCounts) {
    SceneHarness h({.numPlayers = 2, .roundDuration = 0});
    auto& g = Start(h);
    CoinOnRunner(g, 0, 1, 1);
    WallOn(g, 1);
    ASSERT_TRUE(StepUntilDead(h, g, 1));
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 3}));
    EXPECT_FALSE(g.coins[0].collider->object()->activeSelf());
}

// Coins appear ahead, inside the tunnel and clear of the walls, in the players' colours (alone, all
// six), after waits in the set range; behind the view they leave play.
TEST(Tunnel, CoinsAppearAheadClearOfTheWallsInThePlayersColours) {
    for (int n : {1, 2}) {
        SCOPED_TRACE(std::to_string(n) + " players");
        SceneHarness h({.numPlayers = n, .roundDuration = 0, .seed = 11});
        auto& g = Start(h);
        Lift(g);
        auto& physics = h.scene().Extension<PhysicsWorld>();
        std::set<int> owners;
        std::vector<bool> was(GameTunnel::MAX_COINS, false);
        float lastSpawn = -1;
        int spawned = 0;
        for (int i = 0; i < 60 * 40; ++i) {
            h.Step();
            for (int c = 0; c < GameTunnel::MAX_COINS; ++c) {
                const GameTunnel::Coin& coin = g.coins[At(c)];
                const bool active = coin.collider->object()->activeSelf();
                if (active && !was[At(c)]) {
                    ++spawned;
                    owners.insert(coin.owner);
                    const Vector3 p = Pos(coin.collider);
                    EXPECT_NEAR(p.y, g.view.CenterY() + g.spawnCoinsAtYAboveCamera, 0.05f);
                    EXPECT_LE(std::abs(p.x), g.sectionAvgWidth / 2);
                    EXPECT_EQ(GFXUtils::ColorWithAlpha(coin.sprite->color, 1), PlayersColors::GetColorOfPlayer(coin.owner));
                    for (const auto& s : g.tunnelSections)
                        for (const Collider2D* wall : {s.leftWall, s.rightWall})
                            EXPECT_FALSE(physics.IsTouching(*coin.collider, *wall));
                    const float now = h.engine().time().time;
                    if (lastSpawn >= 0) {
                        EXPECT_GE(now - lastSpawn, g.minSecBeforeSpawnNewCoin - 0.02f);
                        EXPECT_LE(now - lastSpawn, g.maxSecBeforeSpawnNewCoin + 2.f);  // some tries find no room
                    }
                    lastSpawn = now;
                }
                if (active) {
                    EXPECT_LE(g.view.CenterY() - Pos(coin.collider).y, g.hideCoinsAtYBelowCamera + 0.05f);
                }
                was[At(c)] = active;
            }
        }
        EXPECT_GT(spawned, 12);
        EXPECT_EQ(owners.size(), At(n == 1 ? 6 : 2));
        EXPECT_TRUE(std::all_of(owners.begin(), owners.end(), [&](int o) { return o >= 0 && o < (n == 1 ? 6 : n); }));
    }
}

// With no room around any spawn point no coin is placed, and the next try waits a new time; with all
// coins in play none is placed until one leaves play.
TEST(Tunnel, NoCoinIsPlacedWithoutRoomOrWithTheWholePoolInPlay) {
    {
        SceneHarness h({.numPlayers = 2, .roundDuration = 0});
        auto& g = Start(h, "TunnelNoRoomForCoins");
        Lift(g);
        std::set<float> waits;
        for (int i = 0; i < 60 * 10; ++i) {
            h.Step();
            waits.insert(g.secToWaitTillNextCoinSpawn);
            for (const auto& coin : g.coins) ASSERT_FALSE(coin.collider->object()->activeSelf());
        }
        EXPECT_GT(waits.size(), 3u);
        EXPECT_GT(g.timestampLastCoinSpawned, 5.f);
    }
    SceneHarness h({.numPlayers = 2, .roundDuration = 0});
    auto& g = Start(h);
    Lift(g);
    for (int c = 0; c < GameTunnel::MAX_COINS; ++c) {
        g.coins[At(c)].collider->object()->SetPosition({0, 500 + static_cast<float>(c), 0});
        g.coins[At(c)].collider->object()->SetActive(true);
    }
    h.StepSeconds(6);
    for (int c = 0; c < GameTunnel::MAX_COINS; ++c) EXPECT_NEAR(Pos(g.coins[At(c)].collider).y, 500.f + c, 1e-4f);
    g.coins[9].collider->object()->SetActive(false);
    h.StepSeconds(3);
    EXPECT_TRUE(g.coins[9].collider->object()->activeSelf());
    EXPECT_LT(Pos(g.coins[9].collider).y, 100.f);
}

// Sections that fall below the view come back on top of the ring in the same frame with new random
// places: the bases stay a gapless stack, each wall within its shifts of its base, and the pieces
// are recycled only once out of sight.
TEST(Tunnel, TheSectionRingStaysAGaplessStackAboveTheClimbingView) {
    SceneHarness h({.numPlayers = 1, .roundDuration = 0, .seed = 5});
    auto& g = Start(h);
    Lift(g);
    const float pitch = g.sectionAvgHeight;
    const Camera& camera = *h.scene().MainCamera();
    float lowestSeen = 1e9f;
    for (int i = 0; i < 60 * 30; ++i) {
        std::vector<Vector3> before;
        for (const auto& s : g.tunnelSections) before.push_back(Pos(s.rightWall));
        h.Step();
        std::vector<float> bases;
        for (size_t k = 0; k < g.tunnelSections.size(); ++k) {
            const auto& s = g.tunnelSections[k];
            bases.push_back(s.baseYPos);
            EXPECT_LE(std::abs(Pos(s.leftWall).x + g.sectionAvgWidth / 2), g.maxWallXShift + 1e-4f);
            EXPECT_LE(std::abs(Pos(s.rightWall).x - g.sectionAvgWidth / 2), g.maxWallXShift + 1e-4f);
            EXPECT_LE(std::abs(Pos(s.leftWall).y - s.baseYPos), g.maxWallYShift + 1e-4f);
            EXPECT_LE(std::abs(Pos(s.rightWall).y - s.baseYPos), g.maxWallYShift + 1e-4f);
            // A piece that jumped to the top left from below the view, and came in above it.
            if (Pos(s.rightWall).y > before[k].y + 1) {
                const float bottom = camera.ScreenToWorldPoint({0, 0, 0}).y;
                const float top = camera.ScreenToWorldPoint({0, 1280, 0}).y;
                EXPECT_LT(before[k].y + 0.26f, bottom);
                EXPECT_GT(Pos(s.rightWall).y - 0.26f, std::min(top, bottom + 4.4f));
                lowestSeen = std::min(lowestSeen, Pos(s.rightWall).y - g.view.CenterY());
            }
        }
        std::sort(bases.begin(), bases.end());
        for (size_t k = 1; k < bases.size(); ++k) ASSERT_NEAR(bases[k] - bases[k - 1], pitch, 1e-3f) << i;
    }
    EXPECT_GT(g.view.CenterY(), 16 * pitch);  // the ring went round at least once
    EXPECT_LT(lowestSeen, 1e9f);
}

// After the round has ended the view and the runners stand still, and neither walls nor coins nor
// taps change anything.
TEST(Tunnel, OnceTheRoundIsOverNothingChangesScoreOrState) {
    SceneHarness h({.numPlayers = 2, .roundDuration = 0});
    auto& g = Start(h);
    Lift(g);
    h.StepSeconds(31);
    ASSERT_EQ(g.GetGameState(), ENDED);
    const float cameraY = h.scene().MainCamera()->object()->position().y;
    const Vector3 runner = Pos(g.runners[0]);
    CoinOnRunner(g, 2, 0, 0);
    WallOn(g, 1);
    const bool left = g.isRunnerMovingLeft[0];
    h.TapWorld(Button(g, 0)->object()->position());
    h.StepSeconds(2);
    EXPECT_EQ(h.scene().MainCamera()->object()->position().y, cameraY);
    EXPECT_EQ(Pos(g.runners[0]).y, runner.y);
    EXPECT_NE(g.runners[1], nullptr);
    EXPECT_EQ(g.isRunnerMovingLeft[0], left);
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 0}));
    EXPECT_EQ(Count(h.Sounds(), "tunnel_death"), 0);
    EXPECT_EQ(h.LogCount("mylog EndRound"), 1);
}

// A new round starts from scratch: new runners at the start row, the view at the bottom at the
// initial speed, every coin out of play, every button back, the tunnel from its first section.
TEST(Tunnel, NothingOfARoundSurvivesIntoTheNext) {
    SceneHarness h({.numPlayers = 2, .roundDuration = 0, .seed = 7});
    auto& g = Start(h);
    WallOn(g, 0);
    ASSERT_TRUE(StepUntilDead(h, g, 0));
    const Collider2D* oldRunner = g.runners[1];
    g.runners[1]->object()->SetPosition({0, 1000, 0});
    h.StepSeconds(31);
    ASSERT_EQ(g.GetGameState(), ENDED);
    ASSERT_TRUE(std::any_of(g.coins.begin(), g.coins.end(),
                            [](const GameTunnel::Coin& c) { return c.collider->object()->activeSelf(); }));
    h.StepSeconds(1);
    ASSERT_TRUE(h.Press("ButtonRestart"));
    h.Step();
    EXPECT_EQ(g.GetGameState(), STARTING);
    EXPECT_FLOAT_EQ(g.runnerSpeed, g.initialRunnerSpeed);
    EXPECT_NEAR(h.scene().MainCamera()->object()->position().y, 0, 1e-4f);
    for (const auto& c : g.coins) EXPECT_FALSE(c.collider->object()->activeSelf());
    for (int p = 0; p < 2; ++p) {
        ASSERT_NE(g.runners[At(p)], nullptr);
        EXPECT_NE(g.runners[At(p)], oldRunner);
        EXPECT_NEAR(Pos(g.runners[At(p)]).y, g.runnerYPosAtStart, 1e-5f);
        EXPECT_TRUE(Button(g, p)->object()->activeSelf());
    }
    EXPECT_GE(g.tunnelSections[0].baseYPos, g.firstSectionInitYPos);
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 0}));
    // Still until the start.
    h.StepSeconds(2);
    EXPECT_NEAR(Pos(g.runners[0]).y, g.runnerYPosAtStart, 1e-5f);
    ASSERT_TRUE(h.Press("ButtonStart"));
    h.Step(10);
    EXPECT_GT(Pos(g.runners[0]).y, g.runnerYPosAtStart);
}

TEST(Tunnel, SettingsThatCannotWorkAreCorrectedWithAWarningAndTheRoundPlays) {
    SceneHarness h({.numPlayers = 1});
    auto& g = Start(h, "TunnelBadSettings");
    EXPECT_FLOAT_EQ(g.sectionAvgHeight, 0.4f);
    EXPECT_FLOAT_EQ(g.initialRunnerSpeed, 0.5f);
    EXPECT_FLOAT_EQ(g.maxWallXShift, 0.2f);
    EXPECT_FLOAT_EQ(g.minSecBeforeSpawnNewCoin, 0.5f);
    for (const char* field : {"sectionAvgHeight", "initialRunnerSpeed", "maxWallXShift", "minSecBeforeSpawnNewCoin"})
        EXPECT_GE(h.LogCount(field), 1) << field;
    CoinOnRunner(g, 0, 0, 0);
    h.Step(3);
    EXPECT_EQ(g.GetScores(), std::vector<int>{3});
}
