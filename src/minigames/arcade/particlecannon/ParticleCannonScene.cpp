// The "GameParticleCannon" scene: the shared skeleton, the particle, reflector, gate, side wall,
// area line and explosion templates, four particle looks, the cannon, three sounds and a camera that
// keeps the field, the cannon below it and room for the score row in view.
#include <array>
#include <memory>
#include <string>

#include "GameParticleCannon.h"
#include "Particle.h"
#include "framework/MinigameSceneSkeleton.h"
#include "platform/assets/SpriteCache.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/Camera.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
// The field (2 x 2.5 around the origin) with its walls and gates, the cannon under its bottom edge
// and, above, room for the score row.
constexpr Rect kVisibleWorld{-1.2f, -1.62f, 2.4f, 3.32f};
constexpr float kFieldBottom = -1.25f;
constexpr float kParticleDiameter = 0.13f;
// A paddle a finger can hold on a phone lying flat, standing along its wall.
constexpr Vector2 kReflectorSize{0.1f, 0.42f};
constexpr Vector2 kCannonSize{0.5f, 0.42f};
constexpr float kExplosionSize = 0.45f;
// Drawing order, back to front: the particles leave through the cannon's barrel.
constexpr int kSortAreaLines = 0, kSortWalls = 1, kSortGates = 2, kSortReflectors = 3, kSortParticles = 4,
              kSortCannon = 5, kSortExplosion = 6;
constexpr int kPlainPx = 8;  // one-colour rectangles: a coarse bitmap scaled to any length stays sharp

SpriteRenderer& AddSprite(Object& o, std::shared_ptr<const Sprite> sprite, int sortingOrder) {
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = std::move(sprite);
    r.sortingOrder = sortingOrder;
    return r;
}

std::shared_ptr<const Sprite> PlainUnitSquare() {
    return Sprite::Make(SpriteCache::ShapeBitmap(Shape::RoundedRect, kPlainPx, kPlainPx), kPlainPx);
}

// Particles keep their speed off walls, gates, reflectors and each other.
Collider2DDef Elastic(Collider2DDef def) {
    def.bounciness = 1;
    def.friction = 0;
    def.bounceSpeedThreshold = 0;
    return def;
}

const Object* BuildParticleTemplate(Scene& scene, const std::shared_ptr<const Sprite>& look) {
    Object& t = scene.CreateTemplate("PrefabParticle");
    AddSprite(t, look, kSortParticles);
    auto& body = t.AddComponent<Rigidbody2D>(RigidbodyType2D::Dynamic);
    body.SetGravityScale(0);
    body.SetFreezeRotation(true);
    body.SetDrag(0);
    // Continuous collision, also against the other particles: none passes a reflector between steps.
    body.SetBullet(true);
    t.AddComponent<Collider2D>(Elastic(Collider2D::Circle(kParticleDiameter / 2)));
    t.AddComponent<ParticleCannon::Particle>();
    return &t;
}

const Object* BuildReflectorTemplate(Scene& scene, float ppu) {
    Object& t = scene.CreateTemplate("PrefabReflector");
    AddSprite(t, SpriteCache::Svg("particlecannon/reflector.svg", kReflectorSize, ppu), kSortReflectors);
    t.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    t.AddComponent<Collider2D>(Elastic(Collider2D::Box(kReflectorSize)));
    return &t;
}

const Object* BuildGateTemplate(Scene& scene, float ppu) {
    Object& t = scene.CreateTemplate("PrefabGate");
    AddSprite(t, SpriteCache::Svg("particlecannon/gate.svg", {1, 1}, ppu / 4), kSortGates);
    t.AddComponent<Collider2D>(Elastic(Collider2D::Box({1, 1})));
    return &t;
}

const Object* BuildWallTemplate(Scene& scene) {
    Object& t = scene.CreateTemplate("PrefabFieldBorder");
    AddSprite(t, PlainUnitSquare(), kSortWalls);
    t.AddComponent<Collider2D>(Elastic(Collider2D::Box({1, 1})));
    return &t;
}

const Object* BuildAreaBorderTemplate(Scene& scene) {
    Object& t = scene.CreateTemplate("PrefabAreaBorder");
    AddSprite(t, PlainUnitSquare(), kSortAreaLines).color.a = 0.8f;
    return &t;
}

const Object* BuildExplosionTemplate(Scene& scene, float ppu) {
    Object& t = scene.CreateTemplate("PrefabExplosion");
    AddSprite(t, SpriteCache::Svg("particlecannon/explosion.svg", {kExplosionSize, kExplosionSize}, ppu), kSortExplosion)
        .color.a = 0.9f;
    return &t;
}

void BuildCannon(Scene& scene, float ppu) {
    Object& cannon = scene.CreateObject("Cannon");
    cannon.SetPosition({0, kFieldBottom, 0});
    // Pivot just under the barrel's mouth, where the particles appear.
    AddSprite(cannon, SpriteCache::Svg("particlecannon/cannon.svg", kCannonSize, ppu, {0.5f, 0.85f}), kSortCannon);
}

void AddSounds(GameParticleCannon& game) {
    ToneDef bounce{.wave = Waveform::Sine, .frequency = 660, .duration = 0.06f, .volume = 0.35f,
                   .envelope = {.attack = 0.001f, .decay = 0.02f, .sustain = 0.4f, .release = 0.03f},
                   .sweep = Sweep::Exponential, .sweepTo = 520};
    game.audioBounce = ClipSynth::Tone("particlecannon_bounce", bounce);
    ToneDef shot{.wave = Waveform::Square, .frequency = 180, .duration = 0.09f, .volume = 0.18f,
                 .envelope = {.attack = 0.002f, .decay = 0.04f, .sustain = 0.3f, .release = 0.04f},
                 .sweep = Sweep::Exponential, .sweepTo = 420};
    game.audioShot = ClipSynth::Tone("particlecannon_shot", shot);
    const std::array<ToneDef, 2> boom{
        ToneDef{.wave = Waveform::Noise, .frequency = 1800, .duration = 0.5f, .volume = 0.4f,
                .envelope = {.attack = 0.002f, .decay = 0.15f, .sustain = 0.35f, .release = 0.25f}, .seed = 11},
        ToneDef{.wave = Waveform::Saw, .frequency = 120, .duration = 0.45f, .volume = 0.3f,
                .envelope = {.attack = 0.003f, .decay = 0.12f, .sustain = 0.4f, .release = 0.2f},
                .sweep = Sweep::Exponential, .sweepTo = 40},
    };
    game.audioExplosion = ClipSynth::Chord("particlecannon_explosion", boom);
}

const bool registered = SceneRegistry::Add("GameParticleCannon", [](Scene& scene) {
    auto& game = MinigameSceneSkeleton::Build<GameParticleCannon>(scene, "INSTRUCTIONS_PARTICLE_CANNON");
    const float ppu = SpriteCache::PixelsPerUnitFor(kVisibleWorld.height, 1080);
    for (const char* look : {"particle_dot", "particle_ring", "particle_star", "particle_core"})
        game.particleSpritePool.push_back(SpriteCache::Svg(std::string("particlecannon/") + look + ".svg",
                                                           {kParticleDiameter, kParticleDiameter}, ppu));
    game.prefabParticle = BuildParticleTemplate(scene, game.particleSpritePool.front());
    game.prefabReflector = BuildReflectorTemplate(scene, ppu);
    game.prefabGate = BuildGateTemplate(scene, ppu);
    game.prefabFieldBorder = BuildWallTemplate(scene);
    game.prefabAreaBorder = BuildAreaBorderTemplate(scene);
    game.prefabExplosion = BuildExplosionTemplate(scene, ppu);
    BuildCannon(scene, ppu);
    AddSounds(game);
    // Clear of the gates' inner faces (0.1 in from the walls), so a paddle stands out in front of the
    // gate of its own colour and a particle meets the paddle before the gate.
    game.distanceOfReflectorFromBorder = 0.17f;
    scene.MainCamera()->KeepVisible(kVisibleWorld);
});
} // namespace
