/*
 * Runs a bomb-finding game on one grid divided into a territory per player. OnAwake builds the
 * grid and the territories once; each new round clears the tiles, places bombs per territory,
 * counts neighbours and then hides what must stay covered. A touch is traced from sprite to tile,
 * and its score and effects go to the tile's owner. The round ends when a territory's numbers are
 * all uncovered, when a lone player hits a bomb, or when no covered bomb is left. The grid in
 * tiles owns the state, and tilesOfPlayers points into it, so the grid must not be resized after
 * the split.
 */
#include "GameBombs.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "framework/GUITheme.h"
#include "platform/core/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SpriteRenderer.h"
#include "services/GFXUtils.h"
#include "services/PlayersColors.h"
#include "services/RandomnessUtils.h"

// Copies the settings and bombDensity but leaves out tiles and tilesOfPlayers: copied pointers
// would lead into the other object's grid. The copy gets its own field in OnAwake. A new setting
// has to be added to this list, or copies will fall back to its default.
GameBombs::GameBombs(const GameBombs& other)
    : ComponentBase(other), prefabsNumbers(other.prefabsNumbers), prefabBomb(other.prefabBomb),
      prefabTile(other.prefabTile), rows(other.rows), columns(other.columns),
      distanceBtwTiles(other.distanceBtwTiles), fieldYCenter(other.fieldYCenter),
      minBombDensity(other.minBombDensity), maxBombDensity(other.maxBombDensity),
      increaseBombDensityPerRound(other.increaseBombDensityPerRound), bombDensity(other.bombDensity),
      bombDisarmedColor(other.bombDisarmedColor), borders(other.borders), showEmptyTilesAs0(other.showEmptyTilesAs0),
      revealEmptyTilesAtStartInMultiplayer(other.revealEmptyTilesAtStartInMultiplayer) {}

void GameBombs::DeclareSettings(SettingsDeclaration& d) {
    GameSameScreenMultiplayerScored::DeclareSettings(d);
    d.Field("prefabsNumbers", prefabsNumbers);
    d.Field("prefabBomb", prefabBomb);
    d.Field("prefabTile", prefabTile);
    d.Field("rows", rows);
    d.Field("columns", columns);
    d.Field("distanceBtwTiles", distanceBtwTiles);
    d.Field("fieldYCenter", fieldYCenter).CanBeZero().CanBeNegative();
    d.Field("minBombDensity", minBombDensity).CanBeZero();
    d.Field("maxBombDensity", maxBombDensity);
    d.Field("increaseBombDensityPerRound", increaseBombDensityPerRound).CanBeZero();
    // OnAwake overwrites the three hidden fields, so they are running state and not something to
    // set up in a scene.
    d.Field("bombDensity", bombDensity).Hidden();
    d.Field("bombDisarmedColor", bombDisarmedColor);
    d.Field("tiles", tiles).Hidden();
    d.Field("tilesOfPlayers", tilesOfPlayers).Hidden();
    d.Field("borders", borders);
    d.Field("showEmptyTilesAs0", showEmptyTilesAs0);
    d.Field("revealEmptyTilesAtStartInMultiplayer", revealEmptyTilesAtStartInMultiplayer);
}

void GameBombs::OnAwake() {
    GameSameScreenMultiplayerScored::OnAwake();
    // The order matters: the split stores pointers to tiles and tints them, so the grid and
    // tileAlpha must exist first.
    CreateField();
    SplitFieldAmongPlayers();
    bombDensity = minBombDensity;
}

void GameBombs::ApplyCurrentGUITheme() {
    GameSameScreenMultiplayerScored::ApplyCurrentGUITheme();
    const Color primary = GUITheme::CurrentTheme().gameObjectPrimaryColor;
    for (SpriteRenderer* border : borders)
        if (border) border->color = primary;
}

// ---- the field

void GameBombs::EnsureFieldSizeOKForSplittingAmongPlayers() {
    if (columns % 2 != 0) {
        columns = columns + 1;
        Log::Warning("Num columns must be even. Setting num columns to " + std::to_string(columns));
    }
    if (rows % 6 != 0) {
        // Rounds up to the next multiple of 6: 14 rows become 14 - 2 + 6 = 18. Zero or a negative
        // multiple passes through, and CreateField then treats it as an empty field.
        rows = rows - rows % 6 + 6;
        Log::Warning("Num rows must be divisible by 6. Setting num rows to " + std::to_string(rows));
    }
}

// Builds the grid with row 0 at the top and column 0 at the left. Without a usable tile template
// it leaves tiles empty, and the loops over the grid then do nothing.
void GameBombs::CreateField() {
    EnsureFieldSizeOKForSplittingAmongPlayers();
    tiles.clear();
    const SpriteRenderer* tileSprite = prefabTile ? prefabTile->GetComponent<SpriteRenderer>() : nullptr;
    if (!tileSprite) {
        Log::Error(Location() + " has no tile template with a sprite: the field stays empty");
        return;
    }
    if (static_cast<int>(prefabsNumbers.size()) < NUM_NUMBER_IMAGES)
        Log::Error("prefabsNumbers holds " + std::to_string(prefabsNumbers.size()) + " images in " + Location() +
                   " but the counts 0 to 8 need 9: higher counts show no number");
    // Taken from the template because each later tint sets the whole colour, alpha included.
    tileAlpha = tileSprite->color.a;

    const int R = std::max(rows, 0), C = std::max(columns, 0);
    const float d = distanceBtwTiles;
    Object& field = scene().CreateObject("Field");
    // The grid gets its final size here, before GiveTileToPlayer takes addresses of its elements.
    // Growing it later would leave those pointers dangling.
    tiles.assign(static_cast<size_t>(R), std::vector<Tile>(static_cast<size_t>(C)));
    for (int r = 0; r < R; ++r) {
        for (int c = 0; c < C; ++c) {
            // Centres the grid on x = 0 and on fieldYCenter. With 18 columns and a pitch of 0.15,
            // x runs from -1.275 to 1.275; with 12 rows around -0.18, y runs from 0.645 down to
            // -1.005.
            const Vector3 position{d * static_cast<float>(c) - d * static_cast<float>(C - 1) * 0.5f,
                                   fieldYCenter + d * static_cast<float>(R - 1) * 0.5f - d * static_cast<float>(r), 0};
            Object& copy = scene().Instantiate(*prefabTile, position, 0, &field);
            copy.SetName("Tile" + std::to_string(r) + "_" + std::to_string(c));
            Tile& tile = tiles[static_cast<size_t>(r)][static_cast<size_t>(c)];
            tile.row = r;
            tile.column = c;
            tile.bg = copy.GetComponent<SpriteRenderer>();
        }
    }
}

void GameBombs::SplitFieldAmongPlayers() {
    // Every player gets a list even if the count below is not handled; the lists then stay empty.
    tilesOfPlayers.assign(static_cast<size_t>(std::max(numPlayers, 0)), {});
    switch (numPlayers) {
    case 1: GiveWholeFieldToPlayer0(); break;
    case 2: SplitFieldAmong2Players(); break;
    case 3: SplitFieldAmong3Players(); break;
    case 4: SplitFieldAmong4Players(); break;
    case 5: SplitFieldAmong5Players(); break;
    case 6: SplitFieldAmong6Players(); break;
    default: Log::Error("Unhandled numPlayers: " + std::to_string(numPlayers)); break;
    }
}

// Every layout walks the cells row by row from the top, each row left to right, so each territory
// lists its tiles in that order. The divisions truncate, as the layouts are defined.
void GameBombs::GiveWholeFieldToPlayer0() {
    ForEachTile([this](Tile& t) { GiveTileToPlayer(t.row, t.column, 0); });
}

// Player 1 has the upper half and player 0 the lower. On 12 x 18 tiles that is 108 each.
void GameBombs::SplitFieldAmong2Players() {
    ForEachTile([this](Tile& t) { GiveTileToPlayer(t.row, t.column, t.row < rows / 2 ? 1 : 0); });
}

// The top third goes to player 2 and the rest is halved between players 0 and 1. On 12 x 18 tiles
// that is 4 * 18 = 72 and twice 8 * 9 = 72, so the shares are equal.
void GameBombs::SplitFieldAmong3Players() {
    ForEachTile([this](Tile& t) {
        const bool left = t.column < columns / 2;
        GiveTileToPlayer(t.row, t.column, t.row < rows / 3 ? 2 : left ? 0 : 1);
    });
}

void GameBombs::SplitFieldAmong4Players() {
    ForEachTile([this](Tile& t) {
        const bool left = t.column < columns / 2;
        GiveTileToPlayer(t.row, t.column, t.row < rows / 2 ? (left ? 3 : 2) : (left ? 0 : 1));
    });
}

void GameBombs::SplitFieldAmong5Players() {
    ForEachTile([this](Tile& t) {
        const bool left = t.column < columns / 2;
        // Player 4 gets a diamond around the middle, cut out of the four quarters. On 12 x 18
        // tiles the limit is 12 / 4 = 3, and since the halved sum truncates, distances from tile
        // (6, 9) of up to 5 qualify: 5 / 2 = 2 is inside, 6 / 2 = 3 is not. That makes 61 of the
        // 216 tiles.
        const bool inDiamond =
            (std::abs(t.row - rows / 2) + std::abs(t.column - columns / 2)) / 2 < std::min(rows, columns) / 4;
        const int player = inDiamond ? 4 : t.row < rows / 2 ? (left ? 3 : 2) : (left ? 0 : 1);
        GiveTileToPlayer(t.row, t.column, player);
    });
}

void GameBombs::SplitFieldAmong6Players() {
    ForEachTile([this](Tile& t) {
        const bool left = t.column < columns / 2;
        // Three bands, each cut in two: with 12 rows a band is 4 high, and each player gets 4 * 9
        // = 36 tiles of an 18-column field.
        const int band = rows / 3;
        const int player = t.row < band ? (left ? 3 : 2) : t.row < 2 * band ? (left ? 5 : 4) : (left ? 0 : 1);
        GiveTileToPlayer(t.row, t.column, player);
    });
}

// Stores the tile's address and its owner together; the two must agree, since touches use owner
// while bomb placement and the clearing test use the list. The owner is set before the tint, which
// reads it.
void GameBombs::GiveTileToPlayer(int row, int column, int player) {
    Tile& tile = tiles[static_cast<size_t>(row)][static_cast<size_t>(column)];
    tilesOfPlayers[static_cast<size_t>(player)].push_back(&tile);
    tile.owner = player;
    TintInOwnersColor(tile);
}

// ---- a new round

void GameBombs::OnNewRoundScheduled() {
    RemoveBombsAndNumbers();
    PopulateFieldWithBombsAndNumbers();
    if (numPlayers == 1 || revealEmptyTilesAtStartInMultiplayer) {
        if (showEmptyTilesAs0) {
            HideBombsAndNumbersExcept0();
        } else {
            HideEmptyTiles();
            HideImagesOnTiles();
        }
    } else {
        HideImagesOnTiles();
    }
}

void GameBombs::RemoveBombsAndNumbers() {
    ForEachTile([this](Tile& t) {
        if (t.image) {
            t.image->Destroy();
            t.image = nullptr;
        }
        // Backgrounds may have been switched off as empty tiles in the last round, and recoloured
        // by ShowAsEmpty, so both are restored here.
        t.bg->object()->SetActive(true);
        TintInOwnersColor(t);
        t.isUnveiled = false;
        t.isBomb = false;
        t.numBombsNearby = 0;
    });
}

// All bombs must lie before the first number is counted, because a tile at a border also counts
// bombs in the neighbouring territory.
void GameBombs::PopulateFieldWithBombsAndNumbers() {
    for (int p = 0; p < numPlayers && p < static_cast<int>(tilesOfPlayers.size()); ++p) PlaceBombsInTerritoryOfPlayer(p);
    PlaceNumbers();
}

void GameBombs::PlaceBombsInTerritoryOfPlayer(int player) {
    const std::vector<Tile*>& territory = tilesOfPlayers[static_cast<size_t>(player)];
    const int size = static_cast<int>(territory.size());
    // Single precision and the default rounding mode: halves go to the even neighbour (4.5 -> 4, 5.5 -> 6).
    const float exact = bombDensity * static_cast<float>(size);
    // Bombs are a share of each territory's own size, so a larger territory gets more. A density
    // of 0.2 on 108 tiles asks for 21.6 and places 22.
    int numBombs = static_cast<int>(std::nearbyint(exact));
    if (numBombs < 0 || numBombs > size) {
        const int clamped = std::clamp(numBombs, 0, size);
        Log::Warning("Bomb density " + std::to_string(bombDensity) + " asks for " + std::to_string(numBombs) +
                     " bombs in a territory of " + std::to_string(size) + " tiles. Placing " + std::to_string(clamped));
        numBombs = clamped;
    }
    for (Tile* tile : RandomnessUtils::CreateRandomShallowSubsetOfSet(territory, numBombs)) {
        tile->isBomb = true;
        if (prefabBomb) PlaceImageOnTile(*tile, *prefabBomb);
    }
}

// Bomb tiles are skipped and keep a count of 0 from the reset. A count of 0 alone therefore does
// not mean empty, and tests for empty tiles must rule out bombs too.
void GameBombs::PlaceNumbers() {
    for (size_t r = 0; r < tiles.size(); ++r)
        for (size_t c = 0; c < tiles[r].size(); ++c)
            if (!tiles[r][c].isBomb) PlaceNumberOnTileIfHasBombsNearby(static_cast<int>(r), static_cast<int>(c));
}

// Counts bombs in the surrounding 3 x 3 block, clamped to the grid: 8 neighbours inside, 5 at an
// edge, 3 in a corner. Tile (0, 0) looks only at rows 0 to 1 and columns 0 to 1.
void GameBombs::PlaceNumberOnTileIfHasBombsNearby(int row, int column) {
    const int R = static_cast<int>(tiles.size());
    const int C = R > 0 ? static_cast<int>(tiles[0].size()) : 0;
    int count = 0;
    // Territory borders do not matter: a neighbour's bomb counts whoever owns it.
    for (int r = std::max(row - 1, 0); r <= std::min(row + 1, R - 1); ++r)
        for (int c = std::max(column - 1, 0); c <= std::min(column + 1, C - 1); ++c)
            if ((r != row || c != column) && tiles[static_cast<size_t>(r)][static_cast<size_t>(c)].isBomb) ++count;
    Tile& tile = tiles[static_cast<size_t>(row)][static_cast<size_t>(column)];
    tile.numBombsNearby = count;
    // An empty tile may thus have no image at all, so code that uses image has to allow for null.
    // The count is stored before this return.
    if (count == 0 && !showEmptyTilesAs0) return;
    // A count beyond the supplied images places nothing, but the tile still counts as a number in
    // play and in the clearing test.
    const Object* prefab = count < static_cast<int>(prefabsNumbers.size()) ? prefabsNumbers[static_cast<size_t>(count)]
                                                                            : nullptr;
    if (prefab) PlaceImageOnTile(tile, *prefab);
}

void GameBombs::PlaceImageOnTile(Tile& tile, const Object& prefab) {
    // A child of the background, so it shows and hides with it.
    Object& bg = *tile.bg->object();
    tile.image = &scene().Instantiate(prefab, bg.position(), prefab.rotation(), &bg);
}

// ---- what shows at the start of a round

void GameBombs::HideImagesOnTiles() {
    ForEachTile([](Tile& t) { ShowImage(t, false); });
}

void GameBombs::HideEmptyTiles() {
    // Hidden backgrounds take no touches: these tiles stay covered but out of play.
    ForEachTile([](Tile& t) {
        if (!t.isBomb && t.numBombsNearby == 0) t.bg->object()->SetActive(false);
    });
}

void GameBombs::HideBombsAndNumbersExcept0() {
    ForEachTile([this](Tile& t) {
        // A tile without an image keeps the covered look and state that RemoveBombsAndNumbers gave
        // it.
        if (!t.image) return;
        if (t.isBomb || t.numBombsNearby >= 1) {
            t.isUnveiled = false;
            TintInOwnersColor(t);
            ShowImage(t, false);
        } else {
            // Marking the zeros as uncovered makes OnTileTapped ignore them, so they cannot be
            // touched for points.
            t.isUnveiled = true;
            ShowAsEmpty(t);
            ShowImage(t, true);
        }
    });
}

void GameBombs::OnRoundStarted() {
    if (numPlayers == 1) UnveilAllNumbersNearEmptyTiles();
}

// Gives a single player a starting edge to reason from: the numbers that border empty tiles.
// Multiplayer rounds begin without this step.
void GameBombs::UnveilAllNumbersNearEmptyTiles() {
    ForEachTile([this](Tile& t) {
        if (!t.isBomb && t.numBombsNearby == 0) UnveilAllNumbersAroundTile(t);
    });
}

void GameBombs::UnveilAllNumbersAroundTile(const Tile& tile) {
    // One ring around the empty tile, no cascade; it scores nothing.
    const int R = static_cast<int>(tiles.size());
    const int C = R > 0 ? static_cast<int>(tiles[0].size()) : 0;
    for (int r = std::max(tile.row - 1, 0); r <= std::min(tile.row + 1, R - 1); ++r) {
        for (int c = std::max(tile.column - 1, 0); c <= std::min(tile.column + 1, C - 1); ++c) {
            Tile& n = tiles[static_cast<size_t>(r)][static_cast<size_t>(c)];
            if (n.isBomb || n.numBombsNearby < 1) continue;
            // The flag matters as much as the image: these tiles stop reacting to touches and
            // already count as done in HasPlayerUnveiledAllNumbers. A number next to several empty
            // tiles is handled more than once with the same result.
            n.isUnveiled = true;
            ShowImage(n, true);
        }
    }
}

// ---- touches

void GameBombs::HandleOnTouchDownEvent(Vector3 tapPos) {
    const Camera* camera = scene().MainCamera();
    if (!camera) return;
    OnSpriteTapped(GFXUtils::GetFrontmostSpriteAtTapPos(*camera, tapPos));
}

// Searches the grid for the tile that owns the touched sprite. Sprites outside the grid, such as
// the border, match nothing and are ignored.
void GameBombs::OnSpriteTapped(SpriteRenderer* sprite) {
    if (!sprite || !sprite->object()->activeInHierarchy()) return;
    for (auto& row : tiles) {
        for (Tile& t : row) {
            if (IsSpriteOfTile(t, sprite)) {
                // Whoever touched: every effect goes to the tile's owner.
                OnTileTapped(t);
                return;
            }
        }
    }
}

// Either part of a tile may be the frontmost sprite, since an image lies on its background, so
// both lead to the same tile.
bool GameBombs::IsSpriteOfTile(const Tile& tile, const SpriteRenderer* sprite) {
    return tile.bg == sprite || (tile.image && tile.image == sprite->object());
}

void GameBombs::OnTileTapped(Tile& tile) {
    if (tile.isUnveiled) return;
    // Set before the tile is handled, because UnveilNumberOn asks at once whether all numbers are
    // uncovered and this tile must be included.
    tile.isUnveiled = true;
    if (tile.isBomb)
        UnveilBombOn(tile);
    else
        UnveilNumberOn(tile);
}

// Covers three cases: a number is shown, an empty tile shows its 0, or an empty tile disappears
// along with its background. Each of them earns the owner 1 point.
void GameBombs::UnveilNumberOn(Tile& tile) {
    if (tile.numBombsNearby >= 1) {
        ShowImage(tile, true);
        TintInOwnersColor(tile);
    } else if (showEmptyTilesAs0) {
        ShowImage(tile, true);
        ShowAsEmpty(tile);
    } else {
        tile.bg->object()->SetActive(false);
    }
    const int owner = tile.owner;
    Earn1Point(owner);
    // A player whose bomb went off cannot get here, because that territory is entirely uncovered
    // and its tiles ignore touches. The bonus therefore goes only to a territory cleared without a
    // hit.
    if (HasPlayerUnveiledAllNumbers(owner)) {
        UnveilAllBombsAsDisarmedForPlayer(owner);
        EarnPoints(BONUS_FOR_CLEARED_TERRITORY, owner);
        EndRound();
    }
}

// Uncovers the owner's whole territory first, which the test for remaining bombs depends on. A
// lone player's round ends without the penalty; with several players the others play on until
// every bomb on the field is uncovered.
void GameBombs::UnveilBombOn(Tile& tile) {
    const int owner = tile.owner;
    UnveilAllTilesInTerritoryOfPlayer(owner);
    if (numPlayers == 1) {
        EndRound();
        return;
    }
    EarnPoints(PENALTY_FOR_BOMB, owner);
    if (AreAllBombsUnveiled()) EndRound();
}

// Only numbers of 1 or more are required; covered empty tiles do not hold up the win. A territory
// without such numbers counts as cleared.
bool GameBombs::HasPlayerUnveiledAllNumbers(int player) const {
    for (const Tile* t : tilesOfPlayers[static_cast<size_t>(player)])
        if (!t->isBomb && t->numBombsNearby >= 1 && !t->isUnveiled) return false;
    return true;
}

void GameBombs::UnveilAllBombsAsDisarmedForPlayer(int player) {
    for (Tile* t : tilesOfPlayers[static_cast<size_t>(player)]) {
        if (!t->isBomb) continue;
        t->isUnveiled = true;
        ShowImage(*t, true);
        // The colour is set on this round's image, which RemoveBombsAndNumbers destroys, so it
        // never has to be set back.
        if (t->image)
            if (auto* sprite = t->image->GetComponent<SpriteRenderer>()) sprite->color = bombDisarmedColor;
    }
}

void GameBombs::UnveilAllTilesInTerritoryOfPlayer(int player) {
    // The territory is dead for the rest of the round: every tile counts as uncovered.
    for (Tile* t : tilesOfPlayers[static_cast<size_t>(player)]) {
        t->isUnveiled = true;
        ShowImage(*t, true);
        if (t->image && !t->isBomb && t->numBombsNearby == 0) ShowAsEmpty(*t);
    }
}

// Looks at the whole grid, not one territory. A territory without bombs does not delay the end of
// the round.
bool GameBombs::AreAllBombsUnveiled() const {
    for (const auto& row : tiles)
        for (const Tile& t : row)
            if (t.isBomb && !t.isUnveiled) return false;
    return true;
}

void GameBombs::OnRoundEnded() {
    // The new density applies when the next round places its bombs. From 0.14 with a step of 0.02
    // and a maximum of 0.15 it becomes 0.15 and stays there.
    bombDensity = std::min(bombDensity + increaseBombDensityPerRound, maxBombDensity);
}

// ---- looks

void GameBombs::TintInOwnersColor(Tile& tile) const {
    if (tile.bg) tile.bg->color = PlayersColors::GetColorOfPlayerWithAlpha(tile.owner, tileAlpha);
}

// Replaces the owner's colour, alpha included, with the theme's; TintInOwnersColor undoes it at
// the next reset.
void GameBombs::ShowAsEmpty(Tile& tile) const {
    if (tile.bg) tile.bg->color = GUITheme::CurrentTheme().gameObjectSecondaryColor;
}

// Switches only the image. An image whose background is inactive stays out of sight even when
// shown, as it is a child of that background.
void GameBombs::ShowImage(Tile& tile, bool shown) {
    if (tile.image) tile.image->SetActive(shown);
}
