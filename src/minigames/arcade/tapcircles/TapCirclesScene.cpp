// The "GameTapCircles" scene: the shared skeleton, a circle template (white art tinted in each
// player's colour, a touch area a little larger than the drawing), an explosion, a faint backdrop
// for the play area, two sounds, and a camera that keeps the area and the score row in view. The
// area's long side follows the screen's shape, so circles use the room a screen has.
#include <algorithm>
#include <array>

#include "GameTapCircles.h"
#include "framework/MinigameSceneSkeleton.h"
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

struct Layout {
    float width, height;
    Rect visible;
};

Layout LayoutFor(Vector2 screen) {
    const float aspect = screen.x > 0 && screen.y > 0 ? screen.x / screen.y : 16.f / 9.f;
    // Around the area: half a circle on each side (centres lie inside it), the score band on top.
    const float besideWidth = kCircleSize + 0.1f, besideHeight = kCircleSize + 0.1f + kScoreBand;
    Layout l;
    if (aspect < 1) {
        l.width = kAreaShort;
        l.height = std::clamp((kAreaShort + besideWidth) / aspect - besideHeight, kAreaLongMin, kAreaLongMax);
    } else {
        l.height = kAreaShort;
        l.width = std::clamp((kAreaShort + besideHeight) * aspect - besideWidth, kAreaLongMin, kAreaLongMax);
    }
    const float bottom = -l.height / 2 - kCircleSize / 2 - 0.05f;
    const float top = l.height / 2 + kCircleSize / 2 + 0.05f + kScoreBand;
    l.visible = Rect{-l.width / 2 - besideWidth / 2, bottom, l.width + besideWidth, top - bottom};
    return l;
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
    const Layout layout = LayoutFor(scene.engine().screenSize());
    scene.MainCamera()->KeepVisible(layout.visible);
    const float ppu = SpriteCache::PixelsPerUnitFor(layout.visible.height, 1440);
    game.playAreaWidth = layout.width;
    game.playAreaHeight = layout.height;

    Object& area = scene.CreateObject("PlayArea");
    auto& areaSprite = area.AddComponent<SpriteRenderer>();
    areaSprite.sprite = SpriteCache::ShapeSprite(
        Shape::RoundedRect, {layout.width + kCircleSize + 0.08f, layout.height + kCircleSize + 0.08f}, ppu, 0.12f);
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
