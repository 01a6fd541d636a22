/*
 * Forwards an object's sound calls to the shared mixer and remembers the id of its one main voice.
 * One-shots are not remembered, so Stop and OnDestroy leave them playing.
 */
#include "AudioSource.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "AudioSystem.h"

// voice_ is left out on purpose: a copy sharing the id could stop or pause the original's sound.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentBase<AudioSource>(other), clip(other.clip), volume(other.volume), loop(other.loop),
      playOnAwake(other.playOnAwake) {}

AudioMixer& AudioSource::Mixer() const { return engine().Service<AudioSystem>().mixer(); }

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    if (!clip) return;
    AudioMixer& m = Mixer();
    // Ends the previous main voice first, or it would play on with nobody holding its id.
    m.Stop(voice_);
    voice_ = m.Play(clip, volume, loop);
}

void AudioSource::Stop() {
    Mixer().Stop(voice_);
    voice_ = AudioMixer::NO_VOICE;
}

void AudioSource::Pause() { Mixer().Pause(voice_); }
void AudioSource::UnPause() { Mixer().Resume(voice_); }

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (oneShot) Mixer().PlayOneShot(oneShot, volume * volumeScale);
}

bool AudioSource::isPlaying() const {
    return voice_ != AudioMixer::NO_VOICE && object() && Mixer().IsPlaying(voice_) && !Mixer().IsPaused(voice_);
}

void AudioSource::OnDestroy() {
    if (voice_ != AudioMixer::NO_VOICE) Stop();
}
