// The scene "GameBingo": the shared minigame skeleton, the pool of shapes, the cross, the players'
// strips, the top area where the shape to match shows, the shared turn bar and the two sounds.
#include <array>
#include <string>

#include "GameBingo.h"
#include "framework/MinigameSceneSkeleton.h"
#include "minigames/common/TurnBar.h"
#include "platform/assets/SpriteCache.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/Camera.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"

namespace {
constexpr float kFieldWidth = 2.2f, kFieldHeight = 1.5f, kFieldY = -0.3f;
constexpr float kShapeSize = 0.34f;  // as the shape to match shows; card shapes are scaled to their slots
constexpr float kTopAreaSize = 0.46f;
constexpr float kTopAreaY = 0.86f;
constexpr float kBarY = 0.54f, kBarHeight = 0.05f, kBarWidth = 1.2f;
// The cards, the top area and a band above it for the score row and the round limit.
const Rect kVisibleWorld(-1.2f, -1.18f, 2.4f, 2.58f);

constexpr std::array<const char*, 16> kShapes{"circle", "square", "triangle", "diamond", "star", "heart",
                                              "hexagon", "plus", "moon", "ring", "arrow", "drop",
                                              "bolt", "cloud", "flower", "house"};

AudioClipPtr TimeoutSound() {
    ToneDef tick;
    tick.wave = Waveform::Triangle;
    tick.frequency = 330;
    tick.sweep = Sweep::Linear;
    tick.sweepTo = 250;
    tick.duration = 0.12f;
    tick.volume = 0.35f;
    return ClipSynth::Tone("bingo_timeout", tick);
}

void BuildBingoScene(Scene& scene) {
    GameBingo& game = MinigameSceneSkeleton::Build<GameBingo>(scene, "INSTRUCTIONS_BINGO");
    scene.MainCamera()->KeepVisible(kVisibleWorld);
    const float ppu = SpriteCache::PixelsPerUnitFor(kVisibleWorld.height, 1440);
    game.fieldWidth = kFieldWidth;
    game.fieldHeight = kFieldHeight;
    game.fieldYCenter = kFieldY;

    // A card shape's touch area fills its whole slot (the slot is smaller than the sprite with
    // six players; the shape is scaled down with it).
    for (const char* name : kShapes) {
        Object& shape = scene.CreateTemplate(std::string("Shape_") + name);
        auto& s = shape.AddComponent<SpriteRenderer>();
        s.sprite = SpriteCache::Svg(std::string("bingo/shape_") + name + ".svg", {kShapeSize, kShapeSize}, ppu);
        s.sortingOrder = 2;
        shape.AddComponent<Collider2D>(Collider2D::Box({kShapeSize * 1.25f, kShapeSize * 1.25f}));
        game.prefabsShapesPool.push_back(&shape);
    }
    Object& cross = scene.CreateTemplate("Crossed");
    auto& x = cross.AddComponent<SpriteRenderer>();
    x.sprite = SpriteCache::Svg("bingo/crossed.svg", {kShapeSize, kShapeSize}, ppu);
    x.sortingOrder = 3;
    game.prefabCrossedOut = &cross;

    Object& strip = scene.CreateTemplate("Strip");
    auto& stripSprite = strip.AddComponent<SpriteRenderer>();
    stripSprite.sprite = SpriteCache::ShapeSprite(Shape::RoundedRect, {kFieldWidth + 0.06f, 0.5f}, ppu, 0.12f);
    game.prefabStrip = &strip;

    Object& top = scene.CreateObject("TopArea");
    top.SetLocalPosition({0, kTopAreaY, 0});
    auto& topSprite = top.AddComponent<SpriteRenderer>();
    topSprite.sprite = SpriteCache::ShapeSprite(Shape::RoundedRect, {kTopAreaSize, kTopAreaSize}, ppu, 0.18f);
    game.topArea = &topSprite;

    const TurnBar::Sprites bar = TurnBar::Build(scene, {0, kBarY, 0}, {kBarWidth, kBarHeight}, ppu);
    game.timer.turnProgressBar = bar.bar;
    game.timer.turnProgressBarBg = bar.track;

    game.audioIncorrect = ClipSynth::FailBuzz("bingo_incorrect");
    game.audioTimeout = TimeoutSound();
}

const bool registered = SceneRegistry::Add("GameBingo", &BuildBingoScene);
} // namespace
