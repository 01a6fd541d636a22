// The scene "GameTapTiles": the shared minigame frame, the band of tiles under a camera that rises
// over it, the curtains that hide the band beyond the play window and the one-player deadline.
#include <algorithm>

#include "GameTapTiles.h"
#include "Tile.h"
#include "framework/MinigameSceneSkeleton.h"
#include "minigames/common/FieldLayout.h"
#include "platform/assets/SpriteCache.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"

namespace {
constexpr float kBandWidth = 2.f;
constexpr int kColumns = 6, kRows = 14;
constexpr float kPitch = kBandWidth / kColumns;
// The play window: twelve rows between the curtains (y -2 .. 2 around the band's middle), a strip
// above them for the score row and the round limit, and a little room beside the band.
constexpr float kWindowHalfHeight = kPitch * (kRows / 2 - 1);
constexpr float kTopStrip = 0.42f;
const Rect kVisibleWorld = Rect::MinMax(-1.2f, -kWindowHalfHeight - 0.05f, 1.2f, kWindowHalfHeight + kTopStrip);
// The deadline crosses the middle of the third row from the bottom of the window.
constexpr float kDeadlineY = -kWindowHalfHeight + 2.5f * kPitch;
constexpr float kCurtainHeight = 3.f;  // beyond the window on any screen up to 1:2.5 upright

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

void BuildTapTilesScene(Scene& scene) {
    GameTapTiles& game = MinigameSceneSkeleton::Build<GameTapTiles>(scene, "INSTRUCTIONS_TAPTILES");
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

    Object& tile = scene.CreateTemplate("PrefabTile");
    AddSprite(tile, SpriteCache::Svg("taptiles/tile.svg", {kPitch * 0.92f, kPitch * 0.92f}, ppu), 1);
    // The whole pitch takes the touch: a finger in the gap between two tiles still finds one.
    tile.AddComponent<Collider2D>(Collider2D::Box({kPitch, kPitch}));
    tile.AddComponent<TapTiles::Tile>();
    game.prefabTile = &tile;

    Object& bandRoot = scene.CreateObject("Band");
    game.bandRoot = &bandRoot;
    Object& backdrop = scene.CreateObject("BandBackdrop");
    game.band = &AddSprite(backdrop, SpriteCache::Svg("taptiles/band.svg", {kBandWidth + 0.08f, kPitch * kRows}, ppu), 0);

    // The curtains ride with the camera, over the rows that are about to come in or have gone; they
    // take touches so that nothing under them counts.
    Object& top = scene.CreateObject("CurtainTop", &cameraObject);
    top.SetLocalPosition({0, kWindowHalfHeight + kCurtainHeight / 2 - centreY, 0});
    game.curtain = &AddSprite(top, SpriteCache::ShapeSprite(Shape::RoundedRect, {kBandWidth + 0.4f, kCurtainHeight}, ppu, 0), 5);
    top.AddComponent<Collider2D>(Collider2D::Box({kBandWidth + 0.4f, kCurtainHeight}));
    Object& bottom = scene.CreateObject("CurtainBottom", &top);
    bottom.SetLocalPosition({0, -2 * kWindowHalfHeight - kCurtainHeight, 0});
    AddSprite(bottom, SpriteCache::ShapeSprite(Shape::RoundedRect, {kBandWidth + 0.4f, kCurtainHeight}, ppu, 0), 5);
    bottom.AddComponent<Collider2D>(Collider2D::Box({kBandWidth + 0.4f, kCurtainHeight}));

    Object& deadline = scene.CreateObject("SingleplayerDeadline", &cameraObject);
    deadline.SetLocalPosition({0, kDeadlineY - centreY, 0});
    game.singleplayerDeadline =
        &AddSprite(deadline, SpriteCache::Svg("taptiles/deadline.svg", {kBandWidth + 0.24f, 0.1f}, ppu), 4);
}

const bool registered = SceneRegistry::Add("GameTapTiles", &BuildTapTilesScene);
} // namespace
