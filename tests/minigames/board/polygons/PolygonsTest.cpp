/*
 * Plays a tilting-grid game and checks merging, scores, turns, timeouts and what an interrupted
 * slide leaves behind. A tile holds a number of vertices, 0 when empty, and two equal polygons
 * that meet become one with a vertex more. Tests start a round first and lay out tiles with
 * PutPolygonAt afterwards, then tilt by touching a direction button and read the grid back.
 * Registered variants make this predictable: some tilt at once, some bring no new triangles, and a
 * slow one leaves time to act in the middle of a slide.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GamePolygons.h"
#include "platform/core/Object.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/SpriteRenderer.h"
#include "services/PlayersColors.h"
#include "support/SceneHarness.h"

namespace {
constexpr const char* kThump = "polygons_thump";
constexpr const char* kTimeout = "polygons_timeout";
using Dir = GamePolygons::Direction;

// The tweak comes before the game checks its settings: the last test loads a variant with unusable
// values and expects them corrected.
void BuildVariant(Scene& scene, const std::function<void(GamePolygons&)>& tweak) {
    (*SceneRegistry::Find("GamePolygons"))(scene);
    tweak(*scene.FindComponent<GamePolygons>());
}

struct Variant {
    const char* scene;
    std::function<void(GamePolygons&)> tweak;
};
const bool registered = [] {
    bool ok = true;
    // The list lives only as long as the loop, so each stored lambda takes its own copy of the
    // tweak.
    for (const Variant& v : {
             // Tilts applied at once, and no new triangles: the field holds only what a test lays out.
             Variant{"PolygonsInstantQuiet",
                     [](GamePolygons& g) {
                         g.showAnimations = false;
                         g.numNewTrianglesPerTurn = 0;
                     }},
             Variant{"PolygonsInstant", [](GamePolygons& g) { g.showAnimations = false; }},
             // Slides slow enough to end a round in the middle of one.
             Variant{"PolygonsSlowQuiet",
                     [](GamePolygons& g) {
                         g.polygonTiltDistPerSec = 0.2f;
                         g.numNewTrianglesPerTurn = 0;
                     }},
             Variant{"PolygonsShortScores",
                     [](GamePolygons& g) {
                         // Too few scores, no rows and a negative speed: each value calls for its
                         // own correction.
                         g.scoreForCreatingPolygon = {0, 3};
                         g.rows = 0;
                         g.polygonTiltDistPerSec = -1;
                     }},
         })
        ok = SceneRegistry::Add(v.scene, [tweak = v.tweak](Scene& s) { BuildVariant(s, tweak); }) && ok;
    return ok;
}();

// Compares whole names; each match adds 1, since a bool converts to 0 or 1.
int Count(const std::vector<std::string>& sounds, const std::string& name) {
    int n = 0;
    for (const auto& s : sounds) n += s == name;
    return n;
}

int Occupied(const GamePolygons& g) {
    int n = 0;
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.columns; ++c) n += g.GetVerticesOnTile(r, c) > 0;
    return n;
}

// Zero vertices empties a tile. Scenes that bring new triangles need this, because the first turn
// has already placed two at places the test doesn't choose.
void ClearField(GamePolygons& g) {
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.columns; ++c) g.PutPolygonAt(r, c, 0, 0);
}

std::vector<int> Row(const GamePolygons& g, int r) {
    std::vector<int> out;
    for (int c = 0; c < g.columns; ++c) out.push_back(g.GetVerticesOnTile(r, c));
    return out;
}

const char* ButtonOf(Dir d) {
    // Without a default label, a compiler can warn when a direction is added that has no button.
    switch (d) {
    case Dir::LEFT: return "ButtonTiltLeft";
    case Dir::RIGHT: return "ButtonTiltRight";
    case Dir::UP: return "ButtonTiltUp";
    case Dir::DOWN: return "ButtonTiltDown";
    }
    return "";
}

// A finger on the button, a little off its centre: the touch area is larger than the drawing.
void Tilt(SceneHarness& h, Dir d) {
    Object* button = h.Find(ButtonOf(d));
    ASSERT_NE(button, nullptr);
    // The tap goes to the button's place whether or not it is shown, so the same helper can prove
    // that hidden buttons do nothing.
    h.TapWorld(button->position() + Vector3{0.02f, -0.03f, 0});
}

GamePolygons& Start(SceneHarness& h, const char* scene) {
    h.Load(scene);
    auto& g = h.Controller<GamePolygons>();
    // An EXPECT, since ASSERT_ macros need a function that returns void.
    EXPECT_TRUE(h.Press("ButtonStart"));
    return g;
}

// Steps until the tilt under way has finished (or a few seconds have gone).
void FinishTilt(SceneHarness& h, const GamePolygons& g) {
    // The bound of 600 frames keeps a tilt that never finishes from hanging the run; the caller's
    // own checks then fail instead.
    for (int i = 0; i < 600 && g.IsTiltAnimationRunning(); ++i) h.Step();
}
} // namespace

TEST(Polygons, EveryTurnBeginsWithTwoTrianglesInTheColourOfThePlayerOnTurn) {
    for (int players : {1, 2, 6}) {
        SCOPED_TRACE(testing::Message() << players << " players");
        SceneHarness h({.numPlayers = players, .seed = static_cast<uint64_t>(players) + 3});
        // Loaded here and not through Start, so that the empty field and the missing player can be
        // checked before the round begins.
        h.Load("GamePolygons");
        auto& g = h.Controller<GamePolygons>();
        EXPECT_TRUE(h.Errors().empty());
        EXPECT_EQ(Occupied(g), 0);
        EXPECT_EQ(g.GetPlayerMakingTurn(), -1);
        ASSERT_TRUE(h.Press("ButtonStart"));
        EXPECT_EQ(g.GetPlayerMakingTurn(), 0);
        ASSERT_EQ(Occupied(g), 2);
        for (int r = 0; r < g.rows; ++r)
            for (int c = 0; c < g.columns; ++c)
                if (const SpriteRenderer* p = g.GetPolygonOnTile(r, c)) {
                    EXPECT_EQ(g.GetVerticesOnTile(r, c), 3);
                    EXPECT_EQ(p->color, PlayersColors::GetColorOfPlayer(0));
                    EXPECT_TRUE(p->object()->activeSelf());
                }
        // Tilting towards a wall the two triangles may already touch: either way the turn passes.
        Tilt(h, Dir::DOWN);
        FinishTilt(h, g);
        EXPECT_EQ(g.GetPlayerMakingTurn(), players == 1 ? 0 : 1);
        EXPECT_GE(Occupied(g), 3);  // two more, less one if the first two merged
    }
}

TEST(Polygons, InstantTiltsSlideMergeAndScoreForThePlayerOnTurn) {
    struct Case {
        const char* what;
        std::vector<int> row;
        Dir dir;
        std::vector<int> after;
        int score;
    };
    // The results follow from moving the polygons one at a time, the nearest to the wall first,
    // while a merged one stays put. With {3, 3, 4} to the left, the second triangle makes a 4 for
    // 1 point, then the old 4 runs into it and makes a 5 for 2 more. With {0, 3, 3, 4, 3} to the
    // right, the old 4 has already had its move when a new 4 appears beside it, so both remain.
    const std::vector<Case> cases{
        {"a square, then at once a pentagon", {3, 3, 4, 0, 0}, Dir::LEFT, {5, 0, 0, 0, 0}, 1 + 2},
        {"four triangles make two squares", {3, 3, 3, 3, 0}, Dir::LEFT, {4, 4, 0, 0, 0}, 2},
        {"a square made beside an old one stays beside it", {0, 3, 3, 4, 3}, Dir::RIGHT, {0, 0, 4, 4, 3}, 1},
        {"gaps close up", {0, 3, 0, 4, 0}, Dir::LEFT, {3, 4, 0, 0, 0}, 0},
        {"unequal neighbours stay", {3, 4, 3, 4, 3}, Dir::LEFT, {3, 4, 3, 4, 3}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SceneHarness h({.numPlayers = 2});
        auto& g = Start(h, "PolygonsInstantQuiet");
        // Laid out in player 2's colour, so a score for player 1 shows that points go to whoever
        // tilts, not to the owner of the pieces.
        for (int c = 0; c < 5; ++c) g.PutPolygonAt(2, c, k.row[static_cast<size_t>(c)], 1);
        h.ClearSounds();
        Tilt(h, k.dir);
        EXPECT_EQ(Row(g, 2), k.after);
        EXPECT_EQ(g.GetScores(), (std::vector<int>{k.score, 0}));
        // The thump stands for a tilt without a merge. It sounds even when pieces moved, as in the
        // case where gaps close up.
        EXPECT_EQ(Count(h.Sounds(), kThump), k.score == 0 ? 1 : 0);
        EXPECT_EQ(g.GetPlayerMakingTurn(), 1);
    }
}

TEST(Polygons, ColumnsTiltUpAndDownAndMovedPolygonsKeepTheirColour) {
    SceneHarness h({.numPlayers = 2});
    auto& g = Start(h, "PolygonsInstantQuiet");
    // All pieces start in player 2's colour, so a change to player 1's can only come from the
    // merge.
    g.PutPolygonAt(4, 1, 3, 1);
    g.PutPolygonAt(2, 1, 3, 1);
    g.PutPolygonAt(1, 3, 4, 1);
    Tilt(h, Dir::UP);  // player 1 (index 0) merges the two triangles of column 1
    EXPECT_EQ(g.GetVerticesOnTile(0, 1), 4);
    EXPECT_EQ(g.GetPolygonOnTile(0, 1)->color, PlayersColors::GetColorOfPlayer(0));
    EXPECT_EQ(g.GetVerticesOnTile(0, 3), 4);
    EXPECT_EQ(g.GetPolygonOnTile(0, 3)->color, PlayersColors::GetColorOfPlayer(1));  // only moved
    EXPECT_EQ(Occupied(g), 2);
    // Player 2's tilt moves both squares from row 0 to row 4. They are in different columns and
    // never meet, so nobody scores.
    Tilt(h, Dir::DOWN);
    EXPECT_EQ(g.GetVerticesOnTile(4, 1), 4);
    EXPECT_EQ(g.GetVerticesOnTile(4, 3), 4);
    EXPECT_EQ(g.GetScores(), (std::vector<int>{1, 0}));
}

TEST(Polygons, ATiltThatMovesNothingThumpsAndStillBringsTwoTriangles) {
    SceneHarness h({.numPlayers = 2, .seed = 11});
    auto& g = Start(h, "PolygonsInstant");
    // This variant does bring triangles, and the two from the start could slide and spoil the
    // layout.
    ClearField(g);
    // All five already touch the left wall, so a tilt to the left has nothing to move.
    for (int r = 0; r < 5; ++r) g.PutPolygonAt(r, 0, r % 2 ? 4 : 3, 0);
    h.ClearSounds();
    Tilt(h, Dir::LEFT);
    EXPECT_EQ(Count(h.Sounds(), kThump), 1);
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 0}));
    EXPECT_EQ(g.GetPlayerMakingTurn(), 1);
    EXPECT_EQ(Occupied(g), 5 + 2);
}

TEST(Polygons, TheRoundEndsWhenNoCellIsLeftForATriangle) {
    SceneHarness h({.numPlayers = 1, .seed = 2});
    auto& g = Start(h, "GamePolygons");
    // A field no tilt could change, but for one cell; a timeout brings new triangles without a tilt.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) g.PutPolygonAt(r, c, (r + c) % 2 ? 4 : 3, 0);
    // Equal polygons on this chequered field touch only at corners, so the one free cell is all
    // that is left to fill.
    g.PutPolygonAt(4, 4, 0, 0);
    h.ClearSounds();
    h.StepSeconds(g.turnDurationLimitSec + 0.1f);
    EXPECT_EQ(Count(h.Sounds(), kTimeout), 1);
    EXPECT_EQ(Occupied(g), 25);  // one triangle only: one cell was free
    EXPECT_EQ(g.GetGameState(), RUNNING);
    // The second timeout finds no free cell at all, and that ends the round; a full field alone
    // did not.
    h.StepSeconds(g.turnDurationLimitSec + 0.1f);
    EXPECT_EQ(g.GetGameState(), ENDED);
    EXPECT_FALSE(g.IsTurnBarShown());
}

TEST(Polygons, MakingTheLargestPolygonEndsTheRoundAfterTheSlide) {
    SceneHarness h({.numPlayers = 1, .seed = 4});
    auto& g = Start(h, "GamePolygons");
    EXPECT_EQ(g.GetLargestVertexCount(), 8);
    ClearField(g);
    // Placed at both ends of a cleared row, so nothing lies between the two and the slide is long
    // enough to be seen running.
    g.PutPolygonAt(3, 0, 7, 0);
    g.PutPolygonAt(3, 4, 7, 0);
    Tilt(h, Dir::LEFT);
    EXPECT_TRUE(g.IsTiltAnimationRunning());
    FinishTilt(h, g);
    EXPECT_EQ(g.GetVerticesOnTile(3, 0), 8);
    // The eight-sided polygon brings 16 points by itself, granted once the slide is over.
    EXPECT_EQ(g.GetScores(), (std::vector<int>{16}));
    EXPECT_EQ(g.GetGameState(), ENDED);
}

TEST(Polygons, AnAnimatedTiltIgnoresTouchesPausesTheTimerAndFollowsGameTime) {
    SceneHarness h({.numPlayers = 1, .seed = 6});
    auto& g = Start(h, "PolygonsSlowQuiet");
    g.PutPolygonAt(1, 4, 3, 0);
    g.PutPolygonAt(1, 0, 3, 0);
    Tilt(h, Dir::LEFT);
    ASSERT_TRUE(g.IsTiltAnimationRunning());
    EXPECT_FALSE(g.AreButtonsShown());
    // Kept from the start of the slide, so the object can still be examined after the game has let
    // go of it.
    const SpriteRenderer* sliding = g.GetTiltingPolygon();
    ASSERT_NE(sliding, nullptr);
    // One cell in 0.25 / 0.2 s: the slide of four cells to the merge takes five seconds, twice the turn.
    h.ClearSounds();
    // Half of the way: 0.2 x 2.5 = 0.5 of the 4 x 0.25 = 1.0 to cover.
    h.StepSeconds(2.5f);
    EXPECT_NEAR(sliding->object()->position().x, g.GetTilePos({1, 4}).x - 0.2f * 2.5f, 0.02f);
    Tilt(h, Dir::RIGHT);  // hidden, and the game is not interactable anyway
    // 2.5 + 2.3 = 4.8 s is just short of the five the slide takes, so the merge and its point are
    // still to come. A turn timer left running would have sounded by now.
    h.StepSeconds(2.3f);
    EXPECT_EQ(Count(h.Sounds(), kTimeout), 0);
    EXPECT_TRUE(g.IsTiltAnimationRunning());
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0}));
    // 5.2 s in all, which takes the slide past its end.
    h.StepSeconds(0.4f);
    EXPECT_FALSE(g.IsTiltAnimationRunning());
    EXPECT_EQ(Row(g, 1), (std::vector<int>{4, 0, 0, 0, 0}));
    EXPECT_EQ(g.GetScores(), (std::vector<int>{1}));
    EXPECT_TRUE(g.AreButtonsShown());
    // The sliding object went back to its own cell, hidden there.
    EXPECT_FALSE(sliding->object()->activeSelf());
    EXPECT_NEAR(sliding->object()->position().x, g.GetTilePos({1, 4}).x, 1e-4f);
    // The timer counts from the end of the tilt, a quarter of a second ago.
    h.StepSeconds(g.turnDurationLimitSec - 0.5f);
    EXPECT_EQ(Count(h.Sounds(), kTimeout), 0);
    // About 0.2 s had passed since the slide ended, so the first wait stops some 0.3 s before the
    // limit and this one goes 0.1 s beyond it.
    h.StepSeconds(0.4f);
    EXPECT_EQ(Count(h.Sounds(), kTimeout), 1);
}

TEST(Polygons, ARoundEndedMidSlideStopsTheSlideScoresNothingMoreAndTheNextRoundIsClean) {
    // Two players with a 30 s round: the round timer ends the round while a slide is under way.
    SceneHarness h({.numPlayers = 2, .roundDuration = 0, .seed = 8});
    auto& g = Start(h, "PolygonsSlowQuiet");
    h.StepSeconds(27.5f);  // turns time out meanwhile; no triangles come in this variant
    ASSERT_EQ(g.GetGameState(), RUNNING);
    // The triangle in row 0 needs five seconds to reach its partner, and the square in row 2 has
    // to wait its turn. The round thus ends with one piece moving and another still queued.
    g.PutPolygonAt(0, 4, 3, 1);
    g.PutPolygonAt(0, 0, 3, 1);
    g.PutPolygonAt(2, 4, 4, 1);
    // Timeouts have passed the turn on by now, so the player is read instead of assumed.
    const int player = g.GetPlayerMakingTurn();
    Tilt(h, Dir::LEFT);
    ASSERT_TRUE(g.IsTiltAnimationRunning());
    const SpriteRenderer* sliding = g.GetTiltingPolygon();
    // 27.5 + 3 = 30.5 s is past the end of the round but only three seconds into the slide.
    h.StepSeconds(3);
    ASSERT_EQ(g.GetGameState(), ENDED);
    EXPECT_FALSE(g.IsTiltAnimationRunning());
    // Covers the square still waiting in row 2: the queue has to be emptied along with the moving
    // piece.
    EXPECT_EQ(g.GetNumUnprocessedTiltingPolygons(), 0);
    EXPECT_EQ(g.GetTiltingPolygon(), nullptr);
    // Stopped where it was listed: the triangle is back on its cell, nothing merged.
    EXPECT_EQ(Row(g, 0), (std::vector<int>{3, 0, 0, 0, 3}));
    EXPECT_NEAR(sliding->object()->position().x, g.GetTilePos({0, 4}).x, 1e-4f);
    h.ClearSounds();
    const std::vector<int> scores = g.GetScores();
    // Long enough for the rest of the first slide to have finished and merged, had it gone on.
    h.StepSeconds(10);
    EXPECT_EQ(g.GetScores(), scores);
    EXPECT_EQ(Count(h.Sounds(), kThump), 0);
    EXPECT_EQ(Row(g, 0), (std::vector<int>{3, 0, 0, 0, 3}));
    EXPECT_EQ(Row(g, 2), (std::vector<int>{0, 0, 0, 0, 4}));
    EXPECT_EQ(g.GetScores()[static_cast<size_t>(player)], 0);

    ASSERT_TRUE(h.Press("ButtonRestart"));
    EXPECT_EQ(Occupied(g), 0);
    EXPECT_EQ(g.GetNumUnprocessedTiltingPolygons(), 0);
    EXPECT_TRUE(g.AreButtonsShown());
    ASSERT_TRUE(h.Press("ButtonStart"));
    EXPECT_EQ(g.GetPlayerMakingTurn(), 0);
    EXPECT_FALSE(g.IsTiltAnimationRunning());
    // Several turns time out in this span. Since the variant brings no triangles, anything found
    // on the field would be left over from the old round.
    h.StepSeconds(5);
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 0}));
    EXPECT_EQ(Occupied(g), 0);
    EXPECT_TRUE(h.Errors().empty());
}

TEST(Polygons, ARoundRescheduledMidSlideForgetsTheSlide) {
    SceneHarness h({.numPlayers = 2, .seed = 10});
    auto& g = Start(h, "PolygonsSlowQuiet");
    g.PutPolygonAt(4, 4, 3, 0);
    g.PutPolygonAt(4, 0, 3, 0);
    Tilt(h, Dir::LEFT);
    h.StepSeconds(1);
    ASSERT_TRUE(g.IsTiltAnimationRunning());
    // Called while the round is still running, so the cleanup can't depend on the round having
    // ended first.
    g.PrepareToStartNewRound();
    EXPECT_FALSE(g.IsTiltAnimationRunning());
    EXPECT_EQ(g.GetNumUnprocessedTiltingPolygons(), 0);
    ASSERT_TRUE(h.Press("ButtonStart"));
    h.StepSeconds(3);
    EXPECT_EQ(Occupied(g), 0);
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 0}));
    EXPECT_TRUE(h.Errors().empty());
}

TEST(Polygons, TheTurnBarAndTimeoutsRunExceptForSeveralPlayersPlayingToAScore) {
    struct Case {
        int players, duration;
        bool timed;
    };
    // Duration 5 removes the turn limit for several players, but a lone player keeps it.
    for (Case k : {Case{1, 5, true}, Case{2, 2, true}, Case{2, 5, false}, Case{6, 5, false}}) {
        SCOPED_TRACE(testing::Message() << k.players << " players, duration " << k.duration);
        SceneHarness h({.numPlayers = k.players, .roundDuration = k.duration, .seed = 12});
        auto& g = Start(h, "GamePolygons");
        EXPECT_EQ(g.IsTurnBarShown(), k.timed);
        h.ClearSounds();
        // Split into two halves, so the bar can be checked halfway before the second wait passes
        // the limit by 0.1 s.
        h.StepSeconds(g.turnDurationLimitSec / 2);
        if (k.timed) {
            EXPECT_NEAR(g.GetTurnProgressBarXScale(), g.GetTurnProgressBarXScaleAtTurnStart() / 2, 0.05f);
        }
        h.StepSeconds(g.turnDurationLimitSec / 2 + 0.1f);
        EXPECT_EQ(Count(h.Sounds(), kTimeout), k.timed ? 1 : 0);
        EXPECT_EQ(Occupied(g), k.timed ? 4 : 2);  // a timeout brings triangles but tilts nothing
        // With one player the turn comes back to the same index, so only the new triangles show
        // that it was renewed.
        EXPECT_EQ(g.GetPlayerMakingTurn(), k.timed && k.players > 1 ? 1 : 0);
    }
}

TEST(Polygons, SettingsThatCannotWorkAreCorrectedWithAWarning) {
    SceneHarness h({.numPlayers = 1});
    h.Load("PolygonsShortScores");
    auto& g = h.Controller<GamePolygons>();
    EXPECT_TRUE(h.Logged("GamePolygons: rows is 0 but must be from 1 to 12. Setting rows to 5", LogLevel::Warning));
    EXPECT_TRUE(h.Logged("polygonTiltDistPerSec is -1 but must be at least 0.01. Setting polygonTiltDistPerSec to 1", LogLevel::Warning));
    EXPECT_TRUE(h.Logged("scoreForCreatingPolygon must hold 6 entries. Setting the missing entries to 3",
                         LogLevel::Warning));
    // The two scores given are kept and the four missing ones filled in, so a score exists for
    // each of the six entries.
    EXPECT_EQ(g.scoreForCreatingPolygon, (std::vector<int>{0, 3, 3, 3, 3, 3}));
    ASSERT_TRUE(h.Press("ButtonStart"));
    // The corrected grid has to be usable, with room for the first two triangles.
    EXPECT_EQ(Occupied(g), 2);
}
