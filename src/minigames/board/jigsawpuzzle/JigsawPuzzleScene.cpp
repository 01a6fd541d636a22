// The Jigsaw puzzle scene: the shared minigame frame, the tile template with its touch area, the
// connector template, the backdrop and the turning sound.
#include <algorithm>
#include <array>

#include "GameJigsawPuzzle.h"
#include "framework/MinigameSceneSkeleton.h"
#include "platform/assets/SpriteCache.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"

namespace {
constexpr int kTiles = 6;
constexpr float kPitch = 0.2f;
constexpr float kFieldY = 0;
constexpr float kTileSize = 0.19f;  // glued tiles (scale 1) nearly touch; free ones (0.9) stand apart
constexpr float kFreeScale = 0.9f;
constexpr Vector2 kConnectorSize{0.034f, 0.085f};
constexpr float kMargin = 0.06f;
// The field and a band above it for the score row and the round limit.
constexpr Rect kPlayArea{-0.74f, -0.7f, 1.48f, 1.66f};

float VisibleHeightFor(Vector2 screen) {
    if (screen.x <= 0 || screen.y <= 0) return kPlayArea.height;
    return std::max(kPlayArea.height, kPlayArea.width * screen.y / screen.x);
}

AudioClipPtr RotateSound() {
    ToneDef click;
    click.wave = Waveform::Triangle;
    click.frequency = 520;
    click.sweep = Sweep::Exponential;
    click.sweepTo = 780;
    click.duration = 0.06f;
    click.volume = 0.35f;
    click.envelope = {0.002f, 0.025f, 0.3f, 0.03f};
    ToneDef settle = click;
    settle.frequency = 780;
    settle.sweepTo = 700;
    settle.duration = 0.05f;
    settle.volume = 0.2f;
    const std::array<ToneDef, 2> notes{click, settle};
    return ClipSynth::Sequence("jigsawpuzzle_rotate", notes, 0.01f);
}

void BuildJigsawPuzzleScene(Scene& scene) {
    GameJigsawPuzzle& game = MinigameSceneSkeleton::Build<GameJigsawPuzzle>(scene, "INSTRUCTIONS_JIGSAW_PUZZLE");
    scene.MainCamera()->KeepVisible(kPlayArea);
    const Vector2 screen = scene.engine().screenSize();
    const float ppu = SpriteCache::PixelsPerUnitFor(VisibleHeightFor(screen), screen.y);
    game.rows = kTiles;
    game.columns = kTiles;
    game.distanceBtwTiles = kPitch;
    game.fieldYCenter = kFieldY;
    game.rotatableTileScale = kFreeScale;
    game.gluedTileScale = 1;
    game.hideGluedConnectors = true;

    Object& tile = scene.CreateTemplate("PrefabTile");
    auto& tileSprite = tile.AddComponent<SpriteRenderer>();
    tileSprite.sprite = SpriteCache::Svg("jigsawpuzzle/tile.svg", {kTileSize, kTileSize}, ppu);
    tileSprite.sortingOrder = 1;
    // The whole pitch of a free tile: a finger between two tiles still turns one.
    tile.AddComponent<Collider2D>(Collider2D::Box({kPitch / kFreeScale, kPitch / kFreeScale}));
    game.prefabTile = &tile;

    Object& connector = scene.CreateTemplate("PrefabConnectorRight");
    auto& connectorSprite = connector.AddComponent<SpriteRenderer>();
    connectorSprite.sprite = SpriteCache::Svg("jigsawpuzzle/connector.svg", kConnectorSize, ppu);
    connectorSprite.sortingOrder = 2;
    game.prefabConnectorRight = &connector;

    const float side = kPitch * kTiles + 2 * kMargin;
    Object& backdrop = scene.CreateObject("Field");
    backdrop.SetLocalPosition({0, kFieldY, 0});
    auto& backdropSprite = backdrop.AddComponent<SpriteRenderer>();
    backdropSprite.sprite = SpriteCache::ShapeSprite(Shape::RoundedRect, {side, side}, ppu, 0.06f);
    game.field = &backdropSprite;

    game.audioRotate = RotateSound();
}

const bool registered = SceneRegistry::Add("GameJigsawPuzzle", &BuildJigsawPuzzleScene);
} // namespace
