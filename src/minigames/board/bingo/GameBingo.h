#pragma once
// Bingo: every player has a card of six shapes in their colour across their own strip of the
// screen. A shape is shown at the top; the first touch on it on a card crosses it out and scores for
// the card's owner, and the shown shape changes. It also changes whenever the shared timer, which
// shortens with every shape, runs out. The first full card ends the round. Alone, a wrong touch, or
// a timeout while the shown shape is still on the card, ends it; a full card is replaced.
#include <vector>

#include "framework/GameSameScreenMultiplayerScored.h"
#include "minigames/common/OnePlayerTurnTimer.h"
#include "platform/audio/AudioClip.h"

class AudioSource;
class Object;
class SpriteRenderer;

class GameBingo : public ComponentBase<GameBingo, GameSameScreenMultiplayerScored> {
public:
    static constexpr int NOT_SHOWN = -1;

    // ---- settings (filled in by the scene)
    SpriteRenderer* topArea = nullptr;  // where the shape to match is shown
    float fieldWidth = 2.2f, fieldHeight = 1.5f;
    float fieldYCenter = -0.3f;
    // The shared timer: several players start at initialTurnDurationLimitSec, one player at
    // initialTurnDurationLimit1Player.
    OnePlayerTurnTimer timer;
    float initialTurnDurationLimit1Player = 1;
    std::vector<const Object*> prefabsShapesPool;  // all shapes, each a sprite with a touch area
    int shapesPerCard = 6;
    float shapeOpacity = 0.8f;
    float shapeFillOfSlot = 0.78f;      // a card shape's size against its slot
    const Object* prefabCrossedOut = nullptr;
    const Object* prefabStrip = nullptr;  // a player's strip behind the card (optional)
    AudioClipPtr audioIncorrect, audioTimeout;

    void Update() override;
    void ApplyCurrentGUITheme() override;

    // ---- views for tests and the benchmarks
    int GetCorrectShapeIndex() const { return correctShapeIndex; }
    int GetShapeIndex(int player, int slot) const;
    bool IsCrossed(int player, int slot) const;
    Vector3 SlotPosition(int player, int slot) const;
    int GetShapesPerCard() const { return shapesPerCard; }
    int GetNumShapesInRound() const { return static_cast<int>(prefabsShapes.size()); }
    // A slot of the player's card holding the shown shape, uncrossed, or -1.
    int SlotOfShownShape(int player) const;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
    void OnAwake() override;
    void OnNewRoundScheduled() override;
    void OnRoundStarted() override;
    void OnRoundEnded() override;
    void HandleOnTouchDownEvent(Vector3 tapPos) override;

private:
    void CorrectSettings();
    void BuildCardObjects();
    void CreateCards();
    void CreateCardForPlayer(int player);
    void CleanUpCards();
    void ProcessTapOnSprite(SpriteRenderer* sprite);
    void OnShapeTapped(int cardSlot, int shapeOwner);
    void CrossOutShape(int cardSlot, int player);
    bool AreAllShapesOfPlayerCrossed(int player) const;
    void UpdateTurnProgress();
    void UpdateTurnProgressBar();
    void SwitchShape();
    void ResetTurnProgress();
    void SlowDownTurnsTimerAtSingleplayerCardReset();
    bool CanDisplayedShapeBeMatched() const;
    float Now() const;

    std::vector<const Object*> prefabsShapes;  // the round's 2 x shapesPerCard shapes
    int correctShapeIndex = 0;
    // One sprite per card slot, made once; a new card only changes their images.
    std::vector<std::vector<SpriteRenderer*>> shapesOfPlayers;
    std::vector<std::vector<int>> shapeIndicesOfPlayers;
    std::vector<std::vector<SpriteRenderer*>> crossesOverShapesOfPlayers;  // shown when crossed
    std::vector<SpriteRenderer*> strips;
    SpriteRenderer* shapeToMatch = nullptr;
    std::vector<int> remaining;  // reused when a card is drawn
    bool isBuilt = false;
    AudioSource* audioSource = nullptr;
};
