/*
 * Drives the mixer by hand: a test starts clips, pulls a few frames and compares them with sums
 * worked out beforehand. No device or thread takes part, so positions move only by the frames a
 * test mixes, and each expected number follows from the clips, their volumes and the frames pulled
 * so far. Voices are addressed by the id that starting them returned, and music runs beside them
 * outside their pool. Starts are also recorded in a bounded history, which several tests read
 * back.
 */
#include <gtest/gtest.h>

#include "support/QuietLog.h"

#include <cmath>
#include <limits>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"

namespace {

AudioClipPtr Clip(std::string name, std::vector<float> samples) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples));
}

// With a constant clip the expected output is simply level times volume, wherever the clip has got
// to.
AudioClipPtr Constant(std::string name, float value, std::size_t frames) {
    return Clip(std::move(name), std::vector<float>(frames, value));
}

std::vector<float> Mixed(AudioMixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames), -7.f);  // Mix must overwrite, not add
    mixer.Mix(out.data(), frames);
    return out;
}

void ExpectSamples(const std::vector<float>& got, const std::vector<float>& want) {
    // Stopping at a size mismatch keeps the loop from reading past the end of the shorter list.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6f) << "sample " << i;
}

class AudioMixerTest : public ::testing::Test {
protected:
    QuietLog quiet_;
    AudioMixer mixer;
};

TEST_F(AudioMixerTest, OverlappingOneShotsAreSummedAndFreedWhenDone) {
    const VoiceId a = mixer.PlayOneShot(Constant("a", 0.2f, 4));
    const VoiceId b = mixer.PlayOneShot(Constant("b", 0.3f, 8), 0.5f);
    ASSERT_NE(a, AudioMixer::NO_VOICE);
    ASSERT_NE(b, a);

    // The first clip gives 0.2 for 4 frames and the second 0.3 * 0.5 = 0.15 for 8. Together that
    // is 0.35 for four frames, then 0.15 alone.
    ExpectSamples(Mixed(mixer, 6), {0.35f, 0.35f, 0.35f, 0.35f, 0.15f, 0.15f});
    EXPECT_FALSE(mixer.IsPlaying(a));
    EXPECT_TRUE(mixer.IsPlaying(b));

    // b runs out exactly at the end of this buffer and must not linger one buffer longer.
    ExpectSamples(Mixed(mixer, 2), {0.15f, 0.15f});
    EXPECT_FALSE(mixer.IsPlaying(b));
    EXPECT_EQ(mixer.VoicesInUse(), 0);
    ExpectSamples(Mixed(mixer, 2), {0.f, 0.f});
}

TEST_F(AudioMixerTest, LoopedClipWrapsAndUnloopedOneStops) {
    const auto ramp = Clip("ramp", {0.1f, 0.2f, 0.3f});
    const VoiceId looped = mixer.Play(ramp, 1.f, true);
    ExpectSamples(Mixed(mixer, 7), {0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f});
    EXPECT_TRUE(mixer.IsPlaying(looped));
    // Seven frames through three samples are two full passes and one sample more, so the position
    // is 7 - 6 = 1.
    EXPECT_EQ(mixer.Position(looped), 1u);
    mixer.Stop(looped);
    // A stopped voice has no position at all, unlike a paused one, which keeps its place.
    EXPECT_FALSE(mixer.Position(looped).has_value());

    const VoiceId once = mixer.Play(ramp, 1.f, false);
    // The clip ends inside the buffer, and the frames after it must be filled with silence.
    ExpectSamples(Mixed(mixer, 5), {0.1f, 0.2f, 0.3f, 0.f, 0.f});
    EXPECT_FALSE(mixer.IsPlaying(once));

    // An empty looping clip must neither spin forever nor hold a voice.
    const VoiceId empty = mixer.Play(Clip("empty", {}), 1.f, true);
    ExpectSamples(Mixed(mixer, 2), {0.f, 0.f});
    EXPECT_FALSE(mixer.IsPlaying(empty));
}

TEST_F(AudioMixerTest, PauseFreezesPositionAndResumeContinues) {
    const VoiceId v = mixer.Play(Clip("ramp", {0.1f, 0.2f, 0.3f, 0.4f}));
    // The samples are not needed here; the call only moves the voice on to position 2.
    Mixed(mixer, 2);
    mixer.Pause(v);
    ExpectSamples(Mixed(mixer, 3), {0.f, 0.f, 0.f});
    // Three frames were mixed during the pause and the position has not moved, so playing goes on
    // with the third sample, 0.3, below.
    EXPECT_EQ(mixer.Position(v), 2u);
    EXPECT_TRUE(mixer.IsPaused(v));
    EXPECT_FALSE(mixer.IsPlaying(v));

    mixer.Resume(v);
    EXPECT_TRUE(mixer.IsPlaying(v));
    ExpectSamples(Mixed(mixer, 3), {0.3f, 0.4f, 0.f});
}

TEST_F(AudioMixerTest, MusicIsIndependentFromVoices) {
    const auto music = Constant("music", 0.1f, 100);
    mixer.PlayMusic(music, 1.f, true);
    // Held voices filling the whole pool leave the music alone.
    std::vector<VoiceId> held;
    for (int i = 0; i < AudioMixer::VOICE_COUNT; ++i) held.push_back(mixer.Play(Constant("hum", 0.01f, 100), 1.f, true));
    ExpectSamples(Mixed(mixer, 1), {0.1f + 0.01f * AudioMixer::VOICE_COUNT});

    // The pool was full of held voices, so they must be stopped before the one-shot below can get
    // a place.
    for (VoiceId id : held) mixer.Stop(id);
    mixer.PauseMusic();
    const VoiceId shot = mixer.PlayOneShot(Constant("shot", 0.2f, 10));
    ExpectSamples(Mixed(mixer, 2), {0.2f, 0.2f});
    // The music played one frame before the pause and none of the two since. After resuming, two
    // more bring it to 3.
    EXPECT_EQ(mixer.MusicPosition(), 1u);
    EXPECT_FALSE(mixer.IsMusicPlaying());

    mixer.ResumeMusic();
    mixer.Stop(shot);
    ExpectSamples(Mixed(mixer, 2), {0.1f, 0.1f});
    EXPECT_EQ(mixer.MusicPosition(), 3u);
    EXPECT_EQ(mixer.MusicClip(), music);

    mixer.StopMusic();
    EXPECT_EQ(mixer.MusicClip(), nullptr);
    ExpectSamples(Mixed(mixer, 1), {0.f});
}

TEST_F(AudioMixerTest, FullPoolReplacesTheOldestOneShotButNeverAHeldVoice) {
    const VoiceId held = mixer.Play(Constant("engine", 0.f, 10), 1.f, true);
    std::vector<VoiceId> shots;
    // Counting from 1 leaves room for the held voice, so the pool is exactly full. Nothing is
    // mixed in this test, so no shot can run out and free a place by itself.
    for (int i = 1; i < AudioMixer::VOICE_COUNT; ++i) shots.push_back(mixer.PlayOneShot(Constant("shot", 0.f, 10)));

    const VoiceId late = mixer.PlayOneShot(Constant("late", 0.f, 10));
    ASSERT_NE(late, AudioMixer::NO_VOICE);
    EXPECT_EQ(mixer.VoicesInUse(), AudioMixer::VOICE_COUNT);
    EXPECT_TRUE(mixer.IsPlaying(held));
    // The first shot is the oldest that may be replaced. The held voice started even earlier and
    // is passed over.
    EXPECT_FALSE(mixer.IsPlaying(shots[0]));
    EXPECT_TRUE(mixer.IsPlaying(shots[1]));
    EXPECT_TRUE(mixer.IsPlaying(late));

    // A replaced voice's id stays dead: controlling it must not touch the new occupant.
    mixer.Pause(shots[0]);
    EXPECT_TRUE(mixer.IsPlaying(late));
}

TEST_F(AudioMixerTest, PoolOfHeldVoicesRefusesNewStartsWithAWarning) {
    for (int i = 0; i < AudioMixer::VOICE_COUNT; ++i) mixer.Play(Constant("hum", 0.f, 10), 1.f, true);
    EXPECT_EQ(mixer.PlayOneShot(Constant("extra", 0.f, 10)), AudioMixer::NO_VOICE);
    EXPECT_TRUE(Log::Contains("'extra' not played", LogLevel::Warning));
    // The refused start is not counted, so the total stays at the number of voices that really
    // began.
    EXPECT_EQ(mixer.PlayCount(), static_cast<std::uint64_t>(AudioMixer::VOICE_COUNT));
}

TEST_F(AudioMixerTest, HistoryRecordsEveryStartAndStaysBounded) {
    mixer.PlayOneShot(Constant("blip", 0.f, 4), 0.5f);
    // The count of starts serves as a bookmark. It is 1 here, so asking for what was played since
    // leaves out the first clip.
    const std::uint64_t mark = mixer.PlayCount();
    mixer.Play(Constant("engine", 0.f, 4), 0.25f, true);
    mixer.PlayMusic(Constant("theme", 0.f, 4), 0.75f, false);
    EXPECT_EQ(mixer.PlayOneShot(nullptr), AudioMixer::NO_VOICE);  // not a start

    EXPECT_EQ(mixer.History(), (std::vector<PlayedClip>{
                                   {"blip", 0.5f, false}, {"engine", 0.25f, true}, {"theme", 0.75f, false}}));
    EXPECT_EQ(mixer.PlayedSince(mark), (std::vector<PlayedClip>{{"engine", 0.25f, true}, {"theme", 0.75f, false}}));
    EXPECT_TRUE(mixer.PlayedSince(mixer.PlayCount()).empty());

    mixer.ClearHistory();
    EXPECT_TRUE(mixer.History().empty());
    EXPECT_TRUE(mixer.PlayedSince(mark).empty());
    // Clearing empties the list but does not turn back the count, so bookmarks taken earlier keep
    // their meaning.
    EXPECT_EQ(mixer.PlayCount(), 3u);

    const auto shot = Constant("a-name-longer-than-any-reserved-string-size", 0.f, 1);
    // Five starts more than fit push out numbers 0 to 4. Number 5 becomes the oldest and, being
    // odd, has volume 1, so an error of one place would show as 0.5.
    for (std::size_t i = 0; i < AudioMixer::HISTORY_CAPACITY + 5; ++i) mixer.PlayOneShot(shot, i % 2 ? 1.f : 0.5f);
    const auto kept = mixer.History();
    ASSERT_EQ(kept.size(), AudioMixer::HISTORY_CAPACITY);
    EXPECT_EQ(kept.front().name, shot->name);
    EXPECT_EQ(kept.front().volume, 1.f);  // start number 5 of the batch, the oldest one kept
    // The bookmark is older than anything still kept, so the answer is the whole kept list and not
    // the larger number of starts since then.
    EXPECT_EQ(mixer.PlayedSince(mark).size(), AudioMixer::HISTORY_CAPACITY);
}

TEST_F(AudioMixerTest, MasterVolumeScalesAndLoudSumsBendBelowFullScale) {
    struct Case {
        float level;
        int voices;
        float master;
        float lo, hi;  // where the mixed sample must land
    };
    // The input to the curve is level times voices times master volume, and the knee is at 0.8.
    // Two voices at 0.3 give 0.6 and pass unchanged; three at 0.4 give 1.2 and must come out
    // between the knee and full scale.
    const Case cases[] = {
        {0.3f, 2, 1.f, 0.6f, 0.6f},          // below the knee: untouched
        {0.3f, 2, 0.5f, 0.3f, 0.3f},         // master applies before the curve
        {-0.2f, 4, 1.f, -0.8f, -0.8f},       // exactly at the knee
        {0.4f, 3, 1.f, 0.81f, 0.999f},       // a little over full scale bends, it is not cut flat
        {-0.4f, 3, 1.f, -0.999f, -0.81f},
        {0.9f, 32, 1.f, 0.99f, 1.f},         // far over: close to, never past, full scale
    };
    for (const Case& c : cases) {
        // A new mixer for each row keeps voices of the row before out of the sum.
        AudioMixer m;
        m.SetMasterVolume(c.master);
        for (int i = 0; i < c.voices; ++i) m.PlayOneShot(Constant("x", c.level, 4));
        const float out = Mixed(m, 1)[0];
        EXPECT_GE(out, c.lo - 1e-6f) << c.level << " x" << c.voices;
        EXPECT_LE(out, c.hi + 1e-6f) << c.level << " x" << c.voices;
    }
    // Louder input never comes out quieter.
    float previous = 0.f;
    for (float level = 0.f; level < 4.f; level += 0.05f) {
        AudioMixer m;
        // Four voices at a quarter of the level add up to the level itself, so the sweep from 0 to
        // almost 4 passes both the knee and full scale.
        for (int i = 0; i < 4; ++i) m.PlayOneShot(Constant("x", level / 4.f, 1));
        const float out = Mixed(m, 1)[0];
        // Equal outputs are allowed, since far above full scale the curve may be too flat for a
        // float to tell two steps apart.
        EXPECT_GE(out, previous) << level;
        previous = out;
    }
}

TEST_F(AudioMixerTest, OddVolumesAreLoggedAndMadeSafe) {
    struct Case {
        float asked;
        float used;
    };
    // Volumes that are not finite fall back to 1, and finite ones are clamped to the range from 0
    // to 1.
    const Case cases[] = {{std::numeric_limits<float>::quiet_NaN(), 1.f},
                          {std::numeric_limits<float>::infinity(), 1.f},
                          {2.f, 1.f},
                          {-0.5f, 0.f}};
    for (const Case& c : cases) {
        // Without this, the warning of an earlier row would satisfy the check at the end of the
        // loop.
        Log::ClearCaptured();
        AudioMixer m;
        m.PlayOneShot(Constant("x", 0.5f, 2), c.asked);
        // The history holds the volume actually used, not the one asked for, and the mixed sample
        // below must agree with it.
        EXPECT_EQ(m.History().at(0).volume, c.used) << c.asked;
        EXPECT_NEAR(Mixed(m, 1)[0], 0.5f * c.used, 1e-6f) << c.asked;
        EXPECT_TRUE(Log::Contains("odd one-shot volume", LogLevel::Warning)) << c.asked;
    }
}

} // namespace
