// The field: its size, the territories, where the bombs go and what the numbers count.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BombsTestScene.h"
#include "framework/GUITheme.h"
#include "platform/core/SpriteRenderer.h"
#include "services/PlayersColors.h"
#include "support/QuietLog.h"

// Rows go up to the next multiple of 6 and columns to the next even number, so 13x17 becomes 18x18
// and 7x18 becomes 12x18. Sizes that already fit, such as 12x18 and 6x22, must pass through
// unchanged and without a warning.
TEST(BombsField, SizesThatCannotBeSplitAreCorrectedWithAWarning) {
    struct Case { int rows, columns, fixedRows, fixedColumns; };
    for (Case c : {Case{13, 17, 18, 18}, Case{12, 18, 12, 18}, Case{12, 17, 12, 18}, Case{7, 18, 12, 18},
                   Case{6, 22, 6, 22}}) {
        SCOPED_TRACE(std::to_string(c.rows) + "x" + std::to_string(c.columns));
        QuietLog quiet;
        SceneHarness h({.numPlayers = 2});
        GameBombs& g = LoadBombs(h, {.rows = c.rows, .columns = c.columns});
        EXPECT_EQ(g.rows, c.fixedRows);
        EXPECT_EQ(g.columns, c.fixedColumns);
        ASSERT_EQ(g.tiles.size(), static_cast<size_t>(c.fixedRows));
        ASSERT_EQ(g.tiles[0].size(), static_cast<size_t>(c.fixedColumns));
        // Comparing with a condition tests both directions: the warning has to appear when the
        // value was changed and must be absent when it was not.
        EXPECT_EQ(h.Logged("Num columns must be even. Setting num columns to " + std::to_string(c.fixedColumns),
                           LogLevel::Warning),
                  c.columns != c.fixedColumns);
        EXPECT_EQ(h.Logged("Num rows must be divisible by 6. Setting num rows to " + std::to_string(c.fixedRows),
                           LogLevel::Warning),
                  c.rows != c.fixedRows);
        // The two comparisons add up as 0 or 1 each, so an unrelated warning would also fail the
        // case.
        EXPECT_EQ(QuietLog::Count(LogLevel::Warning), (c.columns != c.fixedColumns) + (c.rows != c.fixedRows));

        // The grid is centred on x = 0 and on fieldYCenter, row 0 on top, column 0 on the left.
        const float d = g.distanceBtwTiles, halfW = d * (c.fixedColumns - 1) * 0.5f,
                    halfH = d * (c.fixedRows - 1) * 0.5f;
        // The corner tiles are half the gaps away from the centre, and there is one gap fewer than
        // there are tiles: 18 columns have 17 gaps, which puts the first column at -8.5 d.
        const Vector3 topLeft = g.tiles.front().front().bg->object()->position();
        const Vector3 bottomRight = g.tiles.back().back().bg->object()->position();
        EXPECT_NEAR(topLeft.x, -halfW, 1e-4f);
        EXPECT_NEAR(topLeft.y, g.fieldYCenter + halfH, 1e-4f);
        EXPECT_NEAR(bottomRight.x, halfW, 1e-4f);
        EXPECT_NEAR(bottomRight.y, g.fieldYCenter - halfH, 1e-4f);
    }
}

// The sizes fix how many tiles each player gets, and the sampled cells fix where, many of them
// right beside a border. With three players, for example, the top four full rows make 72 tiles for
// player 2, and the eight rows below are halved between columns 8 and 9 into 72 each for players 0
// and 1.
TEST(BombsField, EachPlayerCountHasItsOwnLayoutOfTerritories) {
    struct Cell { int row, column, owner; };
    struct Case { int players; std::vector<int> sizes; std::vector<Cell> cells; };
    // With five players the field is cut into four quarters of 54 tiles, and the diamond then
    // takes 61 of the 216. Its centre (6, 9) lies in the lower right quarter, so that one loses
    // most: 54 - 21 = 33. The lower left and upper right lose 15 each and keep 39, and the upper
    // left loses 10 and keeps 44.
    const std::vector<Case> cases = {
        {1, {216}, {{0, 0, 0}, {11, 17, 0}}},
        {2, {108, 108}, {{0, 0, 1}, {5, 17, 1}, {6, 0, 0}, {11, 17, 0}}},
        {3, {72, 72, 72}, {{3, 17, 2}, {4, 8, 0}, {4, 9, 1}, {11, 0, 0}}},
        {4, {54, 54, 54, 54}, {{0, 0, 3}, {5, 9, 2}, {6, 8, 0}, {6, 9, 1}}},
        // The diamond: cells whose row and column distances from (6, 9) add up to 5 or less.
        {5, {39, 33, 39, 44, 61}, {{6, 9, 4}, {1, 9, 4}, {11, 9, 4}, {6, 4, 4}, {0, 9, 2}, {1, 8, 3}, {6, 3, 0}, {11, 10, 1}}},
        {6, {36, 36, 36, 36, 36, 36}, {{0, 0, 3}, {3, 17, 2}, {4, 0, 5}, {7, 9, 4}, {8, 0, 0}, {11, 17, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.players) + " players");
        SceneHarness h({.numPlayers = c.players});
        GameBombs& g = LoadBombs(h);
        ASSERT_EQ(g.tilesOfPlayers.size(), c.sizes.size());
        // The expected colour combines the player's colour with the template's own transparency,
        // so the alpha is read from the template and not written here as a number.
        const float alpha = g.prefabTile->GetComponent<SpriteRenderer>()->color.a;
        for (size_t p = 0; p < c.sizes.size(); ++p) {
            const auto& territory = g.tilesOfPlayers[p];
            EXPECT_EQ(territory.size(), static_cast<size_t>(c.sizes[p])) << "player " << p;
            for (size_t i = 0; i < territory.size(); ++i) {
                const Tile& t = *territory[i];
                // Each tile is listed under the owner it records itself, so tilesOfPlayers and
                // Tile::owner cannot drift apart.
                ASSERT_EQ(t.owner, static_cast<int>(p));
                // Row by row from the top, each row left to right.
                if (i > 0) {
                    // Strict ordering also rules out a tile that is listed twice.
                    const Tile& before = *territory[i - 1];
                    ASSERT_TRUE(before.row < t.row || (before.row == t.row && before.column < t.column));
                }
                // Covered tiles wear their owner's colour (alone, the empty ones are uncovered at once).
                if (!t.isUnveiled) {
                    EXPECT_EQ(t.bg->color, PlayersColors::GetColorOfPlayerWithAlpha(static_cast<int>(p), alpha));
                }
            }
        }
        for (const Cell& cell : c.cells)
            EXPECT_EQ(g.tiles[static_cast<size_t>(cell.row)][static_cast<size_t>(cell.column)].owner, cell.owner)
                << "cell " << cell.row << "," << cell.column;
    }
}

// The two halves together pin the rounding rule: 4.5 must become 4 and 5.5 must become 6. Rounding
// halves up would give 5 and 6, and cutting off would give 4 and 5. A share of 0.25 is exact in
// binary, so these products are true halves. The other cases use the default share of 0.15.
TEST(BombsField, EveryTerritoryGetsItsShareOfBombsRoundedHalfToEven) {
    struct Case { int players; BombsSetup setup; std::vector<int> bombs; };
    const std::vector<Case> cases = {
        {2, {.rows = 6, .columns = 6, .minBombDensity = 0.25f}, {4, 4}},         // 18 tiles: 4.5
        {6, {.rows = 6, .columns = 22, .minBombDensity = 0.25f}, {6, 6, 6, 6, 6, 6}},  // 22 tiles: 5.5
        {1, {}, {32}},                                                           // 216: 32.4
        {3, {}, {11, 11, 11}},                                                   // 72: 10.8
        {5, {}, {6, 5, 6, 7, 9}},                                                // 39, 33, 39, 44, 61
        {6, {}, {5, 5, 5, 5, 5, 5}},                                             // 36: 5.4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.players) + " players, " + std::to_string(c.setup.rows) + "x" +
                     std::to_string(c.setup.columns));
        SceneHarness h({.numPlayers = c.players});
        GameBombs& g = LoadBombs(h, c.setup);
        for (size_t p = 0; p < c.bombs.size(); ++p)
            EXPECT_EQ(CountBombs(g.tilesOfPlayers[p]), c.bombs[p]) << "player " << p;
        // Bombs carry their image from the start, but it has to stay hidden until the tile is
        // uncovered.
        for (const Tile* t : TilesWhere(g, [](const Tile& t) { return t.isBomb; })) {
            EXPECT_TRUE(ImageLooksLike(*t, g.prefabBomb));
            EXPECT_EQ(ImageShown(*t), false);
        }
    }
}

TEST(BombsField, NumbersCountTheBombsAroundThemWhoeverOwnsThem) {
    for (int players : {2, 6}) {
        SCOPED_TRACE(std::to_string(players) + " players");
        SceneHarness h({.numPlayers = players, .seed = 7});
        GameBombs& g = LoadBombs(h);
        // The grid size is read from the tiles themselves, so the neighbour loop follows the field
        // as it was really built.
        const int R = static_cast<int>(g.tiles.size()), C = static_cast<int>(g.tiles[0].size());
        int countedAcrossBorder = 0;
        for (const auto& row : g.tiles) {
            for (const Tile& t : row) {
                // A bomb has no number to check.
                if (t.isBomb) continue;
                int around = 0;
                bool foreign = false;
                for (int r = t.row - 1; r <= t.row + 1; ++r)
                    for (int c = t.column - 1; c <= t.column + 1; ++c) {
                        // Skips the tile itself and positions off the grid, so a corner tile has
                        // three neighbours and not eight.
                        if (r < 0 || c < 0 || r >= R || c >= C || (r == t.row && c == t.column)) continue;
                        const Tile& n = g.tiles[static_cast<size_t>(r)][static_cast<size_t>(c)];
                        around += n.isBomb;
                        // Set when at least one counted bomb belongs to another player, which is
                        // the case that a count limited to one territory would get wrong.
                        foreign |= n.isBomb && n.owner != t.owner;
                    }
                ASSERT_EQ(t.numBombsNearby, around) << "tile " << t.row << "," << t.column;
                // Adds one per tile, however many foreign bombs lie around it. Without such a tile
                // the test could pass and never try the border rule, so the total must be above
                // zero at the end.
                countedAcrossBorder += foreign;
                // With the 0 images on, every safe tile shows its count (hidden until uncovered).
                EXPECT_TRUE(ImageLooksLike(t, g.prefabsNumbers[static_cast<size_t>(around)]));
                EXPECT_FALSE(ImageShown(t));
                EXPECT_FALSE(t.isUnveiled);
            }
        }
        EXPECT_GT(countedAcrossBorder, 0) << "no tile beside a neighbour's bomb: the border rule went untested";
    }
}

// The share grows by 0.05 after every round up to 0.35, and each new round lays out a fresh field.
TEST(BombsField, TheBombShareGrowsEveryRoundUpToItsMaximum) {
    struct Round { float density; int bombsPerTerritory; };
    // A territory has 108 tiles, so the shares give 16.2, 21.6, 27, 32.4 and 37.8, rounded to 16,
    // 22, 27, 32 and 38. The share of 0.35 is repeated to show that it stays at the maximum once
    // it is reached.
    const Round rounds[] = {{0.15f, 16}, {0.20f, 22}, {0.25f, 27}, {0.30f, 32}, {0.35f, 38}, {0.35f, 38}, {0.35f, 38}};
    SceneHarness h({.numPlayers = 2});
    GameBombs& g = LoadBombs(h);
    int n = 1;
    for (const Round& round : rounds) {
        SCOPED_TRACE("round " + std::to_string(n++));
        EXPECT_NEAR(g.bombDensity, round.density, 1e-5f);
        for (int p = 0; p < 2; ++p) EXPECT_EQ(CountBombs(g.tilesOfPlayers[static_cast<size_t>(p)]), round.bombsPerTerritory);
        for (const auto& row : g.tiles)
            for (const Tile& t : row) {
                // Left over from the previous round, an uncovered tile or an inactive background
                // would show up here, because bombs were uncovered just before the restart.
                ASSERT_FALSE(t.isUnveiled);
                ASSERT_TRUE(t.bg->object()->activeSelf());
                ASSERT_LE(t.bg->object()->childCount(), 1);  // last round's images are gone
            }
        ASSERT_TRUE(h.Press("ButtonStart"));
        // One bomb in each territory: every bomb of the field is then uncovered and the round ends.
        for (int p = 0; p < 2; ++p)
            for (const Tile* t : g.tilesOfPlayers[static_cast<size_t>(p)])
                if (t->isBomb) {
                    TapTile(h, *t);
                    // One touch per territory is enough, and with both territories hit the round
                    // must be over before the restart button is pressed.
                    break;
                }
        ASSERT_EQ(g.GetGameState(), ENDED);
        ASSERT_TRUE(h.Press("ButtonRestart"));
        h.Step();
    }
}

TEST(BombsField, TheFrameTakesTheThemesFieldColour) {
    SceneHarness h({.numPlayers = 3});
    GameBombs& g = LoadBombs(h);
    // With no borders the loop below would check nothing and pass.
    ASSERT_FALSE(g.borders.empty());
    for (const SpriteRenderer* border : g.borders) EXPECT_EQ(border->color, GUITheme::CurrentTheme().gameObjectPrimaryColor);
}

TEST(BombsField, AMisconfiguredSceneSaysWhatIsWrongAndStillPlays) {
    // `logged` is the text to look for in the log, and the last field is the state expected once
    // the tiles have been tapped. ENDED shows that the field can still be played to its end in
    // spite of the message.
    struct Case { const char* name; std::function<void(GameBombs&)> change; const char* logged; LogLevel level;
                  GameState afterTouchingEverything; };
    const std::vector<Case> cases = {
        {"no tile template", [](GameBombs& g) { g.prefabTile = nullptr; }, "has no tile template with a sprite",
         LogLevel::Error, RUNNING},
        {"too few number images", [](GameBombs& g) { g.prefabsNumbers.resize(2); }, "prefabsNumbers holds 2 images",
         LogLevel::Error, ENDED},
        {"a share above 1", [](GameBombs& g) { g.minBombDensity = 1.5f; }, "asks for 162 bombs in a territory of 108 tiles",
         LogLevel::Warning, ENDED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuietLog quiet;
        SceneHarness h({.numPlayers = 2, .seed = 6});
        GameBombs& g = LoadBombs(h, {.alsoChange = c.change});
        EXPECT_TRUE(h.Logged(c.logged, c.level));
        ASSERT_TRUE(h.Press("ButtonStart"));
        // This touch does not depend on the grid, so a touch is made even when there are no tiles
        // for the loop below to go through.
        h.TapWorld({0, 0, 0});
        // Until the round ends: after that the end dialog's buttons lie over the field.
        for (const auto& row : g.tiles)
            for (const Tile& t : row)
                if (g.GetGameState() == RUNNING) TapTile(h, t);
        EXPECT_EQ(g.GetGameState(), c.afterTouchingEverything);
    }
}
