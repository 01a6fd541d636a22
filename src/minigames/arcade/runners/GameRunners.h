#pragma once
// Runners: every player's runner stands on one ground line at the left of the field while obstacles
// slide in from the right, ever faster and closer together. A player's jump button makes the runner
// jump; further taps in the air give weaker extra jumps. A runner that touches an obstacle dies, and
// every obstacle that passes a living runner is a point for its player. The round ends when the last
// runner dies (or earlier by the round limit of the scored base).
//
// The sixteen obstacles form a ring: an obstacle that leaves at the left re-enters behind its
// predecessor in the ring, so the ring keeps its order and the field never runs empty.
#include <array>
#include <vector>

#include "framework/GameSameScreenMultiplayerScored.h"
#include "platform/audio/AudioClip.h"

class Collider2D;
class Object;
class SpriteRenderer;

class GameRunners : public ComponentBase<GameRunners, GameSameScreenMultiplayerScored> {
public:
    static constexpr int MAX_OBSTACLES = 16;

    // Runner shapes to choose from (sprite, dynamic body, trigger collider); at least six.
    std::vector<const Object*> prefabRunnersPool;
    const Object* prefabJumpButton = nullptr;  // sprite with a collider as its touch area
    Collider2D* ground = nullptr;              // the line the runners stand on (with a sprite)
    float leftmostRunnerXPos = -1;
    float desiredDistanceBtwRunners = 0.25f;
    float maxRightmostRunnerXPos = -0.5f;
    std::vector<Collider2D*> runners;          // one per player; a dead runner's slot is null
    std::vector<SpriteRenderer*> jumpButtons;  // one per player
    float ySpeedAfterJump = 5;
    float yPowerLossPerMidAirJump = 1;
    float gravity = 1;  // gravity scale the runners get when a round starts
    AudioClipPtr audioRunnerDeath;
    AudioClipPtr audioJump;
    AudioClipPtr audioMidAirJump;
    AudioClipPtr audioLanding;
    const Object* prefabObstacle = nullptr;  // collider with a kinematic body
    std::vector<Collider2D*> obstacles;      // the ring; empty outside a running round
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
    // Per player, made once at set-up and never cleared between rounds: only jumps, landings and
    // the scoring check change them.
    std::vector<bool> isRunnerOnGround;
    std::vector<int> numMidAirJumpsPerformedByRunner;
    std::array<float, MAX_OBSTACLES> obstaclesXPosInPrevUpdate{};
    float timestapLastObstaclesDensityUpdate = 0;

    // The jump button of each player for a player count: the first three along the bottom, players
    // 4 to 6 down the right. Another count logs and leaves every position at the origin.
    static std::vector<Vector3> CalculateJumpButtonsPositons(int numPlayers);

    // Called by the runners' contact reporters.
    void OnRunnerEnteredCollisionWith(Collider2D* runner, Collider2D* other);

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
    void CreateJumpButtons();
    void ShowAllJumpButtons();
    void CreateRunners();
    void CleanUpRunners();
    void FreezeRunners();
    void UnfreezeRunners();
    void TryPerformJumpForPlayer(int player);
    void PerformJumpForPlayer(int player);
    void PerformMidAirJumpForPlayer(int player);
    // Does nothing when `runner` is no longer (or never was) a living runner.
    void OnRunnerLanded(Collider2D* runner);
    bool IsColliderAnObstacle(const Collider2D* collider) const;
    void KillRunner(Collider2D* runner);
    bool AreAllRunnersDead() const;
    int PlayerOfRunner(const Collider2D* runner) const;

    void CreateObstacles();
    void CleanUpObstacles();
    void LoopObstaclesIfNeeded();
    void LoopObstacle(int obstacle);
    void SetObstaclesVelocity(float xVelocity);
    void StopObstaclesMovement();
    void ResumeObstaclesMovement();
    void CheckIfObstaclesMovedPastRunners();
    void CheckIfObstacleMovedPastRunner(int obstacle, int player);
    void MakeObstaclesDenserAndFaster();
    void ResetObstaclesDensityAndSpeed();
    void AccelerateObstacles();
    void ColorObstacles();
};
