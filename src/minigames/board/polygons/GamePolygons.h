#pragma once
// Polygons: a sliding-merge game played in turns on a small square grid. On their turn a player
// presses one of four direction buttons and the whole field tilts that way: every polygon slides as
// far as it can, and one that runs into a polygon with the same number of vertices merges with it
// into a polygon with one vertex more, scoring for the player on turn. Then new triangles appear on
// empty cells and the next player is on turn. The round ends when no empty cell is left for new
// triangles or when the largest polygon has been made.
//
// A tilt is either applied at once or animated polygon by polygon (showAnimations). The animation
// runs on game time and belongs to its round: ending or scheduling a round stops it and puts the
// sliding polygon back on its cell.
#include <memory>
#include <vector>

#include "framework/GameSameScreenMultiplayerScored.h"
#include "platform/audio/AudioClip.h"

class AudioSource;
class Object;
struct Sprite;
class SpriteRenderer;

class GamePolygons : public ComponentBase<GamePolygons, GameSameScreenMultiplayerScored> {
public:
    struct Tile {
        int row = 0, column = 0;
        bool operator==(const Tile&) const = default;
    };
    enum class Direction { LEFT, RIGHT, UP, DOWN };

    // ---- settings (filled in by the scene)
    SpriteRenderer* btnLeft = nullptr;
    SpriteRenderer* btnRight = nullptr;
    SpriteRenderer* btnUp = nullptr;
    SpriteRenderer* btnDown = nullptr;
    const Object* prefabPolygon = nullptr;
    // Entry k shows the polygon with k + 3 vertices; the last is the largest polygon of the game.
    std::vector<std::shared_ptr<const Sprite>> sprPolygonWithVertices;
    // Entry k scores the creation of a polygon with k + 3 vertices.
    std::vector<int> scoreForCreatingPolygon;
    const Object* prefabTile = nullptr;
    int rows = 5, columns = 5;
    float distanceBtwTiles = 0.25f;
    float fieldYCenter = 0.1f;
    SpriteRenderer* turnProgressBar = nullptr;
    SpriteRenderer* turnProgressBarBg = nullptr;  // the track behind the bar; optional
    float turnDurationLimitSec = 2;
    SpriteRenderer* field = nullptr;
    AudioClipPtr audioThump;
    AudioClipPtr audioTimeout;
    int numNewTrianglesPerTurn = 2;
    bool showAnimations = false;
    float polygonTiltDistPerSec = 1;

    void ApplyCurrentGUITheme() override;
    void Update() override;

    // Lays a polygon (0: none) on a cell by hand, as a tutorial or a test would; ignored outside the
    // field, for counts the game has no picture for, and while a tilt is animated.
    void PutPolygonAt(int row, int column, int vertices, int player);

    // ---- read-only views for tests and the script dump
    int GetPlayerMakingTurn() const { return playerMakingTurn; }
    int GetVerticesOnTile(int row, int column) const;
    // The sprite shown on the cell, or null when the cell is empty.
    const SpriteRenderer* GetPolygonOnTile(int row, int column) const;
    bool IsTiltAnimationRunning() const;
    int GetNumUnprocessedTiltingPolygons() const { return static_cast<int>(unprocessedAnimatedTiltingPolygons.size()); }
    const SpriteRenderer* GetTiltingPolygon() const { return tiltingPolygon; }
    bool IsTurnBarShown() const;
    float GetTurnProgressBarXScale() const;
    float GetTurnProgressBarXScaleAtTurnStart() const { return turnProgressBarXScaleAtTurnStart; }
    int GetLargestVertexCount() const { return static_cast<int>(sprPolygonWithVertices.size()) + 2; }
    Vector3 GetTilePos(Tile tile) const;
    bool AreButtonsShown() const;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
    void OnAwake() override;
    void OnNewRoundScheduled() override;
    void OnRoundStarted() override;
    void OnRoundEnded() override;
    void HandleOnTouchDownEvent(Vector3 tapPos) override;
    bool IsGameInteractable() override;

private:
    template <class T>
    using Grid = std::vector<std::vector<T>>;

    // ---- building
    void EnsureSettingsUsable();
    void CreateField();
    void ResetField();

    // ---- touches
    void OnSpriteTapped(const SpriteRenderer* sprite);
    void TiltField(Direction direction);

    // ---- instant tilts
    void TiltFieldInstantly(Direction direction);
    void PushPolygonInstantly(Tile tile, Direction direction);
    int GetObstacleColumnWhenTiltingLeftFrom(int row, int column) const;
    int GetObstacleColumnWhenTiltingRightFrom(int row, int column) const;
    int GetObstacleRowWhenTiltingUpFrom(int row, int column) const;
    int GetObstacleRowWhenTiltingDownFrom(int row, int column) const;
    // Where a polygon pushed from `tile` ends: the obstacle when it has the same count (a merge),
    // else the cell next to it on the near side (possibly its own cell).
    Tile GetStopTile(Tile tile, Direction direction) const;
    void MergePolygonFromIntoInstantly(Tile from, Tile into);
    void MovePolygonFromToInstantly(Tile from, Tile to);

    // ---- turns
    void ProceedToNextTurn();
    void ProcessEarnedScore();
    void ShowAFewTriangles();
    void ShowTriangleAt(Tile tile);
    bool WasMaxPolygonReached() const;
    const std::vector<Tile>& GetEmptyTiles();
    bool IsTurnBarInUse() const;
    void UpdateTurnProgress();
    void UpdateTurnProgressBar();
    void ShowTurnBar(bool shown);

    // ---- animated tilts
    void TiltFieldAnimated(Direction direction);
    // The occupied cells in the order a tilt pushes them.
    void SortTilesForTilt(Direction direction, std::vector<Tile>& out) const;
    void SwitchToTiltNextPolygon();
    void CalculateWhereToStopCurPolygonTilt();
    void UpdateTiltAnimation(float deltaSec);
    bool HasCurPolygonCompletedTilting() const;
    // Moves the sliding polygon by up to `distance` towards its stop; gives what is left of it.
    float UpdateCurPolygonTilt(float distance);
    void OnCurPolygonCompletedTilting();
    bool CanCurPolygonMergeAtStopTile() const;
    void PutCurPolygonBackAtProperPlaceAfterAnimation();
    // Stops a tilt under way, leaving every polygon on a cell (round end, new round).
    void StopTiltAnimation();
    void ClearAnimationFlags();
    Direction AnimatedDirection() const;

    void ShowButtons();
    void HideButtons();
    void TintButtons(Color color);

    bool IsInField(int row, int column) const;
    int& Vertices(Tile t) { return verticesOfPolygonOnTile[static_cast<size_t>(t.row)][static_cast<size_t>(t.column)]; }
    int VerticesAt(Tile t) const {
        return verticesOfPolygonOnTile[static_cast<size_t>(t.row)][static_cast<size_t>(t.column)];
    }
    SpriteRenderer* PolygonAt(Tile t) const {
        return polygonsOnTiles[static_cast<size_t>(t.row)][static_cast<size_t>(t.column)];
    }
    int ScoreFor(int vertices) const;
    float Now() const;

    Grid<SpriteRenderer*> tiles;
    Grid<int> verticesOfPolygonOnTile;
    Grid<SpriteRenderer*> polygonsOnTiles;
    int playerMakingTurn = -1;
    float turnProgressBarXScaleAtTurnStart = 1;
    float timestampTurnStarted = 0;
    int scoreEarnedThisTurn = 0;
    bool isShowingTiltLeftAnimation = false;
    bool isShowingTiltRightAnimation = false;
    bool isShowingTiltUpAnimation = false;
    bool isShowingTiltDownAnimation = false;
    std::vector<Tile> unprocessedAnimatedTiltingPolygons;  // front first
    Vector2 stopPolygonTiltAtPos{};
    Tile stopPolygonTiltAtTile{};
    SpriteRenderer* tiltingPolygon = nullptr;
    bool isFieldBuilt = false;
    AudioSource* audioSource = nullptr;

    // Reused between calls so that a turn allocates nothing.
    std::vector<Tile> emptyTiles;
    std::vector<Tile> tiltOrder;
};
