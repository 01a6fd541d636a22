#pragma once
// Dodgers: every player has a little human in their own area of a walled field. Bullets fly in from
// the edges, ever faster and more often, half of them aimed at a living human; a tap inside one's own
// area moves one's human there at once. A human hit is out for the round, and every bullet that
// leaves the field gives a point to each human still alive. The round ends when nobody is left.
#include <vector>

#include "framework/GameSameScreenMultiplayerScored.h"
#include "platform/audio/AudioClip.h"

class AudioSource;
class Collider2D;
class Object;

namespace Dodgers {
class Bullet;
} // namespace Dodgers

class GameDodgers : public ComponentBase<GameDodgers, GameSameScreenMultiplayerScored> {
public:
    // ---- scene content
    const Object* prefabHuman = nullptr;       // sprite, kinematic body, collider
    const Object* prefabBullet = nullptr;      // sprite, body without gravity, trigger collider
    const Object* prefabAreaBorder = nullptr;  // sprite of base size 1 x 1
    const Object* fieldBorder = nullptr;       // wall: sprite of base size 1 x 1

    // ---- tunables
    float fieldWidth = 2;
    float fieldHeight = 2.5f;
    float initPauseBtwNewBullets = 0.3f;
    float decreasePauseBtwNewBulletsPerSecBy = 0.01f;
    float initNewAvgBulletSpeed = 1;
    float increaseNewAvgBulletSpeedPerSecBy = 0.01f;
    float newBulletSpeedVariationPlusMinus = 0.2f;
    int maxBullets = 40;
    float probablityForBulletsToTargetPlayers = 0.5f;
    AudioClipPtr audioShot;
    AudioClipPtr audioDeath;

    // ---- state of play (read by tests and the script dump)
    std::vector<Collider2D*> humans;          // one per player; shown = alive
    std::vector<Dodgers::Bullet*> bullets;    // the pool of maxBullets
    Object* topBorder = nullptr;
    Object* bottomBorder = nullptr;
    Object* leftBorder = nullptr;
    Object* rightBorder = nullptr;
    float curPauseBtwNewBullets = 0;
    float timestampLastBulletShown = 0;
    float curNewAvgBulletSpeed = 0;

    int GetOwnerOfAreaAt(Vector3 worldPos) const;
    bool IsHumanAlive(int player) const;
    int NumBulletsShown() const;

    // Called by a bullet's contact reporter.
    void OnBulletEnteredCollisionWith(Dodgers::Bullet* bullet, Collider2D* other);

    void ApplyCurrentGUITheme() override;
    void Update() override;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
    void OnAwake() override;
    void OnNewRoundScheduled() override;
    void OnRoundStarted() override {}
    void OnRoundEnded() override;
    void HandleOnTouchDownEvent(Vector3 tapPos) override;

private:
    void CreateHumans();
    void PutFieldBorders();
    void PutAreaBorders();
    void CreateBullets();
    void PlaceHumansAtDefaultPos();
    void TeleportHumanIfAlive(int player, Vector3 worldPos);
    void SendNewBulletRunning();
    Vector2 GetRandomDirectionForBullet(Vector2 from);
    void UpdateBullets();
    void RewardSurvivorsForDodgingABullet();
    void OnHumanHitByBullet(int player, Dodgers::Bullet* bullet);
    void HideBullet(Dodgers::Bullet* bullet);
    void StopAllBullets();
    int NumHumansAlive() const;
    Vector2 FieldSize() const { return {fieldWidth, fieldHeight}; }
    float Now() const;

    std::vector<Object*> walls_;
    std::vector<Object*> areaBorders_;
    std::vector<int> livingScratch_;  // reused when a bullet picks its target: nothing allocated in play
    AudioSource* audioSource_ = nullptr;
};
