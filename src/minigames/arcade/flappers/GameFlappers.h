#pragma once
// Flappers: every player's bird hangs at the left of the field between a ceiling and the ground,
// sinks under gravity and flaps up at a tap on its player's button. Tubes with a passage slide in
// from the right at random heights; a bird that touches a tube, the ceiling, the ground or anything
// else but birds and buttons dies, and every tube that passes a living bird is a point for its
// player. The round ends when the last bird dies (or earlier by the round limit of the scored base).
#include <array>
#include <vector>

#include "framework/GameSameScreenMultiplayerScored.h"
#include "platform/audio/AudioClip.h"

class Collider2D;
class Object;
class SpriteRenderer;

class GameFlappers : public ComponentBase<GameFlappers, GameSameScreenMultiplayerScored> {
public:
    static constexpr int MAX_TUBES = 4;

    const Object* prefabBird = nullptr;        // sprite, dynamic body, trigger collider
    const Object* prefabFlapButton = nullptr;  // sprite with a collider as its touch area
    Collider2D* ceiling = nullptr;             // with a sprite
    Collider2D* ground = nullptr;              // with a sprite
    float leftmostBirdXPos = -1;
    float desiredDistanceBtwBirds = 0.25f;
    float maxRightmostBirdXPos = -0.5f;
    std::vector<Collider2D*> birds;            // one per player; a dead bird's slot is null
    std::vector<SpriteRenderer*> flapButtons;  // one per player
    float birdYPosAtStart = 1;
    float ySpeedAfterFlap = 3;
    float gravity = 0.5f;
    AudioClipPtr audioBirdDeath;
    const Object* prefabTube = nullptr;  // kinematic body; its colliders leave a passage as drawn
    std::vector<Collider2D*> tubes;      // the ring; empty outside a running round
    float minXDistanceBtwTubes = 1;
    float maxXDistanceBtwTubes = 2;
    float minYTubePos = -1.15f;
    float maxYTubePos = 1;
    float tubeSpeed = 1;
    std::array<float, MAX_TUBES> tubeXPosInPrevUpdate{};

    // Each player's button for a player count: a row along the bottom, then the right-hand top and
    // the two sides above the row. Another count logs and leaves every position at the origin.
    static std::vector<Vector3> CalculateFlapButtonsPositons(int numPlayers);

    // Called by the birds' contact reporters.
    void OnBirdEnteredCollisionWith(Collider2D* bird, Collider2D* other);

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
    void CreateFlapButtons();
    void ShowAllFlapButtons();
    void CreateBirds();
    void CleanUpBirds();
    void FreezeBirds();
    void UnfreezeBirds();
    void FlapWingsOfBirdOfPlayer(int player);
    bool IsColliderABird(const Collider2D* collider) const;
    bool IsColliderAButton(const Collider2D* collider) const;
    // Does nothing when `bird` is no longer (or never was) a living bird.
    void KillBird(Collider2D* bird);
    bool AreAllBirdsDead() const;

    void LoopTubesIfNeeded();
    void CleanUpTubes();
    void CreateTubes();
    void LoopTube(int tube);
    void StopTubesMovement();
    void ResumeTubesMovement();
    void CheckIfTubesMovedPastBirds();
    void CheckIfTubeMovedPastBirdOfPlayer(int tube, int player);
    void ColorTubes();
};
