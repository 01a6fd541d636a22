#pragma once
// Squares: players take turns drawing one wall between two neighbouring dots of a grid; whoever
// draws the fourth wall around a cell claims it, scores and moves again. A round starts with part of
// the walls drawn (never a third wall around any cell) and ends when every wall is drawn. Turns are
// timed by a shrinking bar (except in multiplayer play to a winning score): letting it run out wipes
// the player's points of the round. One player plays against a computer seat.
//
// Walls: topWalls[r][c] lies above cell (r, c) (r == rows: the bottom border), leftWalls[r][c] left of
// it (c == columns: the right border). topWalls[r][columns] and leftWalls[rows][c] lie outside the
// field and are left empty.
#include <array>
#include <string>
#include <vector>

#include "framework/GameSameScreenMultiplayerScored.h"
#include "minigames/common/TurnCycle.h"
#include "platform/audio/AudioClip.h"

class AudioSource;
class Collider2D;
class Object;
class SpriteRenderer;

class GameSquares : public ComponentBase<GameSquares, GameSameScreenMultiplayerScored> {
public:
    static constexpr int NO_OWNER = -1;

    struct Tile {
        int row = 0, column = 0;
    };
    struct Wall {
        int row = 0, column = 0;
        bool isVertical = false;  // an entry of leftWalls, otherwise of topWalls
    };
    enum class Side { LEFT = 0, RIGHT = 1, TOP = 2, BOTTOM = 3, NUM_OF = 4 };

    // ---- settings (filled in by the scene)
    const Object* prefabTile = nullptr;  // its colour's alpha is the alpha of owned cells
    int rows = 6, columns = 6;
    float distanceBtwTiles = 0.2f;
    float fieldYCenter = 0.1f;
    const Object* prefabWallTapArea = nullptr;  // one touch area for both wall orientations
    const Object* prefabHorizontalWall = nullptr;
    const Object* prefabVerticalWall = nullptr;
    const Object* prefabDot = nullptr;  // drawn at every grid corner; optional
    SpriteRenderer* turnProgressBar = nullptr;
    SpriteRenderer* turnProgressBarBg = nullptr;  // the track behind the bar; optional
    float turnDurationLimitSec = 2;
    SpriteRenderer* field = nullptr;  // backdrop, tinted for the player on turn
    AudioClipPtr audioPutWall;
    AudioClipPtr audioTimeout;
    float secAITakesToMakeTurn = 0.5f;
    float wallDensityAtRoundStart = 0.6f;

    void ApplyCurrentGUITheme() override;
    void Update() override;

    // ---- read-only views for tests and the script dump
    int GetPlayerMakingTurn() const { return turns.GetPlayerMakingTurn(); }
    int GetNumPlacedWalls() const { return numPlacedWalls; }
    int GetNumPlaceableWalls() const { return numPlaceableWalls; }
    int GetNumPlayersIncludingAIs() const { return turns.GetNumPlayersIncludingAIs(); }
    bool IsPlayerAI(int seat) const;
    // NO_OWNER outside the field as well.
    int GetTileOwner(int row, int column) const;
    int GetNumWallsAroundTile(int row, int column) const;
    // False for entries that do not exist.
    bool IsTopWallDrawn(int row, int column) const;
    bool IsLeftWallDrawn(int row, int column) const;
    bool IsTurnBarShown() const;
    float GetTurnProgressBarXScale() const;
    float GetTurnProgressBarXScaleAtTurnStart() const { return turnProgressBarXScaleAtTurnStart; }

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
    void CreateTiles();
    void CreateWallsAndWallTapAreas();
    void RemoveUnneededWallsAndWallTapAreas();
    Vector3 TileCenter(int row, int column) const;

    // ---- field state
    void SetTileOwner(int row, int column, int owner);
    void ResetTiles();
    void HideAllWalls();
    void PopulateFieldWithSomeWalls();

    // ---- touches and walls
    void OnColliderTapped(const Collider2D* collider);
    void OnTopWallTapAreaTapped(int row, int column);
    void OnLeftWallTapAreaTapped(int row, int column);
    void PlaceTopWallAt(int row, int column);
    void PlaceLeftWallAt(int row, int column);
    // Steps 1-4 of drawing a wall; true when it completed at least one cell.
    bool DrawTopWall(int row, int column);
    bool DrawLeftWall(int row, int column);
    // Ends the turn of a wall drawn while the round runs (walls pre-drawn before it end none).
    void FinishWallPlacement(bool completedAny);
    bool CheckIfCompletedSquareAt(int row, int column);
    void OnSquareCompletedAt(int row, int column);

    // ---- turns
    void OnTurnEnded(bool getsBonusTurn);
    void ProceedToNextTurn(bool isBonusTurn);
    bool IsTurnBarInUse() const;
    void UpdateTurnProgress();
    void UpdateTurnProgressBar();
    void ShowTurnBar(bool shown);

    // ---- computer seat
    void DoAITurn();
    bool TryAIPlaceASafeWall();
    const std::vector<Wall>& GetHiddenWallsWhichWouldntCreateTilesWith3Walls();
    bool WillNewLeftWallCreateATileWith3Walls(int row, int column) const;
    bool WillNewTopWallCreateATileWith3Walls(int row, int column) const;
    const std::vector<Tile>& GetTilesWith3Walls();
    const std::vector<Tile>& GetTilesWithoutOwner();
    void PlaceWallOnARandomTileInList(const std::vector<Tile>& list);
    void PlaceWallAtRandomSideOfTile(Tile tile);
    const std::vector<Side>& GetSidesWithoutWallsOfTile(Tile tile);
    void PlaceWallAtSideOfTile(Tile tile, Side side);

    bool IsInField(int row, int column) const;
    static bool IsShown(const SpriteRenderer* wall);
    static std::string SideName(Side side);
    float Now() const;

    Grid<SpriteRenderer*> tiles;
    Grid<int> tileOwner;
    Grid<Collider2D*> leftWallTapAreas, topWallTapAreas;
    Grid<SpriteRenderer*> leftWalls, topWalls;
    Grid<int> numWallsAroundTile;
    std::vector<SpriteRenderer*> dots;
    int numPlacedWalls = 0;
    int numPlaceableWalls = 0;
    float turnProgressBarXScaleAtTurnStart = 1;
    TurnCycle turns;  // seats, the seat on turn and when its turn began
    bool isFieldBuilt = false;
    AudioSource* audioSource = nullptr;
    float ownedTileAlpha = 1;

    // Reused between calls so that a move allocates nothing.
    std::vector<Collider2D*> tapHits;
    std::vector<Tile> tileList;
    std::vector<Wall> wallList;
    std::vector<Side> sideList;
};
