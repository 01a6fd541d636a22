#pragma once
// A software mixer, independent of any output device and fully deterministic: a fixed pool of
// voices plus one music voice, summed into a mono buffer at AudioClip::SAMPLE_RATE.
//
// Threads: Mix is meant for the output thread and never allocates or frees; every other call is for
// the game's thread and takes the AudioLock given by SetLock (the output device installs itself).
// A voice that finishes inside Mix keeps its clip reference until its slot is reused, so the output
// thread never drops the last reference to a clip.
#include <cstdint>
#include <optional>
#include <vector>

#include "AudioClip.h"
#include "AudioLock.h"
#include "PlayedClip.h"

using VoiceId = std::uint32_t;

class AudioMixer {
public:
    static constexpr VoiceId NO_VOICE = 0;
    static constexpr int VOICE_COUNT = 32;
    static constexpr std::size_t HISTORY_CAPACITY = 256;
    // Sums below this level pass unchanged; above it they bend smoothly towards full scale.
    static constexpr float SOFT_CLIP_KNEE = 0.8f;

    AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Plays the clip once; one-shots overlap freely. When every voice is busy, the oldest one-shot
    // gives up its voice. NO_VOICE when the clip is null or only held voices remain.
    VoiceId PlayOneShot(AudioClipPtr clip, float volume = 1.f);
    // A held voice (an emitter's own clip): never taken over by another start, freed when it ends
    // (not looping) or is stopped.
    VoiceId Play(AudioClipPtr clip, float volume = 1.f, bool loop = false);
    void Stop(VoiceId id);
    void Pause(VoiceId id);
    void Resume(VoiceId id);
    void SetVolume(VoiceId id, float volume);
    // True while the voice has samples left to play and is not paused.
    bool IsPlaying(VoiceId id) const;
    bool IsPaused(VoiceId id) const;
    // Frames of the clip already played; empty once the voice is gone.
    std::optional<std::size_t> Position(VoiceId id) const;
    int VoicesInUse() const;

    void PlayMusic(AudioClipPtr clip, float volume = 1.f, bool loop = true);
    void StopMusic();  // forgets the music clip
    void PauseMusic();
    void ResumeMusic();
    void SetMusicVolume(float volume);
    bool IsMusicPlaying() const;
    AudioClipPtr MusicClip() const;     // stays set after the music has played to its end
    std::size_t MusicPosition() const;  // in frames

    void SetMasterVolume(float volume);
    float MasterVolume() const;

    // Writes `frames` mono samples to `out` and advances every playing voice.
    void Mix(float* out, int frames);

    // Every start of a clip, oldest first, the last HISTORY_CAPACITY of them. PlayCount counts all
    // starts ever made; PlayedSince(c) gives the starts after the moment PlayCount() returned c.
    std::uint64_t PlayCount() const;
    std::vector<PlayedClip> PlayedSince(std::uint64_t counter) const;
    std::vector<PlayedClip> History() const;
    void ClearHistory();

    // Not while another thread is mixing. The lock must outlive its use here (or be reset to null).
    void SetLock(AudioLock* lock) { lock_ = lock; }

private:
    struct Voice {
        AudioClipPtr clip;
        VoiceId id = NO_VOICE;
        bool active = false;
        bool oneShot = false;
        bool loop = false;
        bool paused = false;
        float volume = 1.f;
        std::size_t position = 0;
        std::uint64_t serial = 0;  // start order, to find the oldest one-shot
    };

    VoiceId Start(AudioClipPtr clip, float volume, bool loop, bool oneShot);
    Voice* SlotForNewVoice();
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    void Record(const AudioClip& clip, float volume, bool loop);
    std::vector<PlayedClip> RetainedFrom(std::uint64_t first) const;
    static bool MixVoice(Voice& voice, float* out, int frames);

    Voice voices_[VOICE_COUNT];
    Voice music_;
    float masterVolume_ = 1.f;
    VoiceId lastId_ = NO_VOICE;
    std::uint64_t startSerial_ = 0;

    std::vector<PlayedClip> history_;  // ring buffer indexed by start number
    std::uint64_t playCount_ = 0;
    std::uint64_t historyStart_ = 0;  // starts before this one were cleared

    AudioLock* lock_ = nullptr;
};
