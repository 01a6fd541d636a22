// Territories, taps, cats, fish, hunger and whole rounds of Maze with fish.
#include <cmath>

#include "Maze2TestSupport.h"
#include "framework/RoundDuration.h"
#include "platform/system/SharedPreferences.h"
#include "services/PlayersColors.h"

using namespace maze2_test;

namespace {
// Registered during static initialization, so the names exist before a test loads them. The 3 x 3
// scenes are for mazes drawn by hand; the others keep 11 tiles a side.
const bool variants = [] {
    RegisterVariant("Maze2Small", 3);
    // With 1000 seconds between placements no new fish turns up during a test. Fish laid before
    // the start are still there, so tests that need an empty field also call HideAllFish.
    RegisterVariant("Maze2SmallNoNewFish", 3, [](GameMaze2& g) { g.placeFishEverySec = 1000; });
    // A fish is due about every three frames and practically never spoils, so the free tiles fill
    // up within a second.
    RegisterVariant("Maze2SmallFastFish", 3, [](GameMaze2& g) {
        g.placeFishEverySec = 0.05f;
        g.fishSpoilTimeSec = 1000;
    });
    // Uses the hunger rates of a default-constructed GameMaze2 in place of the scene's. Fish last
    // 100 seconds, longer than the cat can go unfed, so none spoils before it starves.
    RegisterVariant("Maze2Hungry", 11, [](GameMaze2& g) {
        const GameMaze2 defaults;
        g.initialSatiationDecreasePerSec = defaults.initialSatiationDecreasePerSec;
        g.accelerateSatiationDecreasePerSec = defaults.accelerateSatiationDecreasePerSec;
        g.finalSatiationDecreasePerSec = defaults.finalSatiationDecreasePerSec;
        g.placeFishEverySec = 1000;
        g.fishSpoilTimeSec = 100;
    });
    // Puts the final rate below the initial one, an order the controller has to correct.
    RegisterVariant("Maze2BadHunger", 11, [](GameMaze2& g) { g.finalSatiationDecreasePerSec = 0.01f; });
    RegisterVariant("Maze2BadOpacity", 11, [](GameMaze2& g) { g.territoryOpacity = 3; });
    return true;
}();

// Null becomes (-1, -1), which no tile has, so a missing tile can be compared and printed like any
// other.
std::pair<int, int> RowColumn(const Tile* t) { return t ? std::pair{t->row, t->column} : std::pair{-1, -1}; }

// The corridor's tiles in walking order: a tile's place in this list is its number of steps from
// (2, 0), and 8 minus that its steps from (2, 2).
std::vector<std::pair<int, int>> Snake() { return {{2, 0}, {1, 0}, {0, 0}, {0, 1}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 2}}; }
} // namespace

TEST(Maze2, TilesGoToTheCatWithTheFewestStepsTheLowerPlayerOnATieTintedInItsColour) {
    SceneHarness h({.numPlayers = 2});
    h.Load("Maze2Small");
    auto& g = h.Controller<GameMaze2>();
    Carve(g, kSnake);
    // Along the corridor the cats stand at steps 0 and 8: the middle tile, 4 steps from each, is
    // player 1's.
    const std::vector<int> expected{0, 0, 0, 0, 0, 1, 1, 1, 1};
    // Tile 3, at (0, 1), is 3 steps from the first cat and 5 from the second, so it goes to owner
    // 0; tile 5, at (1, 2), is 5 and 3 steps away and goes to owner 1.
    const auto snake = Snake();
    for (size_t i = 0; i < snake.size(); ++i) {
        const Tile& t = g.Field().At(snake[i].first, snake[i].second);
        EXPECT_EQ(t.owner, expected[i]) << i;
        const Color c = PlayersColors::GetColorOfPlayerWithAlpha(expected[i], g.territoryOpacity);
        EXPECT_FLOAT_EQ(t.floor->color.r, c.r);
        EXPECT_FLOAT_EQ(t.floor->color.a, c.a);
    }
    // Player 1's cat gone: everything is player 2's; no cat at all: nobody's.
    g.Cats()[0].spr->object()->SetActive(false);
    // No frame runs here, so the territories have to be recomputed by hand after a cat's object is
    // switched off. An inactive cat claims nothing, not even the tile it was on.
    g.UpdateTerritories();
    for (const Tile& t : g.Field().Tiles()) EXPECT_EQ(t.owner, 1);
    g.Cats()[1].spr->object()->SetActive(false);
    g.UpdateTerritories();
    for (const Tile& t : g.Field().Tiles()) EXPECT_EQ(t.owner, GameMaze2::NO_OWNER);
}

TEST(Maze2, ATapFindsTheTileUnderItAndSendsTheOwnersCatThere) {
    SceneHarness h({.numPlayers = 2});
    h.Load("Maze2Small");
    auto& g = h.Controller<GameMaze2>();
    Carve(g, kSnake);
    // The rectangle runs along the outer edges of the tiles, not through their centres, hence
    // three full spacings across and half a spacing above the top row's centre.
    const Rect e = g.FieldExtends();
    const float d = g.distanceBtwTiles;
    EXPECT_NEAR(e.width, 3 * d, 1e-5f);
    EXPECT_NEAR(e.yMax(), CentreOf(g.Field().At(0, 0)).y + d / 2, 1e-5f);
    struct Case {
        const char* name;
        Vector3 at;
        std::pair<int, int> tile;
    };
    // The left and bottom edges count as inside, the right and top ones as outside. nextafter
    // gives the float right beside the edge, so the boundary is tested to the last bit.
    const std::vector<Case> cases{
        {"bottom-left corner: inside", {e.xMin(), e.yMin(), 0}, {2, 0}},
        // The bottom edge divides out to row 3 of a 3-row field: it belongs to the last row.
        {"bottom edge", {e.xMin() + 2.5f * d, e.yMin(), 0}, {2, 2}},
        {"just inside the right edge", {std::nextafter(e.xMax(), 0.f), e.yMin() + d / 2, 0}, {2, 2}},
        {"the right edge: outside", {e.xMax(), e.yMin() + d / 2, 0}, {-1, -1}},
        {"the top edge: outside", {e.xMin() + d / 2, e.yMax(), 0}, {-1, -1}},
        {"below the field", {0, e.yMin() - 0.01f, 0}, {-1, -1}},
        {"the middle", {e.center().x, e.center().y, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RowColumn(g.GetTileAtPos(c.at)), c.tile);
    }

    ASSERT_TRUE(h.Press("ButtonStart"));
    // A tap on player 2's tile (1, 1) sends player 2's cat, whoever taps; one outside does nothing.
    h.TapWorld({0, e.yMax() + 0.05f, 0}, 3);
    // Fingers 3 and 7 belong to no particular player: the tile's owner decides which cat goes. (1,
    // 1) is step 6 of the corridor, 2 steps from player 2's cat and 6 from player 1's.
    h.TapWorld(CentreOf(g.Field().At(1, 1)), 7);
    EXPECT_EQ(g.Cats()[0].destinationTile, nullptr);
    EXPECT_EQ(RowColumn(g.Cats()[1].destinationTile), (std::pair{1, 1}));
    h.StepSeconds(2);
    EXPECT_EQ(RowColumn(g.Cats()[1].curTile), (std::pair{1, 1}));
    // On arrival the next tile equals the current one, which is how a standing cat is recognised.
    EXPECT_EQ(g.Cats()[1].nextTile, g.Cats()[1].curTile);
    EXPECT_EQ(RowColumn(g.Cats()[0].curTile), (std::pair{2, 0}));
    EXPECT_TRUE(h.Errors().empty());
}

TEST(Maze2, ACatWhoseDestinationGoesToAnotherTerritoryStopsAtTheNextTile) {
    SceneHarness h({.numPlayers = 2});
    h.Load("Maze2SmallNoNewFish");
    auto& g = h.Controller<GameMaze2>();
    Carve(g, kSnake);
    ASSERT_TRUE(h.Press("ButtonStart"));
    g.HideAllFish();
    auto& cat = g.Cats()[0];
    h.TapWorld(CentreOf(g.Field().At(0, 2)));  // player 1's, 4 steps up the corridor
    ASSERT_EQ(RowColumn(cat.destinationTile), (std::pair{0, 2}));
    // The tap itself already picks the first step; no frame has run since.
    EXPECT_EQ(RowColumn(cat.nextTile), (std::pair{1, 0}));
    // Player 2's cat appears one step from (0, 2): the tile becomes player 2's.
    g.PlaceCatAt(1, g.Field().At(1, 2));
    // In this frame the territories are worked out anew. Player 2's cat is now 1 step from (0, 2),
    // so the tile changes hands and player 1's cat loses its destination.
    h.Step();
    EXPECT_EQ(g.Field().At(0, 2).owner, 1);
    EXPECT_EQ(cat.destinationTile, nullptr);
    h.StepSeconds(1);
    // Losing the destination doesn't halt the cat between tiles: it finishes the step to (1, 0) it
    // had begun and stands there.
    EXPECT_EQ(RowColumn(cat.curTile), (std::pair{1, 0}));
    EXPECT_EQ(cat.nextTile, cat.curTile);
}

TEST(Maze2, ACatWalkingAwayFromItsNewDestinationTurnsBackAtOnce) {
    SceneHarness h({.numPlayers = 2});
    h.Load("Maze2SmallNoNewFish");
    auto& g = h.Controller<GameMaze2>();
    Carve(g, kSnake);
    ASSERT_TRUE(h.Press("ButtonStart"));
    g.HideAllFish();
    auto& cat = g.Cats()[0];
    h.TapWorld(CentreOf(g.Field().At(0, 1)));
    // Three frames are enough to leave the centre of (2, 0) but not to arrive at (1, 0), so the
    // next tap finds the cat between the two.
    h.Step(3);
    ASSERT_EQ(RowColumn(cat.nextTile), (std::pair{1, 0}));
    const float y = cat.spr->object()->position().y;
    ASSERT_GT(y, CentreOf(g.Field().At(2, 0)).y);
    // Back to its start: it turns round between the two tiles and never reaches (1, 0).
    h.TapWorld(CentreOf(g.Field().At(2, 0)));
    // Turning round swaps the two tiles. The current tile becomes (1, 0) although the cat never
    // got there, so while it walks, curTile is the tile it moves away from, not proof of a visit.
    EXPECT_EQ(RowColumn(cat.curTile), (std::pair{1, 0}));
    EXPECT_EQ(RowColumn(cat.nextTile), (std::pair{2, 0}));
    // Watched frame by frame, because the final position alone would not show a cat that first
    // went up to (1, 0) and then came back.
    bool reachedUpper = false;
    for (int f = 0; f < 60; ++f) {
        h.Step();
        reachedUpper = reachedUpper || cat.spr->object()->position().y >= CentreOf(g.Field().At(1, 0)).y;
    }
    EXPECT_FALSE(reachedUpper);
    EXPECT_EQ(RowColumn(cat.curTile), (std::pair{2, 0}));
    EXPECT_LT(cat.spr->object()->position().y, y);
}

TEST(Maze2, AFishOfTheEatersColourScoresThreeAnyOtherOneAndFillsItUp) {
    struct Case {
        int fishOwner;
        std::vector<int> scores;
    };
    // The cat eating is player 1's, index 0: a fish of owner 0 brings 3 points, one of owner 1
    // brings 1.
    for (const Case& c : {Case{0, {3, 0}}, Case{1, {1, 0}}}) {
        SCOPED_TRACE(c.fishOwner);
        SceneHarness h({.numPlayers = 2});
        h.Load("Maze2SmallNoNewFish");
        auto& g = h.Controller<GameMaze2>();
        Carve(g, kSnake);
        ASSERT_TRUE(h.Press("ButtonStart"));
        // Fish laid before the start could lie on the cat's way and add to the score.
        g.HideAllFish();
        auto& cat = g.Cats()[0];
        // Lowered by hand so that the refill can be seen; at 1 the check below would pass without
        // any meal.
        cat.satiation = 0.5f;
        // The fish lies at (1, 0) while the tap goes one tile further, so it has to be eaten in
        // passing and the walk must go on to (0, 0).
        g.PlaceFishAtTile(g.Field().At(1, 0), c.fishOwner);
        h.TapWorld(CentreOf(g.Field().At(0, 0)));
        h.StepSeconds(1);
        EXPECT_EQ(g.GetScores(), c.scores);
        EXPECT_FALSE(HasFish(g.Field().At(1, 0)));
        EXPECT_FLOAT_EQ(cat.satiation, 1);  // with two players it never goes down
        EXPECT_EQ(RowColumn(cat.curTile), (std::pair{0, 0}));
    }
}

TEST(Maze2, FishAppearOnlyWhereNoCatStandsOrWalksToAndSpoil) {
    SceneHarness h({.numPlayers = 2});
    h.Load("Maze2SmallFastFish");
    auto& g = h.Controller<GameMaze2>();
    Carve(g, kSnake);
    // Four fish from the start, none on the two cats' tiles.
    EXPECT_EQ(g.GetNumShownFish(), 4);
    ASSERT_TRUE(h.Press("ButtonStart"));
    g.HideAllFish();
    h.TapWorld(CentreOf(g.Field().At(0, 0)));  // cat 1 walks up the corridor
    // Every new fish lands off the cats' tiles and the tiles they walk to; once nothing is free the
    // placements give up quietly and play goes on.
    const auto& cats = g.Cats();
    h.ClearSounds();
    // Sixty frames are a second, room for about 20 placements at one per 0.05 seconds, to fill 7
    // tiles.
    for (int f = 0; f < 60; ++f) {
        std::vector<bool> before;
        for (const Tile& t : g.Field().Tiles()) before.push_back(HasFish(t));
        h.Step();
        for (const Tile& t : g.Field().Tiles()) {
            // Only fish that appeared in this frame are judged: a cat may well walk to a tile
            // where an older fish lies. The lookup relies on Tiles() being in index order, as
            // `before` was filled in that order.
            if (!HasFish(t) || before[static_cast<size_t>(t.index)]) continue;
            for (const auto& c : cats) EXPECT_TRUE(&t != c.curTile && &t != c.nextTile) << t.row << "," << t.column;
        }
    }
    // Cat 1 stands at (0, 0), cat 2 at (2, 2): the seven other tiles hold fish.
    EXPECT_EQ(RowColumn(cats[0].curTile), (std::pair{0, 0}));
    // Nine tiles less the two under the cats leave 7.
    EXPECT_EQ(g.GetNumShownFish(), 7);
    EXPECT_FALSE(HasFish(*cats[0].curTile));
    EXPECT_FALSE(HasFish(*cats[1].curTile));
    // At least 7 rather than exactly 7, since cat 1 may eat fish on its way and the emptied tiles
    // fill again.
    EXPECT_GE(Count(h.Sounds(), "maze2_fish_appears"), 7);
    EXPECT_TRUE(h.Errors().empty());

    // A fish fades as it ages and is gone with a sound when its time is up.
    Tile& t = g.Field().At(1, 1);
    ASSERT_TRUE(HasFish(t));
    t.fish.remainingTimeToSpoil = 0.5f;
    h.Step();
    // Opacity is the time left over the full spoil time, here after one frame of ageing. With 1000
    // seconds as the full time the value is below 0.0005, hence the tight tolerance.
    EXPECT_NEAR(t.fish.spr->color.a, (0.5f - SceneHarness::kFrame) / g.fishSpoilTimeSec, 1e-6f);
    h.ClearSounds();
    h.StepSeconds(0.5f);
    // The rest of the half second runs out for this fish alone; the others still have nearly 1000
    // seconds.
    EXPECT_EQ(Count(h.Sounds(), "maze2_fish_spoilt"), 1);
}

TEST(Maze2, AloneTheUnfedCatStarvesInAbout12SecondsAndNothingHappensInThatFrame) {
    SceneHarness h({.numPlayers = 1});
    h.Load("Maze2Hungry");
    auto& g = h.Controller<GameMaze2>();
    ASSERT_TRUE(h.Press("ButtonStart"));
    const float start = h.engine().time().time;
    g.HideAllFish();
    Tile& far = g.Field().At(0, 0);
    // This fish serves as a clock: nobody sends the cat to it, and its remaining time falls only
    // in frames that are played to the end.
    g.PlaceFishAtTile(far, 0);
    auto& cat = g.Cats()[0];
    float rate = 0, fishTime = 0, satiation = 1;
    // The 20 second limit ends the loop with a failed assertion below if the cat doesn't starve.
    while (g.IsCatAlive(0) && h.engine().time().time - start < 20) {
        // Rate and fish time are read before each step, so after the loop they hold the state just
        // before the frame in which the cat died.
        rate = g.GetCurSatiationDecreasePerSec();
        fishTime = far.fish.remainingTimeToSpoil;
        // Fades with its satiation, and stays in sight.
        if (cat.satiation < 1) {
            // Opacity follows satiation down to minCatAlpha and stops there, so a nearly starved
            // cat can still be seen.
            EXPECT_NEAR(cat.spr->color.a, std::max(cat.satiation, g.minCatAlpha), 1e-5f);
        }
        EXPECT_LE(cat.satiation, satiation);
        satiation = cat.satiation;
        // Cleared before each step, so the count after the loop covers the last frame only.
        h.ClearSounds();
        h.Step();
    }
    ASSERT_FALSE(g.IsCatAlive(0));
    EXPECT_NEAR(h.engine().time().time - start, 12.36f, 0.1f);
    EXPECT_EQ(g.GetGameState(), ENDED);
    EXPECT_EQ(h.LogCount("mylog EndRound"), 1);
    EXPECT_EQ(Count(h.Sounds(), "fail"), 1);
    // The frame the cat starved in ended there: no fish aged, the hunger rate did not grow.
    EXPECT_FLOAT_EQ(far.fish.remainingTimeToSpoil, fishTime);
    EXPECT_FLOAT_EQ(g.GetCurSatiationDecreasePerSec(), rate);
    // Between the two limits the rate has grown since the start but hasn't reached its cap, so the
    // time measured above depends on the acceleration as well.
    EXPECT_GT(rate, g.initialSatiationDecreasePerSec);
    EXPECT_LT(rate, g.finalSatiationDecreasePerSec);
    // A further second checks that the ended round stays frozen: the fish doesn't age and the end
    // isn't logged again.
    h.StepSeconds(1);
    EXPECT_FLOAT_EQ(far.fish.remainingTimeToSpoil, fishTime);
    EXPECT_EQ(h.LogCount("mylog EndRound"), 1);
}

TEST(Maze2, SettingsThatCannotWorkAreCorrectedWithAWarning) {
    struct Case {
        const char* scene;
        const char* warning;
    };
    for (const Case& c : {Case{"Maze2BadHunger", "GameMaze2: finalSatiationDecreasePerSec must not be below "
                                                 "initialSatiationDecreasePerSec. Setting "
                                                 "finalSatiationDecreasePerSec to 0.050000"},
                          Case{"Maze2BadOpacity", "GameMaze2: territoryOpacity is 3 but must be from 0 to 1. "
                                                  "Setting territoryOpacity to 1"}}) {
        SCOPED_TRACE(c.scene);
        // One player, because satiation only goes down when a cat plays alone; the second of play
        // below then runs with the corrected hunger rate.
        SceneHarness h({.numPlayers = 1});
        h.Load(c.scene);
        EXPECT_EQ(h.LogCount(c.warning), 1);
        ASSERT_TRUE(h.Press("ButtonStart"));
        h.StepSeconds(1);
        EXPECT_TRUE(h.Errors().empty());
    }
}

TEST(Maze2, WholeRoundsEndByHungerAloneAndByTheRoundLimitWithMore) {
    for (int players : {1, 2, 6}) {
        SCOPED_TRACE(players);
        SceneHarness h({.numPlayers = players, .roundDuration = VERY_SHORT, .seed = 3});
        h.Load("GameMaze2");
        auto& g = h.Controller<GameMaze2>();
        // Two fish per player lie ready before the start: 2, 4 and 12 for the three cases.
        EXPECT_EQ(g.GetNumShownFish(), 2 * players);
        ASSERT_TRUE(h.Press("ButtonStart"));
        // Twice a second every player taps the nearest fish in their territory; alone, the player
        // stops after 20 seconds and the cat starves.
        for (int f = 0; f < 60 * 60 && g.GetGameState() == RUNNING; ++f) {
            // Frame 1200 is the 20 second mark for a lone player. With more players tapping goes
            // on until the round limit, as hunger doesn't end their round.
            if (f % 30 == 0 && (players > 1 || f < 60 * 20))
                for (int p = 0; p < players; ++p) {
                    const auto& cat = g.Cats()[static_cast<size_t>(p)];
                    if (!g.IsCatAlive(p)) continue;
                    // Nearest is measured in steps through the maze, not in a straight line. The
                    // strict comparison keeps the first tile found when two are equally far.
                    const Tile* best = nullptr;
                    for (const Tile& t : g.Field().Tiles())
                        if (t.owner == p && HasFish(t) &&
                            (!best || cat.curTile->PathLengthTo(t) < cat.curTile->PathLengthTo(*best)))
                            best = &t;
                    // Each player taps with a finger number of their own, so taps within one frame
                    // stay apart.
                    if (best) h.TapWorld(CentreOf(*best), p + 1);
                }
            h.Step();
        }
        ASSERT_EQ(g.GetGameState(), ENDED);
        EXPECT_EQ(h.LogCount("mylog EndRound"), 1);
        int total = 0;
        for (int s : g.GetScores()) total += s;
        EXPECT_GT(total, 0);
        if (players == 1) {
            EXPECT_FALSE(g.IsCatAlive(0));
            EXPECT_EQ(SharedPreferences::GetInt("highscore_1_player_GameMaze2", 0), total);
        } else {
            // The engine's clock is taken as it stands, without subtracting the moment start was
            // pressed, so time spent before play counts toward the 1.5 seconds on top of the 30.
            EXPECT_NEAR(h.engine().time().time, 30 + 1.5f, 0.5f);
        }
        EXPECT_TRUE(h.Errors().empty());

        // The next round: every cat back, full and still, fresh fish, the first hunger rate.
        ASSERT_TRUE(h.Press("ButtonRestart"));
        // The restart must undo the lone cat's death as well as walks cut short by the round
        // limit, hence the checks on destination and next tile.
        for (int p = 0; p < players; ++p) {
            const auto& cat = g.Cats()[static_cast<size_t>(p)];
            EXPECT_TRUE(g.IsCatAlive(p));
            EXPECT_FLOAT_EQ(cat.satiation, 1);
            EXPECT_EQ(cat.destinationTile, nullptr);
            EXPECT_EQ(cat.nextTile, cat.curTile);
        }
        EXPECT_EQ(g.GetNumShownFish(), 2 * players);
        // The rate grows during a lone player's round; carried over, it would make the next round
        // start hungrier.
        EXPECT_FLOAT_EQ(g.GetCurSatiationDecreasePerSec(), g.initialSatiationDecreasePerSec);
    }
}
