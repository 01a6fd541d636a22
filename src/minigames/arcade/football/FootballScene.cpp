// The "GameFootball" scene: the shared skeleton, the ball, the reflector, the gate, the wall and the
// area line templates, the bounce sound and a camera that keeps the walled field in view.
#include <array>
#include <memory>

#include "Ball.h"
#include "GameFootball.h"
#include "framework/MinigameSceneSkeleton.h"
#include "platform/assets/SpriteCache.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/Camera.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
// The field (2 x 2.5) with its walls, a little room around them and, above, room for the score row.
constexpr Rect kVisibleWorld{-1.2f, -1.42f, 2.4f, 3.12f};
constexpr float kBallDiameter = 0.16f;
// About a fingertip across on a phone lying flat, so the finger covering it still sees the ball come.
constexpr float kReflectorDiameter = 0.3f;
// Drawing order, back to front.
constexpr int kSortAreaBorders = 0, kSortWalls = 1, kSortGates = 2, kSortReflectors = 3, kSortBall = 4;
// Plain one-colour rectangles: a coarse bitmap scaled to any length still draws sharp edges.
constexpr int kPlainPx = 8;

SpriteRenderer& AddSprite(Object& o, std::shared_ptr<const Sprite> sprite, int sortingOrder) {
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = std::move(sprite);
    r.sortingOrder = sortingOrder;
    return r;
}

std::shared_ptr<const Sprite> PlainUnitSquare() {
    return Sprite::Make(SpriteCache::ShapeBitmap(Shape::RoundedRect, kPlainPx, kPlainPx), kPlainPx);
}

// Walls, gates and reflectors give the ball all its speed back; the game holds it exactly anyway.
Collider2DDef Elastic(Collider2DDef def) {
    def.bounciness = 1;
    def.friction = 0;
    def.bounceSpeedThreshold = 0;
    return def;
}

const Object* BuildBallTemplate(Scene& scene, float ppu) {
    Object& t = scene.CreateTemplate("PrefabBall");
    AddSprite(t, SpriteCache::Svg("football/ball.svg", {kBallDiameter, kBallDiameter}, ppu), kSortBall);
    auto& body = t.AddComponent<Rigidbody2D>(RigidbodyType2D::Dynamic);
    body.SetGravityScale(0);
    body.SetFreezeRotation(true);
    body.SetDrag(0);
    // Continuous collision: however fast the ball gets, it cannot pass through a reflector between steps.
    body.SetBullet(true);
    t.AddComponent<Collider2D>(Elastic(Collider2D::Circle(kBallDiameter / 2)));
    return &t;
}

const Object* BuildReflectorTemplate(Scene& scene, float ppu) {
    Object& t = scene.CreateTemplate("PrefabReflector");
    AddSprite(t, SpriteCache::Svg("football/reflector.svg", {kReflectorDiameter, kReflectorDiameter}, ppu),
              kSortReflectors);
    // Moved only by touches; kinematic, so it pushes the ball rather than swallowing it when put on it.
    t.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    t.AddComponent<Collider2D>(Elastic(Collider2D::Circle(kReflectorDiameter / 2)));
    return &t;
}

const Object* BuildGateTemplate(Scene& scene, float ppu) {
    Object& t = scene.CreateTemplate("PrefabGate");
    AddSprite(t, SpriteCache::Svg("football/gate.svg", {1, 1}, ppu / 4), kSortGates);
    t.AddComponent<Collider2D>(Elastic(Collider2D::Box({1, 1})));
    return &t;
}

const Object* BuildWallTemplate(Scene& scene) {
    Object& t = scene.CreateTemplate("FieldBorderTemplate");
    AddSprite(t, PlainUnitSquare(), kSortWalls);
    t.AddComponent<Collider2D>(Elastic(Collider2D::Box({1, 1})));
    return &t;
}

const Object* BuildAreaBorderTemplate(Scene& scene) {
    Object& t = scene.CreateTemplate("PrefabAreaBorder");
    AddSprite(t, PlainUnitSquare(), kSortAreaBorders).color.a = 0.8f;
    return &t;
}

AudioClipPtr BounceSound() {
    const std::array<ToneDef, 2> knock{
        ToneDef{.wave = Waveform::Triangle, .frequency = 240, .duration = 0.07f, .volume = 0.45f,
                .envelope = {.attack = 0.001f, .decay = 0.03f, .sustain = 0.3f, .release = 0.03f},
                .sweep = Sweep::Exponential, .sweepTo = 140},
        ToneDef{.wave = Waveform::Noise, .frequency = 2000, .duration = 0.03f, .volume = 0.15f,
                .envelope = {.attack = 0.001f, .decay = 0.01f, .sustain = 0.2f, .release = 0.015f}, .seed = 3},
    };
    return ClipSynth::Chord("football_bounce", knock);
}

const bool registered = SceneRegistry::Add("GameFootball", [](Scene& scene) {
    auto& game = MinigameSceneSkeleton::Build<GameFootball>(scene, "INSTRUCTIONS_FOOTBALL");
    const float ppu = SpriteCache::PixelsPerUnitFor(kVisibleWorld.height, 1080);
    game.prefabBall = BuildBallTemplate(scene, ppu);
    game.prefabReflector = BuildReflectorTemplate(scene, ppu);
    game.prefabGate = BuildGateTemplate(scene, ppu);
    game.fieldBorder = BuildWallTemplate(scene);
    game.prefabAreaBorder = BuildAreaBorderTemplate(scene);
    game.audioBounce = BounceSound();
    scene.MainCamera()->KeepVisible(kVisibleWorld);
});
} // namespace
