// The "GameTapCircles" scene: the shared skeleton, a circle template (white art tinted in each
// player's colour, a touch area a little larger than the drawing), an explosion, a faint backdrop
// for the play area, two sounds, and a camera that keeps the area and the score row in view. The
// area's long side follows the screen's shape, so circles use the room a screen has.
#include <algorithm>
#include <array>

#include "GameTapCircles.h"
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
constexpr float kAreaShort = 1.9f, kAreaLongMin = 2.3f, kAreaLongMax = 4.4f;
constexpr float kCircleSize = 0.34f;
constexpr float kTouchRadius = 0.22f;  // a finger's width beyond the drawn 0.17
constexpr float kExplosionSize = 0.6f;
constexpr float kScoreBand = 0.5f;     // above the area, for the score row and the limit

// Around the area: half a circle on each side and below (centres lie inside it), the score band on
// top.
constexpr float kBeside = (kCircleSize + 0.1f) / 2, kBelow = kCircleSize / 2 + 0.05f;
// The area's drawing reaches half a circle and a margin beyond where centres lie.
constexpr float kAreaOverEdge = kCircleSize / 2 + 0.04f;

FieldLayout LayoutFor(Vector2 screen) {
    return FieldLayout::ForScreen(screen, kAreaShort, kAreaLongMin, kAreaLongMax,
                                  {.beside = kBeside, .below = kBelow, .above = kBelow + kScoreBand, .overEdge = kAreaOverEdge});
}

AudioClipPtr PopSound() {
    ToneDef pop;
    pop.wave = Waveform::Sine;
    pop.frequency = 520;
    pop.sweep = Sweep::Exponential;
    pop.sweepTo = 1100;
    pop.duration = 0.06f;
    pop.volume = 0.25f;
    pop.envelope = {0.002f, 0.02f, 0.5f, 0.03f};
    return ClipSynth::Tone("tapcircles_pop", pop);
}

AudioClipPtr ExplodeSound() {
    ToneDef bang;
    bang.wave = Waveform::Noise;
    bang.frequency = 3000;
    bang.sweep = Sweep::Exponential;
    bang.sweepTo = 300;
    bang.duration = 0.5f;
    bang.volume = 0.5f;
    bang.envelope = {0.002f, 0.1f, 0.4f, 0.3f};
    bang.seed = 7;
    ToneDef thump;
    thump.wave = Waveform::Sine;
    thump.frequency = 110;
    thump.sweep = Sweep::Exponential;
    thump.sweepTo = 45;
    thump.duration = 0.4f;
    thump.volume = 0.5f;
    const std::array<ToneDef, 2> notes{bang, thump};
    return ClipSynth::Chord("tapcircles_explode", notes);
}

void BuildTapCirclesScene(Scene& scene) {
    GameTapCircles& game = MinigameSceneSkeleton::Build<GameTapCircles>(scene, "INSTRUCTIONS_TAP_CIRCLES");
    const FieldLayout layout = LayoutFor(scene.engine().screenSize());
    const float ppu = layout.FrameCamera(scene);
    game.playAreaWidth = layout.fieldSize.x;
    game.playAreaHeight = layout.fieldSize.y;

    Object& area = scene.CreateObject("PlayArea");
    auto& areaSprite = area.AddComponent<SpriteRenderer>();
    areaSprite.sprite = SpriteCache::ShapeSprite(
        Shape::RoundedRect, {layout.fieldSize.x + 2 * kAreaOverEdge, layout.fieldSize.y + 2 * kAreaOverEdge}, ppu, 0.12f);
    areaSprite.sortingOrder = 0;
    game.playAreaBackground = &areaSprite;

    Object& circle = scene.CreateTemplate("Circle");
    auto& circleSprite = circle.AddComponent<SpriteRenderer>();
    circleSprite.sprite = SpriteCache::Svg("tapcircles/circle.svg", {kCircleSize, kCircleSize}, ppu);
    circleSprite.sortingOrder = 2;
    circle.AddComponent<Collider2D>(Collider2D::Circle(kTouchRadius));
    game.prefabCircle = &circle;

    Object& explosion = scene.CreateTemplate("Explosion");
    auto& explosionSprite = explosion.AddComponent<SpriteRenderer>();
    explosionSprite.sprite = SpriteCache::Svg("tapcircles/explosion.svg", {kExplosionSize, kExplosionSize}, ppu);
    explosionSprite.sortingOrder = 3;
    game.prefabExplosion = &explosion;

    game.audioPop = PopSound();
    game.audioExplode = ExplodeSound();
}

const bool registered = SceneRegistry::Add("GameTapCircles", &BuildTapCirclesScene);
} // namespace
