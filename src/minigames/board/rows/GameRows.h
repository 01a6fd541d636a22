#pragma once
// Rows: on their turn a player puts a piece of their own shape and colour on an empty cell of a
// square grid. Every line of three equal pieces (across, down or diagonal) that the new piece
// completes, at an end or in the middle, scores a point. Turns are timed (except in multiplayer play
// to a winning score): a player whose bar runs out loses the turn. One player plays against three
// computer seats. The round ends when the grid is full.
#include <string>
#include <vector>

#include "framework/GameSameScreenMultiplayerScored.h"
#include "minigames/common/TurnCycle.h"
#include "platform/audio/AudioClip.h"

class AudioSource;
class Object;
class SpriteRenderer;

class GameRows : public ComponentBase<GameRows, GameSameScreenMultiplayerScored> {
public:
    static constexpr int NO_OWNER = -1;

    struct Tile {
        int row = 0, column = 0;
        bool operator==(const Tile&) const = default;
    };

    // ---- settings (filled in by the scene)
    std::vector<const Object*> prefabsPiecesPool;  // at least one shape per seat
    float pieceOpacity = 1;
    float pieceScale = 1;
    const Object* prefabTile = nullptr;  // the cell; its touch area is the cell's
    int rows = 6, columns = 6;
    float distanceBtwTiles = 0.2f;
    float fieldYCenter = 0.1f;
    SpriteRenderer* turnProgressBar = nullptr;
    SpriteRenderer* turnProgressBarBg = nullptr;  // the track behind the bar; optional
    float turnDurationLimitSec = 2;
    SpriteRenderer* field = nullptr;  // backdrop, tinted for the seat on turn
    AudioClipPtr audioPutCircle;
    AudioClipPtr audioTimeout;
    float secAITakesToMakeTurn = 0.5f;

    void ApplyCurrentGUITheme() override;
    void Update() override;

    // ---- read-only views for tests, the benchmark's play and the script dump
    int GetPlayerMakingTurn() const { return turns.GetPlayerMakingTurn(); }
    int GetNumPlayersIncludingAIs() const { return turns.GetNumPlayersIncludingAIs(); }
    bool IsPlayerAI(int seat) const { return turns.IsPlayerAI(seat); }
    // NO_OWNER outside the grid as well.
    int GetTileOwner(int row, int column) const;
    // The shape seat `seat` plays with this round, or null.
    const Object* GetPieceOfSeat(int seat) const;
    // The shape drawn on cell (row, column), or null where it is empty.
    const Object* GetPieceOnTile(int row, int column) const;
    bool IsTurnBarShown() const;
    float GetTurnProgressBarXScale() const;
    float GetTurnProgressBarXScaleAtTurnStart() const { return turnProgressBarXScaleAtTurnStart; }
    // Where cell (row, column) lies in the world: the tile grid.
    Vector3 TileCenter(int row, int column) const;
    // Lines of three of `owner`'s pieces a piece of theirs on (row, column) would complete.
    int GetNumPointsFromLinesOf3SameColorNewPieceCreates(int row, int column, int newTileOwner) const;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
    void OnAwake() override;
    void OnNewRoundScheduled() override;
    void OnRoundStarted() override;
    void OnRoundEnded() override;
    void HandleOnTouchDownEvent(Vector3 tapPos) override;

private:
    template <class T>
    using Grid = std::vector<std::vector<T>>;

    // ---- building
    void EnsureSettingsUsable();
    void InitAI();
    void CreateField();

    // ---- a new round
    void ResetField();
    void PickRandomPiecesTypesForPlayers();
    void CreatePiecesForRound();

    // ---- touches and pieces
    void OnSpriteTapped(const SpriteRenderer* sprite);
    void OnTileTapped(int row, int column);
    void PlacePieceOnTile(int row, int column);
    bool IsFieldFullWithPieces() const;
    void CheckIfNewPieceCreatesLinesOf3SameColor(int row, int column);

    // ---- turns
    void ProceedToNextTurn();
    bool IsTurnBarInUse() const;
    void UpdateTurnProgress();
    void UpdateTurnProgressBar();
    void ShowTurnBar(bool shown);

    // ---- computer seats
    void DoAITurn();
    void PlacePieceOnRandomTileFromList(const std::vector<Tile>& list);
    const std::vector<Tile>& GetEmptyTiles();
    const std::vector<Tile>& GetTilesEarningHighestScoreIfPieceIsPlacedThere();
    const std::vector<Tile>& GetTilesWhichHaveMaxPiecesOfPlayerAdjacent(int player);
    int GetNumPiecesOfPlayerNearTile(int row, int column, int player) const;
    // The empty cells where `score` is highest, counting only scores of 1 or more.
    template <class Score>
    const std::vector<Tile>& EmptyTilesWithHighest(Score score);

    bool IsOwnedBy(int row, int column, int player) const;
    bool IsInField(int row, int column) const;
    float Now() const;

    Grid<SpriteRenderer*> tiles;
    Grid<int> tileOwner;
    Grid<SpriteRenderer*> placedPieces;  // the piece shown on each cell, null where empty
    // Every cell's piece for every seat, made when the round is scheduled and hidden until placed,
    // so that a move creates nothing: [seat][row][column].
    std::vector<Grid<SpriteRenderer*>> piecesOfSeats;
    std::vector<const Object*> prefabsPlayersPieces;
    TurnCycle turns;  // seats, the seat on turn and when its turn began
    float turnProgressBarXScaleAtTurnStart = 1;
    bool isFieldBuilt = false;
    AudioSource* audioSource = nullptr;
    std::vector<Tile> tileList;  // reused between moves
};
