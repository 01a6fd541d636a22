// The road of the crossing scenes: six pedestrian looks, the car, the lane line, the move button, the
// police line that rides at the bottom of the view, pavements beside the road that hide where cars
// come and go (and remove a pedestrian carried onto them), two sounds, and a camera that keeps the
// road and every button in view.
#include "CrossingField.h"

#include <array>
#include <string>

#include "GameCrossing.h"
#include "framework/MinigameInterfaceLayout.h"
#include "minigames/common/ClimbingFrame.h"
#include "minigames/common/MoveButtons.h"
#include "minigames/common/SceneParts.h"
#include "platform/assets/SpriteCache.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
// The road is 3.2 wide; the view, centred on the road, is tall enough for the top button of player 4
// and the score row above it. A portrait window shows more road above and below.
constexpr float kRoadHalfWidth = 1.6f;
constexpr float kViewHalfHeight = 2.3f;
constexpr Vector2 kPedestrianSize{0.24f, 0.24f};
constexpr Vector2 kCarSize{0.38f, 0.24f};
constexpr float kButtonSize = 0.6f;  // about 11 mm on a phone lying flat
constexpr float kPoliceHeight = 0.12f;
constexpr int kSortBorders = 0, kSortCars = 2, kSortPedestrians = 3, kSortPolice = 5, kSortPavements = 6,
              kSortButtons = 10, kSortButtonIcons = 11;
const std::array<const char*, 6> kLooks{"walker_cap",     "walker_bun",   "walker_backpack",
                                        "walker_glasses", "walker_crown", "walker_headphones"};

using Layout = ClimbingFrame::Layout;

const Object* BuildPedestrianTemplate(Scene& scene, float ppu) {
    Object& t = scene.CreateTemplate("PrefabPedestrian");
    SceneParts::AddSprite(t, SpriteCache::Svg("crossing/walker_cap.svg", kPedestrianSize, ppu), kSortPedestrians);
    t.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    Collider2DDef def = Collider2D::Circle(0.085f);
    def.isTrigger = true;
    t.AddComponent<Collider2D>(def);
    return &t;
}

const Object* BuildCarTemplate(Scene& scene, float ppu) {
    Object& t = scene.CreateTemplate("PrefabCar");
    SceneParts::AddSprite(t, SpriteCache::Svg("crossing/car.svg", kCarSize, ppu), kSortCars);
    t.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    t.AddComponent<Collider2D>(Collider2D::Box({0.33f, 0.16f}));
    return &t;
}

void BuildPavements(Scene& scene, Object& camera, GameCrossing& game, const Layout& layout) {
    // Their colliders lie a little off the road.
    for (const ClimbingFrame::Side& side :
         ClimbingFrame::AddSides(scene, camera, "Pavement", kRoadHalfWidth, 0.05f, layout, kSortPavements))
        if (side.sprite) game.pavements.push_back(side.sprite);
}

void AddSounds(GameCrossing& game) {
    ToneDef hop{.wave = Waveform::Triangle, .frequency = 520, .duration = 0.07f, .volume = 0.3f,
                .envelope = {.attack = 0.003f, .decay = 0.03f, .sustain = 0.5f, .release = 0.03f},
                .sweep = Sweep::Exponential, .sweepTo = 880};
    game.audioMove = ClipSynth::Tone("crossing_hop", hop);
    const std::array<ToneDef, 2> death{
        ToneDef{.wave = Waveform::Square, .frequency = 700, .duration = 0.35f, .volume = 0.22f,
                .envelope = {.attack = 0.003f, .decay = 0.1f, .sustain = 0.5f, .release = 0.12f},
                .sweep = Sweep::Exponential, .sweepTo = 110},
        ToneDef{.wave = Waveform::Noise, .frequency = 2500, .duration = 0.18f, .volume = 0.25f,
                .envelope = {.attack = 0.002f, .decay = 0.06f, .sustain = 0.3f, .release = 0.08f}, .seed = 17},
    };
    game.audioPedestrianDeath = ClipSynth::Chord("crossing_death", death);
}

} // namespace

float CrossingField::Build(Scene& scene, GameCrossing& game) {
    Object& camera = *game.object();
    // The view keeps clear of the score rows above the highest button.
    const float buttonsTop =
        ClimbingFrame::TopOfButtons(MoveButtons::CalculateMoveButtonsPositons(MinigameInterfaceLayout::StoredPlayers()),
                                    kButtonSize);
    const Layout layout =
        ClimbingFrame::LayoutFor(scene.engine().screenSize(), kRoadHalfWidth, kViewHalfHeight, buttonsTop);
    const float halfHeight = layout.halfHeight, ppu = layout.ppu;
    scene.MainCamera()->KeepVisible(
        {-kRoadHalfWidth, -layout.keepHalfHeight, 2 * kRoadHalfWidth, 2 * layout.keepHalfHeight});

    game.prefabPedestrian = BuildPedestrianTemplate(scene, ppu);
    for (const char* look : kLooks)
        game.pedestrianSpritesPool.push_back(
            SpriteCache::Svg(std::string("crossing/") + look + ".svg", kPedestrianSize, ppu));
    game.prefabCar = BuildCarTemplate(scene, ppu);
    Object& border = scene.CreateTemplate("PrefabLaneBorder");
    SceneParts::AddSprite(border, SpriteCache::ShapeSprite(Shape::RoundedRect, {2 * kRoadHalfWidth, 0.025f}, ppu),
                          kSortBorders);
    game.prefabLaneBorder = &border;
    game.prefabMoveButton = ClimbingFrame::MoveButtonTemplate(
        scene, {.button = SpriteCache::Svg("crossing/move_button.svg", {kButtonSize, kButtonSize}, ppu),
                .icon = SpriteCache::Svg("crossing/move_arrow.svg", {kButtonSize * 0.5f, kButtonSize * 0.5f}, ppu),
                .size = kButtonSize,
                .sortButton = kSortButtons,
                .sortIcon = kSortButtonIcons});
    game.police = &ClimbingFrame::AddPolice(
        scene, camera, halfHeight,
        {.sprite = SpriteCache::Svg("crossing/police_line.svg", {2 * kRoadHalfWidth, kPoliceHeight}, ppu),
         .size = {2 * kRoadHalfWidth, kPoliceHeight},
         .sortingOrder = kSortPolice});
    BuildPavements(scene, camera, game, layout);
    AddSounds(game);

    // Cars come and go under the pavements, two car lengths apart or more, so a pedestrian always
    // has a gap to hop into. A lane is recycled once it has passed below the view.
    game.loopCarsAtXDistFromCamera = kRoadHalfWidth + kCarSize.x / 2;
    game.minXDistBtwCars = 1.1f;
    game.maxXDistBtwCars = 2.6f;
    // Across a road of 3.2 in two to five seconds: quick enough to need timing, slow enough to read.
    game.minLaneXSpeed = 0.7f;
    game.maxLaneXSpeed = 1.4f;
    game.loopLanesAtYDistFromCamera = halfHeight + 0.4f;
    return ppu;
}
