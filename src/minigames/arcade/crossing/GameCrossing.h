#pragma once
// Crossing: the players' pedestrians stand side by side below an endless stack of traffic lanes.
// A player's move button hops their pedestrian one lane up for a point. Cars drive along the lanes at
// random speeds and directions, some lanes are empty, and the view rises ever faster: a pedestrian
// that touches a car, or falls behind onto the police line at the bottom of the view, is out. The
// round ends when the last pedestrian is out (or earlier by the round limit of the scored base).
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

class GameCrossing : public ComponentBase<GameCrossing, GameSameScreenMultiplayerScored> {
public:
    static constexpr int MAX_LANES = 20;
    static constexpr int MAX_CARS_PER_LANE = 8;
    static constexpr size_t MIN_PEDESTRIAN_SPRITES = 6;

    const Object* prefabPedestrian = nullptr;  // trigger collider on a kinematic body, with a sprite
    std::vector<std::shared_ptr<const Sprite>> pedestrianSpritesPool;  // looks; at least six
    const Object* prefabMoveButton = nullptr;  // sprite with a collider as its touch area
    float distanceBtwPedestrians = 0.3f;
    std::vector<Collider2D*> pedestrians;  // one per player; a dead one's slot is null
    AudioClipPtr audioPedestrianDeath;
    AudioClipPtr audioMove;
    float loopLanesAtYDistFromCamera = 2;
    float yDistanceBtwLanes = 0.4f;
    const Object* prefabLaneBorder = nullptr;
    const Object* prefabCar = nullptr;  // collider on a kinematic body, with a sprite
    float loopCarsAtXDistFromCamera = 1.5f;
    float minXDistBtwCars = 0.2f, maxXDistBtwCars = 1;
    float minLaneXSpeed = 1, maxLaneXSpeed = 2;
    float propabilityOfEmptyLane = 0.3f;
    float initialCameraYSpeed = 0.1f;
    float accelerateCameraPerSec = 0.01f;
    // The line under the camera object that removes a pedestrian falling behind the view.
    Collider2D* police = nullptr;
    // The strips beside the road, in the theme's secondary colour.
    std::vector<SpriteRenderer*> pavements;

    // The lanes with their cars, the rising view and the move buttons.
    LaneRing lanes;
    ClimbingView view;
    MoveButtons moveButtons;

    static std::vector<Vector3> CalculateMoveButtonsPositons(int numPlayers) {
        return MoveButtons::CalculateMoveButtonsPositons(numPlayers);
    }
    float cameraYSpeed() const { return view.Speed(); }

    // Called by the pedestrians' contact reporters.
    void OnPedestrianEnteredCollisionWith(Collider2D* pedestrian, Collider2D* other);
    bool IsColliderAPedestrian(const Collider2D* collider) const { return PlayerOfPedestrian(collider) >= 0; }

    void ApplyCurrentGUITheme() override;
    void Update() override;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
    void OnAwake() override;
    void OnNewRoundScheduled() override;
    void OnRoundStarted() override;
    void OnRoundEnded() override;
    void HandleOnTouchDownEvent(Vector3 tapPos) override;

    // What the variant with moving lanes changes: its own contact reporter, lanes whose directions
    // alternate, pedestrians carried by the lane they hop onto, and no death by touching each other.
    virtual void AttachContactReporter(Object& pedestrian);
    virtual LaneRing::Settings LaneSettings() const;
    virtual void OnPedestrianHopped(int /*player*/) {}
    virtual bool IsHarmless(const Collider2D* other) const;
    virtual void CreatePedestrians();

    int PlayerOfPedestrian(const Collider2D* pedestrian) const;

private:
    void CleanUpPedestrians();
    void MovePedestrianForPlayer(int player);
    void KillPedestrian(Collider2D* pedestrian);
    bool AreAllPedestriansDead() const;
};
