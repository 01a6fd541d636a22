#pragma once
// Small pieces the minigame scene builders and controllers share: a sprite put on an object, a plain
// white square for walls and lines, the alpha a template's sprite is drawn with, and the two falling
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
    // A white 1 x 1 unit square with slightly rounded corners, tinted and scaled by its users.
    static std::shared_ptr<const Sprite> PlainUnitSquare();
    // Alpha of the template's sprite (1 without one): copies in a player's colour keep it.
    static float TemplateAlpha(const Object* prefab);
    // A high square note and one an octave lower sliding down: "time is up".
    static AudioClipPtr TimeoutSound(std::string name, float frequency);
};
