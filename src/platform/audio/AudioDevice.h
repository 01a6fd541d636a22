#pragma once
// Plays an AudioMixer through SDL's audio output. SDL's audio thread calls the mixer; while the
// device is open it installs itself as the mixer's lock, so the game calls the mixer as usual.
// Without an output device (a server, CI) the constructor logs one warning and the device stays
// closed: the mixer keeps working, nothing is heard. The mixer must outlive the device.
#include <SDL.h>

#include <vector>

#include "AudioLock.h"
#include "AudioMixer.h"

class AudioDevice : public AudioLock {
public:
    explicit AudioDevice(AudioMixer& mixer);
    ~AudioDevice() override;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool IsOpen() const { return device_ != 0; }
    int Channels() const { return obtained_.channels; }
    SDL_AudioFormat Format() const { return obtained_.format; }

    void Lock() override;
    void Unlock() override;

    // Writes mono samples as `frames` interleaved frames of the device format (AUDIO_F32SYS or
    // AUDIO_S16SYS), the same sample on every channel.
    static void WriteFrames(const float* mono, int frames, SDL_AudioFormat format, int channels, Uint8* out);

private:
    bool Open(int allowedChanges);
    static void Callback(void* self, Uint8* stream, int bytes);
    void Fill(Uint8* stream, int bytes);

    AudioMixer* mixer_;
    bool subsystemStarted_ = false;
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec obtained_{};
    std::vector<float> mono_;  // one callback's worth of mixed samples, sized when opening
};
