/*
 * Builds a grid of cells with a wall and a touch area on each cell edge, then runs rounds on it. A
 * touch or a computer move goes through PlaceTopWallAt or PlaceLeftWallAt, which draw the wall,
 * count it for its neighbouring cells, claim cells that reach four and, while the round runs, pass
 * on or repeat the turn. Whether a wall is drawn is stored in its object's active flag, so
 * numPlacedWalls and numWallsAroundTile must change together with it. OnAwake builds the field
 * once; OnNewRoundScheduled must reset it before OnRoundStarted opens the first turn. Without
 * usable templates isFieldBuilt stays false and the round methods skip the field.
 */
#include "GameSquares.h"
#include "minigames/common/TurnBar.h"
#include "minigames/common/TurnCycle.h"

#include <algorithm>
#include <cmath>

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
#include "services/PlayersColors.h"

namespace {
// Beyond this the cells get too small to touch and the pre-drawing loop too long.
constexpr int kMaxCellsPerSide = 20;

// The smallest positive values that still work: a pitch or a turn any shorter cannot be played.
constexpr double kMinPitch = 0.01, kMinTurnSec = 0.1;

// A negative int would turn into a huge index here, so range checks such as row > 0 have to be
// made on the int before the conversion.
size_t At(int i) { return static_cast<size_t>(i); }
} // namespace

// ---------------------------------------------------------------- settings and building

void GameSquares::DeclareSettings(SettingsDeclaration& d) {
    GameSameScreenMultiplayerScored::DeclareSettings(d);
    d.Field("prefabTile", prefabTile);
    d.Field("rows", rows).Range(1, kMaxCellsPerSide, 6);
    d.Field("columns", columns).Range(1, kMaxCellsPerSide, 6);
    d.Field("distanceBtwTiles", distanceBtwTiles).AtLeast(kMinPitch, 0.2);
    d.Field("fieldYCenter", fieldYCenter).CanBeZero().CanBeNegative().Range(-100, 100, 0);
    d.Field("prefabWallTapArea", prefabWallTapArea);
    d.Field("prefabHorizontalWall", prefabHorizontalWall);
    d.Field("prefabVerticalWall", prefabVerticalWall);
    // Optional: the wall builder tests it for null, and the check of the templates in OnAwake
    // leaves it out.
    d.Field("prefabDot", prefabDot).CanBeNull();
    d.Field("turnProgressBar", turnProgressBar);
    d.Field("turnProgressBarBg", turnProgressBarBg).CanBeNull();
    d.Field("turnDurationLimitSec", turnDurationLimitSec).AtLeast(kMinTurnSec, 2);
    d.Field("field", field);
    d.Field("audioPutWall", audioPutWall);
    d.Field("audioTimeout", audioTimeout);
    d.Field("secAITakesToMakeTurn", secAITakesToMakeTurn).CanBeZero();
    // Counts walls per cell, not a share of all walls: 0.6 on 6 x 6 cells asks for 21 of the 84
    // walls. Zero starts the round with an empty field.
    d.Field("wallDensityAtRoundStart", wallDensityAtRoundStart).CanBeZero().AtLeast(0, 0);
}

// Settings are corrected before the seats and the field are made from them, and isFieldBuilt is
// set last, once the grids are filled.
void GameSquares::OnAwake() {
    GameSameScreenMultiplayerScored::OnAwake();
    audioSource = object()->GetComponent<AudioSource>();
    EnsureSettingsUsable();
    InitAI();
    // The building code dereferences the wall sprites without testing them, so a template lacking
    // its component has to be caught here, before anything is instantiated.
    const bool templatesUsable = prefabTile && prefabTile->GetComponent<SpriteRenderer>() && prefabWallTapArea &&
                                 prefabWallTapArea->GetComponent<Collider2D>() && prefabHorizontalWall &&
                                 prefabHorizontalWall->GetComponent<SpriteRenderer>() && prefabVerticalWall &&
                                 prefabVerticalWall->GetComponent<SpriteRenderer>();
    if (templatesUsable) {
        // Taken from the template because the cells themselves lose it: SetTileOwner overwrites
        // their whole colour, alpha included, with the background colour while they are unowned.
        ownedTileAlpha = prefabTile->GetComponent<SpriteRenderer>()->color.a;
        CreateTiles();
        CreateWallsAndWallTapAreas();
        isFieldBuilt = true;
    } else {
        Log::Error("GameSquares needs sprites on prefabTile, prefabHorizontalWall and prefabVerticalWall and a "
                   "touch area on prefabWallTapArea; the field stays empty");
    }
    // Kept as the reference for each later redraw; reading the scale during a turn would give an
    // already redrawn bar.
    if (turnProgressBar) turnProgressBarXScaleAtTurnStart = TurnBar::LaidOutXScale(turnProgressBar);

    const size_t cells = At(rows * columns);
    tapHits.reserve(8);
    tileList.reserve(cells);
    // An upper bound that also counts the entries outside the field: 98 for 6 x 6 cells, of which
    // 84 can be walls.
    wallList.reserve(At(2 * (rows + 1) * (columns + 1)));
    sideList.reserve(4);
}

void GameSquares::EnsureSettingsUsable() {
    // Single fields are corrected where they are declared; this is what depends on two of them.
    TurnCycle::EnsureComputerMovesInTime(secAITakesToMakeTurn, turnDurationLimitSec, "GameSquares");
}

void GameSquares::InitAI() {
    // One player plays against one computer seat.
    turns.InitAI(numPlayers, 2);
}

// Centres the grid on x = 0 and fieldYCenter, with row 0 at the top. With 6 x 6 cells, a pitch of
// 0.2 and a centre of 0.1, cell (0, 0) lies at (-0.5, 0.6) and cell (5, 5) at (0.5, -0.4). Row ==
// rows and column == columns are valid too: the wall builder uses them to place the far borders.
Vector3 GameSquares::TileCenter(int row, int column) const {
    const float d = distanceBtwTiles;
    return {d * static_cast<float>(column) - d * static_cast<float>(columns - 1) * 0.5f,
            fieldYCenter + d * static_cast<float>(rows - 1) * 0.5f - d * static_cast<float>(row), 0};
}

// All three grids get their size before the loop, since SetTileOwner writes to tileOwner and reads
// tiles for each new cell.
void GameSquares::CreateTiles() {
    tiles.assign(At(rows), std::vector<SpriteRenderer*>(At(columns), nullptr));
    tileOwner.assign(At(rows), std::vector<int>(At(columns), NO_OWNER));
    numWallsAroundTile.assign(At(rows), std::vector<int>(At(columns), 0));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            Object& tile = scene().Instantiate(*prefabTile, TileCenter(r, c));
            tiles[At(r)][At(c)] = tile.GetComponent<SpriteRenderer>();
            SetTileOwner(r, c, NO_OWNER);
        }
}

// Each step of the loop makes the left and top wall of one cell, their touch areas and the dot at
// its upper left corner. The loop runs one row and one column past the field so that the right and
// bottom borders come from the same code: with 6 columns, the left wall of column 6 is the right
// border.
void GameSquares::CreateWallsAndWallTapAreas() {
    const size_t gridRows = At(rows + 1), gridColumns = At(columns + 1);
    leftWalls.assign(gridRows, std::vector<SpriteRenderer*>(gridColumns, nullptr));
    topWalls.assign(gridRows, std::vector<SpriteRenderer*>(gridColumns, nullptr));
    leftWallTapAreas.assign(gridRows, std::vector<Collider2D*>(gridColumns, nullptr));
    topWallTapAreas.assign(gridRows, std::vector<Collider2D*>(gridColumns, nullptr));
    const float half = distanceBtwTiles * 0.5f;
    const Color wallColor = GUITheme::CurrentTheme().fontColor;
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c) {
            const Vector3 center = TileCenter(r, c);
            const Vector3 leftPos{center.x - half, center.y, 0}, topPos{center.x, center.y + half, 0};
            auto& left = *scene()
                              .Instantiate(*prefabVerticalWall, leftPos, prefabVerticalWall->localRotation())
                              .GetComponent<SpriteRenderer>();
            auto& top = *scene()
                             .Instantiate(*prefabHorizontalWall, topPos, prefabHorizontalWall->localRotation())
                             .GetComponent<SpriteRenderer>();
            left.color = wallColor;
            top.color = wallColor;
            leftWalls[At(r)][At(c)] = &left;
            topWalls[At(r)][At(c)] = &top;
            const float areaRotation = prefabWallTapArea->localRotation();
            leftWallTapAreas[At(r)][At(c)] =
                scene().Instantiate(*prefabWallTapArea, leftPos, areaRotation).GetComponent<Collider2D>();
            topWallTapAreas[At(r)][At(c)] =
                scene().Instantiate(*prefabWallTapArea, topPos, areaRotation).GetComponent<Collider2D>();
            if (prefabDot) {
                // The extra row and column also supply the dots of the right and bottom edges: 7 x
                // 7 = 49 for 6 x 6 cells.
                Object& dot = scene().Instantiate(*prefabDot, {center.x - half, center.y + half, 0});
                if (auto* sprite = dot.GetComponent<SpriteRenderer>()) {
                    sprite->color = wallColor;
                    // Dots without a sprite stay in the scene but are not listed, so recolouring
                    // needs no null test.
                    dots.push_back(sprite);
                }
            }
        }
    RemoveUnneededWallsAndWallTapAreas();
    // Top walls number (rows + 1) * columns and left walls rows * (columns + 1). For 6 x 6 cells
    // that is 42 + 42 = 84; a single cell has 4. OnTurnEnded ends the round on reaching this
    // number, so it must match the walls left after the removal.
    numPlaceableWalls = 2 * rows * columns + rows + columns;
}

void GameSquares::RemoveUnneededWallsAndWallTapAreas() {
    // Takes the grid entry by reference and nulls it, so that later loops over the grids skip it
    // instead of touching a destroyed object.
    auto destroy = [this](auto*& component) {
        if (component) scene().Destroy(component->object());
        component = nullptr;
    };
    for (int r = 0; r <= rows; ++r) {
        destroy(topWalls[At(r)][At(columns)]);
        destroy(topWallTapAreas[At(r)][At(columns)]);
    }
    for (int c = 0; c <= columns; ++c) {
        destroy(leftWalls[At(rows)][At(c)]);
        destroy(leftWallTapAreas[At(rows)][At(c)]);
    }
}

// Loops over the actual grid sizes rather than rows and columns, so it does nothing to the cells
// of a field that was not built.
void GameSquares::ApplyCurrentGUITheme() {
    GameSameScreenMultiplayerScored::ApplyCurrentGUITheme();
    const Theme& theme = GUITheme::CurrentTheme();
    for (auto* grid : {&leftWalls, &topWalls})
        for (auto& row : *grid)
            for (SpriteRenderer* wall : row)
                if (wall) wall->color = theme.fontColor;
    for (SpriteRenderer* dot : dots) dot->color = theme.fontColor;
    // Passing NO_OWNER to an unowned cell changes its colour and nothing else. Owned cells are
    // skipped, or they would lose their owner.
    for (int r = 0; r < static_cast<int>(tileOwner.size()); ++r)
        for (int c = 0; c < static_cast<int>(tileOwner[At(r)].size()); ++c)
            if (tileOwner[At(r)][At(c)] == NO_OWNER) SetTileOwner(r, c, NO_OWNER);
    // During a turn the backdrop carries the tint of the player on turn, which a theme change must
    // not overwrite.
    if (field && turns.GetPlayerMakingTurn() < 0) field->color = theme.gameObjectSecondaryColor;
    if (turnProgressBarBg) turnProgressBarBg->color = theme.gameObjectPrimaryColor;
}

// ---------------------------------------------------------------- field state

void GameSquares::SetTileOwner(int row, int column, int owner) {
    tileOwner[At(row)][At(column)] = owner;
    SpriteRenderer* tile = tiles[At(row)][At(column)];
    if (!tile) return;
    // An unowned cell merges with the background; an owned one shows its owner's colour.
    tile->color = owner == NO_OWNER ? GUITheme::CurrentTheme().cameraBackgroundColor
                                    : PlayersColors::GetColorOfPlayerWithAlpha(owner, ownedTileAlpha);
}

void GameSquares::ResetTiles() {
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) SetTileOwner(r, c, NO_OWNER);
}

// Clears the active flags and both counters together. If one were left over, the computer would
// misjudge cells or the round would end at the wrong wall.
void GameSquares::HideAllWalls() {
    for (auto* grid : {&leftWalls, &topWalls})
        for (auto& row : *grid)
            for (SpriteRenderer* wall : row)
                if (wall) wall->object()->SetActive(false);
    numPlacedWalls = 0;
    for (auto& row : numWallsAroundTile) std::fill(row.begin(), row.end(), 0);
}

// Draws through the same path as a computer move, so counts stay right. Safe walls leave each cell
// with at most two, so no cell is completed before play begins.
void GameSquares::PopulateFieldWithSomeWalls() {
    // Capped before the conversion: a huge density would not fit an int. More calls than walls could
    // never draw anything anyway.
    const float wanted = wallDensityAtRoundStart * static_cast<float>(rows * columns);
    // The fraction is dropped: 0.6 * 36 = 21.6 gives 21 walls. This is a maximum, as the loop
    // stops early when no safe wall is left.
    const int n = static_cast<int>(std::min(wanted, static_cast<float>(numPlaceableWalls)));
    // Once no safe wall is left none will be: the remaining calls would draw nothing.
    for (int i = 0; i < n; ++i)
        if (!TryAIPlaceASafeWall()) break;
}

// ---------------------------------------------------------------- round cycle

void GameSquares::OnNewRoundScheduled() {
    ShowTurnBar(false);
    // Nobody may be on turn while walls are pre-drawn; OnSquareCompletedAt gives no cell or point
    // when there is no player.
    turns.Clear();
    if (!isFieldBuilt) return;
    ResetTiles();
    // Has to come before the pre-drawing, which picks among hidden walls by their neighbours'
    // counts.
    HideAllWalls();
    if (field) field->color = GUITheme::CurrentTheme().gameObjectSecondaryColor;
    PopulateFieldWithSomeWalls();
}

void GameSquares::OnRoundStarted() {
    if (!isFieldBuilt) return;
    ShowTurnBar(IsTurnBarInUse());
    ProceedToNextTurn(false);
}

void GameSquares::OnRoundEnded() { ShowTurnBar(false); }

void GameSquares::Update() {
    GameSameScreenMultiplayerScored::Update();
    // This gate holds for the computer seat as well: with untimed turns neither a computer move
    // nor a timeout is started from here.
    if (!isFieldBuilt || !IsTurnBarInUse() || !IsGameInteractable()) return;
    if (turns.WhatIsDue(Now(), turnDurationLimitSec, secAITakesToMakeTurn) == TurnCycle::Due::ComputerMove) {
        DoAITurn();
        // The move has already opened a new turn and redrawn the bar, or ended the round, so the
        // timeout check waits for the next frame.
        return;
    }
    UpdateTurnProgress();
}

// ---------------------------------------------------------------- touches and walls

void GameSquares::HandleOnTouchDownEvent(Vector3 tapPos) {
    if (!isFieldBuilt) return;
    Camera* camera = scene().MainCamera();
    PhysicsWorld* world = scene().FindExtension<PhysicsWorld>();
    if (!camera || !world) return;
    world->OverlapPointAll(camera->ScreenToWorldPoint(tapPos).xy(), tapHits);
    if (tapHits.empty()) return;
    // Just the first collider hit counts. Where touch areas overlap, one touch therefore draws at
    // most one wall.
    const Collider2D* area = tapHits.front();
    if (!area || !area->object() || !area->object()->activeInHierarchy()) return;
    // Touches are dropped while the computer is on turn, or a player could draw its wall for it.
    if (turns.IsComputerOnTurn()) return;
    OnColliderTapped(area);
}

// Finds the wall by comparing pointers over both grids. The nulled entries cannot match, since the
// caller has ruled out a null collider; a collider that is no touch area of a wall is ignored.
void GameSquares::OnColliderTapped(const Collider2D* collider) {
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c) {
            if (topWallTapAreas[At(r)][At(c)] == collider) {
                OnTopWallTapAreaTapped(r, c);
                return;
            }
            if (leftWallTapAreas[At(r)][At(c)] == collider) {
                OnLeftWallTapAreaTapped(r, c);
                return;
            }
        }
}

void GameSquares::OnTopWallTapAreaTapped(int row, int column) {
    SpriteRenderer* wall = topWalls[At(row)][At(column)];
    // A touch on a wall already drawn does nothing and leaves the turn running. Drawing it again
    // would count it twice.
    if (wall && !IsShown(wall)) PlaceTopWallAt(row, column);
}

void GameSquares::OnLeftWallTapAreaTapped(int row, int column) {
    SpriteRenderer* wall = leftWalls[At(row)][At(column)];
    if (wall && !IsShown(wall)) PlaceLeftWallAt(row, column);
}

void GameSquares::PlaceTopWallAt(int row, int column) { FinishWallPlacement(DrawTopWall(row, column)); }

void GameSquares::PlaceLeftWallAt(int row, int column) { FinishWallPlacement(DrawLeftWall(row, column)); }

// Expects an existing, hidden wall. It separates cell (row - 1, column) from cell (row, column),
// so both counts rise: DrawTopWall(3, 2) adds one to cells (2, 2) and (3, 2). At row 0 or row ==
// rows there is a cell on one side only.
bool GameSquares::DrawTopWall(int row, int column) {
    topWalls[At(row)][At(column)]->object()->SetActive(true);
    if (IsGameInteractable()) AudioUtils::PlaySound(audioSource, audioPutWall);
    ++numPlacedWalls;
    if (row < rows) ++numWallsAroundTile[At(row)][At(column)];
    if (row > 0) ++numWallsAroundTile[At(row - 1)][At(column)];
    // Both neighbours are checked: one wall can close two cells.
    bool completed = false;
    // The check stands left of || on purpose: with completed first, short-circuiting would skip
    // the second cell whenever the first was closed, and it would never be claimed.
    if (row < rows) completed = CheckIfCompletedSquareAt(row, column) || completed;
    if (row > 0) completed = CheckIfCompletedSquareAt(row - 1, column) || completed;
    return completed;
}

// The same steps as DrawTopWall, with the neighbours side by side: cells (row, column - 1) and
// (row, column).
bool GameSquares::DrawLeftWall(int row, int column) {
    leftWalls[At(row)][At(column)]->object()->SetActive(true);
    if (IsGameInteractable()) AudioUtils::PlaySound(audioSource, audioPutWall);
    ++numPlacedWalls;
    if (column < columns) ++numWallsAroundTile[At(row)][At(column)];
    if (column > 0) ++numWallsAroundTile[At(row)][At(column - 1)];
    bool completed = false;
    if (column < columns) completed = CheckIfCompletedSquareAt(row, column) || completed;
    if (column > 0) completed = CheckIfCompletedSquareAt(row, column - 1) || completed;
    return completed;
}

// Touches, computer moves and pre-drawing all end here. A completed cell becomes a bonus turn, and
// two cells closed by one wall still give a single one.
void GameSquares::FinishWallPlacement(bool completedAny) {
    // Walls pre-drawn while the round is scheduled belong to nobody's turn.
    if (gameState == RUNNING) OnTurnEnded(completedAny);
}

// Called right after a wall has raised this cell's count. Since a drawn wall is not drawn again, a
// cell reaches 4 once per round and is claimed once.
bool GameSquares::CheckIfCompletedSquareAt(int row, int column) {
    if (numWallsAroundTile[At(row)][At(column)] != 4) return false;
    OnSquareCompletedAt(row, column);
    return true;
}

void GameSquares::OnSquareCompletedAt(int row, int column) {
    const int player = turns.GetPlayerMakingTurn();
    if (player < 0) return;
    // The computer seat has no score entry: its cells only take its colour.
    if (!turns.IsPlayerAI(player)) Earn1Point(player);
    SetTileOwner(row, column, player);
}

// ---------------------------------------------------------------- turns

void GameSquares::OnTurnEnded(bool getsBonusTurn) {
    if (numPlacedWalls < numPlaceableWalls) ProceedToNextTurn(getsBonusTurn);
    else EndRound();
}

void GameSquares::ProceedToNextTurn(bool isBonusTurn) {
    // Comes first, as the tints of the bar and the backdrop below are for the seat now on turn.
    turns.ProceedToNextTurn(Now(), isBonusTurn);
    if (IsTurnBarInUse() && turnProgressBar) {
        TurnBar::TintForPlayer(turnProgressBar, turns.GetPlayerMakingTurn());
        UpdateTurnProgressBar();
    }
    turns.TintBackdrop(field, 0.2f);
}

bool GameSquares::IsTurnBarInUse() const { return TurnCycle::AreTurnsTimed(roundDuration, numPlayers, true); }

void GameSquares::UpdateTurnProgress() {
    if (turns.WhatIsDue(Now(), turnDurationLimitSec, secAITakesToMakeTurn) == TurnCycle::Due::Timeout) {
        AudioUtils::PlaySound(audioSource, audioTimeout);
        // Clears the score of the seat that ran out of time, so it must run before the turn moves
        // on. Cells claimed earlier keep their owner and colour.
        SetScore(0, turns.GetPlayerMakingTurn());
        ProceedToNextTurn(false);
    } else {
        UpdateTurnProgressBar();
    }
}

void GameSquares::UpdateTurnProgressBar() {
    TurnBar::Redraw(turnProgressBar, turnProgressBarXScaleAtTurnStart, turns.Elapsed(Now()),
                    turnDurationLimitSec);
}

void GameSquares::ShowTurnBar(bool shown) { TurnBar::Show(turnProgressBar, turnProgressBarBg, shown); }

// ---------------------------------------------------------------- computer seat

void GameSquares::DoAITurn() {
    // First a wall that closes a cell, then one that gives no cell its third wall, then any.
    const std::vector<Tile>& closable = GetTilesWith3Walls();
    // closable refers to tileList, which GetTilesWithoutOwner refills, so it has to be used up
    // before that call.
    if (!closable.empty()) {
        PlaceWallOnARandomTileInList(closable);
        return;
    }
    if (TryAIPlaceASafeWall()) return;
    // Reached when each hidden wall would give some cell its third wall. While the round runs an
    // unowned cell still has an open side, so the computer can always move.
    PlaceWallOnARandomTileInList(GetTilesWithoutOwner());
}

// Serves both the pre-drawing and the computer's turn. True means a wall was drawn and, in a
// running round, that the turn has been handled as well; false leaves the field unchanged.
bool GameSquares::TryAIPlaceASafeWall() {
    const std::vector<Wall>& safe = GetHiddenWallsWhichWouldntCreateTilesWith3Walls();
    if (safe.empty()) return false;
    const Wall wall = safe[At(Random::Range(0, static_cast<int>(safe.size())))];
    if (wall.isVertical) PlaceLeftWallAt(wall.row, wall.column);
    else PlaceTopWallAt(wall.row, wall.column);
    return true;
}

// Returns the shared wallList, valid until the next call. Null entries outside the field are
// skipped.
const std::vector<GameSquares::Wall>& GameSquares::GetHiddenWallsWhichWouldntCreateTilesWith3Walls() {
    wallList.clear();
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c) {
            const SpriteRenderer* left = leftWalls[At(r)][At(c)];
            if (left && !IsShown(left) && !WillNewLeftWallCreateATileWith3Walls(r, c)) wallList.push_back({r, c, true});
            const SpriteRenderer* top = topWalls[At(r)][At(c)];
            if (top && !IsShown(top) && !WillNewTopWallCreateATileWith3Walls(r, c)) wallList.push_back({r, c, false});
        }
    return wallList;
}

bool GameSquares::WillNewLeftWallCreateATileWith3Walls(int row, int column) const {
    if (row >= rows) return false;
    // A cell that already has two walls would get its third, and one with three its fourth; both
    // rule the wall out. A cell with one wall goes to two, which is still fine.
    return (column > 0 && numWallsAroundTile[At(row)][At(column - 1)] > 1) ||
           (column < columns && numWallsAroundTile[At(row)][At(column)] > 1);
}

bool GameSquares::WillNewTopWallCreateATileWith3Walls(int row, int column) const {
    if (column >= columns) return false;
    return (row > 0 && numWallsAroundTile[At(row - 1)][At(column)] > 1) ||
           (row < rows && numWallsAroundTile[At(row)][At(column)] > 1);
}

// Owned cells have a count of 4 and so never appear. The result shares tileList with
// GetTilesWithoutOwner, and either call overwrites the other's.
const std::vector<GameSquares::Tile>& GameSquares::GetTilesWith3Walls() {
    tileList.clear();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (numWallsAroundTile[At(r)][At(c)] == 3) tileList.push_back({r, c});
    return tileList;
}

const std::vector<GameSquares::Tile>& GameSquares::GetTilesWithoutOwner() {
    tileList.clear();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (tileOwner[At(r)][At(c)] == NO_OWNER) tileList.push_back({r, c});
    return tileList;
}

void GameSquares::PlaceWallOnARandomTileInList(const std::vector<Tile>& list) {
    if (list.empty()) return;
    // A copy: drawing the wall may refill the list's buffer.
    const Tile tile = list[At(Random::Range(0, static_cast<int>(list.size())))];
    PlaceWallAtRandomSideOfTile(tile);
}

// A cell with three walls has one open side, so the random choice is certain to close it.
void GameSquares::PlaceWallAtRandomSideOfTile(Tile tile) {
    const std::vector<Side>& sides = GetSidesWithoutWallsOfTile(tile);
    // With no open side nothing is drawn, and so no turn ends either.
    if (sides.empty()) return;
    PlaceWallAtSideOfTile(tile, sides[At(Random::Range(0, static_cast<int>(sides.size())))]);
}

// Works for cells of the field, whose four entries all exist. IsShown is false for a null entry
// too, so an index outside the field could be reported as an open side.
const std::vector<GameSquares::Side>& GameSquares::GetSidesWithoutWallsOfTile(Tile tile) {
    sideList.clear();
    const size_t r = At(tile.row), c = At(tile.column);
    if (!IsShown(leftWalls[r][c])) sideList.push_back(Side::LEFT);
    if (!IsShown(leftWalls[r][c + 1])) sideList.push_back(Side::RIGHT);
    if (!IsShown(topWalls[r][c])) sideList.push_back(Side::TOP);
    if (!IsShown(topWalls[r + 1][c])) sideList.push_back(Side::BOTTOM);
    return sideList;
}

// Cells own their left and top entries; the other two sides belong to the next cell. The right
// side of cell (2, 3) is leftWalls[2][4], its bottom side topWalls[3][3].
void GameSquares::PlaceWallAtSideOfTile(Tile tile, Side side) {
    switch (side) {
    case Side::LEFT: PlaceLeftWallAt(tile.row, tile.column); break;
    case Side::RIGHT: PlaceLeftWallAt(tile.row, tile.column + 1); break;
    case Side::TOP: PlaceTopWallAt(tile.row, tile.column); break;
    case Side::BOTTOM: PlaceTopWallAt(tile.row + 1, tile.column); break;
    default: Log::Error("Unexpected side " + SideName(side)); break;
    }
}

// ---------------------------------------------------------------- helpers and views

std::string GameSquares::SideName(Side side) {
    switch (side) {
    case Side::LEFT: return "LEFT";
    case Side::RIGHT: return "RIGHT";
    case Side::TOP: return "TOP";
    case Side::BOTTOM: return "BOTTOM";
    case Side::NUM_OF: return "NUM_OF";
    }
    // Reached for a value outside the enum, which is then logged as its number.
    return std::to_string(static_cast<int>(side));
}

// Turn starts and due times must both be measured on this one clock.
float GameSquares::Now() const { return engine().time().time; }

bool GameSquares::IsShown(const SpriteRenderer* wall) { return wall && wall->object()->activeSelf(); }

// Tests the real grid size instead of rows and columns, so it is false for each cell when the
// field was not built.
bool GameSquares::IsInField(int row, int column) const {
    return row >= 0 && column >= 0 && row < static_cast<int>(tileOwner.size()) &&
           column < static_cast<int>(tileOwner[At(row)].size());
}

bool GameSquares::IsPlayerAI(int seat) const { return turns.IsPlayerAI(seat); }

int GameSquares::GetTileOwner(int row, int column) const {
    return IsInField(row, column) ? tileOwner[At(row)][At(column)] : NO_OWNER;
}

int GameSquares::GetNumWallsAroundTile(int row, int column) const {
    return IsInField(row, column) ? numWallsAroundTile[At(row)][At(column)] : 0;
}

// The grid is one row and one column larger than the field. Its nulled last column passes the
// bounds test but counts as not drawn through IsShown.
bool GameSquares::IsTopWallDrawn(int row, int column) const {
    if (row < 0 || column < 0 || row >= static_cast<int>(topWalls.size())) return false;
    return column < static_cast<int>(topWalls[At(row)].size()) && IsShown(topWalls[At(row)][At(column)]);
}

bool GameSquares::IsLeftWallDrawn(int row, int column) const {
    if (row < 0 || column < 0 || row >= static_cast<int>(leftWalls.size())) return false;
    return column < static_cast<int>(leftWalls[At(row)].size()) && IsShown(leftWalls[At(row)][At(column)]);
}

bool GameSquares::IsTurnBarShown() const { return TurnBar::IsShown(turnProgressBar); }

float GameSquares::GetTurnProgressBarXScale() const {
    return turnProgressBar ? turnProgressBar->object()->localScale().x : 0;
}
