#include "AudioDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/core/Log.h"

namespace {

constexpr Uint16 BUFFER_FRAMES = 1024;  // about 23 ms: short enough for taps to feel immediate

void WarnSilent() {
    Log::Warning(std::string("Audio: no output device, sound is silent (") + SDL_GetError() + ")");
}

} // namespace

AudioDevice::AudioDevice(AudioMixer& mixer) : mixer_(&mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        WarnSilent();
        return;
    }
    subsystemStarted_ = true;
    // First let SDL pick the cheapest format; only float and 16-bit are written here, so anything
    // else is reopened with SDL converting from float.
    if (Open(SDL_AUDIO_ALLOW_FORMAT_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) && obtained_.format != AUDIO_F32SYS &&
        obtained_.format != AUDIO_S16SYS) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
        Open(SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    }
    if (!IsOpen()) {
        WarnSilent();
        return;
    }
    mono_.assign(obtained_.samples > 0 ? obtained_.samples : BUFFER_FRAMES, 0.f);
    mixer_->SetLock(this);
    SDL_PauseAudioDevice(device_, 0);
}

AudioDevice::~AudioDevice() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // waits for a running callback to return
        mixer_->SetLock(nullptr);
    }
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::Open(int allowedChanges) {
    SDL_AudioSpec want{};
    want.freq = AudioClip::SAMPLE_RATE;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = BUFFER_FRAMES;
    want.callback = &AudioDevice::Callback;
    want.userdata = this;
    // The rate is never left to the device: SDL resamples, and the mixer stays at one rate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &obtained_, allowedChanges);
    if (device_ != 0 && obtained_.channels == 0) obtained_.channels = 1;
    return device_ != 0;
}

void AudioDevice::Lock() { SDL_LockAudioDevice(device_); }

void AudioDevice::Unlock() { SDL_UnlockAudioDevice(device_); }

void AudioDevice::Callback(void* self, Uint8* stream, int bytes) { static_cast<AudioDevice*>(self)->Fill(stream, bytes); }

void AudioDevice::WriteFrames(const float* mono, int frames, SDL_AudioFormat format, int channels, Uint8* out) {
    for (int i = 0; i < frames; ++i) {
        if (format == AUDIO_F32SYS) {
            for (int c = 0; c < channels; ++c, out += sizeof(float)) std::memcpy(out, &mono[i], sizeof(float));
        } else {
            const auto s = static_cast<Sint16>(std::lround(std::clamp(mono[i], -1.f, 1.f) * 32767.f));
            for (int c = 0; c < channels; ++c, out += sizeof s) std::memcpy(out, &s, sizeof s);
        }
    }
}

void AudioDevice::Fill(Uint8* stream, int bytes) {
    const int frameBytes = SDL_AUDIO_BITSIZE(obtained_.format) / 8 * obtained_.channels;
    const int frames = bytes / frameBytes;
    const int chunk = static_cast<int>(mono_.size());
    for (int start = 0; start < frames; start += chunk) {
        const int n = std::min(chunk, frames - start);
        mixer_->Mix(mono_.data(), n);
        WriteFrames(mono_.data(), n, obtained_.format, obtained_.channels, stream + static_cast<std::ptrdiff_t>(start) * frameBytes);
    }
    // A partial frame at the end (never seen in practice) is silence rather than garbage.
    const int written = frames * frameBytes;
    if (written < bytes) std::memset(stream + written, 0, static_cast<std::size_t>(bytes - written));
}
