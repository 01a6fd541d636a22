#pragma once
// A reaction race. Around a central area every player has one copy of each of a few shapes in their
// own colour, scattered over the field; the centre shows a target shape, and the first tap on a copy
// of it scores for that copy's colour (whoever taps) and brings a new target. Each target has a time
// limit that shortens from turn to turn; when it runs out the target changes without a point. Alone,
// a wrong tap or a timeout ends the round.
#include <array>
#include <vector>

#include "framework/GameSameScreenMultiplayerScored.h"
#include "platform/audio/AudioClip.h"

class AudioSource;
class Object;
class SpriteRenderer;

class GameReaction : public ComponentBase<GameReaction, GameSameScreenMultiplayerScored> {
public:
    // ---- settings (filled in by the scene)
    float fieldWidth = 2.2f;
    float fieldHeight = 2.2f;
    float fieldYCenter = 0.1f;
    float minDistanceBetweenShapes = 0.3f;
    SpriteRenderer* centralArea = nullptr;
    std::vector<const Object*> prefabsShapesPool;
    // Entry n: how many different shapes are used with n players (n = 0..6).
    std::vector<int> numShapesPerPlayer;
    SpriteRenderer* turnProgressBar = nullptr;
    SpriteRenderer* turnProgressBarBg = nullptr;  // the track behind the bar; optional
    float initialTurnDurationLimitSec = 3;
    float initialTurnDurationLimit1Player = 2;
    float shortenTurnDurationLimitBySecPerTurn = 0.01f;
    float minimalTurnDurationLimitSec = 0.3f;
    float shapeOpacity = 1;
    AudioClipPtr audioIncorrect;
    AudioClipPtr audioTimeout;

    // Placement is bounded: at most this many whole attempts, each giving a shape this many tries.
    static constexpr int MAX_PLACEMENT_ATTEMPTS = 100;
    static constexpr int MAX_TRIES_PER_SHAPE = 1000;
    // ... and never more than this many tries in all, so a scheduling never stalls the game.
    static constexpr int MAX_PLACEMENT_TRIES_IN_ALL = 200000;

    void ApplyCurrentGUITheme() override;
    void Update() override;

    // ---- read-only views for tests and the script dump
    int GetCorrectShapeIndex() const { return correctShapeIndex; }
    int GetNumShapesInPlay() const { return static_cast<int>(prefabsShapes.size()); }
    float GetTurnDurationLimitSec() const { return turnDurationLimitSec; }
    // Player p's scattered copy of shape i (nullptr outside the round's shapes).
    SpriteRenderer* GetShapeOfPlayer(int player, int shapeIndex) const;
    const SpriteRenderer* GetShapeToMatch() const { return shapeToMatch; }
    bool IsTurnBarShown() const;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
    void OnAwake() override;
    void OnNewRoundScheduled() override;
    void OnRoundStarted() override;
    void OnRoundEnded() override;
    void HandleOnTouchDownEvent(Vector3 tapPos) override;

private:
    void SetShapesPrefabsDependingOnNumPlayers();
    void PopulatePrefabsWithRandomShapesFromPool(int numShapes);
    void CreateShapes();
    void CleanUpShapes();
    void PlaceShapesRandomly();
    bool TryPlaceShapesRandomly(int& triesLeft);
    bool TryPlaceShapesRandomlyManyTimes();
    void PutAllShapesOfAllPlayersFarOutside();
    void PutAllShapesOfPlayerFarOutside(int player);
    bool TryPlaceShapeRandomly(int shapeIndex, int player);
    bool IsShapeIntersectingWithAlreadyPlacedShapes(const SpriteRenderer& shape, int shapeIndex, int shapeOwner) const;
    void ProcessTapOnShape(const SpriteRenderer* s);
    void OnShapeTapped(int shapeIndex, int shapeOwner);
    void SwitchShape();
    void UpdateTurnProgress();
    void UpdateTurnProgressBar();
    void ResetTurnProgress();
    void ShowTurnBar(bool shown);
    float Now() const;

    float minSqDistanceBtwShapes = 0;
    std::vector<const Object*> prefabsShapes;
    std::array<std::vector<SpriteRenderer*>, MAX_PLAYERS> shapesOfPlayers;
    SpriteRenderer* shapeToMatch = nullptr;  // the shown one of targetCopies
    std::vector<SpriteRenderer*> targetCopies;
    int correctShapeIndex = 0;
    float turnProgressBarXScaleAtTurnStart = 1;
    float turnDurationLimitSec = 2;
    float timestampTurnStarted = 0;
    AudioSource* audioSource = nullptr;
    Object* shapesRoot = nullptr;
};
