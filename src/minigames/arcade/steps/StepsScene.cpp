// The "GameSteps" scene: the shared skeleton, the stepper, the pit with its open, closed and opening
// looks, the lane line, a strip down every player's column, the move button, the police line that
// rides at the bottom of the view, walls beside the field, two sounds, and a camera that keeps the
// columns and every button in view.
#include <array>

#include "GameSteps.h"
#include "framework/MinigameInterfaceLayout.h"
#include "framework/MinigameSceneSkeleton.h"
#include "minigames/common/ClimbingFrame.h"
#include "minigames/common/SceneParts.h"
#include "platform/assets/SpriteCache.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneRegistry.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
// The field is 2.6 wide: six columns 0.3 apart and the side buttons at x = ±0.9. The view is tall
// enough for the buttons at y = ±1.3 and the score row above the top ones; a portrait window shows
// more lanes above and below.
constexpr float kFieldHalfWidth = 1.3f;
constexpr float kViewHalfHeight = 2.f;
constexpr Vector2 kStepperSize{0.24f, 0.24f};
// Narrower than a column, so a pit never reaches into the next one; its collider narrower still.
constexpr Vector2 kPitSize{0.26f, 0.3f};
constexpr Vector2 kPitColliderSize{0.18f, 0.18f};
constexpr float kStepperRadius = 0.07f;
constexpr float kButtonSize = 0.52f;  // six fit along the bottom with room between the touch areas
constexpr float kPoliceHeight = 0.14f;
constexpr float kColumnWidth = 0.28f;
constexpr int kSortColumns = 0, kSortBorders = 1, kSortPits = 2, kSortSteppers = 3, kSortPolice = 5, kSortWalls = 6,
              kSortButtons = 10, kSortButtonIcons = 11;

const Object* BuildStepperTemplate(Scene& scene, float ppu) {
    Object& t = scene.CreateTemplate("PrefabStepper");
    SceneParts::AddSprite(t, SpriteCache::Svg("steps/stepper.svg", kStepperSize, ppu), kSortSteppers);
    t.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    Collider2DDef def = Collider2D::Circle(kStepperRadius);
    def.isTrigger = true;
    t.AddComponent<Collider2D>(def);
    return &t;
}

const Object* BuildPitTemplate(Scene& scene, GameSteps& game, float ppu) {
    game.spriteOpenPit = SpriteCache::Svg("steps/pit_open.svg", kPitSize, ppu);
    game.spriteClosedPit = SpriteCache::Svg("steps/pit_closed.svg", kPitSize, ppu);
    game.spriteOpeningPit = SpriteCache::Svg("steps/pit_opening.svg", kPitSize, ppu);
    Object& t = scene.CreateTemplate("PrefabPit");
    SceneParts::AddSprite(t, game.spriteClosedPit, kSortPits);
    t.AddComponent<Collider2D>(Collider2D::Box(kPitColliderSize));
    return &t;
}

void BuildWalls(Scene& scene, Object& camera, GameSteps& game, const ClimbingFrame::Layout& layout) {
    // Just the room the window shows beside the field, plus a margin; none on a narrow window.
    const Vector2 size{layout.halfWidth - kFieldHalfWidth + 0.1f, 2 * layout.halfHeight + 0.1f};
    if (size.x <= 0.11f) return;
    for (float side : {-1.f, 1.f}) {
        Object& wall = scene.CreateObject(side < 0 ? "WallLeft" : "WallRight", &camera);
        wall.SetLocalPosition({side * (kFieldHalfWidth + size.x / 2), 0, 0});
        game.walls.push_back(&SceneParts::AddSprite(wall, SpriteCache::ShapeSprite(Shape::RoundedRect, size, layout.ppu, 0),
                                                    kSortWalls));
    }
}

void AddSounds(GameSteps& game) {
    game.audioStep = ClipSynth::Tone(
        "steps_step", {.wave = Waveform::Sine, .frequency = 392, .duration = 0.08f, .volume = 0.35f,
                       .envelope = {.attack = 0.002f, .decay = 0.04f, .sustain = 0.4f, .release = 0.03f},
                       .sweep = Sweep::Exponential, .sweepTo = 587});
    // A long fall into the pit, then the bump at its bottom.
    const std::array<ToneDef, 2> fall{
        ToneDef{.wave = Waveform::Triangle, .frequency = 880, .duration = 0.5f, .volume = 0.3f,
                .envelope = {.attack = 0.005f, .decay = 0.1f, .sustain = 0.7f, .release = 0.1f},
                .sweep = Sweep::Exponential, .sweepTo = 140},
        ToneDef{.wave = Waveform::Noise, .frequency = 900, .duration = 0.12f, .volume = 0.3f,
                .envelope = {.attack = 0.002f, .decay = 0.05f, .sustain = 0.2f, .release = 0.05f}, .seed = 23},
    };
    game.audioStepperDeath = ClipSynth::Sequence("steps_fall", fall, 0.f);
}

void BuildStepsScene(Scene& scene) {
    GameSteps& game = MinigameSceneSkeleton::Build<GameSteps>(scene, "INSTRUCTIONS_STEPS");
    Object& camera = *game.object();
    // The view keeps clear of the score rows above the highest button.
    const float buttonsTop =
        ClimbingFrame::TopOfButtons(GameSteps::CalculateMoveButtonsPositons(MinigameInterfaceLayout::StoredPlayers()),
                                    kButtonSize);
    const ClimbingFrame::Layout layout =
        ClimbingFrame::LayoutFor(scene.engine().screenSize(), kFieldHalfWidth, kViewHalfHeight, buttonsTop);
    const float ppu = layout.ppu;
    scene.MainCamera()->KeepVisible(
        {-kFieldHalfWidth, -layout.keepHalfHeight, 2 * kFieldHalfWidth, 2 * layout.keepHalfHeight});

    game.prefabStepper = BuildStepperTemplate(scene, ppu);
    game.prefabPit = BuildPitTemplate(scene, game, ppu);
    Object& border = scene.CreateTemplate("PrefabLaneBorder");
    SceneParts::AddSprite(border, SpriteCache::ShapeSprite(Shape::RoundedRect, {2 * kFieldHalfWidth, 0.02f}, ppu),
                          kSortBorders);
    game.prefabLaneBorder = &border;
    Object& column = scene.CreateTemplate("PrefabColumn");
    SceneParts::AddSprite(column,
                          SpriteCache::ShapeSprite(Shape::RoundedRect, {kColumnWidth, 2 * layout.halfHeight + 0.2f}, ppu),
                          kSortColumns, {1, 1, 1, 0.16f});
    game.prefabColumn = &column;
    game.prefabMoveButton = ClimbingFrame::MoveButtonTemplate(
        scene, {.button = SpriteCache::Svg("steps/move_button.svg", {kButtonSize, kButtonSize}, ppu),
                .icon = SpriteCache::Svg("steps/step_icon.svg", {kButtonSize * 0.56f, kButtonSize * 0.56f}, ppu),
                .size = kButtonSize,
                // What climbs or falls behind a button still shows through it.
                .alpha = 0.8f,
                .sortButton = kSortButtons,
                .sortIcon = kSortButtonIcons});
    game.police = &ClimbingFrame::AddPolice(
        scene, camera, layout.halfHeight,
        {.sprite = SpriteCache::Svg("steps/police.svg", {2 * kFieldHalfWidth, kPoliceHeight}, ppu),
         .size = {2 * kFieldHalfWidth, kPoliceHeight},
         .sortingOrder = kSortPolice});
    BuildWalls(scene, camera, game, layout);
    AddSounds(game);
    // A lane is recycled once it has passed below the view (and the police line).
    game.loopLanesAtYDistFromCamera = layout.halfHeight + 0.4f;
}

const bool registered = SceneRegistry::Add("GameSteps", &BuildStepsScene);
} // namespace
