// The scene "GameBombs": the shared minigame skeleton, the tile, number and bomb templates, the frame
// around the field and a camera that keeps the whole field readable at any window shape.
#include <algorithm>
#include <string>

#include "GameBombs.h"
#include "framework/MinigameSceneSkeleton.h"
#include "platform/assets/SpriteCache.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"

namespace {
constexpr int kRows = 12, kColumns = 18;
constexpr float kPitch = 0.15f;
constexpr float kTileSize = kPitch * 0.92f;  // a thin gap shows the plate between tiles
constexpr float kRim = 0.06f;                // frame around the tiles (frame.svg is drawn to this size)
constexpr float kFieldYCenter = -0.18f;
// The play area: the framed field plus a band above it for the score row, the close button and the
// round limit, which the interface draws over the top of the screen.
constexpr Rect kPlayArea{-1.5f, -1.2f, 3.0f, 2.4f};

float VisibleHeightFor(Vector2 screen) {
    if (screen.x <= 0 || screen.y <= 0) return kPlayArea.height;
    return std::max(kPlayArea.height, kPlayArea.width * screen.y / screen.x);
}

Object& SpriteTemplate(Scene& scene, const std::string& name, const std::string& svg, Vector2 size, float ppu,
                       int sortingOrder) {
    Object& o = scene.CreateTemplate(name);
    auto& sprite = o.AddComponent<SpriteRenderer>();
    sprite.sprite = SpriteCache::Svg(svg, size, ppu);
    sprite.sortingOrder = sortingOrder;
    return o;
}

const bool registered = SceneRegistry::Add("GameBombs", [](Scene& scene) {
    GameBombs& game = MinigameSceneSkeleton::Build<GameBombs>(scene, "INSTRUCTIONS_BOMBS");
    Camera& camera = *scene.MainCamera();
    camera.KeepVisible(kPlayArea);
    const Vector2 screen = scene.engine().screenSize();
    const float ppu = SpriteCache::PixelsPerUnitFor(VisibleHeightFor(screen), screen.y);

    game.rows = kRows;
    game.columns = kColumns;
    game.distanceBtwTiles = kPitch;
    game.fieldYCenter = kFieldYCenter;

    // The tile: white art tinted in its owner's colour at this alpha; its touch area fills the whole
    // pitch so a finger landing in a gap still finds a tile.
    Object& tile = SpriteTemplate(scene, "PrefabTile", "bombs/tile.svg", {kTileSize, kTileSize}, ppu, 0);
    tile.GetComponent<SpriteRenderer>()->color = Color(1, 1, 1, 0.92f);
    tile.AddComponent<Collider2D>(Collider2D::Box({kPitch, kPitch}));
    game.prefabTile = &tile;

    for (int k = 0; k <= 8; ++k)
        game.prefabsNumbers.push_back(&SpriteTemplate(scene, "PrefabNumber" + std::to_string(k),
                                                      "bombs/number_" + std::to_string(k) + ".svg",
                                                      {kTileSize, kTileSize}, ppu, 1));
    game.prefabBomb = &SpriteTemplate(scene, "PrefabBomb", "bombs/bomb.svg", {kTileSize, kTileSize}, ppu, 1);

    // One frame sprite: a rim around the field and a faint plate under it, tinted by the theme.
    const Vector2 frameSize{kColumns * kPitch + 2 * kRim, kRows * kPitch + 2 * kRim};
    Object& frame = scene.CreateObject("FieldFrame");
    frame.SetLocalPosition({0, kFieldYCenter, 0});
    auto& frameSprite = frame.AddComponent<SpriteRenderer>();
    frameSprite.sprite = SpriteCache::Svg("bombs/frame.svg", frameSize, ppu);
    frameSprite.sortingOrder = -1;
    game.borders.push_back(&frameSprite);
});
} // namespace
