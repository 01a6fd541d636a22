#pragma once
// The program's sound: one mixer for the whole run (so music and sounds outlive scene changes) and,
// when the backend opens one, the output device. With no device the mixer is still advanced by the
// frame time, so clips end and positions move exactly as they would with sound.
#include <memory>
#include <vector>

#include "platform/core/EngineService.h"
#include "AudioDevice.h"
#include "AudioMixer.h"

class Engine;

class AudioSystem : public EngineService {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    AudioMixer& mixer() { return mixer_; }
    // Opens the sound card (windowed runs). Without one, a warning and silent play.
    void OpenDevice();
    bool hasDevice() const { return device_ && device_->IsOpen(); }

    void EndFrame() override;

private:
    Engine& engine_;
    AudioMixer mixer_;
    std::unique_ptr<AudioDevice> device_;
    std::vector<float> scratch_;
    double pendingFrames_ = 0;
};
