// The scene "GameConveyer": the shared minigame frame, the band of cells under a camera that rises
// over it, the shape set, the panel above the band with every player's shape, the curtain below it,
// the one-player deadline and the no-score sound.
#include <algorithm>
#include <array>
#include <string>

#include "GameConveyer.h"
#include "framework/MinigameSceneSkeleton.h"
#include "minigames/common/FieldLayout.h"
#include "platform/assets/SpriteCache.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"

namespace {
constexpr float kBandWidth = 2.f;
constexpr int kColumns = 6, kRows = 14;
constexpr float kPitch = kBandWidth / kColumns;
constexpr float kExampleScale = 0.9f;
// The play window: twelve rows between the panel and the curtain (y -2 .. 2 around the band's
// middle), the panel's row of slots above it, a strip above that for the score row and the limit.
constexpr float kWindowHalfHeight = kPitch * (kRows / 2 - 1);
constexpr float kPanelStrip = kPitch * kExampleScale + 0.04f;
constexpr float kTopStrip = 0.42f;
const Rect kVisibleWorld =
    Rect::MinMax(-1.2f, -kWindowHalfHeight - 0.05f, 1.2f, kWindowHalfHeight + kPanelStrip + kTopStrip);
constexpr float kDeadlineY = -kWindowHalfHeight + 2.5f * kPitch;
constexpr float kCurtainHeight = 3.f;  // beyond the window on any screen up to 1:2.5 upright
const std::array<const char*, 10> kShapes{"circle", "square", "triangle", "star", "heart",
                                          "diamond", "hexagon", "cross", "crescent", "drop"};

// Art is rasterised for the screen the scene opens on: drawn at the size it was made, it stays crisp
// and costs no resampling.
float PixelsPerUnit(Scene& scene, const Rect& visible) {
    const Vector2 screen = scene.engine().screenSize();
    if (screen.x <= 0 || screen.y <= 0) return SpriteCache::PixelsPerUnitFor(visible.height, 1080);
    return SpriteCache::PixelsPerUnitFor(std::max(visible.height, visible.width * screen.y / screen.x), screen.y);
}

SpriteRenderer& AddSprite(Object& o, std::shared_ptr<const Sprite> sprite, int sortingOrder) {
    auto& s = o.AddComponent<SpriteRenderer>();
    s.sprite = std::move(sprite);
    s.sortingOrder = sortingOrder;
    return s;
}

AudioClipPtr NoScoreSound() {
    // A soft, low, falling knock: the shape went, and nobody scored.
    ToneDef knock;
    knock.wave = Waveform::Triangle;
    knock.frequency = 300;
    knock.sweep = Sweep::Exponential;
    knock.sweepTo = 170;
    knock.duration = 0.14f;
    knock.volume = 0.5f;
    knock.envelope = {0.004f, 0.05f, 0.3f, 0.06f};
    return ClipSynth::Tone("conveyer_no_score", knock);
}

void BuildConveyerScene(Scene& scene) {
    GameConveyer& game = MinigameSceneSkeleton::Build<GameConveyer>(scene, "INSTRUCTIONS_CONVEYER");
    Camera& camera = *scene.MainCamera();
    const Rect visible = FieldLayout::KeepTopClear(scene.engine().screenSize(), kVisibleWorld, kTopStrip);
    camera.KeepVisible(visible);
    Object& cameraObject = *camera.object();
    const float centreY = visible.center().y;
    cameraObject.SetPosition({0, centreY, cameraObject.position().z});
    const float ppu = PixelsPerUnit(scene, visible);

    game.bandWidth = kBandWidth;
    game.columns = kColumns;
    game.rows = kRows;
    game.exampleShapeScale = kExampleScale;

    // A cell: a faint plate, and a touch area over the whole pitch.
    Object& cell = scene.CreateTemplate("PrefabCell");
    AddSprite(cell, SpriteCache::Svg("conveyer/cell.svg", {kPitch, kPitch}, ppu), 1);
    cell.AddComponent<Collider2D>(Collider2D::Box({kPitch, kPitch}));
    game.prefabTile = &cell;

    for (const char* name : kShapes) {
        Object& shape = scene.CreateTemplate(std::string("PrefabShape_") + name);
        AddSprite(shape, SpriteCache::Svg(std::string("conveyer/") + name + ".svg", {kPitch * 0.8f, kPitch * 0.8f}, ppu), 2);
        game.shapesPrefabsPool.push_back(&shape);
    }

    Object& slot = scene.CreateTemplate("PrefabExampleSlot");
    AddSprite(slot, SpriteCache::Svg("conveyer/slot.svg", {kPitch, kPitch}, ppu / kExampleScale), 7);
    game.prefabExampleSlot = &slot;

    Object& bandRoot = scene.CreateObject("Band");
    game.bandRoot = &bandRoot;
    Object& backdrop = scene.CreateObject("BandBackdrop");
    game.band = &AddSprite(backdrop, SpriteCache::Svg("conveyer/band.svg", {kBandWidth + 0.1f, kPitch * kRows}, ppu), 0);

    // The panel and the curtain ride with the camera over the rows about to come in or gone; they
    // take the touches there.
    const Vector2 curtainSize{kBandWidth + 0.4f, kCurtainHeight};
    Object& panel = scene.CreateObject("ExamplePanel", &cameraObject);
    panel.SetLocalPosition({0, kWindowHalfHeight + kCurtainHeight / 2 - centreY, 0});
    game.examplePanel = &AddSprite(panel, SpriteCache::ShapeSprite(Shape::RoundedRect, curtainSize, ppu, 0), 6);
    panel.AddComponent<Collider2D>(Collider2D::Box(curtainSize));
    Object& curtain = scene.CreateObject("CurtainBottom", &cameraObject);
    curtain.SetLocalPosition({0, -kWindowHalfHeight - kCurtainHeight / 2 - centreY, 0});
    game.curtain = &AddSprite(curtain, SpriteCache::ShapeSprite(Shape::RoundedRect, curtainSize, ppu, 0), 6);
    curtain.AddComponent<Collider2D>(Collider2D::Box(curtainSize));

    Object& deadline = scene.CreateObject("SingleplayerDeadline", &cameraObject);
    deadline.SetLocalPosition({0, kDeadlineY - centreY, 0});
    game.singleplayerDeadline =
        &AddSprite(deadline, SpriteCache::Svg("conveyer/deadline.svg", {kBandWidth + 0.24f, 0.1f}, ppu), 5);

    game.audioShapeNoScore = NoScoreSound();
}

const bool registered = SceneRegistry::Add("GameConveyer", &BuildConveyerScene);
} // namespace
