/*
 * Helpers without state for building scenes: they attach a sprite, supply a plain square, read a
 * template's alpha and compose the time-out sound.
 */
#include "SceneParts.h"

#include <array>

#include "platform/assets/SpriteCache.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/Object.h"
#include "platform/core/SpriteRenderer.h"

SpriteRenderer& SceneParts::AddSprite(Object& o, std::shared_ptr<const Sprite> sprite, int sortingOrder, Color color) {
    auto& s = o.AddComponent<SpriteRenderer>();
    s.sprite = std::move(sprite);
    s.sortingOrder = sortingOrder;
    s.color = color;
    return s;
}

std::shared_ptr<const Sprite> SceneParts::PlainUnitSquare() {
    constexpr int px = 8;
    // The bitmap is 8 pixels wide and drawn at 8 pixels per unit, which makes the sprite one unit
    // wide; both numbers must change together.
    return Sprite::Make(SpriteCache::ShapeBitmap(Shape::RoundedRect, px, px), px);
}

float SceneParts::TemplateAlpha(const Object* prefab) {
    const auto* sprite = prefab ? prefab->GetComponent<SpriteRenderer>() : nullptr;
    return sprite ? sprite->color.a : 1;
}

AudioClipPtr SceneParts::TimeoutSound(std::string name, float frequency) {
    ToneDef high;
    high.wave = Waveform::Square;
    high.frequency = frequency;
    high.duration = 0.1f;
    high.volume = 0.3f;
    // Copied so that the second note keeps the wave and volume of the first. At a frequency of 800
    // it starts at 400 and slides to 300.
    ToneDef low = high;
    low.frequency = frequency / 2;
    low.sweep = Sweep::Linear;
    low.sweepTo = frequency * 0.375f;
    low.duration = 0.26f;
    const std::array<ToneDef, 2> notes{high, low};
    return ClipSynth::Sequence(std::move(name), notes, 0.02f);
}
