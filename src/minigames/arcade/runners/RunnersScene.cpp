// The "GameRunners" scene: the shared skeleton, the ground with its side walls, the runner shapes, the
// obstacle, the jump button, four sounds and a camera that keeps the whole field and every button in
// view.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "GameRunners.h"
#include "framework/MinigameSceneSkeleton.h"
#include "platform/assets/SpriteCache.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/Camera.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
// The field: x from -2 to 2 (the obstacles enter at 2 and leave at -2), from below the bottom row of
// buttons to above the top one of the right-hand column.
constexpr Rect kVisibleWorld{-2, -1.6f, 4, 3.5f};
constexpr float kGroundY = -0.85f;      // the ground's centre; its collider's top edge is 0.1 higher
constexpr float kGroundWidth = 10;      // wider than any window shows
constexpr float kGroundDepth = 5;       // down past the bottom of the tallest window
constexpr Vector2 kRunnerSize{0.26f, 0.26f};
constexpr Vector2 kObstacleSize{0.26f, 0.36f};
// The inner faces of the side walls: an obstacle entering at x = 2 or leaving past x = -2 is then
// wholly behind a wall, so none pops in or out in view where a wide window shows more than the field.
constexpr float kFieldHalfWidth = 2 - kObstacleSize.x / 2;
constexpr Vector2 kWallSize{10, 20};  // out past the edges and the top of any window
constexpr float kButtonSize = 0.6f;     // about 11 mm on a phone lying flat
// Drawing order, back to front; the buttons stay above anything that passes under them.
constexpr int kSortGround = 0, kSortGroundEdge = 1, kSortObstacles = 2, kSortRunners = 3, kSortWalls = 4,
              kSortButtons = 10, kSortButtonIcons = 11;

struct RunnerShape {
    const char* name;
    Collider2DDef collider;  // a little inside the drawing, centred on it, so landing rests it on the ground
};

std::vector<RunnerShape> RunnerShapes() {
    const float r = 0.12f;  // of a drawing 0.26 across
    std::vector<Vector2> hexagon;
    for (int k = 0; k < 6; ++k) {
        const float a = (90.f + 60.f * static_cast<float>(k)) * kDegToRad;
        hexagon.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return {
        {"blob", Collider2D::Circle(r)},
        {"block", Collider2D::Box({0.22f, 0.22f})},
        {"pyramid", Collider2D::Polygon({{-r, -0.11f}, {r, -0.11f}, {0, 0.11f}})},
        {"gem", Collider2D::Polygon({{0, -r}, {r, 0}, {0, r}, {-r, 0}})},
        {"hexagon", Collider2D::Polygon(hexagon)},
        {"star", Collider2D::Circle(0.1f)},
    };
}

SpriteRenderer& AddSprite(Object& o, std::shared_ptr<const Sprite> sprite, int sortingOrder) {
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = std::move(sprite);
    r.sortingOrder = sortingOrder;
    return r;
}

Collider2D& BuildGround(Scene& scene, float ppu) {
    Object& ground = scene.CreateObject("Ground");
    ground.SetLocalPosition({0, kGroundY, 0});
    // A flat slab whose top edge is the collider's; one colour, so a coarse bitmap is enough.
    constexpr float kSlabPpu = 48;
    auto slab = SpriteCache::ShapeBitmap(Shape::RoundedRect, static_cast<int>(kGroundWidth * kSlabPpu),
                                         static_cast<int>(kGroundDepth * kSlabPpu));
    AddSprite(ground, Sprite::Make(slab, kSlabPpu, {0.5f, 1 - 0.1f / kGroundDepth}), kSortGround);
    Object& edge = scene.CreateObject("GroundEdge", &ground);
    edge.SetLocalPosition({0, 0.08f, 0});
    AddSprite(edge, SpriteCache::ShapeSprite(Shape::RoundedRect, {kGroundWidth, 0.04f}, ppu), kSortGroundEdge);
    // Plain rectangles of one colour, opaque to their borders: a coarse bitmap still draws sharp edges.
    constexpr float kWallPpu = 4;
    auto wallBitmap = SpriteCache::ShapeBitmap(Shape::RoundedRect, static_cast<int>(kWallSize.x * kWallPpu),
                                               static_cast<int>(kWallSize.y * kWallPpu));
    for (float side : {-1.f, 1.f}) {
        Object& wall = scene.CreateObject(side < 0 ? "GroundWallLeft" : "GroundWallRight", &ground);
        // Pivot at the wall's lower inner corner, standing on the ground's top edge.
        wall.SetLocalPosition({side * kFieldHalfWidth, 0.1f, 0});
        AddSprite(wall, Sprite::Make(wallBitmap, kWallPpu, {side < 0 ? 1.f : 0.f, 0}), kSortWalls);
    }
    return ground.AddComponent<Collider2D>(Collider2D::Box({kGroundWidth, 0.2f}));
}

const Object* BuildRunnerTemplate(Scene& scene, const RunnerShape& shape, float ppu) {
    Object& t = scene.CreateTemplate(std::string("PrefabRunner_") + shape.name);
    AddSprite(t, SpriteCache::Svg(std::string("runners/") + shape.name + ".svg", kRunnerSize, ppu), kSortRunners);
    auto& body = t.AddComponent<Rigidbody2D>(RigidbodyType2D::Dynamic);
    body.SetFreezeRotation(true);
    body.SetGravityScale(0);
    Collider2DDef def = shape.collider;
    def.isTrigger = true;
    t.AddComponent<Collider2D>(def);
    return &t;
}

const Object* BuildObstacleTemplate(Scene& scene, float ppu) {
    Object& t = scene.CreateTemplate("PrefabObstacle");
    // Its origin is its base, which the ring puts on the ground's top edge.
    AddSprite(t, SpriteCache::Svg("runners/obstacle.svg", kObstacleSize, ppu, {0.5f, 0}), kSortObstacles);
    t.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    t.AddComponent<Collider2D>(Collider2D::Box({0.21f, 0.32f}, {0, 0.16f}));
    return &t;
}

const Object* BuildJumpButtonTemplate(Scene& scene, float ppu) {
    Object& t = scene.CreateTemplate("PrefabJumpButton");
    AddSprite(t, SpriteCache::Svg("runners/jump_button.svg", {kButtonSize, kButtonSize}, ppu), kSortButtons);
    // The touch area, a little larger than the drawing: fingers land roughly.
    t.AddComponent<Collider2D>(Collider2D::Circle(kButtonSize * 0.55f));
    Object& icon = scene.CreateObject("JumpIcon", &t);
    AddSprite(icon, SpriteCache::Svg("runners/jump_arrow.svg", {kButtonSize * 0.5f, kButtonSize * 0.5f}, ppu),
              kSortButtonIcons);
    return &t;
}

void AddSounds(GameRunners& game) {
    ToneDef jump{.wave = Waveform::Square, .frequency = 330, .duration = 0.13f, .volume = 0.22f,
                 .envelope = {.attack = 0.004f, .decay = 0.05f, .sustain = 0.6f, .release = 0.05f},
                 .sweep = Sweep::Exponential, .sweepTo = 720};
    game.audioJump = ClipSynth::Tone("runners_jump", jump);
    ToneDef midAir = jump;
    midAir.wave = Waveform::Triangle;
    midAir.frequency = 620;
    midAir.sweepTo = 1180;
    midAir.duration = 0.1f;
    midAir.volume = 0.35f;
    game.audioMidAirJump = ClipSynth::Tone("runners_mid_air_jump", midAir);
    ToneDef landing{.wave = Waveform::Triangle, .frequency = 170, .duration = 0.08f, .volume = 0.4f,
                    .envelope = {.attack = 0.002f, .decay = 0.03f, .sustain = 0.4f, .release = 0.04f},
                    .sweep = Sweep::Exponential, .sweepTo = 90};
    game.audioLanding = ClipSynth::Tone("runners_landing", landing);
    const std::array<ToneDef, 2> death{
        ToneDef{.wave = Waveform::Saw, .frequency = 440, .duration = 0.42f, .volume = 0.3f,
                .envelope = {.attack = 0.004f, .decay = 0.1f, .sustain = 0.5f, .release = 0.15f},
                .sweep = Sweep::Exponential, .sweepTo = 70},
        ToneDef{.wave = Waveform::Noise, .frequency = 3000, .duration = 0.22f, .volume = 0.25f,
                .envelope = {.attack = 0.002f, .decay = 0.08f, .sustain = 0.3f, .release = 0.1f}, .seed = 7},
    };
    game.audioRunnerDeath = ClipSynth::Chord("runners_death", death);
}

const bool registered = SceneRegistry::Add("GameRunners", [](Scene& scene) {
    auto& game = MinigameSceneSkeleton::Build<GameRunners>(scene, "INSTRUCTIONS_RUNNERS");
    const float ppu = SpriteCache::PixelsPerUnitFor(kVisibleWorld.height, 1080);

    game.ground = &BuildGround(scene, ppu);
    for (const RunnerShape& shape : RunnerShapes())
        game.prefabRunnersPool.push_back(BuildRunnerTemplate(scene, shape, ppu));
    game.prefabObstacle = BuildObstacleTemplate(scene, ppu);
    game.prefabJumpButton = BuildJumpButtonTemplate(scene, ppu);
    AddSounds(game);

    // Runners spread over 1.4 units, so six of them stand side by side rather than on top of each
    // other, and the leftmost has the most room to see what comes while clear of the left wall.
    game.leftmostRunnerXPos = -1.65f;
    game.desiredDistanceBtwRunners = 0.3f;
    game.maxRightmostRunnerXPos = -0.25f;

    scene.MainCamera()->KeepVisible(kVisibleWorld);
});
} // namespace
