/*
 * Runs a memory game: a few shapes are shown for a while, then each player gets a copy of them in
 * their own colour, mixed with decoys, and taps the remembered ones. OnAwake corrects the settings
 * and builds a fixed set of cells, which later turns refill, move and hide instead of creating
 * objects. ProceedToNextTurn sets the turn's length and draws its shapes; Update then switches
 * from showing to answering and watches the turn limit. Both phases share one start time, and
 * isShowingCorrectShapes tells them apart. The first entries of shapesPrefabsUsedThisTurn are the
 * correct shapes, so their order must survive until the turn ends.
 */
#include "GameRecallShapes.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "framework/GUITheme.h"
#include "minigames/common/TurnBar.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "framework/Assets.h"
#include "services/AudioUtils.h"
#include "services/PlayersColors.h"
#include "services/RandomnessUtils.h"

namespace {
constexpr const char* kName = "GameRecallShapes";
// Bounds both sides of the table, so a growing table has at most 20 * 20 = 400 cells.
constexpr int kMaxTableSide = 20;

size_t Idx(int i) { return static_cast<size_t>(i); }

// Stream output drops trailing zeros: 10 seconds reads "10" in a warning, where std::to_string
// would give "10.000000".
std::string Format(float value) {
    std::ostringstream s;
    s << value;
    return s.str();
}

// Only logs: the caller has already changed the setting and passes the value now in use.
void WarnCount(const char* field, const std::string& rule, int used) {
    Log::Warning(std::string(kName) + ": " + field + " must be " + rule + ". Setting " + field + " to " +
                 std::to_string(used));
}
} // namespace

// ---------------------------------------------------------------- settings and building

void GameRecallShapes::DeclareSettings(SettingsDeclaration& d) {
    // The bounds below concern one field at a time. Rules between fields, such as a minimum
    // staying below its maximum, are settled in EnsureSettingsUsable.
    GameSameScreenMultiplayerScored::DeclareSettings(d);
    d.Field("prefabsShapesPool", prefabsShapesPool);
    d.Field("prefabTile", prefabTile);
    d.Field("distBtwTiles", distBtwTiles).AtLeast(0.01, 0.2);
    d.Field("fieldYCenter", fieldYCenter).CanBeZero().CanBeNegative().Range(-100, 100, 0);
    d.Field("shapeScale", shapeScale).Range(0.05, 10, 0.8);
    d.Field("maxColumns", maxColumns).Range(1, kMaxTableSide, 6);
    d.Field("maxRows", maxRows).Range(1, kMaxTableSide, 9);
    d.Field("increaseNumShapesUntilTableFull", increaseNumShapesUntilTableFull);
    d.Field("minCorrectShapesPerPlayer", minCorrectShapesPerPlayer).AtLeast(1, 1);
    d.Field("minTotalShapesPerPlayer", minTotalShapesPerPlayer).AtLeast(1, 2);
    d.Field("maxCorrectShapesPerPlayer", maxCorrectShapesPerPlayer).AtLeast(1, 6);
    d.Field("maxTotalShapesPerPlayer", maxTotalShapesPerPlayer).AtLeast(1, 12);
    d.Field("waitProgressBar", waitProgressBar);
    d.Field("waitProgressBarBg", waitProgressBarBg).CanBeNull();
    d.Field("minShowCorrectShapesForSec", minShowCorrectShapesForSec).AtLeast(0.1, 2);
    d.Field("extraShowCorrectShapesPerCorrectShape", extraShowCorrectShapesPerCorrectShape).CanBeZero().AtLeast(0, 1);
    d.Field("minTurnLimitSec", minTurnLimitSec).AtLeast(0.1, 10);
    d.Field("extraTurnLimitPerCorrectShape", extraTurnLimitPerCorrectShape).CanBeZero().AtLeast(0, 5);
    d.Field("field", field);
    d.Field("audioTimeout", audioTimeout);
}

void GameRecallShapes::OnAwake() {
    GameSameScreenMultiplayerScored::OnAwake();
    // One player races the clock turn by turn, never a round timer.
    if (numPlayers == 1) roundDuration = UNLIMITED;
    audioSource = object()->GetComponent<AudioSource>();
    // Unusable entries must go first: the check for two shapes, the limits in EnsureSettingsUsable
    // and the unchecked sprite access in PopulateTile all rely on the cleaned pool.
    prefabsShapesPool.erase(std::remove_if(prefabsShapesPool.begin(), prefabsShapesPool.end(),
                                           [](const Object* o) { return !o || !o->GetComponent<SpriteRenderer>(); }),
                            prefabsShapesPool.end());
    const bool usable = prefabTile && prefabTile->GetComponent<Collider2D>() &&
                        static_cast<int>(prefabsShapesPool.size()) >= 2;
    // Has to precede CreateField, which takes the number of cells from the corrected counts.
    EnsureSettingsUsable();
    if (usable) {
        CreateField();
        isFieldBuilt = true;
    } else {
        // With isFieldBuilt left false, round start, Update and touches do nothing of their own,
        // and the loops over the empty tiles have no work.
        Log::Error("GameRecallShapes needs a touch area on prefabTile and at least two shape sprites in "
                   "prefabsShapesPool; the table stays empty");
    }
    // Read before the first redraw, since each redraw is given this scale as that of the full bar.
    if (waitProgressBar) waitProgressBarXScaleAtMaxWidth = TurnBar::LaidOutXScale(waitProgressBar);
    const size_t pool = prefabsShapesPool.size();
    // No turn uses more shapes than the pool or more cells than the table, so reserving these
    // sizes once lets the lists be refilled without allocating.
    shapesPrefabsUsedThisTurn.reserve(pool);
    undrawnShapes.reserve(pool);
    freeCells.reserve(tiles.size());
    tapHits.reserve(8);
}

// Brings settings that depend on each other into line. The order matters: the pool and table give
// the upper limit, the minimum counts are fitted to it, and the maximum counts are fitted to those
// minimums last.
void GameRecallShapes::EnsureSettingsUsable() {
    // The answer phase counts from the start of the showing: it needs time beyond the showing.
    if (minTurnLimitSec <= minShowCorrectShapesForSec) {
        // For example, a showing of 3 seconds with a limit of 2 gives a limit of 11, which leaves
        // 8 seconds to answer.
        minTurnLimitSec = minShowCorrectShapesForSec + 8;
        Log::Warning("GameRecallShapes: minTurnLimitSec must be above minShowCorrectShapesForSec. Setting "
                     "minTurnLimitSec to " + Format(minTurnLimitSec));
    }
    // Both times grow with each added correct shape. If the showing grew faster, it would eat up
    // the answer time in later turns. With 2 and 10 seconds at the start and 1 and 5 extra, the
    // answer time after k steps is 8 + 4k.
    if (extraTurnLimitPerCorrectShape < extraShowCorrectShapesPerCorrectShape) {
        extraTurnLimitPerCorrectShape = extraShowCorrectShapesPerCorrectShape;
        Log::Warning("GameRecallShapes: extraTurnLimitPerCorrectShape must be at least "
                     "extraShowCorrectShapesPerCorrectShape. Setting extraTurnLimitPerCorrectShape to " +
                     Format(extraTurnLimitPerCorrectShape));
    }

    // Every count must fit the pool (shapes of a turn are distinct) and, growing, the table.
    const int pool = static_cast<int>(prefabsShapesPool.size());
    // The most shapes one player can get in a turn. A growing 6 x 9 table with 4 players has room
    // for 54 / 4 = 13 each, so a pool of 20 gives 13 and a pool of 10 gives 10.
    const int largestTotal = increaseNumShapesUntilTableFull
                                 ? std::min(pool, maxColumns * maxRows / std::max(1, numPlayers))
                                 : std::min(pool, maxTotalShapesPerPlayer);
    if (!increaseNumShapesUntilTableFull && maxTotalShapesPerPlayer > pool) {
        maxTotalShapesPerPlayer = pool;
        WarnCount("maxTotalShapesPerPlayer", "at most the " + std::to_string(pool) + " shapes of the pool", pool);
    }
    if (maxCorrectShapesPerPlayer < minCorrectShapesPerPlayer) {
        maxCorrectShapesPerPlayer = minCorrectShapesPerPlayer;
        WarnCount("maxCorrectShapesPerPlayer", "at least minCorrectShapesPerPlayer", maxCorrectShapesPerPlayer);
    }
    // An empty pool would make the cap 0; at least 1 keeps the counts positive.
    const int totalCap = std::max(1, largestTotal);
    if (minTotalShapesPerPlayer < minCorrectShapesPerPlayer || minTotalShapesPerPlayer > totalCap) {
        // The lower bound is itself held to the cap because std::clamp requires its bounds in
        // order. With 8 correct shapes asked for and a cap of 5, both bounds are 5 and the total
        // becomes 5.
        minTotalShapesPerPlayer = std::clamp(minTotalShapesPerPlayer, std::min(minCorrectShapesPerPlayer, totalCap),
                                             totalCap);
        WarnCount("minTotalShapesPerPlayer", "from minCorrectShapesPerPlayer to " + std::to_string(totalCap),
                  minTotalShapesPerPlayer);
    }
    // Needed after the clamp above: in that example the total is 5 while 8 correct shapes are
    // still asked for, so the correct count drops to 5 too.
    if (minCorrectShapesPerPlayer > minTotalShapesPerPlayer) {
        minCorrectShapesPerPlayer = minTotalShapesPerPlayer;
        WarnCount("minCorrectShapesPerPlayer", "at most minTotalShapesPerPlayer", minCorrectShapesPerPlayer);
    }
    // The minimum already respects the cap, so this applies only when the maximum is below 1, as
    // when an empty pool has cut it to 0.
    if (!increaseNumShapesUntilTableFull && maxTotalShapesPerPlayer < minTotalShapesPerPlayer) {
        maxTotalShapesPerPlayer = minTotalShapesPerPlayer;
        WarnCount("maxTotalShapesPerPlayer", "at least minTotalShapesPerPlayer", maxTotalShapesPerPlayer);
    }
    if (!increaseNumShapesUntilTableFull && maxCorrectShapesPerPlayer > maxTotalShapesPerPlayer) {
        maxCorrectShapesPerPlayer = maxTotalShapesPerPlayer;
        WarnCount("maxCorrectShapesPerPlayer", "at most maxTotalShapesPerPlayer", maxCorrectShapesPerPlayer);
    }
}

void GameRecallShapes::CreateField() {
    // Enough cells for the largest turn: the whole table when it grows, otherwise the largest hand
    // times the players, such as 12 * 2 = 24.
    const int cells = increaseNumShapesUntilTableFull ? maxColumns * maxRows : maxTotalShapesPerPlayer * numPlayers;
    tiles.assign(Idx(cells), Tile{});
    // Which shape is copied doesn't matter, since PopulateTile replaces its sprite, sorting order,
    // rotation, scale and colour. The pool can't be empty here because OnAwake has checked it.
    const Object& anyShape = *prefabsShapesPool.front();
    for (Tile& tile : tiles) {
        // The template's own colour stays: only the shapes on the cells are tinted.
        Object& cell = scene().Instantiate(*prefabTile, Vector3{0, 0, 0}, prefabTile->localRotation());
        tile.collider = cell.GetComponent<Collider2D>();
        Object& shape = scene().Instantiate(anyShape, &cell);
        shape.SetLocalPosition({0, 0, 0});
        tile.shape = shape.GetComponent<SpriteRenderer>();
        // Cells start inactive and unowned, and wait for PopulateTile.
        HideTile(tile);
    }
}

void GameRecallShapes::ApplyCurrentGUITheme() {
    GameSameScreenMultiplayerScored::ApplyCurrentGUITheme();
    const Theme& theme = GUITheme::CurrentTheme();
    if (field) field->color = theme.gameObjectSecondaryColor;
    if (waitProgressBar) waitProgressBar->color = theme.gameObjectPrimaryColor;
    if (waitProgressBarBg) waitProgressBarBg->color = theme.gameObjectSecondaryColor;
    // Repaints just the neutral shapes of the showing. Dealt pieces keep their player's colour,
    // and hidden cells get theirs when they are next filled.
    for (Tile& tile : tiles)
        if (tile.shapePrefab && tile.owner == NO_OWNER) tile.shape->color = theme.fontColor;
}

// ---------------------------------------------------------------- round cycle

void GameRecallShapes::OnNewRoundScheduled() {
    HideAllTiles();
    // Set already here so that the game ignores touches until the first pieces are dealt.
    isShowingCorrectShapes = true;
    // Growth from the previous round is dropped, so each round starts at the smallest size and the
    // shortest times.
    numCorrectShapesPerPlayer = minCorrectShapesPerPlayer;
    numTotalShapesPerPlayer = minTotalShapesPerPlayer;
    showCorrectShapesForSec = minShowCorrectShapesForSec;
    turnLimitSec = minTurnLimitSec;
    ShowWaitProgressBar(false);
}

void GameRecallShapes::OnRoundStarted() {
    // Passing false keeps the starting counts for the first turn.
    if (isFieldBuilt) ProceedToNextTurn(false);
}

bool GameRecallShapes::IsGameInteractable() {
    return GameSameScreenMultiplayerScored::IsGameInteractable() && !isShowingCorrectShapes;
}

void GameRecallShapes::Update() {
    GameSameScreenMultiplayerScored::Update();
    // Both phases run only while the round does: a round ended in the middle of the showing keeps
    // what it showed and never deals the pieces.
    if (!isFieldBuilt || gameState != RUNNING) return;
    if (isShowingCorrectShapes) UpdateCorrectShapeWaitProgress();
    else UpdateTurnProgress();
}

// ---------------------------------------------------------------- turns

void GameRecallShapes::ProceedToNextTurn(bool wereAllShapesTapped) {
    // The turn grows only after a player has found all their correct shapes. Other endings, such
    // as a timeout, repeat the same size with newly drawn shapes.
    if (wereAllShapesTapped) IncreaseNumShapes();
    // k is the number of correct shapes above the starting count. Starting from 2 correct shapes,
    // a turn with 4 has k = 2; with 2 + 1k and 10 + 5k seconds that gives a showing of 4 and a
    // limit of 20.
    const float k = static_cast<float>(numCorrectShapesPerPlayer - minCorrectShapesPerPlayer);
    showCorrectShapesForSec = minShowCorrectShapesForSec + extraShowCorrectShapesPerCorrectShape * k;
    turnLimitSec = minTurnLimitSec + extraTurnLimitPerCorrectShape * k;
    PickShapesForThisTurn();
    BuildTableOfCorrectShapes();
}

void GameRecallShapes::IncreaseNumShapes() {
    if (increaseNumShapesUntilTableFull) {
        const int limit = std::min(static_cast<int>(prefabsShapesPool.size()),
                                   maxColumns * maxRows / std::max(1, numPlayers));
        // Correct shapes stop at half the limit, which leaves room for decoys: with a limit of 13
        // they stop at 6 while the total goes on to 13. The outer max keeps one correct shape when
        // the limit is 1 and its half rounds to 0.
        numCorrectShapesPerPlayer = std::max(1, std::min(limit / 2, numCorrectShapesPerPlayer + 1));
        numTotalShapesPerPlayer = std::min(limit, numTotalShapesPerPlayer + 2);
    } else {
        // Each step adds one correct shape and one decoy until a maximum is reached. CreateField
        // made the cells for that maximum, so a larger total would not fit.
        numCorrectShapesPerPlayer = std::min(maxCorrectShapesPerPlayer, numCorrectShapesPerPlayer + 1);
        numTotalShapesPerPlayer = std::min(maxTotalShapesPerPlayer, numTotalShapesPerPlayer + 2);
    }
}

void GameRecallShapes::PickShapesForThisTurn() {
    // The draws of RandomnessUtils::CreateRandomShallowSubsetOfSet, in buffers kept between turns:
    // distinct shapes in draw order, the whole pool in its own order when all are asked for.
    const int total = std::min(numTotalShapesPerPlayer, static_cast<int>(prefabsShapesPool.size()));
    shapesPrefabsUsedThisTurn.clear();
    if (total == static_cast<int>(prefabsShapesPool.size())) {
        shapesPrefabsUsedThisTurn.assign(prefabsShapesPool.begin(), prefabsShapesPool.end());
        return;
    }
    // Drawing removes elements, so it works on a copy and leaves the pool whole for later turns.
    undrawnShapes.assign(prefabsShapesPool.begin(), prefabsShapesPool.end());
    for (int i = 0; i < total; ++i)
        shapesPrefabsUsedThisTurn.push_back(RandomnessUtils::GetAndRemoveRandomElementFromList(undrawnShapes));
}

void GameRecallShapes::BuildTableOfCorrectShapes() {
    // Blocks touches while the solution is visible.
    isShowingCorrectShapes = true;
    HideAllTiles();
    // The first curTableSize cells are in use; layout, tap lookup and counting rely on this and
    // skip the rest.
    curTableSize = std::min(numCorrectShapesPerPlayer, static_cast<int>(tiles.size()));
    for (int i = 0; i < curTableSize; ++i)
        PopulateTile(tiles[Idx(i)], NO_OWNER, shapesPrefabsUsedThisTurn[Idx(i)]);
    PositionTilesAsTable();
    // Starts the clock for both phases. The deal doesn't reset it, so the turn limit includes the
    // showing.
    timestampWaitStarted = Now();
    ShowWaitProgressBar(true);
    UpdateWaitProgressBar(0, showCorrectShapesForSec);
}

void GameRecallShapes::UpdateCorrectShapeWaitProgress() {
    const float waited = Now() - timestampWaitStarted;
    if (waited > showCorrectShapesForSec) ShowRandomlyPlacedShapesForPlayers();
    else UpdateWaitProgressBar(waited, showCorrectShapesForSec);
}

// Starts the answer phase. Each player gets the same shapes, correct ones and decoys alike, on
// random cells: 4 shapes for 2 players fill 8 cells.
void GameRecallShapes::ShowRandomlyPlacedShapesForPlayers() {
    HideAllTiles();
    isShowingCorrectShapes = false;
    curTableSize = std::min(numTotalShapesPerPlayer * numPlayers, static_cast<int>(tiles.size()));
    // Called for its effect on freeCells. Each draw below removes the index it returns, so no cell
    // is filled twice.
    GetListOfAscendingIntegers(curTableSize);
    for (int player = 0; player < numPlayers; ++player)
        for (const Object* shape : shapesPrefabsUsedThisTurn) {
            if (freeCells.empty()) break;
            PopulateTile(tiles[Idx(RandomnessUtils::GetAndRemoveRandomElementFromList(freeCells))], player, shape);
        }
    PositionTilesAsTable();
    // Must match the condition in UpdateTurnProgress. With several players and no round limit a
    // turn has no time limit, so there is nothing for the bar to show.
    ShowWaitProgressBar(numPlayers == 1 || roundDuration != UNLIMITED);
    // The bar starts with the showing already counted: after a 2 second showing and a limit of 10,
    // it stands at about 2 of 10.
    UpdateWaitProgressBar(Now() - timestampWaitStarted, turnLimitSec);
}

void GameRecallShapes::UpdateTurnProgress() {
    if (numPlayers != 1 && roundDuration == UNLIMITED) return;
    // The answer phase's limit counts from the start of the showing.
    const float waited = Now() - timestampWaitStarted;
    if (waited > turnLimitSec) {
        AudioUtils::PlaySound(audioSource, audioTimeout);
        // Running out of time ends the game for a single player, while several players move on to
        // a new turn of the same size.
        if (numPlayers == 1) EndRound();
        else ProceedToNextTurn(false);
    } else {
        UpdateWaitProgressBar(waited, turnLimitSec);
    }
}

void GameRecallShapes::UpdateWaitProgressBar(float timeWaited, float waitProgressForMaxBar) {
    TurnBar::Redraw(waitProgressBar, waitProgressBarXScaleAtMaxWidth, timeWaited, waitProgressForMaxBar);
}

void GameRecallShapes::ShowWaitProgressBar(bool shown) { TurnBar::Show(waitProgressBar, waitProgressBarBg, shown); }

// Refills the shared freeCells with 0 to max - 1, so 3 gives 0, 1, 2 and 0 gives an empty list.
// The result is a reference to that buffer and changes with later draws or calls.
const std::vector<int>& GameRecallShapes::GetListOfAscendingIntegers(int max) {
    freeCells.clear();
    for (int i = 0; i < max; ++i) freeCells.push_back(i);
    return freeCells;
}

// ---------------------------------------------------------------- the table

void GameRecallShapes::PopulateTile(Tile& tile, int owner, const Object* shapePrefab) {
    // HideTile switched off both the cell and its shape, so both are switched on again here. The
    // prefab must not be null.
    tile.collider->object()->SetActive(true);
    tile.shapePrefab = shapePrefab;
    tile.owner = owner;
    const SpriteRenderer* drawn = shapePrefab->GetComponent<SpriteRenderer>();
    Object& shape = *tile.shape->object();
    tile.shape->sprite = drawn->sprite;
    tile.shape->sortingOrder = drawn->sortingOrder;
    shape.SetRotation(shapePrefab->localRotation());
    const Vector3 s = shapePrefab->localScale();
    // Computed from the prefab's own scale and not the cell's current one, so reusing a cell
    // doesn't shrink its shape further. A prefab scale of 0.5 with shapeScale 0.8 gives 0.4.
    shape.SetLocalScale({s.x * shapeScale, s.y * shapeScale, s.z});
    tile.shape->color =
        owner == NO_OWNER ? GUITheme::CurrentTheme().fontColor : PlayersColors::GetColorOfPlayer(owner);
    shape.SetActive(true);
}

// Lays the used cells out row by row from the top left, centred as a block. With 8 cells, 6
// columns and a distance of 0.2, x runs from -0.5 to 0.5, the rows lie 0.1 above and below
// fieldYCenter, and the last two cells start the second row from the left.
void GameRecallShapes::PositionTilesAsTable() {
    const int n = curTableSize;
    if (n <= 0) return;
    const int columns = std::min(maxColumns, n);
    // Rounds up so that a partly filled row counts: (8 + 5) / 6 = 2.
    const int rowsUsed = (n + maxColumns - 1) / maxColumns;
    const float d = distBtwTiles;
    for (int i = 0; i < n; ++i) {
        const float x = d * static_cast<float>(i % columns) - d * static_cast<float>(columns - 1) / 2;
        const float y = fieldYCenter + static_cast<float>(rowsUsed - 1) * d / 2 - d * static_cast<float>(i / columns);
        tiles[Idx(i)].collider->object()->SetLocalPosition({x, y, 0});
    }
}

void GameRecallShapes::HideAllTiles() {
    for (Tile& tile : tiles) HideTile(tile);
}

void GameRecallShapes::HideTile(Tile& tile) {
    // A null shapePrefab is what marks a cell as hidden for the tap, counting and theme code, so
    // it must change together with the active state.
    tile.shapePrefab = nullptr;
    tile.shape->object()->SetActive(false);
    tile.collider->object()->SetActive(false);
    tile.owner = NO_OWNER;
}

void GameRecallShapes::HideAllTilesOfPlayer(int player) {
    for (int i = 0; i < curTableSize; ++i)
        if (tiles[Idx(i)].owner == player) HideTile(tiles[Idx(i)]);
}

bool GameRecallShapes::AreAllTilesHidden() const {
    // May look at all cells, not just those in use, because the whole table is hidden before each
    // deal.
    return std::none_of(tiles.begin(), tiles.end(), [](const Tile& t) { return t.shapePrefab != nullptr; });
}

bool GameRecallShapes::IsShapePrefabCorrect(const Object* shapePrefab) const {
    if (!shapePrefab) return false;
    // The correct shapes are the first ones drawn: with 2 correct of 4, entries 0 and 1 are right
    // and 2 and 3 are decoys. Prefabs are compared by address, so each player's copy of a shape
    // gets the same answer.
    const int correct = std::min(numCorrectShapesPerPlayer, static_cast<int>(shapesPrefabsUsedThisTurn.size()));
    return std::find(shapesPrefabsUsedThisTurn.begin(), shapesPrefabsUsedThisTurn.begin() + correct, shapePrefab) !=
           shapesPrefabsUsedThisTurn.begin() + correct;
}

int GameRecallShapes::GetNumShownCorrectTilesOfPlayer(int player) const {
    int n = 0;
    for (int i = 0; i < curTableSize; ++i) {
        const Tile& t = tiles[Idx(i)];
        n += t.owner == player && t.shapePrefab && IsShapePrefabCorrect(t.shapePrefab);
    }
    return n;
}

// ---------------------------------------------------------------- touches

void GameRecallShapes::HandleOnTouchDownEvent(Vector3 tapPos) {
    if (!isFieldBuilt || isShowingCorrectShapes) return;
    Camera* camera = scene().MainCamera();
    PhysicsWorld* world = scene().FindExtension<PhysicsWorld>();
    if (!camera || !world) return;
    // Cells can overlap when their touch areas are larger than the distance between them, so all
    // hits are collected.
    world->OverlapPointAll(camera->ScreenToWorldPoint(tapPos).xy(), tapHits);
    // One touch acts on one piece: the first cell that did something ends it. A correct piece may
    // have ended the turn, and the cells after it already belong to the next one.
    for (const Collider2D* hit : tapHits)
        if (OnColliderTapped(hit)) return;
}

// Tells whether the collider belonged to a dealt piece and the tap was used up. A foreign collider
// or a hidden cell gives false, and the caller tries the next hit.
bool GameRecallShapes::OnColliderTapped(const Collider2D* collider) {
    for (int i = 0; i < curTableSize; ++i) {
        Tile& tile = tiles[Idx(i)];
        if (tile.collider != collider) continue;
        if (!tile.shapePrefab || tile.owner == NO_OWNER) return false;
        OnTileTapped(tile);
        return true;
    }
    return false;
}

void GameRecallShapes::OnTileTapped(Tile& tile) {
    // Effects go to the piece's owner, whoever touched; the cell forgets its owner once hidden.
    const int owner = tile.owner;
    if (IsShapePrefabCorrect(tile.shapePrefab)) {
        Earn1Point(owner);
        // Must come before the count below; otherwise the tapped piece would still be counted and
        // the last one could not end the turn.
        HideTile(tile);
        // The first player to clear their correct shapes ends the turn for everyone, and the next
        // one is larger.
        if (GetNumShownCorrectTilesOfPlayer(owner) == 0) ProceedToNextTurn(true);
        return;
    }
    PunishPlayerForIncorrectTap(owner);
}

void GameRecallShapes::PunishPlayerForIncorrectTap(int player) {
    if (numPlayers == 1) {
        if (Assets* a = Assets::Instance()) AudioUtils::PlaySound(audioSource, a->audioPlayerFail);
        EndRound();
        return;
    }
    // Among several players a wrong tap costs a point and all the player's remaining pieces, so
    // they sit out the rest of the turn.
    EarnPoints(-1, player);
    HideAllTilesOfPlayer(player);
    // Once each player has tapped wrongly, nobody can finish the turn, so a new one of the same
    // size starts.
    if (AreAllTilesHidden()) ProceedToNextTurn(false);
}

// ---------------------------------------------------------------- helpers and views

float GameRecallShapes::Now() const { return engine().time().time; }

bool GameRecallShapes::IsWaitProgressBarShown() const { return TurnBar::IsShown(waitProgressBar); }

float GameRecallShapes::GetWaitProgressBarXScale() const {
    // Gives 0 when the scene has no bar.
    return waitProgressBar ? waitProgressBar->object()->localScale().x : 0;
}
