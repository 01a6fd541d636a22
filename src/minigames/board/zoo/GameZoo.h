#pragma once
// Zoo: a shape is shown in the middle, an animal or something else, and replaced whenever its
// shrinking timer runs out. Every player has a grab button in their colour near their corner or
// edge. The first to grab an animal collects it (a point, and a small copy joins the shared
// collection table); grabbing anything else costs a point and the player's latest animal. One grab
// per shape. Alone, grabbing a non-animal or letting an animal go by ends the round, and the time
// per shape keeps shrinking.
#include <vector>

#include "framework/GameSameScreenMultiplayerScored.h"
#include "platform/audio/AudioClip.h"

class AudioSource;
class Object;
class SpriteRenderer;

class GameZoo : public ComponentBase<GameZoo, GameSameScreenMultiplayerScored> {
public:
    GameZoo();
    // Copies take the settings only: the buttons and shapes belong to the scene object they were built for.
    GameZoo(const GameZoo& other);

    // ---- settings (filled in by the scene)
    const Object* prefabGrabButton = nullptr;  // its colour's alpha is the alpha of the tinted copies
    SpriteRenderer* centralArea = nullptr;
    std::vector<const Object*> prefabsAnimalShapes;  // two empty entries until a scene fills them
    std::vector<const Object*> prefabsOtherShapes;
    float probabilityOfAnimal = 0.5f;
    SpriteRenderer* turnProgressBar = nullptr;
    SpriteRenderer* turnProgressBarBg = nullptr;  // the track behind the bar; optional
    float turnDurationLimitSec = 2;
    float initialTurnDurationLimitSec = 1;
    float minimalTurnDurationLimitSec = 0.7f;
    float initialTurnDurationLimit1Player = 1;
    float minimalTurnDurationLimit1Player = 0.4f;
    float shortenTurnDurationLimitBySecPerTurn = 0.01f;
    float collectedAnimalsOpacity = 1;
    float collectedAnimalsScale = 0.25f;
    // The shared table holds this many rows of nine; when it is full, collecting starts again at
    // its first slot, over the oldest animals, so that the table never runs into the play.
    int numRowsInCommonAnimalsTable = 4;
    AudioClipPtr audioNewShape;

    void ApplyCurrentGUITheme() override;
    void Update() override;

    // ---- read-only views for tests and the script dump
    static constexpr int ANIMALS_PER_TABLE_ROW = 9;
    const std::vector<SpriteRenderer*>& GetGrabButtons() const { return btnGrab; }
    const Object* GetDisplayedShapePrefab() const { return prefabDisplayedShape; }
    const SpriteRenderer* GetDisplayedShape() const { return displayedShape; }
    bool IsDisplayedShapeAnAnimal() const { return isDisplayedShapeAnAnimal; }
    bool WasShapeGrabbedThisTurn() const { return wasShapeGrabbedThisTurn; }
    float GetTurnDurationLimitSec() const { return turnDurationLimitSec; }
    float GetTurnProgressBarXScale() const;
    float GetTurnProgressBarXScaleAtTurnStart() const { return turnProgressBarXScaleAtTurnStart; }
    bool IsTurnBarShown() const;
    const std::vector<std::vector<SpriteRenderer*>>& GetCollectedAnimals() const { return collectedAnimals; }
    int GetNumShapesShown() const { return numShapesShown; }
    static Vector3 GetGrabButtonPosition(int player, int numPlayers);

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
    void OnAwake() override;
    void OnNewRoundScheduled() override;
    void OnRoundStarted() override;
    void OnRoundEnded() override;
    void HandleOnTouchDownEvent(Vector3 tapPos) override;

private:
    void EnsureSettingsUsable();
    void CreateGrabButtons();
    std::vector<Vector3> CalculateGrabButtonsPositons() const;
    void ShowAllGrabButtons();
    void GrabShapeForPlayer(int player);
    void UpdateTurnProgress();
    void UpdateTurnProgressBar();
    void SwitchShape();
    void PickNextShapePrefab();
    void ResetTurnProgress();
    void ResetCollectedAnimals();
    void GiveDisplayedAnimalToPlayer(int player);
    Vector3 GetPositionForNewAnimalForPlayer(int player);
    void Remove1AnimalFromPlayer(int player);
    void HideDisplayedShape();
    float Now() const;

    std::vector<SpriteRenderer*> btnGrab;
    SpriteRenderer* displayedShape = nullptr;
    const Object* prefabDisplayedShape = nullptr;
    bool isDisplayedShapeAnAnimal = false;
    bool wasShapeGrabbedThisTurn = false;
    float turnProgressBarXScaleAtTurnStart = 1;
    float timestampTurnStarted = 0;
    std::vector<std::vector<SpriteRenderer*>> collectedAnimals;  // per player, oldest first
    int lastUsedIndexInCommonAnimalsTable = 0;
    int numShapesShown = 0;
    AudioSource* audioSource = nullptr;
    bool reportedNoShapes = false;
};
