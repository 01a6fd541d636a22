// The Rows scene: the shared minigame frame, the cell template, the pool of piece shapes (white,
// tinted in each seat's colour; every seat also has a shape of its own, so seats are told apart
// without telling colours apart), the backdrop, the turn bar and the two sounds.
#include <array>
#include <string>

#include "GameRows.h"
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
constexpr float kTileSize = 0.18f;  // a thin gap of backdrop between cells
constexpr float kPieceSize = 0.14f;
constexpr float kBackdropMargin = 0.1f;
constexpr float kBarHeight = 0.05f;
// What the play needs, with room above for the score row and the round limit.
const Rect kVisibleWorld(-1.05f, -0.8f, 2.1f, 2.0f);

constexpr std::array<const char*, 7> kShapes{"circle", "cross", "triangle", "square", "diamond", "star", "hexagon"};

AudioClipPtr PutPieceSound() {
    // A soft wooden knock: a low sine thump under a short high click.
    ToneDef thump;
    thump.frequency = 300;
    thump.sweep = Sweep::Exponential;
    thump.sweepTo = 180;
    thump.duration = 0.09f;
    thump.volume = 0.5f;
    thump.envelope = {0.002f, 0.05f, 0.2f, 0.03f};
    ToneDef click;
    click.wave = Waveform::Triangle;
    click.frequency = 1250;
    click.duration = 0.03f;
    click.volume = 0.2f;
    click.envelope = {0.001f, 0.015f, 0.2f, 0.01f};
    const std::array<ToneDef, 2> notes{thump, click};
    return ClipSynth::Chord("rows_put_piece", notes);
}

void BuildRowsScene(Scene& scene) {
    GameRows& game = MinigameSceneSkeleton::Build<GameRows>(scene, "INSTRUCTIONS_ROWS");
    scene.MainCamera()->KeepVisible(kVisibleWorld);
    const float ppu = SpriteCache::PixelsPerUnitFor(kVisibleWorld.height, 1440);
    game.distanceBtwTiles = kPitch;
    game.fieldYCenter = kFieldY;

    // The touch area fills the whole pitch: a finger landing in a gap still finds a cell. Pieces
    // have none: a touch on a piece finds its cell, which is taken.
    Object& tile = scene.CreateTemplate("Tile");
    SceneParts::AddSprite(tile, SpriteCache::Svg("rows/tile.svg", {kTileSize, kTileSize}, ppu), 1);
    tile.AddComponent<Collider2D>(Collider2D::Box({kPitch, kPitch}));
    game.prefabTile = &tile;

    for (const char* name : kShapes) {
        Object& piece = scene.CreateTemplate(std::string("Piece_") + name);
        SceneParts::AddSprite(piece,
                              SpriteCache::Svg(std::string("rows/") + name + ".svg", {kPieceSize, kPieceSize}, ppu), 2);
        game.prefabsPiecesPool.push_back(&piece);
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

    game.audioPutCircle = PutPieceSound();
    game.audioTimeout = SceneParts::TimeoutSound("rows_timeout", 370);
}

const bool registered = SceneRegistry::Add("GameRows", &BuildRowsScene);
} // namespace
