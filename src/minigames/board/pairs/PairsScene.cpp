// The Pairs scene: the shared minigame frame, the card back, the pool of card pictures (white shapes,
// each distinct in outline, so pairs are told apart without telling colours apart), the backdrop, the
// turn bar and the two sounds.
#include <array>
#include <string>

#include "GamePairs.h"
#include "framework/MinigameSceneSkeleton.h"
#include "minigames/common/SceneParts.h"
#include "minigames/common/TurnBar.h"
#include "platform/assets/SpriteCache.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/Camera.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"

namespace {
constexpr float kPitch = 0.2f;
constexpr float kFieldY = 0.1f;
constexpr float kCardSize = 0.18f;     // a thin gap of backdrop between cards
constexpr float kPictureSize = 0.15f;
constexpr float kBackdropMargin = 0.1f;
constexpr float kBarHeight = 0.05f;
// What the play needs, with room above for the score row and the round limit.
const Rect kVisibleWorld(-1.05f, -0.8f, 2.1f, 2.0f);

constexpr std::array<const char*, 22> kPictures{
    "circle", "square", "triangle", "diamond", "star",  "heart", "cross", "hexagon", "moon",  "ring",  "arrow",
    "bolt",   "drop",   "flower",   "house",   "bell",  "leaf",  "fish",  "crown",   "note",  "spade", "club"};

AudioClipPtr FlipCardSound() {
    // A short papery swish: filtered noise under a quick rising click.
    ToneDef swish;
    swish.wave = Waveform::Noise;
    swish.frequency = 5200;
    swish.duration = 0.06f;
    swish.volume = 0.22f;
    swish.envelope = {0.002f, 0.03f, 0.3f, 0.02f};
    swish.seed = 7;
    ToneDef click;
    click.wave = Waveform::Triangle;
    click.frequency = 700;
    click.sweep = Sweep::Exponential;
    click.sweepTo = 1100;
    click.duration = 0.05f;
    click.volume = 0.35f;
    click.envelope = {0.002f, 0.02f, 0.4f, 0.02f};
    const std::array<ToneDef, 2> notes{swish, click};
    return ClipSynth::Chord("pairs_flip_card", notes);
}

void BuildPairsScene(Scene& scene) {
    GamePairs& game = MinigameSceneSkeleton::Build<GamePairs>(scene, "INSTRUCTIONS_PAIRS");
    scene.MainCamera()->KeepVisible(kVisibleWorld);
    const float ppu = SpriteCache::PixelsPerUnitFor(kVisibleWorld.height, 1440);
    game.distanceBtwCards = kPitch;
    game.fieldYCenter = kFieldY;

    // The touch area fills the whole pitch: a finger landing in a gap still finds a card.
    Object& card = scene.CreateTemplate("Card");
    SceneParts::AddSprite(card, SpriteCache::Svg("pairs/card.svg", {kCardSize, kCardSize}, ppu), 1);
    card.AddComponent<Collider2D>(Collider2D::Box({kPitch, kPitch}));
    game.prefabCard = &card;

    for (const char* name : kPictures) {
        Object& picture = scene.CreateTemplate(std::string("Picture_") + name);
        SceneParts::AddSprite(
            picture, SpriteCache::Svg(std::string("pairs/") + name + ".svg", {kPictureSize, kPictureSize}, ppu), 2);
        game.prefabsCardPicturesPool.push_back(&picture);
    }

    const float backdropSide = kPitch * 6 + 2 * kBackdropMargin;
    Object& backdrop = scene.CreateObject("Field");
    backdrop.SetLocalPosition({0, kFieldY, 0});
    game.field = &SceneParts::AddSprite(
        backdrop, SpriteCache::ShapeSprite(Shape::RoundedRect, {backdropSide, backdropSide}, ppu, 0.07f), 0);

    const float barY = kFieldY - backdropSide * 0.5f - 0.08f;
    const TurnBar::Sprites bar = TurnBar::Build(scene, {0, barY, 0}, {backdropSide, kBarHeight}, ppu);
    game.turnProgressBarBg = bar.track;
    game.turnProgressBar = bar.bar;

    game.audioFlipCard = FlipCardSound();
    game.audioTimeout = SceneParts::TimeoutSound("pairs_timeout", 440);
}

const bool registered = SceneRegistry::Add("GamePairs", &BuildPairsScene);
} // namespace
