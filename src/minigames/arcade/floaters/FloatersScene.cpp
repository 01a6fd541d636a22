// The "GameFloaters" scene: the shared skeleton, the two floaters of a pair, the line segment, the
// flap button, the death sound, the limits above and below the field that take out a pair drifting
// out of view, and a camera that keeps the field and every button in view.
#include <array>
#include <string>

#include "GameFloaters.h"
#include "framework/MinigameSceneSkeleton.h"
#include "minigames/common/SceneParts.h"
#include "platform/assets/SpriteCache.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/Camera.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
// The field: x from -2 to 2 (segments leave at -2 and come in at the right), from the bottom limit
// to the top one, with room above it for the row of scores.
constexpr Rect kVisibleWorld{-2, -1.75f, 4, 4.25f};
constexpr float kBottomLimit = -1.75f, kTopLimit = 2.05f;  // the edges towards the field
constexpr Vector2 kLimitSize{10, 3};
constexpr Vector2 kFloaterSize{0.17f, 0.17f};
constexpr Vector2 kLineSize{1, 0.06f};
constexpr float kButtonSize = 0.56f;
constexpr int kSortLimits = 0, kSortLine = 1, kSortFloaters = 2, kSortButtons = 10, kSortButtonIcons = 11;

// A band beyond the field, shaded in every theme, whose collider takes out a pair touching it.
void BuildLimit(Scene& scene, const char* name, float edge, float side) {
    Object& limit = scene.CreateObject(name);
    limit.SetLocalPosition({0, edge + side * kLimitSize.y / 2, 0});
    constexpr float kPpu = 8;
    auto bitmap = SpriteCache::ShapeBitmap(Shape::RoundedRect, static_cast<int>(kLimitSize.x * kPpu),
                                           static_cast<int>(kLimitSize.y * kPpu));
    SceneParts::AddSprite(limit, Sprite::Make(bitmap, kPpu, {0.5f, 0.5f}), kSortLimits, {0, 0, 0, 0.07f});
    limit.AddComponent<Collider2D>(Collider2D::Box(kLimitSize));
}

const Object* BuildFloaterTemplate(Scene& scene, const char* name, const char* svg, float ppu) {
    Object& t = scene.CreateTemplate(name);
    SceneParts::AddSprite(t, SpriteCache::Svg(svg, kFloaterSize, ppu), kSortFloaters);
    auto& body = t.AddComponent<Rigidbody2D>(RigidbodyType2D::Dynamic);
    body.SetFreezeRotation(true);
    body.SetGravityScale(0);
    Collider2DDef def = Collider2D::Circle(0.065f);
    def.isTrigger = true;
    t.AddComponent<Collider2D>(def);
    return &t;
}

const Object* BuildLineTemplate(Scene& scene, float ppu) {
    Object& t = scene.CreateTemplate("PrefabLine");
    SceneParts::AddSprite(t, SpriteCache::Svg("floaters/line.svg", kLineSize, ppu), kSortLine);
    t.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    t.AddComponent<Collider2D>(Collider2D::Box({1, 0.04f}));
    return &t;
}

const Object* BuildFlapButtonTemplate(Scene& scene, float ppu) {
    Object& t = scene.CreateTemplate("PrefabFlapButton");
    SceneParts::AddSprite(t, SpriteCache::Svg("floaters/flap_button.svg", {kButtonSize, kButtonSize}, ppu), kSortButtons);
    // The touch area, a little larger than the drawing: fingers land roughly.
    t.AddComponent<Collider2D>(Collider2D::Circle(kButtonSize * 0.55f));
    Object& icon = scene.CreateObject("FlapIcon", &t);
    SceneParts::AddSprite(icon, SpriteCache::Svg("floaters/flap_arrows.svg", {kButtonSize * 0.5f, kButtonSize * 0.5f}, ppu),
              kSortButtonIcons);
    return &t;
}

void AddSounds(GameFloaters& game) {
    const std::array<ToneDef, 2> death{
        ToneDef{.wave = Waveform::Triangle, .frequency = 880, .duration = 0.4f, .volume = 0.35f,
                .envelope = {.attack = 0.003f, .decay = 0.1f, .sustain = 0.5f, .release = 0.15f},
                .sweep = Sweep::Exponential, .sweepTo = 140},
        ToneDef{.wave = Waveform::Noise, .frequency = 4000, .duration = 0.12f, .volume = 0.2f,
                .envelope = {.attack = 0.001f, .decay = 0.05f, .sustain = 0.2f, .release = 0.05f}, .seed = 3},
    };
    game.audioFloaterDeath = ClipSynth::Chord("floaters_death", death);
}

const bool registered = SceneRegistry::Add("GameFloaters", [](Scene& scene) {
    auto& game = MinigameSceneSkeleton::Build<GameFloaters>(scene, "INSTRUCTIONS_FLOATERS");
    const float ppu = SpriteCache::PixelsPerUnitFor(kVisibleWorld.height, 1080);

    BuildLimit(scene, "LimitBelow", kBottomLimit, -1);
    BuildLimit(scene, "LimitAbove", kTopLimit, 1);
    game.prefabUpperFloater = BuildFloaterTemplate(scene, "PrefabUpperFloater", "floaters/upper_floater.svg", ppu);
    game.prefabLowerFloater = BuildFloaterTemplate(scene, "PrefabLowerFloater", "floaters/lower_floater.svg", ppu);
    game.prefabLine = BuildLineTemplate(scene, ppu);
    game.prefabFlapButton = BuildFlapButtonTemplate(scene, ppu);
    AddSounds(game);

    // A pair 0.9 apart around a line that keeps between -0.6 and 0.8 (overshooting by a segment at
    // most) and slopes no steeper than a pair can follow: flaps held down lift a pair at 1 unit a
    // second, and a 45-degree slope at the line's speed climbs as fast.
    game.leftmostFloaterXPos = -1.5f;
    game.desiredDistanceBtwFloaters = 0.25f;
    game.maxRightmostFloaterXPos = -0.5f;
    game.upperFloaterYPosAtStart = 0.45f;
    game.lowerFloaterYPosAtStart = -0.45f;
    game.minLineLength = 0.2f;
    game.maxLineLength = 0.8f;
    game.maxLineAngle = 45;
    game.minYLinePos = -0.6f;
    game.maxYLinePos = 0.8f;

    scene.MainCamera()->KeepVisible(kVisibleWorld);
});
} // namespace
