// The scene "GameAreas": the shared minigame skeleton, the tile template, the plate under the grid,
// the one-player turn bar and the sounds.
#include <array>

#include "GameAreas.h"
#include "framework/MinigameSceneSkeleton.h"
#include "minigames/common/TurnBar.h"
#include "platform/assets/SpriteCache.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/Camera.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"

namespace {
constexpr int kRows = 9, kColumns = 7;
constexpr float kPitch = 0.2f;
constexpr float kTileSize = kPitch * 0.9f;  // a thin gap shows the areas' outlines
constexpr float kFieldY = 0.1f;
constexpr float kPlateMargin = 0.06f;
constexpr float kBarHeight = 0.05f;
// The grid, the bar below it and a band above it for the score row and the round limit.
const Rect kVisibleWorld(-1.1f, -1.05f, 2.2f, 2.5f);

AudioClipPtr TakeSound() {
    ToneDef pop;
    pop.wave = Waveform::Sine;
    pop.frequency = 520;
    pop.sweep = Sweep::Exponential;
    pop.sweepTo = 1040;
    pop.duration = 0.09f;
    pop.volume = 0.45f;
    pop.envelope = {0.004f, 0.03f, 0.5f, 0.04f};
    return ClipSynth::Tone("areas_take", pop);
}

void BuildAreasScene(Scene& scene) {
    GameAreas& game = MinigameSceneSkeleton::Build<GameAreas>(scene, "INSTRUCTIONS_AREAS");
    scene.MainCamera()->KeepVisible(kVisibleWorld);
    const float ppu = SpriteCache::PixelsPerUnitFor(kVisibleWorld.height, 1440);
    game.rows = kRows;
    game.columns = kColumns;
    game.distanceBtwTiles = kPitch;
    game.fieldYCenter = kFieldY;

    // The alpha here is the alpha of every tile tint; the touch area fills the whole pitch so a
    // finger landing in a gap still finds a tile.
    Object& tile = scene.CreateTemplate("Tile");
    auto& sprite = tile.AddComponent<SpriteRenderer>();
    sprite.sprite = SpriteCache::Svg("areas/tile.svg", {kTileSize, kTileSize}, ppu);
    sprite.sortingOrder = 1;
    sprite.color = Color(1, 1, 1, 0.95f);
    tile.AddComponent<Collider2D>(Collider2D::Box({kPitch, kPitch}));
    game.prefabTile = &tile;

    const Vector2 plate{kColumns * kPitch + 2 * kPlateMargin, kRows * kPitch + 2 * kPlateMargin};
    Object& backdrop = scene.CreateObject("Field");
    backdrop.SetLocalPosition({0, kFieldY, 0});
    auto& plateSprite = backdrop.AddComponent<SpriteRenderer>();
    plateSprite.sprite = SpriteCache::ShapeSprite(Shape::RoundedRect, plate, ppu, 0.06f);
    game.field = &plateSprite;

    const float barY = kFieldY - plate.y * 0.5f - 0.08f;
    const TurnBar::Sprites bar = TurnBar::Build(scene, {0, barY, 0}, {plate.x, kBarHeight}, ppu);
    game.timer.turnProgressBar = bar.bar;
    game.timer.turnProgressBarBg = bar.track;

    game.audioTake = TakeSound();
    game.audioWrong = ClipSynth::FailBuzz("areas_wrong");
}

const bool registered = SceneRegistry::Add("GameAreas", &BuildAreasScene);
} // namespace
