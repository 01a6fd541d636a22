/*
 * Keeps one seat number per grid cell in tileOwner and derives scoring, the computer's choices and
 * the end of the round from it. Scheduling a round empties that grid and creates the hidden
 * pieces; starting the round hands out the first turn. Touches and computer moves meet in
 * PlacePieceOnTile, which shows the piece, records its owner, scores it and then either ends the
 * round or passes the turn. While turns are timed, Update chooses between a computer move, a
 * timeout and redrawing the bar. All this needs the grid that OnAwake builds: without it
 * isFieldBuilt stays false and round start, touches and Update return early.
 */
#include "GameRows.h"

#include <array>
#include <cmath>

#include "framework/GUITheme.h"
#include "minigames/common/TurnBar.h"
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
#include "services/RandomnessUtils.h"

namespace {
// Beyond this the cells get too small to touch.
constexpr int kMaxCellsPerSide = 12;
// One person against three computer seats.
constexpr int kSeatsWithOnePlayer = 4;

struct Offset {
    int dr, dc;
};
// Both offsets count from the new cell, which is not stored because it is part of the line by
// definition.
struct CellPair {
    Offset a, b;
};
// The two other cells of every straight line of three through the new cell: the new cell at an end
// (eight directions), then in the middle (four axes).
constexpr std::array<CellPair, 12> kLinesThroughCell{{
    {{-2, -2}, {-1, -1}}, {{-2, 0}, {-1, 0}}, {{-2, 2}, {-1, 1}}, {{0, -2}, {0, -1}},
    {{0, 2}, {0, 1}},     {{2, -2}, {1, -1}}, {{2, 0}, {1, 0}},   {{2, 2}, {1, 1}},
    {{-1, -1}, {1, 1}},   {{-1, 0}, {1, 0}},  {{-1, 1}, {1, -1}}, {{0, -1}, {0, 1}},
}};

// Converts without a check: a negative number would become a huge index, so range tests have to
// come before the call.
size_t At(int i) { return static_cast<size_t>(i); }
} // namespace

// ---------------------------------------------------------------- settings and building

void GameRows::DeclareSettings(SettingsDeclaration& d) {
    GameSameScreenMultiplayerScored::DeclareSettings(d);
    d.Field("prefabsPiecesPool", prefabsPiecesPool);
    d.Field("pieceOpacity", pieceOpacity).CanBeZero().Range(0, 1, 1);
    d.Field("pieceScale", pieceScale).AtLeast(0.05, 1);
    d.Field("prefabTile", prefabTile);
    d.Field("rows", rows).Range(1, kMaxCellsPerSide, 6);
    d.Field("columns", columns).Range(1, kMaxCellsPerSide, 6);
    d.Field("distanceBtwTiles", distanceBtwTiles).AtLeast(0.01, 0.2);
    d.Field("fieldYCenter", fieldYCenter).CanBeZero().CanBeNegative().Range(-100, 100, 0);
    d.Field("turnProgressBar", turnProgressBar);
    d.Field("turnProgressBarBg", turnProgressBarBg).CanBeNull();
    d.Field("turnDurationLimitSec", turnDurationLimitSec).AtLeast(0.1, 2);
    d.Field("field", field);
    d.Field("audioPutCircle", audioPutCircle);
    d.Field("audioTimeout", audioTimeout);
    d.Field("secAITakesToMakeTurn", secAITakesToMakeTurn).CanBeZero();
}

// The order matters: null shapes leave the pool before it is counted and used, and the seats are
// set up before their number is compared with the pool size.
void GameRows::OnAwake() {
    GameSameScreenMultiplayerScored::OnAwake();
    audioSource = object()->GetComponent<AudioSource>();
    EnsureSettingsUsable();
    InitAI();
    if (const int seats = turns.GetNumPlayersIncludingAIs(); !prefabsPiecesPool.empty() &&
                                                             static_cast<int>(prefabsPiecesPool.size()) < seats)
        Log::Warning("GameRows: prefabsPiecesPool holds " + std::to_string(prefabsPiecesPool.size()) +
                     " shapes for " + std::to_string(seats) + " seats. Seats share shapes in turn");
    // An empty pool gets only this error, not the warning above as well. Past this test the pool
    // holds at least one shape, which the sharing of shapes between seats relies on.
    if (prefabTile && prefabTile->GetComponent<SpriteRenderer>() && !prefabsPiecesPool.empty()) {
        CreateField();
        isFieldBuilt = true;
    } else {
        Log::Error("GameRows needs a sprite on prefabTile and at least one piece shape; the field stays empty");
    }
    // The width is read once, before any turn has shrunk the bar; each later redraw is scaled from
    // this value.
    if (turnProgressBar) turnProgressBarXScaleAtTurnStart = TurnBar::LaidOutXScale(turnProgressBar);
    // A list of candidate cells holds each cell at most once, so this capacity is enough for every
    // move and refilling the list does not reallocate.
    tileList.reserve(At(rows * columns));
}

void GameRows::EnsureSettingsUsable() {
    // Single fields are corrected where they are declared; this is what depends on two of them.
    TurnCycle::EnsureComputerMovesInTime(secAITakesToMakeTurn, turnDurationLimitSec, "GameRows");
    // Null entries cannot be drawn: they leave the pool (the set-up check has named them).
    std::erase(prefabsPiecesPool, nullptr);
}

void GameRows::InitAI() { turns.InitAI(numPlayers, kSeatsWithOnePlayer); }

// Centres the grid on x = 0 and y = fieldYCenter, with row 0 at the top. With 6 rows and columns,
// a distance of 0.2 and a centre of 0.1, column 0 lies at x = -0.5 and column 5 at 0.5, while row
// 0 lies at y = 0.6 and row 5 at -0.4.
Vector3 GameRows::TileCenter(int row, int column) const {
    const float d = distanceBtwTiles;
    return {d * static_cast<float>(column) - d * static_cast<float>(columns - 1) * 0.5f,
            fieldYCenter + d * static_cast<float>(rows - 1) * 0.5f - d * static_cast<float>(row), 0};
}

// All three grids get the same dimensions, so an index that passes IsInField, which measures
// tileOwner, is valid in the others too.
void GameRows::CreateField() {
    tiles.assign(At(rows), std::vector<SpriteRenderer*>(At(columns), nullptr));
    tileOwner.assign(At(rows), std::vector<int>(At(columns), NO_OWNER));
    placedPieces.assign(At(rows), std::vector<SpriteRenderer*>(At(columns), nullptr));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // The cells take the background's colour: the backdrop frames them and the pieces stand out.
            SpriteRenderer* tile = scene().Instantiate(*prefabTile, TileCenter(r, c)).GetComponent<SpriteRenderer>();
            tile->color = GUITheme::CurrentTheme().cameraBackgroundColor;
            tiles[At(r)][At(c)] = tile;
        }
}

void GameRows::ApplyCurrentGUITheme() {
    GameSameScreenMultiplayerScored::ApplyCurrentGUITheme();
    const Theme& theme = GUITheme::CurrentTheme();
    for (auto& row : tiles)
        for (SpriteRenderer* tile : row)
            if (tile) tile->color = theme.cameraBackgroundColor;
    // While a seat is on turn the backdrop carries the tint set by ProceedToNextTurn, and a theme
    // change must not wipe it out.
    if (field && turns.GetPlayerMakingTurn() < 0) field->color = theme.gameObjectSecondaryColor;
    if (turnProgressBarBg) turnProgressBarBg->color = theme.gameObjectPrimaryColor;
}

// ---------------------------------------------------------------- a new round

void GameRows::ResetField() {
    for (auto& row : tileOwner) std::fill(row.begin(), row.end(), NO_OWNER);
    // These pointers refer to the same sprites as piecesOfSeats, so they have to go together with
    // the objects destroyed below.
    for (auto& row : placedPieces) std::fill(row.begin(), row.end(), nullptr);
    for (auto& seat : piecesOfSeats)
        for (auto& row : seat)
            for (SpriteRenderer* piece : row)
                if (piece) scene().Destroy(piece->object());
    piecesOfSeats.clear();
}

void GameRows::PickRandomPiecesTypesForPlayers() {
    const int seats = turns.GetNumPlayersIncludingAIs();
    const int pool = static_cast<int>(prefabsPiecesPool.size());
    if (pool >= seats) {
        // With enough shapes each seat draws a different pool entry, chosen anew for each round.
        prefabsPlayersPieces = RandomnessUtils::CreateRandomShallowSubsetOfSet(prefabsPiecesPool, seats);
        return;
    }
    // Too few shapes for the seats (reported at creation): they are shared in turn, and the colours
    // tell the seats apart.
    prefabsPlayersPieces.clear();
    // Three shapes for four seats give the entries 0, 1, 2, 0, so the first and last seat look
    // alike except for their colour.
    for (int i = 0; i < seats; ++i) prefabsPlayersPieces.push_back(prefabsPiecesPool[At(i % pool)]);
}

// Needs the shapes picked beforehand, since their number sets the number of seats here. The cost
// is seats times cells: four seats on a 6 by 6 grid make 144 objects up front.
void GameRows::CreatePiecesForRound() {
    piecesOfSeats.assign(prefabsPlayersPieces.size(),
                         Grid<SpriteRenderer*>(At(rows), std::vector<SpriteRenderer*>(At(columns), nullptr)));
    for (size_t seat = 0; seat < prefabsPlayersPieces.size(); ++seat) {
        const Object& shape = *prefabsPlayersPieces[seat];
        const Vector3 s = shape.localScale();
        const Color color = PlayersColors::GetColorOfPlayerWithAlpha(static_cast<int>(seat), pieceOpacity);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                Object& piece = scene().Instantiate(shape, TileCenter(r, c), shape.localRotation());
                // Only the width and height follow pieceScale; the depth stays that of the
                // template.
                piece.SetLocalScale({s.x * pieceScale, s.y * pieceScale, s.z});
                // The pieces of all seats lie on top of each other on a cell, so they stay
                // inactive until PlacePieceOnTile activates the one that was played.
                piece.SetActive(false);
                SpriteRenderer* sprite = piece.GetComponent<SpriteRenderer>();
                if (sprite) sprite->color = color;
                piecesOfSeats[seat][At(r)][At(c)] = sprite;
            }
    }
}

// ---------------------------------------------------------------- round cycle

void GameRows::OnNewRoundScheduled() {
    ShowTurnBar(false);
    // The old turn is dropped before the field is rebuilt, and this happens even when there is no
    // field.
    turns.Clear();
    if (!isFieldBuilt) return;
    ResetField();
    PickRandomPiecesTypesForPlayers();
    CreatePiecesForRound();
    if (field) field->color = GUITheme::CurrentTheme().gameObjectSecondaryColor;
}

void GameRows::OnRoundStarted() {
    if (!isFieldBuilt) return;
    // The bar is shown before the first turn begins, and only if turns are timed;
    // ProceedToNextTurn then tints and fills it.
    ShowTurnBar(IsTurnBarInUse());
    ProceedToNextTurn();
}

void GameRows::OnRoundEnded() { ShowTurnBar(false); }

void GameRows::Update() {
    GameSameScreenMultiplayerScored::Update();
    if (!isFieldBuilt || !IsTurnBarInUse() || !IsGameInteractable()) return;
    if (turns.WhatIsDue(Now(), turnDurationLimitSec, secAITakesToMakeTurn) == TurnCycle::Due::ComputerMove) {
        // The move has already begun the next turn or ended the round, so the progress update
        // below must not run in the same frame.
        DoAITurn();
        return;
    }
    UpdateTurnProgress();
}

// ---------------------------------------------------------------- touches and pieces

void GameRows::HandleOnTouchDownEvent(Vector3 tapPos) {
    if (!isFieldBuilt || turns.IsComputerOnTurn()) return;
    const Camera* camera = scene().MainCamera();
    if (!camera) return;
    OnSpriteTapped(GFXUtils::GetFrontmostSpriteAtTapPos(*camera, tapPos));
}

// Finds the cell by comparing pointers over the grid, at most 144 of them. A sprite that is no
// cell, or none at all, drops the touch and leaves the turn running.
void GameRows::OnSpriteTapped(const SpriteRenderer* sprite) {
    if (!sprite || !sprite->object()->activeInHierarchy()) return;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (tiles[At(r)][At(c)] == sprite) {
                OnTileTapped(r, c);
                return;
            }
}

void GameRows::OnTileTapped(int row, int column) {
    // Whoever touched: the piece is placed for the seat on turn.
    if (tileOwner[At(row)][At(column)] == NO_OWNER) PlacePieceOnTile(row, column);
}

// Shared by touches and computer moves. The caller has to make sure that the cell is empty,
// because an existing owner would be overwritten here.
void GameRows::PlacePieceOnTile(int row, int column) {
    const int seat = turns.GetPlayerMakingTurn();
    if (seat < 0 || At(seat) >= piecesOfSeats.size()) return;
    SpriteRenderer* piece = piecesOfSeats[At(seat)][At(row)][At(column)];
    if (piece) piece->object()->SetActive(true);
    placedPieces[At(row)][At(column)] = piece;
    // The owner must be stored before the two checks below: the scoring reads the seat back from
    // this cell, and the full-grid test would otherwise miss the last piece.
    tileOwner[At(row)][At(column)] = seat;
    AudioUtils::PlaySound(audioSource, audioPutCircle);
    // Computer seats have no score.
    if (!turns.IsPlayerAI(seat)) CheckIfNewPieceCreatesLinesOf3SameColor(row, column);
    // This comes after the scoring, so that lines completed by the final piece still count.
    if (IsFieldFullWithPieces()) EndRound();
    else ProceedToNextTurn();
}

void GameRows::CheckIfNewPieceCreatesLinesOf3SameColor(int row, int column) {
    const int owner = tileOwner[At(row)][At(column)];
    const int n = GetNumPointsFromLinesOf3SameColorNewPieceCreates(row, column, owner);
    if (n > 0) EarnPoints(n, owner);
}

// Tests only the two other cells of each line, never the new cell itself, so it also works for a
// move that is merely being considered. If a seat owns columns 1, 2, 4 and 5 of a row, a piece on
// column 3 gives 3 points: 1-2-3, 3-4-5 and 2-3-4. Cells beyond the edge count as not owned, so no
// border test is needed.
int GameRows::GetNumPointsFromLinesOf3SameColorNewPieceCreates(int row, int column, int newTileOwner) const {
    int n = 0;
    for (const CellPair& p : kLinesThroughCell)
        n += IsOwnedBy(row + p.a.dr, column + p.a.dc, newTileOwner) && IsOwnedBy(row + p.b.dr, column + p.b.dc, newTileOwner);
    return n;
}

bool GameRows::IsFieldFullWithPieces() const {
    for (const auto& row : tileOwner)
        for (int owner : row)
            if (owner == NO_OWNER) return false;
    return true;
}

// ---------------------------------------------------------------- turns

void GameRows::ProceedToNextTurn() {
    // Advances first, because the tints below read the seat that is now on turn.
    turns.ProceedToNextTurn(Now(), false);
    if (IsTurnBarInUse() && turnProgressBar) {
        TurnBar::TintForPlayer(turnProgressBar, turns.GetPlayerMakingTurn());
        // Redrawn at once, so that the bar does not keep the previous turn's width until the next
        // Update.
        UpdateTurnProgressBar();
    }
    turns.TintBackdrop(field, 0.33f);
}

bool GameRows::IsTurnBarInUse() const { return TurnCycle::AreTurnsTimed(roundDuration, numPlayers, true); }

// Update has dealt with a due computer move before this runs, which leaves a timeout or a running
// turn. A timeout places no piece, so the grid cannot become full here.
void GameRows::UpdateTurnProgress() {
    if (turns.WhatIsDue(Now(), turnDurationLimitSec, secAITakesToMakeTurn) == TurnCycle::Due::Timeout) {
        // The turn is lost; the score stays.
        AudioUtils::PlaySound(audioSource, audioTimeout);
        ProceedToNextTurn();
    } else {
        UpdateTurnProgressBar();
    }
}

void GameRows::UpdateTurnProgressBar() {
    TurnBar::Redraw(turnProgressBar, turnProgressBarXScaleAtTurnStart, turns.Elapsed(Now()), turnDurationLimitSec);
}

void GameRows::ShowTurnBar(bool shown) { TurnBar::Show(turnProgressBar, turnProgressBarBg, shown); }

// ---------------------------------------------------------------- computer seats

void GameRows::DoAITurn() {
    // A cell that completes lines of its own, else one beside most of its pieces, else any.
    const int seat = turns.GetPlayerMakingTurn();
    // This list and the ones below share the buffer tileList, so each result holds only until the
    // next call. Falling through is fine because the earlier list was empty.
    if (const auto& best = GetTilesEarningHighestScoreIfPieceIsPlacedThere(); !best.empty()) {
        PlacePieceOnRandomTileFromList(best);
        return;
    }
    if (const auto& near = GetTilesWhichHaveMaxPiecesOfPlayerAdjacent(seat); !near.empty()) {
        PlacePieceOnRandomTileFromList(near);
        return;
    }
    // Reached when no empty cell touches a piece of this seat, as on its first move.
    PlacePieceOnRandomTileFromList(GetEmptyTiles());
}

void GameRows::PlacePieceOnRandomTileFromList(const std::vector<Tile>& list) {
    if (list.empty()) return;
    // A copy: placing the piece may refill the list's buffer.
    const Tile tile = list[At(Random::Range(0, static_cast<int>(list.size())))];
    PlacePieceOnTile(tile.row, tile.column);
}

const std::vector<GameRows::Tile>& GameRows::GetEmptyTiles() {
    tileList.clear();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (tileOwner[At(r)][At(c)] == NO_OWNER) tileList.push_back({r, c});
    return tileList;
}

// Finds the highest score and collects its ties in one pass. Starting at 1 leaves out cells that
// score 0, so an empty result tells DoAITurn to try its next rule. For the scores 0, 1, 1, 2, 1, 2
// the two cells with 1 are stored, the first 2 discards them, the later 1 is skipped, and both
// cells with 2 remain.
template <class Score>
const std::vector<GameRows::Tile>& GameRows::EmptyTilesWithHighest(Score score) {
    tileList.clear();
    int best = 1;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            if (tileOwner[At(r)][At(c)] != NO_OWNER) continue;
            const int n = score(r, c);
            if (n < best) continue;
            if (n > best) {
                tileList.clear();
                best = n;
            }
            tileList.push_back({r, c});
        }
    return tileList;
}

const std::vector<GameRows::Tile>& GameRows::GetTilesEarningHighestScoreIfPieceIsPlacedThere() {
    const int seat = turns.GetPlayerMakingTurn();
    return EmptyTilesWithHighest(
        [this, seat](int r, int c) { return GetNumPointsFromLinesOf3SameColorNewPieceCreates(r, c, seat); });
}

const std::vector<GameRows::Tile>& GameRows::GetTilesWhichHaveMaxPiecesOfPlayerAdjacent(int player) {
    return EmptyTilesWithHighest([this, player](int r, int c) { return GetNumPiecesOfPlayerNearTile(r, c, player); });
}

// Looks at the eight surrounding cells; at a corner five of them lie outside the grid and count as
// not owned.
int GameRows::GetNumPiecesOfPlayerNearTile(int row, int column, int player) const {
    int n = 0;
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc)
            if ((dr != 0 || dc != 0) && IsOwnedBy(row + dr, column + dc, player)) ++n;
    return n;
}

// ---------------------------------------------------------------- helpers and views

float GameRows::Now() const { return engine().time().time; }

// Measures the grid that was really built rather than the settings, so before building every cell
// is outside and the views report it as empty. The row is tested first because the last condition
// indexes with it.
bool GameRows::IsInField(int row, int column) const {
    return row >= 0 && column >= 0 && row < static_cast<int>(tileOwner.size()) &&
           column < static_cast<int>(tileOwner[At(row)].size());
}

bool GameRows::IsOwnedBy(int row, int column, int player) const {
    return IsInField(row, column) && tileOwner[At(row)][At(column)] == player;
}

int GameRows::GetTileOwner(int row, int column) const {
    return IsInField(row, column) ? tileOwner[At(row)][At(column)] : NO_OWNER;
}

// The test for a negative seat lets GetPieceOnTile pass on NO_OWNER from an empty cell and get
// null back.
const Object* GameRows::GetPieceOfSeat(int seat) const {
    return seat >= 0 && At(seat) < prefabsPlayersPieces.size() ? prefabsPlayersPieces[At(seat)] : nullptr;
}

const Object* GameRows::GetPieceOnTile(int row, int column) const {
    if (!IsInField(row, column)) return nullptr;
    return GetPieceOfSeat(tileOwner[At(row)][At(column)]);
}

bool GameRows::IsTurnBarShown() const { return TurnBar::IsShown(turnProgressBar); }

float GameRows::GetTurnProgressBarXScale() const {
    return turnProgressBar ? turnProgressBar->object()->localScale().x : 0;
}
