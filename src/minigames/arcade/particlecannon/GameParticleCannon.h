#pragma once
// Particle cannon: a field with walls left and right and open at the top and bottom. A cannon in the
// middle of the bottom edge shoots particles upwards at random angles, ever more often and faster,
// each in one of the six player colours. Every player owns a stretch of one side wall (a gate in
// their colour) and an area of the field; a touch there puts the player's reflector in front of
// their wall at the touched height (a held finger drags it along). A particle that bounces off a
// reflector is a point for its player, three when it has the player's colour. Alone, the player
// guards the right wall's gate: the first particle to reach it explodes and ends the round.
#include <memory>
#include <vector>

#include "framework/GameSameScreenMultiplayerScored.h"
#include "minigames/common/ReflectorFingers.h"
#include "platform/audio/AudioClip.h"

class Collider2D;
class Object;
class Sprite;
class SpriteRenderer;

namespace ParticleCannon {
class Particle;
}

class GameParticleCannon : public ComponentBase<GameParticleCannon, GameSameScreenMultiplayerScored> {
public:
    const Object* prefabParticle = nullptr;     // sprite, dynamic body, circle collider, Particle
    const Object* prefabReflector = nullptr;    // sprite, kinematic body, collider
    const Object* prefabGate = nullptr;         // sprite and collider of base size 1 x 1
    const Object* prefabAreaBorder = nullptr;   // sprite of base size 1 x 1
    const Object* prefabFieldBorder = nullptr;  // side wall: sprite and box collider of base size 1 x 1
    std::vector<ParticleCannon::Particle*> particles;  // the pool, maxParticles of them
    std::vector<Collider2D*> reflectors;               // one per player
    std::vector<Collider2D*> gates;                    // one per player
    float fieldWidth = 2;
    float fieldHeight = 2.5f;
    float initialParticleSpeed = 1;
    float increaseParticleSpeedByPerSec = 0.01f;
    float particleSpeed = 0;
    float initialPauseBtwParticles = 1;
    float decreasePauseBtwParticlesByPerSec = 0.01f;
    float minPauseBtwParticles = 0.3f;
    float pauseBtwParticles = 0;
    float timestampLastParticleSent = 0;
    int maxParticles = 10;
    bool glueReflectorsToSides = true;
    float distanceOfReflectorFromBorder = 0.1f;
    float squareScale = 1.5f;
    float gateThickness = 0.2f;
    AudioClipPtr audioBounce;
    AudioClipPtr audioShot;
    AudioClipPtr audioExplosion;
    std::vector<std::shared_ptr<const Sprite>> particleSpritePool;  // may be empty
    const Object* prefabExplosion = nullptr;                         // sprite
    SpriteRenderer* explosion = nullptr;                             // the one on screen, if any

    // Player whose area holds `worldPos`, or -1 (outside the field, outside every band, a bad count).
    int GetOwnerOfAreaAt(Vector3 worldPos) const;
    bool IsOutsideField(Vector3 worldPos) const;
    int GetOwnerOfAreaOn1PlayerFieldAt(Vector3 worldPos) const;
    int GetOwnerOfAreaOn2PlayersFieldAt(Vector3 worldPos) const;
    int GetOwnerOfAreaOn3PlayersFieldAt(Vector3 worldPos) const;
    int GetOwnerOfAreaOn4PlayersFieldAt(Vector3 worldPos) const;
    int GetOwnerOfAreaOn5PlayersFieldAt(Vector3 worldPos) const;
    int GetOwnerOfAreaOn6PlayersFieldAt(Vector3 worldPos) const;

    // Called by the particles.
    void OnParticleEnteredCollisionWith(ParticleCannon::Particle* particle, Collider2D* otherCollider);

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
    void CreateGates();
    void PutFieldBorders();
    void SetUpFieldFor1Player();
    void SetUpFieldFor2Players();
    void SetUpFieldFor3Players();
    void SetUpFieldFor4Players();
    void SetUpFieldFor5Players();
    void SetUpFieldFor6Players();
    void PlaceGate(int player, Vector2 position);
    void AddAreaLine(Vector2 position, bool vertical, float length);
    void CreateReflectors();
    void CreateParticles();
    void HideAllParticles();
    void HideAllReflectors();
    void PlaceReflectorOfPlayerAt(int player, Vector3 worldPos);
    void UpdateParticlesFrequency();
    void UpdateNewParticleSpeed();
    void HideParticlesOutside();
    void RegularlySendNewParticles();
    void SendNewParticle();
    ParticleCannon::Particle* GetNextAvailableParticle();
    int GetOwnerOfReflector(const Collider2D* collider) const;
    int GetOwnerOfGate(const Collider2D* collider) const;
    void OnParticleEnteredGateOfPlayer(ParticleCannon::Particle* particle, int ownerOfGate);
    void ExplodeParticle(ParticleCannon::Particle* particle);
    void FreezeParticles();
    void DestroyExplosion();
    void PlaySound(const AudioClipPtr& clip);
    bool IsParticleInPlay(const ParticleCannon::Particle* particle) const;

    std::vector<Object*> walls_;
    std::vector<Object*> areaLines_;
    ReflectorFingers fingers_;
};
