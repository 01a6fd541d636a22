// The scene "GameZoo": the shared minigame frame, the central area with the turn bar under it, the
// animal and other shape templates, the grab button and the new-shape sound.
#include <algorithm>
#include <array>
#include <string>

#include "GameZoo.h"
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
// The buttons at x ±0.85, y ±1.2 and 0, the collection table from y 1.7 down, the shape between:
// all of it, with a margin, at any window shape.
const Rect kVisibleWorld = Rect::MinMax(-1.25f, -1.55f, 1.25f, 1.95f);
constexpr float kShapeSize = 0.48f;  // a quarter of it fits the table's pitch of 0.12
constexpr float kAreaSize = 0.74f;
constexpr float kAreaY = 0.06f;
constexpr float kButtonSize = 0.46f;
const std::array<const char*, 6> kAnimals{"cat", "fish", "bird", "rabbit", "turtle", "snail"};
const std::array<const char*, 6> kOthers{"house", "car", "cup", "key", "umbrella", "boat"};

// Art is rasterised for the screen the scene opens on: drawn at the size it was made, it stays crisp
// and costs no resampling.
float PixelsPerUnit(Scene& scene) {
    const Vector2 screen = scene.engine().screenSize();
    if (screen.x <= 0 || screen.y <= 0) return SpriteCache::PixelsPerUnitFor(kVisibleWorld.height, 1080);
    return SpriteCache::PixelsPerUnitFor(std::max(kVisibleWorld.height, kVisibleWorld.width * screen.y / screen.x),
                                         screen.y);
}

SpriteRenderer& AddSprite(Object& o, std::shared_ptr<const Sprite> sprite, int sortingOrder) {
    auto& s = o.AddComponent<SpriteRenderer>();
    s.sprite = std::move(sprite);
    s.sortingOrder = sortingOrder;
    return s;
}

std::vector<const Object*> ShapeTemplates(Scene& scene, const std::array<const char*, 6>& names, float ppu) {
    std::vector<const Object*> list;
    for (const char* name : names) {
        Object& o = scene.CreateTemplate(std::string("PrefabShape_") + name);
        AddSprite(o, SpriteCache::Svg(std::string("zoo/") + name + ".svg", {kShapeSize, kShapeSize}, ppu), 3);
        list.push_back(&o);
    }
    return list;
}

AudioClipPtr NewShapeSound() {
    // A short, soft pop: something new is on show.
    ToneDef pop;
    pop.wave = Waveform::Sine;
    pop.frequency = 520;
    pop.sweep = Sweep::Exponential;
    pop.sweepTo = 780;
    pop.duration = 0.06f;
    pop.volume = 0.35f;
    pop.envelope = {0.003f, 0.02f, 0.5f, 0.025f};
    return ClipSynth::Tone("zoo_new_shape", pop);
}

void BuildZooScene(Scene& scene) {
    GameZoo& game = MinigameSceneSkeleton::Build<GameZoo>(scene, "INSTRUCTIONS_ZOO");
    scene.MainCamera()->KeepVisible(kVisibleWorld);
    const float ppu = PixelsPerUnit(scene);

    game.prefabsAnimalShapes = ShapeTemplates(scene, kAnimals, ppu);
    game.prefabsOtherShapes = ShapeTemplates(scene, kOthers, ppu);

    // The button: white art tinted in its player's colour; its touch area reaches past the drawing.
    Object& button = scene.CreateTemplate("PrefabGrabButton");
    AddSprite(button, SpriteCache::Svg("zoo/grab.svg", {kButtonSize, kButtonSize}, ppu), 1);
    button.AddComponent<Collider2D>(Collider2D::Circle(kButtonSize * 0.62f));
    game.prefabGrabButton = &button;

    Object& area = scene.CreateObject("CentralArea");
    area.SetLocalPosition({0, kAreaY, 0});
    game.centralArea = &AddSprite(area, SpriteCache::Svg("zoo/area.svg", {kAreaSize, kAreaSize}, ppu), 0);

    const TurnBar::Sprites bar =
        TurnBar::Build(scene, {0, kAreaY - kAreaSize * 0.5f - 0.07f, 0}, {kAreaSize, 0.05f}, ppu);
    game.turnProgressBar = bar.bar;
    game.turnProgressBarBg = bar.track;

    game.audioNewShape = NewShapeSound();
}

const bool registered = SceneRegistry::Add("GameZoo", &BuildZooScene);
} // namespace
