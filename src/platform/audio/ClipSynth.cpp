/*
 * Builds clips from tone descriptions. RenderNote does the work for one note: it corrects odd
 * values, runs an oscillator sample by sample, shapes it with the envelope and volume, and fades
 * the edges. Sequence joins such notes end to end and Chord adds them together; the ready-made
 * effects only fill in ToneDefs and call one of these two. Odd values are logged under the clip's
 * name and replaced, so rendering goes on.
 */
#include "ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "platform/core/Log.h"

namespace {

constexpr double TWO_PI = 6.283185307179586;

void WarnOdd(std::string_view clip, const char* what, float value, float used) {
    char line[160];
    std::snprintf(line, sizeof line, "ClipSynth: '%.*s' has an odd %s (%g), using %g",
                  static_cast<int>(clip.size()), clip.data(), what, static_cast<double>(value),
                  static_cast<double>(used));
    Log::Warning(line);
}

// Replaces `value` by `fallback` when it is not finite or below `lo`, and caps it at `hi`.
void Fix(float& value, float lo, float hi, float fallback, std::string_view clip, const char* what) {
    float used = value;
    // Infinity takes the fallback too, not the upper limit; only finite values are capped.
    if (!std::isfinite(value) || value < lo) used = fallback;
    else if (value > hi) used = hi;
    if (used != value) WarnOdd(clip, what, value, used);
    value = used;
}

// Returns a corrected copy that the rendering code can rely on: frequencies are finite and above
// zero, levels lie in 0..1 and times are not negative.
ToneDef Sanitised(const ToneDef& in, std::string_view clip) {
    constexpr float maxHz = 4.f * AudioClip::SAMPLE_RATE;
    ToneDef t = in;
    Fix(t.duration, 0.f, ClipSynth::MAX_NOTE_SECONDS, 0.f, clip, "duration");
    Fix(t.frequency, 1e-3f, maxHz, 440.f, clip, "frequency");
    // Runs after the frequency has been fixed, because that is the fallback: an odd sweep end
    // leaves the pitch constant.
    if (t.sweep != Sweep::None) Fix(t.sweepTo, 1e-3f, maxHz, t.frequency, clip, "sweep end frequency");
    Fix(t.volume, 0.f, 1.f, 0.f, clip, "volume");
    Fix(t.envelope.attack, 0.f, ClipSynth::MAX_NOTE_SECONDS, 0.f, clip, "attack");
    Fix(t.envelope.decay, 0.f, ClipSynth::MAX_NOTE_SECONDS, 0.f, clip, "decay");
    Fix(t.envelope.sustain, 0.f, 1.f, 1.f, clip, "sustain");
    Fix(t.envelope.release, 0.f, ClipSynth::MAX_NOTE_SECONDS, 0.f, clip, "release");
    return t;
}

// Level 0..1 of an ADSR envelope at time `t` of a note `length` seconds long. The stages are
// shortened in proportion when they do not fit, so every note has its release and ends silent.
class EnvelopeShape {
public:
    // With attack 0.1, decay 0.1 and release 0.2 in a 0.2 s note, the stages add up to 0.4, so k
    // is 0.5; they become 0.05, 0.05 and 0.1, and the release starts at 0.1 s.
    EnvelopeShape(const Envelope& e, float length) : e_(e), length_(length) {
        const float stages = e_.attack + e_.decay + e_.release;
        if (stages > length && stages > 0.f) {
            const float k = length / stages;
            e_.attack *= k;
            e_.decay *= k;
            e_.release *= k;
        }
        releaseStart_ = length - e_.release;
    }
    // The strict comparisons also guard the divisions: a stage of zero length is never entered.
    float At(float t) const {
        if (t < e_.attack) return t / e_.attack;
        if (t < e_.attack + e_.decay) return 1.f - (1.f - e_.sustain) * (t - e_.attack) / e_.decay;
        if (t < releaseStart_) return e_.sustain;
        return e_.release > 0.f ? e_.sustain * std::max(0.f, length_ - t) / e_.release : 0.f;
    }

private:
    Envelope e_;
    float length_;
    float releaseStart_ = 0.f;
};

// xorshift32: noise must be reproducible from a seed, and the standard engines are overkill here.
class NoiseSource {
public:
    // A zero state would stay zero under the shifts and xors for ever, so seed 0 gets a fixed
    // replacement.
    explicit NoiseSource(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Maps the 32-bit state to the range -1..1.
        return static_cast<float>(state_) / 2147483648.f - 1.f;
    }

private:
    std::uint32_t state_;
};

// One period of each wave over phase 0..1, all starting at zero except noise.
float WaveAt(Waveform wave, double phase, float held) {
    const float p = static_cast<float>(phase);
    switch (wave) {
    case Waveform::Sine: return static_cast<float>(std::sin(TWO_PI * phase));
    case Waveform::Square: return p < 0.5f ? 1.f : -1.f;
    // Passes through 0, 1, 0 and -1 at phases 0, 0.25, 0.5 and 0.75.
    case Waveform::Triangle: return p < 0.25f ? 4.f * p : (p < 0.75f ? 2.f - 4.f * p : 4.f * p - 4.f);
    case Waveform::Saw: return p < 0.5f ? 2.f * p : 2.f * p - 2.f;
    // The caller draws a new value once per period, so the note's frequency sets how coarse the
    // noise is.
    case Waveform::Noise: return held;
    }
    return 0.f;
}

// Short linear ramps at both ends (the first and last samples become exactly zero), then clamping.
void Finish(std::vector<float>& s) {
    const std::size_t n = s.size();
    // Half the length at most, so that the two ramps never overlap in a very short clip.
    const std::size_t fade =
        std::min(n / 2, static_cast<std::size_t>(ClipSynth::EDGE_FADE_SECONDS * AudioClip::SAMPLE_RATE));
    for (std::size_t i = 0; i < fade; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(fade);
        s[i] *= k;
        s[n - 1 - i] *= k;
    }
    for (float& v : s) v = std::clamp(v, -1.f, 1.f);
}

// Rounds to the nearest frame: 0.06 s gives 2646.
std::size_t FramesOf(float seconds) {
    return static_cast<std::size_t>(std::lround(static_cast<double>(seconds) * AudioClip::SAMPLE_RATE));
}

// Renders one note at the mixer's sample rate. The same definition gives the same samples each
// time, as the noise starts from the note's own seed.
std::vector<float> RenderNote(const ToneDef& def, std::string_view clip) {
    const ToneDef t = Sanitised(def, clip);
    const std::size_t n = FramesOf(t.duration);
    std::vector<float> out(n);
    // Leaves before the divisions by n below.
    if (n == 0) return out;

    const EnvelopeShape envelope(t.envelope, t.duration);
    NoiseSource noise(t.seed);
    float held = noise.Next();
    const double f0 = t.frequency;
    const double f1 = t.sweep == Sweep::None ? f0 : static_cast<double>(t.sweepTo);
    // The n-th root of the whole ratio, so n multiplications lead from f0 to f1. A sweep from 440
    // to 880 Hz multiplies by 2^(1/n) per sample. Sanitised keeps f0 above zero.
    const double expStep = std::pow(f1 / f0, 1.0 / static_cast<double>(n));
    double freq = f0;
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const float time = static_cast<float>(i) / AudioClip::SAMPLE_RATE;
        out[i] = WaveAt(t.wave, phase, held) * envelope.At(time) * t.volume;
        switch (t.sweep) {
        case Sweep::None: break;
        case Sweep::Linear: freq = f0 + (f1 - f0) * static_cast<double>(i + 1) / static_cast<double>(n); break;
        case Sweep::Exponential: freq *= expStep; break;
        }
        // Adding up the phase keeps the wave continuous while the frequency changes; working it
        // out from time and the current frequency would make it jump.
        phase += freq / AudioClip::SAMPLE_RATE;
        if (phase >= 1.0) {
            // Takes off whole periods, not just one, because the highest frequency allowed moves
            // the phase by up to 4 per sample.
            phase -= std::floor(phase);
            held = noise.Next();
        }
    }
    Finish(out);
    return out;
}

float SafeGap(float gap, std::string_view clip) {
    Fix(gap, 0.f, ClipSynth::MAX_NOTE_SECONDS, 0.f, clip, "gap");
    return gap;
}

ToneDef Note(Waveform wave, float hz, float seconds, float volume, Envelope env) {
    ToneDef t;
    t.wave = wave;
    t.frequency = hz;
    t.duration = seconds;
    t.volume = volume;
    t.envelope = env;
    return t;
}

} // namespace

std::vector<float> ClipSynth::Render(const ToneDef& tone) { return RenderNote(tone, "tone"); }

AudioClipPtr ClipSynth::Tone(std::string name, const ToneDef& tone) {
    // Rendered in its own statement because it still needs the name, which the next line moves
    // away.
    auto samples = RenderNote(tone, name);
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples));
}

// Puts the gap between notes only, not before the first or after the last. A gap of 0.012 s is 529
// silent frames. No notes give a clip of zero frames.
AudioClipPtr ClipSynth::Sequence(std::string name, std::span<const ToneDef> notes, float gapSeconds) {
    const std::size_t gap = FramesOf(SafeGap(gapSeconds, name));
    std::vector<float> out;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        if (i > 0) out.resize(out.size() + gap, 0.f);
        const auto note = RenderNote(notes[i], name);
        out.insert(out.end(), note.begin(), note.end());
    }
    // The notes are already faded and clamped, so this only ramps the two outer ends once more.
    Finish(out);
    return std::make_shared<const AudioClip>(std::move(name), std::move(out));
}

// Starts the notes together; the buffer grows to the longest one, and shorter ones simply stop
// adding to it.
AudioClipPtr ClipSynth::Chord(std::string name, std::span<const ToneDef> notes) {
    std::vector<float> out;
    for (const auto& def : notes) {
        const auto note = RenderNote(def, name);
        if (note.size() > out.size()) out.resize(note.size(), 0.f);
        for (std::size_t i = 0; i < note.size(); ++i) out[i] += note[i];
    }
    float peak = 0.f;
    for (float v : out) peak = std::max(peak, std::abs(v));
    // Scales the whole mix down instead of letting Finish cut off its peaks: with a peak of 1.3
    // each sample is divided by 1.3. Quieter chords are not raised.
    if (peak > 1.f)
        for (float& v : out) v /= peak;
    Finish(out);
    return std::make_shared<const AudioClip>(std::move(name), std::move(out));
}

// Two rising notes, the second a fifth higher and longer: pitch 400 gives 400 Hz, then 600 Hz.
AudioClipPtr ClipSynth::SuccessBlip(std::string name, float pitch) {
    const ToneDef notes[] = {
        Note(Waveform::Triangle, pitch, 0.06f, 0.5f, {0.003f, 0.02f, 0.7f, 0.015f}),
        Note(Waveform::Triangle, pitch * 1.5f, 0.14f, 0.55f, {0.003f, 0.03f, 0.6f, 0.09f}),
    };
    return Sequence(std::move(name), notes);
}

AudioClipPtr ClipSynth::FailBuzz(std::string name, float pitch) {
    // Two slightly detuned waves beat against each other, which reads as "wrong" at once.
    ToneDef square = Note(Waveform::Square, pitch, 0.35f, 0.3f, {0.005f, 0.05f, 0.8f, 0.12f});
    square.sweep = Sweep::Exponential;
    square.sweepTo = pitch * 0.6f;
    // Copied after the sweep is set, so both waves share duration, envelope and sweep type.
    ToneDef saw = square;
    saw.wave = Waveform::Saw;
    saw.volume = 0.25f;
    saw.frequency = pitch * 1.012f;
    // The same 1.012 ratio at both ends keeps the detuning constant. With pitch 200 the square
    // falls from 200 to 120 Hz and the saw from 202.4 to 121.44 Hz.
    saw.sweepTo = pitch * 0.6f * 1.012f;
    const ToneDef notes[] = {square, saw};
    return Chord(std::move(name), notes);
}

// Climbs or descends a major triad over as many octaves as the notes need. The root is not checked
// here; each resulting pitch is checked when its note is rendered.
AudioClipPtr ClipSynth::Jingle(std::string name, JingleDirection direction, float root, int notes) {
    constexpr int maxNotes = 12;
    if (notes < 1 || notes > maxNotes) {
        const int used = std::clamp(notes, 1, maxNotes);
        WarnOdd(name, "number of jingle notes", static_cast<float>(notes), static_cast<float>(used));
        notes = used;
    }
    constexpr int triad[] = {0, 4, 7};
    std::vector<ToneDef> defs;
    for (int k = 0; k < notes; ++k) {
        // A falling jingle plays the same steps backwards, so it ends on the root.
        const int step = direction == JingleDirection::Rising ? k : notes - 1 - k;
        // Each three steps climb an octave: step 4 is 12 + 4 = 16 semitones, so a root of 440 Hz
        // gives about 1109 Hz.
        const int semitones = 12 * (step / 3) + triad[step % 3];
        const float hz = root * std::exp2(static_cast<float>(semitones) / 12.f);
        // The last note is held longer and released more slowly, to round off the tune.
        const bool last = k == notes - 1;
        defs.push_back(Note(Waveform::Triangle, hz, last ? 0.24f : 0.09f, 0.45f,
                            {0.004f, 0.03f, 0.6f, last ? 0.16f : 0.03f}));
    }
    return Sequence(std::move(name), defs, 0.012f);
}
