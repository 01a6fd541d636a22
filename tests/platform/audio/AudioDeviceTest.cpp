/*
 * Checks how an audio device feeds itself from a mixer, what is left when no output can be opened,
 * and how mono samples are laid out for the device. SDL picks its driver from an environment
 * variable, so the device tests set it before they construct the device, and the fixture puts the
 * old value back. The device works on a mixer it is given by reference, so the mixer is declared
 * first and outlives it. The format test needs no device and writes straight into a byte buffer.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <string>
#include <thread>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"

namespace {

int Warnings(const std::string& fragment) {
    int n = 0;
    for (const auto& line : Log::Captured())
        if (line.level == LogLevel::Warning && line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

class AudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        // An unset variable and an empty one are both saved as empty, and TearDown removes the
        // variable in either case.
        savedDriver_ = driver ? driver : "";
        Log::SetEcho(false);
        Log::StartCapture();
        // One test counts every captured line, so leftovers from earlier tests must not remain.
        Log::ClearCaptured();
    }
    void TearDown() override {
        if (savedDriver_.empty()) unsetenv("SDL_AUDIODRIVER");
        else setenv("SDL_AUDIODRIVER", savedDriver_.c_str(), 1);
        Log::StopCapture();
        Log::SetEcho(true);
    }
    std::string savedDriver_;
};

TEST_F(AudioDeviceTest, DummyDriverPullsSamplesFromTheMixer) {
    // SDL's dummy driver takes samples without any sound hardware, so this also works on a machine
    // that has none.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioMixer mixer;
    {
        AudioDevice device(mixer);
        ASSERT_TRUE(device.IsOpen()) << SDL_GetError();
        EXPECT_EQ(Warnings("Audio:"), 0);
        const auto clip = std::make_shared<const AudioClip>("hum", std::vector<float>(4096, 0.1f));
        // The clip loops so that the voice is still there to ask about, however long the output
        // thread takes to start.
        const VoiceId id = mixer.Play(clip, 1.f, true);
        // The output thread advances the voice; the game side reads it through the device's lock.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The output thread starts in its own time, so the position is polled. The five seconds
        // are spent in full only when nothing is ever pulled.
        while (mixer.Position(id) == 0u && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_NE(mixer.Position(id), 0u);
    }
    // Closed again: the mixer is back to plain calls and still works.
    mixer.Play(std::make_shared<const AudioClip>("after", std::vector<float>(2, 0.25f)));
    EXPECT_EQ(mixer.History().back().name, "after");
}

TEST_F(AudioDeviceTest, NoOutputDeviceLeavesOneWarningAndASilentWorkingMixer) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioMixer mixer;
    AudioDevice device(mixer);
    EXPECT_FALSE(device.IsOpen());
    EXPECT_EQ(Warnings("Audio: no output device, sound is silent ("), 1);
    // Counting all captured lines, whatever their level, shows that the warning is the only thing
    // logged.
    EXPECT_EQ(Log::Captured().size(), 1u);

    mixer.PlayOneShot(std::make_shared<const AudioClip>("blip", std::vector<float>(2, 0.25f)));
    float out[2] = {};
    // No output thread is pulling here, so the test mixes by hand to show that the mixer still
    // produces samples.
    mixer.Mix(out, 2);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
}

} // namespace

namespace {

TEST(AudioDeviceFormat, MonoIsCopiedToEveryChannelInTheDeviceFormat) {
    const float mono[] = {0.5f, -1.f, 2.f};
    struct Case {
        SDL_AudioFormat format;
        int channels;
        std::vector<float> want;  // as the device reads them back, one per channel
    };
    // For 16 bits a sample is multiplied by 32767: 0.5 gives 16383.5, rounded to 16384, and -1
    // gives -32767. The 2 is capped at 32767, while the float format passes it through unchanged.
    const Case cases[] = {
        {AUDIO_F32SYS, 1, {0.5f, -1.f, 2.f}},
        {AUDIO_F32SYS, 2, {0.5f, 0.5f, -1.f, -1.f, 2.f, 2.f}},
        {AUDIO_S16SYS, 2, {16384, 16384, -32767, -32767, 32767, 32767}},  // over full scale is capped
        {AUDIO_S16SYS, 6, std::vector<float>(6, 16384)},
    };
    for (const Case& c : cases) {
        // The wanted list holds one value per channel, so 6 values on 2 channels are 3 frames, and
        // 6 values on 6 channels are a single frame that uses only the first mono sample.
        const int frames = static_cast<int>(c.want.size()) / c.channels;
        // Four bytes per value are enough for the larger of the two formats, and four more follow
        // as a guard. The filling makes any stray write visible.
        std::vector<Uint8> bytes(c.want.size() * 4 + 4, 0xAB);
        AudioDevice::WriteFrames(mono, frames, c.format, c.channels, bytes.data());
        const std::size_t size = c.format == AUDIO_F32SYS ? sizeof(float) : sizeof(Sint16);
        for (std::size_t i = 0; i < c.want.size(); ++i) {
            float got = 0.f;
            if (c.format == AUDIO_F32SYS) {
                // Copying the bytes out avoids reading a byte buffer through a pointer of another
                // type.
                std::memcpy(&got, &bytes[i * size], size);
            } else {
                Sint16 s = 0;
                std::memcpy(&s, &bytes[i * size], size);
                got = s;
            }
            EXPECT_EQ(got, c.want[i]) << "channels " << c.channels << " sample " << i;
        }
        // This is the first byte after the last sample, byte 12 for six 16-bit values, and it must
        // still hold the filling.
        EXPECT_EQ(bytes[c.want.size() * size], 0xAB) << "wrote past the end";
    }
}

} // namespace
