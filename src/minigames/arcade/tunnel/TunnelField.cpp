#include "TunnelField.h"

#include <array>

#include "GameTunnel.h"
#include "minigames/common/ClimbingFrame.h"
#include "minigames/common/SceneParts.h"
#include "platform/assets/SpriteCache.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
// The view, centred on the tunnel, is as wide as the tunnel with its rock and tall enough for the top
// buttons of players 4 to 6, with the marks on them, to stay clear of the score row and its marks.
// A portrait window shows more tunnel ahead.
constexpr float kViewHalfWidth = 1.6f;
constexpr float kViewHalfHeight = 2.4f;
constexpr float kTunnelWidth = 2.4f;
constexpr float kRunnerSize = 0.24f;
constexpr float kWallSize = 0.36f;  // a square block, turned on its corner
constexpr float kCoinSize = 0.22f;
constexpr float kButtonSize = 0.6f;  // about 11 mm on a phone lying flat
constexpr float kButtonAlpha = 0.85f;
constexpr int kSortSides = 1, kSortWalls = 2, kSortCoins = 3, kSortRunners = 4, kSortButtons = 10,
              kSortButtonIcons = 11;

const Object* BuildRunnerTemplate(Scene& scene, float ppu) {
    Object& t = scene.CreateTemplate("PrefabRunner");
    SceneParts::AddSprite(t, SpriteCache::Svg("tunnel/runner.svg", {kRunnerSize, kRunnerSize}, ppu), kSortRunners);
    t.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    Collider2DDef def = Collider2D::Circle(0.09f);
    def.isTrigger = true;
    t.AddComponent<Collider2D>(def);
    return &t;
}

const Object* BuildWallTemplate(Scene& scene, float ppu) {
    Object& t = scene.CreateTemplate("PrefabWall");
    SceneParts::AddSprite(t, SpriteCache::Svg("tunnel/wall.svg", {kWallSize, kWallSize}, ppu), kSortWalls);
    t.SetLocalRotation(45);
    t.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    t.AddComponent<Collider2D>(Collider2D::Box({kWallSize * 0.94f, kWallSize * 0.94f}));
    return &t;
}

const Object* BuildCoinTemplate(Scene& scene, float ppu) {
    Object& t = scene.CreateTemplate("PrefabCoin");
    SceneParts::AddSprite(t, SpriteCache::Svg("tunnel/coin.svg", {kCoinSize, kCoinSize}, ppu), kSortCoins);
    t.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    t.AddComponent<Collider2D>(Collider2D::Circle(kCoinSize * 0.45f));
    return &t;
}

const Object* BuildTurnButtonTemplate(Scene& scene, float ppu) {
    // The arrow is drawn pointing up; the minigame turns the whole button to where its runner goes.
    return ClimbingFrame::MoveButtonTemplate(
        scene, {.button = SpriteCache::Svg("tunnel/turn_button.svg", {kButtonSize, kButtonSize}, ppu),
                .icon = SpriteCache::Svg("tunnel/turn_arrow.svg", {kButtonSize * 0.6f, kButtonSize * 0.6f}, ppu),
                .size = kButtonSize,
                .alpha = kButtonAlpha,
                .sortButton = kSortButtons,
                .sortIcon = kSortButtonIcons});
}

void BuildSides(Scene& scene, GameTunnel& game, const ClimbingFrame::Layout& layout) {
    constexpr float kEdgeWidth = 0.05f;
    for (const ClimbingFrame::Side& side :
         ClimbingFrame::AddSides(scene, *game.object(), "TunnelSide", kTunnelWidth / 2, 0, layout, kSortSides)) {
        game.tunnelSides.push_back(side.collider);
        Object& edge = scene.CreateObject("Edge", side.collider->object());
        const float outward = side.collider->object()->localPosition().x < 0 ? -1.f : 1.f;
        edge.SetLocalPosition({outward * kEdgeWidth / 2, 0, 0});
        // Twice the view's height: a line a few pixels wide is drawn at whole pixels, keeping its shape,
        // so its length may come out a little short.
        game.tunnelSideEdges.push_back(&SceneParts::AddSprite(
            edge, SpriteCache::ShapeSprite(Shape::RoundedRect, {kEdgeWidth, 4 * layout.halfHeight}, layout.ppu, 0),
            kSortSides));
    }
}

void AddSounds(GameTunnel& game) {
    ToneDef turn{.wave = Waveform::Triangle, .frequency = 660, .duration = 0.05f, .volume = 0.25f,
                 .envelope = {.attack = 0.002f, .decay = 0.02f, .sustain = 0.4f, .release = 0.02f},
                 .sweep = Sweep::Exponential, .sweepTo = 990};
    game.audioTurn = ClipSynth::Tone("tunnel_turn", turn);
    const std::array<ToneDef, 2> death{
        ToneDef{.wave = Waveform::Saw, .frequency = 520, .duration = 0.4f, .volume = 0.2f,
                .envelope = {.attack = 0.003f, .decay = 0.12f, .sustain = 0.5f, .release = 0.15f},
                .sweep = Sweep::Exponential, .sweepTo = 70},
        ToneDef{.wave = Waveform::Noise, .frequency = 1800, .duration = 0.22f, .volume = 0.25f,
                .envelope = {.attack = 0.002f, .decay = 0.07f, .sustain = 0.3f, .release = 0.1f}, .seed = 29},
    };
    game.audioRunnerDeath = ClipSynth::Chord("tunnel_death", death);
}
} // namespace

void TunnelField::Build(Scene& scene, GameTunnel& game) {
    const ClimbingFrame::Layout layout =
        ClimbingFrame::LayoutFor(scene.engine().screenSize(), kViewHalfWidth, kViewHalfHeight);
    scene.MainCamera()->KeepVisible({-kViewHalfWidth, -kViewHalfHeight, 2 * kViewHalfWidth, 2 * kViewHalfHeight});

    game.prefabRunner = BuildRunnerTemplate(scene, layout.ppu);
    game.prefabWall = BuildWallTemplate(scene, layout.ppu);
    game.prefabCoin = BuildCoinTemplate(scene, layout.ppu);
    game.prefabTurnButton = BuildTurnButtonTemplate(scene, layout.ppu);
    BuildSides(scene, game, layout);
    AddSounds(game);

    // Wider than the constructor's tunnel, and the runners a little closer together: the outer
    // runners of six get most of a second to turn before they reach the rock.
    game.sectionAvgWidth = kTunnelWidth;
    game.xDistBtwRunnersAtStart = 0.28f;
    // The runners run on a line half-way between the bottom buttons and those of players 5 and 6, so
    // no button ever hides one.
    game.runnerYPosAtStart = -0.5f;
    // Sections a little further apart than the constructor's make a ring tall enough to reach from
    // below the view to above where coins appear, on every window shape; the rock behind closes the
    // gaps between the pieces.
    game.sectionAvgHeight = 0.5f;
    game.firstSectionInitYPos = 0;
    // A section goes round once all of its pieces are below the view; coins appear just above it and
    // vanish once below it.
    game.loopSectionsAtYDistFromCamera = layout.halfHeight + 2 * game.maxWallYShift + kWallSize * 0.75f;
    game.spawnCoinsAtYAboveCamera = layout.halfHeight + kCoinSize;
    game.hideCoinsAtYBelowCamera = layout.halfHeight + kCoinSize;
    game.minCoinDistFromWalls = kCoinSize * 0.45f + 0.05f;
}
