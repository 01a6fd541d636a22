// Touches during a round: safe tiles, bombs alone and in a group, the bonus, what shows at the start.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BombsTestScene.h"
#include "framework/GUITheme.h"
#include "platform/core/SpriteRenderer.h"
#include "services/PlayersColors.h"

namespace {
// The result points into g.tiles in row order, so front() is the first match from the top row and
// back() the last. The pointers follow later changes to a tile, which lets a test tap first and
// read the flags afterwards.
std::vector<const Tile*> Territory(const GameBombs& g, int player, bool (*kind)(const Tile&)) {
    return TilesWhere(g, [&](const Tile& t) { return t.owner == player && kind(t); });
}
bool IsBomb(const Tile& t) { return t.isBomb; }
bool IsAny(const Tile&) { return true; }
int ScoreOf(const GameBombs& g, int player) { return g.GetScores()[static_cast<size_t>(player)]; }
} // namespace

TEST(BombsPlay, ASafeTileScoresOnceForItsOwner) {
    // ownerTint tells which background an uncovered tile takes: the owner's colour for a number,
    // the theme's secondary colour for an empty tile.
    struct Case { const char* name; bool (*kind)(const Tile&); bool ownerTint; };
    for (Case c : {Case{"number", IsNumber, true}, Case{"empty", IsEmpty, false}}) {
        SCOPED_TRACE(c.name);
        SceneHarness h({.numPlayers = 3, .seed = 5});
        GameBombs& g = LoadBombs(h);
        ASSERT_TRUE(h.Press("ButtonStart"));
        // Players count from 0, so index 2 is the third player, whose point lands in the last
        // score slot and whose sound carries the suffix p3.
        const auto candidates = Territory(g, 2, c.kind);
        ASSERT_FALSE(candidates.empty());
        const Tile& t = *candidates.front();
        h.ClearSounds();
        TapTile(h, t);
        EXPECT_TRUE(t.isUnveiled);
        EXPECT_TRUE(ImageShown(t));
        EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 0, 1}));
        // The expected tint takes its alpha from the tile prefab, so changing the prefab's
        // transparency does not break the comparison.
        const float alpha = g.prefabTile->GetComponent<SpriteRenderer>()->color.a;
        EXPECT_EQ(t.bg->color, c.ownerTint ? PlayersColors::GetColorOfPlayerWithAlpha(2, alpha)
                                           : GUITheme::CurrentTheme().gameObjectSecondaryColor);
        ASSERT_EQ(h.Sounds().size(), 1u);
        // rfind with position 0 is a prefix test, so whatever follows success_p3 in the clip name
        // does not matter.
        EXPECT_EQ(h.Sounds()[0].rfind("success_p3", 0), 0u);
        TapTile(h, t);  // already uncovered
        EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 0, 1}));
        EXPECT_EQ(h.Sounds().size(), 1u);
    }
}

TEST(BombsPlay, InAGroupABombCostsTenOpensTheTerritoryAndTheRoundGoesOn) {
    SceneHarness h({.numPlayers = 2, .seed = 3});
    GameBombs& g = LoadBombs(h);
    ASSERT_TRUE(h.Press("ButtonStart"));
    const auto numbers = Territory(g, 0, IsNumber);
    // Four points are fewer than the ten a bomb costs, so 4 - 10 would be -6 and the expected 0
    // proves the score stops at zero.
    for (int i = 0; i < 4; ++i) TapTile(h, *numbers[static_cast<size_t>(i)]);
    ASSERT_EQ(ScoreOf(g, 0), 4);

    h.ClearSounds();
    TapTile(h, *Territory(g, 0, IsBomb).front());
    EXPECT_EQ(ScoreOf(g, 0), 0);  // not -6
    EXPECT_EQ(h.Sounds(), std::vector<std::string>{"fail"});
    // Asked again with IsAny, because one bomb opens the numbers and empty tiles of its owner as
    // well as the bombs.
    for (const Tile* t : Territory(g, 0, IsAny)) {
        EXPECT_TRUE(t->isUnveiled);
        EXPECT_TRUE(ImageShown(*t));
    }
    for (const Tile* t : Territory(g, 1, IsAny)) EXPECT_FALSE(ImageShown(*t));
    EXPECT_EQ(g.GetGameState(), RUNNING);  // player 2 still hides bombs

    // The exploded territory is dead: neither its numbers nor its other bombs react any more.
    h.ClearSounds();
    // The loop above tapped indices 0 to 3, so number 10 was opened by the explosion and a point
    // here would mean an opened tile can still score.
    TapTile(h, *numbers[10]);
    TapTile(h, *Territory(g, 0, IsBomb).back());
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 0}));
    EXPECT_TRUE(h.Sounds().empty());

    TapTile(h, *Territory(g, 1, IsBomb).front());
    EXPECT_EQ(g.GetGameState(), ENDED);  // every bomb of the field is uncovered now
}

TEST(BombsPlay, AloneTheFirstBombEndsTheRoundWithoutPenalty) {
    SceneHarness h({.numPlayers = 1, .seed = 4});
    GameBombs& g = LoadBombs(h);
    ASSERT_TRUE(h.Press("ButtonStart"));
    // Collected after the start, because alone the numbers bordering the empty region are
    // uncovered by then and tapping one of those would earn nothing. Two covered numbers are
    // needed for the two points expected below.
    const auto covered = TilesWhere(g, [](const Tile& t) { return IsNumber(t) && !t.isUnveiled; });
    ASSERT_GE(covered.size(), 2u);
    TapTile(h, *covered[0]);
    TapTile(h, *covered[1]);
    h.ClearSounds();
    TapTile(h, *Territory(g, 0, IsBomb).front());
    EXPECT_EQ(g.GetGameState(), ENDED);
    // Both points survive the bomb, where the group rule would have cut 2 - 10 to 0.
    EXPECT_EQ(ScoreOf(g, 0), 2);
    // Held in one local vector so that begin and end belong to the same container.
    const auto sounds = h.Sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "fail"), 0);
    for (const Tile* t : Territory(g, 0, IsBomb)) EXPECT_TRUE(ImageShown(*t));
}

TEST(BombsPlay, UncoveringEveryNumberOfATerritoryDisarmsItsBombsAndEarnsTen) {
    SceneHarness h({.numPlayers = 2, .seed = 9});
    GameBombs& g = LoadBombs(h);
    ASSERT_TRUE(h.Press("ButtonStart"));
    const auto numbers = Territory(g, 1, IsNumber);
    // Stops one short of the end. Writing i + 1 < size() also keeps an empty list from wrapping
    // round, as size() - 1 would.
    for (size_t i = 0; i + 1 < numbers.size(); ++i) TapTile(h, *numbers[i]);
    ASSERT_EQ(g.GetGameState(), RUNNING);  // empty tiles need not be touched, but every number must
    TapTile(h, *numbers.back());
    EXPECT_EQ(g.GetGameState(), ENDED);
    // One point per number plus ten for the disarmed territory: 20 numbers would give 30.
    EXPECT_EQ(ScoreOf(g, 1), static_cast<int>(numbers.size()) + 10);
    for (const Tile* t : Territory(g, 1, IsBomb)) {
        EXPECT_TRUE(t->isUnveiled);
        EXPECT_TRUE(ImageShown(*t));
        EXPECT_EQ(t->image->GetComponent<SpriteRenderer>()->color, g.bombDisarmedColor);
    }
    // The round is over although player 0's bombs were not touched, and its end must not show
    // them.
    for (const Tile* t : Territory(g, 0, IsBomb)) EXPECT_FALSE(ImageShown(*t));
}

// Alone (or with the reveal setting) the empty region shows at scheduling; alone, the numbers
// bordering it appear when the round starts. Neither scores.
TEST(BombsPlay, TheEmptyRegionShowsBeforeTheFirstTouchWhenAloneOrAsked) {
    struct Case { int players; bool reveal; bool emptyShown; bool rimShown; };
    // The cases are alone, a group with the reveal setting, and a group without it. The reveal
    // setting opens the empty region in a group but not the numbers around it, hence rimShown is
    // false in the second case.
    for (Case c : {Case{1, false, true, true}, Case{2, true, true, false}, Case{2, false, false, false}}) {
        SCOPED_TRACE(std::to_string(c.players) + " players, reveal " + std::to_string(c.reveal));
        SceneHarness h({.numPlayers = c.players, .seed = 2});
        GameBombs& g = LoadBombs(h, {.revealEmptyTilesAtStartInMultiplayer = c.reveal});
        const Color secondary = GUITheme::CurrentTheme().gameObjectSecondaryColor;
        const auto empty = TilesWhere(g, IsEmpty);
        ASSERT_FALSE(empty.empty());
        // Checked before ButtonStart is pressed, since the region has to show as soon as the round
        // is scheduled.
        for (const Tile* t : empty) {
            EXPECT_EQ(t->isUnveiled, c.emptyShown);
            EXPECT_EQ(ImageShown(*t), c.emptyShown);
            EXPECT_EQ(t->bg->color == secondary, c.emptyShown);
        }
        ASSERT_TRUE(h.Press("ButtonStart"));
        int rim = 0, inner = 0;
        for (const Tile* t : TilesWhere(g, IsNumber)) {
            bool bordersEmpty = false;
            // Diagonal neighbours count as bordering: with an empty tile at 3,4 a number at 4,5 is
            // on the rim, while one at 5,4 is not because its row is two away.
            for (const Tile* e : empty) bordersEmpty |= std::abs(e->row - t->row) <= 1 && std::abs(e->column - t->column) <= 1;
            (bordersEmpty ? rim : inner)++;
            EXPECT_EQ(ImageShown(*t), bordersEmpty && c.rimShown) << t->row << "," << t->column;
            EXPECT_EQ(t->isUnveiled, bordersEmpty && c.rimShown);
        }
        // Both kinds have to occur, or half of the expectation in the loop would pass without
        // having been tested.
        EXPECT_GT(rim, 0);
        EXPECT_GT(inner, 0);
        EXPECT_EQ(g.GetScores(), std::vector<int>(static_cast<size_t>(c.players), 0));
        if (c.emptyShown) {
            TapTile(h, *empty.front());  // already uncovered
            EXPECT_EQ(ScoreOf(g, empty.front()->owner), 0);
        }
    }
}

TEST(BombsPlay, WithoutZeroImagesEmptyTilesVanishAndTakeNoTouches) {
    SceneHarness h({.numPlayers = 1, .seed = 2});
    GameBombs& g = LoadBombs(h, {.showEmptyTilesAs0 = false});
    const auto empty = TilesWhere(g, IsEmpty);
    ASSERT_FALSE(empty.empty());
    for (const Tile* t : empty) {
        EXPECT_EQ(t->image, nullptr);
        EXPECT_FALSE(t->bg->object()->activeSelf());
        // A lone player's empty region is normally uncovered at scheduling; with the zero images
        // off it stays marked as covered.
        EXPECT_FALSE(t->isUnveiled);
    }
    ASSERT_TRUE(h.Press("ButtonStart"));
    // The tap goes to where the inactive background lies, and it must neither score, uncover the
    // tile nor end the round.
    TapTile(h, *empty.front());
    EXPECT_EQ(ScoreOf(g, 0), 0);
    EXPECT_FALSE(empty.front()->isUnveiled);
    EXPECT_EQ(g.GetGameState(), RUNNING);
}
