#pragma once
// Recall shapes: a shape-memory race. Each turn first shows a few shapes (the correct ones) for a
// short time; then every player gets the same larger set of shapes in their own colour, the correct
// ones among them, all players' pieces shuffled into one table. A player's correct piece touched
// scores for that player; a wrong one costs a point and takes all of that player's pieces away for
// the turn. The first player to find all their correct shapes ends the turn, and the next one shows
// one correct shape more. With one player a wrong touch or running out of time ends the round.
//
// Each cell keeps one shape sprite for the whole scene and shows the template drawn on it, so that
// turns create and destroy nothing.
#include <vector>

#include "framework/GameSameScreenMultiplayerScored.h"
#include "platform/audio/AudioClip.h"

class AudioSource;
class Collider2D;
class Object;
class SpriteRenderer;

class GameRecallShapes : public ComponentBase<GameRecallShapes, GameSameScreenMultiplayerScored> {
public:
    static constexpr int NO_OWNER = -1;

    struct Tile {
        Collider2D* collider = nullptr;  // the cell's touch area; its object is the cell
        SpriteRenderer* shape = nullptr;  // the shape drawn on the cell, shown while it holds one
        const Object* shapePrefab = nullptr;  // the template it shows, or none
        int owner = NO_OWNER;
    };

    // ---- settings (filled in by the scene)
    std::vector<const Object*> prefabsShapesPool;
    const Object* prefabTile = nullptr;  // a cell with a touch area
    float distBtwTiles = 0.2f;
    float fieldYCenter = 0.1f;
    float shapeScale = 0.8f;
    int maxColumns = 6, maxRows = 9;
    bool increaseNumShapesUntilTableFull = false;
    int minCorrectShapesPerPlayer = 1, minTotalShapesPerPlayer = 2;
    int maxCorrectShapesPerPlayer = 6, maxTotalShapesPerPlayer = 12;
    SpriteRenderer* waitProgressBar = nullptr;
    SpriteRenderer* waitProgressBarBg = nullptr;  // the track behind the bar; optional
    float minShowCorrectShapesForSec = 2, extraShowCorrectShapesPerCorrectShape = 1;
    float minTurnLimitSec = 10, extraTurnLimitPerCorrectShape = 5;
    SpriteRenderer* field = nullptr;
    AudioClipPtr audioTimeout;

    void ApplyCurrentGUITheme() override;
    void Update() override;

    // ---- read-only views for tests and the script dump
    const std::vector<Tile>& GetTiles() const { return tiles; }
    int GetCurTableSize() const { return curTableSize; }
    int GetNumCorrectShapesPerPlayer() const { return numCorrectShapesPerPlayer; }
    int GetNumTotalShapesPerPlayer() const { return numTotalShapesPerPlayer; }
    float GetShowCorrectShapesForSec() const { return showCorrectShapesForSec; }
    float GetTurnLimitSec() const { return turnLimitSec; }
    bool IsShowingCorrectShapes() const { return isShowingCorrectShapes; }
    const std::vector<const Object*>& GetShapesPrefabsUsedThisTurn() const { return shapesPrefabsUsedThisTurn; }
    bool IsShapePrefabCorrect(const Object* shapePrefab) const;
    int GetNumShownCorrectTilesOfPlayer(int player) const;
    bool IsWaitProgressBarShown() const;
    float GetWaitProgressBarXScale() const;
    float GetWaitProgressBarXScaleAtMaxWidth() const { return waitProgressBarXScaleAtMaxWidth; }

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
    void OnAwake() override;
    void OnNewRoundScheduled() override;
    void OnRoundStarted() override;
    void OnRoundEnded() override {}
    void HandleOnTouchDownEvent(Vector3 tapPos) override;
    bool IsGameInteractable() override;

private:
    void EnsureSettingsUsable();
    void CreateField();

    // ---- turns
    void ProceedToNextTurn(bool wereAllShapesTapped);
    void IncreaseNumShapes();
    void PickShapesForThisTurn();
    void BuildTableOfCorrectShapes();
    void ShowRandomlyPlacedShapesForPlayers();
    void UpdateCorrectShapeWaitProgress();
    void UpdateTurnProgress();
    void UpdateWaitProgressBar(float timeWaited, float waitProgressForMaxBar);
    void ShowWaitProgressBar(bool shown);
    const std::vector<int>& GetListOfAscendingIntegers(int max);

    // ---- the table
    void PopulateTile(Tile& tile, int owner, const Object* shapePrefab);
    void PositionTilesAsTable();
    void HideAllTiles();
    void HideTile(Tile& tile);
    void HideAllTilesOfPlayer(int player);
    bool AreAllTilesHidden() const;

    // ---- touches
    // True when the cell held a shape and the touch did something with it.
    bool OnColliderTapped(const Collider2D* collider);
    void OnTileTapped(Tile& tile);
    void PunishPlayerForIncorrectTap(int player);

    float Now() const;

    std::vector<Tile> tiles;
    int numCorrectShapesPerPlayer = 1, numTotalShapesPerPlayer = 2;
    int curTableSize = 1;
    std::vector<const Object*> shapesPrefabsUsedThisTurn;
    bool isShowingCorrectShapes = true;
    float waitProgressBarXScaleAtMaxWidth = 1;
    float showCorrectShapesForSec = 2, turnLimitSec = 10;
    float timestampWaitStarted = 0;
    bool isFieldBuilt = false;
    AudioSource* audioSource = nullptr;

    // Reused between turns so that a turn allocates nothing.
    std::vector<const Object*> undrawnShapes;
    std::vector<int> freeCells;
    std::vector<Collider2D*> tapHits;
};
