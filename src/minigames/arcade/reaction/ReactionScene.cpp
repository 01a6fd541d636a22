// The "GameReaction" scene: the shared skeleton, a pool of ten shapes (white art tinted in each
// player's colour), the central area that shows the target, the turn bar below the field, two
// sounds, and a camera that keeps the field, the bar and the score row in view.
#include <algorithm>
#include <array>
#include <string>

#include "GameReaction.h"
#include "framework/MinigameSceneSkeleton.h"
#include "minigames/common/SceneParts.h"
#include "minigames/common/TurnBar.h"
#include "platform/assets/SpriteCache.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"

namespace {
// The field's short side; the long one follows the screen's shape (wider than tall on landscape
// screens, taller than wide on portrait ones), so the shapes use the room the screen has.
constexpr float kFieldShort = 2.0f, kFieldLongMin = 2.4f, kFieldLongMax = 4.6f, kFieldYCenter = 0.0f;
constexpr float kShapeSize = 0.24f;
constexpr float kTouchSize = 0.29f;        // a little larger than the drawing, less than the spacing
constexpr float kMinDistance = 0.31f;
constexpr float kCentralAreaSize = 0.56f;
constexpr float kBarHeight = 0.06f;

struct Layout {
    float fieldWidth, fieldHeight, barY;
    Rect visible;  // the field, the bar below it and a band above for the score row and the limit
};

Layout LayoutFor(Vector2 screen) {
    Layout l;
    const float aspect = screen.x > 0 && screen.y > 0 ? screen.x / screen.y : 16.f / 9.f;
    const bool portrait = aspect < 1;
    // Around the field: a shape's size on each side, the bar below and the score row above.
    const float besideWidth = 2 * kShapeSize, besideHeight = kShapeSize / 2 + 0.22f + kShapeSize + 0.45f;
    if (portrait) {
        l.fieldWidth = kFieldShort;
        l.fieldHeight =
            std::clamp((kFieldShort + besideWidth) / aspect - besideHeight - 0.1f, kFieldLongMin, kFieldLongMax);
    } else {
        l.fieldHeight = kFieldShort;
        l.fieldWidth =
            std::clamp((kFieldShort + besideHeight) * aspect - besideWidth - 0.1f, kFieldLongMin, kFieldLongMax);
    }
    l.barY = kFieldYCenter - l.fieldHeight / 2 - kShapeSize / 2 - 0.1f;
    const float bottom = l.barY - 0.12f, top = kFieldYCenter + l.fieldHeight / 2 + kShapeSize + 0.45f;
    l.visible = Rect{-l.fieldWidth / 2 - kShapeSize, bottom, l.fieldWidth + 2 * kShapeSize, top - bottom};
    return l;
}
const std::array<const char*, 10> kShapes{"circle", "square", "triangle", "star",    "heart",
                                          "diamond", "cross", "moon",     "hexagon", "arrow"};

AudioClipPtr IncorrectSound() {
    ToneDef buzz;
    buzz.wave = Waveform::Square;
    buzz.frequency = 180;
    buzz.sweep = Sweep::Linear;
    buzz.sweepTo = 140;
    buzz.duration = 0.16f;
    buzz.volume = 0.3f;
    return ClipSynth::Tone("reaction_incorrect", buzz);
}

void BuildReactionScene(Scene& scene) {
    GameReaction& game = MinigameSceneSkeleton::Build<GameReaction>(scene, "INSTRUCTIONS_REACTION");
    const Layout layout = LayoutFor(scene.engine().screenSize());
    scene.MainCamera()->KeepVisible(layout.visible);
    const float ppu = SpriteCache::PixelsPerUnitFor(layout.visible.height, 1440);
    game.fieldWidth = layout.fieldWidth;
    game.fieldHeight = layout.fieldHeight;
    game.fieldYCenter = kFieldYCenter;
    game.minDistanceBetweenShapes = kMinDistance;
    // Per number of players (0..6): fewer shapes each as more players share the field.
    game.numShapesPerPlayer = {2, 7, 7, 6, 5, 4, 4};

    for (const char* name : kShapes) {
        Object& shape = scene.CreateTemplate(std::string("Shape_") + name);
        auto& sprite = shape.AddComponent<SpriteRenderer>();
        sprite.sprite = SpriteCache::Svg(std::string("reaction/") + name + ".svg", {kShapeSize, kShapeSize}, ppu);
        sprite.sortingOrder = 2;
        shape.AddComponent<Collider2D>(Collider2D::Box({kTouchSize, kTouchSize}));
        game.prefabsShapesPool.push_back(&shape);
    }

    Object& centre = scene.CreateObject("CentralArea");
    centre.SetLocalPosition({0, kFieldYCenter, 0});
    auto& centreSprite = centre.AddComponent<SpriteRenderer>();
    centreSprite.sprite =
        SpriteCache::ShapeSprite(Shape::RoundedRect, {kCentralAreaSize, kCentralAreaSize}, ppu, 0.18f);
    centreSprite.sortingOrder = 1;
    game.centralArea = &centreSprite;

    const TurnBar::Sprites bar = TurnBar::Build(scene, {0, layout.barY, 0}, {layout.fieldWidth, kBarHeight}, ppu);
    game.turnProgressBar = bar.bar;
    game.turnProgressBarBg = bar.track;

    game.audioIncorrect = IncorrectSound();
    game.audioTimeout = SceneParts::TimeoutSound("reaction_timeout", 660);
}

const bool registered = SceneRegistry::Add("GameReaction", &BuildReactionScene);
} // namespace
