#pragma once
// Small pieces the minigame scene builders share: a sprite put on an object, and the two falling
// notes that say a timed turn ran out (each minigame at its own pitch, under its own clip name).
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Geometry.h"

class Object;
class Sprite;
class SpriteRenderer;

class SceneParts {
public:
    static SpriteRenderer& AddSprite(Object& o, std::shared_ptr<const Sprite> sprite, int sortingOrder,
                                     Color color = Color::White());
    // A high square note and one an octave lower sliding down: "time is up".
    static AudioClipPtr TimeoutSound(std::string name, float frequency);
};
