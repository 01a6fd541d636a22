#include "Maze2Scene.h"

#include <algorithm>

#include "GameMaze2.h"
#include "framework/MinigameSceneSkeleton.h"
#include "platform/assets/SpriteCache.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/Camera.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"

namespace {
constexpr float kFloorPpu = 20;  // pixels per world unit of the plain floor squares
constexpr float kFieldSide = 2.2f;
constexpr float kFieldYCenter = 0.1f;
// The maze, and above it the strip where the score row and the round limit sit.
constexpr Rect kVisibleWorld{-1.2f, -1.08f, 2.4f, 2.64f};
constexpr int kSortFloor = 0, kSortFish = 1, kSortWalls = 2, kSortCats = 3;

SpriteRenderer& AddSprite(Object& o, std::shared_ptr<const Sprite> sprite, int sortingOrder) {
    auto& s = o.AddComponent<SpriteRenderer>();
    s.sprite = std::move(sprite);
    s.sortingOrder = sortingOrder;
    return s;
}

void AddSounds(GameMaze2& game) {
    // A bubble rising; a low, sagging note.
    const ToneDef bubble[] = {
        {.wave = Waveform::Sine, .frequency = 420, .duration = 0.06f, .volume = 0.3f,
         .envelope = {.attack = 0.004f, .decay = 0.02f, .sustain = 0.6f, .release = 0.02f},
         .sweep = Sweep::Exponential, .sweepTo = 900},
        {.wave = Waveform::Sine, .frequency = 700, .duration = 0.05f, .volume = 0.22f,
         .envelope = {.attack = 0.003f, .decay = 0.02f, .sustain = 0.5f, .release = 0.02f},
         .sweep = Sweep::Exponential, .sweepTo = 1300},
    };
    game.audioFishAppears = ClipSynth::Sequence("maze2_fish_appears", bubble, 0.02f);
    game.audioFishSpoilt = ClipSynth::Tone(
        "maze2_fish_spoilt", {.wave = Waveform::Triangle, .frequency = 260, .duration = 0.22f, .volume = 0.3f,
                              .envelope = {.attack = 0.005f, .decay = 0.06f, .sustain = 0.5f, .release = 0.08f},
                              .sweep = Sweep::Exponential, .sweepTo = 130});
}
} // namespace

void Maze2Scene::Build(Scene& scene, int tilesPerSide) {
    GameMaze2& game = MinigameSceneSkeleton::Build<GameMaze2>(scene, "INSTRUCTIONS_MAZE2");
    scene.MainCamera()->KeepVisible(kVisibleWorld);
    const float ppu = SpriteCache::PixelsPerUnitFor(kVisibleWorld.height, 1440);
    const float pitch = kFieldSide / static_cast<float>(std::max(tilesPerSide, 1));
    const float wall = pitch * 0.14f;

    game.rows = tilesPerSide;
    game.columns = tilesPerSide;
    game.distanceBtwTiles = pitch;
    game.fieldYCenter = kFieldYCenter;
    game.catSpeed = pitch * 3;  // three tiles a second

    // A whole pitch, so that the tints of one territory join up. One colour with square corners, so a
    // bitmap of a few pixels draws it as sharply: all floors share it, and a software renderer that
    // bakes each new tint into its copy of the bitmap does so for a few pixels only.
    Object& floor = scene.CreateTemplate("PrefabFloor");
    AddSprite(floor, SpriteCache::ShapeSprite(Shape::RoundedRect, {pitch, pitch}, kFloorPpu, 0), kSortFloor);
    game.prefabFloor = &floor;
    Object& horizontal = scene.CreateTemplate("PrefabHorizontalWall");
    AddSprite(horizontal, SpriteCache::ShapeSprite(Shape::RoundedRect, {pitch + wall, wall}, ppu, 0.5f), kSortWalls);
    game.prefabHorizontalWall = &horizontal;
    Object& vertical = scene.CreateTemplate("PrefabVerticalWall");
    AddSprite(vertical, SpriteCache::ShapeSprite(Shape::RoundedRect, {wall, pitch + wall}, ppu, 0.5f), kSortWalls);
    game.prefabVerticalWall = &vertical;

    Object& fish = scene.CreateTemplate("PrefabFish");
    AddSprite(fish, SpriteCache::Svg("maze2/fish.svg", {pitch * 0.75f, pitch * 0.75f}, ppu), kSortFish);
    game.prefabFish = &fish;

    Object& cat = scene.CreateTemplate("PrefabCat");
    AddSprite(cat, SpriteCache::Svg("maze2/cat.svg", {pitch * 0.9f, pitch * 0.9f}, ppu), kSortCats);
    cat.AddComponent<Collider2D>(Collider2D::Circle(pitch * 0.3f));
    game.prefabCat = &cat;

    AddSounds(game);
}

namespace {
const bool registered = SceneRegistry::Add("GameMaze2", [](Scene& scene) { Maze2Scene::Build(scene); });
} // namespace
