// The "GameJumpers" scene: the shared skeleton, the lava lake, the jumper, the platform, the jump
// button, three sounds and a camera that keeps the field, the lava and every button in view.
#include <array>
#include <string>

#include "GameJumpers.h"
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
// The field: platform centres between -0.8 and 0.8 (their ends reach 0.36 further) and the buttons
// out to x = ±1.2; from the bottom row of buttons on the lava up past the top button, with room for
// the row of scores. Platforms above it enter from the top.
constexpr Rect kVisibleWorld{-1.3f, -1.55f, 2.6f, 4.05f};
constexpr float kFieldWidth = 1.6f;
constexpr float kLavaY = -0.85f;  // the lava's surface: platforms sink through it and come back above
constexpr Vector2 kLavaSize{12, 6};
constexpr Vector2 kJumperSize{0.12f, 0.12f};
constexpr Vector2 kPlatformSize{0.72f, 0.1f};
constexpr float kButtonSize = 0.56f;
constexpr int kSortPlatforms = 1, kSortJumpers = 2, kSortLava = 3, kSortButtons = 10, kSortButtonIcons = 11;

Collider2D& BuildLava(Scene& scene, float ppu) {
    Object& lava = scene.CreateObject("Lava");
    lava.SetLocalPosition({0, kLavaY, 0});
    // Its top at the surface, down past the bottom of the tallest window; drawn coarsely, it is plain.
    SceneParts::AddSprite(lava, SpriteCache::Svg("jumpers/lava.svg", kLavaSize, ppu / 2, {0.5f, 1 - 0.08f}), kSortLava);
    return lava.AddComponent<Collider2D>(Collider2D::Box(kLavaSize, {0, -kLavaSize.y / 2}));
}

const Object* BuildJumperTemplate(Scene& scene, float ppu) {
    Object& t = scene.CreateTemplate("PrefabJumper");
    SceneParts::AddSprite(t, SpriteCache::Svg("jumpers/jumper.svg", kJumperSize, ppu), kSortJumpers);
    auto& body = t.AddComponent<Rigidbody2D>(RigidbodyType2D::Dynamic);
    body.SetFreezeRotation(true);
    body.SetGravityScale(0);
    Collider2DDef def = Collider2D::Box({0.1f, 0.11f});
    def.isTrigger = true;
    t.AddComponent<Collider2D>(def);
    return &t;
}

const Object* BuildPlatformTemplate(Scene& scene, float ppu) {
    Object& t = scene.CreateTemplate("PrefabPlatform");
    SceneParts::AddSprite(t, SpriteCache::Svg("jumpers/platform.svg", kPlatformSize, ppu), kSortPlatforms);
    t.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    t.AddComponent<Collider2D>(Collider2D::Box(kPlatformSize));
    return &t;
}

const Object* BuildJumpButtonTemplate(Scene& scene, float ppu) {
    Object& t = scene.CreateTemplate("PrefabJumpButton");
    SceneParts::AddSprite(t, SpriteCache::Svg("jumpers/jump_button.svg", {kButtonSize, kButtonSize}, ppu), kSortButtons);
    // The touch area, a little larger than the drawing: fingers land roughly.
    t.AddComponent<Collider2D>(Collider2D::Circle(kButtonSize * 0.55f));
    Object& icon = scene.CreateObject("JumpIcon", &t);
    SceneParts::AddSprite(icon, SpriteCache::Svg("jumpers/jump_arrow.svg", {kButtonSize * 0.5f, kButtonSize * 0.5f}, ppu),
              kSortButtonIcons);
    return &t;
}

void AddSounds(GameJumpers& game) {
    ToneDef jump{.wave = Waveform::Square, .frequency = 300, .duration = 0.14f, .volume = 0.2f,
                 .envelope = {.attack = 0.004f, .decay = 0.05f, .sustain = 0.6f, .release = 0.05f},
                 .sweep = Sweep::Exponential, .sweepTo = 820};
    game.audioJump = ClipSynth::Tone("jumpers_jump", jump);
    ToneDef landing{.wave = Waveform::Triangle, .frequency = 210, .duration = 0.07f, .volume = 0.4f,
                    .envelope = {.attack = 0.002f, .decay = 0.03f, .sustain = 0.4f, .release = 0.03f},
                    .sweep = Sweep::Exponential, .sweepTo = 120};
    game.audioLanding = ClipSynth::Tone("jumpers_landing", landing);
    const std::array<ToneDef, 2> death{
        ToneDef{.wave = Waveform::Noise, .frequency = 1800, .duration = 0.5f, .volume = 0.28f,
                .envelope = {.attack = 0.01f, .decay = 0.15f, .sustain = 0.4f, .release = 0.2f}, .seed = 9},
        ToneDef{.wave = Waveform::Saw, .frequency = 260, .duration = 0.45f, .volume = 0.25f,
                .envelope = {.attack = 0.004f, .decay = 0.1f, .sustain = 0.5f, .release = 0.15f},
                .sweep = Sweep::Exponential, .sweepTo = 55},
    };
    game.audioJumperDeath = ClipSynth::Chord("jumpers_death", death);
}

const bool registered = SceneRegistry::Add("GameJumpers", [](Scene& scene) {
    auto& game = MinigameSceneSkeleton::Build<GameJumpers>(scene, "INSTRUCTIONS_JUMPERS");
    const float ppu = SpriteCache::PixelsPerUnitFor(kVisibleWorld.height, 1080);

    game.lava = &BuildLava(scene, ppu);
    game.prefabJumper = BuildJumperTemplate(scene, ppu);
    game.prefabPlatform = BuildPlatformTemplate(scene, ppu);
    game.prefabJumpButton = BuildJumpButtonTemplate(scene, ppu);
    AddSounds(game);

    // A field narrower than the default, so the platforms stay clear of the screen's sides; they
    // drift and sink slowly enough for a person to time a jump, and the sinking speeds up gently.
    game.fieldWidth = kFieldWidth;
    game.minPlatformsXSpeed = 0.25f;
    game.maxPlatformsYSpeed = 0.6f;
    game.initialPlaftomsDescendSpeed = 0.3f;
    game.acceleratePlatformsDescendPerSec = 0.01f;

    scene.MainCamera()->KeepVisible(kVisibleWorld);
});
} // namespace
