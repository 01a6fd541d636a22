/*
 * Starts sounds on the caller's AudioSource only while the sound switch is on, and ignores a null
 * source. One-shots leave the source's own clip and loop flag alone, while a loop sets both and
 * StopLooping clears just the flag.
 */
#include "AudioUtils.h"

#include "MyAudioSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"

void AudioUtils::PlaySound(AudioSource* source, const AudioClipPtr& clip, float volume) {
    if (!source || !clip || !MyAudioSettings::IsSoundOn()) return;
    source->PlayOneShot(clip, volume);
}

void AudioUtils::PlayRandomSound(AudioSource* source, const std::vector<AudioClipPtr>& clips, float volume) {
    if (!source || clips.empty() || !MyAudioSettings::IsSoundOn()) return;
    source->PlayOneShot(clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))], volume);
}

void AudioUtils::StartLoopingSound(AudioSource* source, const AudioClipPtr& clip) {
    // With sound off the source is not touched, so the caller must ask again once sound is back
    // on.
    if (!source || !MyAudioSettings::IsSoundOn()) return;
    source->clip = clip;
    source->loop = true;
    source->Play();
}

void AudioUtils::StopLooping(AudioSource* source) {
    if (!source) return;
    source->loop = false;
    source->Stop();
}
