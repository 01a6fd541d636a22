/*
 * Plays a game of placing pieces on a grid, where lines of three score, and checks its scoring,
 * turn order, computer seats, time limit and correction of bad settings. Scenes with altered
 * settings are registered before main runs and loaded by name like the base scene. A test loads a
 * scene into a SceneHarness, takes the controller from it, presses the start button and then lets
 * the game run by taps and stepped time. A tap that places a piece also passes the turn on, so the
 * order of taps decides whose piece goes where. Seats count from 0 in the code and from 1 in the
 * comments.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "GameRows.h"
#include "platform/core/SceneRegistry.h"
#include "platform/system/SharedPreferences.h"
#include "support/QuietLog.h"
#include "support/SceneHarness.h"

namespace {
constexpr const char* kPut = "rows_put_piece";
constexpr const char* kTimeout = "rows_timeout";
using Tile = GameRows::Tile;

struct Variant {
    const char* scene;
    std::function<void(GameRows&)> tweak;
};
const bool registered = [] {
    bool ok = true;
    // Add is called before "&& ok", so each variant is registered even if an earlier one failed.
    // The tweak is copied into the closure because the list of variants does not outlive this
    // initializer.
    for (const Variant& v : {
             Variant{"RowsOneByFive", [](GameRows& g) { g.rows = 1, g.columns = 5; }},
             Variant{"RowsTwoShapes", [](GameRows& g) { g.prefabsPiecesPool.resize(2); }},
             Variant{"RowsSlowComputer", [](GameRows& g) { g.secAITakesToMakeTurn = 2.5f; }},
             Variant{"RowsNoRows", [](GameRows& g) { g.rows = -3; }},
         })
        ok = SceneRegistry::Add(v.scene,
                                [tweak = v.tweak](Scene& s) {
                                    (*SceneRegistry::Find("GameRows"))(s);
                                    // The change is made after the base scene has been built, so
                                    // it overrides the values that scene had set.
                                    tweak(*s.FindComponent<GameRows>());
                                }) &&
             ok;
    return ok;
}();

int Count(const std::vector<std::string>& sounds, const std::string& name) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
}

void Tap(SceneHarness& h, const GameRows& g, Tile t) { h.TapWorld(g.TileCenter(t.row, t.column)); }

// Uses the controller's own rows and columns, so the count is also right for grids that a variant
// has resized.
int Pieces(const GameRows& g) {
    int n = 0;
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.columns; ++c) n += g.GetTileOwner(r, c) != GameRows::NO_OWNER;
    return n;
}

class RowsTest : public testing::Test {
protected:
    // As a fixture member it is constructed before the test body creates its harness and destroyed
    // after that harness is gone.
    QuietLog quiet;
};
} // namespace

TEST_F(RowsTest, ANewPieceScoresEveryLineOfThreeItCompletesAtAnEndOrInTheMiddle) {
    struct Case {
        const char* what;
        std::vector<Tile> before;  // player 1's pieces, laid down first
        Tile last;
        int points;
    };
    // The points are the runs of three cells that contain the new piece. Joining columns 0, 1, 3
    // and 4 at column 2 gives 0-2, 1-3 and 2-4, so three points. Adding column 3 to 0-2 gives only
    // 1-3 as a new run, so one point, because 0-2 was scored earlier.
    const std::vector<Case> cases{
        {"across, at the right end", {{2, 0}, {2, 1}}, {2, 2}, 1},
        {"across, at the left end", {{2, 4}, {2, 5}}, {2, 3}, 1},
        {"across, in the middle", {{2, 1}, {2, 3}}, {2, 2}, 1},
        {"down, at the lower end", {{0, 4}, {1, 4}}, {2, 4}, 1},
        {"down, in the middle", {{1, 0}, {3, 0}}, {2, 0}, 1},
        {"diagonal, at the end", {{0, 0}, {1, 1}}, {2, 2}, 1},
        {"diagonal, in the middle", {{1, 1}, {3, 3}}, {2, 2}, 1},
        {"anti-diagonal, at the upper end", {{4, 1}, {3, 2}}, {2, 3}, 1},
        {"anti-diagonal, in the middle", {{1, 3}, {3, 1}}, {2, 2}, 1},
        {"across and down at once", {{2, 0}, {2, 1}, {0, 2}, {1, 2}}, {2, 2}, 2},
        {"two runs of two joined into five", {{3, 0}, {3, 1}, {3, 3}, {3, 4}}, {3, 2}, 3},
        {"a run of three made four", {{3, 0}, {3, 1}, {3, 2}}, {3, 3}, 1},
        {"the gap of X X _ X", {{4, 0}, {4, 1}, {4, 3}}, {4, 2}, 2},
        {"a gap too wide", {{5, 0}, {5, 3}}, {5, 1}, 0},
        {"at the corner, nothing beyond the edge", {{0, 4}, {1, 5}}, {0, 5}, 0},
    };
    // Player 2's pieces go where no case puts any: on the far cells of row 5 and column 5, or
    // wherever is still free.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SceneHarness h({.numPlayers = 2});
        h.Load("GameRows");
        auto& g = h.Controller<GameRows>();
        ASSERT_TRUE(h.Press("ButtonStart"));
        auto used = [&](Tile t) {
            return t == k.last || std::find(k.before.begin(), k.before.end(), t) != k.before.end();
        };
        std::vector<Tile> filler;
        // Walks the 36 cells from the lower right corner backwards, where index i is row i / 6 and
        // column i % 6: 35 is (5, 5) and 32 is (5, 2).
        for (int i = 35; i >= 0; --i)
            if (!used({i / 6, i % 6})) filler.push_back({i / 6, i % 6});
        // Player 2 spreads out: every other free cell, so its own pieces never line up in the fixture.
        size_t next = 0;
        for (const Tile t : k.before) {
            // With two players, one tap from each brings the turn back to seat 0, so a tap that
            // failed to place its piece is caught here and not in the score.
            ASSERT_EQ(g.GetPlayerMakingTurn(), 0);
            Tap(h, g, t);
            Tap(h, g, filler[next]);
            next += 3;
        }
        // The earlier pieces may have scored already, as the run of three does in one case, so
        // only the difference made by the last piece is compared.
        const int before = g.GetScores()[0];
        h.ClearSounds();
        Tap(h, g, k.last);
        EXPECT_EQ(g.GetTileOwner(k.last.row, k.last.column), 0);
        EXPECT_EQ(Count(h.Sounds(), kPut), 1);
        EXPECT_EQ(g.GetScores()[0] - before, k.points);
        EXPECT_EQ(g.GetPlayerMakingTurn(), 1);  // no bonus turns
    }
}

TEST_F(RowsTest, TouchingATakenCellOrAPieceChangesNothing) {
    SceneHarness h({.numPlayers = 2});
    h.Load("GameRows");
    auto& g = h.Controller<GameRows>();
    ASSERT_TRUE(h.Press("ButtonStart"));
    Tap(h, g, {1, 1});
    ASSERT_EQ(g.GetPlayerMakingTurn(), 1);
    h.ClearSounds();
    const Vector3 centre = g.TileCenter(1, 1);
    // Player 2 is on turn and taps player 1's piece, at its centre and at two points off it, so an
    // overwritten cell would show up as a changed owner.
    for (const Vector3 at : {centre, centre + Vector3{0.06f, -0.05f, 0}, centre + Vector3{0.095f, 0, 0}}) {
        h.TapWorld(at);
        EXPECT_EQ(g.GetTileOwner(1, 1), 0);
        EXPECT_EQ(g.GetPlayerMakingTurn(), 1);
    }
    EXPECT_EQ(Count(h.Sounds(), kPut), 0);
    EXPECT_EQ(Pieces(g), 1);
}

TEST_F(RowsTest, OnePlayerPlaysAgainstThreeComputerSeatsThatMoveHalfASecondIntoTheirTurns) {
    SceneHarness h({.numPlayers = 1, .seed = 4});
    h.Load("GameRows");
    auto& g = h.Controller<GameRows>();
    EXPECT_EQ(g.GetNumPlayersIncludingAIs(), 4);
    // The answer depends on the seat number alone: seats 4 and 5 also report as computers although
    // only four seats play.
    for (int seat = 0; seat < 6; ++seat) EXPECT_EQ(g.IsPlayerAI(seat), seat >= 1) << seat;
    // Four shapes, one per seat, all different.
    std::vector<const Object*> shapes;
    for (int seat = 0; seat < 4; ++seat) shapes.push_back(g.GetPieceOfSeat(seat));
    std::sort(shapes.begin(), shapes.end());
    // After sorting, unique returns the end of the list only if it found no equal neighbours,
    // which means that no two seats share a shape.
    EXPECT_EQ(std::unique(shapes.begin(), shapes.end()), shapes.end());
    EXPECT_NE(shapes.front(), nullptr);
    ASSERT_TRUE(h.Press("ButtonStart"));
    EXPECT_TRUE(g.IsTurnBarShown());
    Tap(h, g, {0, 0});
    for (int seat = 1; seat <= 3; ++seat) {
        ASSERT_EQ(g.GetPlayerMakingTurn(), seat);
        // Read before the ignored tap, so the time the tap itself takes is counted as part of the
        // computer's half second.
        const float turnBegan = h.engine().time().time;
        Tap(h, g, {5, 5});  // a person's touch on a computer's turn
        EXPECT_EQ(g.GetTileOwner(5, 5), GameRows::NO_OWNER);
        while (Pieces(g) == seat && h.engine().time().time - turnBegan < 2) h.Step();
        EXPECT_EQ(Pieces(g), seat + 1);
        // Time advances in whole frames, so the piece can appear up to about a frame away from the
        // exact half second.
        EXPECT_NEAR(h.engine().time().time - turnBegan, 0.5f, 1.5f * SceneHarness::kFrame);
    }
    EXPECT_EQ(g.GetPlayerMakingTurn(), 0);
    // The list has a single entry because computer seats are not given a score.
    EXPECT_EQ(g.GetScores(), std::vector<int>{0});
}

TEST_F(RowsTest, AWholeOnePlayerGameFillsTheGridWithTheComputerTakingItsBestCells) {
    SceneHarness h({.numPlayers = 1, .seed = 17});
    h.Load("GameRows");
    auto& g = h.Controller<GameRows>();
    ASSERT_TRUE(h.Press("ButtonStart"));
    int humanLines = 0;
    // The guard bounds the loop, so a game that stops making progress fails the ENDED check below
    // instead of hanging the test.
    for (int guard = 0; g.GetGameState() == RUNNING && guard < 20000; ++guard) {
        const int seat = g.GetPlayerMakingTurn();
        // What each empty cell is worth to the seat on turn, and how many of its pieces it touches.
        int bestLines = 0, bestNear = 0;
        // Cells that are already taken keep -1, while empty ones get 0 or more. The check after
        // the move uses this to tell the new piece from older ones.
        std::vector<std::vector<int>> lines(6, std::vector<int>(6, -1)), near(6, std::vector<int>(6, -1));
        Tile firstFree{-1, -1};
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c) {
                if (g.GetTileOwner(r, c) != GameRows::NO_OWNER) continue;
                if (firstFree.row < 0) firstFree = {r, c};
                // Evaluated before the move, while the cell is still empty, as the points this
                // seat would make by placing a piece there.
                lines[r][c] = g.GetNumPointsFromLinesOf3SameColorNewPieceCreates(r, c, seat);
                int n = 0;
                // The test (dr || dc) leaves out the cell itself. For cells at the border this
                // also asks for owners at row or column -1 and 6, which must not come back as the
                // seat.
                for (int dr = -1; dr <= 1; ++dr)
                    for (int dc = -1; dc <= 1; ++dc) n += (dr || dc) && g.GetTileOwner(r + dr, c + dc) == seat;
                near[r][c] = n;
                bestLines = std::max(bestLines, lines[r][c]);
                bestNear = std::max(bestNear, n);
            }
        const int piecesBefore = Pieces(g);
        if (seat == 0) {
            // The expected score is added up before the tap, because the cell's value is only
            // meaningful while it is empty.
            humanLines += lines[firstFree.row][firstFree.column];
            Tap(h, g, firstFree);
            continue;
        }
        while (Pieces(g) == piecesBefore && g.GetPlayerMakingTurn() == seat) h.Step();
        // The stepping loop also stops when the turn passes on, so an unchanged count means the
        // seat lost its turn without placing anything.
        ASSERT_EQ(Pieces(g), piecesBefore + 1) << "a computer seat let its turn run out";
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c)
                if (lines[r][c] >= 0 && g.GetTileOwner(r, c) == seat) {
                    SCOPED_TRACE(testing::Message() << "seat " << seat << " at " << r << "," << c);
                    // The computer's choice is ranked: a cell that completes the most lines comes
                    // first, and only if no cell completes one does the number of its own
                    // neighbouring pieces decide. With neither, no particular cell is required.
                    if (bestLines > 0) {
                        EXPECT_EQ(lines[r][c], bestLines);
                    } else if (bestNear > 0) {
                        EXPECT_EQ(near[r][c], bestNear);
                    }
                }
    }
    ASSERT_EQ(g.GetGameState(), ENDED);
    EXPECT_EQ(Pieces(g), 36);
    // Without at least one line by the person, the score and high score checks below would compare
    // 0 with 0 and prove nothing.
    EXPECT_GT(humanLines, 0);
    EXPECT_EQ(g.GetScores(), std::vector<int>{humanLines});  // the computer's lines score nothing
    EXPECT_EQ(SharedPreferences::GetInt("highscore_1_player_GameRows", 0), humanLines);
    EXPECT_EQ(h.LogCount("mylog EndRound"), 1);
}

TEST_F(RowsTest, ATimeoutLosesTheTurnButKeepsTheScore) {
    SceneHarness h({.numPlayers = 2, .roundDuration = 3});
    h.Load("GameRows");
    auto& g = h.Controller<GameRows>();
    ASSERT_TRUE(h.Press("ButtonStart"));
    // The taps alternate between the players, so player 1 gets (0, 0), (0, 1) and (0, 2), one
    // line, while player 2's two pieces on row 5 make none.
    for (const Tile t : {Tile{0, 0}, Tile{5, 5}, Tile{0, 1}, Tile{5, 3}, Tile{0, 2}}) Tap(h, g, t);
    ASSERT_EQ(g.GetScores(), (std::vector<int>{1, 0}));
    Tap(h, g, {4, 4});
    ASSERT_EQ(g.GetPlayerMakingTurn(), 0);
    const float full = g.GetTurnProgressBarXScaleAtTurnStart();
    h.ClearSounds();
    h.StepSeconds(1);
    // A turn lasts 2 s, so the bar is at half its width after one second. The next two steps then
    // check the limit from both sides, at 1.95 s and 2.05 s.
    EXPECT_NEAR(g.GetTurnProgressBarXScale(), 0.5f * full, 0.03f * full);
    h.StepSeconds(0.95f);
    EXPECT_EQ(g.GetPlayerMakingTurn(), 0);
    h.StepSeconds(0.1f);
    EXPECT_EQ(g.GetPlayerMakingTurn(), 1);
    EXPECT_EQ(Count(h.Sounds(), kTimeout), 1);
    EXPECT_EQ(g.GetScores(), (std::vector<int>{1, 0}));
    // The five opening pieces and player 2's reply make six, so the timeout placed nothing for the
    // player who lost the turn.
    EXPECT_EQ(Pieces(g), 6);
    // The new turn is about 0.05 s old, which leaves the bar at roughly 0.975 of its full width,
    // inside the tolerance of 0.06.
    EXPECT_NEAR(g.GetTurnProgressBarXScale(), full, 0.06f * full);
}

TEST_F(RowsTest, TurnsAreTimedExceptInMultiplayerPlayToAWinningScore) {
    struct Case {
        int players, roundDuration;
        bool timed;
    };
    for (const Case k : {Case{1, 5, true}, Case{2, 5, false}, Case{6, 5, false}, Case{2, 0, true}, Case{6, 4, true}}) {
        SCOPED_TRACE(testing::Message() << k.players << " players, duration " << k.roundDuration);
        SceneHarness h({.numPlayers = k.players, .roundDuration = k.roundDuration});
        h.Load("GameRows");
        auto& g = h.Controller<GameRows>();
        ASSERT_TRUE(h.Press("ButtonStart"));
        EXPECT_EQ(g.IsTurnBarShown(), k.timed);
        h.ClearSounds();
        // Just past one 2 s limit, so a timed game has exactly one timeout. With one player the
        // turn is then a computer's, but only 0.1 s old, too early for its piece at 0.5 s.
        h.StepSeconds(2.1f);
        EXPECT_EQ(Count(h.Sounds(), kTimeout), k.timed ? 1 : 0);
        EXPECT_EQ(g.GetPlayerMakingTurn(), k.timed ? 1 : 0);
        EXPECT_EQ(Pieces(g), 0);
    }
}

TEST_F(RowsTest, TheLastPieceIsScoredBeforeTheFullGridEndsTheRound) {
    SceneHarness h({.numPlayers = 2, .roundDuration = 1});
    h.Load("RowsOneByFive");
    auto& g = h.Controller<GameRows>();
    ASSERT_TRUE(h.Press("ButtonStart"));
    // Player 1 takes columns 0 and 1, player 2 takes 3 and 4. Column 2 is then both the last free
    // cell and the end of player 1's line.
    for (const int c : {0, 3, 1, 4}) h.TapWorld(g.TileCenter(0, c));
    ASSERT_EQ(g.GetGameState(), RUNNING);
    h.TapWorld(g.TileCenter(0, 2));
    EXPECT_EQ(g.GetGameState(), ENDED);
    EXPECT_EQ(g.GetScores(), (std::vector<int>{1, 0}));
    EXPECT_FALSE(g.IsTurnBarShown());
    // The message must contain the winner's point as a text of its own between two tags. Ending
    // the round before scoring the piece would leave a 0 there.
    EXPECT_NE(h.TextOf("RoundEndMessage").find(">1<"), std::string::npos) << h.TextOf("RoundEndMessage");
    // A new round starts empty, with seat 0.
    ASSERT_TRUE(h.Press("ButtonRestart"));
    EXPECT_EQ(Pieces(g), 0);
    ASSERT_TRUE(h.Press("ButtonStart"));
    EXPECT_EQ(g.GetPlayerMakingTurn(), 0);
    h.TapWorld(g.TileCenter(0, 2));
    EXPECT_EQ(g.GetTileOwner(0, 2), 0);
}

TEST_F(RowsTest, UnusableSettingsAreCorrectedWithAWarning) {
    struct Case {
        const char* scene;
        int players;
        const char* warning;
    };
    // Four seats need four different shapes, a computer delay of 2.5 s would outlast the 2 s turn,
    // and a negative row count gives no grid. Each warning is expected at load time, before the
    // start button is pressed.
    for (const Case k : {Case{"RowsTwoShapes", 1, "prefabsPiecesPool holds 2 shapes for 4 seats"},
                         Case{"RowsSlowComputer", 1, "Setting secAITakesToMakeTurn to 0.5"},
                         Case{"RowsNoRows", 2, "Setting rows to 6"}}) {
        SCOPED_TRACE(k.scene);
        SceneHarness h({.numPlayers = k.players});
        h.Load(k.scene);
        EXPECT_TRUE(h.Logged(k.warning, LogLevel::Warning));
        auto& g = h.Controller<GameRows>();
        EXPECT_EQ(g.rows, 6);
        ASSERT_TRUE(h.Press("ButtonStart"));
        Tap(h, g, {2, 2});
        EXPECT_EQ(g.GetPlayerMakingTurn(), 1);
        // Slightly more than the corrected delay of 0.5 s. With one player the next seat is a
        // computer and adds a second piece; with two players the next seat is a person, so the
        // count stays at one.
        h.StepSeconds(0.55f);  // a computer seat moves in time
        EXPECT_EQ(Pieces(g), k.players == 1 ? 2 : 1);
    }
}
