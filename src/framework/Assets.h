#pragma once
// The sounds and icons every scene shares, defined once in the "Assets" template.
#include <memory>
#include <vector>

#include "PlayerSuccessSound.h"
#include "SingletonPrefab.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Sprite.h"

class Assets : public ComponentBase<Assets, SingletonPrefab> {
public:
    Assets();

    std::vector<PlayerSuccessSound> audioPlayerSuccess;
    AudioClipPtr audioPlayerFail;
    AudioClipPtr audioNewRound;
    AudioClipPtr audioRoundStart;
    AudioClipPtr audioRoundEnd;
    std::shared_ptr<const Sprite> sprScoreForVictory;
    std::shared_ptr<const Sprite> sprHighscore;
    std::vector<std::shared_ptr<const Sprite>> sprRoundDuration;  // index = RoundDuration 0..5
    std::vector<std::shared_ptr<const Sprite>> sprPlayerTypes;    // index = PlayerType 0..4

    static Assets* Instance();

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
};
