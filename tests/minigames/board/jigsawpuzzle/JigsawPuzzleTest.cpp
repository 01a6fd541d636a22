#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameJigsawPuzzle.h"
#include "platform/core/Object.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "support/SceneHarness.h"

namespace {
using J = GameJigsawPuzzle;
constexpr const char* kRotate = "jigsawpuzzle_rotate";

void BuildVariant(Scene& scene, const std::function<void(J&)>& tweak) {
    (*SceneRegistry::Find("GameJigsawPuzzle"))(scene);
    tweak(*scene.FindComponent<J>());
}

const bool registered = [] {
    bool ok = true;
    const std::vector<std::pair<const char*, std::function<void(J&)>>> variants{
        {"JigsawTwoTiles",
         [](J& g) {
             g.rows = 1;
             g.columns = 2;
         }},
        {"JigsawBroken",
         [](J& g) {
             g.columns = 40;
             g.tileRotatePerSec = 0;
         }},
    };
    for (const auto& [name, tweak] : variants)
        ok = SceneRegistry::Add(name, [tweak = tweak](Scene& s) { BuildVariant(s, tweak); }) && ok;
    return ok;
}();

int Count(const std::vector<std::string>& sounds, const std::string& name) {
    int n = 0;
    for (const auto& s : sounds) n += s == name;
    return n;
}

const J::Tile& TileAt(const J& g, int r, int c) {
    const J::Tile* t = g.GetTile(r, c);
    if (!t) throw std::runtime_error("no tile there");
    return *t;
}

int OwnerAt(const J& g, int r, int c, J::Direction d) { return TileAt(g, r, c).connectors[static_cast<size_t>(d)].owner; }

void TapTile(SceneHarness& h, const J& g, int r, int c) {
    h.TapWorld(TileAt(g, r, c).collider->object()->position() + Vector3{0.03f, 0.02f, 0});
}

// Paints a whole tile: owners in the order right, down, left, up.
void Paint(J& g, int r, int c, std::array<int, 4> owners) {
    for (int d = 0; d < 4; ++d) g.PaintConnector(r, c, static_cast<J::Direction>(d), owners[static_cast<size_t>(d)]);
}

// Paints every tile 0 on its right and left and 1 above and below: plenty of matches a turn could
// still make for both players, and the tests paint the few sides that matter around a tile.
void PaintBackground(J& g) {
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.columns; ++c) Paint(g, r, c, {0, 1, 0, 1});
}

float Rotation(const J& g, int r, int c) { return TileAt(g, r, c).collider->object()->localRotation(); }

J& Start(SceneHarness& h, const char* scene) {
    h.Load(scene);
    auto& g = h.Controller<J>();
    EXPECT_TRUE(h.Press("ButtonStart"));
    return g;
}
} // namespace

TEST(JigsawPuzzle, ColoursPerPlayerCountAndNoJointMatchesAtTheStart) {
    struct Case {
        int players, colours;
    };
    for (Case k : {Case{1, 6}, Case{2, 4}, Case{3, 6}, Case{6, 6}}) {
        for (uint64_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(testing::Message() << k.players << " players, seed " << seed);
            SceneHarness h({.numPlayers = k.players, .seed = seed});
            h.Load("GameJigsawPuzzle");
            auto& g = h.Controller<J>();
            EXPECT_TRUE(h.Errors().empty());
            EXPECT_EQ(g.GetNumColors(), k.colours);
            std::vector<int> used(static_cast<size_t>(k.colours), 0);
            for (int r = 0; r < g.rows; ++r)
                for (int c = 0; c < g.columns; ++c)
                    for (const J::Connector& conn : TileAt(g, r, c).connectors) {
                        ASSERT_GE(conn.owner, 0);
                        ASSERT_LT(conn.owner, k.colours);
                        ++used[static_cast<size_t>(conn.owner)];
                        if (const J::Connector* facing = g.GetNeighborConnectorForConnector(conn)) {
                            EXPECT_NE(facing->owner, conn.owner) << r << "," << c << " side " << conn.direction;
                        }
                    }
            for (int n : used) EXPECT_GT(n, 0);  // every colour takes part, neutral ones too
            EXPECT_FALSE(TileAt(g, 2, 3).isGlued);
        }
    }
}

TEST(JigsawPuzzle, ATouchTurnsATileAQuarterClockwiseInGameTimeAndIgnoresTouchesMeanwhile) {
    SceneHarness h({.numPlayers = 2});
    auto& g = Start(h, "GameJigsawPuzzle");
    PaintBackground(g);
    Paint(g, 2, 2, {0, 1, 2, 3});
    h.ClearSounds();
    TapTile(h, g, 2, 2);
    EXPECT_TRUE(TileAt(g, 2, 2).isRotating);
    EXPECT_EQ(Count(h.Sounds(), kRotate), 1);
    // 90 degrees at 360 a second: a quarter of a second, whatever the frames.
    h.StepSeconds(0.1f);
    EXPECT_LT(Rotation(g, 2, 2), -20.f);  // clockwise
    EXPECT_GT(Rotation(g, 2, 2), -60.f);
    TapTile(h, g, 2, 2);  // still turning: ignored
    EXPECT_EQ(Count(h.Sounds(), kRotate), 1);
    h.StepSeconds(0.2f);
    const J::Tile& t = TileAt(g, 2, 2);
    EXPECT_FALSE(t.isRotating);
    EXPECT_FLOAT_EQ(Rotation(g, 2, 2), 0);
    // The colours moved one side on: the new right is the old up.
    EXPECT_EQ(OwnerAt(g, 2, 2, J::RIGHT), 3);
    EXPECT_EQ(OwnerAt(g, 2, 2, J::DOWN), 0);
    EXPECT_EQ(OwnerAt(g, 2, 2, J::LEFT), 1);
    EXPECT_EQ(OwnerAt(g, 2, 2, J::UP), 2);
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 0}));
    EXPECT_EQ(g.GetGameState(), RUNNING);
}

TEST(JigsawPuzzle, AResultingMatchGluesBothTilesAndScoresForTheColoursPlayer) {
    struct Case {
        const char* what;
        int colour;           // the colour turned to face the right-hand neighbour
        bool alsoBelow;       // the same colour faces the neighbour below too
        std::vector<int> scores;
    };
    const std::vector<Case> cases{
        {"player 1's colour", 0, false, {1, 0}},
        {"player 2's colour", 1, false, {0, 1}},
        {"a neutral colour glues without scoring", 2, false, {0, 0}},
        {"matching two neighbours scores twice", 1, true, {0, 2}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SceneHarness h({.numPlayers = 2});
        auto& g = Start(h, "GameJigsawPuzzle");
        PaintBackground(g);
        // Tile (1, 1) turns once: its old up goes right, its old right down, down left, left up.
        const int c = k.colour;
        const int oldRight = k.alsoBelow ? c : (c + 1) % 4, oldDown = (c + 2) % 4, oldLeft = (c + 3) % 4;
        Paint(g, 1, 1, {oldRight, oldDown, oldLeft, c});
        g.PaintConnector(1, 2, J::LEFT, c);
        g.PaintConnector(2, 1, J::UP, k.alsoBelow ? c : (oldRight + 1) % 4);
        g.PaintConnector(1, 0, J::RIGHT, (oldDown + 1) % 4);
        g.PaintConnector(0, 1, J::DOWN, (oldLeft + 1) % 4);
        TapTile(h, g, 1, 1);
        h.StepSeconds(0.4f);
        EXPECT_EQ(g.GetScores(), k.scores);
        EXPECT_TRUE(TileAt(g, 1, 1).isGlued);
        EXPECT_TRUE(TileAt(g, 1, 2).isGlued);
        EXPECT_EQ(TileAt(g, 2, 1).isGlued, k.alsoBelow);
        EXPECT_FALSE(TileAt(g, 0, 1).isGlued);
        // Glued tiles turn no more and are drawn full size.
        const Object& glued = *TileAt(g, 1, 2).collider->object();
        EXPECT_FLOAT_EQ(glued.localScale().x, g.gluedTileScale);
        EXPECT_FLOAT_EQ(TileAt(g, 0, 0).collider->object()->localScale().x, g.rotatableTileScale);
        h.ClearSounds();
        TapTile(h, g, 1, 2);
        EXPECT_FALSE(TileAt(g, 1, 2).isRotating);
        EXPECT_EQ(Count(h.Sounds(), kRotate), 0);
    }
}

TEST(JigsawPuzzle, TwoNeighboursTurningTogetherMatchOnlyWhenTheLaterComesToRest) {
    SceneHarness h({.numPlayers = 2});
    auto& g = Start(h, "GameJigsawPuzzle");
    PaintBackground(g);
    // After one turn each: (2, 2)'s right is its old up (1); (2, 3)'s left is its old down (1).
    // While (2, 3) still turns, its left is the old left, also 1: no match may count then.
    Paint(g, 2, 2, {2, 3, 3, 1});
    Paint(g, 2, 3, {3, 1, 1, 2});
    for (auto [r, c, d] : {std::tuple{1, 2, J::DOWN}, {3, 2, J::UP}, {2, 1, J::RIGHT}, {1, 3, J::DOWN},
                           {3, 3, J::UP}, {2, 4, J::LEFT}})
        g.PaintConnector(r, c, d, 0);
    TapTile(h, g, 2, 2);
    h.Step(4);
    TapTile(h, g, 2, 3);
    for (int i = 0; i < 60 && TileAt(g, 2, 2).isRotating; ++i) h.Step();
    ASSERT_TRUE(TileAt(g, 2, 3).isRotating);
    EXPECT_FALSE(TileAt(g, 2, 2).isGlued);
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 0}));
    h.StepSeconds(0.1f);
    EXPECT_TRUE(TileAt(g, 2, 2).isGlued);
    EXPECT_TRUE(TileAt(g, 2, 3).isGlued);
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 1}));
}

TEST(JigsawPuzzle, TheRoundEndsOnceNoColourOfAPlayerCanBeMatched) {
    struct Case {
        const char* what;
        std::array<int, 4> left, right;
        int turns;
        int score;
    };
    // One player: only colour 0 scores; two tiles side by side.
    const std::vector<Case> cases{
        {"the last possible match is made", {1, 2, 3, 0}, {4, 5, 0, 5}, 1, 1},
        {"the other tile holds no colour 0", {1, 2, 3, 0}, {4, 5, 1, 5}, 1, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SceneHarness h({.numPlayers = 1});
        auto& g = Start(h, "JigsawTwoTiles");
        Paint(g, 0, 0, k.left);
        Paint(g, 0, 1, k.right);
        EXPECT_EQ(g.CanStillEarnScore(), k.score > 0);
        TapTile(h, g, 0, 0);
        h.StepSeconds(0.4f);
        EXPECT_EQ(g.GetScores(), (std::vector<int>{k.score}));
        EXPECT_EQ(g.GetGameState(), ENDED);
    }
}

TEST(JigsawPuzzle, ARoundEndedMidTurnDropsTheTurnAndTheNextRoundIsClean) {
    // Two players with a 30 s round: the round timer ends the round while a tile turns.
    SceneHarness h({.numPlayers = 2, .roundDuration = 0, .seed = 5});
    auto& g = Start(h, "GameJigsawPuzzle");
    h.StepSeconds(29.9f);
    ASSERT_EQ(g.GetGameState(), RUNNING);
    PaintBackground(g);
    Paint(g, 0, 0, {2, 3, 3, 0});
    g.PaintConnector(0, 1, J::LEFT, 0);  // one quarter turn would match and score for player 1
    TapTile(h, g, 0, 0);
    h.StepSeconds(0.15f);
    ASSERT_EQ(g.GetGameState(), ENDED);
    const J::Tile& t = TileAt(g, 0, 0);
    EXPECT_FALSE(t.isRotating);
    EXPECT_FLOAT_EQ(t.angle, 0);
    EXPECT_FLOAT_EQ(Rotation(g, 0, 0), 0);
    EXPECT_EQ(OwnerAt(g, 0, 0, J::RIGHT), 2);  // as before the turn
    h.StepSeconds(2);
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 0}));
    EXPECT_FALSE(t.isGlued);

    // A restart while a tile turns: the new field has nothing turning either.
    ASSERT_TRUE(h.Press("ButtonRestart"));
    ASSERT_TRUE(h.Press("ButtonStart"));
    TapTile(h, g, 4, 4);
    h.Step(3);
    ASSERT_TRUE(TileAt(g, 4, 4).isRotating);
    g.PrepareToStartNewRound();
    EXPECT_FALSE(TileAt(g, 4, 4).isRotating);
    EXPECT_FLOAT_EQ(Rotation(g, 4, 4), 0);
    ASSERT_TRUE(h.Press("ButtonStart"));
    h.StepSeconds(3);
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.columns; ++c) {
            EXPECT_FALSE(TileAt(g, r, c).isRotating);
            EXPECT_FALSE(TileAt(g, r, c).isGlued);
        }
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 0}));
    EXPECT_TRUE(h.Errors().empty());
}

TEST(JigsawPuzzle, SettingsThatCannotWorkAreCorrectedWithAWarning) {
    SceneHarness h({.numPlayers = 2});
    h.Load("JigsawBroken");
    auto& g = h.Controller<J>();
    EXPECT_TRUE(h.Logged("GameJigsawPuzzle: columns is 40 but must be from 1 to 16. Setting columns to 16", LogLevel::Warning));
    EXPECT_TRUE(h.Logged("tileRotatePerSec is 0 but must be at least 1. Setting tileRotatePerSec to 360", LogLevel::Warning));
    EXPECT_NE(g.GetTile(5, 15), nullptr);
}
