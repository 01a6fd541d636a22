#pragma once
// Chameleons: every player has a chameleon near the edge of a walled field, slowly turning on the
// spot, and insects in the players' colours fly across it, ever faster and more often. A tap shoots
// the tongue of the chameleon nearest to it straight out the way it faces; an insect the tongue
// touches sticks to it and is eaten when it reaches a chameleon's mouth: 3 points in the eater's
// colour, 1 otherwise. Every shot weakens the tongue until it rests. Alone, the round lasts one
// turn of the timer bar.
#include <vector>

#include "framework/GameSameScreenMultiplayerScored.h"
#include "platform/audio/AudioClip.h"

class AudioSource;
class Collider2D;
class Object;
class SpriteRenderer;

namespace Chameleons {
class Insect;
} // namespace Chameleons

class GameChameleons : public ComponentBase<GameChameleons, GameSameScreenMultiplayerScored> {
public:
    struct Tongue {
        std::vector<SpriteRenderer*> sections;  // children of the chameleon; the last one is the tip
        bool isInsideMouth = true;
        float fullyStretchedDistBtwSections = 0;  // the tongue's strength
    };

    // ---- scene content
    const Object* prefabChameleon = nullptr;      // sprite facing +x, collider
    const Object* prefabTongueSection = nullptr;  // sprite, collider
    const Object* prefabInsect = nullptr;         // sprite facing +x, kinematic body, trigger collider
    const Object* prefabReachLine = nullptr;      // optional: sprite of base size 1 x 1
    const Object* fieldBorder = nullptr;          // wall: sprite of base size 1 x 1
    SpriteRenderer* turnProgressBar = nullptr;
    SpriteRenderer* turnProgressBarBg = nullptr;  // the track behind the bar; optional

    // ---- tunables
    int numSectionsInTongue = 6;
    float maxFullyStretchedDistBtwTongueSections = 0.6f;
    float minFullyStretchedDistBtwTongueSections = 0.2f;
    float restoreTongueStrengthPerSec = 0.1f;
    float tongueThrustCost = 0.2f;
    float chameleonRotationAngleSpeedPerSec = 10;
    float tongueRetractionSpeedPerSec = 1;
    float fieldWidth = 2;
    float fieldHeight = 2.5f;
    float chameleonDistFromBorder = 0.1f;
    float initPauseBtwNewInsects = 0.3f;
    float decreasePauseBtwNewInsectsPerSecBy = 0.01f;
    float initNewAvgInsectSpeed = 1;
    float increaseNewAvgInsectSpeedPerSecBy = 0.01f;
    float newInsectSpeedVariationPlusMinus = 0.2f;
    float changeDirectionOfInsectsEverySec = 1;
    float insectMaxSingleDistortionAngle = 100;
    int maxInsects = 15;
    int scoreForEatingSameColorInsect = 3;
    int scoreForEatingWrongColorInsect = 1;
    float turnDurationLimitSec = 2;
    AudioClipPtr audioTongueThrust;
    AudioClipPtr audioInsectGlued;

    // ---- state of play (read by tests and the script dump)
    std::vector<SpriteRenderer*> chameleons;  // one per player
    std::vector<Tongue> tongues;              // one per player
    std::vector<Chameleons::Insect*> insects; // the pool of maxInsects
    float curPauseBtwNewInsects = 0;
    float timestampLastInsectShown = 0;
    int nextInsectOwner = 0;
    float curNewAvgInsectSpeed = 0;
    float timestampDirectionOfInsectsChanged = 0;
    float turnProgressBarXScaleAtTurnStart = 1;
    float timestampTurnStarted = 0;

    // The player whose chameleon is nearest to the world point (ties: the lower index).
    int NearestChameleonTo(Vector2 worldPos) const;
    // How far player's tongue reaches when shot now.
    float TongueReach(int player) const;
    Vector2 ChameleonPosition(int player) const;
    // Degrees from +x to the way player's chameleon faces.
    float ChameleonFacing(int player) const;
    int NumInsectsShown() const;

    // Called by an insect's contact reporter.
    void OnInsectEnteredCollisionWith(Chameleons::Insect* insect, Collider2D* other);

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
    void CorrectTongueStrengths();
    void PutFieldBorders();
    void CreateChameleons();
    void CreateTongues();
    void CreateInsects();
    void ResetChameleonRotation(int player);
    void PutTongueInsideMouth(int player);
    void ThrustTongueForChameleon(int player);
    void UpdateChameleon(int player);
    void UpdateChameleonTongueRetraction(int player);
    void ShowSectionInsideField(Object& section);
    void UpdateReachLine(int player);
    float DistanceToWallAhead(int player) const;
    void EatInsectsLeftOnTongue(int player);
    int PlayerWithSection(const Object* section) const;
    bool IsChameleonOf(int player, const Collider2D* collider) const;
    bool TouchesChameleon(const Chameleons::Insect& insect, int player);
    void GlueInsectToTongueSection(Chameleons::Insect& insect, SpriteRenderer* section);
    void EatInsectByChameleon(Chameleons::Insect& insect, int player);
    void HideInsect(Chameleons::Insect& insect);
    void HideAllInsects();
    void UpdateInsectSchedule();
    void SendNewInsectFlying();
    void UpdateInsects();
    void ChangeDirectionOfInsects();
    void Update1PlayerTurnTimer();
    void ShowTurnBar(bool shown);
    Vector2 FieldSize() const { return {fieldWidth, fieldHeight}; }
    float Now() const;

    std::vector<Object*> walls_;
    std::vector<Object*> reachLines_;  // one per player, or none
    AudioSource* audioSource_ = nullptr;
};
