/*
 * Runs a scrolling band of coloured shapes in which a tap scores for the player whose shape was
 * hit. Waking repairs the settings, builds a fixed grid of cells, then the panel that shows
 * players their shapes; each scheduled round empties the grid, draws new shapes and fills the
 * upper rows. While the game is interactable, the motion helper reports how many rows have passed,
 * and the contents of the cells, not the cells themselves, are handed down one row at a time.
 * Shapes are borrowed from an object pool, so a tile that holds one must give it back or pass it
 * on. With one player, a wrong tap or an own shape below the deadline ends the round.
 */
#include "GameConveyer.h"

#include <algorithm>
#include <cmath>
#include <string>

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
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "services/AudioUtils.h"
#include "services/GameObjectsPool.h"
#include "services/PlayersColors.h"
#include "services/RandomnessUtils.h"

namespace {
// A negative int would turn into a huge index here, so callers have to rule it out first.
size_t At(int i) { return static_cast<size_t>(i); }

// An out-of-range value is replaced by the fallback, not clamped to the nearer limit: 100 columns
// become 6, not 64.
void FixCount(int& value, const char* name, int fallback, int least, int most) {
    if (value >= least && value <= most) return;
    value = fallback;
    Log::Warning(std::string("GameConveyer: ") + name + " must be from " + std::to_string(least) + " to " +
                 std::to_string(most) + ". Setting " + name + " to " + std::to_string(fallback));
}

// NaN and infinity also get the fallback, so they can't spread into positions and speeds.
void FixFloat(float& value, const char* name, float fallback, float least, float most) {
    if (std::isfinite(value) && value >= least && value <= most) return;
    value = fallback;
    Log::Warning(std::string("GameConveyer: ") + name + " must be from " + std::to_string(least) + " to " +
                 std::to_string(most) + ". Setting " + name + " to " + std::to_string(fallback));
}

// Replaces the whole colour, alpha included. Null objects and objects without a sprite are
// skipped, so lists with empty seats can be passed through as they are.
void Tint(Object* o, Color color) {
    if (!o) return;
    if (auto* s = o->GetComponent<SpriteRenderer>()) s->color = color;
}
} // namespace

// Takes over settings and references only. Members left out of this list, such as the tiles, the
// panel slots and the shapes drawn for the round, start from their own initialisers, so a copy
// doesn't share pooled shapes with its source.
GameConveyer::GameConveyer(const GameConveyer& other)
    : ComponentBase(other), prefabTile(other.prefabTile), examplePanel(other.examplePanel), curtain(other.curtain),
      band(other.band), singleplayerDeadline(other.singleplayerDeadline), bandWidth(other.bandWidth),
      columns(other.columns), rows(other.rows), tileSize(other.tileSize), initialBandSpeed(other.initialBandSpeed),
      accelerateBandPerSecBy(other.accelerateBandPerSecBy), curBandSpeed(other.curBandSpeed),
      bandRoot(other.bandRoot), shapesPrefabsPool(other.shapesPrefabsPool),
      prefabExampleSlot(other.prefabExampleSlot), exampleShapeScale(other.exampleShapeScale),
      audioShapeNoScore(other.audioShapeNoScore) {}

void GameConveyer::DeclareSettings(SettingsDeclaration& d) {
    GameSameScreenMultiplayerScored::DeclareSettings(d);
    d.Field("prefabTile", prefabTile);
    d.Field("examplePanel", examplePanel);
    d.Field("curtain", curtain).CanBeNull();
    d.Field("band", band).CanBeNull();
    d.Field("singleplayerDeadline", singleplayerDeadline);
    d.Field("bandWidth", bandWidth);
    d.Field("columns", columns);
    d.Field("rows", rows);
    // Hidden because CreateBand derives it from the band's motion; curBandSpeed is likewise set by
    // the round and not by hand.
    d.Field("tileSize", tileSize).Hidden();
    d.Field("initialBandSpeed", initialBandSpeed).CanBeZero();
    d.Field("accelerateBandPerSecBy", accelerateBandPerSecBy).CanBeZero();
    d.Field("curBandSpeed", curBandSpeed).CanBeZero().Hidden();
    d.Field("bandRoot", bandRoot);
    d.Field("shapesPrefabsPool", shapesPrefabsPool);
    d.Field("prefabExampleSlot", prefabExampleSlot);
    d.Field("exampleShapeScale", exampleShapeScale);
    d.Field("audioShapeNoScore", audioShapeNoScore);
}

// Has to run before the band is built: rows and columns size the grid, and later loops rely on at
// least one column and four rows.
void GameConveyer::EnsureSettingsUsable() {
    FixCount(columns, "columns", 6, 1, 64);
    FixCount(rows, "rows", 14, 4, 256);  // a row above and below the window, and a half to start with
    FixFloat(bandWidth, "bandWidth", 2, 0.01f, 1000);
    FixFloat(initialBandSpeed, "initialBandSpeed", 1, 0, 1000);
    FixFloat(accelerateBandPerSecBy, "accelerateBandPerSecBy", 0.01f, 0, 1000);
    FixFloat(exampleShapeScale, "exampleShapeScale", 0.5f, 0.01f, 100);
    const auto isNull = [](const Object* o) { return o == nullptr; };
    // Later steps dereference the pool's entries without a check, so nulls are removed before a
    // round can draw one.
    if (std::any_of(shapesPrefabsPool.begin(), shapesPrefabsPool.end(), isNull)) {
        std::erase_if(shapesPrefabsPool, isNull);
        Log::Warning("GameConveyer: shapesPrefabsPool has empty entries. Leaving them out: " +
                     std::to_string(shapesPrefabsPool.size()) + " shapes");
    }
}

void GameConveyer::OnAwake() {
    GameSameScreenMultiplayerScored::OnAwake();
    audioSource = object()->GetComponent<AudioSource>();
    EnsureSettingsUsable();
    // A short pool is reported but doesn't stop the game; PickShapesForPlayers then leaves the
    // last seats without a shape.
    if (shapesPrefabsPool.size() <= 5)
        Log::Error("shapesPrefabsPool must have at least " + std::to_string(6) + " elements!");
    // Touches that hit up to eight colliders then need no allocation, provided the query reuses
    // the vector's storage.
    tapHits.reserve(8);
    // The band comes before the panel because the panel's slots are sized from tileSize, which is
    // set here.
    CreateBand();
    CreateExamplePanel();
    if (singleplayerDeadline) singleplayerDeadline->object()->SetActive(numPlayers == 1);
    curBandSpeed = 0;
}

void GameConveyer::ApplyCurrentGUITheme() {
    GameSameScreenMultiplayerScored::ApplyCurrentGUITheme();
    const Theme& theme = GUITheme::CurrentTheme();
    // Panel and curtain take the background's colour, so they look like empty background while
    // they hide the rows beneath them.
    if (examplePanel) examplePanel->color = theme.cameraBackgroundColor;
    if (curtain) curtain->color = theme.cameraBackgroundColor;
    if (band) band->color = theme.gameObjectSecondaryColor;
    if (singleplayerDeadline) singleplayerDeadline->color = theme.gameObjectPrimaryColor;
    TintExampleShapes();
}

// The slot behind each example carries the player's colour, so the shape on it is drawn in the
// background colour to stand out. Runs after a theme change and after new examples are made; empty
// seats are skipped.
void GameConveyer::TintExampleShapes() {
    for (Object* shape : exampleShapesOfPlayers) Tint(shape, GUITheme::CurrentTheme().cameraBackgroundColor);
}

// ---- building

void GameConveyer::CreateBand() {
    // Cleared before the checks, so a failed setup leaves the grid empty. Update, ClearBand and
    // PopulateTopHalfOfBand all cope with that state.
    tiles.clear();
    if (!prefabTile || !prefabTile->GetComponent<Collider2D>() || !bandRoot) {
        Log::Error("GameConveyer needs prefabTile with a touch area and a bandRoot: the band stays empty");
        return;
    }
    // The motion helper must know the band's measures before it is asked for the tile size and the
    // cell positions below.
    bandMotion.Bind(*object(), scene().MainCamera(),
                    {bandWidth, columns, rows, initialBandSpeed, accelerateBandPerSecBy});
    tileSize = bandMotion.TileSize();
    bandRoot->SetPosition({0, 0, 0});
    tiles.assign(At(rows), std::vector<Tile>(At(columns)));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            Object& cell = scene().Instantiate(*prefabTile, bandMotion.CellPosition(r, c), 0, bandRoot);
            cell.SetName("Cell" + std::to_string(r) + "_" + std::to_string(c));
            // Despite the field's name this is the cell object, not its collider component.
            // Touches are matched against it, and shapes are parented to it.
            tiles[At(r)][At(c)].collider = &cell;
        }
}

void GameConveyer::CreateExamplePanel() {
    examplePanelSlots.clear();
    // One entry for each possible seat, null until a round puts a shape there, even if the setup
    // below fails.
    exampleShapesOfPlayers.assign(At(MAX_PLAYERS), nullptr);
    if (!examplePanel || !prefabExampleSlot || !prefabExampleSlot->GetComponent<SpriteRenderer>()) {
        Log::Error("GameConveyer needs an examplePanel and prefabExampleSlot with a sprite: nobody sees their shape");
        return;
    }
    const float s = tileSize, k = exampleShapeScale;
    const float players = static_cast<float>(numPlayers);
    const float bottom = examplePanel->bounds().y;
    Object& panel = *examplePanel->object();
    for (int p = 0; p < numPlayers; ++p) {
        // Centres the row of slots on x = 0 and rests it on the panel's lower edge. With s = 0.4,
        // k = 0.5 and three players, x is -0.2, 0 and 0.2, and y is 0.1 above the edge.
        const Vector3 at{k * s * (1 - players) * 0.5f + s * static_cast<float>(p) * k, bottom + s * 0.5f * k, 0};
        Object& slot = scene().Instantiate(*prefabExampleSlot, at, prefabExampleSlot->rotation(), &panel);
        slot.SetName("ExampleSlot" + std::to_string(p));
        slot.SetLocalScale(prefabExampleSlot->localScale() * k);
        auto* sprite = slot.GetComponent<SpriteRenderer>();
        sprite->color = PlayersColors::GetColorOfPlayer(p);
        examplePanelSlots.push_back(sprite);
    }
}

// ---- a new round

void GameConveyer::OnNewRoundScheduled() {
    // The order matters: old shapes go back to the pool first, the round's set is drawn next,
    // players choose from that set, and the tiles are filled from it last.
    ClearBand();
    PickUsedShapesPrefabsFromPool();
    PickShapesForPlayers();
    PopulateTopHalfOfBand();
}

void GameConveyer::ClearBand() {
    for (auto& row : tiles)
        for (Tile& t : row) ClearTile(t);
}

// Gives the shape back to the pool instead of destroying it. Nulling the pointer makes a second
// call harmless; otherwise the same instance would be freed twice.
void GameConveyer::ClearTile(Tile& tile) {
    if (tile.shape) GameObjectsPool::FreeInstance(tile.shape);
    tile.shape = nullptr;
    tile.prefabShape = nullptr;
    tile.owner = NO_OWNER;
}

void GameConveyer::PickUsedShapesPrefabsFromPool() {
    const int n = std::min(MAX_SHAPES_IN_ROUND, static_cast<int>(shapesPrefabsPool.size()));
    shapesPrefabs = RandomnessUtils::CreateRandomShallowSubsetOfSet(shapesPrefabsPool, n);
    // Copies made now, while the round is scheduled, so that the rows coming in during play reuse
    // them instead of allocating: enough of each for its share of the band and then some.
    if (shapesPrefabs.empty()) return;
    const int cells = rows * columns;
    // The division drops its remainder before doubling: 14 rows of 6 cells and 8 shapes give 84 /
    // 8 = 10, so 10 * 2 + 8 = 28 copies of each.
    const int wanted = cells / static_cast<int>(shapesPrefabs.size()) * 2 + 8;
    for (const Object* shape : shapesPrefabs) {
        const GameObjectsPool::Pool* pool = GameObjectsPool::FindPool(*shape);
        // Instances in use count as well as free ones, so a later round only tops the pool up to
        // the wanted number.
        const int have = pool ? static_cast<int>(pool->available.size() + pool->taken.size()) : 0;
        if (have < wanted) GameObjectsPool::PreallocateObjectInstances(*shape, wanted - have);
    }
}

void GameConveyer::PickShapesForPlayers() {
    // Six shapes for the six seats; a smaller set leaves the last seats without one rather than
    // giving two players the same shape.
    const int available = std::min(MAX_PLAYERS, static_cast<int>(shapesPrefabs.size()));
    // Drawn for all seats, however many play. Shapes nobody picked still appear on the band and
    // score for no one, as do those of seats beyond numPlayers.
    const std::vector<const Object*> picked = RandomnessUtils::CreateRandomShallowSubsetOfSet(shapesPrefabs, available);
    shapesPrefabsOfPlayers.assign(At(MAX_PLAYERS), nullptr);
    std::copy(picked.begin(), picked.end(), shapesPrefabsOfPlayers.begin());
    if (available < numPlayers)
        Log::Error("GameConveyer: " + std::to_string(available) + " shapes for " + std::to_string(numPlayers) +
                   " players: players " + std::to_string(available + 1) + " to " + std::to_string(numPlayers) +
                   " have no shape this round");

    // Also bounded by the slots, since there are none when the panel could not be built.
    for (int p = 0; p < numPlayers && p < static_cast<int>(examplePanelSlots.size()); ++p) {
        Object*& example = exampleShapesOfPlayers[At(p)];
        // Examples are plain instances, not pooled ones, so last round's copy is destroyed. The
        // entry is nulled before the check below, so a seat without a shape keeps no dangling
        // pointer.
        if (example) example->Destroy();
        example = nullptr;
        const Object* shape = shapesPrefabsOfPlayers[At(p)];
        if (!shape) continue;
        SpriteRenderer& slot = *examplePanelSlots[At(p)];
        Object& copy = scene().Instantiate(*shape, slot.object()->position(), shape->rotation(), slot.object());
        // The slot is scaled by exampleShapeScale already: so is the shape on it.
        copy.SetLocalScale(shape->localScale());
        // One step above its slot, or the slot's plate could cover it.
        if (auto* sprite = copy.GetComponent<SpriteRenderer>()) sprite->sortingOrder = slot.sortingOrder + 1;
        example = &copy;
    }
    // The new copies still have their prefabs' colours.
    TintExampleShapes();
}

// Row 0 is the top. With 14 rows this fills rows 7 to 0, eight in all, and the six below start
// empty. Without a grid the start index is -1 and nothing happens.
void GameConveyer::PopulateTopHalfOfBand() {
    for (int r = std::min(rows / 2, static_cast<int>(tiles.size()) - 1); r >= 0; --r)
        for (Tile& t : tiles[At(r)]) PopulateTile(t);
}

// Colour and shape are drawn independently. The owner stored here is the player whose colour the
// shape wears, not the one whose shape it is; OnTileTapped compares the two to set the points.
void GameConveyer::PopulateTile(Tile& tile) {
    ClearTile(tile);
    if (shapesPrefabs.empty() || !tile.collider) return;
    tile.owner = Random::Range(0, NUM_COLORS);
    tile.prefabShape = shapesPrefabs[At(Random::Range(0, static_cast<int>(shapesPrefabs.size())))];
    Object& shape = GameObjectsPool::GetObjectInstance(*tile.prefabShape, tile.collider->position(),
                                                       tile.prefabShape->rotation());
    // As a child of its cell, the shape follows when the cell moves.
    shape.SetParent(tile.collider);
    Tint(&shape, PlayersColors::GetColorOfPlayerWithAlpha(tile.owner, 1));
    tile.shape = &shape;
}

void GameConveyer::OnRoundStarted() {
    // The motion runs on engine time, the same clock that UpdateBandMovement and OnRoundEnded pass
    // in.
    bandMotion.Start(engine().time().time);
    curBandSpeed = initialBandSpeed;
}

void GameConveyer::OnRoundEnded() {
    bandMotion.Stop(engine().time().time);
    curBandSpeed = 0;
}

// ---- scrolling

void GameConveyer::Update() {
    GameSameScreenMultiplayerScored::Update();
    // An empty grid must stop here, because ClearBottomRow and RepopulateTopRow take the last and
    // first rows unchecked.
    if (!IsGameInteractable() || tiles.empty()) return;
    UpdateBandMovement();
}

void GameConveyer::UpdateBandMovement() {
    const float now = engine().time().time;
    curBandSpeed = bandMotion.Speed(now);
    const int passed = bandMotion.Advance(now);
    // The deadline check can end the round. In that case the contents stay where they are and the
    // rows just passed aren't counted.
    if (numPlayers == 1) {
        CheckIfAnyPlayer0ShapesPassedTheDeadline();
        if (!IsGameInteractable()) return;
    }
    // More rows than the band holds replace every row anyway.
    for (int i = 0; i < passed && i < rows; ++i) ShiftContentsOfTilesDownBy1Row();
    // Counts all the rows passed, even those the loop skipped: 20 rows on a band of 14 give 14
    // shifts but add 20.
    rowsScrolled += passed;
}

void GameConveyer::ShiftContentsOfTilesDownBy1Row() {
    // The move below overwrites its target without freeing it, so the bottom shapes must go back
    // to the pool first.
    ClearBottomRow();
    // Runs from the bottom up so that each target has already been emptied. From the top down, row
    // 0's contents would be carried through the whole band and overwrite the rest.
    for (int r = rows - 1; r >= 1; --r)
        for (int c = 0; c < columns; ++c) MoveContentsFromTileToTile(tiles[At(r - 1)][At(c)], tiles[At(r)][At(c)]);
    RepopulateTopRow();
}

void GameConveyer::ClearBottomRow() {
    for (Tile& t : tiles.back()) ClearTile(t);
}

// Hands the shape over without touching the pool. The target must be empty, or its old shape would
// be lost to the pool.
void GameConveyer::MoveContentsFromTileToTile(Tile& src, Tile& dst) {
    dst.owner = src.owner;
    dst.prefabShape = src.prefabShape;
    dst.shape = src.shape;
    if (dst.shape) {
        dst.shape->SetParent(dst.collider);
        dst.shape->SetPosition(dst.collider->position());
    }
    // The source has to forget the shape: RepopulateTopRow clears its tiles first and would
    // otherwise free a shape that now belongs to row 1.
    src.owner = NO_OWNER;
    src.prefabShape = nullptr;
    src.shape = nullptr;
}

void GameConveyer::RepopulateTopRow() {
    for (Tile& t : tiles.front()) PopulateTile(t);
}

float GameConveyer::GetDeadlineWorldY() const {
    // Without a deadline object the line lies far below the band, so no shape gets past it.
    return singleplayerDeadline ? singleplayerDeadline->object()->position().y : -1e9f;
}

// Compares the shape only, whatever its colour. A shape has passed once its cell's centre is
// strictly below the line; exactly on it still counts as in play. Without an own shape nothing can
// be missed.
void GameConveyer::CheckIfAnyPlayer0ShapesPassedTheDeadline() {
    const Object* own = shapesPrefabsOfPlayers.empty() ? nullptr : shapesPrefabsOfPlayers[0];
    if (!own) return;
    const float deadline = GetDeadlineWorldY();
    for (int r = rows - 1; r >= 0; --r)
        for (const Tile& t : tiles[At(r)])
            if (t.shape && t.prefabShape == own && t.collider->position().y < deadline) {
                AudioUtils::PlaySound(audioSource, Assets::Instance()->audioPlayerFail);
                EndRound();
                // Leaves both loops at once, so several late shapes still end the round a single
                // time.
                return;
            }
}

// ---- touches

void GameConveyer::HandleOnTouchDownEvent(Vector3 tapPos) {
    const Camera* camera = scene().MainCamera();
    PhysicsWorld* world = scene().FindExtension<PhysicsWorld>();
    if (!camera || !world) return;
    // Collects all colliders under the finger, since a cell and the panel or curtain over it can
    // be hit together.
    world->OverlapPointAll(camera->ScreenToWorldPoint(tapPos).xy(), tapHits);
    // A touch on nothing, or on the panel or curtain, is ignored outright, so it doesn't end a
    // one-player round as a tap on an empty cell does.
    if (tapHits.empty() || IsCoveredTouch()) return;
    // One touch acts on one cell: the first in row-major order under the finger. Going on to a
    // second cell at a shared edge would score twice, or go on after the round ended.
    for (auto& row : tiles)
        for (Tile& t : row)
            for (const Collider2D* hit : tapHits)
                if (hit && hit->object() == t.collider) {
                    OnTileTapped(t);
                    return;
                }
}

bool GameConveyer::IsCoveredTouch() const {
    // The panel and the curtain hide the rows coming in and going out: a touch there is on them.
    for (const Collider2D* hit : tapHits) {
        const Object* o = hit ? hit->object() : nullptr;
        if (!o) continue;
        // One covering hit is enough, even if the list also holds the cell beneath it.
        if ((examplePanel && o == examplePanel->object()) || (curtain && o == curtain->object())) return true;
    }
    return false;
}

void GameConveyer::OnTileTapped(Tile& tile) {
    const Object* own = shapesPrefabsOfPlayers.empty() ? nullptr : shapesPrefabsOfPlayers[0];
    // Alone, an empty cell or a foreign shape ends the round; with more players an empty cell is
    // ignored. The player's own shape goes on to the scoring below.
    if (numPlayers == 1 && (!tile.shape || !own || tile.prefabShape != own)) {
        AudioUtils::PlaySound(audioSource, Assets::Instance()->audioPlayerFail);
        EndRound();
        return;
    }
    if (!tile.shape) return;
    // Points go to the player the shape belongs to, whoever touched it: 3 if it also wears that
    // player's colour, otherwise 1. If player 2's shape wears player 0's colour, player 2 gets 1.
    const int p = GetShapePrefabOwner(tile.prefabShape);
    if (p == NO_OWNER) AudioUtils::PlaySound(audioSource, audioShapeNoScore);
    else if (p == tile.owner) EarnPoints(3, p);
    else Earn1Point(p);
    // Comes last because the scoring reads the tile's shape and colour. A shape that scores for
    // nobody is removed too.
    ClearTile(tile);
}

int GameConveyer::GetShapePrefabOwner(const Object* shapePrefab) const {
    // Seats without a shape are stored as null, so a null argument would otherwise match one of
    // them.
    if (!shapePrefab) return NO_OWNER;
    for (int p = 0; p < numPlayers && p < static_cast<int>(shapesPrefabsOfPlayers.size()); ++p)
        if (shapesPrefabsOfPlayers[At(p)] == shapePrefab) return p;
    return NO_OWNER;
}

// ---- views

const Object* GameConveyer::GetShapeOfPlayer(int player) const {
    // Null means either a player number out of range or a seat that got no shape.
    return player >= 0 && player < static_cast<int>(shapesPrefabsOfPlayers.size()) ? shapesPrefabsOfPlayers[At(player)]
                                                                                   : nullptr;
}

Vector3 GameConveyer::GetCellWorldPosition(int row, int column) const {
    // Indices aren't checked: the caller must stay within the grid and call only after the band
    // was built.
    return tiles[At(row)][At(column)].collider->position();
}
