// The Polygons scene: the shared minigame frame, the cell and polygon templates, the six polygon
// pictures (triangle to octagon), a tilt button on each side of the field, the backdrop, the turn
// bar and the two sounds.
#include <algorithm>
#include <array>
#include <string>

#include "GamePolygons.h"
#include "framework/MinigameSceneSkeleton.h"
#include "minigames/common/TurnBar.h"
#include "platform/assets/SpriteCache.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"

namespace {
constexpr int kCells = 5;
constexpr float kPitch = 0.25f;
constexpr float kFieldY = 0;
constexpr float kCellSize = 0.225f;
constexpr float kPolygonSize = 0.2f;
constexpr float kRim = 0.04f;
constexpr float kFieldHalf = kPitch * kCells / 2 + kRim;
constexpr float kBarHeight = 0.05f;
constexpr float kBarGap = 0.035f;
// Buttons: drawn thick x long, touched over a larger area so a finger from any side finds them.
constexpr float kButtonThick = 0.3f, kButtonLong = 0.75f;
constexpr float kButtonTouchThick = 0.4f, kButtonTouchLong = 0.95f;
constexpr float kButtonGap = 0.045f;
// Slides fast enough that a tilt of a full field stays well under two seconds.
constexpr float kSlideSpeed = 8;
// What the play needs: the field with a button on every side and the turn bar below it, and a band
// above for the score row and the round limit.
constexpr Rect kPlayArea{-1.12f, -1.16f, 2.24f, 2.54f};

float VisibleHeightFor(Vector2 screen) {
    if (screen.x <= 0 || screen.y <= 0) return kPlayArea.height;
    return std::max(kPlayArea.height, kPlayArea.width * screen.y / screen.x);
}

SpriteRenderer& AddSprite(Object& o, std::shared_ptr<const Sprite> sprite, int sortingOrder,
                          Color color = Color::White()) {
    auto& s = o.AddComponent<SpriteRenderer>();
    s.sprite = std::move(sprite);
    s.sortingOrder = sortingOrder;
    s.color = color;
    return s;
}

SpriteRenderer& AddButton(Scene& scene, const std::string& name, const std::string& svg, Vector3 pos, bool vertical,
                          float ppu) {
    Object& o = scene.CreateObject(name);
    o.SetLocalPosition(pos);
    const Vector2 drawn = vertical ? Vector2{kButtonThick, kButtonLong} : Vector2{kButtonLong, kButtonThick};
    const Vector2 touch =
        vertical ? Vector2{kButtonTouchThick, kButtonTouchLong} : Vector2{kButtonTouchLong, kButtonTouchThick};
    auto& sprite = AddSprite(o, SpriteCache::Svg("polygons/" + svg, drawn, ppu), 4);
    o.AddComponent<Collider2D>(Collider2D::Box(touch));
    return sprite;
}

AudioClipPtr ThumpSound() {
    ToneDef thump;
    thump.wave = Waveform::Triangle;
    thump.frequency = 180;
    thump.sweep = Sweep::Exponential;
    thump.sweepTo = 90;
    thump.duration = 0.09f;
    thump.volume = 0.55f;
    thump.envelope = {0.002f, 0.04f, 0.3f, 0.04f};
    return ClipSynth::Tone("polygons_thump", thump);
}

AudioClipPtr TimeoutSound() {
    ToneDef high;
    high.wave = Waveform::Square;
    high.frequency = 440;
    high.duration = 0.1f;
    high.volume = 0.3f;
    ToneDef low = high;
    low.frequency = 220;
    low.sweep = Sweep::Linear;
    low.sweepTo = 165;
    low.duration = 0.26f;
    const std::array<ToneDef, 2> notes{high, low};
    return ClipSynth::Sequence("polygons_timeout", notes, 0.02f);
}

void BuildPolygonsScene(Scene& scene) {
    GamePolygons& game = MinigameSceneSkeleton::Build<GamePolygons>(scene, "INSTRUCTIONS_POLYGONS");
    scene.MainCamera()->KeepVisible(kPlayArea);
    const Vector2 screen = scene.engine().screenSize();
    const float ppu = SpriteCache::PixelsPerUnitFor(VisibleHeightFor(screen), screen.y);
    game.rows = kCells;
    game.columns = kCells;
    game.distanceBtwTiles = kPitch;
    game.fieldYCenter = kFieldY;
    game.showAnimations = true;
    game.polygonTiltDistPerSec = kSlideSpeed;

    Object& tile = scene.CreateTemplate("PrefabTile");
    AddSprite(tile, SpriteCache::Svg("polygons/tile.svg", {kCellSize, kCellSize}, ppu), 1);
    game.prefabTile = &tile;

    for (int v = 3; v <= 8; ++v)
        game.sprPolygonWithVertices.push_back(
            SpriteCache::Svg("polygons/polygon_" + std::to_string(v) + ".svg", {kPolygonSize, kPolygonSize}, ppu));
    // Each polygon needs twice the triangles of the one before: its score doubles too.
    game.scoreForCreatingPolygon = {0, 1, 2, 4, 8, 16};
    Object& polygon = scene.CreateTemplate("PrefabPolygon");
    AddSprite(polygon, game.sprPolygonWithVertices.front(), 2);
    game.prefabPolygon = &polygon;

    const float side = 2 * kFieldHalf;
    Object& backdrop = scene.CreateObject("Field");
    backdrop.SetLocalPosition({0, kFieldY, 0});
    game.field = &AddSprite(backdrop, SpriteCache::ShapeSprite(Shape::RoundedRect, {side, side}, ppu, 0.06f), 0);

    const float barY = kFieldY - kFieldHalf - kBarGap - kBarHeight / 2;
    const TurnBar::Sprites bar = TurnBar::Build(scene, {0, barY, 0}, {side, kBarHeight}, ppu);
    game.turnProgressBarBg = bar.track;
    game.turnProgressBar = bar.bar;

    const float sideX = kFieldHalf + kButtonGap + kButtonThick / 2;
    const float upY = kFieldY + kFieldHalf + kButtonGap + kButtonThick / 2;
    const float downY = barY - kBarHeight / 2 - kButtonGap - kButtonThick / 2;
    game.btnLeft = &AddButton(scene, "ButtonTiltLeft", "button_left.svg", {-sideX, kFieldY, 0}, true, ppu);
    game.btnRight = &AddButton(scene, "ButtonTiltRight", "button_right.svg", {sideX, kFieldY, 0}, true, ppu);
    game.btnUp = &AddButton(scene, "ButtonTiltUp", "button_up.svg", {0, upY, 0}, false, ppu);
    game.btnDown = &AddButton(scene, "ButtonTiltDown", "button_down.svg", {0, downY, 0}, false, ppu);

    game.audioThump = ThumpSound();
    game.audioTimeout = TimeoutSound();
}

const bool registered = SceneRegistry::Add("GamePolygons", &BuildPolygonsScene);
} // namespace
