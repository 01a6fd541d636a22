#pragma once
#include <vector>

#include "platform/audio/AudioClip.h"

// The scoring sounds of one player: one variant is picked at random each time the player scores.
struct PlayerSuccessSound {
    std::vector<AudioClipPtr> variants;
};
