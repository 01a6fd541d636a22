#pragma once
// Jumpers: all players' jumpers start together on one platform. Eight platforms drift sideways,
// bouncing between the field's edges, and sink ever faster into a lava lake while new ones appear
// above. A player's jump button makes a jumper standing on a platform jump straight up; falling onto
// a platform from above, it lands and rides along. The lava kills. Every platform that sinks into
// the lava is a point for every living player, so whoever lasts longest wins. The round ends when the
// last jumper dies (or earlier by the round limit of the scored base).
#include <vector>

#include "framework/GameSameScreenMultiplayerScored.h"
#include "platform/audio/AudioClip.h"

class Collider2D;
class Object;
class SpriteRenderer;

class GameJumpers : public ComponentBase<GameJumpers, GameSameScreenMultiplayerScored> {
public:
    static constexpr int MAX_PLATFORMS = 8;

    const Object* prefabJumper = nullptr;      // sprite, dynamic body, trigger collider
    const Object* prefabJumpButton = nullptr;  // sprite with a collider as its touch area
    float fieldWidth = 2;                      // centred on x = 0
    std::vector<Collider2D*> jumpers;          // one per player; a dead jumper's slot is null
    std::vector<SpriteRenderer*> jumpButtons;  // one per player
    float ySpeedAfterJump = 5;
    float gravity = 1;  // gravity scale of a jumper in play
    AudioClipPtr audioJumperDeath;
    AudioClipPtr audioJump;
    AudioClipPtr audioLanding;
    const Object* prefabPlatform = nullptr;  // box collider with a kinematic body
    std::vector<Collider2D*> platforms;      // the ring
    float minYDistanceBtwPlatforms = 0.3f;
    float maxYDistanceBtwPlatforms = 1;
    float minPlatformsXSpeed = 1;
    float maxPlatformsYSpeed = 2;  // despite its name, the upper bound of the sideways speed
    float platformsDescendSpeed = 1;
    float initialPlaftomsDescendSpeed = 2;
    float acceleratePlatformsDescendPerSec = 0.05f;
    float cantLandOnPlatformsAboveY = 2;
    std::vector<Collider2D*> parentPlatformsOfJumpers;  // per player; null while in the air
    Collider2D* lava = nullptr;
    float timestapLastDescentAccelerated = 0;

    // Each player's button for a player count: a row along the bottom, then the right-hand top and
    // the two sides above the row. Another count logs and leaves every position at the origin.
    static std::vector<Vector3> CalculateJumpButtonsPositons(int numPlayers);

    // Called by the jumpers' contact reporters.
    void OnJumperEnteredCollisionWith(Collider2D* jumper, Collider2D* other);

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
    void CreateJumpers();
    void CleanUpJumpers();
    void FreezeJumpers();
    void UnfreezeJumpers();
    void TryPerformJumpForPlayer(int player);
    void PerformJumpForPlayer(int player);
    // Does nothing when `jumper` is no longer (or never was) a living jumper.
    void OnJumperLandedOnPlatform(Collider2D* jumper, Collider2D* platform);
    void KillJumper(Collider2D* jumper);
    bool AreAllJumpersDead() const;
    int PlayerOfJumper(const Collider2D* jumper) const;
    bool IsPlatform(const Collider2D* collider) const;

    void LoopPlatformsIfNeeded();
    void Earn1PointForAllAlivePlayers();
    void BouncePlatformsIfNeeded();
    void CleanUpPlatforms();
    void CreatePlatforms();
    void Place1PlatformUnderJumpersAndTheRestAbove();
    void LoopPlatform(int platform);
    void SetRandomSpeedForPlatform(int platform);
    void StopPlatformsMovement();
    void ResumePlatformsMovement();
    void ResetPlatformsDescentSpeed();
    void AcceleratePlatformsDescent();
};
