// The "GameDancers" scene: the shared skeleton, the floor's background, tile, instructor, dancer and
// arrow templates (white art tinted by theme and player colours; the arrows carry touch areas a
// little larger than their drawing), the instructor's step sound, and a camera that keeps the floor,
// every pad and the score row in view.
#include <array>

#include "GameDancers.h"
#include "framework/MinigameSceneSkeleton.h"
#include "platform/assets/SpriteCache.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"

namespace {
constexpr int kRows = 5, kColumns = 5;
constexpr float kPitch = 0.2f, kFieldYCenter = 0.0f;  // a floor small enough to keep clear of the corner pads
constexpr float kTileSize = 0.175f;
constexpr float kButtonSize = 0.24f, kButtonTouch = 0.28f;  // buttons of a pad lie 0.42 apart
constexpr float kInstructorSize = 0.22f, kDancerSize = 0.15f;
// Pads reach 1.15 above and below the floor's centre and 0.7 to its sides, plus the 0.3 button
// distance and half a button; above that, the score row.
constexpr float kHalfWidth = 0.7f + 0.3f + kButtonSize / 2 + 0.08f;
constexpr float kBottom = kFieldYCenter - 1.15f - 0.3f - kButtonSize / 2 - 0.06f;
constexpr float kTop = kFieldYCenter + 1.15f + 0.3f + kButtonSize / 2 + 0.45f;

AudioClipPtr StepSound() {
    ToneDef a;
    a.wave = Waveform::Triangle;
    a.frequency = 523.25f;
    a.duration = 0.12f;
    a.volume = 0.35f;
    a.envelope = {0.003f, 0.05f, 0.4f, 0.05f};
    ToneDef b = a;
    b.frequency = 783.99f;
    b.volume = 0.2f;
    const std::array<ToneDef, 2> notes{a, b};
    return ClipSynth::Chord("dancers_step", notes);
}

void BuildDancersScene(Scene& scene) {
    GameDancers& game = MinigameSceneSkeleton::Build<GameDancers>(scene, "INSTRUCTIONS_DANCERS");
    const Rect visible{-kHalfWidth, kBottom, 2 * kHalfWidth, kTop - kBottom};
    scene.MainCamera()->KeepVisible(visible);
    const float ppu = SpriteCache::PixelsPerUnitFor(visible.height, 1440);
    game.rows = kRows;
    game.columns = kColumns;
    game.distanceBtwTiles = kPitch;
    game.fieldYCenter = kFieldYCenter;

    Object& field = scene.CreateObject("Field");
    field.SetLocalPosition({0, kFieldYCenter, 0});
    auto& fieldSprite = field.AddComponent<SpriteRenderer>();
    fieldSprite.sprite = SpriteCache::ShapeSprite(Shape::RoundedRect, {kPitch * kColumns + 0.06f, kPitch * kRows + 0.06f},
                                                  ppu, 0.06f);
    fieldSprite.sortingOrder = 0;
    game.field = &fieldSprite;

    Object& tile = scene.CreateTemplate("Tile");
    auto& tileSprite = tile.AddComponent<SpriteRenderer>();
    tileSprite.sprite = SpriteCache::ShapeSprite(Shape::RoundedRect, {kTileSize, kTileSize}, ppu, 0.03f);
    tileSprite.sortingOrder = 1;
    game.prefabTile = &tile;

    Object& instructor = scene.CreateTemplate("Instructor");
    auto& instructorSprite = instructor.AddComponent<SpriteRenderer>();
    instructorSprite.sprite = SpriteCache::Svg("dancers/instructor.svg", {kInstructorSize, kInstructorSize}, ppu);
    instructorSprite.sortingOrder = 3;
    game.prefabInstructor = &instructor;

    Object& dancer = scene.CreateTemplate("Dancer");
    auto& dancerSprite = dancer.AddComponent<SpriteRenderer>();
    dancerSprite.sprite = SpriteCache::Svg("dancers/dancer.svg", {kDancerSize, kDancerSize}, ppu);
    dancerSprite.sortingOrder = 4;
    game.prefabDancer = &dancer;

    Object& button = scene.CreateTemplate("DirectionalButton");
    auto& buttonSprite = button.AddComponent<SpriteRenderer>();
    buttonSprite.sprite = SpriteCache::Svg("dancers/arrow.svg", {kButtonSize, kButtonSize}, ppu);
    buttonSprite.sortingOrder = 2;
    button.AddComponent<Collider2D>(Collider2D::Box({kButtonTouch, kButtonTouch}));
    game.prefabDirectionalButton = &button;

    game.audioInstructorMove = StepSound();
}

const bool registered = SceneRegistry::Add("GameDancers", &BuildDancersScene);
} // namespace
