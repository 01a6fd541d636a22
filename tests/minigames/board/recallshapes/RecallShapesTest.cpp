/*
 * Plays rounds of a board minigame in a simulated scene and checks its turn cycle: shapes are
 * shown, then a table of owned pieces is dealt and touches on them score or cost points. Three
 * altered scenes are registered before main runs, each built as the base scene with a few settings
 * changed. A test creates a SceneHarness, calls Start to load a scene and press the start button,
 * then drives the game with taps and stepped time. The showing has to pass, through SkipShowing or
 * stepped seconds, before a tap counts. Cell indexes come from the live table, so those gathered
 * in one turn do not hold for the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "GameRecallShapes.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "services/PlayersColors.h"
#include "support/SceneHarness.h"

namespace {
using R = GameRecallShapes;
using Tile = R::Tile;
constexpr const char* kTimeout = "recallshapes_timeout";

// Looks the base scene up when the variant is loaded, not when it is registered, so the order in
// which static objects are set up does not matter here. The lookup result is dereferenced at once,
// so the base name must be registered by then.
void BuildVariant(Scene& scene, const std::function<void(R&)>& tweak) {
    (*SceneRegistry::Find("GameRecallShapes"))(scene);
    tweak(*scene.FindComponent<R>());
}

// The value itself is not read later; the initializer is there for its effect of adding the scenes
// during static initialization.
const bool registered = [] {
    bool ok = true;
    const std::vector<std::pair<const char*, std::function<void(R&)>>> variants{
        {"RecallGrowing",
         [](R& g) {
             g.increaseNumShapesUntilTableFull = true;
             g.maxColumns = 6;
             g.maxRows = 9;
         }},
        // Touch areas half again as wide as the pitch: a finger between two cells is on both.
        {"RecallOverlappingCells",
         [](R& g) {
             Object& cell = g.object()->scene()->CreateTemplate("WideTile");
             cell.AddComponent<SpriteRenderer>();
             // A box 1.5 pitches wide reaches 0.75 of a pitch to each side of its centre. Two
             // neighbours in a row are one pitch apart, so they share a band half a pitch wide
             // around their midpoint.
             cell.AddComponent<Collider2D>(Collider2D::Box({g.distBtwTiles * 1.5f, g.distBtwTiles}));
             g.prefabTile = &cell;
         }},
        {"RecallSmallPool",
         [](R& g) {
             // Both values break a rule on purpose: five shapes are fewer than the allowed pieces
             // per player, and a limit of 1 s is shorter than the first showing of 2 s.
             g.prefabsShapesPool.resize(5);
             g.minTurnLimitSec = 1;
         }},
    };
    // Add stands before "&& ok" so that a failed name does not stop the later ones from being
    // registered. The tweak is copied into the closure because the vector that holds it is gone
    // once this initializer returns.
    for (const auto& [name, tweak] : variants)
        ok = SceneRegistry::Add(name, [tweak = tweak](Scene& s) { BuildVariant(s, tweak); }) && ok;
    return ok;
}();

int Count(const std::vector<std::string>& sounds, const std::string& name) {
    int n = 0;
    for (const auto& s : sounds) n += s == name;
    return n;
}

// The shape is tested first, so the collider of a cell without a shape is not touched. A cell with
// a shape still counts as hidden when its object or a parent is inactive.
bool Shown(const Tile& t) { return t.shapePrefab && t.collider->object()->activeInHierarchy(); }

// Looks only at the first GetCurTableSize() cells, because the tile list can be longer than the
// table in use. Hidden cells are dropped before the predicate runs, and the indexes come out in
// ascending order.
std::vector<int> CellsWhere(const R& g, const std::function<bool(const Tile&)>& pred) {
    std::vector<int> out;
    for (int i = 0; i < g.GetCurTableSize(); ++i)
        if (Shown(g.GetTiles()[static_cast<size_t>(i)]) && pred(g.GetTiles()[static_cast<size_t>(i)])) out.push_back(i);
    return out;
}
// Players count from 0 here, while the comments in the tests count from 1. Pieces already taken
// off the table are left out, so an empty result can mean they were removed.
std::vector<int> PiecesOf(const R& g, int player, bool correct) {
    return CellsWhere(g, [&](const Tile& t) { return t.owner == player && g.IsShapePrefabCorrect(t.shapePrefab) == correct; });
}

Vector3 CellPos(const R& g, int i) { return g.GetTiles()[static_cast<size_t>(i)].collider->object()->position(); }
// The small offset keeps the tap off the exact centre, so a hit depends on the touch area having
// some extent.
void TapCell(SceneHarness& h, const R& g, int i) { h.TapWorld(CellPos(g, i) + Vector3{0.02f, -0.03f, 0}); }

// Lets the showing phase pass.
void SkipShowing(SceneHarness& h, const R& g) {
    // The cap of 1200 steps turns a showing that does not end into a failed check in the caller
    // instead of an endless loop. Outside a showing this returns without stepping.
    for (int i = 0; i < 1200 && g.IsShowingCorrectShapes(); ++i) h.Step();
}

void FindAllCorrectPieces(SceneHarness& h, const R& g, int player) {
    // PiecesOf runs once, before the first tap, so the list stays fixed while the taps change the
    // table. The last tap wins the turn and brings up the next showing, whose cells must not be
    // mixed in.
    for (int cell : PiecesOf(g, player, true)) TapCell(h, g, cell);
}

R& Start(SceneHarness& h, const char* scene = "GameRecallShapes") {
    h.Load(scene);
    auto& g = h.Controller<R>();
    // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
    // function that returns a reference.
    EXPECT_TRUE(h.Press("ButtonStart"));
    return g;
}
} // namespace

TEST(RecallShapes, TheFirstTurnShowsOneShapeForTwoSecondsThenTwoPiecesAPlayer) {
    for (int players : {1, 2, 6}) {
        SCOPED_TRACE(testing::Message() << players << " players");
        // Two players get duration 2 so that their turns are timed. Duration 5 with several
        // players is play to a score, which is the case of six players here.
        SceneHarness h({.numPlayers = players, .roundDuration = players == 2 ? 2 : 5, .seed = 3});
        auto& g = Start(h);
        EXPECT_TRUE(h.Errors().empty());
        ASSERT_TRUE(g.IsShowingCorrectShapes());
        EXPECT_EQ(g.GetCurTableSize(), 1);
        const Tile& shown = g.GetTiles()[0];
        EXPECT_TRUE(Shown(shown));
        EXPECT_EQ(shown.owner, R::NO_OWNER);
        EXPECT_TRUE(g.IsShapePrefabCorrect(shown.shapePrefab));
        EXPECT_TRUE(g.IsWaitProgressBarShown());
        // Touches during the showing do nothing.
        TapCell(h, g, 0);
        EXPECT_TRUE(Shown(shown));
        // The two steps close in on the end of the showing: 1.9 s is still inside the 2 s, and
        // 2.05 s in total is past it.
        h.StepSeconds(1.9f);
        EXPECT_TRUE(g.IsShowingCorrectShapes());
        h.StepSeconds(0.15f);
        ASSERT_FALSE(g.IsShowingCorrectShapes());
        EXPECT_EQ(g.GetCurTableSize(), 2 * players);
        for (int p = 0; p < players; ++p) {
            EXPECT_EQ(PiecesOf(g, p, true).size(), 1u);
            EXPECT_EQ(PiecesOf(g, p, false).size(), 1u);
            for (int cell : CellsWhere(g, [p](const Tile& t) { return t.owner == p; }))
                EXPECT_EQ(g.GetTiles()[static_cast<size_t>(cell)].shape->color, PlayersColors::GetColorOfPlayer(p));
        }
        // Several players playing to a score have no bar in the answer phase.
        EXPECT_EQ(g.IsWaitProgressBarShown(), players <= 2);
    }
}

// The first turn has a 10 s limit and a 2 s showing. A limit counted from the end of the showing
// would run out only at 12 s, and the checks at 10.1 s would fail.
TEST(RecallShapes, TheTurnLimitCountsFromTheShowing) {
    struct Case {
        int players, duration;
        bool timesOut;
        GameState after;
    };
    // A timeout ends the round for one player, only the turn for two players on a timed round, and
    // does not occur for two players who play to a score.
    for (Case k : {Case{1, 5, true, ENDED}, Case{2, 1, true, RUNNING}, Case{2, 5, false, RUNNING}}) {
        SCOPED_TRACE(testing::Message() << k.players << " players, duration " << k.duration);
        SceneHarness h({.numPlayers = k.players, .roundDuration = k.duration, .seed = 4});
        auto& g = Start(h);
        h.StepSeconds(9.9f);
        EXPECT_EQ(Count(h.Sounds(), kTimeout), 0);
        EXPECT_FALSE(g.IsShowingCorrectShapes());
        h.StepSeconds(0.2f);
        EXPECT_EQ(Count(h.Sounds(), kTimeout), k.timesOut ? 1 : 0);
        EXPECT_EQ(g.GetGameState(), k.after);
        if (k.timesOut && k.after == RUNNING) {
            // The next turn after a timeout has the same counts.
            EXPECT_TRUE(g.IsShowingCorrectShapes());
            EXPECT_EQ(g.GetNumCorrectShapesPerPlayer(), 1);
            EXPECT_EQ(g.GetNumTotalShapesPerPlayer(), 2);
        }
    }
}

TEST(RecallShapes, AnyoneTouchingAPlayersCorrectPieceScoresForThatPlayerWhoWinsTheTurn) {
    SceneHarness h({.numPlayers = 3, .seed = 5});
    auto& g = Start(h);
    SkipShowing(h, g);
    // Index 2 is the third player. In the first turn each player has exactly one correct piece, so
    // front() has an element and this single tap completes the set.
    const int cell = PiecesOf(g, 2, true).front();
    TapCell(h, g, cell);
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 0, 1}));
    // Player 3 found all (one) of theirs: the next turn shows two shapes, and four pieces a player follow.
    EXPECT_TRUE(g.IsShowingCorrectShapes());
    EXPECT_EQ(g.GetCurTableSize(), 2);
    EXPECT_EQ(g.GetNumCorrectShapesPerPlayer(), 2);
    EXPECT_EQ(g.GetNumTotalShapesPerPlayer(), 4);
    // One second of showing and five seconds of limit are added for each correct shape beyond the
    // first: 2 + 1 = 3 and 10 + 5 = 15.
    EXPECT_FLOAT_EQ(g.GetShowCorrectShapesForSec(), 3);
    EXPECT_FLOAT_EQ(g.GetTurnLimitSec(), 15);
    SkipShowing(h, g);
    // Three players with four pieces each make twelve cells.
    EXPECT_EQ(g.GetCurTableSize(), 12);
}

TEST(RecallShapes, AWrongPieceCostsAPointAndOnlyThatPlayersPieces) {
    SceneHarness h({.numPlayers = 2, .seed = 6});
    auto& g = Start(h);
    SkipShowing(h, g);
    // Player 1 scores once in a later turn first, so that the penalty has a point to take.
    FindAllCorrectPieces(h, g, 0);
    SkipShowing(h, g);
    ASSERT_EQ(g.GetScores(), (std::vector<int>{1, 0}));
    // This is the second turn, where each player holds two correct and two wrong pieces. The
    // penalty takes all four of player 1's pieces, so player 2's four are what remains.
    TapCell(h, g, PiecesOf(g, 0, false).front());
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 0}));
    EXPECT_TRUE(CellsWhere(g, [](const Tile& t) { return t.owner == 0; }).empty());
    EXPECT_EQ(CellsWhere(g, [](const Tile& t) { return t.owner == 1; }).size(), 4u);
    EXPECT_FALSE(g.IsShowingCorrectShapes());  // the turn goes on for player 2
    // At 0 a wrong piece costs nothing more; with nobody's pieces left the next turn has the same counts.
    TapCell(h, g, PiecesOf(g, 1, false).front());
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 0}));
    EXPECT_TRUE(g.IsShowingCorrectShapes());
    // The count stays at 2 because nobody won this turn; a win would have raised it to 3.
    EXPECT_EQ(g.GetNumCorrectShapesPerPlayer(), 2);
}

TEST(RecallShapes, OnePlayerLosesTheRoundAtTheFirstWrongPiece) {
    SceneHarness h({.numPlayers = 1, .seed = 7});
    auto& g = Start(h);
    // A round for one player has no time limit, so only a wrong piece or a turn timeout can end it
    // in these tests.
    EXPECT_EQ(g.GetRoundDuration(), UNLIMITED);
    SkipShowing(h, g);
    // Winning a turn first gives the player a point, so a penalty taken at the end of the round
    // would show as 0 instead of 1.
    FindAllCorrectPieces(h, g, 0);
    SkipShowing(h, g);
    h.ClearSounds();
    TapCell(h, g, PiecesOf(g, 0, false).front());
    EXPECT_EQ(g.GetGameState(), ENDED);
    EXPECT_EQ(g.GetScores(), (std::vector<int>{1}));  // no penalty: the round is over
    EXPECT_EQ(Count(h.Sounds(), "fail"), 1);
}

TEST(RecallShapes, CountsAndTimesGrowWithEveryWonTurnUpToTheirBounds) {
    struct Case {
        const char* scene;
        int players;
        int maxCorrect, maxTotal;
    };
    // Fixed: 6 and 12. Growing on 6 x 9 cells with sixteen shapes: one player is bounded by the pool
    // (8 correct of 16), six players by the table (9 cells each: 4 of 9).
    for (Case k : {Case{"GameRecallShapes", 1, 6, 12}, Case{"RecallGrowing", 1, 8, 16}, Case{"RecallGrowing", 6, 4, 9}}) {
        SCOPED_TRACE(testing::Message() << k.scene << ", " << k.players << " players");
        SceneHarness h({.numPlayers = k.players, .seed = 8});
        auto& g = Start(h, k.scene);
        int expectCorrect = 1, expectTotal = 2;
        // The largest bounds need seven wins: 1 + 7 = 8 correct and 2 + 2 * 7 = 16 in total. The
        // remaining turns check that the counts then stay put.
        for (int turn = 0; turn < 10; ++turn) {
            SCOPED_TRACE(testing::Message() << "turn " << turn);
            ASSERT_EQ(g.GetNumCorrectShapesPerPlayer(), expectCorrect);
            ASSERT_EQ(g.GetNumTotalShapesPerPlayer(), expectTotal);
            // With four correct shapes, for example, the showing lasts 2 + 3 = 5 s and the turn
            // limit is 10 + 15 = 25 s. Once the count reaches its bound, both times stop growing
            // too.
            EXPECT_FLOAT_EQ(g.GetShowCorrectShapesForSec(), 2.f + static_cast<float>(expectCorrect - 1));
            EXPECT_FLOAT_EQ(g.GetTurnLimitSec(), 10.f + 5.f * static_cast<float>(expectCorrect - 1));
            EXPECT_EQ(g.GetCurTableSize(), expectCorrect);
            SkipShowing(h, g);
            // At the bound for six players this is 9 * 6 = 54, which is the whole 6 x 9 table.
            ASSERT_EQ(g.GetCurTableSize(), expectTotal * k.players);
            // The turn's shapes are distinct, and every player holds each once.
            std::vector<const Object*> shapes = g.GetShapesPrefabsUsedThisTurn();
            // Sorting a copy puts equal pointers side by side, so adjacent_find reaches the end
            // only if no shape was picked twice.
            std::sort(shapes.begin(), shapes.end());
            EXPECT_EQ(std::adjacent_find(shapes.begin(), shapes.end()), shapes.end());
            FindAllCorrectPieces(h, g, 0);
            expectCorrect = std::min(k.maxCorrect, expectCorrect + 1);
            expectTotal = std::min(k.maxTotal, expectTotal + 2);
        }
        EXPECT_EQ(g.GetNumCorrectShapesPerPlayer(), k.maxCorrect);
        EXPECT_EQ(g.GetGameState(), RUNNING);
    }
}

TEST(RecallShapes, OneTouchOnTwoCellsActsOnOnePieceOnly) {
    // Player 1's correct piece and a piece beside it: a finger between them is on both cells.
    // Whichever the touch finds first, it acts on that one alone: one score or one penalty, and a
    // turn it won is left as it starts.
    int tried = 0;
    for (uint64_t seed = 1; seed < 80 && tried < 8; ++seed) {
        SceneHarness h({.numPlayers = 2, .seed = seed});
        auto& g = Start(h, "RecallOverlappingCells");
        SkipShowing(h, g);
        const int right = PiecesOf(g, 0, true).front();
        // Takes the next cell by index, or the one before it when the correct piece is in the last
        // cell of the table.
        const int beside = right + 1 < g.GetCurTableSize() ? right + 1 : right - 1;
        const int besideOwner = g.GetTiles()[static_cast<size_t>(beside)].owner;
        ++tried;
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", cells " << right << " and " << beside);
        h.ClearSounds();
        // The midpoint is half a pitch from both centres when the cells share a row, well within
        // the 0.75 that each box reaches.
        h.TapWorld((CellPos(g, right) + CellPos(g, beside)) * 0.5f);
        int effects = Count(h.Sounds(), "fail");
        // rfind with position 0 can match only at the start, so this counts each sound whose name
        // begins with "success". Together with "fail" it gives the number of pieces the touch
        // acted on.
        for (const std::string& sound : h.Sounds()) effects += sound.rfind("success", 0) == 0;
        EXPECT_EQ(effects, 1);
        // Each player has one correct piece in the first turn, so a touch that scores also wins
        // the turn and a new showing starts within the same tap. Both newly shown shapes must
        // survive that tap.
        if (g.IsShowingCorrectShapes()) {
            EXPECT_EQ(g.GetNumCorrectShapesPerPlayer(), 2);
            EXPECT_EQ(CellsWhere(g, [](const Tile& t) { return t.owner == R::NO_OWNER; }).size(), 2u);
        } else {
            // A penalty for the other piece only: it takes player 1's correct piece only if it was theirs.
            EXPECT_EQ(Shown(g.GetTiles()[static_cast<size_t>(right)]), besideOwner != 0);
        }
        EXPECT_TRUE(h.Errors().empty());
    }
}

TEST(RecallShapes, ARoundEndedMidShowingDealsNoPiecesAndTheNextRoundIsClean) {
    // Two players with a 30 s round: a turn won at 29 s shows its two shapes for 3 s.
    SceneHarness h({.numPlayers = 2, .roundDuration = 0, .seed = 9});
    auto& g = Start(h);
    // With a 10 s limit, turns time out at 10 s and 20 s. The third turn shows its shape until 22
    // s, so at 29 s its pieces are on the table, one second before the next timeout.
    h.StepSeconds(29);
    ASSERT_FALSE(g.IsShowingCorrectShapes());
    FindAllCorrectPieces(h, g, 1);
    ASSERT_TRUE(g.IsShowingCorrectShapes());
    ASSERT_EQ(g.GetCurTableSize(), 2);
    // This reaches 30.2 s, past the end of the round, while the showing would last until 32 s.
    h.StepSeconds(1.2f);
    ASSERT_EQ(g.GetGameState(), ENDED);
    h.ClearSounds();
    // Five more seconds go well beyond the end of the showing. A showing still being counted down
    // after the round would deal eight pieces here and change the table size.
    h.StepSeconds(5);
    EXPECT_TRUE(g.IsShowingCorrectShapes());
    EXPECT_EQ(g.GetCurTableSize(), 2);
    EXPECT_EQ(CellsWhere(g, [](const Tile& t) { return t.owner != R::NO_OWNER; }).size(), 0u);
    EXPECT_EQ(Count(h.Sounds(), kTimeout), 0);
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 1}));

    ASSERT_TRUE(h.Press("ButtonRestart"));
    EXPECT_TRUE(CellsWhere(g, [](const Tile&) { return true; }).empty());
    ASSERT_TRUE(h.Press("ButtonStart"));
    // The won turn had raised the counts to 2 and 4, so these checks prove that a new round starts
    // again from the first turn's values.
    EXPECT_EQ(g.GetNumCorrectShapesPerPlayer(), 1);
    EXPECT_EQ(g.GetNumTotalShapesPerPlayer(), 2);
    EXPECT_FLOAT_EQ(g.GetTurnLimitSec(), 10);
    EXPECT_EQ(g.GetCurTableSize(), 1);
    h.StepSeconds(2.1f);
    EXPECT_EQ(g.GetCurTableSize(), 4);
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 0}));
    EXPECT_TRUE(h.Errors().empty());
}

TEST(RecallShapes, SettingsThatCannotWorkAreCorrectedWithAWarning) {
    SceneHarness h({.numPlayers = 2});
    auto& g = Start(h, "RecallSmallPool");
    // The corrections build on each other: the total is first cut to the pool's five shapes, and
    // the correct count is then measured against that new total.
    EXPECT_TRUE(h.Logged("GameRecallShapes: maxTotalShapesPerPlayer must be at most the 5 shapes of the pool. "
                         "Setting maxTotalShapesPerPlayer to 5",
                         LogLevel::Warning));
    EXPECT_TRUE(h.Logged("maxCorrectShapesPerPlayer must be at most maxTotalShapesPerPlayer. Setting "
                         "maxCorrectShapesPerPlayer to 5",
                         LogLevel::Warning));
    EXPECT_TRUE(h.Logged("minTurnLimitSec must be above minShowCorrectShapesForSec. Setting minTurnLimitSec to 10",
                         LogLevel::Warning));
    // Two players with at most five pieces each need ten tiles.
    EXPECT_EQ(g.GetTiles().size(), 10u);
    // Four wins take the total from 2 to 4 and then to 5, where the plain growth to 6 would ask
    // for more shapes than the pool has.
    for (int turn = 0; turn < 4; ++turn) {
        SkipShowing(h, g);
        FindAllCorrectPieces(h, g, 0);
    }
    EXPECT_EQ(g.GetNumTotalShapesPerPlayer(), 5);
    EXPECT_TRUE(h.Errors().empty());
}
