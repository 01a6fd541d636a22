#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "GameReaction.h"
#include "platform/core/Object.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/system/SharedPreferences.h"
#include "support/SceneHarness.h"

namespace {
constexpr const char* kIncorrect = "reaction_incorrect";
constexpr const char* kTimeout = "reaction_timeout";

// The real scene with some settings changed, as a scene author would fill them in.
bool Variant(const char* name, std::function<void(GameReaction&)> tweak) {
    return SceneRegistry::Add(name, [tweak = std::move(tweak)](Scene& s) {
        (*SceneRegistry::Find("GameReaction"))(s);
        tweak(*s.FindComponent<GameReaction>());
    });
}
const bool kVariants =
    Variant("ReactionPoolOfOne", [](GameReaction& g) { g.prefabsShapesPool.resize(1); }) &&
    Variant("ReactionPoolOfThree", [](GameReaction& g) { g.prefabsShapesPool.resize(3); }) &&
    Variant("ReactionShortTable", [](GameReaction& g) { g.numShapesPerPlayer = {2, 7, 7}; }) &&
    Variant("ReactionCrowded", [](GameReaction& g) { g.minDistanceBetweenShapes = 5; });

int Count(const std::vector<std::string>& v, const std::string& s) {
    return static_cast<int>(std::count(v.begin(), v.end(), s));
}

// The copy of the current target that belongs to `player`.
SpriteRenderer& TargetOf(const GameReaction& g, int player) {
    return *g.GetShapeOfPlayer(player, g.GetCorrectShapeIndex());
}
SpriteRenderer& WrongShapeOf(const GameReaction& g, int player) {
    return *g.GetShapeOfPlayer(player, (g.GetCorrectShapeIndex() + 1) % g.GetNumShapesInPlay());
}

void Tap(SceneHarness& h, const SpriteRenderer& s) {
    h.TapWorld(s.object()->position());
    h.Step();
}

GameReaction& Start(SceneHarness& h, const std::string& scene = "GameReaction") {
    h.Load(scene);
    auto& g = h.Controller<GameReaction>();
    EXPECT_TRUE(h.Press("ButtonStart"));
    return g;
}
} // namespace

// Every player gets one copy of each shape of the round, all inside the field, none over the
// central area, no two closer than the least distance.
TEST(Reaction, ShapesAreScatteredApartAroundTheCentreForEveryPlayerCount) {
    ASSERT_TRUE(kVariants);
    for (int players = 1; players <= 6; ++players) {
        SCOPED_TRACE(players);
        SceneHarness h({.numPlayers = players, .seed = static_cast<uint64_t>(players)});
        h.Load("GameReaction");
        auto& g = h.Controller<GameReaction>();
        EXPECT_TRUE(h.Errors().empty());
        EXPECT_EQ(g.GetNumShapesInPlay(), g.numShapesPerPlayer[static_cast<size_t>(players)]);
        std::vector<Vector3> at;
        for (int p = 0; p < players; ++p)
            for (int i = 0; i < g.GetNumShapesInPlay(); ++i) {
                const SpriteRenderer* s = g.GetShapeOfPlayer(p, i);
                ASSERT_NE(s, nullptr);
                const Vector3 pos = s->object()->position();
                EXPECT_LE(std::abs(pos.x), g.fieldWidth / 2 + 1e-4f);
                EXPECT_LE(std::abs(pos.y - g.fieldYCenter), g.fieldHeight / 2 + 1e-4f);
                EXPECT_FALSE(s->bounds().Overlaps(g.centralArea->bounds()));
                for (const Vector3& o : at) EXPECT_GE((pos - o).xy().Magnitude(), g.minDistanceBetweenShapes - 1e-4f);
                at.push_back(pos);
            }
        EXPECT_EQ(g.GetShapeOfPlayer(players, 0), nullptr);
    }
}

// The colour of the tapped copy scores, whoever taps it; a wrong shape only buzzes; the target
// changes at once after a point and is never the same twice in a row.
TEST(Reaction, TheFirstTapOnACopyOfTheTargetScoresForThatCopysColour) {
    SceneHarness h({.numPlayers = 2, .roundDuration = 0, .seed = 5});
    auto& g = Start(h);
    ASSERT_NE(g.GetShapeToMatch(), nullptr);
    EXPECT_TRUE(g.IsTurnBarShown());
    int previous = g.GetCorrectShapeIndex();
    for (int turn = 0; turn < 30; ++turn) {
        const int owner = turn % 2;
        h.ClearSounds();
        Tap(h, WrongShapeOf(g, owner));
        EXPECT_EQ(Count(h.Sounds(), kIncorrect), 1);
        EXPECT_EQ(g.GetCorrectShapeIndex(), previous);
        Tap(h, TargetOf(g, owner));
        EXPECT_NE(g.GetCorrectShapeIndex(), previous) << turn;
        previous = g.GetCorrectShapeIndex();
    }
    EXPECT_EQ(g.GetScores(), (std::vector<int>{15, 15}));
    // Taps on the centre and on the target shown there do nothing.
    h.ClearSounds();
    h.TapWorld(g.centralArea->object()->position());
    h.Step();
    EXPECT_TRUE(h.Sounds().empty());
    EXPECT_EQ(g.GetCorrectShapeIndex(), previous);
}

// The limit starts one step below its initial value, shortens every turn (timeouts included) and
// stops at its floor; a timeout with several players changes the target without a point.
TEST(Reaction, EachTurnIsShorterDownToTheFloorAndATimeoutOnlyChangesTheTarget) {
    SceneHarness h({.numPlayers = 2, .roundDuration = 4, .seed = 2});
    auto& g = Start(h);
    EXPECT_FLOAT_EQ(g.GetTurnDurationLimitSec(), 2.99f);
    const int before = g.GetCorrectShapeIndex();
    h.ClearSounds();
    h.StepSeconds(3.05f);
    EXPECT_EQ(Count(h.Sounds(), kTimeout), 1);
    EXPECT_NE(g.GetCorrectShapeIndex(), before);
    EXPECT_FLOAT_EQ(g.GetTurnDurationLimitSec(), 2.98f);
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 0}));
    for (int turn = 0; turn < 270; ++turn) Tap(h, TargetOf(g, 0));
    EXPECT_FLOAT_EQ(g.GetTurnDurationLimitSec(), 0.3f);
    EXPECT_EQ(g.GetScores()[0], 270);
}

// Alone: a wrong shape ends the round at once with the round-end sound only; so does a timeout,
// with its own sound; correct taps are the score and the best score.
TEST(Reaction, AloneAWrongTapOrATimeoutEndsTheRound) {
    {
        SceneHarness h({.numPlayers = 1, .seed = 3});
        auto& g = Start(h);
        EXPECT_FLOAT_EQ(g.GetTurnDurationLimitSec(), 1.99f);
        for (int i = 0; i < 4; ++i) Tap(h, TargetOf(g, 0));
        h.ClearSounds();
        Tap(h, WrongShapeOf(g, 0));
        EXPECT_EQ(g.GetGameState(), ENDED);
        EXPECT_EQ(Count(h.Sounds(), kIncorrect), 0);
        EXPECT_EQ(g.GetScores(), std::vector<int>{4});
        EXPECT_EQ(SharedPreferences::GetInt("highscore_1_player_GameReaction"), 4);
        EXPECT_FALSE(g.IsTurnBarShown());
    }
    {
        SceneHarness h({.numPlayers = 1, .seed = 3});
        auto& g = Start(h);
        Tap(h, TargetOf(g, 0));
        h.ClearSounds();
        h.StepSeconds(2.1f);
        EXPECT_EQ(g.GetGameState(), ENDED);
        EXPECT_EQ(Count(h.Sounds(), kTimeout), 1);
        EXPECT_EQ(g.GetScores(), std::vector<int>{1});
        h.StepSeconds(3);
        EXPECT_EQ(Count(h.Sounds(), kTimeout), 1);  // nothing runs on after the end
    }
}

// A pool as large as needed is used in its own order; a larger one gives another selection.
TEST(Reaction, APoolOfExactlyTheNeededSizeKeepsItsOrder) {
    SceneHarness h({.numPlayers = 4, .seed = 8});  // four players use 5 shapes; the pool of 3 is short
    h.Load("ReactionPoolOfThree");
    auto& g = h.Controller<GameReaction>();
    EXPECT_TRUE(h.Logged("Shapes pool not enough! Only 3 shapes are available but for 4 players 5 shapes are needed!",
                         LogLevel::Error));
    ASSERT_EQ(g.GetNumShapesInPlay(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(g.GetShapeOfPlayer(0, i)->sprite, g.prefabsShapesPool[static_cast<size_t>(i)]->GetComponent<SpriteRenderer>()->sprite);
}

// What used to hang or read past the end: a pool of one (the target could never change), a
// table of shape counts too short for six players, a placement that cannot succeed.
TEST(Reaction, BrokenScenesAreReportedAndStillPlayable) {
    {
        SceneHarness h({.numPlayers = 2, .roundDuration = 0});
        auto& g = Start(h, "ReactionPoolOfOne");
        EXPECT_TRUE(h.Logged("Shapes pool not enough! Only 1 shapes", LogLevel::Error));
        Tap(h, TargetOf(g, 1));
        Tap(h, TargetOf(g, 0));
        EXPECT_EQ(g.GetScores(), (std::vector<int>{1, 1}));
        EXPECT_EQ(g.GetCorrectShapeIndex(), 0);
    }
    {
        SceneHarness h({.numPlayers = 6, .roundDuration = 0});
        auto& g = Start(h, "ReactionShortTable");
        EXPECT_TRUE(h.Logged("numShapesPerPlayer has no entry for 6 players", LogLevel::Error));
        EXPECT_EQ(g.GetNumShapesInPlay(), 2);
        Tap(h, TargetOf(g, 5));
        EXPECT_EQ(g.GetScores()[5], 1);
    }
    {
        SceneHarness h({.numPlayers = 6, .roundDuration = 0});
        auto& g = Start(h, "ReactionCrowded");
        EXPECT_TRUE(h.Logged("Can't place shapes! Try setting fewer shape types!", LogLevel::Error));
        EXPECT_EQ(g.GetGameState(), RUNNING);
    }
}
