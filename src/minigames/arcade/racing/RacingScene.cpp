// The "GameRacing" scene: the shared skeleton, the road between the start line and the chequered
// finish, car, pedal and lane-line templates (white art tinted in each player's colour), a horn at
// the finish, and a camera that keeps road, pedals and the score row in view. On a wide screen the
// pedals move out towards the sides, nearer the players sitting there.
#include <algorithm>

#include "GameRacing.h"
#include "framework/MinigameSceneSkeleton.h"
#include "platform/assets/SpriteCache.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"

namespace {
constexpr float kStartY = -1.5f, kFinishY = 1.5f;
constexpr float kRoadWidth = 1.2f;
constexpr Vector2 kPedalSize{0.6f, 0.8f};
constexpr Vector2 kPedalTouch{0.72f, 0.96f};  // a little larger than the drawing; pedals lie 1.2 apart
constexpr Vector2 kCarSize{1.5f, 2.4f};        // drawn at the cars' scale of 0.1
constexpr float kPedalsXMin = 0.95f, kPedalsXMax = 2.1f;
constexpr float kBelow = 0.3f, kScoreBand = 0.6f;

struct Layout {
    float pedalsX;
    Rect visible;
};

Layout LayoutFor(Vector2 screen) {
    const float aspect = screen.x > 0 && screen.y > 0 ? screen.x / screen.y : 16.f / 9.f;
    const float bottom = kStartY - kBelow, top = kFinishY + 0.2f + kScoreBand, height = top - bottom;
    Layout l;
    l.pedalsX = std::clamp(aspect * height / 2 - kPedalSize.x, kPedalsXMin, kPedalsXMax);
    const float halfWidth = l.pedalsX + kPedalTouch.x / 2 + 0.05f;
    l.visible = Rect{-halfWidth, bottom, 2 * halfWidth, height};
    return l;
}

AudioClipPtr HornSound() {
    ToneDef a;
    a.wave = Waveform::Square;
    a.frequency = 392;
    a.duration = 0.35f;
    a.volume = 0.22f;
    ToneDef b = a;
    b.frequency = 494;
    const std::array<ToneDef, 2> notes{a, b};
    return ClipSynth::Chord("racing_horn", notes);
}

SpriteRenderer& Sprite(Object& o, std::shared_ptr<const ::Sprite> sprite, int order) {
    auto& s = o.AddComponent<SpriteRenderer>();
    s.sprite = std::move(sprite);
    s.sortingOrder = order;
    return s;
}

void BuildRacingScene(Scene& scene) {
    GameRacing& game = MinigameSceneSkeleton::Build<GameRacing>(scene, "INSTRUCTIONS_RACING");
    const Layout layout = LayoutFor(scene.engine().screenSize());
    scene.MainCamera()->KeepVisible(layout.visible);
    const float ppu = SpriteCache::PixelsPerUnitFor(layout.visible.height, 1440);
    game.startY = kStartY;
    game.finishY = kFinishY;
    game.roadWidth = kRoadWidth;
    game.pedalsX = layout.pedalsX;
    game.carsScale = 0.1f;

    Object& road = scene.CreateObject("Road");
    road.SetLocalPosition({0, 0, 0});
    Sprite(road, SpriteCache::ShapeSprite(Shape::RoundedRect, {kRoadWidth + 0.12f, kFinishY - kStartY + 0.4f}, ppu, 0.06f), 0);
    game.road = road.GetComponent<SpriteRenderer>();
    Object& start = scene.CreateObject("StartLine");
    start.SetLocalPosition({0, kStartY - 0.14f, 0});
    game.startLine = &Sprite(start, SpriteCache::ShapeSprite(Shape::RoundedRect, {kRoadWidth, 0.03f}, ppu, 0.01f), 1);
    Object& finish = scene.CreateObject("FinishLine");
    finish.SetLocalPosition({0, kFinishY + 0.06f, 0});
    Sprite(finish, SpriteCache::Svg("racing/finish.svg", {kRoadWidth, kRoadWidth / 15}, ppu), 1);

    Object& line = scene.CreateTemplate("RacingLine");
    Sprite(line, SpriteCache::Svg("racing/lane.svg", {0.04f, kFinishY - kStartY}, ppu), 1);
    game.prefabRacingLine = &line;

    // The car's pivot is its centre: at startY it stands just behind the start line.
    Object& car = scene.CreateTemplate("Car");
    Sprite(car, SpriteCache::Svg("racing/car.svg", kCarSize, ppu * 0.1f), 3);
    game.prefabCar = &car;

    Object& pedal = scene.CreateTemplate("GasPedal");
    Sprite(pedal, SpriteCache::Svg("racing/pedal.svg", kPedalSize, ppu), 2);
    pedal.AddComponent<Collider2D>(Collider2D::Box(kPedalTouch));
    game.prefabGasPedal = &pedal;

    game.audioFinish = HornSound();
}

const bool registered = SceneRegistry::Add("GameRacing", &BuildRacingScene);
} // namespace
