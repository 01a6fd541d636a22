// The Recall shapes scene: the shared minigame frame, sixteen shapes, the cell template with its
// touch area, the backdrop, the bar of both phases and the timeout sound.
#include <algorithm>
#include <array>
#include <string>

#include "GameRecallShapes.h"
#include "framework/MinigameSceneSkeleton.h"
#include "minigames/common/FieldLayout.h"
#include "minigames/common/TurnBar.h"
#include "platform/assets/SpriteCache.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"

namespace {
constexpr float kPitch = 0.2f;
constexpr float kFieldY = 0.05f;
constexpr float kCellSize = 0.185f;
constexpr float kShapeSize = 0.2f;  // drawn at shapeScale (0.8) of this
// Six players' twelve pieces each: six rows of twelve on a screen wider than tall, twelve rows of
// six on a portrait one, so that cells stay large enough for fingers either way.
constexpr int kLongSide = 12, kShortSide = 6;
constexpr float kMargin = 0.06f;
constexpr float kBarHeight = 0.05f;
constexpr float kBarGap = 0.035f;
constexpr float kScoreBand = 0.39f;  // above the table: the score row and the round limit
constexpr float kSideMargin = 0.06f;
const std::array<const char*, 16> kShapes{"circle", "square", "triangle", "diamond", "star",  "heart",
                                           "plus",   "hexagon", "crescent", "ring",   "arrow", "drop",
                                           "bolt",   "cross",  "halfdisc", "clover"};

float VisibleHeightFor(const Rect& playArea, Vector2 screen) {
    if (screen.x <= 0 || screen.y <= 0) return playArea.height;
    return std::max(playArea.height, playArea.width * screen.y / screen.x);
}

AudioClipPtr TimeoutSound() {
    ToneDef high;
    high.wave = Waveform::Square;
    high.frequency = 494;
    high.duration = 0.1f;
    high.volume = 0.3f;
    ToneDef low = high;
    low.frequency = 247;
    low.sweep = Sweep::Linear;
    low.sweepTo = 185;
    low.duration = 0.3f;
    const std::array<ToneDef, 2> notes{high, low};
    return ClipSynth::Sequence("recallshapes_timeout", notes, 0.02f);
}

void BuildRecallShapesScene(Scene& scene) {
    GameRecallShapes& game = MinigameSceneSkeleton::Build<GameRecallShapes>(scene, "INSTRUCTIONS_RECALL_SHAPES");
    const Vector2 screen = scene.engine().screenSize();
    const bool portrait = screen.y > screen.x;
    const int columns = portrait ? kShortSide : kLongSide, rows = portrait ? kLongSide : kShortSide;
    const Vector2 plate{kPitch * static_cast<float>(columns) + 2 * kMargin, kPitch * static_cast<float>(rows) + 2 * kMargin};
    const float bottom = kFieldY - plate.y / 2 - kBarGap - kBarHeight - 0.065f;
    const float top = kFieldY + plate.y / 2 + kScoreBand;
    const Rect playArea = FieldLayout::KeepTopClear(
        screen, {-plate.x / 2 - kSideMargin, bottom, plate.x + 2 * kSideMargin, top - bottom}, kScoreBand);
    scene.MainCamera()->KeepVisible(playArea);
    const float ppu = SpriteCache::PixelsPerUnitFor(VisibleHeightFor(playArea, screen), screen.y);
    game.distBtwTiles = kPitch;
    game.fieldYCenter = kFieldY;
    game.maxColumns = columns;
    game.maxRows = rows;
    game.increaseNumShapesUntilTableFull = false;

    for (const char* name : kShapes) {
        Object& shape = scene.CreateTemplate(std::string("PrefabShape_") + name);
        auto& sprite = shape.AddComponent<SpriteRenderer>();
        sprite.sprite = SpriteCache::Svg(std::string("recallshapes/shape_") + name + ".svg", {kShapeSize, kShapeSize}, ppu);
        sprite.sortingOrder = 3;
        game.prefabsShapesPool.push_back(&shape);
    }

    Object& cell = scene.CreateTemplate("PrefabTile");
    auto& cellSprite = cell.AddComponent<SpriteRenderer>();
    cellSprite.sprite = SpriteCache::Svg("recallshapes/cell.svg", {kCellSize, kCellSize}, ppu);
    cellSprite.color = Color(1, 1, 1, 0.6f);
    cellSprite.sortingOrder = 2;
    // The whole pitch: a finger between two cells still finds one.
    cell.AddComponent<Collider2D>(Collider2D::Box({kPitch, kPitch}));
    game.prefabTile = &cell;

    Object& backdrop = scene.CreateObject("Field");
    backdrop.SetLocalPosition({0, kFieldY, 0});
    auto& backdropSprite = backdrop.AddComponent<SpriteRenderer>();
    backdropSprite.sprite = SpriteCache::ShapeSprite(Shape::RoundedRect, plate, ppu, 0.08f);
    game.field = &backdropSprite;

    const float barY = kFieldY - plate.y / 2 - kBarGap - kBarHeight / 2;
    const TurnBar::Sprites bar = TurnBar::Build(scene, {0, barY, 0}, {plate.x, kBarHeight}, ppu);
    game.waitProgressBarBg = bar.track;
    game.waitProgressBar = bar.bar;

    game.audioTimeout = TimeoutSound();
}

const bool registered = SceneRegistry::Add("GameRecallShapes", &BuildRecallShapesScene);
} // namespace
