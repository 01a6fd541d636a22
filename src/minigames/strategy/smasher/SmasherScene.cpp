// The "GameSmasher" scene: the shared skeleton, the insect and corpse templates, a thin line round
// the field, two sounds, and a camera that keeps the field and the score row in view.
// The field's long side follows the window's shape.
#include <array>

#include "GameSmasher.h"
#include "framework/GUITheme.h"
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
constexpr float kFieldShort = 2.4f, kFieldLongMin = 3.0f, kFieldLongMax = 5.6f;
constexpr float kBesideField = 0.08f, kAboveField = 0.5f;
constexpr float kInsectSize = 0.3f, kCorpseSize = 0.34f;
// A fingertip: larger than the drawing, so a quick finger still lands on a running insect.
constexpr float kTouchRadius = 0.2f;
constexpr float kEdgeThickness = 0.03f;
constexpr int kSortGround = 0, kSortCorpses = 1, kSortInsects = 2;

FieldLayout LayoutFor(Vector2 screen) {
    // Its edge line stands centred on the field's edge.
    return FieldLayout::ForScreen(screen, kFieldShort, kFieldLongMin, kFieldLongMax,
                                  {.beside = kBesideField, .below = kBesideField, .above = kAboveField,
                                   .overEdge = kEdgeThickness / 2});
}

const Object* BuildInsectTemplate(Scene& scene, float ppu) {
    Object& t = scene.CreateTemplate("PrefabInsect");
    SceneParts::AddSprite(t, SpriteCache::Svg("smasher/insect.svg", {kInsectSize, kInsectSize}, ppu), kSortInsects);
    // Moved by the game; the body only lets a tap find the insect where it is now.
    t.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    t.AddComponent<Collider2D>(Collider2D::Circle(kTouchRadius));
    return &t;
}

const Object* BuildCorpseTemplate(Scene& scene, float ppu) {
    Object& t = scene.CreateTemplate("PrefabCorpse");
    SceneParts::AddSprite(t, SpriteCache::Svg("smasher/corpse.svg", {kCorpseSize, kCorpseSize}, ppu), kSortCorpses)
        .color.a = 0.85f;
    return &t;
}

// The field's edge as a thin line all round: the insects come from it and leave over it. Lines, not
// a filled patch: a patch the size of the screen costs a blend on every pixel of every frame.
void AddFieldEdge(Scene& scene, const FieldLayout& l) {
    const Color color = GUITheme::CurrentTheme().gameObjectSecondaryColor;
    const float w = l.fieldSize.x, h = l.fieldSize.y, t = kEdgeThickness;
    const struct {
        Vector2 position, scale;
    } edges[] = {{{0, h / 2}, {w + t, t}}, {{0, -h / 2}, {w + t, t}}, {{-w / 2, 0}, {t, h + t}}, {{w / 2, 0}, {t, h + t}}};
    for (const auto& e : edges) {
        Object& edge = scene.CreateObject("FieldEdge");
        edge.SetLocalPosition({e.position.x, e.position.y, 0});
        edge.SetLocalScale({e.scale.x, e.scale.y, 1});
        SceneParts::AddSprite(edge, Sprite::Make(SpriteCache::ShapeBitmap(Shape::RoundedRect, 8, 8), 8), kSortGround,
                              color);
    }
}

AudioClipPtr SmashSound() {
    const std::array<ToneDef, 2> squash{
        ToneDef{.wave = Waveform::Noise, .frequency = 900, .duration = 0.09f, .volume = 0.4f,
                .envelope = {.attack = 0.001f, .decay = 0.04f, .sustain = 0.3f, .release = 0.04f}, .seed = 9},
        ToneDef{.wave = Waveform::Sine, .frequency = 160, .duration = 0.08f, .volume = 0.35f,
                .envelope = {.attack = 0.001f, .decay = 0.03f, .sustain = 0.3f, .release = 0.03f},
                .sweep = Sweep::Exponential, .sweepTo = 60},
    };
    return ClipSynth::Chord("smasher_smash", squash);
}

void BuildSmasherScene(Scene& scene) {
    GameSmasher& game = MinigameSceneSkeleton::Build<GameSmasher>(scene, "INSTRUCTIONS_SMASHER");
    const FieldLayout layout = LayoutFor(scene.engine().screenSize());
    const float ppu = layout.FrameCamera(scene);
    game.fieldWidth = layout.fieldSize.x;
    game.fieldHeight = layout.fieldSize.y;
    game.prefabInsect = BuildInsectTemplate(scene, ppu);
    game.prefabCorpse = BuildCorpseTemplate(scene, ppu);
    AddFieldEdge(scene, layout);
    game.audioSmash = SmashSound();
    game.audioRoundLost = ClipSynth::FailBuzz("smasher_round_lost", 150);
}

const bool registered = SceneRegistry::Add("GameSmasher", &BuildSmasherScene);
} // namespace
