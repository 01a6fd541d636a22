// The scene "GameAppReviewer": the shared minigame skeleton, the app icon (the bad app) with its
// good images, the cell template, the shelf behind the cells, the one-player turn bar and sounds.
#include <string>

#include "GameAppReviewer.h"
#include "framework/MinigameSceneSkeleton.h"
#include "minigames/common/TurnBar.h"
#include "platform/assets/SpriteCache.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/Camera.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"

namespace {
constexpr int kRows = 8, kColumns = 6;
constexpr float kPitch = 0.2f;
constexpr float kCellSize = kPitch * 0.92f;
constexpr float kAppSize = kPitch * 0.8f;
constexpr float kFieldY = 0.1f;
constexpr float kShelfMargin = 0.06f;
constexpr float kBarHeight = 0.05f;
// The shelf, the bar below it and a band above it for the score row and the round limit.
const Rect kVisibleWorld(-1.0f, -0.98f, 2.0f, 2.4f);

void BuildAppReviewerScene(Scene& scene) {
    GameAppReviewer& game = MinigameSceneSkeleton::Build<GameAppReviewer>(scene, "INSTRUCTIONS_APP_REVIEWER");
    scene.MainCamera()->KeepVisible(kVisibleWorld);
    const float ppu = SpriteCache::PixelsPerUnitFor(kVisibleWorld.height, 1440);
    game.rows = kRows;
    game.columns = kColumns;
    game.distanceBtwTiles = kPitch;
    game.fieldYCenter = kFieldY;

    // The icon's touch area fills its whole cell: a finger need not hit the drawing exactly.
    Object& app = scene.CreateTemplate("App");
    auto& appSprite = app.AddComponent<SpriteRenderer>();
    appSprite.sprite = SpriteCache::Svg("appreviewer/bad_app.svg", {kAppSize, kAppSize}, ppu);
    appSprite.sortingOrder = 2;
    app.AddComponent<Collider2D>(Collider2D::Box({kPitch, kPitch}));
    game.prefabBadApp = &app;
    for (const char* good : {"good_heart", "good_star", "good_smile", "good_note"})
        game.spritesGoodAppsPool.push_back(
            SpriteCache::Svg(std::string("appreviewer/") + good + ".svg", {kAppSize, kAppSize}, ppu));

    Object& cell = scene.CreateTemplate("Cell");
    auto& cellSprite = cell.AddComponent<SpriteRenderer>();
    cellSprite.sprite = SpriteCache::Svg("appreviewer/cell.svg", {kCellSize, kCellSize}, ppu);
    cellSprite.sortingOrder = 1;
    game.prefabTile = &cell;

    const Vector2 shelf{kColumns * kPitch + 2 * kShelfMargin, kRows * kPitch + 2 * kShelfMargin};
    Object& backdrop = scene.CreateObject("Field");
    backdrop.SetLocalPosition({0, kFieldY, 0});
    auto& shelfSprite = backdrop.AddComponent<SpriteRenderer>();
    shelfSprite.sprite = SpriteCache::ShapeSprite(Shape::RoundedRect, shelf, ppu, 0.06f);
    game.field = &shelfSprite;

    const float barY = kFieldY - shelf.y * 0.5f - 0.08f;
    const TurnBar::Sprites bar = TurnBar::Build(scene, {0, barY, 0}, {shelf.x, kBarHeight}, ppu);
    game.timer.turnProgressBar = bar.bar;
    game.timer.turnProgressBarBg = bar.track;

    game.audioRejectedGoodApp = ClipSynth::FailBuzz("appreviewer_good_rejected", 180);
    game.audioTimeout = ClipSynth::FailBuzz("appreviewer_timeout", 110);
}

const bool registered = SceneRegistry::Add("GameAppReviewer", &BuildAppReviewerScene);
} // namespace
