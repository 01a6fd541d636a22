#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "GameDancers.h"
#include "platform/core/Object.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/system/SharedPreferences.h"
#include "support/SceneHarness.h"

namespace {
using Direction = GameDancers::Direction;
constexpr const char* kStep = "dancers_step";

bool Variant(const char* name, std::function<void(GameDancers&)> tweak) {
    return SceneRegistry::Add(name, [tweak = std::move(tweak)](Scene& s) {
        (*SceneRegistry::Find("GameDancers"))(s);
        tweak(*s.FindComponent<GameDancers>());
    });
}
const bool kVariants = Variant("Dancers4x4", [](GameDancers& g) { g.rows = g.columns = 4; }) &&
                       Variant("Dancers1x1", [](GameDancers& g) { g.rows = g.columns = 1; }) &&
                       Variant("Dancers2x7", [](GameDancers& g) { g.rows = 2; g.columns = 7; });

int Count(const std::vector<std::string>& v, const std::string& s) {
    return static_cast<int>(std::count(v.begin(), v.end(), s));
}

void Press(SceneHarness& h, const GameDancers& g, int player, Direction d) {
    h.TapWorld(g.GetButton(player, d)->object()->position(), 20 + player);
}

Direction Wrong(Direction d) { return static_cast<Direction>((d + 2) % GameDancers::NUM_OF); }

// Steps until the dancers' turn has begun (at most a minute).
bool WaitForTurn(SceneHarness& h, const GameDancers& g) {
    for (int frame = 0; frame < 3600; ++frame) {
        if (g.IsPadShown(0) || g.IsPadShown(1)) return true;
        h.Step();
    }
    return false;
}

GameDancers& Start(SceneHarness& h, const std::string& scene = "GameDancers") {
    h.Load(scene);
    auto& g = h.Controller<GameDancers>();
    EXPECT_TRUE(h.Press("ButtonStart"));
    return g;
}
} // namespace

// Even sizes grow by one, then sizes below 3 become 3, each with its own information line.
TEST(Dancers, FloorSizesAreMadeOddAndAtLeastThree) {
    ASSERT_TRUE(kVariants);
    struct Case {
        const char* scene;
        int rows, columns;
        std::vector<std::string> logged, notLogged;
    };
    const std::vector<Case> cases{
        {"Dancers4x4", 5, 5,
         {"Num rows in the field should be odd to have a center tile, increasing rows to 5",
          "Num columns in the field should be odd to have a center tile, increasing columns to 5"},
         {"Need at least 3"}},
        {"Dancers1x1", 3, 3,
         {"Need at least 3 rows to be able to move around the field, inreasing rows to 3",
          "Need at least 3 columns to be able to move around the field, inreasing columns to 3"},
         {"should be odd"}},
        {"Dancers2x7", 3, 7, {"increasing rows to 3"}, {"Need at least 3", "increasing columns"}},
        {"GameDancers", 5, 5, {}, {"should be odd", "Need at least 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        SceneHarness h({.numPlayers = 2});
        h.Load(c.scene);
        auto& g = h.Controller<GameDancers>();
        EXPECT_EQ(g.rows, c.rows);
        EXPECT_EQ(g.columns, c.columns);
        EXPECT_EQ(g.GetNumTiles(), c.rows * c.columns);
        for (const std::string& line : c.logged) EXPECT_TRUE(h.Logged(line, LogLevel::Info)) << line;
        for (const std::string& line : c.notLogged) EXPECT_EQ(h.LogCount(line), 0) << line;
        EXPECT_TRUE(h.Errors().empty());
    }
}

// Alone: the first showing has one step from the centre; every completion brings the same
// sequence one step longer, never leaving the floor; taps while the instructor dances do nothing;
// the first wrong step ends the round with the correct steps as the score.
TEST(Dancers, AloneTheSequenceGrowsOnTheFloorUntilTheFirstWrongStep) {
    SceneHarness h({.numPlayers = 1, .seed = 11});
    auto& g = Start(h);
    EXPECT_TRUE(g.IsInstructorShown());
    EXPECT_FALSE(g.IsDancerShown(0));
    ASSERT_EQ(g.GetCorrectSequence().size(), 1u);
    h.TapWorld(g.GetButton(0, GameDancers::RIGHT)->object()->position());  // the pad is hidden
    EXPECT_EQ(g.GetGameState(), RUNNING);
    h.ClearSounds();
    int expectedScore = 0;
    std::vector<Direction> before;
    for (size_t length = 1; length <= 8; ++length) {
        ASSERT_TRUE(WaitForTurn(h, g));
        const auto& seq = g.GetCorrectSequence();
        ASSERT_EQ(seq.size(), length);
        EXPECT_TRUE(std::equal(before.begin(), before.end(), seq.begin()));
        EXPECT_EQ(Count(h.Sounds(), kStep), static_cast<int>(length));
        EXPECT_FALSE(g.IsInstructorShown());
        EXPECT_TRUE(g.IsDancerShown(0));
        EXPECT_EQ(g.GetDancer(0)->object()->position(), g.GetDefaultPosOfDancer(0));
        // The instructor ended where the sequence leads, on the floor.
        EXPECT_GE(g.GetCurInstructorRow(), 0);
        EXPECT_LT(g.GetCurInstructorRow(), g.rows);
        EXPECT_GE(g.GetCurInstructorColumn(), 0);
        EXPECT_LT(g.GetCurInstructorColumn(), g.columns);
        before = seq;
        h.ClearSounds();
        for (Direction d : before) Press(h, g, 0, d);
        expectedScore += static_cast<int>(length);
        EXPECT_EQ(g.GetScores()[0], expectedScore);
        EXPECT_FALSE(g.IsPadShown(0));
    }
    ASSERT_TRUE(WaitForTurn(h, g));
    Press(h, g, 0, g.GetCorrectSequence()[0]);
    Press(h, g, 0, Wrong(g.GetCorrectSequence()[1]));
    EXPECT_EQ(g.GetGameState(), ENDED);
    EXPECT_EQ(g.GetScores()[0], expectedScore + 1);
    EXPECT_EQ(SharedPreferences::GetInt("highscore_1_player_GameDancers"), expectedScore + 1);
    EXPECT_FALSE(g.IsDancerShown(0));
    EXPECT_FALSE(g.IsPadShown(0));
}

// With several players a wrong step (made, then judged) takes only that dancer off; when the last
// one is off the same sequence is shown again; the first to complete it brings one more step and
// the others' partial progress is dropped.
TEST(Dancers, WrongStepsTakeDancersOffAndTheFirstToFinishLengthensTheDance) {
    SceneHarness h({.numPlayers = 2, .seed = 5});
    auto& g = Start(h);
    ASSERT_TRUE(WaitForTurn(h, g));
    const Direction first = g.GetCorrectSequence()[0];
    const Vector3 from = g.GetDancer(0)->object()->position();
    Press(h, g, 0, Wrong(first));
    EXPECT_FALSE(g.IsDancerShown(0));
    EXPECT_FALSE(g.IsPadShown(0));
    EXPECT_NE(g.GetDancer(0)->object()->position(), from);  // it stepped before it left
    EXPECT_TRUE(g.IsDancerShown(1));
    Press(h, g, 1, Wrong(first));
    EXPECT_FALSE(g.IsDancerShown(1));
    ASSERT_TRUE(WaitForTurn(h, g));
    EXPECT_EQ(g.GetCorrectSequence(), std::vector<Direction>{first});
    EXPECT_TRUE(g.IsDancerShown(0) && g.IsDancerShown(1));

    Press(h, g, 1, first);  // player 2 completes it
    EXPECT_FALSE(g.IsPadShown(0));
    Press(h, g, 0, first);  // too late: the pads are gone during the delay
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 1}));
    ASSERT_TRUE(WaitForTurn(h, g));
    ASSERT_EQ(g.GetCorrectSequence().size(), 2u);
    const std::vector<Direction> seq = g.GetCorrectSequence();
    Press(h, g, 0, seq[0]);
    EXPECT_EQ(g.GetCurIndexOfDancerInSequence(0), 1);
    Press(h, g, 1, seq[0]);
    Press(h, g, 1, seq[1]);
    ASSERT_TRUE(WaitForTurn(h, g));
    EXPECT_EQ(g.GetCorrectSequence().size(), 3u);
    EXPECT_EQ(g.GetCurIndexOfDancerInSequence(0), 0);
    EXPECT_EQ(g.GetScores(), (std::vector<int>{1, 3}));
}

// A showing under way when the round runs out stops there: no further steps, nothing shown on the
// end screen.
TEST(Dancers, TheRoundsEndStopsAShowingUnderWay) {
    SceneHarness h({.numPlayers = 2, .roundDuration = 0, .seed = 3});  // 30 s
    auto& g = Start(h);
    ASSERT_TRUE(WaitForTurn(h, g));
    h.StepSeconds(26);
    const Direction first = g.GetCorrectSequence()[0];
    Press(h, g, 0, Wrong(first));
    Press(h, g, 1, Wrong(first));
    h.StepSeconds(1.5f);  // the same sequence is being shown again
    ASSERT_TRUE(g.IsInstructorShown());
    h.ClearSounds();
    h.StepSeconds(5);
    EXPECT_EQ(g.GetGameState(), ENDED);
    EXPECT_EQ(Count(h.Sounds(), kStep), 0);
    EXPECT_FALSE(g.IsInstructorShown());
    EXPECT_FALSE(g.IsDancerShown(0) || g.IsDancerShown(1) || g.IsPadShown(0) || g.IsPadShown(1));
}
