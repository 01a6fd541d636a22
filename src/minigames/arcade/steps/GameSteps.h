#pragma once
// Steps: every player's stepper climbs its own column of an endless stack of lanes, one lane per tap
// on the player's button, for a point a step. In each column some lanes hold a pit that opens and
// closes once a second: stepping onto an open pit, or standing on one when it opens, puts the player
// out, and so does falling behind onto the police line at the bottom of the rising view. Pits grow
// more frequent as the lanes go round. The round ends when the last stepper is out (or earlier by the
// round limit of the scored base).
#include <memory>
#include <vector>

#include "framework/GameSameScreenMultiplayerScored.h"
#include "minigames/common/ClimbingView.h"
#include "minigames/common/LaneRing.h"
#include "minigames/common/MoveButtons.h"
#include "platform/audio/AudioClip.h"

class Collider2D;
class Object;
class Sprite;
class SpriteRenderer;

class GameSteps : public ComponentBase<GameSteps, GameSameScreenMultiplayerScored> {
public:
    static constexpr int MAX_LANES = 20;

    // One lane's pit in one player's column. A hidden pit takes no part in anything.
    struct Pit {
        bool isOpen = false;
        bool isHidden = false;
        Collider2D* collider = nullptr;
        SpriteRenderer* sprite = nullptr;
        float timestampLastStateToggle = 0;
    };

    const Object* prefabStepper = nullptr;  // trigger collider on a kinematic body, with a sprite
    const Object* prefabMoveButton = nullptr;  // sprite with a collider as its touch area
    float distanceBtwSteppers = 0.3f;
    std::vector<Collider2D*> steppers;  // one per player; a dead one's slot is null
    std::vector<float> stepperXPos;     // x of each player's column
    AudioClipPtr audioStepperDeath;
    AudioClipPtr audioStep;
    float loopLanesAtYDistFromCamera = 2;
    float yDistanceBtwLanes = 0.4f;
    const Object* prefabLaneBorder = nullptr;
    const Object* prefabPit = nullptr;  // collider with a sprite, narrower than a column
    std::shared_ptr<const Sprite> spriteOpenPit, spriteClosedPit;
    // A closed pit shows this look for the last `secPitWarnsBeforeOpening` before it opens, so that a
    // player can tell whether there is time to step on and off again. Without it, no warning.
    std::shared_ptr<const Sprite> spriteOpeningPit;
    float secPitWarnsBeforeOpening = 0.3f;
    std::vector<std::vector<Pit>> pitsOnLanes;  // [lane][player]
    float initialProbabilityOfPit = 0.3f;
    float increaseProbabilityOfPitPerLane = 0.02f;
    float finalProbabilityOfPit = 0.8f;
    float probabilityOfPit = 0;
    float secBtwPitTogglesState = 1;
    float initialCameraYSpeed = 0.1f;
    float accelerateCameraPerSec = 0.01f;
    // The line under the camera object that removes a stepper falling behind the view.
    Collider2D* police = nullptr;
    // A strip down each player's column, hung under the camera so it reaches over the whole view.
    const Object* prefabColumn = nullptr;
    std::vector<SpriteRenderer*> columns;
    // The walls beside the field, in the theme's secondary colour.
    std::vector<SpriteRenderer*> walls;

    // The lane ring (only lines between lanes, no traffic), the rising view and the move buttons.
    LaneRing lanes;
    ClimbingView view;
    MoveButtons moveButtons;

    // Relative to the view centre: the bottom corners and middle, then up the sides.
    static std::vector<Vector3> CalculateMoveButtonsPositons(int numPlayers);
    float cameraYSpeed() const { return view.Speed(); }
    float timestapLastCameraAccelerated() const { return view.TimestampLastAccelerated(); }

    // Called by the steppers' contact reporters.
    void OnStepperEnteredCollisionWith(Collider2D* stepper, Collider2D* other);
    bool IsColliderAnOpenPit(const Collider2D* collider) const;
    bool HasStepperReachedLastLane(int player) const;
    float GetFrontmostLaneYPos() const;
    int GetPrevLaneForLane(int lane) const;

    void ApplyCurrentGUITheme() override;
    void Update() override;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
    void OnAwake() override;
    void OnNewRoundScheduled() override;
    void OnRoundStarted() override;
    void OnRoundEnded() override;
    void HandleOnTouchDownEvent(Vector3 tapPos) override;

private:
    void CreateSteppers();
    void CreateColumns();
    void MoveStepperForPlayer(int player);
    int PlayerOfStepper(const Collider2D* stepper) const;
    void KillStepper(Collider2D* stepper);
    bool AreAllSteppersDead() const;

    void CreateLanes();
    void ResetLanes();
    void PutPitsOnLane(int lane);
    void ShowPitOnLaneForPlayerIfPrevLaneHidden(int lane, int player);
    void HidePit(int lane, int player);
    void ShowPitInLane(int lane, int player);
    void LoopLanesIfNeeded();
    void IncreaseProbabilityOfPits();

    void SetPitOpenState(int lane, int player, bool shouldOpen);
    void ToggleStatesOfPitsIfNeeded();
    void ToggleStateOfPitIfNeeded(int lane, int player);
    void CheckIfOpenPitCollidesWithAStepper(int lane, int player);

    float Now() const;
    float roundScheduledAt_ = 0;
};
