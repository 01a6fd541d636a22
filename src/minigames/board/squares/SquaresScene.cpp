// The Squares scene: the shared minigame frame, the cell, wall, dot and touch-area templates, the
// backdrop, the turn bar and the two sounds.
#include <array>
#include <cmath>

#include "GameSquares.h"
#include "minigames/common/TurnBar.h"
#include "framework/MinigameSceneSkeleton.h"
#include "minigames/common/SceneParts.h"
#include "platform/assets/SpriteCache.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/Camera.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"

namespace {
constexpr float kPitch = 0.2f;
constexpr float kFieldY = 0.1f;
constexpr float kWallThickness = 0.034f;
constexpr float kCellSize = 0.15f;     // smaller than the pitch: the backdrop shows between cells
constexpr float kBackdropMargin = 0.12f;
constexpr float kBarHeight = 0.05f;
// What the play needs, with room above for the score row and the round limit.
const Rect kVisibleWorld(-1.05f, -0.8f, 2.1f, 2.0f);

AudioClipPtr PutWallSound() {
    ToneDef tick;
    tick.wave = Waveform::Triangle;
    tick.frequency = 620;
    tick.sweep = Sweep::Exponential;
    tick.sweepTo = 930;
    tick.duration = 0.07f;
    tick.volume = 0.45f;
    tick.envelope = {0.003f, 0.03f, 0.4f, 0.03f};
    return ClipSynth::Tone("squares_put_wall", tick);
}

void BuildSquaresScene(Scene& scene) {
    GameSquares& game = MinigameSceneSkeleton::Build<GameSquares>(scene, "INSTRUCTIONS_SQUARES");
    scene.MainCamera()->KeepVisible(kVisibleWorld);
    const float ppu = SpriteCache::PixelsPerUnitFor(kVisibleWorld.height, 1440);
    game.distanceBtwTiles = kPitch;
    game.fieldYCenter = kFieldY;

    Object& tile = scene.CreateTemplate("Tile");
    // The alpha here is the alpha of every claimed cell.
    SceneParts::AddSprite(tile, SpriteCache::Svg("squares/tile.svg", {kCellSize, kCellSize}, ppu), 1, {1, 1, 1, 0.9f});
    game.prefabTile = &tile;

    Object& horizontal = scene.CreateTemplate("HorizontalWall");
    SceneParts::AddSprite(horizontal, SpriteCache::ShapeSprite(Shape::RoundedRect, {kPitch, kWallThickness}, ppu, 0.5f),
                          2);
    game.prefabHorizontalWall = &horizontal;
    Object& vertical = scene.CreateTemplate("VerticalWall");
    SceneParts::AddSprite(vertical, SpriteCache::ShapeSprite(Shape::RoundedRect, {kWallThickness, kPitch}, ppu, 0.5f),
                          2);
    game.prefabVerticalWall = &vertical;

    // A square turned by 45 degrees whose corners are the wall's two ends and the centres of the two
    // cells beside it: the areas of all walls tile the field without overlapping, so a finger always
    // picks the nearest wall, far wider than the drawn line.
    Object& tapArea = scene.CreateTemplate("WallTapArea");
    tapArea.SetLocalRotation(45);
    // Solid, not a trigger: neighbouring areas touch, and touching triggers would be overlap-tested
    // against each other on every physics step although nothing here moves.
    tapArea.AddComponent<Collider2D>(Collider2D::Box({kPitch / std::sqrt(2.f), kPitch / std::sqrt(2.f)}));
    game.prefabWallTapArea = &tapArea;

    Object& dot = scene.CreateTemplate("Dot");
    SceneParts::AddSprite(dot, SpriteCache::Svg("squares/dot.svg", {0.056f, 0.056f}, ppu), 3);
    game.prefabDot = &dot;

    const float backdropSide = kPitch * 6 + 2 * kBackdropMargin;
    Object& backdrop = scene.CreateObject("Field");
    backdrop.SetLocalPosition({0, kFieldY, 0});
    game.field = &SceneParts::AddSprite(
        backdrop, SpriteCache::ShapeSprite(Shape::RoundedRect, {backdropSide, backdropSide}, ppu, 0.07f), 0);

    const float barY = kFieldY - backdropSide * 0.5f - 0.08f;
    const TurnBar::Sprites bar = TurnBar::Build(scene, {0, barY, 0}, {backdropSide, kBarHeight}, ppu);
    game.turnProgressBarBg = bar.track;
    game.turnProgressBar = bar.bar;

    game.audioPutWall = PutWallSound();
    game.audioTimeout = SceneParts::TimeoutSound("squares_timeout", 392);
}

const bool registered = SceneRegistry::Add("GameSquares", &BuildSquaresScene);
} // namespace
