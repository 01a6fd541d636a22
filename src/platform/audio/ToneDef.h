#pragma once
// The description of one synthesised note: wave shape, pitch (optionally swept), length,
// loudness and envelope. A plain record that ClipSynth copies and does not keep.
#include <cstdint>

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// How the pitch moves from `frequency` to `sweepTo` over the note.
enum class Sweep { None, Linear, Exponential };

// Attack, decay and release in seconds, sustain as a level 0..1. The release ends the note, so a
// note is attack + decay + sustain time + release long; when the three stages do not fit they are
// shortened in proportion.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.04f;
    float sustain = 0.7f;
    float release = 0.05f;
};

struct ToneDef {
    Waveform wave = Waveform::Sine;
    float frequency = 440.f;   // Hz; for noise, how often a new random value is drawn
    float duration = 0.2f;     // seconds
    float volume = 0.5f;       // peak level 0..1
    Envelope envelope;
    Sweep sweep = Sweep::None;
    float sweepTo = 440.f;     // Hz at the end of the note when sweeping
    std::uint32_t seed = 1;    // noise is reproducible: the same seed gives the same clip
};
