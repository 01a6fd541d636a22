#pragma once
// Switchers: every player's switcher stands in a row in the middle of the field, on the floor or
// hanging from the ceiling. Obstacles slide along the floor from the right and along the ceiling from
// the left, ever faster and closer together. A player's switch button flips the switcher's gravity:
// from the floor it flies up onto the ceiling, from the ceiling down onto the floor, and in the air it
// stops and turns back at once under stronger gravity. An obstacle kills; every obstacle of either
// ring that passes a living switcher is a point for its player. The round ends when the last switcher
// dies (or earlier by the round limit of the scored base).
#include <array>
#include <vector>

#include "framework/GameSameScreenMultiplayerScored.h"
#include "platform/audio/AudioClip.h"

class Collider2D;
class Object;
class SpriteRenderer;

class GameSwitchers : public ComponentBase<GameSwitchers, GameSameScreenMultiplayerScored> {
public:
    static constexpr int MAX_OBSTACLES = 16;

    const Object* prefabSwitcher = nullptr;      // sprite, dynamic body, trigger collider
    const Object* prefabSwitchButton = nullptr;  // an arrow, mirrored vertically to show the state
    Collider2D* ground = nullptr;                // the floor (with a sprite)
    Collider2D* ceiling = nullptr;               // the ceiling (with a sprite)
    float desiredDistanceBtwSwitchers = 0.25f;
    float maxSwitcherXDistFromCenter = 0.4f;
    std::vector<Collider2D*> switchers;          // one per player; a dead switcher's slot is null
    std::vector<SpriteRenderer*> switchButtons;  // one per player
    float gravityScale = 1;
    float ySpeedAfterJump = 5;
    float gravityMultiplierForMidAirSwitch = 1.5f;
    AudioClipPtr audioSwitcherDeath;
    AudioClipPtr audioSwitch;
    AudioClipPtr audioLanding;
    const Object* prefabObstacleBelow = nullptr;  // collider with a kinematic body, its base at its origin
    const Object* prefabObstacleAbove = nullptr;  // the same hanging down, its top at its origin
    std::vector<Collider2D*> obstaclesBelow;      // the floor ring; empty outside a running round
    std::vector<Collider2D*> obstaclesAbove;      // the ceiling ring
    float initialMinXDistanceBtwObstacles = 1;
    float decreaseMinXDistanceBtwObstaclesPerSec = 0.01f;
    float finalMinXDistanceBtwObstacles = 0.1f;
    float minXDistanceBtwObstacles = 1;
    float initialMaxXDistanceBtwObstacles = 3;
    float decreaseMaxXDistanceBtwObstaclesPerSec = 0.01f;
    float finalMaxXDistanceBtwObstacles = 1;
    float maxXDistanceBtwObstacles = 3;
    float initialObstaclesSpeed = 1;
    float multiplyObstaclesSpeedPerSecBy = 1.05f;
    float finalObstaclesSpeed = 4;
    float obstaclesSpeed = 1;
    float timestapLastObstaclesDensityUpdate = 0;
    std::vector<bool> isSwitcherOnGround;   // per player
    std::vector<bool> isSwitcherOnCeiling;  // per player
    std::array<float, MAX_OBSTACLES> obstaclesBelowXPosInPrevUpdate{};
    std::array<float, MAX_OBSTACLES> obstaclesAboveXPosInPrevUpdate{};

    // Each player's button for a player count: odd players (the 2nd, 4th, 6th) at the top, over the
    // switchers that start on the ceiling. Another count logs and leaves every position at the origin.
    static std::vector<Vector3> CalculateSwitchButtonsPositons(int numPlayers);

    // Called by the switchers' contact reporters.
    void OnSwitcherEnteredCollisionWith(Collider2D* switcher, Collider2D* other);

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
    void CreateSwitchButtons();
    void ShowAllSwitchButtons();
    void CreateSwitchers();
    void FreezeSwitchers();
    void UnfreezeSwitchers();
    void SwitchGravityForPlayer(int player);
    // Does nothing when `switcher` is no longer (or never was) a living switcher.
    void OnSwitcherLanded(Collider2D* switcher, bool isOnGround);
    void UpdateSwitchButtonForPlayer(int player);
    bool IsColliderAnObstacle(const Collider2D* collider) const;
    void KillSwitcher(Collider2D* switcher);
    bool AreAllSwitchersDead() const;
    int PlayerOfSwitcher(const Collider2D* switcher) const;

    void CreateObstacles();
    void CleanUpObstacles();
    void LoopObstaclesIfNeeded();
    void LoopObstacleBelow(int obstacle);
    void LoopObstacleAbove(int obstacle);
    void SetObstaclesVelocity(float speed);
    void StopObstaclesMovement();
    void ResumeObstaclesMovement();
    void CheckIfObstaclesMovedPastSwitchers();
    void MakeObstaclesDenserAndFaster();
    void ResetObstaclesDensityAndSpeed();
    void AccelerateObstacles();
    void ColorObstacles();
};
