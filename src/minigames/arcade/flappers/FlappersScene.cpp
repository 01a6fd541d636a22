// The "GameFlappers" scene: the shared skeleton, the ground and the ceiling with side walls between
// them, the bird, the tube with its passage, the flap button, the death sound and a camera that
// keeps the whole field and every button in view.
#include <array>
#include <string>

#include "GameFlappers.h"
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
// The field: x from -2 to 2 (tubes enter at 2 and leave at -2), from below the bottom row of buttons
// to above the ceiling, with room there for the row of scores.
constexpr Rect kVisibleWorld{-2, -1.65f, 4, 3.95f};
constexpr float kGroundY = -1.05f, kCeilingY = 1.95f;  // centres; their edges towards the field 0.1 nearer
constexpr float kSurfaceWidth = 10;
constexpr float kSurfaceDepth = 5;
constexpr Vector2 kBirdSize{0.22f, 0.2f};
// A tube: its origin is the bottom of its passage; the lower pipe hangs down from it, the upper one
// starts kPassage higher.
constexpr float kTubeWidth = 0.32f, kPipeLength = 2.4f, kPassage = 1.1f;
constexpr float kFieldHalfWidth = 2 - kTubeWidth / 2;
constexpr float kButtonSize = 0.56f;
constexpr int kSortTubes = 1, kSortSurface = 2, kSortEdge = 3, kSortWalls = 4, kSortBirds = 5, kSortButtons = 10,
              kSortButtonIcons = 11;

// A slab whose edge towards the field is its collider's; side = -1 for the ground, +1 for the ceiling.
Collider2D& BuildSurface(Scene& scene, const char* name, float y, float side, float ppu) {
    Object& surface = scene.CreateObject(name);
    surface.SetLocalPosition({0, y, 0});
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

// Walls from the ground to the ceiling at both sides, under the ground so the theme colours them:
// a tube entering at 2 or leaving past -2 is then wholly behind one.
void BuildWalls(Scene& scene, Object& ground) {
    constexpr float kWallPpu = 4;
    constexpr Vector2 kWallSize{10, kCeilingY - kGroundY};
    auto bitmap = SpriteCache::ShapeBitmap(Shape::RoundedRect, static_cast<int>(kWallSize.x * kWallPpu),
                                           static_cast<int>(kWallSize.y * kWallPpu));
    for (float side : {-1.f, 1.f}) {
        Object& wall = scene.CreateObject(side < 0 ? "WallLeft" : "WallRight", &ground);
        wall.SetLocalPosition({side * kFieldHalfWidth, 0, 0});
        SceneParts::AddSprite(wall, Sprite::Make(bitmap, kWallPpu, {side < 0 ? 1.f : 0.f, 0}), kSortWalls);
    }
}

const Object* BuildBirdTemplate(Scene& scene, float ppu) {
    Object& t = scene.CreateTemplate("PrefabBird");
    SceneParts::AddSprite(t, SpriteCache::Svg("flappers/bird.svg", kBirdSize, ppu), kSortBirds);
    auto& body = t.AddComponent<Rigidbody2D>(RigidbodyType2D::Dynamic);
    body.SetFreezeRotation(true);
    body.SetGravityScale(0);
    Collider2DDef def = Collider2D::Circle(0.085f);
    def.isTrigger = true;
    t.AddComponent<Collider2D>(def);
    return &t;
}

const Object* BuildTubeTemplate(Scene& scene, float ppu) {
    Object& t = scene.CreateTemplate("PrefabTube");
    SceneParts::AddSprite(t, SpriteCache::Svg("flappers/tube_up.svg", {kTubeWidth, kPipeLength}, ppu, {0.5f, 1}), kSortTubes);
    t.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    // The lower pipe on the tube itself, the upper one on a child that rides the same body.
    t.AddComponent<Collider2D>(Collider2D::Box({kTubeWidth - 0.04f, kPipeLength}, {0, -kPipeLength / 2}));
    Object& upper = scene.CreateObject("UpperPipe", &t);
    upper.SetLocalPosition({0, kPassage, 0});
    SceneParts::AddSprite(upper, SpriteCache::Svg("flappers/tube_down.svg", {kTubeWidth, kPipeLength}, ppu, {0.5f, 0}), kSortTubes);
    upper.AddComponent<Collider2D>(Collider2D::Box({kTubeWidth - 0.04f, kPipeLength}, {0, kPipeLength / 2}));
    return &t;
}

const Object* BuildFlapButtonTemplate(Scene& scene, float ppu) {
    Object& t = scene.CreateTemplate("PrefabFlapButton");
    SceneParts::AddSprite(t, SpriteCache::Svg("flappers/flap_button.svg", {kButtonSize, kButtonSize}, ppu), kSortButtons);
    // The touch area, a little larger than the drawing: fingers land roughly.
    t.AddComponent<Collider2D>(Collider2D::Circle(kButtonSize * 0.55f));
    Object& icon = scene.CreateObject("FlapIcon", &t);
    SceneParts::AddSprite(icon, SpriteCache::Svg("flappers/flap_wing.svg", {kButtonSize * 0.6f, kButtonSize * 0.6f}, ppu),
              kSortButtonIcons);
    return &t;
}

void AddSounds(GameFlappers& game) {
    const std::array<ToneDef, 2> death{
        ToneDef{.wave = Waveform::Square, .frequency = 700, .duration = 0.35f, .volume = 0.22f,
                .envelope = {.attack = 0.003f, .decay = 0.08f, .sustain = 0.5f, .release = 0.12f},
                .sweep = Sweep::Exponential, .sweepTo = 110},
        ToneDef{.wave = Waveform::Noise, .frequency = 2200, .duration = 0.18f, .volume = 0.22f,
                .envelope = {.attack = 0.002f, .decay = 0.06f, .sustain = 0.3f, .release = 0.08f}, .seed = 5},
    };
    game.audioBirdDeath = ClipSynth::Chord("flappers_death", death);
}

const bool registered = SceneRegistry::Add("GameFlappers", [](Scene& scene) {
    auto& game = MinigameSceneSkeleton::Build<GameFlappers>(scene, "INSTRUCTIONS_FLAPPERS");
    const float ppu = SpriteCache::PixelsPerUnitFor(kVisibleWorld.height, 1080);

    game.ground = &BuildSurface(scene, "Ground", kGroundY, -1, ppu);
    game.ceiling = &BuildSurface(scene, "Ceiling", kCeilingY, 1, ppu);
    BuildWalls(scene, *game.ground->object());
    game.prefabBird = BuildBirdTemplate(scene, ppu);
    game.prefabTube = BuildTubeTemplate(scene, ppu);
    game.prefabFlapButton = BuildFlapButtonTemplate(scene, ppu);
    AddSounds(game);

    // Six birds spread over 1.3 units, clear of each other and of the left wall.
    game.leftmostBirdXPos = -1.6f;
    game.desiredDistanceBtwBirds = 0.3f;
    game.maxRightmostBirdXPos = -0.3f;
    // A flap rises about 0.65 (with the scene's gravity), well within a passage; the birds start
    // halfway between the ground and the ceiling.
    game.ySpeedAfterFlap = 2.5f;
    game.birdYPosAtStart = 0.45f;

    scene.MainCamera()->KeepVisible(kVisibleWorld);
});
} // namespace
