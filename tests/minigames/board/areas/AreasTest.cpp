/*
 * Plays GameAreas headlessly through a SceneHarness and checks scoring, recolouring, the
 * one-player turn limit and the correction of bad settings. Scene variants are registered during
 * static initialisation, and a test then loads one by name. To play, it presses ButtonStart and
 * taps world positions taken from TileCenter, then reads scores, round state and timer back from
 * the controller. Exact expectations come either from a layout written over the random grid with
 * Lay, or from an area the helpers look up in the grid just before the tap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "GameAreas.h"
#include "platform/core/SceneRegistry.h"
#include "support/QuietLog.h"
#include "support/SceneHarness.h"

namespace {
// Runs the stock builder first and the tweak second, so a variant differs from the real scene only
// in the fields it sets. Both lookups are dereferenced, so "GameAreas" must be registered and its
// builder must add a GameAreas component.
void BuildVariant(Scene& scene, const std::function<void(GameAreas&)>& tweak) {
    (*SceneRegistry::Find("GameAreas"))(scene);
    tweak(*scene.FindComponent<GameAreas>());
}

// The initialiser exists for its side effect of registering the variants. The && chain stops at
// the first Add that returns false. "GameAreas" is looked up only when a variant is built, so it
// need not be registered yet when this runs.
const bool registered =
    SceneRegistry::Add("AreasThreeByFour", [](Scene& s) { BuildVariant(s, [](GameAreas& g) { g.rows = 3; g.columns = 4; }); }) &&
    SceneRegistry::Add("AreasOneByThree", [](Scene& s) { BuildVariant(s, [](GameAreas& g) { g.rows = 1; g.columns = 3; }); }) &&
    SceneRegistry::Add("AreasSingleTile", [](Scene& s) { BuildVariant(s, [](GameAreas& g) { g.rows = 1; g.columns = 1; }); }) &&
    SceneRegistry::Add("AreasQuickFloor", [](Scene& s) {
        BuildVariant(s, [](GameAreas& g) { g.timer.shortenTurnDurationLimitBySecPerTurn = 0.5f; });
    }) &&
    SceneRegistry::Add("AreasBrokenSettings", [](Scene& s) {
        // Each value breaks a limit: no rows, far too many columns, and a floor of 5 s above a
        // starting limit of 1 s.
        BuildVariant(s, [](GameAreas& g) {
            g.rows = 0;
            g.columns = 400;
            g.timer.initialTurnDurationLimitSec = 1;
            g.timer.minimalTurnDurationLimitSec = 5;
        });
    });

// Row 0 on top.
const std::vector<std::vector<int>> kLayout{
    {0, 0, 1, 2},
    {0, 1, 0, 2},
    {3, 3, 1, 0},
};

// The column count is taken from row 0, so the rows must be equally long, and the grid must be at
// least as large as the layout.
void Lay(GameAreas& g, const std::vector<std::vector<int>>& layout) {
    for (int r = 0; r < static_cast<int>(layout.size()); ++r)
        for (int c = 0; c < static_cast<int>(layout[0].size()); ++c) g.SetTileOwnerForTest(r, c, layout[r][c]);
}

struct Cell {
    int r, c;
};

// A tile of colour 0 with the largest area, or {-1, -1}.
Cell BiggestAreaOfColor0(GameAreas& g) {
    // The strict comparison with `most` keeps the first of equally large areas in row order, so
    // the choice is repeatable for a given grid.
    Cell best{-1, -1};
    int most = 0;
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.columns; ++c)
            if (g.GetTileOwner(r, c) == 0 && g.AreaSizeAt(r, c) > most) {
                most = g.AreaSizeAt(r, c);
                best = {r, c};
            }
    return best;
}

Cell AnyTileNotOfColor0(const GameAreas& g) {
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.columns; ++c)
            if (g.GetTileOwner(r, c) != 0) return {r, c};
    return {-1, -1};
}

// Looks only at colours below GetNumPlayers(). With two players, colours 2 and 3 are neutral and
// may be missing from the grid.
bool EveryPlayerOwnsATile(const GameAreas& g) {
    for (int p = 0; p < g.GetNumPlayers(); ++p) {
        bool found = false;
        for (int r = 0; r < g.rows; ++r)
            for (int c = 0; c < g.columns; ++c) found = found || g.GetTileOwner(r, c) == p;
        if (!found) return false;
    }
    return true;
}

class Areas : public testing::Test {
protected:
    // gtest builds a new fixture for every test, and this member is destroyed only after the test
    // body, so it outlives the harnesses created there.
    QuietLog quiet;
};
} // namespace

TEST_F(Areas, ATouchTakesTheSideConnectedAreaForTheOwnerOfItsColour) {
    struct Case {
        const char* what;
        Cell touched;
        std::vector<int> scores;
        std::vector<Cell> area;
    };
    // In kLayout the tile (1, 2) has colours 1, 1, 1 and 2 at its sides and its own colour 0 only
    // at the corners (0, 1) and (2, 3), so a fill that followed diagonals would take more than one
    // tile.
    const Case cases[] = {
        {"an L of three, joined by sides", {1, 0}, {3, 0}, {{0, 0}, {0, 1}, {1, 0}}},
        {"a tile meeting its colour only at corners is alone", {1, 2}, {1, 0}, {{1, 2}}},
        {"another player's colour scores for that player", {0, 2}, {0, 1}, {{0, 2}}},
        {"a neutral colour scores nothing but is recoloured", {0, 3}, {0, 0}, {{0, 3}, {1, 3}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A new harness for each case starts the scores at zero and keeps one case's recolouring
        // out of the next.
        SceneHarness h({.numPlayers = 2});
        h.Load("AreasThreeByFour");
        auto& g = h.Controller<GameAreas>();
        ASSERT_TRUE(h.Press("ButtonStart"));
        Lay(g, kLayout);
        h.TapWorld(g.TileCenter(k.touched.r, k.touched.c));
        EXPECT_EQ(g.GetScores(), k.scores);
        ASSERT_TRUE(EveryPlayerOwnsATile(g));  // so the grid was not redrawn as a whole
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c) {
                // The whole grid is compared: tiles in the area must have changed colour, and the
                // others must be as they were laid.
                const bool inArea = std::any_of(k.area.begin(), k.area.end(), [&](Cell a) { return a.r == r && a.c == c; });
                if (inArea) EXPECT_NE(g.GetTileOwner(r, c), kLayout[r][c]) << r << "," << c;
                else EXPECT_EQ(g.GetTileOwner(r, c), kLayout[r][c]) << r << "," << c;
            }
    }
}

TEST_F(Areas, TakingAPlayersLastTilesRedrawsTheGridSoEveryoneOwnsOneAgain) {
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        SceneHarness h({.numPlayers = 2, .seed = seed});
        h.Load("AreasOneByThree");
        auto& g = h.Controller<GameAreas>();
        ASSERT_TRUE(h.Press("ButtonStart"));
        // Player 0 owns only the two tiles about to be taken. They score 2 and lose colour 0,
        // which leaves that player without a tile and forces the redraw.
        Lay(g, {{0, 0, 1}});
        h.TapWorld(g.TileCenter(0, 0));
        EXPECT_EQ(g.GetScores(), (std::vector<int>{2, 0}));
        EXPECT_TRUE(EveryPlayerOwnsATile(g)) << seed;
    }
}

TEST_F(Areas, AGridThatCannotGiveEveryPlayerATileIsReportedAndPlayGoesOn) {
    SceneHarness h({.numPlayers = 2});
    h.Load("AreasSingleTile");
    EXPECT_TRUE(h.Logged("Failed to generate a field where all player would have at least 1 tile", LogLevel::Error));
    auto& g = h.Controller<GameAreas>();
    ASSERT_TRUE(h.Press("ButtonStart"));
    // One tile cannot serve two players, so its colour is set by hand. The touch then has a known
    // owner, player 1, whatever the generator chose.
    g.SetTileOwnerForTest(0, 0, 1);
    h.TapWorld(g.TileCenter(0, 0));
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 1}));
    EXPECT_EQ(g.GetGameState(), RUNNING);
}

TEST_F(Areas, OnePlayerRacesALimitThatShortensWithEveryTouch) {
    SceneHarness h({.numPlayers = 1, .seed = 5});
    h.Load("GameAreas");
    auto& g = h.Controller<GameAreas>();
    EXPECT_FALSE(g.timer.IsBarShown());
    ASSERT_TRUE(h.Press("ButtonStart"));
    EXPECT_TRUE(g.timer.IsBarShown());
    EXPECT_FLOAT_EQ(g.timer.turnDurationLimitSec, 1.99f);  // the first turn is already shortened
    int expected = 0;
    for (int turn = 1; turn <= 3; ++turn) {
        // Three waits of 1.5 s add up to 4.5 s, more than twice the limit, so the round survives
        // only if each touch restarts the turn.
        h.StepSeconds(1.5f);
        const Cell c = BiggestAreaOfColor0(g);
        ASSERT_GE(c.r, 0);
        // The size has to be read before the tap, because the tap recolours the area.
        expected += g.AreaSizeAt(c.r, c.c);
        h.TapWorld(g.TileCenter(c.r, c.c));
        EXPECT_EQ(g.GetScores()[0], expected);
        EXPECT_NEAR(g.timer.turnDurationLimitSec, 1.99f - 0.01f * static_cast<float>(turn), 1e-5f);
        EXPECT_NEAR(g.timer.BarXScale(), g.timer.turnProgressBarXScaleAtTurnStart, 0.02f);  // a fresh turn
    }
    // After three touches the limit is 1.99 - 3 * 0.01 = 1.96 s. A wait of 1.9 s stays inside it,
    // and another 0.1 s makes 2.0 s and passes it.
    h.StepSeconds(1.9f);  // inside 1.96 s
    EXPECT_EQ(g.GetGameState(), RUNNING);
    h.StepSeconds(0.1f);
    EXPECT_EQ(g.GetGameState(), ENDED);
    EXPECT_FALSE(g.timer.IsBarShown());
    EXPECT_EQ(g.GetScores()[0], expected);
}

TEST_F(Areas, OnePlayerLimitNeverFallsBelowItsFloorAndStartsAfreshEachRound) {
    SceneHarness h({.numPlayers = 1, .seed = 8});
    h.Load("AreasQuickFloor");
    auto& g = h.Controller<GameAreas>();
    ASSERT_TRUE(h.Press("ButtonStart"));
    EXPECT_FLOAT_EQ(g.timer.turnDurationLimitSec, 1.5f);
    // From a start of 2 s with 0.5 s off per turn, the first turn has 1.5 s and the touches give
    // 1.0 and 0.5. The next would be 0, so the floor of 0.3 takes over and stays.
    for (float limit : {1.0f, 0.5f, 0.3f, 0.3f}) {
        const Cell c = BiggestAreaOfColor0(g);
        ASSERT_GE(c.r, 0);
        h.TapWorld(g.TileCenter(c.r, c.c));
        EXPECT_FLOAT_EQ(g.timer.turnDurationLimitSec, limit);
    }
    // 0.25 s is within the 0.3 s floor, while 0.35 s in total is past it.
    h.StepSeconds(0.25f);
    EXPECT_EQ(g.GetGameState(), RUNNING);
    h.StepSeconds(0.1f);
    ASSERT_EQ(g.GetGameState(), ENDED);
    g.PrepareToStartNewRound();
    ASSERT_TRUE(h.Press("ButtonStart"));
    EXPECT_FLOAT_EQ(g.timer.turnDurationLimitSec, 1.5f);
}

TEST_F(Areas, OnePlayerTouchingAnotherColourEndsTheRoundAtOnceAndLaterTouchesChangeNothing) {
    SceneHarness h({.numPlayers = 1, .seed = 2});
    h.Load("GameAreas");
    auto& g = h.Controller<GameAreas>();
    ASSERT_TRUE(h.Press("ButtonStart"));
    const Cell first = BiggestAreaOfColor0(g);
    h.TapWorld(g.TileCenter(first.r, first.c));
    const int score = g.GetScores()[0];
    // A score above zero is needed for the last check to mean something: it shows that the points
    // survive the end of the round.
    ASSERT_GT(score, 0);
    const Cell wrong = AnyTileNotOfColor0(g);
    ASSERT_GE(wrong.r, 0);
    h.TapWorld(g.TileCenter(wrong.r, wrong.c));
    EXPECT_EQ(g.GetGameState(), ENDED);
    // A count of exactly one also rules out a round that is ended twice by the same touch.
    EXPECT_EQ(h.LogCount("mylog EndRound"), 1);
    const Cell again = BiggestAreaOfColor0(g);
    h.TapWorld(g.TileCenter(again.r, again.c));
    EXPECT_EQ(g.GetScores()[0], score);
}

TEST_F(Areas, SettingsThatCannotWorkAreCorrectedWithAWarning) {
    SceneHarness h({.numPlayers = 1});
    h.Load("AreasBrokenSettings");
    auto& g = h.Controller<GameAreas>();
    for (const char* warning : {"Setting rows to 9", "Setting columns to 30", "Setting minimalTurnDurationLimitSec to 0.3"})
        EXPECT_TRUE(h.Logged(warning, LogLevel::Warning)) << warning;
    EXPECT_EQ(g.rows, 9);
    EXPECT_EQ(g.columns, 30);
    // Reads the last cell of the corrected 9 by 30 grid, which shows that the tiles were built
    // with the corrected size and not only that the fields were changed.
    EXPECT_GE(g.GetTileOwner(8, 29), 0);
    EXPECT_LE(g.timer.minimalTurnDurationLimitSec, g.timer.initialTurnDurationLimitSec);
}
