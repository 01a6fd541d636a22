#pragma once
// Smasher: insects in all six colours run across an open field, ever faster and more often, and the
// players smash them with their fingers. A smashed insect gives its colour's player a point, whoever
// smashed it, and leaves a corpse that fades; insects of colours nobody plays are decoys. Alone, a
// smashed decoy or an insect of the player's colour that gets away ends the round.
#include <vector>

#include "framework/GameSameScreenMultiplayerScored.h"
#include "platform/audio/AudioClip.h"

class AudioSource;
class Object;
class SpriteRenderer;

namespace Smasher {
class Insect;
} // namespace Smasher

class GameSmasher : public ComponentBase<GameSmasher, GameSameScreenMultiplayerScored> {
public:
    // ---- scene content
    const Object* prefabInsect = nullptr;  // sprite, kinematic body, collider (what a tap finds)
    const Object* prefabCorpse = nullptr;  // sprite

    // ---- tunables
    int maxInsects = 15;
    int maxCorpses = 30;
    float fieldWidth = 3;
    float fieldHeight = 4;
    float initPauseBtwNewInsects = 0.3f;
    float decreasePauseBtwNewInsectsPerSecBy = 0.002f;
    float minPauseBtwNewInsects = 0.2f;
    float initNewAvgInsectSpeed = 1;
    float increaseNewAvgInsectSpeedPerSecBy = 0.01f;
    float newInsectSpeedVariationPlusMinus = 0.2f;
    float corpseDecayDurationSec = 20;
    AudioClipPtr audioSmash;
    AudioClipPtr audioRoundLost;  // alone: a decoy smashed or an own insect escaped

    // ---- state of play (read by tests and the script dump)
    std::vector<Smasher::Insect*> insects;
    std::vector<SpriteRenderer*> corpses;
    std::vector<float> timestampsCorpsesShown;
    int nextCorpseToShowIndex = 0;
    float curPauseBtwNewInsects = 0;
    float timestampLastInsectShown = 0;
    float curNewAvgInsectSpeed = 0;
    int nextInsectOwner = 0;

    int NumInsectsShown() const;
    void SmashInsect(Smasher::Insect& insect);

    void Update() override;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
    void OnAwake() override;
    void OnNewRoundScheduled() override;
    // Insects stand still and corpses stop fading once the round is over: both change only while it runs.
    void OnRoundStarted() override {}
    void OnRoundEnded() override {}
    void HandleOnTouchDownEvent(Vector3 tapPos) override;

private:
    void CreateInsects();
    void CreateCorpses();
    void HideAll();
    void SendNewInsectRunning();
    void UpdateInsects();
    void UpdateCorpses();
    void ShowCorpseForPlayerAt(int player, Vector3 position, float rotationDeg);
    void EndLonePlayersRound();
    Vector2 FieldSize() const { return {fieldWidth, fieldHeight}; }
    float Now() const;

    float corpseAlpha_ = 1;
    bool smashingUnderOneFinger_ = false;
    bool decoySmashed_ = false;  // alone: the round ends once the finger's insects are all smashed
    AudioSource* audioSource_ = nullptr;
};
