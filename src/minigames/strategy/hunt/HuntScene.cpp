// The "GameHunt" scene: the shared skeleton, the hunter, bullet, bird, wall and area line templates,
// the one-player turn bar below the field, two sounds, and a camera that keeps the walled field, the
// bar and the score row in view. The field's long side follows the window's shape.
#include <array>

#include "GameHunt.h"
#include "framework/MinigameSceneSkeleton.h"
#include "minigames/common/FieldLayout.h"
#include "minigames/common/SceneParts.h"
#include "minigames/common/TurnBar.h"
#include "platform/assets/SpriteCache.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
// The short side of the field; the long one grows with the window's shape up to a limit, so the
// birds use the room a flat phone or a monitor gives.
constexpr float kFieldShort = 2.2f, kFieldLongMin = 2.6f, kFieldLongMax = 5.4f;
// Room around the field: the walls at the sides, the bar below and the score row above.
constexpr FieldLayout::Room kRoom{.beside = 0.12f, .below = 0.26f, .above = 0.5f};
constexpr float kBirdSize = 0.24f, kHunterSize = 0.26f, kBulletSize = 0.07f;
// Far enough from the walls that a bullet leaving a hunter beside one does not touch it.
constexpr float kHunterFromBorder = 0.15f;
constexpr float kBarHeight = 0.06f;
// A ten-second round alone: long enough for a few shots at the rising flock.
constexpr float kOnePlayerTurnSec = 10;
// Drawing order, back to front.
constexpr int kSortAreaBorders = 0, kSortWalls = 1, kSortHunters = 2, kSortBirds = 3, kSortBullets = 4;

const Object* BuildHunterTemplate(Scene& scene, float ppu) {
    Object& t = scene.CreateTemplate("PrefabHunter");
    SceneParts::AddSprite(t, SpriteCache::Svg("hunt/hunter.svg", {kHunterSize, kHunterSize}, ppu), kSortHunters);
    return &t;
}

const Object* BuildBulletTemplate(Scene& scene, float ppu) {
    Object& t = scene.CreateTemplate("PrefabBullet");
    SceneParts::AddSprite(t, SpriteCache::Svg("hunt/bullet.svg", {kBulletSize, kBulletSize}, ppu), kSortBullets);
    auto& body = t.AddComponent<Rigidbody2D>(RigidbodyType2D::Dynamic);
    body.SetGravityScale(0);
    body.SetFreezeRotation(true);
    body.SetDrag(0);
    // Continuous collision: a bullet never passes through a bird or a wall between two steps.
    body.SetBullet(true);
    t.AddComponent<Collider2D>(Collider2D::Circle(kBulletSize / 2));
    return &t;
}

const Object* BuildBirdTemplate(Scene& scene, float ppu) {
    Object& t = scene.CreateTemplate("PrefabBird");
    SceneParts::AddSprite(t, SpriteCache::Svg("hunt/bird.svg", {kBirdSize, kBirdSize}, ppu), kSortBirds);
    // Moved by the game, never pushed: kinematic, so a bullet meets it and the walls do not.
    t.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    // The body and the wings, a little smaller than the drawing's square.
    t.AddComponent<Collider2D>(Collider2D::Circle(kBirdSize * 0.4f));
    return &t;
}

const Object* BuildWallTemplate(Scene& scene) {
    Object& t = scene.CreateTemplate("FieldBorderTemplate");
    SceneParts::AddSprite(t, SceneParts::PlainUnitSquare(), kSortWalls);
    t.AddComponent<Collider2D>(Collider2D::Box({1, 1}));
    return &t;
}

const Object* BuildAreaBorderTemplate(Scene& scene) {
    Object& t = scene.CreateTemplate("PrefabAreaBorder");
    SceneParts::AddSprite(t, SceneParts::PlainUnitSquare(), kSortAreaBorders).color.a = 0.8f;
    return &t;
}

AudioClipPtr ShotSound() {
    const std::array<ToneDef, 2> pop{
        ToneDef{.wave = Waveform::Noise, .frequency = 3000, .duration = 0.06f, .volume = 0.3f,
                .envelope = {.attack = 0.001f, .decay = 0.03f, .sustain = 0.2f, .release = 0.02f}, .seed = 5},
        ToneDef{.wave = Waveform::Square, .frequency = 520, .duration = 0.05f, .volume = 0.15f,
                .envelope = {.attack = 0.001f, .decay = 0.02f, .sustain = 0.3f, .release = 0.02f},
                .sweep = Sweep::Exponential, .sweepTo = 200},
    };
    return ClipSynth::Chord("hunt_shot", pop);
}

AudioClipPtr BirdHitSound() {
    // A startled chirp: two quick notes sliding up.
    const std::array<ToneDef, 2> chirp{
        ToneDef{.wave = Waveform::Triangle, .frequency = 1100, .duration = 0.06f, .volume = 0.35f,
                .envelope = {.attack = 0.002f, .decay = 0.02f, .sustain = 0.5f, .release = 0.02f},
                .sweep = Sweep::Exponential, .sweepTo = 1800},
        ToneDef{.wave = Waveform::Triangle, .frequency = 1400, .duration = 0.08f, .volume = 0.3f,
                .envelope = {.attack = 0.002f, .decay = 0.03f, .sustain = 0.4f, .release = 0.03f},
                .sweep = Sweep::Exponential, .sweepTo = 2400},
    };
    return ClipSynth::Sequence("hunt_bird_hit", chirp, 0.01f);
}

void BuildHuntScene(Scene& scene) {
    GameHunt& game = MinigameSceneSkeleton::Build<GameHunt>(scene, "INSTRUCTIONS_HUNT");
    const FieldLayout layout =
        FieldLayout::ForScreen(scene.engine().screenSize(), kFieldShort, kFieldLongMin, kFieldLongMax, kRoom);
    const float ppu = layout.FrameCamera(scene);
    game.fieldWidth = layout.fieldSize.x;
    game.fieldHeight = layout.fieldSize.y;
    game.turnDurationLimitSec = kOnePlayerTurnSec;
    game.hunterDistFromBorder = kHunterFromBorder;
    game.prefabHunter = BuildHunterTemplate(scene, ppu);
    game.prefabBullet = BuildBulletTemplate(scene, ppu);
    game.prefabBird = BuildBirdTemplate(scene, ppu);
    game.fieldBorder = BuildWallTemplate(scene);
    game.prefabAreaBorder = BuildAreaBorderTemplate(scene);
    const TurnBar::Sprites bar = TurnBar::Build(scene, {0, layout.BarY(), 0}, {layout.fieldSize.x * 0.8f, kBarHeight},
                                                ppu, kSortBullets + 1);
    game.turnProgressBar = bar.bar;
    game.turnProgressBarBg = bar.track;
    game.audioShot = ShotSound();
    game.audioBirdHit = BirdHitSound();
}

const bool registered = SceneRegistry::Add("GameHunt", &BuildHuntScene);
} // namespace
