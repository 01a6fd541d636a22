#pragma once
// Hunt: birds in the players' colours cross a walled field, coming ever faster and more often. Every
// player has a hunter in their own area of the field; a tap inside that area fires the player's one
// bullet from the hunter toward the tap, and it flies anywhere across the field. A bird of the
// shooter's colour scores 3, any other bird 1. Alone, the round lasts one turn of the timer bar.
#include <vector>

#include "framework/GameSameScreenMultiplayerScored.h"
#include "platform/audio/AudioClip.h"

class AudioSource;
class Collider2D;
class Object;
class SpriteRenderer;

namespace Hunt {
class Bird;
class Bullet;
} // namespace Hunt

class GameHunt : public ComponentBase<GameHunt, GameSameScreenMultiplayerScored> {
public:
    // ---- scene content
    const Object* prefabHunter = nullptr;      // sprite
    const Object* prefabBullet = nullptr;      // sprite, dynamic body without gravity, collider
    const Object* prefabBird = nullptr;        // sprite, kinematic body, collider
    const Object* prefabAreaBorder = nullptr;  // sprite of base size 1 x 1
    const Object* fieldBorder = nullptr;       // wall: sprite and collider of base size 1 x 1
    SpriteRenderer* turnProgressBar = nullptr;
    SpriteRenderer* turnProgressBarBg = nullptr;  // the track behind the bar; optional

    // ---- tunables
    float fieldWidth = 2;
    float fieldHeight = 2.5f;
    float hunterDistFromBorder = 0.1f;
    float bulletSpeed = 2;
    float initPauseBtwNewBirds = 0.3f;
    float decreasePauseBtwNewBirdsPerSecBy = 0.01f;
    float initNewAvgBirdSpeed = 1;
    float increaseNewAvgBirdSpeedPerSecBy = 0.01f;
    float newBirdSpeedVariationPlusMinus = 0.2f;
    int maxBirds = 15;
    int scoreForShootingSameColorBird = 3;
    int scoreForShootingWrongColorBird = 1;
    float turnDurationLimitSec = 2;
    AudioClipPtr audioShot;
    AudioClipPtr audioBirdHit;

    // ---- state of play (read by tests and the script dump)
    std::vector<SpriteRenderer*> hunters;    // one per player
    std::vector<Hunt::Bullet*> bullets;      // one per player
    std::vector<Hunt::Bird*> birds;          // the pool of maxBirds
    Object* topBorder = nullptr;
    Object* bottomBorder = nullptr;
    Object* leftBorder = nullptr;
    Object* rightBorder = nullptr;
    float curPauseBtwNewBirds = 0;
    float timestampLastBirdShown = 0;
    int nextBirdOwner = 0;
    float curNewAvgBirdSpeed = 0;
    float turnProgressBarXScaleAtTurnStart = 1;
    float timestampTurnStarted = 0;

    // Player whose area holds the world point, or -1.
    int GetOwnerOfAreaAt(Vector3 worldPos) const;
    bool IsBulletInFlight(int player) const;
    int NumBirdsShown() const;

    // Called by a bullet's contact reporter.
    void OnBulletEnteredCollisionWith(Hunt::Bullet* bullet, Collider2D* other);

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
    void CreateField();
    void CreateHunters();
    void PutFieldBorders();
    void PutAreaBorders();
    void CreateBullets();
    void CreateBirds();
    void ShootBulletAt(int player, Vector2 target);
    void HideBullet(Hunt::Bullet* bullet);
    void HideAllBullets();
    void StopAllBullets();
    bool IsWall(const Collider2D* collider) const;
    int IndexOfBullet(const Hunt::Bullet* bullet) const;
    void OnBirdShotByBullet(Hunt::Bird* bird, int shooter);
    void HideAllBirds();
    void UpdateBirdSchedule();
    void SendNewBirdRunning();
    void PlaceBirdAtRandomPointOnFieldPerimeter(Hunt::Bird& bird);
    void UpdateBirds();
    void Update1PlayerTurnTimer();
    void ShowTurnBar(bool shown);
    Vector2 FieldSize() const { return {fieldWidth, fieldHeight}; }
    float Now() const;

    std::vector<Object*> walls_;
    std::vector<Object*> areaBorders_;
    AudioSource* audioSource_ = nullptr;
};
