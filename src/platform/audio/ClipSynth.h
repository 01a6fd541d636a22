#pragma once
// Builds the game's sounds in code (there are no sound files): single tones, notes played one after
// another, chords, and the stock blips and jingles the shared sounds are made of. Every clip is
// within [-1, 1] and starts and ends at exactly zero, so starting or cutting it never clicks.
// Odd values in a ToneDef are logged and replaced by safe ones.
#include <span>
#include <string>
#include <vector>

#include "AudioClip.h"
#include "ToneDef.h"

enum class JingleDirection { Rising, Falling };

class ClipSynth {
public:
    static AudioClipPtr Tone(std::string name, const ToneDef& tone);
    // The notes back to back, with `gapSeconds` of silence between two notes.
    static AudioClipPtr Sequence(std::string name, std::span<const ToneDef> notes, float gapSeconds = 0.f);
    // The notes started together; the result is scaled down when their sum would exceed full scale.
    static AudioClipPtr Chord(std::string name, std::span<const ToneDef> notes);

    // A short, bright two-note rise at `pitch` Hz: the per-player scoring sound.
    static AudioClipPtr SuccessBlip(std::string name, float pitch = 880.f);
    // A low, falling, slightly detuned buzz: losing a point.
    static AudioClipPtr FailBuzz(std::string name, float pitch = 140.f);
    // A major arpeggio of `notes` notes starting (Rising) or ending (Falling) on `root` Hz.
    static AudioClipPtr Jingle(std::string name, JingleDirection direction, float root = 523.25f, int notes = 4);

    // The samples of one note, faded at both ends; the building block of the operations above.
    static std::vector<float> Render(const ToneDef& tone);

    static constexpr float EDGE_FADE_SECONDS = 0.003f;
    static constexpr float MAX_NOTE_SECONDS = 60.f;
};
