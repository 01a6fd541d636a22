/*
 * Makes the shared sounds in code, fetches the icons, and puts both on a component built under the
 * name "Assets". The builder is handed to Resources::Register during static initialisation;
 * Instance looks the component up by the same name, so the two strings must stay equal.
 * DeclareSettings lists the fields that the builder fills, so a new field belongs in both places.
 */
#include "Assets.h"

#include <array>
#include <string>

#include "platform/assets/SpriteCache.h"
#include "platform/audio/ClipSynth.h"

namespace {
constexpr float kIconPixels = 128;

std::shared_ptr<const Sprite> Icon(const std::string& file) {
    return SpriteCache::Svg("ui/" + file, {1, 1}, kIconPixels);
}

// Each player has a pitch of their own (a pentatonic row, so any two players sound well together)
// and two variants: a quick rise and a rise with a bounce back.
std::vector<PlayerSuccessSound> PlayerSounds() {
    const std::array<float, 6> pitches{523.25f, 587.33f, 659.25f, 783.99f, 880.f, 1046.5f};
    std::vector<PlayerSuccessSound> sounds;
    // Index p is the player, while clip names count from 1: index 0 gives success_p1_a and
    // success_p1_b.
    for (size_t p = 0; p < pitches.size(); ++p) {
        const float f = pitches[p];
        PlayerSuccessSound s;
        s.variants.push_back(ClipSynth::SuccessBlip("success_p" + std::to_string(p + 1) + "_a", f));
        // The bounce goes up by half the base pitch and falls back to a quarter above it: 523.25
        // Hz is followed by about 784.9 and 654.1.
        const ToneDef notes[] = {
            {.wave = Waveform::Triangle, .frequency = f, .duration = 0.06f, .volume = 0.45f},
            {.wave = Waveform::Triangle, .frequency = f * 1.5f, .duration = 0.06f, .volume = 0.45f},
            {.wave = Waveform::Sine, .frequency = f * 1.25f, .duration = 0.09f, .volume = 0.4f},
        };
        s.variants.push_back(ClipSynth::Sequence("success_p" + std::to_string(p + 1) + "_b", notes));
        sounds.push_back(std::move(s));
    }
    return sounds;
}

const bool registered = Resources::Register("Assets", [](Object& root) {
    Assets& a = root.AddComponent<Assets>();
    a.audioPlayerSuccess = PlayerSounds();
    a.audioPlayerFail = ClipSynth::FailBuzz("fail");
    a.audioNewRound = ClipSynth::Jingle("new_round", JingleDirection::Rising, 392.f, 3);
    {
        const ToneDef go[] = {
            {.wave = Waveform::Square, .frequency = 523.25f, .duration = 0.08f, .volume = 0.25f},
            {.wave = Waveform::Square, .frequency = 1046.5f, .duration = 0.16f, .volume = 0.25f},
        };
        a.audioRoundStart = ClipSynth::Sequence("round_start", go, 0.03f);
    }
    a.audioRoundEnd = ClipSynth::Jingle("round_end", JingleDirection::Falling, 392.f, 4);
    a.sprScoreForVictory = Icon("score_for_victory.svg");
    a.sprHighscore = Icon("highscore.svg");
    // The icons are appended, so the list has to start empty for file i to land at index i, the
    // RoundDuration it belongs to.
    a.sprRoundDuration.clear();
    for (int i = 0; i < 6; ++i) a.sprRoundDuration.push_back(Icon("round_duration_" + std::to_string(i) + ".svg"));
    for (int i = 0; i < 5; ++i) a.sprPlayerTypes[static_cast<size_t>(i)] = Icon("player_type_" + std::to_string(i) + ".svg");
});
} // namespace

// The template builder assigns the player type icons by index and does not grow the list, so the
// five slots must exist first.
Assets::Assets() : sprPlayerTypes(5) {}

Assets* Assets::Instance() { return GetSingletonPrefabComponent<Assets>("Assets"); }

void Assets::DeclareSettings(SettingsDeclaration& d) {
    d.Field("audioPlayerSuccess", audioPlayerSuccess);
    d.Field("audioPlayerFail", audioPlayerFail);
    d.Field("audioNewRound", audioNewRound);
    d.Field("audioRoundStart", audioRoundStart);
    d.Field("audioRoundEnd", audioRoundEnd);
    d.Field("sprScoreForVictory", sprScoreForVictory);
    d.Field("sprHighscore", sprHighscore);
    d.Field("sprRoundDuration", sprRoundDuration);
    d.Field("sprPlayerTypes", sprPlayerTypes);
}
