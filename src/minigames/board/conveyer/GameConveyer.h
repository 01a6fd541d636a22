#pragma once
// Conveyer: every player is given a shape, shown in a panel slot of their colour. A conveyor band,
// six cells across, scrolls down ever faster, carrying shapes of a small set in the six player
// colours. Touching a shape removes it and scores for the player whose shape it is, whoever
// touched: 3 points in that player's own colour, 1 in another; a shape of nobody scores nothing.
// Alone, touching anything but one's own shape, or letting it scroll past the deadline, ends the
// round.
#include <vector>

#include "framework/GameSameScreenMultiplayerScored.h"
#include "minigames/common/ScrollingBand.h"
#include "platform/audio/AudioClip.h"

class AudioSource;
class Collider2D;
class Object;
class SpriteRenderer;

class GameConveyer : public ComponentBase<GameConveyer, GameSameScreenMultiplayerScored> {
public:
    static constexpr int NO_OWNER = -1;
    static constexpr int NUM_COLORS = 6;            // shapes come in all six colours, whoever plays
    static constexpr int MAX_SHAPES_IN_ROUND = 9;

    struct Tile {
        int owner = NO_OWNER;                 // colour of the shape on the cell, or NO_OWNER when empty
        const Object* prefabShape = nullptr;  // template of the shape on it
        Object* shape = nullptr;              // the shape shown on it
        Object* collider = nullptr;           // the cell's touch area object
    };

    GameConveyer() = default;
    // Copies take the settings only: the band belongs to the scene object it was built for.
    GameConveyer(const GameConveyer& other);

    // ---- settings (filled in by the scene)
    const Object* prefabTile = nullptr;  // one band cell, with a touch area
    SpriteRenderer* examplePanel = nullptr;  // rides with the camera above the band
    SpriteRenderer* curtain = nullptr;       // hides the band below the play window; optional
    SpriteRenderer* band = nullptr;
    SpriteRenderer* singleplayerDeadline = nullptr;
    float bandWidth = 2;
    int columns = 6;
    int rows = 14;
    float tileSize = 1;  // set to bandWidth / columns at creation
    float initialBandSpeed = 1;
    float accelerateBandPerSecBy = 0.01f;
    float curBandSpeed = 1;
    Object* bandRoot = nullptr;
    std::vector<const Object*> shapesPrefabsPool;  // at least 6, best 9 or more
    const Object* prefabExampleSlot = nullptr;
    float exampleShapeScale = 0.5f;
    AudioClipPtr audioShapeNoScore;

    void ApplyCurrentGUITheme() override;
    void Update() override;

    // ---- read-only views for tests and the script dump
    const Tile& GetTile(int row, int column) const { return tiles[static_cast<size_t>(row)][static_cast<size_t>(column)]; }
    const std::vector<const Object*>& GetShapesPrefabs() const { return shapesPrefabs; }
    const Object* GetShapeOfPlayer(int player) const;
    int GetShapePrefabOwner(const Object* shapePrefab) const;
    Vector3 GetCellWorldPosition(int row, int column) const;
    float GetDeadlineWorldY() const;
    long long GetRowsScrolled() const { return rowsScrolled; }
    const std::vector<SpriteRenderer*>& GetExamplePanelSlots() const { return examplePanelSlots; }

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
    void OnAwake() override;
    void OnNewRoundScheduled() override;
    void OnRoundStarted() override;
    void OnRoundEnded() override;
    void HandleOnTouchDownEvent(Vector3 tapPos) override;

private:
    void EnsureSettingsUsable();
    void CreateBand();
    void CreateExamplePanel();
    void ClearBand();
    void ClearTile(Tile& tile);
    void PickUsedShapesPrefabsFromPool();
    void PickShapesForPlayers();
    void PopulateTopHalfOfBand();
    void PopulateTile(Tile& tile);
    void OnColliderTapped(const Collider2D& collider);
    void OnTileTapped(Tile& tile);
    void UpdateBandMovement();
    void ShiftContentsOfTilesDownBy1Row();
    void ClearBottomRow();
    void MoveContentsFromTileToTile(Tile& src, Tile& dst);
    void RepopulateTopRow();
    void CheckIfAnyPlayer0ShapesPassedTheDeadline();
    bool IsCoveredTouch() const;
    void TintExampleShapes();

    std::vector<const Object*> shapesPrefabs;         // the round's shapes
    std::vector<const Object*> shapesPrefabsOfPlayers;  // entry p: player p's shape, or none
    std::vector<SpriteRenderer*> examplePanelSlots;
    std::vector<Object*> exampleShapesOfPlayers;
    std::vector<std::vector<Tile>> tiles;  // [row][column], row 0 on top

    ScrollingBand bandMotion;
    AudioSource* audioSource = nullptr;
    std::vector<Collider2D*> tapHits;
    long long rowsScrolled = 0;
};
