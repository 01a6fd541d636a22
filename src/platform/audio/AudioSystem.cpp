/*
 * Owns the mixer and the optional output device that pulls samples from it. While no device is
 * open, EndFrame mixes into a scratch buffer and drops the result, so voices still advance.
 */
#include "AudioSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"

AudioSystem::AudioSystem(Engine& engine) : engine_(engine), scratch_(AudioClip::SAMPLE_RATE / 4) {}

AudioSystem::~AudioSystem() {
    device_.reset();  // the device's callback must stop before the mixer goes
}

void AudioSystem::OpenDevice() {
    if (!device_) device_ = std::make_unique<AudioDevice>(mixer_);
}

void AudioSystem::EndFrame() {
    if (hasDevice()) return;
    pendingFrames_ += static_cast<double>(engine_.time().deltaTime) * AudioClip::SAMPLE_RATE;
    int frames = static_cast<int>(pendingFrames_);
    // Keeps the fraction: 445.41 frames mix 445 and carry 0.41 over.
    pendingFrames_ -= frames;
    while (frames > 0) {
        const int n = std::min(frames, static_cast<int>(scratch_.size()));
        mixer_.Mix(scratch_.data(), n);
        frames -= n;
    }
}
