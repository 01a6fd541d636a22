// The "GameDodgers" scene: the shared skeleton, the human, bullet, wall and area line templates, two
// sounds, and a camera that keeps the walled field and the score row in view. The field's long side
// follows the window's shape.
#include <array>

#include "GameDodgers.h"
#include "framework/MinigameSceneSkeleton.h"
#include "minigames/common/FieldLayout.h"
#include "minigames/common/SceneParts.h"
#include "platform/assets/SpriteCache.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
constexpr float kFieldShort = 2.2f, kFieldLongMin = 2.6f, kFieldLongMax = 5.4f;
constexpr float kBesideField = 0.12f, kBelowField = 0.12f, kAboveField = 0.5f;
constexpr float kWallsOverEdge = 0.05f;  // the walls, 0.1 thick, stand centred on the field's edge
constexpr float kHumanSize = 0.26f, kBulletSize = 0.1f;
// Hit only where the body is drawn, a little inside its outline: a near miss is a miss.
constexpr float kHumanHitRadius = 0.08f;
constexpr int kSortAreaBorders = 0, kSortWalls = 1, kSortHumans = 2, kSortBullets = 3;
constexpr int kPlainPx = 8;

std::shared_ptr<const Sprite> PlainUnitSquare() {
    return Sprite::Make(SpriteCache::ShapeBitmap(Shape::RoundedRect, kPlainPx, kPlainPx), kPlainPx);
}

const Object* BuildHumanTemplate(Scene& scene, float ppu) {
    Object& t = scene.CreateTemplate("PrefabHuman");
    SceneParts::AddSprite(t, SpriteCache::Svg("dodgers/human.svg", {kHumanSize, kHumanSize}, ppu), kSortHumans);
    // Moved by taps only; kinematic, so the bullets' triggers meet it.
    t.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    t.AddComponent<Collider2D>(Collider2D::Circle(kHumanHitRadius));
    return &t;
}

const Object* BuildBulletTemplate(Scene& scene, float ppu) {
    Object& t = scene.CreateTemplate("PrefabBullet");
    SceneParts::AddSprite(t, SpriteCache::Svg("dodgers/bullet.svg", {kBulletSize, kBulletSize}, ppu), kSortBullets);
    // Moved by the game along its line; the body only lets its trigger meet the humans.
    auto& body = t.AddComponent<Rigidbody2D>(RigidbodyType2D::Dynamic);
    body.SetGravityScale(0);
    body.SetFreezeRotation(true);
    auto def = Collider2D::Circle(kBulletSize * 0.4f);
    def.isTrigger = true;
    t.AddComponent<Collider2D>(def);
    return &t;
}

const Object* BuildWallTemplate(Scene& scene) {
    Object& t = scene.CreateTemplate("FieldBorderTemplate");
    SceneParts::AddSprite(t, PlainUnitSquare(), kSortWalls);
    return &t;
}

const Object* BuildAreaBorderTemplate(Scene& scene) {
    Object& t = scene.CreateTemplate("PrefabAreaBorder");
    SceneParts::AddSprite(t, PlainUnitSquare(), kSortAreaBorders).color.a = 0.8f;
    return &t;
}

AudioClipPtr ShotSound() {
    ToneDef whiz{.wave = Waveform::Triangle, .frequency = 900, .duration = 0.07f, .volume = 0.12f,
                 .envelope = {.attack = 0.002f, .decay = 0.03f, .sustain = 0.3f, .release = 0.03f},
                 .sweep = Sweep::Exponential, .sweepTo = 500};
    return ClipSynth::Tone("dodgers_shot", whiz);
}

AudioClipPtr DeathSound() {
    const std::array<ToneDef, 2> thud{
        ToneDef{.wave = Waveform::Square, .frequency = 330, .duration = 0.25f, .volume = 0.3f,
                .envelope = {.attack = 0.002f, .decay = 0.08f, .sustain = 0.4f, .release = 0.1f},
                .sweep = Sweep::Exponential, .sweepTo = 90},
        ToneDef{.wave = Waveform::Noise, .frequency = 1200, .duration = 0.12f, .volume = 0.2f,
                .envelope = {.attack = 0.001f, .decay = 0.05f, .sustain = 0.2f, .release = 0.05f}, .seed = 4},
    };
    return ClipSynth::Chord("dodgers_death", thud);
}

void BuildDodgersScene(Scene& scene) {
    GameDodgers& game = MinigameSceneSkeleton::Build<GameDodgers>(scene, "INSTRUCTIONS_DODGERS");
    const FieldLayout layout = FieldLayout::ForScreen(scene.engine().screenSize(), kFieldShort, kFieldLongMin,
                                                      kFieldLongMax,
                                                      {.beside = kBesideField,
                                                       .below = kBelowField,
                                                       .above = kAboveField,
                                                       .overEdge = kWallsOverEdge});
    const float ppu = layout.FrameCamera(scene);
    game.fieldWidth = layout.fieldSize.x;
    game.fieldHeight = layout.fieldSize.y;
    game.prefabHuman = BuildHumanTemplate(scene, ppu);
    game.prefabBullet = BuildBulletTemplate(scene, ppu);
    game.fieldBorder = BuildWallTemplate(scene);
    game.prefabAreaBorder = BuildAreaBorderTemplate(scene);
    game.audioShot = ShotSound();
    game.audioDeath = DeathSound();
}

const bool registered = SceneRegistry::Add("GameDodgers", &BuildDodgersScene);
} // namespace
