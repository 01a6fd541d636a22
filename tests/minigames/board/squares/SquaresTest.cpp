/*
 * Plays rounds of the squares game in its real scene and in small or misconfigured variants of it,
 * then checks walls, owners, scores, turns and timers through the controller's getters. The
 * variants are registered by name during static initialisation, and the tests load them by name
 * into a new harness. Load already lays out the field, but walls are tapped only after ButtonStart
 * has begun the round. Tap positions are computed here from the controller's own pitch and size,
 * so the helpers must keep to the same grid as the controller. Fixed seeds make the random layouts
 * repeatable.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameSquares.h"
#include "platform/core/SceneRegistry.h"
#include "platform/system/SharedPreferences.h"
#include "support/QuietLog.h"
#include "support/SceneHarness.h"

namespace {
// Clip names, compared whole with the names the harness lists.
constexpr const char* kPutWall = "squares_put_wall";
constexpr const char* kTimeout = "squares_timeout";

// The real scene with some settings changed, as a scene author would fill them in.
void BuildVariant(Scene& scene, const std::function<void(GameSquares&)>& tweak) {
    (*SceneRegistry::Find("GameSquares"))(scene);
    // The builder has to run first, because it creates the component that is changed here. It is
    // looked up when the scene is built, not when the variant is registered, so it does not matter
    // which of the two was registered first.
    tweak(*scene.FindComponent<GameSquares>());
}

// With no walls drawn beforehand, a test knows the state of each wall and can play a fixed list of
// taps. One row of three cells has 2*1*3 + 1 + 3 = 10 walls, all hidden at first.
void Size(GameSquares& g, int rows, int columns) {
    g.rows = rows;
    g.columns = columns;
    g.wallDensityAtRoundStart = 0;
}

// A scene name to load, and the change that sets it apart from the real scene.
struct Variant {
    const char* scene;
    std::function<void(GameSquares&)> tweak;
};
// Scenes whose settings a scene author could have got wrong, each with the warning it deserves.
struct BrokenSetting {
    Variant variant;
    const char* warning;
    // Runs on the loaded controller, after it has corrected its settings.
    std::function<void(const GameSquares&)> check;
};
// One list serves both the registration and the test, so a case added here is registered and
// checked without further work.
const std::vector<BrokenSetting>& BrokenSettings() {
    // Built on the first call, which comes from the initialiser of registered. The wall totals
    // follow from 2*rows*columns + rows + columns: a 6 by 6 field gives 72 + 12 = 84, and 6 rows
    // of 20 give 240 + 26 = 266.
    static const std::vector<BrokenSetting> cases{
        {{"SquaresNoRows", [](GameSquares& g) { g.rows = 0; }}, "Setting rows to 6",
         [](const GameSquares& g) { EXPECT_EQ(g.GetNumPlaceableWalls(), 84); }},
        {{"SquaresHugeField", [](GameSquares& g) { g.columns = 500; }}, "Setting columns to 20",
         [](const GameSquares& g) { EXPECT_EQ(g.GetNumPlaceableWalls(), 2 * 6 * 20 + 6 + 20); }},
        {{"SquaresFlatPitch", [](GameSquares& g) { g.distanceBtwTiles = -1; }}, "Setting distanceBtwTiles to 0.2",
         [](const GameSquares& g) { EXPECT_FLOAT_EQ(g.distanceBtwTiles, 0.2f); }},
        {{"SquaresSlowComputer", [](GameSquares& g) { g.secAITakesToMakeTurn = 3; }},
         "Setting secAITakesToMakeTurn to 0.5",
         [](const GameSquares& g) { EXPECT_LT(g.secAITakesToMakeTurn, g.turnDurationLimitSec); }},
    };
    return cases;
}

// The tweak is copied into the builder, because the Variant may be a temporary that is gone long
// before a test loads the scene.
bool Register(const Variant& v) {
    return SceneRegistry::Add(v.scene, [tweak = v.tweak](Scene& s) { BuildVariant(s, tweak); });
}

// Exists for its initialiser, which puts the scenes in the registry before a test asks for one.
const bool registered = [] {
    bool ok = true;
    for (const Variant& v : {
             Variant{"SquaresOneByTwo", [](GameSquares& g) { Size(g, 1, 2); }},
             Variant{"SquaresOneByThree", [](GameSquares& g) { Size(g, 1, 3); }},
             Variant{"SquaresCrowded",
                     [](GameSquares& g) {
                         // Six cells share 2*2*3 + 2 + 3 = 17 walls, few enough for the test to
                         // examine each one that stayed hidden.
                         g.rows = 2;
                         g.columns = 3;
                         g.wallDensityAtRoundStart = 10;
                     }},
             Variant{"SquaresFlooded",
                     [](GameSquares& g) {
                         // The same field as the crowded scene, so one set of expectations fits
                         // both.
                         g.rows = 2;
                         g.columns = 3;
                         g.wallDensityAtRoundStart = 1e9f;
                     }},
             Variant{"SquaresNoTemplates", [](GameSquares& g) { g.prefabHorizontalWall = nullptr; }},
         })
        ok = Register(v) && ok;
    // Register stands to the left of &&, so a refused scene does not keep the later ones from
    // being registered.
    for (const BrokenSetting& b : BrokenSettings()) ok = Register(b.variant) && ok;
    return ok;
}();

bool IsOn(const std::vector<std::string>& sounds, const std::string& name) {
    for (const auto& s : sounds)
        if (s == name) return true;
    return false;
}

// gtest makes a new fixture for each test, so the member is built before the harness in the test
// body and destroyed after it.
class Squares : public testing::Test {
protected:
    QuietLog quiet;
};

// Where the walls of cell (r, c) lie: the tile grid (pitch d, centred on x = 0 and fieldYCenter).
Vector3 CellCenter(const GameSquares& g, int r, int c) {
    // Row 0 is the top row and y falls as r grows. With a pitch of 0.2 and 6 columns, column 0
    // lies at 0 - 0.2*5*0.5 = -0.5. Indices just outside the field continue the grid, which the
    // wall helpers use for the bottom and right edges.
    const float d = g.distanceBtwTiles;
    return {d * static_cast<float>(c) - d * static_cast<float>(g.columns - 1) * 0.5f,
            g.fieldYCenter + d * static_cast<float>(g.rows - 1) * 0.5f - d * static_cast<float>(r), 0};
}
// Half a pitch above the centre. Passing r equal to rows gives the field's bottom edge.
Vector3 TopWall(const GameSquares& g, int r, int c) { return CellCenter(g, r, c) + Vector3{0, g.distanceBtwTiles / 2, 0}; }
// Half a pitch left of the centre. Passing c equal to columns gives the right edge.
Vector3 LeftWall(const GameSquares& g, int r, int c) {
    return CellCenter(g, r, c) - Vector3{g.distanceBtwTiles / 2, 0, 0};
}

int CountDrawnWalls(const GameSquares& g) {
    int n = 0;
    // Both loops include their upper bound, because there is one more line of top walls than rows
    // and one more line of left walls than columns. This also asks for entries that are no walls,
    // such as a top wall at c equal to columns, and they must read as not drawn for the total to
    // be right.
    for (int r = 0; r <= g.rows; ++r)
        for (int c = 0; c <= g.columns; ++c) n += g.IsTopWallDrawn(r, c) + g.IsLeftWallDrawn(r, c);
    return n;
}

// The walls around every cell, counted from the drawn walls themselves.
void ExpectCountsMatchTheDrawnWalls(const GameSquares& g) {
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.columns; ++c) {
            // Neighbours share walls: the bottom wall of (r, c) is the top wall of (r + 1, c), and
            // its right wall is the left wall of (r, c + 1).
            const int around = g.IsTopWallDrawn(r, c) + g.IsTopWallDrawn(r + 1, c) + g.IsLeftWallDrawn(r, c) +
                               g.IsLeftWallDrawn(r, c + 1);
            EXPECT_EQ(g.GetNumWallsAroundTile(r, c), around) << r << "," << c;
        }
}

// Indices of one wall. isTop tells whether r and c count among the top walls or the left walls,
// and found stays false when a search comes up empty.
struct HiddenWall {
    bool found = false;
    bool isTop = false;
    int r = 0, c = 0;
};
// Scans row by row, the top wall before the left one, so the same field gives the same wall. The
// answer is out of date once that wall is drawn, which is why callers search again before each
// tap.
HiddenWall FirstHiddenWall(const GameSquares& g) {
    for (int r = 0; r <= g.rows; ++r)
        for (int c = 0; c <= g.columns; ++c) {
            // The bounds skip the entries past the edge, which are never drawn and would otherwise
            // pass for hidden walls.
            if (c < g.columns && !g.IsTopWallDrawn(r, c)) return {true, true, r, c};
            if (r < g.rows && !g.IsLeftWallDrawn(r, c)) return {true, false, r, c};
        }
    return {};
}
// Does not look at w.found, so the caller must know that a hidden wall is left. The tests read the
// result right after this call, without stepping frames themselves.
void TapWall(SceneHarness& h, const GameSquares& g, const HiddenWall& w) {
    h.TapWorld(w.isTop ? TopWall(g, w.r, w.c) : LeftWall(g, w.r, w.c));
}
} // namespace

// A cell with three walls could be closed by the very first move, so the layout must leave each
// cell with two at most.
TEST_F(Squares, PreDrawnWallsNeverGiveACellAThirdWall) {
    struct Case { int players; uint64_t seed; };
    // The totals have to be the same for each number of players and each seed; only the places of
    // the walls may differ.
    for (Case k : {Case{1, 1}, Case{2, 7}, Case{6, 42}, Case{3, 1234}}) {
        SCOPED_TRACE(testing::Message() << k.players << " players, seed " << k.seed);
        SceneHarness h({.numPlayers = k.players, .seed = k.seed});
        h.Load("GameSquares");
        auto& g = h.Controller<GameSquares>();
        EXPECT_TRUE(h.Errors().empty());
        // The first pass checks the layout made by Load, the second the one made by
        // PrepareToStartNewRound.
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(g.GetNumPlaceableWalls(), 84);
            EXPECT_EQ(g.GetNumPlacedWalls(), 21);
            // Counts the walls one by one, so the controller's running total is compared with
            // something it did not compute.
            EXPECT_EQ(CountDrawnWalls(g), 21);
            ExpectCountsMatchTheDrawnWalls(g);
            for (int r = 0; r < g.rows; ++r)
                for (int c = 0; c < g.columns; ++c) {
                    EXPECT_LE(g.GetNumWallsAroundTile(r, c), 2);
                    EXPECT_EQ(g.GetTileOwner(r, c), GameSquares::NO_OWNER);
                }
            // The entries outside the field never exist.
            for (int i = 0; i <= 6; ++i) EXPECT_FALSE(g.IsTopWallDrawn(i, 6) || g.IsLeftWallDrawn(6, i));
            EXPECT_FALSE(IsOn(h.Sounds(), kPutWall));  // no round is running yet
            EXPECT_EQ(g.GetPlayerMakingTurn(), -1);
            g.PrepareToStartNewRound();  // the next round lays out afresh
        }
    }
}

TEST_F(Squares, PreDrawingStopsShortWhenNoSafeWallIsLeft) {
    // A density far beyond the wall count asks for more walls than an int holds.
    for (const char* scene : {"SquaresCrowded", "SquaresFlooded"}) {
        SCOPED_TRACE(scene);
        SceneHarness h({.seed = 5});
        h.Load(scene);
        auto& g = h.Controller<GameSquares>();
        EXPECT_EQ(g.GetNumPlaceableWalls(), 17);
        // Drawing all 17 would put four walls around each cell, so a layout that keeps to two must
        // stop earlier.
        EXPECT_LT(g.GetNumPlacedWalls(), 17);
        ExpectCountsMatchTheDrawnWalls(g);
        const auto count = [&g](int r, int c) {
            // Cells outside the field count as 0, so a wall on the edge is judged by its one real
            // cell.
            return r >= 0 && c >= 0 && r < g.rows && c < g.columns ? g.GetNumWallsAroundTile(r, c) : 0;
        };
        for (int r = 0; r <= g.rows; ++r)
            for (int c = 0; c <= g.columns; ++c) {
                EXPECT_LE(count(r, c), 2);
                // Every wall still hidden would now give a neighbour its third wall.
                if (c < g.columns && !g.IsTopWallDrawn(r, c)) {
                    // A top wall separates (r - 1, c) from (r, c). For the top wall of (0, 1) the
                    // upper count is 0, so cell (0, 1) itself must already have two walls.
                    EXPECT_TRUE(count(r - 1, c) == 2 || count(r, c) == 2) << "top " << r << "," << c;
                }
                if (r < g.rows && !g.IsLeftWallDrawn(r, c)) {
                    // The same argument sideways, for the cells left and right of the wall.
                    EXPECT_TRUE(count(r, c - 1) == 2 || count(r, c) == 2) << "left " << r << "," << c;
                }
            }
    }
}

TEST_F(Squares, EveryRoundBeginsWithSeatZero) {
    struct Case { int players, seats; };
    // A lone player gets a computer opponent, hence two seats; from two players on, seats and
    // players are equal in number.
    for (Case k : {Case{1, 2}, Case{2, 2}, Case{4, 4}, Case{6, 6}}) {
        SCOPED_TRACE(testing::Message() << k.players << " players");
        SceneHarness h({.numPlayers = k.players, .seed = static_cast<uint64_t>(k.players)});
        h.Load("GameSquares");
        auto& g = h.Controller<GameSquares>();
        EXPECT_EQ(g.GetNumPlayersIncludingAIs(), k.seats);
        // Asks about all six seats, also those not in play: with 2 players, seats 2 to 5 still
        // answer that they are a computer's.
        for (int seat = 0; seat < 6; ++seat) EXPECT_EQ(g.IsPlayerAI(seat), seat >= k.players) << seat;
        ASSERT_TRUE(h.Press("ButtonStart"));
        EXPECT_EQ(g.GetPlayerMakingTurn(), 0);
        TapWall(h, g, FirstHiddenWall(g));  // pre-drawn cells have two walls at most: this closes nothing
        EXPECT_EQ(g.GetPlayerMakingTurn(), 1);
        // The round is dropped while seat 1 is on turn, so the next start has to reset the turn to
        // reach seat 0.
        g.PrepareToStartNewRound();
        ASSERT_TRUE(h.Press("ButtonStart"));
        EXPECT_EQ(g.GetPlayerMakingTurn(), 0);
    }
}

TEST_F(Squares, AWallClosingTwoCellsScoresTwoAndGivesOneBonusTurn) {
    SceneHarness h({.numPlayers = 2});
    h.Load("SquaresOneByThree");
    auto& g = h.Controller<GameSquares>();
    EXPECT_EQ(g.GetNumPlacedWalls(), 0);
    ASSERT_TRUE(h.Press("ButtonStart"));
    // Off-centre touches: the touch area reaches well beyond the drawn line.
    const Vector3 nudge{0.03f, 0.05f, 0};
    // These six walls leave cells 0 and 1 with three walls each, lacking only the one between
    // them, and cell 2 with one.
    const std::vector<Vector3> outerWalls{TopWall(g, 0, 0) + nudge, TopWall(g, 1, 0) - nudge, TopWall(g, 0, 1),
                                          TopWall(g, 1, 1), LeftWall(g, 0, 0), LeftWall(g, 0, 2)};
    for (size_t i = 0; i < outerWalls.size(); ++i) {
        // None of the six closes a cell, so the turn alternates and is back at seat 0 after the
        // sixth.
        EXPECT_EQ(g.GetPlayerMakingTurn(), static_cast<int>(i % 2));
        h.TapWorld(outerWalls[i]);
    }
    EXPECT_EQ(g.GetNumPlacedWalls(), 6);
    ASSERT_EQ(g.GetPlayerMakingTurn(), 0);
    // The earlier walls made sounds too; clearing them ties the check below to the shared wall.
    h.ClearSounds();
    h.TapWorld(LeftWall(g, 0, 1) + Vector3{0.05f, -0.02f, 0});
    EXPECT_EQ(g.GetScores(), (std::vector<int>{2, 0}));
    EXPECT_EQ(g.GetTileOwner(0, 0), 0);
    EXPECT_EQ(g.GetTileOwner(0, 1), 0);
    EXPECT_EQ(g.GetTileOwner(0, 2), GameSquares::NO_OWNER);
    EXPECT_TRUE(IsOn(h.Sounds(), kPutWall));
    EXPECT_EQ(g.GetPlayerMakingTurn(), 0);  // the bonus turn
    // Cell 2 now has its left and top walls only. Nothing closes, so the bonus turn is used up,
    // and with 8 of 10 walls placed the round goes on.
    h.TapWorld(TopWall(g, 0, 2));
    EXPECT_EQ(g.GetPlayerMakingTurn(), 1);  // and only one
    EXPECT_EQ(g.GetGameState(), RUNNING);
}

TEST_F(Squares, TouchesThatHitNoHiddenWallChangeNothing) {
    SceneHarness h({.numPlayers = 2, .seed = 9});
    h.Load("GameSquares");
    auto& g = h.Controller<GameSquares>();
    ASSERT_TRUE(h.Press("ButtonStart"));
    HiddenWall drawn;
    for (int r = 0; r <= g.rows && !drawn.found; ++r)
        for (int c = 0; c < g.columns && !drawn.found; ++c)
            if (g.IsTopWallDrawn(r, c)) drawn = {true, true, r, c};
    // Without a drawn wall the first case would aim at the hidden top wall of cell (0, 0) and
    // place it.
    ASSERT_TRUE(drawn.found);
    // Used below to go one pitch left and one pitch up from the first cell, diagonally off the
    // field.
    const float d = g.distanceBtwTiles;
    struct Case { const char* what; Vector3 at; };
    const Case cases[] = {
        {"a drawn wall", TopWall(g, drawn.r, drawn.c)},
        {"where a top wall right of the field would be", TopWall(g, 2, g.columns)},
        {"where a left wall below the field would be", LeftWall(g, g.rows, 3)},
        {"beyond the field's corner", CellCenter(g, 0, 0) - Vector3{d, -d, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        h.ClearSounds();
        h.TapWorld(k.at);
        // The field is kept from case to case, so 21 also shows that no earlier touch added a
        // wall.
        EXPECT_EQ(g.GetNumPlacedWalls(), 21);
        EXPECT_EQ(g.GetPlayerMakingTurn(), 0);
        EXPECT_FALSE(IsOn(h.Sounds(), kPutWall));
    }
}

TEST_F(Squares, TheComputerMovesAfterItsDelayAndTouchesMeanwhileAreIgnored) {
    SceneHarness h({.numPlayers = 1, .seed = 3});
    h.Load("GameSquares");
    auto& g = h.Controller<GameSquares>();
    ASSERT_TRUE(h.Press("ButtonStart"));
    TapWall(h, g, FirstHiddenWall(g));
    ASSERT_EQ(g.GetPlayerMakingTurn(), 1);
    EXPECT_EQ(g.GetNumPlacedWalls(), 22);
    // Searches again, so the tap lands on a wall that is still hidden and only the turn can be the
    // reason it is ignored.
    TapWall(h, g, FirstHiddenWall(g));
    EXPECT_EQ(g.GetNumPlacedWalls(), 22);
    // The computer's delay is bracketed: no move after 0.35 s, at least one after 0.55 s.
    h.StepSeconds(0.35f);
    EXPECT_EQ(g.GetNumPlacedWalls(), 22);
    h.StepSeconds(0.2f);
    EXPECT_GE(g.GetNumPlacedWalls(), 23);
    ExpectCountsMatchTheDrawnWalls(g);
    // One entry although two seats play: the computer has no score of its own.
    EXPECT_EQ(g.GetScores(), std::vector<int>{0});
}

TEST_F(Squares, TheComputerClosesACellWhenItCanAndItsCellsScoreNothing) {
    SceneHarness h({.numPlayers = 1, .seed = 11});
    h.Load("GameSquares");
    auto& g = h.Controller<GameSquares>();
    ASSERT_TRUE(h.Press("ButtonStart"));
    // A hidden top wall that gives the cell below its third wall and leaves the cell above below three,
    // while safe walls remain elsewhere: only a computer that prefers closing takes this cell.
    HiddenWall third;
    // Starts at 1 and stops before rows, so that there is a cell on both sides of the wall.
    for (int r = 1; r < g.rows && !third.found; ++r)
        for (int c = 0; c < g.columns && !third.found; ++c)
            if (!g.IsTopWallDrawn(r, c) && g.GetNumWallsAroundTile(r, c) == 2 && g.GetNumWallsAroundTile(r - 1, c) < 2)
                third = {true, true, r, c};
    ASSERT_TRUE(third.found);
    // The cell above had at most one wall and now has at most two, so this tap closes nothing and
    // the turn passes to the computer.
    TapWall(h, g, third);
    ASSERT_EQ(g.GetNumWallsAroundTile(third.r, third.c), 3);
    ASSERT_EQ(g.GetPlayerMakingTurn(), 1);
    // Time for one move but not for a second, so the bonus turn can still be seen.
    h.StepSeconds(0.55f);
    EXPECT_EQ(g.GetTileOwner(third.r, third.c), 1);
    EXPECT_EQ(g.GetPlayerMakingTurn(), 1);  // its bonus turn
    EXPECT_EQ(g.GetScores(), std::vector<int>{0});
}

TEST_F(Squares, ATimeoutWipesThePointsOfThePlayerOnTurnAndPassesTheTurn) {
    SceneHarness h({.numPlayers = 2, .roundDuration = 4});
    h.Load("SquaresOneByThree");
    auto& g = h.Controller<GameSquares>();
    ASSERT_TRUE(h.Press("ButtonStart"));
    // Seats 0 and 1 alternate, so the fifth wall is seat 0's. It is the right wall of cell 0,
    // whose other three are drawn, and earns the point that the timeout will take.
    for (Vector3 w : {TopWall(g, 0, 0), TopWall(g, 1, 0), LeftWall(g, 0, 0), TopWall(g, 0, 1), LeftWall(g, 0, 1)})
        h.TapWorld(w);
    ASSERT_EQ(g.GetScores(), (std::vector<int>{1, 0}));
    ASSERT_EQ(g.GetPlayerMakingTurn(), 0);  // a bonus turn, with a fresh timer
    const float full = g.GetTurnProgressBarXScaleAtTurnStart();
    EXPECT_NEAR(g.GetTurnProgressBarXScale(), full, 0.03f * full);
    h.ClearSounds();
    // Turns last 2 s here: half the bar is left after 1 s, the turn still stands at 1.95 s and is
    // over at 2.05 s.
    h.StepSeconds(1.0f);
    EXPECT_NEAR(g.GetTurnProgressBarXScale(), 0.5f * full, 0.03f * full);
    h.StepSeconds(0.95f);
    EXPECT_EQ(g.GetPlayerMakingTurn(), 0);
    EXPECT_EQ(g.GetScores()[0], 1);
    h.StepSeconds(0.1f);
    EXPECT_EQ(g.GetPlayerMakingTurn(), 1);
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 0}));
    EXPECT_TRUE(IsOn(h.Sounds(), kTimeout));
    // The wider tolerance covers the new turn's first 0.05 s, which is 2.5 percent of 2 s.
    EXPECT_NEAR(g.GetTurnProgressBarXScale(), full, 0.06f * full);  // a fresh turn
    EXPECT_EQ(g.GetTileOwner(0, 0), 0);  // the cell stays claimed
}

TEST_F(Squares, TurnsAreTimedExceptInMultiplayerPlayToAWinningScore) {
    // A roundDuration of 5 turns the timer off for two or more players, but not for one; 0 and 3
    // keep it on.
    struct Case { int players, roundDuration; bool timed; };
    for (Case k : {Case{1, 5, true}, Case{1, 0, true}, Case{2, 5, false}, Case{6, 5, false}, Case{2, 0, true},
                   Case{5, 3, true}}) {
        SCOPED_TRACE(testing::Message() << k.players << " players, duration " << k.roundDuration);
        SceneHarness h({.numPlayers = k.players, .roundDuration = k.roundDuration});
        h.Load("GameSquares");
        auto& g = h.Controller<GameSquares>();
        EXPECT_FALSE(g.IsTurnBarShown());
        ASSERT_TRUE(h.Press("ButtonStart"));
        EXPECT_EQ(g.IsTurnBarShown(), k.timed);
        h.ClearSounds();
        // Just past one 2 s turn. In the one-player cases the computer has then been on turn for
        // about 0.2 s, too short for its delay, so the wall count stays at 21.
        h.StepSeconds(2.2f);
        EXPECT_EQ(IsOn(h.Sounds(), kTimeout), k.timed);
        EXPECT_EQ(g.GetPlayerMakingTurn(), k.timed ? 1 : 0);
        EXPECT_EQ(g.GetNumPlacedWalls(), 21);
    }
}

TEST_F(Squares, TheLastWallEndsTheRoundInsteadOfGivingABonusTurn) {
    SceneHarness h({.numPlayers = 2, .roundDuration = 1});
    h.Load("SquaresOneByTwo");
    auto& g = h.Controller<GameSquares>();
    ASSERT_TRUE(h.Press("ButtonStart"));
    // Six of the 7 walls, none closing a cell. Both cells then lack only the wall between them,
    // and seat 0 is on turn again.
    for (Vector3 w : {TopWall(g, 0, 0), TopWall(g, 0, 1), TopWall(g, 1, 0), TopWall(g, 1, 1), LeftWall(g, 0, 0),
                      LeftWall(g, 0, 2)})
        h.TapWorld(w);
    ASSERT_EQ(g.GetPlayerMakingTurn(), 0);
    h.TapWorld(LeftWall(g, 0, 1));
    EXPECT_EQ(g.GetNumPlacedWalls(), 7);
    EXPECT_EQ(g.GetScores(), (std::vector<int>{2, 0}));
    EXPECT_EQ(g.GetGameState(), ENDED);
    EXPECT_FALSE(g.IsTurnBarShown());
    // Players are numbered from 1 in the message, so seat 0 appears as 1 between two tags.
    EXPECT_NE(h.TextOf("RoundEndMessage").find(">1<"), std::string::npos) << h.TextOf("RoundEndMessage");
}

TEST_F(Squares, AOnePlayerGameAgainstTheComputerPlaysToTheEnd) {
    SceneHarness h({.numPlayers = 1, .seed = 21});
    h.Load("GameSquares");
    auto& g = h.Controller<GameSquares>();
    ASSERT_TRUE(h.Press("ButtonStart"));
    // The guard ends the loop if the game gets stuck, and the ASSERT after it then fails instead
    // of the test hanging.
    for (int guard = 0; g.GetGameState() == RUNNING && guard < 5000; ++guard) {
        // The human takes the first hidden wall, whatever it gives away; on the computer's turn
        // the clock moves one frame at a time.
        if (g.GetPlayerMakingTurn() == 0) TapWall(h, g, FirstHiddenWall(g));
        else h.Step();
    }
    ASSERT_EQ(g.GetGameState(), ENDED);
    EXPECT_EQ(g.GetNumPlacedWalls(), 84);
    EXPECT_EQ(CountDrawnWalls(g), 84);
    int ownedByHuman = 0;
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.columns; ++c) {
            EXPECT_NE(g.GetTileOwner(r, c), GameSquares::NO_OWNER);
            ownedByHuman += g.GetTileOwner(r, c) == 0;
        }
    EXPECT_EQ(g.GetScores(), std::vector<int>{ownedByHuman});
    // Holds only if no better score was stored before this round.
    EXPECT_EQ(SharedPreferences::GetInt("highscore_1_player_GameSquares", 0), ownedByHuman);
}

TEST_F(Squares, UnusableSettingsAreCorrectedWithAWarning) {
    for (const BrokenSetting& k : BrokenSettings()) {
        SCOPED_TRACE(k.variant.scene);
        SceneHarness h({.numPlayers = 1});
        h.Load(k.variant.scene);
        EXPECT_TRUE(h.Logged(k.warning, LogLevel::Warning));
        auto& g = h.Controller<GameSquares>();
        k.check(g);
        ASSERT_TRUE(h.Press("ButtonStart"));
        // One wall that passes the turn shows that the corrected field can be played and was laid
        // out with two walls per cell at most.
        TapWall(h, g, FirstHiddenWall(g));
        EXPECT_EQ(g.GetPlayerMakingTurn(), 1);
    }
}

TEST_F(Squares, AFieldWithoutItsTemplatesIsReportedAndNeverCrashes) {
    SceneHarness h({.numPlayers = 1});
    h.Load("SquaresNoTemplates");
    EXPECT_TRUE(h.Logged("prefabHorizontalWall is null", LogLevel::Error));
    EXPECT_TRUE(h.Logged("the field stays empty", LogLevel::Error));
    auto& g = h.Controller<GameSquares>();
    ASSERT_TRUE(h.Press("ButtonStart"));
    h.Tap({640, 360});
    // Long enough for the human's 2 s turn to run out and for the computer to come on turn with no
    // wall to choose.
    h.StepSeconds(3);
    EXPECT_EQ(g.GetNumPlacedWalls(), 0);
    // Asking for an owner must work even though no tile was made.
    EXPECT_EQ(g.GetTileOwner(0, 0), GameSquares::NO_OWNER);
}
