#pragma once
// Every game sound goes through here, so the sound switch silences all of them.
#include <vector>

#include "platform/audio/AudioClip.h"

class AudioSource;

class AudioUtils {
public:
    static void PlaySound(AudioSource* source, const AudioClipPtr& clip, float volume = 1);
    static void PlayRandomSound(AudioSource* source, const std::vector<AudioClipPtr>& clips, float volume = 1);
    static void StartLoopingSound(AudioSource* source, const AudioClipPtr& clip);
    // Stops regardless of the sound switch.
    static void StopLooping(AudioSource* source);
};
