#pragma once
// One start of a clip as AudioMixer remembers it, for tests and the script dump.
#include <string>

struct PlayedClip {
    std::string name;
    float volume = 1.f;
    bool loop = false;

    bool operator==(const PlayedClip&) const = default;
};
