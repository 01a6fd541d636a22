#pragma once
// An audio emitter on a scene object: one main voice (Play/Stop/Pause/UnPause, optionally looping)
// and any number of overlapping one-shots. The main voice stops when the object is destroyed;
// one-shots already started play to their end.
#include "platform/core/Component.h"
#include "AudioClip.h"
#include "AudioMixer.h"

class AudioSource : public ComponentBase<AudioSource> {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);

    AudioClipPtr clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
    bool isPlaying() const;

    void Awake() override;
    void OnDestroy() override;

private:
    AudioMixer& Mixer() const;
    VoiceId voice_ = AudioMixer::NO_VOICE;
};
