// The "GameSwitchers" scene: the shared skeleton, the floor and the ceiling with the side walls
// between them, the switcher, the two obstacles, the switch button, three sounds and a camera that
// keeps the whole field and every button in view.
#include <array>
#include <string>

#include "GameSwitchers.h"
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
// The field: x from -2 to 2 (the floor ring runs between them; the ceiling ring turns round behind
// the walls at -3 and 3), from below the bottom row of buttons to above the top row, with room
// above it for the row of scores.
constexpr Rect kVisibleWorld{-2, -1.68f, 4, 3.8f};
constexpr float kSurfaceY = 0.8f;       // the floor's centre at -0.8, the ceiling's at 0.8; 0.1 to their edges
constexpr float kSurfaceWidth = 10;     // wider than any window shows
constexpr float kSurfaceDepth = 5;      // out past the top and bottom of the tallest window
constexpr Vector2 kSwitcherSize{0.24f, 0.24f};
constexpr Vector2 kObstacleSize{0.26f, 0.34f};
// The inner faces of the side walls: a floor obstacle entering at 2 or leaving past -2 is then wholly
// behind a wall, as is every ceiling obstacle outside -3..3.
constexpr float kFieldHalfWidth = 2 - kObstacleSize.x / 2;
constexpr float kButtonSize = 0.6f;     // about 11 mm on a phone lying flat
constexpr int kSortSurface = 0, kSortEdge = 1, kSortObstacles = 2, kSortSwitchers = 3, kSortWalls = 4,
              kSortButtons = 10, kSortButtonIcons = 11;

// A slab whose edge towards the field is its collider's; side = -1 for the floor, +1 for the ceiling.
Collider2D& BuildSurface(Scene& scene, const char* name, float side, float ppu) {
    Object& surface = scene.CreateObject(name);
    surface.SetLocalPosition({0, side * kSurfaceY, 0});
    constexpr float kSlabPpu = 48;
    auto slab = SpriteCache::ShapeBitmap(Shape::RoundedRect, static_cast<int>(kSurfaceWidth * kSlabPpu),
                                         static_cast<int>(kSurfaceDepth * kSlabPpu));
    const float edgeFraction = 0.1f / kSurfaceDepth;
    SceneParts::AddSprite(surface, Sprite::Make(slab, kSlabPpu, {0.5f, side < 0 ? 1 - edgeFraction : edgeFraction}), kSortSurface);
    Object& edge = scene.CreateObject(std::string(name) + "Edge", &surface);
    edge.SetLocalPosition({0, -side * 0.08f, 0});
    SceneParts::AddSprite(edge, SpriteCache::ShapeSprite(Shape::RoundedRect, {kSurfaceWidth, 0.04f}, ppu), kSortEdge);
    return surface.AddComponent<Collider2D>(Collider2D::Box({kSurfaceWidth, 0.2f}));
}

// Walls from the floor to the ceiling at both sides, hanging under the floor so the theme colours them.
void BuildWalls(Scene& scene, Object& floor) {
    constexpr float kWallPpu = 4;
    constexpr Vector2 kWallSize{10, 2 * kSurfaceY};
    auto bitmap = SpriteCache::ShapeBitmap(Shape::RoundedRect, static_cast<int>(kWallSize.x * kWallPpu),
                                           static_cast<int>(kWallSize.y * kWallPpu));
    for (float side : {-1.f, 1.f}) {
        Object& wall = scene.CreateObject(side < 0 ? "WallLeft" : "WallRight", &floor);
        wall.SetLocalPosition({side * kFieldHalfWidth, 0, 0});  // from the floor's centre up to the ceiling's
        SceneParts::AddSprite(wall, Sprite::Make(bitmap, kWallPpu, {side < 0 ? 1.f : 0.f, 0}), kSortWalls);
    }
}

const Object* BuildSwitcherTemplate(Scene& scene, float ppu) {
    Object& t = scene.CreateTemplate("PrefabSwitcher");
    SceneParts::AddSprite(t, SpriteCache::Svg("switchers/switcher.svg", kSwitcherSize, ppu), kSortSwitchers);
    auto& body = t.AddComponent<Rigidbody2D>(RigidbodyType2D::Dynamic);
    body.SetFreezeRotation(true);
    body.SetGravityScale(0);
    Collider2DDef def = Collider2D::Box({0.2f, 0.2f});
    def.isTrigger = true;
    t.AddComponent<Collider2D>(def);
    return &t;
}

// side = -1: standing on the floor, its base at its origin; +1: hanging from the ceiling.
const Object* BuildObstacleTemplate(Scene& scene, const char* name, const char* svg, float side, float ppu) {
    Object& t = scene.CreateTemplate(name);
    SceneParts::AddSprite(t, SpriteCache::Svg(svg, kObstacleSize, ppu, {0.5f, side < 0 ? 0.f : 1.f}), kSortObstacles);
    t.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    t.AddComponent<Collider2D>(Collider2D::Box({0.2f, 0.3f}, {0, -side * 0.15f}));
    return &t;
}

const Object* BuildSwitchButtonTemplate(Scene& scene, float ppu) {
    Object& t = scene.CreateTemplate("PrefabSwitchButton");
    SceneParts::AddSprite(t, SpriteCache::Svg("switchers/switch_button.svg", {kButtonSize, kButtonSize}, ppu), kSortButtons);
    // The touch area, a little larger than the drawing: fingers land roughly.
    t.AddComponent<Collider2D>(Collider2D::Circle(kButtonSize * 0.55f));
    Object& icon = scene.CreateObject("SwitchIcon", &t);
    SceneParts::AddSprite(icon, SpriteCache::Svg("switchers/switch_arrow.svg", {kButtonSize * 0.5f, kButtonSize * 0.5f}, ppu),
              kSortButtonIcons);
    return &t;
}

void AddSounds(GameSwitchers& game) {
    ToneDef flip{.wave = Waveform::Triangle, .frequency = 520, .duration = 0.12f, .volume = 0.35f,
                 .envelope = {.attack = 0.003f, .decay = 0.04f, .sustain = 0.6f, .release = 0.05f},
                 .sweep = Sweep::Exponential, .sweepTo = 260};
    game.audioSwitch = ClipSynth::Tone("switchers_switch", flip);
    ToneDef landing{.wave = Waveform::Square, .frequency = 150, .duration = 0.07f, .volume = 0.18f,
                    .envelope = {.attack = 0.002f, .decay = 0.03f, .sustain = 0.4f, .release = 0.03f},
                    .sweep = Sweep::Exponential, .sweepTo = 95};
    game.audioLanding = ClipSynth::Tone("switchers_landing", landing);
    const std::array<ToneDef, 2> death{
        ToneDef{.wave = Waveform::Saw, .frequency = 360, .duration = 0.4f, .volume = 0.3f,
                .envelope = {.attack = 0.004f, .decay = 0.1f, .sustain = 0.5f, .release = 0.15f},
                .sweep = Sweep::Exponential, .sweepTo = 60},
        ToneDef{.wave = Waveform::Noise, .frequency = 2600, .duration = 0.2f, .volume = 0.25f,
                .envelope = {.attack = 0.002f, .decay = 0.08f, .sustain = 0.3f, .release = 0.1f}, .seed = 11},
    };
    game.audioSwitcherDeath = ClipSynth::Chord("switchers_death", death);
}

const bool registered = SceneRegistry::Add("GameSwitchers", [](Scene& scene) {
    auto& game = MinigameSceneSkeleton::Build<GameSwitchers>(scene, "INSTRUCTIONS_SWITCHERS");
    const float ppu = SpriteCache::PixelsPerUnitFor(kVisibleWorld.height, 1080);

    game.ground = &BuildSurface(scene, "Floor", -1, ppu);
    game.ceiling = &BuildSurface(scene, "Ceiling", 1, ppu);
    BuildWalls(scene, *game.ground->object());
    game.prefabSwitcher = BuildSwitcherTemplate(scene, ppu);
    game.prefabObstacleBelow = BuildObstacleTemplate(scene, "PrefabObstacleBelow", "switchers/spikes_up.svg", -1, ppu);
    game.prefabObstacleAbove = BuildObstacleTemplate(scene, "PrefabObstacleAbove", "switchers/spikes_down.svg", 1, ppu);
    game.prefabSwitchButton = BuildSwitchButtonTemplate(scene, ppu);
    AddSounds(game);

    // Six switchers spread over 1.2 units: side by side, clear of each other.
    game.desiredDistanceBtwSwitchers = 0.3f;
    game.maxSwitcherXDistFromCenter = 0.6f;

    scene.MainCamera()->KeepVisible(kVisibleWorld);
});
} // namespace
