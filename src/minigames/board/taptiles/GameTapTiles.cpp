/*
 * Runs a scrolling band of coloured and blank tiles and scores touches on them. OnAwake builds the
 * grid once; after that, scrolling copies owners from row to row while bandMotion handles the
 * movement in between. SetOwnerForTile keeps tiles, which hold the owners, in step with
 * tileSprites, which show them. A new round refills the grid, Update advances it while the game is
 * interactable, and touches go through HandleOnTouchDownEvent to OnTileTapped. If the band could
 * not be built, both grids stay empty and nothing scrolls.
 */
#include "GameTapTiles.h"

#include <cmath>
#include <string>

#include "Tile.h"
#include "framework/Assets.h"
#include "framework/GUITheme.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SpriteRenderer.h"
#include "services/AudioUtils.h"
#include "services/GFXUtils.h"
#include "services/PlayersColors.h"

namespace {
size_t At(int i) { return static_cast<size_t>(i); }

// Both limits are allowed values. Anything outside gets the fallback, not the nearest limit:
// columns = 100 becomes 6, not 64.
void FixCount(int& value, const char* name, int fallback, int least, int most) {
    if (value >= least && value <= most) return;
    value = fallback;
    Log::Warning(std::string("GameTapTiles: ") + name + " must be from " + std::to_string(least) + " to " +
                 std::to_string(most) + ". Setting " + name + " to " + std::to_string(fallback));
}

void FixFloat(float& value, const char* name, float fallback, float least, float most) {
    if (std::isfinite(value) && value >= least && value <= most) return;
    value = fallback;
    Log::Warning(std::string("GameTapTiles: ") + name + " must be from " + std::to_string(least) + " to " +
                 std::to_string(most) + ". Setting " + name + " to " + std::to_string(fallback));
}
} // namespace

// Members left out here, such as tiles and bandMotion, are built by the copy's own OnAwake. A new
// setting must be added to this list by hand, or copies silently get its default.
GameTapTiles::GameTapTiles(const GameTapTiles& other)
    : ComponentBase(other), prefabTile(other.prefabTile), curtain(other.curtain), band(other.band),
      singleplayerDeadline(other.singleplayerDeadline), bandWidth(other.bandWidth), columns(other.columns),
      rows(other.rows), shareOfColoredTiles(other.shareOfColoredTiles),
      shareOfColoredTilesInSingleplayer(other.shareOfColoredTilesInSingleplayer), tileSize(other.tileSize),
      initialBandSpeed(other.initialBandSpeed), accelerateBandPerSecBy(other.accelerateBandPerSecBy),
      curBandSpeed(other.curBandSpeed), bandRoot(other.bandRoot) {}

void GameTapTiles::DeclareSettings(SettingsDeclaration& d) {
    GameSameScreenMultiplayerScored::DeclareSettings(d);
    d.Field("prefabTile", prefabTile);
    d.Field("curtain", curtain).CanBeNull();
    d.Field("band", band).CanBeNull();
    d.Field("singleplayerDeadline", singleplayerDeadline);
    d.Field("bandWidth", bandWidth);
    d.Field("columns", columns);
    d.Field("rows", rows);
    d.Field("shareOfColoredTiles", shareOfColoredTiles).CanBeZero();
    d.Field("shareOfColoredTilesInSingleplayer", shareOfColoredTilesInSingleplayer).CanBeZero();
    d.Field("tileSize", tileSize).Hidden();
    d.Field("initialBandSpeed", initialBandSpeed).CanBeZero();
    d.Field("accelerateBandPerSecBy", accelerateBandPerSecBy).CanBeZero();
    d.Field("curBandSpeed", curBandSpeed).CanBeZero().Hidden();
    d.Field("bandRoot", bandRoot);
}

void GameTapTiles::EnsureSettingsUsable() {
    FixCount(columns, "columns", 6, 1, 64);
    // The band needs a row above and below what shows, and its lower half blank at a one-player start.
    FixCount(rows, "rows", 14, 4, 256);
    FixFloat(bandWidth, "bandWidth", 2, 0.01f, 1000);
    FixFloat(shareOfColoredTiles, "shareOfColoredTiles", 0.75f, 0, 1);
    FixFloat(shareOfColoredTilesInSingleplayer, "shareOfColoredTilesInSingleplayer", 0.3f, 0, 1);
    FixFloat(initialBandSpeed, "initialBandSpeed", 1, 0, 1000);
    FixFloat(accelerateBandPerSecBy, "accelerateBandPerSecBy", 0.01f, 0, 1000);
}

void GameTapTiles::OnAwake() {
    GameSameScreenMultiplayerScored::OnAwake();
    audioSource = object()->GetComponent<AudioSource>();
    // The settings must be corrected before CreateBand, which sizes the grids and the band's
    // motion from them.
    EnsureSettingsUsable();
    CreateBand();
    if (singleplayerDeadline) singleplayerDeadline->object()->SetActive(numPlayers == 1);
    curBandSpeed = 0;
}

void GameTapTiles::ApplyCurrentGUITheme() {
    GameSameScreenMultiplayerScored::ApplyCurrentGUITheme();
    const Theme& theme = GUITheme::CurrentTheme();
    if (curtain) {
        std::vector<SpriteRenderer*> pieces;
        curtain->object()->GetComponentsInChildren(pieces, true);
        for (SpriteRenderer* piece : pieces) piece->color = theme.cameraBackgroundColor;
    }
    if (band) band->color = theme.cameraBackgroundColor;
    if (singleplayerDeadline) singleplayerDeadline->color = theme.gameObjectPrimaryColor;
    // Setting the same owner again only repaints the tile: a blank one takes its colour from the
    // theme.
    for (int r = 0; r < static_cast<int>(tiles.size()); ++r)
        for (int c = 0; c < columns; ++c) SetOwnerForTile(r, c, tiles[At(r)][At(c)]->owner);
}

// ---- the band

void GameTapTiles::CreateBand() {
    tiles.clear();
    tileSprites.clear();
    // Everything is checked before the first tile is made, so the grids are either complete or
    // empty and later code needs no null checks on their entries.
    const SpriteRenderer* sprite = prefabTile ? prefabTile->GetComponent<SpriteRenderer>() : nullptr;
    if (!sprite || !prefabTile->GetComponent<TapTiles::Tile>() || !bandRoot) {
        Log::Error("GameTapTiles needs prefabTile with a Tile and a sprite, and a bandRoot: the band stays empty");
        return;
    }
    coloredTileAlpha = sprite->color.a;
    // Bind has to come before TileSize and CellPosition, which depend on these numbers.
    bandMotion.Bind(*object(), scene().MainCamera(),
                    {bandWidth, columns, rows, initialBandSpeed, accelerateBandPerSecBy});
    tileSize = bandMotion.TileSize();
    bandRoot->SetPosition({0, 0, 0});
    tiles.assign(At(rows), std::vector<TapTiles::Tile*>(At(columns), nullptr));
    tileSprites.assign(At(rows), std::vector<SpriteRenderer*>(At(columns), nullptr));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            Object& copy = scene().Instantiate(*prefabTile, bandMotion.CellPosition(r, c), 0, bandRoot);
            copy.SetName("Tile" + std::to_string(r) + "_" + std::to_string(c));
            tiles[At(r)][At(c)] = copy.GetComponent<TapTiles::Tile>();
            tileSprites[At(r)][At(c)] = copy.GetComponent<SpriteRenderer>();
        }
}

// Owner and colour change together here; writing tile->owner directly would leave the old colour
// on screen. Row and column are not checked, so callers must stay inside the grid.
void GameTapTiles::SetOwnerForTile(int row, int column, int owner) {
    tiles[At(row)][At(column)]->owner = owner;
    SpriteRenderer* sprite = tileSprites[At(row)][At(column)];
    sprite->color = owner == NO_OWNER ? GUITheme::CurrentTheme().dialogColor
                                      : PlayersColors::GetColorOfPlayerWithAlpha(owner, coloredTileAlpha);
}

// Every tile is drawn on its own, so the share is an average, not an exact count. With 0.75, a
// random value of 0.4 gives a coloured tile and 0.9 a blank one.
int GameTapTiles::GetRandomOwnerForATile() const {
    const float share = numPlayers == 1 ? shareOfColoredTilesInSingleplayer : shareOfColoredTiles;
    if (share > Random::Value()) return Random::Range(0, numPlayers);
    return NO_OWNER;
}

void GameTapTiles::OnNewRoundScheduled() {
    RepopulateBand();
    // Clearing must follow the refill. Without it, coloured tiles already below the deadline would
    // end a one-player round on its first update. With 14 rows, rows 7 to 13 become blank.
    if (numPlayers == 1) ClearBottomHalfOfBand();
}

void GameTapTiles::RepopulateBand() {
    for (int r = 0; r < static_cast<int>(tiles.size()); ++r)
        for (int c = 0; c < columns; ++c) SetOwnerForTile(r, c, GetRandomOwnerForATile());
}

void GameTapTiles::ClearBottomHalfOfBand() {
    for (int r = rows / 2; r < static_cast<int>(tiles.size()); ++r)
        for (int c = 0; c < columns; ++c) SetOwnerForTile(r, c, NO_OWNER);
}

void GameTapTiles::OnRoundStarted() {
    bandMotion.Start(engine().time().time);
    curBandSpeed = initialBandSpeed;
}

void GameTapTiles::OnRoundEnded() {
    bandMotion.Stop(engine().time().time);
    curBandSpeed = 0;
}

// ---- scrolling

void GameTapTiles::Update() {
    GameSameScreenMultiplayerScored::Update();
    if (!IsGameInteractable() || tiles.empty()) return;
    UpdateBandMovement();
}

void GameTapTiles::UpdateBandMovement() {
    const float now = engine().time().time;
    curBandSpeed = bandMotion.Speed(now);
    // A slow frame may pass more than one row, and each needs its own shift and fresh top row.
    const int passed = bandMotion.Advance(now);
    if (numPlayers == 1) {
        CheckIfAnyPlayer0TilesPassedTheDeadline();
        if (!IsGameInteractable()) return;
    }
    // More rows than the band holds replace every row anyway.
    for (int i = 0; i < passed && i < rows; ++i) {
        ShiftTilesDownBy1Row();
        RepopulateTopRow();
    }
    // Rows the loop skipped count too: 20 passed rows on a band of 14 make 14 shifts but add 20.
    rowsScrolled += passed;
}

void GameTapTiles::ShiftTilesDownBy1Row() {
    // Bottom row first, so that each row is read before it is overwritten; going from the top
    // would copy row 0 into every row. Row 0 keeps its old owners until RepopulateTopRow.
    for (int r = rows - 1; r >= 1; --r)
        for (int c = 0; c < columns; ++c) SetOwnerForTile(r, c, tiles[At(r - 1)][At(c)]->owner);
}

void GameTapTiles::RepopulateTopRow() {
    for (int c = 0; c < columns; ++c) SetOwnerForTile(0, c, GetRandomOwnerForATile());
}

float GameTapTiles::GetDeadlineWorldY() const {
    // Without a line the value lies far below the band, so no tile counts as having passed it.
    return singleplayerDeadline ? singleplayerDeadline->object()->position().y : -1e9f;
}

void GameTapTiles::CheckIfAnyPlayer0TilesPassedTheDeadline() {
    // Read anew on each check because the line moves: the scene hangs it from the camera.
    const float deadline = GetDeadlineWorldY();
    for (int r = rows - 1; r >= 0; --r)
        for (int c = 0; c < columns; ++c) {
            const TapTiles::Tile* tile = tiles[At(r)][At(c)];
            // The tile's position decides, not its lower edge, and a tile exactly on the line has
            // not passed yet.
            if (tile->owner == 0 && tile->object()->position().y < deadline) {
                EndRound();
                return;
            }
        }
}

// ---- touches

void GameTapTiles::HandleOnTouchDownEvent(Vector3 tapPos) {
    const Camera* camera = scene().MainCamera();
    if (!camera) return;
    // A curtain lying over a tile is found first and has no Tile, so the touch is ignored.
    SpriteRenderer* sprite = GFXUtils::GetFrontmostSpriteAtTapPos(*camera, tapPos);
    if (!sprite) return;
    if (auto* tile = sprite->object()->GetComponent<TapTiles::Tile>()) OnTileTapped(*tile);
}

bool GameTapTiles::FindTile(const TapTiles::Tile& tile, int& row, int& column) const {
    for (int r = 0; r < static_cast<int>(tiles.size()); ++r)
        for (int c = 0; c < columns; ++c)
            if (tiles[At(r)][At(c)] == &tile) {
                row = r;
                column = c;
                return true;
            }
    return false;
}

void GameTapTiles::OnTileTapped(TapTiles::Tile& tile) {
    int row = 0, column = 0;
    if (!FindTile(tile, row, column)) return;
    // A lone player loses by touching a blank tile; with more players the same touch is ignored
    // below.
    if (numPlayers == 1 && tile.owner != 0) {
        AudioUtils::PlaySound(audioSource, Assets::Instance()->audioPlayerFail);
        EndRound();
        return;
    }
    if (tile.owner == NO_OWNER) return;
    // Kept before the tile is blanked, because SetOwnerForTile overwrites tile.owner.
    const int owner = tile.owner;
    SetOwnerForTile(row, column, NO_OWNER);
    Earn1Point(owner);
}

// ---- views

int GameTapTiles::GetTileOwner(int row, int column) const {
    // A position outside the grid, or any position while the band is empty, reads as blank.
    if (row < 0 || column < 0 || row >= static_cast<int>(tiles.size()) || column >= columns) return NO_OWNER;
    return tiles[At(row)][At(column)]->owner;
}

Vector3 GameTapTiles::GetTileWorldPosition(int row, int column) const {
    if (row < 0 || column < 0 || row >= static_cast<int>(tiles.size()) || column >= columns) return {};
    return tiles[At(row)][At(column)]->object()->position();
}
