#pragma once
// Tunnel: every player's runner climbs an endless tunnel, always diagonally up, left or right at 45
// degrees; the player's turn button reverses its sideways direction, and the arrow on the button
// points where the runner goes. The view climbs with the runners and both speed up without end.
// Touching a wall kills a runner; coins appear ahead, 3 points in one's own colour, 1 otherwise.
// The round ends when the last runner is dead (or earlier by the round limit of the scored base).
#include <array>
#include <cstdint>
#include <vector>

#include "framework/GameSameScreenMultiplayerScored.h"
#include "minigames/common/ClimbingView.h"
#include "minigames/common/MoveButtons.h"
#include "platform/audio/AudioClip.h"

class Collider2D;
class Object;
class SpriteRenderer;

class GameTunnel : public ComponentBase<GameTunnel, GameSameScreenMultiplayerScored> {
public:
    static constexpr int MAX_TUNNEL_SECTIONS = 16;
    static constexpr int MAX_COINS = 16;

    struct TunnelSection {
        float baseYPos = 0;
        Collider2D* leftWall = nullptr;
        Collider2D* rightWall = nullptr;
    };
    struct Coin {
        Collider2D* collider = nullptr;
        SpriteRenderer* sprite = nullptr;
        int owner = -1;
    };

    const Object* prefabRunner = nullptr;      // trigger collider on a kinematic body, with a sprite
    // A sprite with a collider to touch; its child kTurnArrowName is an arrow drawn pointing up, turned
    // to where the runner goes (the button itself turns when it has no such child).
    static constexpr const char* kTurnArrowName = "MoveIcon";
    const Object* prefabTurnButton = nullptr;
    float xDistBtwRunnersAtStart = 0.3f;
    float runnerYPosAtStart = -1;
    float runnerSpeed = 1;
    float initialRunnerSpeed = 0.5f;
    float accelerateRunnerPerSec = 0.02f;
    float sectionAvgWidth = 2;
    float sectionAvgHeight = 0.4f;
    float maxWallXShift = 0.2f, maxWallYShift = 0.2f;
    std::vector<Collider2D*> runners;        // one per player; a dead one's slot is null
    MoveButtons turnButtons;                 // one per player, under the camera
    std::vector<bool> isRunnerMovingLeft;    // one per player
    AudioClipPtr audioRunnerDeath;
    AudioClipPtr audioTurn;
    const Object* prefabWall = nullptr;      // collider with a sprite: one wall piece
    float loopSectionsAtYDistFromCamera = 2;
    float firstSectionInitYPos = 0.5f;
    std::array<TunnelSection, MAX_TUNNEL_SECTIONS> tunnelSections{};
    const Object* prefabCoin = nullptr;      // collider with a sprite
    std::array<Coin, MAX_COINS> coins{};
    float minSecBeforeSpawnNewCoin = 0.5f, maxSecBeforeSpawnNewCoin = 2;
    float timestampLastCoinSpawned = 0, secToWaitTillNextCoinSpawn = 0;
    float spawnCoinsAtYAboveCamera = 4;
    float hideCoinsAtYBelowCamera = 4;
    float minCoinDistFromWalls = 0.1f;
    // The rock along both sides of the tunnel, hung under the camera, as tall as the view and more:
    // behind the wall pieces it closes every gap between them, so no runner leaves the tunnel alive.
    // Its inner edges lie sectionAvgWidth apart. Touching it kills like a wall piece. Drawn in the
    // theme's secondary colour, the pieces in its primary.
    std::vector<Collider2D*> tunnelSides;
    // A line along the inner edge of each side, in the pieces' colour, to show where the rock begins.
    std::vector<SpriteRenderer*> tunnelSideEdges;

    ClimbingView view;

    static std::vector<Vector3> CalculateTurnButtonsPositons(int numPlayers);

    // Called by the runners' contact reporters (what the physics step found touching a runner).
    void OnRunnerTouched(Collider2D* runner, Collider2D* other);
    bool IsWall(const Collider2D* collider) const;
    int PlayerOfRunner(const Collider2D* runner) const;

    void ApplyCurrentGUITheme() override;
    void Update() override;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
    void OnAwake() override;
    void OnNewRoundScheduled() override;
    void OnRoundStarted() override;
    void OnRoundEnded() override {}
    void HandleOnTouchDownEvent(Vector3 tapPos) override;

private:
    void CreateTunnelSections();
    void CreateCoins();
    void CreateRunners();
    void CleanUpRunners();
    void ResetTunnel();
    void PlaceWallsRandomlyForSection(int section);
    void ResetCamera();
    void HideAllCoins();
    void StartRunnersMovement();
    void TurnRunnerForPlayer(int player);
    void ShowDirectionOnButton(int player);
    void LoopTunnelSectionsIfNeeded();
    void LoopTunnelSection(int section);
    void UpdateCoins();
    void SpawnNewCoinSometimes();
    void SpawnNewCoin();
    int GetIndexOfAHiddenCoin() const;
    bool GenerateSpawnPointForACoin(Vector2& point);
    bool TryGenerateSpawnPointForACoin(Vector2& point);
    void HideCoinsFarBehind();
    void UpdateRunners(float dt);
    void UpdateRunner(int player, float dt);
    bool IsRunnerCollidingWithAWall(int player) const;
    void KillRunnerOfPlayer(int player);
    bool AreAllRunnersDead() const;
    void CheckIfPlayerPicksAnyCoins(int player);
    void GraduallySpeedUpGame(float dt);
    int CoinOfCollider(const Collider2D* collider) const;
    float Now() const;

    // What the physics found touching each runner since its last update: walls, and coins as bits
    // by coin index. Read and cleared by UpdateRunner.
    std::vector<uint8_t> touchedAWall_;
    std::vector<uint32_t> touchedCoins_;
    std::vector<Collider2D*> overlaps_;  // scratch for the coin spawn test
};
