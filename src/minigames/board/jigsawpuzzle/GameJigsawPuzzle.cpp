/*
 * Builds the grid of tiles once on waking, then plays every round on the same objects by
 * repainting and turning them. Scheduling a round wipes the tiles and draws new colours; a touch
 * only marks a tile as turning, and Update carries the turn on frame by frame. When a turn
 * completes, the colours move on, facing sides are compared, matches are glued and scored, and the
 * round ends if no scoring match is left. A colour lives in a connector's owner, while the
 * connector object keeps its place on the tile, so a Direction names the same side of any tile at
 * rest.
 */
#include "GameJigsawPuzzle.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/GUITheme.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "services/AudioUtils.h"
#include "services/GFXUtils.h"
#include "services/PlayersColors.h"

namespace {
constexpr int kMaxTilesPerSide = 16;
constexpr float kQuarterTurn = 90;
constexpr float kEdgeConnectorAlpha = 0.2f;
// A matched pair stays clearer than a mismatched one between glued tiles, which fades as far as a
// connector on the rim of the field.
constexpr float kGluedMatchAlpha = 0.5f;
constexpr float kGluedMismatchAlpha = 0.2f;

// Casts for indexing without checking: a negative number would wrap to a huge index, so ranges are
// tested beforehand, as At does.
size_t Idx(int i) { return static_cast<size_t>(i); }
} // namespace

// ---------------------------------------------------------------- settings and building

void GameJigsawPuzzle::DeclareSettings(SettingsDeclaration& d) {
    GameSameScreenMultiplayerScored::DeclareSettings(d);
    d.Field("prefabTile", prefabTile);
    d.Field("prefabConnectorRight", prefabConnectorRight);
    d.Field("rows", rows).Range(1, kMaxTilesPerSide, 6);
    d.Field("columns", columns).Range(1, kMaxTilesPerSide, 6);
    d.Field("distanceBtwTiles", distanceBtwTiles).AtLeast(0.01, 0.2);
    d.Field("fieldYCenter", fieldYCenter).CanBeZero().CanBeNegative().Range(-100, 100, 0);
    d.Field("field", field);
    d.Field("audioRotate", audioRotate);
    d.Field("rotatableTileScale", rotatableTileScale).Range(0.05, 10, 0.9);
    d.Field("gluedTileScale", gluedTileScale).Range(0.05, 10, 1);
    // A share of the tile pitch: 0 puts the connector on the tile's centre, 0.5 half a pitch away
    // from it in the tile's own units.
    d.Field("connectorRelDistFromCenter", connectorRelDistFromCenter).CanBeZero().Range(0, 0.5, 0.35);
    d.Field("tileRotatePerSec", tileRotatePerSec).AtLeast(1, 360);
    d.Field("hideGluedConnectors", hideGluedConnectors);
}

// One player gets 6 colours, two get 4 and three or more get 6. With two players, owners 0 and 1
// can score, while 2 and 3 are neutral.
void GameJigsawPuzzle::OnAwake() {
    GameSameScreenMultiplayerScored::OnAwake();
    audioSource = object()->GetComponent<AudioSource>();
    // Two colours a player, so that there are neutral ones; one player hunts one colour among six.
    numColors = numPlayers == 1 ? 6 : std::min(2 * numPlayers, 6);
    // Later code follows a tile's collider and its connectors' sprites without null checks, so a
    // template lacking one must stop the building here.
    const bool usable = prefabTile && prefabTile->GetComponent<SpriteRenderer>() &&
                        prefabTile->GetComponent<Collider2D>() && prefabConnectorRight &&
                        prefabConnectorRight->GetComponent<SpriteRenderer>();
    if (usable) {
        // Must be stored before the field is created, since each new tile is scaled from it at
        // once.
        tileTemplateScale = prefabTile->localScale();
        CreateField();
        // The round, update and touch handlers return early while this is false, so an unbuilt
        // field is left alone.
        isFieldBuilt = true;
    } else {
        Log::Error("GameJigsawPuzzle needs a sprite and a touch area on prefabTile and a sprite on "
                   "prefabConnectorRight; the field stays empty");
    }
    tapHits.reserve(8);
}

// Centres the grid on x = 0 and fieldYCenter, with row 0 on top. With 6 columns at a pitch of 0.2,
// the x positions run from -0.5 to 0.5.
void GameJigsawPuzzle::CreateField() {
    // The grid gets its full size before any tile is filled in, because connectors keep pointers
    // to their tiles. Resizing it later would leave those pointers dangling.
    tiles.assign(Idx(rows), std::vector<Tile>(Idx(columns)));
    const float d = distanceBtwTiles;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            CreateTileAt(r, c,
                         {d * static_cast<float>(c) - d * static_cast<float>(columns - 1) * 0.5f,
                          fieldYCenter + d * static_cast<float>(rows - 1) * 0.5f - d * static_cast<float>(r), 0});
}

// The tile's object is reached only through its collider, so the collider has to be set before
// connectors are attached or the glued state is applied.
void GameJigsawPuzzle::CreateTileAt(int row, int column, Vector3 pos) {
    Tile& tile = tiles[Idx(row)][Idx(column)];
    tile.row = row;
    tile.column = column;
    Object& o = scene().Instantiate(*prefabTile, pos);
    tile.collider = o.GetComponent<Collider2D>();
    for (int d = 0; d < NUM_OF; ++d) CreateConnectorOnTile(tile, static_cast<Direction>(d));
    SetTileGlued(tile, false);
}

void GameJigsawPuzzle::CreateConnectorOnTile(Tile& tile, Direction direction) {
    Object& tileObject = *TileObject(tile);
    Object& o = scene().Instantiate(*prefabConnectorRight, &tileObject);
    // On the right of the centre, then turned about the centre clockwise: right, down, left, up.
    const float turn = -kQuarterTurn * static_cast<float>(direction);
    // In the tile's local space, so connectors turn along with it. With a pitch of 0.2 and a share
    // of 0.35 the offset is 0.07: RIGHT sits at (0.07, 0), and DOWN, turned by -90 degrees, at (0,
    // -0.07).
    const float offset = distanceBtwTiles * connectorRelDistFromCenter;
    const float rad = turn * 3.14159265f / 180.f;
    o.SetLocalPosition({offset * std::cos(rad), offset * std::sin(rad), 0});
    // The turn is added to the template's own rotation, so a template drawn at an angle keeps it
    // on all four sides.
    o.SetLocalRotation(prefabConnectorRight->localRotation() + turn);
    Connector& connector = tile.connectors[Idx(direction)];
    connector.spr = o.GetComponent<SpriteRenderer>();
    connector.tile = &tile;
    connector.direction = direction;
    SetConnectorOwner(connector, NO_OWNER);
}

// Setting the glued state again to its present value only refreshes colour and scale. Connectors
// with an owner are passed over, since repainting them would undo the fading of glued sides.
void GameJigsawPuzzle::ApplyCurrentGUITheme() {
    GameSameScreenMultiplayerScored::ApplyCurrentGUITheme();
    if (field) field->color = GUITheme::CurrentTheme().cameraBackgroundColor;
    for (auto& row : tiles)
        for (Tile& tile : row) {
            SetTileGlued(tile, tile.isGlued);
            for (Connector& connector : tile.connectors)
                if (connector.owner == NO_OWNER) SetConnectorOwner(connector, NO_OWNER);
        }
}

// ---------------------------------------------------------------- field state

void GameJigsawPuzzle::SetTileGlued(Tile& tile, bool isGlued) {
    tile.isGlued = isGlued;
    Object& o = *TileObject(tile);
    // The scale is worked out from the template's and not from the current one, so repeated calls
    // do not shrink or grow the tile further.
    const float factor = isGlued ? gluedTileScale : rotatableTileScale;
    o.SetLocalScale({tileTemplateScale.x * factor, tileTemplateScale.y * factor, tileTemplateScale.z});
    const Theme& theme = GUITheme::CurrentTheme();
    if (auto* sprite = o.GetComponent<SpriteRenderer>())
        sprite->color = isGlued ? theme.gameObjectSecondaryColor : theme.gameObjectPrimaryColor;
}

// Sets colour and owner together, which also wipes any fading. Code that fades a connector must
// therefore do so after this call.
void GameJigsawPuzzle::SetConnectorOwner(Connector& connector, int owner) {
    connector.owner = owner;
    if (!connector.spr) return;
    connector.spr->color =
        owner == NO_OWNER ? GUITheme::CurrentTheme().gameObjectPrimaryColor : PlayersColors::GetColorOfPlayer(owner);
}

void GameJigsawPuzzle::ResetTileConnectors(Tile& tile) {
    for (Connector& connector : tile.connectors) {
        connector.spr->object()->SetActive(true);
        SetConnectorOwner(connector, NO_OWNER);
    }
}

// Owners move on only when a turn completes, so setting the rotation to zero is enough to restore
// the tile as it was before the touch.
void GameJigsawPuzzle::StopRotatingTile(Tile& tile) {
    tile.isRotating = false;
    tile.angle = 0;
    TileObject(tile)->SetLocalRotation(0);
}

// Leaves each connector at NO_OWNER. The drawing of new colours relies on this to tell sides not
// yet painted from painted ones.
void GameJigsawPuzzle::ResetField() {
    for (auto& row : tiles)
        for (Tile& tile : row) {
            // A tile still turning from the last round must not finish its turn in this one.
            StopRotatingTile(tile);
            SetTileGlued(tile, false);
            ResetTileConnectors(tile);
        }
}

void GameJigsawPuzzle::SetRandomOwnerForConnectorExcept(Connector& connector, int forbiddenOwner) {
    // Drawn among the other colours at once: no redrawing that could go on and on.
    if (forbiddenOwner < 0 || forbiddenOwner >= numColors || numColors < 2) {
        SetConnectorOwner(connector, Random::Range(0, numColors));
        return;
    }
    // Draws from one colour fewer, then steps over the forbidden one. With 6 colours and 2
    // forbidden, the draw gives 0 to 4: 0 and 1 stay, while 2, 3 and 4 become 3, 4 and 5, all
    // equally likely.
    int owner = Random::Range(0, numColors - 1);
    if (owner >= forbiddenOwner) ++owner;
    SetConnectorOwner(connector, owner);
}

void GameJigsawPuzzle::SetRandomOwnersForConnectorsWithoutMatchingNeighbors() {
    for (auto& row : tiles)
        for (Tile& tile : row)
            for (Connector& connector : tile.connectors) {
                // Going row by row, the tiles above and to the left are already painted and their
                // facing colour is excluded; those to the right and below still have NO_OWNER and
                // allow any colour. Each pair is thus settled by its second side, and no round
                // starts with a match.
                const Connector* facing = GetNeighborConnectorForConnector(connector);
                SetRandomOwnerForConnectorExcept(connector, facing ? facing->owner : NO_OWNER);
            }
}

// ---------------------------------------------------------------- neighbours

const GameJigsawPuzzle::Tile* GameJigsawPuzzle::GetTileOnTheRightFromTile(const Tile& tile) const {
    return At(tile.row, tile.column + 1);
}
const GameJigsawPuzzle::Tile* GameJigsawPuzzle::GetTileOnTheLeftFromTile(const Tile& tile) const {
    return At(tile.row, tile.column - 1);
}
const GameJigsawPuzzle::Tile* GameJigsawPuzzle::GetTileAboveTile(const Tile& tile) const {
    return At(tile.row - 1, tile.column);
}
const GameJigsawPuzzle::Tile* GameJigsawPuzzle::GetTileBelowTile(const Tile& tile) const {
    return At(tile.row + 1, tile.column);
}

// Returns null at the rim of the field, which callers must check for.
const GameJigsawPuzzle::Tile* GameJigsawPuzzle::GetNeighborTileInDirectionTo(const Tile& tile, int direction) const {
    switch (direction) {
    case RIGHT: return GetTileOnTheRightFromTile(tile);
    case DOWN: return GetTileBelowTile(tile);
    case LEFT: return GetTileOnTheLeftFromTile(tile);
    case UP: return GetTileAboveTile(tile);
    default: Log::Error("Unhandled direction: " + std::to_string(direction)); return nullptr;
    }
}

// Borrows the const lookup; as_const picks that overload, without which this would call itself for
// ever. Casting const away is sound because the tiles belong to this non-const object.
GameJigsawPuzzle::Tile* GameJigsawPuzzle::GetNeighborTileInDirectionTo(const Tile& tile, int direction) {
    return const_cast<Tile*>(std::as_const(*this).GetNeighborTileInDirectionTo(tile, direction));
}

GameJigsawPuzzle::Direction GameJigsawPuzzle::GetReverseDirectionTo(Direction direction) {
    // Opposite sides lie two steps apart in the clockwise order: RIGHT (0) gives LEFT (2), and UP
    // (3) gives 5 % 4 = DOWN (1).
    return static_cast<Direction>((direction + 2) % NUM_OF);
}

const GameJigsawPuzzle::Connector* GameJigsawPuzzle::GetNeighborConnectorForConnector(
    const Connector& connector) const {
    const Tile* neighbor = connector.tile ? GetNeighborTileInDirectionTo(*connector.tile, connector.direction) : nullptr;
    return neighbor ? &neighbor->connectors[Idx(GetReverseDirectionTo(connector.direction))] : nullptr;
}

// ---------------------------------------------------------------- round cycle

void GameJigsawPuzzle::OnNewRoundScheduled() {
    if (!isFieldBuilt) return;
    // The reset has to come first: colours left from the last round would be taken for facing
    // sides already painted.
    ResetField();
    SetRandomOwnersForConnectorsWithoutMatchingNeighbors();
}

void GameJigsawPuzzle::OnRoundEnded() {
    // A quarter turn under way when the round ends is dropped: it would otherwise finish in the
    // next round, glue and score with nobody touching.
    for (auto& row : tiles)
        for (Tile& tile : row)
            if (tile.isRotating) StopRotatingTile(tile);
}

void GameJigsawPuzzle::Update() {
    GameSameScreenMultiplayerScored::Update();
    // While the game is not interactable, turning tiles hold their angle.
    if (!isFieldBuilt || !IsGameInteractable()) return;
    UpdateRotationOfTiles(engine().time().deltaTime);
}

// ---------------------------------------------------------------- touches and turns

void GameJigsawPuzzle::HandleOnTouchDownEvent(Vector3 tapPos) {
    if (!isFieldBuilt) return;
    Camera* camera = scene().MainCamera();
    PhysicsWorld* world = scene().FindExtension<PhysicsWorld>();
    if (!camera || !world) return;
    world->OverlapPointAll(camera->ScreenToWorldPoint(tapPos).xy(), tapHits);
    // Tiles turning side by side may overlap a little: the first in row-major order wins.
    for (auto& row : tiles)
        for (Tile& tile : row)
            if (std::find(tapHits.begin(), tapHits.end(), tile.collider) != tapHits.end()) {
                // The first tile hit uses up the touch even if it is glued or already turning; a
                // tile overlapping it does not get the touch instead.
                OnTileTapped(tile);
                return;
            }
}

void GameJigsawPuzzle::OnTileTapped(Tile& tile) {
    // A touch during a turn is dropped, not queued, so each accepted touch gives exactly one
    // quarter turn.
    if (!tile.isGlued && !tile.isRotating) StartRotatingTile(tile);
}

void GameJigsawPuzzle::StartRotatingTile(Tile& tile) {
    tile.isRotating = true;
    tile.angle = 0;
    AudioUtils::PlaySound(audioSource, audioRotate);
}

void GameJigsawPuzzle::UpdateRotationOfTiles(float deltaSec) {
    for (auto& row : tiles)
        for (Tile& tile : row) {
            // A match may end the round: the tiles after it stay as they are.
            if (gameState != RUNNING) return;
            if (tile.isRotating) UpdateRotationOfTile(tile, deltaSec);
        }
}

void GameJigsawPuzzle::UpdateRotationOfTile(Tile& tile, float deltaSec) {
    // The turn is capped at 90 degrees and a negative time step counts as zero. At 360 degrees a
    // second with steps of 0.1 s the angle goes 36, 72, 90: the last step adds 18, and the rest is
    // not carried over.
    const float angle = std::min(kQuarterTurn, tile.angle + std::max(0.f, deltaSec) * tileRotatePerSec);
    Object& o = *TileObject(tile);
    // Clockwise: the engine's angles run counter-clockwise.
    o.SetLocalRotation(o.localRotation() - (angle - tile.angle));
    tile.angle = angle;
    if (angle >= kQuarterTurn) CompleteTileRotation(tile);
}

// Swaps the finished rotation for shifted owners: the object goes back to zero degrees while each
// colour moves one side clockwise, so the picture stays the same. The comparison with neighbours
// comes last, as it reads the shifted owners.
void GameJigsawPuzzle::CompleteTileRotation(Tile& tile) {
    tile.angle = 0;
    TileObject(tile)->SetLocalRotation(0);
    ShiftConnectorOwnersCWForTile(tile);
    tile.isRotating = false;
    CheckIfTileConnectsToNeighbors(tile);
}

void GameJigsawPuzzle::ShiftConnectorOwnersCWForTile(Tile& tile) {
    // A copy is needed because writing in place would hand on colours already overwritten. Owners
    // 1, 2, 3, 4 on right, down, left, up become 4, 1, 2, 3.
    std::array<int, NUM_OF> old{};
    for (int d = 0; d < NUM_OF; ++d) old[Idx(d)] = tile.connectors[Idx(d)].owner;
    // Each colour moves one side on: the new right is the old up, the new down the old right.
    for (int d = 0; d < NUM_OF; ++d) SetConnectorOwner(tile.connectors[Idx(d)], old[Idx((d + NUM_OF - 1) % NUM_OF)]);
}

void GameJigsawPuzzle::CheckIfTileConnectsToNeighbors(Tile& tile) {
    for (int d = 0; d < NUM_OF; ++d) {
        Tile* neighbor = GetNeighborTileInDirectionTo(tile, d);
        // A turning neighbour still holds the owners from before its turn, so it is not compared
        // now; it makes the comparison itself when it comes to rest.
        if (!neighbor || neighbor->isRotating) continue;
        const int p = tile.connectors[Idx(d)].owner;
        if (p == NO_OWNER || p != neighbor->connectors[Idx(GetReverseDirectionTo(static_cast<Direction>(d)))].owner)
            continue;
        // Neutral colours glue the tiles too, but give no point. Each matching side counts on its
        // own, so a tile that fits two neighbours at once can score twice, for different players
        // if the colours differ.
        if (p < numPlayers) EarnPoints(1, p);
        SetTileGlued(tile, true);
        SetTileGlued(*neighbor, true);
        // Comes after both tiles are marked as glued, since sides towards a free neighbour are not
        // faded.
        if (hideGluedConnectors) {
            HideConnectorsToGluedTilesFromTile(tile);
            HideConnectorsToGluedTilesFromTile(*neighbor);
        }
    }
    // Asked once all four sides are done, because each gluing takes a free tile out of play and
    // may remove the last possible match.
    if (!CanStillEarnScore()) EndRound();
}

// Only fades the sprites: owners stay as they are, because a free neighbour can still be matched
// against a glued tile's colours. Each fade starts from the player's colour, so calling this again
// does not fade a side further.
void GameJigsawPuzzle::HideConnectorsToGluedTilesFromTile(Tile& tile) {
    for (Connector& connector : tile.connectors) {
        if (connector.owner == NO_OWNER) continue;
        const Color own = PlayersColors::GetColorOfPlayer(connector.owner);
        Tile* neighbor = GetNeighborTileInDirectionTo(tile, connector.direction);
        if (!neighbor) {
            connector.spr->color = GFXUtils::ColorWithAlpha(own, kEdgeConnectorAlpha);
            continue;
        }
        if (!neighbor->isGlued) continue;
        Connector& facing = neighbor->connectors[Idx(GetReverseDirectionTo(connector.direction))];
        const float alpha = facing.owner == connector.owner ? kGluedMatchAlpha : kGluedMismatchAlpha;
        connector.spr->color = GFXUtils::ColorWithAlpha(own, alpha);
        // The facing side is faded as well, so a neighbour glued earlier needs no call of its own.
        if (facing.owner != NO_OWNER)
            facing.spr->color = GFXUtils::ColorWithAlpha(PlayersColors::GetColorOfPlayer(facing.owner), alpha);
    }
}

// ---------------------------------------------------------------- can anybody still score

bool GameJigsawPuzzle::CanStillEarnScore() const {
    // Looks only for free tiles as the starting point, since a new match needs at least one tile
    // that can still turn.
    for (const auto& row : tiles)
        for (const Tile& tile : row)
            if (CouldTileEarnScore(tile)) return true;
    return false;
}

bool GameJigsawPuzzle::CouldTileEarnScore(const Tile& tile) const {
    if (tile.isGlued) return false;
    // Only players taking part are tried, so possible matches of neutral colours do not keep the
    // round going.
    for (int p = 0; p < numPlayers; ++p)
        if (CouldTileEarnScoreForPlayer(tile, p)) return true;
    return false;
}

// A free tile can bring any of its connectors to any side. Holding the colour somewhere is
// therefore enough on its part, and the rest depends on each neighbour.
bool GameJigsawPuzzle::CouldTileEarnScoreForPlayer(const Tile& tile, int player) const {
    if (!HasTileConnectorsOfPlayer(tile, player)) return false;
    for (int d = 0; d < NUM_OF; ++d)
        if (CouldTileBeMatchedInDirectionToEarnSchoreForPlayer(tile, d, player)) return true;
    return false;
}

bool GameJigsawPuzzle::HasTileConnectorsOfPlayer(const Tile& tile, int player) {
    return std::any_of(tile.connectors.begin(), tile.connectors.end(),
                       [player](const Connector& c) { return c.owner == player; });
}

// Judges the neighbour alone; the caller has already made sure that the tile is free and has the
// player's colour.
bool GameJigsawPuzzle::CouldTileBeMatchedInDirectionToEarnSchoreForPlayer(const Tile& tile, int direction,
                                                                        int player) const {
    const Tile* neighbor = GetNeighborTileInDirectionTo(tile, direction);
    if (!neighbor) return false;
    // A free neighbour can still turn its colour to face this tile; a glued one must face it already.
    if (!neighbor->isGlued) return HasTileConnectorsOfPlayer(*neighbor, player);
    return neighbor->connectors[Idx(GetReverseDirectionTo(static_cast<Direction>(direction)))].owner == player;
}

// ---------------------------------------------------------------- helpers and views

void GameJigsawPuzzle::PaintConnector(int row, int column, Direction direction, int owner) {
    Tile* tile = At(row, column);
    // NO_OWNER is accepted and clears the side, and neutral colours are allowed too. Painting two
    // facing sides alike does not glue them: matches are looked for only when a tile finishes a
    // turn.
    if (!tile || direction < 0 || direction >= NUM_OF || owner < NO_OWNER || owner >= numColors) return;
    SetConnectorOwner(tile->connectors[Idx(direction)], owner);
}

// Needs a tile whose collider is set, which holds for each tile once the field is built.
Object* GameJigsawPuzzle::TileObject(const Tile& tile) const { return tile.collider->object(); }

GameJigsawPuzzle::Tile* GameJigsawPuzzle::At(int row, int column) {
    return const_cast<Tile*>(std::as_const(*this).At(row, column));
}

const GameJigsawPuzzle::Tile* GameJigsawPuzzle::At(int row, int column) const {
    // Before the field is built the grid is empty, so any position gives null.
    if (row < 0 || column < 0 || row >= static_cast<int>(tiles.size())) return nullptr;
    if (column >= static_cast<int>(tiles[Idx(row)].size())) return nullptr;
    return &tiles[Idx(row)][Idx(column)];
}

const GameJigsawPuzzle::Tile* GameJigsawPuzzle::GetTile(int row, int column) const { return At(row, column); }
