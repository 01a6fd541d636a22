// The "GameChameleons" scene: the shared skeleton, the chameleon, tongue section, insect, reach line
// and wall templates, the one-player turn bar below the field, two sounds, and a camera that keeps
// the walled field, the bar and the score row in view. The field's long side follows the window's
// shape.
#include <array>

#include "GameChameleons.h"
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
// The short side of the field; the long one grows with the window's shape up to a limit.
constexpr float kFieldShort = 2.2f, kFieldLongMin = 2.6f, kFieldLongMax = 5.4f;
// Room around the field: the walls at the sides, the bar below and the score row above.
constexpr FieldLayout::Room kRoom{.beside = 0.12f, .below = 0.26f, .above = 0.5f};
constexpr float kChameleonSize = 0.48f, kInsectSize = 0.2f;
constexpr Vector2 kSectionSize{0.14f, 0.07f};
// Far enough in from the walls that a chameleon turning on the spot stays inside the field.
constexpr float kChameleonFromBorder = 0.24f;
// The mouth: an insect carried back on the tongue is eaten where the head is drawn.
constexpr float kMouthRadius = 0.16f;
// A little larger than drawn, so that an insect brushing the tongue sticks.
constexpr float kInsectHitRadius = 0.08f;
constexpr Vector2 kSectionHitSize{0.14f, 0.1f};
constexpr float kReachLineThickness = 0.02f, kReachLineAlpha = 0.4f;
// Many short sections that overlap into one tongue: an insect cannot slip between two of them.
// The strengths keep the usual proportions: a rested tongue reaches 2.4 units, each shot takes a
// third of that off down to 0.8, and a tongue resting four seconds is back from the weakest.
constexpr int kSections = 21;
constexpr float kMaxSpacing = 0.12f, kMinSpacing = 0.04f, kThrustCost = 0.04f, kRestorePerSec = 0.02f;
constexpr float kRetractionPerSec = 1.2f;
constexpr float kTurnDegPerSec = 20;
constexpr float kBarHeight = 0.06f;
// A fifteen-second round alone: long enough for a handful of shots.
constexpr float kOnePlayerTurnSec = 15;
// Drawing order, back to front: the tongue comes out from under the chameleon's head and goes
// on under the walls.
constexpr int kSortReachLines = 0, kSortTongues = 1, kSortWalls = 2, kSortChameleons = 3, kSortInsects = 4;

const Object* BuildChameleonTemplate(Scene& scene, float ppu) {
    Object& t = scene.CreateTemplate("PrefabChameleon");
    SceneParts::AddSprite(t, SpriteCache::Svg("chameleons/chameleon.svg", {kChameleonSize, kChameleonSize}, ppu),
                          kSortChameleons);
    t.AddComponent<Collider2D>(Collider2D::Circle(kMouthRadius));
    return &t;
}

const Object* BuildTongueSectionTemplate(Scene& scene, float ppu) {
    Object& t = scene.CreateTemplate("PrefabTongueSection");
    SceneParts::AddSprite(t, SpriteCache::Svg("chameleons/tongue.svg", kSectionSize, ppu), kSortTongues);
    t.AddComponent<Collider2D>(Collider2D::Box(kSectionHitSize));
    return &t;
}

const Object* BuildInsectTemplate(Scene& scene, float ppu) {
    Object& t = scene.CreateTemplate("PrefabInsect");
    SceneParts::AddSprite(t, SpriteCache::Svg("chameleons/insect.svg", {kInsectSize, kInsectSize}, ppu), kSortInsects);
    // Moved by the game, never pushed: kinematic, and a trigger that meets tongues and chameleons.
    t.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    auto def = Collider2D::Circle(kInsectHitRadius);
    def.isTrigger = true;
    t.AddComponent<Collider2D>(def);
    return &t;
}

const Object* BuildReachLineTemplate(Scene& scene) {
    Object& t = scene.CreateTemplate("PrefabReachLine");
    SceneParts::AddSprite(t, SceneParts::PlainUnitSquare(), kSortReachLines).color.a = kReachLineAlpha;
    t.SetLocalScale({1, kReachLineThickness, 1});
    return &t;
}

const Object* BuildWallTemplate(Scene& scene) {
    Object& t = scene.CreateTemplate("FieldBorderTemplate");
    SceneParts::AddSprite(t, SceneParts::PlainUnitSquare(), kSortWalls);
    return &t;
}

AudioClipPtr TongueThrustSound() {
    // A quick wet flick: a whistle sliding up over a short hiss.
    const std::array<ToneDef, 2> flick{
        ToneDef{.wave = Waveform::Sine, .frequency = 300, .duration = 0.09f, .volume = 0.35f,
                .envelope = {.attack = 0.002f, .decay = 0.04f, .sustain = 0.4f, .release = 0.03f},
                .sweep = Sweep::Exponential, .sweepTo = 1400},
        ToneDef{.wave = Waveform::Noise, .frequency = 2500, .duration = 0.05f, .volume = 0.12f,
                .envelope = {.attack = 0.001f, .decay = 0.02f, .sustain = 0.2f, .release = 0.02f}, .seed = 8},
    };
    return ClipSynth::Chord("chameleons_thrust", flick);
}

AudioClipPtr InsectGluedSound() {
    // A sticky blop: a low note dropping fast, then a short buzz of the caught insect.
    const std::array<ToneDef, 2> blop{
        ToneDef{.wave = Waveform::Sine, .frequency = 520, .duration = 0.07f, .volume = 0.4f,
                .envelope = {.attack = 0.001f, .decay = 0.03f, .sustain = 0.4f, .release = 0.03f},
                .sweep = Sweep::Exponential, .sweepTo = 160},
        ToneDef{.wave = Waveform::Square, .frequency = 220, .duration = 0.08f, .volume = 0.08f,
                .envelope = {.attack = 0.002f, .decay = 0.03f, .sustain = 0.3f, .release = 0.03f},
                .sweep = Sweep::Linear, .sweepTo = 260},
    };
    return ClipSynth::Sequence("chameleons_glued", blop, 0.01f);
}

void BuildChameleonsScene(Scene& scene) {
    GameChameleons& game = MinigameSceneSkeleton::Build<GameChameleons>(scene, "INSTRUCTIONS_CHAMELEONS");
    const FieldLayout layout =
        FieldLayout::ForScreen(scene.engine().screenSize(), kFieldShort, kFieldLongMin, kFieldLongMax, kRoom);
    const float ppu = layout.FrameCamera(scene);
    game.fieldWidth = layout.fieldSize.x;
    game.fieldHeight = layout.fieldSize.y;
    game.chameleonDistFromBorder = kChameleonFromBorder;
    game.numSectionsInTongue = kSections;
    game.maxFullyStretchedDistBtwTongueSections = kMaxSpacing;
    game.minFullyStretchedDistBtwTongueSections = kMinSpacing;
    game.tongueThrustCost = kThrustCost;
    game.restoreTongueStrengthPerSec = kRestorePerSec;
    game.tongueRetractionSpeedPerSec = kRetractionPerSec;
    game.chameleonRotationAngleSpeedPerSec = kTurnDegPerSec;
    game.turnDurationLimitSec = kOnePlayerTurnSec;
    game.prefabChameleon = BuildChameleonTemplate(scene, ppu);
    game.prefabTongueSection = BuildTongueSectionTemplate(scene, ppu);
    game.prefabInsect = BuildInsectTemplate(scene, ppu);
    game.prefabReachLine = BuildReachLineTemplate(scene);
    game.fieldBorder = BuildWallTemplate(scene);
    const TurnBar::Sprites bar = TurnBar::Build(scene, {0, layout.BarY(), 0}, {layout.fieldSize.x * 0.8f, kBarHeight},
                                                ppu, kSortInsects + 1);
    game.turnProgressBar = bar.bar;
    game.turnProgressBarBg = bar.track;
    game.audioTongueThrust = TongueThrustSound();
    game.audioInsectGlued = InsectGluedSound();
}

const bool registered = SceneRegistry::Add("GameChameleons", &BuildChameleonsScene);
} // namespace
