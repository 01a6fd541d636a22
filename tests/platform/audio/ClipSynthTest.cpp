/*
 * Renders tones, chords, sequences and jingles and checks the samples numerically, without playing
 * them. Pitch is estimated by counting zero crossings and level by taking the largest magnitude in
 * a time window. The definitions start from a flat envelope, so a test sees just the property it
 * changes. Where warnings matter, the captured log is cleared before each case, so an earlier
 * message can't satisfy a later check.
 */
#include <gtest/gtest.h>

#include "support/QuietLog.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/audio/ClipSynth.h"
#include "platform/core/Log.h"

namespace {

constexpr float SR = AudioClip::SAMPLE_RATE;

// Truncates to a whole sample. Expected lengths are therefore summed part by part, At(a) + At(b),
// because At(a + b) can differ by one sample.
std::size_t At(float seconds) { return static_cast<std::size_t>(seconds * SR); }

// Frequency estimated from upward zero crossings between two times.
float PitchBetween(const std::vector<float>& s, float from, float to) {
    int crossings = 0;
    // Starts one sample late because each step looks back at i - 1. The window must lie inside the
    // clip: unlike in PeakBetween, the end isn't clamped to the size.
    for (std::size_t i = At(from) + 1; i < At(to); ++i)
        if (s[i - 1] < 0.f && s[i] >= 0.f) ++crossings;
    // Whole crossings make the result coarse: 35 in 0.08 s read as 437.5 Hz and 36 as 450 Hz.
    // Callers therefore allow a tolerance wider than one count.
    return static_cast<float>(crossings) / (to - from);
}

float PeakBetween(const std::vector<float>& s, float from, float to) {
    float peak = 0.f;
    for (std::size_t i = At(from); i < std::min(At(to), s.size()); ++i) peak = std::max(peak, std::abs(s[i]));
    return peak;
}

ToneDef Tone(Waveform wave, float hz, float seconds, float volume = 1.f) {
    ToneDef t;
    t.wave = wave;
    t.frequency = hz;
    t.duration = seconds;
    t.volume = volume;
    t.envelope = {0.f, 0.f, 1.f, 0.f};  // flat, so only the edge fades shape the ends
    return t;
}

ToneDef Swept(ToneDef t, Sweep sweep, float to) {
    t.sweep = sweep;
    t.sweepTo = to;
    return t;
}

class ClipSynthTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so this member lives for one test and
    // is destroyed after its body.
    QuietLog quiet_;
};

TEST_F(ClipSynthTest, EveryClipStaysInRangeAndStartsAndEndsAtZero) {
    // Attack, decay and release add up to three seconds in a tone of 0.1 s, so the stages have to
    // be fitted in and the clip must still end at zero.
    ToneDef overlong = Tone(Waveform::Square, 300.f, 0.1f);
    overlong.envelope = {1.f, 1.f, 0.5f, 1.f};
    // Three full-volume voices could add up to 3, far outside the range, and their unequal lengths
    // make the number of sounding voices change part way.
    const ToneDef loudChord[] = {Tone(Waveform::Square, 220.f, 0.2f), Tone(Waveform::Saw, 330.f, 0.2f),
                                 Tone(Waveform::Square, 440.f, 0.3f)};
    const ToneDef steps[] = {Tone(Waveform::Square, 200.f, 0.05f), Tone(Waveform::Noise, SR, 0.05f)};
    const AudioClipPtr clips[] = {
        ClipSynth::Tone("sine", Tone(Waveform::Sine, 440.f, 0.2f)),
        ClipSynth::Tone("square", Tone(Waveform::Square, 440.f, 0.2f)),
        ClipSynth::Tone("triangle", Tone(Waveform::Triangle, 440.f, 0.2f)),
        ClipSynth::Tone("saw", Tone(Waveform::Saw, 440.f, 0.2f)),
        ClipSynth::Tone("noise", Tone(Waveform::Noise, SR, 0.2f)),
        ClipSynth::Tone("linear", Swept(Tone(Waveform::Square, 100.f, 0.2f), Sweep::Linear, 2000.f)),
        ClipSynth::Tone("exponential", Swept(Tone(Waveform::Saw, 2000.f, 0.2f), Sweep::Exponential, 50.f)),
        ClipSynth::Tone("overlong stages", overlong),
        ClipSynth::Chord("loud chord", loudChord),
        ClipSynth::Sequence("steps", steps, 0.01f),
        ClipSynth::SuccessBlip("success", 660.f),
        ClipSynth::FailBuzz("fail"),
        ClipSynth::Jingle("up", JingleDirection::Rising),
        ClipSynth::Jingle("down", JingleDirection::Falling, 392.f, 6),
    };
    for (const auto& clip : clips) {
        SCOPED_TRACE(clip->name);
        const auto& s = clip->samples;
        // Also guards the indexing below: s.size() - 5 is unsigned and would wrap round on a clip
        // shorter than five samples.
        ASSERT_GT(s.size(), 20u);
        EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v) && v >= -1.f && v <= 1.f; }));
        EXPECT_EQ(s.front(), 0.f);
        EXPECT_EQ(s.back(), 0.f);
        // The start must rise gradually. A square wave that jumped to full level at the second
        // sample would pass the check on front() and fail here.
        EXPECT_LT(PeakBetween(s, 0.f, 5 / SR), 0.05f);
        EXPECT_LT(std::abs(s[s.size() - 5]), 0.05f);
        EXPECT_GT(PeakBetween(s, 0.f, clip->Duration()), 0.2f) << "should be audible";
    }
    // The overlong envelope and the loud chord count as legal input too, so fitting or scaling
    // them must not log a warning.
    EXPECT_FALSE(Log::Contains("ClipSynth", LogLevel::Warning));
}

TEST_F(ClipSynthTest, PitchFollowsFrequencyAndSweep) {
    struct Case {
        const char* label;
        ToneDef tone;
        // A linear sweep passes the arithmetic mean half way, (200 + 800) / 2 = 500. An
        // exponential one passes the geometric mean, sqrt(100 * 1600) = 400, whichever way it
        // runs.
        float hzAtMiddle;
    };
    const Case cases[] = {
        {"sine", Tone(Waveform::Sine, 441.f, 1.f), 441.f},
        {"square", Tone(Waveform::Square, 300.f, 1.f), 300.f},
        {"triangle", Tone(Waveform::Triangle, 300.f, 1.f), 300.f},
        {"saw", Tone(Waveform::Saw, 300.f, 1.f), 300.f},
        {"linear sweep", Swept(Tone(Waveform::Sine, 200.f, 1.f), Sweep::Linear, 800.f), 500.f},
        {"exponential sweep", Swept(Tone(Waveform::Sine, 100.f, 1.f), Sweep::Exponential, 1600.f), 400.f},
        {"falling exponential", Swept(Tone(Waveform::Sine, 1600.f, 1.f), Sweep::Exponential, 100.f), 400.f},
    };
    // The window is centred on half time, so the lower and higher pitches on either side of the
    // middle roughly cancel out. At 400 Hz the tolerance is 8 + 12 = 20 Hz.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto clip = ClipSynth::Tone(c.label, c.tone);
        ASSERT_EQ(clip->Frames(), At(1.f));
        // A 0.1 s window counts crossings to within 10 Hz.
        EXPECT_NEAR(PitchBetween(clip->samples, 0.45f, 0.55f), c.hzAtMiddle, 0.02f * c.hzAtMiddle + 12.f);
    }
}

TEST_F(ClipSynthTest, EnvelopeShapesTheLevel) {
    ToneDef t = Tone(Waveform::Sine, 441.f, 1.f, 0.8f);
    // Attack and decay take 0.1 s each, the sustain level is 0.5 and the release takes the last
    // 0.2 s, from 0.8 s on. Levels are multiplied by the volume of 0.8.
    t.envelope = {0.1f, 0.1f, 0.5f, 0.2f};
    const auto s = ClipSynth::Render(t);
    // The peak comes from the loud end of the window, at 0.055 s, where the attack has reached 55
    // %: 0.8 * 0.55 = 0.44.
    EXPECT_NEAR(PeakBetween(s, 0.045f, 0.055f), 0.8f * 0.55f, 0.03f);  // half way up the attack
    EXPECT_NEAR(PeakBetween(s, 0.095f, 0.105f), 0.8f, 0.03f);          // top of the attack
    EXPECT_NEAR(PeakBetween(s, 0.3f, 0.75f), 0.4f, 0.01f);            // sustain
    // Here the loud end is the early one. At 0.895 s the level is 0.4 * (1 - 0.095 / 0.2) = 0.21,
    // inside the tolerance around 0.2.
    EXPECT_NEAR(PeakBetween(s, 0.895f, 0.905f), 0.2f, 0.02f);          // half way down the release
}

TEST_F(ClipSynthTest, SequencePlacesNotesAfterEachOtherAndChordScalesInsteadOfClipping) {
    const ToneDef notes[] = {Tone(Waveform::Sine, 440.f, 0.1f), Tone(Waveform::Sine, 660.f, 0.2f)};
    const auto seq = ClipSynth::Sequence("seq", notes, 0.05f);
    ASSERT_EQ(seq->Frames(), At(0.1f) + At(0.05f) + At(0.2f));
    const auto& s = seq->samples;
    EXPECT_TRUE(std::all_of(s.begin() + At(0.1f), s.begin() + At(0.15f), [](float v) { return v == 0.f; }));
    EXPECT_NEAR(PitchBetween(s, 0.01f, 0.09f), 440.f, 25.f);
    EXPECT_NEAR(PitchBetween(s, 0.17f, 0.33f), 660.f, 25.f);

    // Equal pitches starting together add up fully, to a peak of 2, so the mix has to be halved to
    // reach 1. The different lengths leave the second note alone after 0.1 s.
    const ToneDef unison[] = {Tone(Waveform::Sine, 440.f, 0.1f), Tone(Waveform::Sine, 440.f, 0.3f)};
    const auto chord = ClipSynth::Chord("chord", unison);
    ASSERT_EQ(chord->Frames(), At(0.3f));
    EXPECT_NEAR(PeakBetween(chord->samples, 0.f, 0.3f), 1.f, 1e-3f);
    // Scaled, not clipped: the longer note alone comes out at half its level.
    EXPECT_NEAR(PeakBetween(chord->samples, 0.15f, 0.25f), 0.5f, 0.01f);
}

TEST_F(ClipSynthTest, JinglesMoveInTheirDirection) {
    struct Case {
        JingleDirection direction;
        float firstHz, lastHz;
    };
    const float root = 523.25f;
    // Both directions span one octave, between 523.25 and 1046.5 Hz, with the two ends swapped.
    const Case cases[] = {{JingleDirection::Rising, root, 2.f * root}, {JingleDirection::Falling, 2.f * root, root}};
    for (const Case& c : cases) {
        const auto clip = ClipSynth::Jingle("j", c.direction, root, 4);
        const float end = clip->Duration();
        EXPECT_NEAR(PitchBetween(clip->samples, 0.01f, 0.08f), c.firstHz, 0.06f * c.firstHz);
        // Measured back from the end, so the test needs no start time for the last note.
        EXPECT_NEAR(PitchBetween(clip->samples, end - 0.22f, end - 0.05f), c.lastHz, 0.06f * c.lastHz);
    }
}

TEST_F(ClipSynthTest, OddValuesAreLoggedAndReplacedBySafeOnes) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const ToneDef base = Tone(Waveform::Triangle, 440.f, 0.05f, 0.5f);
    // Copies the base before changing it, so each case departs from a valid tone in one respect.
    auto with = [&](auto change) {
        ToneDef t = base;
        change(t);
        return t;
    };
    struct Case {
        const char* fragment;
        ToneDef odd;
        ToneDef safe;
    };
    // The safe column pins the replacement for each field: a bad frequency becomes 440 Hz and a
    // bad sustain 1, as in the base. A volume of 3 becomes 1, a negative or infinite duration
    // becomes 0, and an unusable sweep end sounds like the base tone.
    const Case cases[] = {
        {"frequency (nan)", with([&](ToneDef& t) { t.frequency = nan; }), base},
        {"frequency (-5)", with([](ToneDef& t) { t.frequency = -5.f; }), base},
        {"volume (3)", with([](ToneDef& t) { t.volume = 3.f; }), with([](ToneDef& t) { t.volume = 1.f; })},
        {"sustain (nan)", with([&](ToneDef& t) { t.envelope.sustain = nan; }), base},
        {"sweep end frequency (0)", with([](ToneDef& t) { t.sweep = Sweep::Linear; t.sweepTo = 0.f; }), base},
        {"duration (-1)", with([](ToneDef& t) { t.duration = -1.f; }), with([](ToneDef& t) { t.duration = 0.f; })},
        {"duration (inf)", with([](ToneDef& t) { t.duration = INFINITY; }), with([](ToneDef& t) { t.duration = 0.f; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fragment);
        Log::ClearCaptured();
        EXPECT_EQ(ClipSynth::Tone("odd", c.odd)->samples, ClipSynth::Render(c.safe));
        EXPECT_TRUE(Log::Contains(std::string("'odd' has an odd ") + c.fragment, LogLevel::Warning));
    }

    Log::ClearCaptured();
    // A count of zero is logged and still gives a clip of about 0.24 s, not an empty one.
    const auto one = ClipSynth::Jingle("j", JingleDirection::Rising, 440.f, 0);
    EXPECT_TRUE(Log::Contains("number of jingle notes", LogLevel::Warning));
    EXPECT_NEAR(one->Duration(), 0.24f, 0.01f);
}

TEST_F(ClipSynthTest, NoiseIsReproducibleFromItsSeed) {
    ToneDef a = Tone(Waveform::Noise, SR, 0.05f);
    ToneDef b = a;
    ToneDef other = a;
    other.seed = 99;
    // Two renders in a row must match sample for sample, so the noise has to restart from the seed
    // on each render instead of carrying state over.
    EXPECT_EQ(ClipSynth::Render(a), ClipSynth::Render(b));
    EXPECT_NE(ClipSynth::Render(a), ClipSynth::Render(other));
}

} // namespace
