#include "MazeScene.h"

#include <algorithm>
#include <string>

#include "GameMaze.h"
#include "framework/MinigameSceneSkeleton.h"
#include "platform/assets/SpriteCache.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/Camera.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"

namespace {
// The maze is a square of this side between the two rows of buttons (at y -1.3 and 1.5).
constexpr float kFieldSide = 2.2f;
constexpr float kFieldYCenter = 0.1f;
constexpr Vector2 kButtonSize{0.7f, 0.45f};  // fits between the maze and the screen edge, 0.8 apart
// The maze, the buttons, and above them the strip where the score row and the round limit sit.
constexpr Rect kVisibleWorld{-1.22f, -1.6f, 2.44f, 3.68f};
// Back to front; the buttons stay above anything.
constexpr int kSortFloor = 0, kSortCorn = 1, kSortWalls = 2, kSortMice = 3, kSortArrows = 4, kSortCat = 5,
              kSortButtons = 10;

SpriteRenderer& AddSprite(Object& o, std::shared_ptr<const Sprite> sprite, int sortingOrder, float alpha = 1) {
    auto& s = o.AddComponent<SpriteRenderer>();
    s.sprite = std::move(sprite);
    s.sortingOrder = sortingOrder;
    s.color = {1, 1, 1, alpha};
    return s;
}

AudioClipPtr JunctionSound() {
    // A short squeak, rising.
    const ToneDef notes[] = {
        {.wave = Waveform::Sine, .frequency = 1900, .duration = 0.05f, .volume = 0.25f,
         .envelope = {.attack = 0.003f, .decay = 0.02f, .sustain = 0.6f, .release = 0.02f},
         .sweep = Sweep::Exponential, .sweepTo = 2600},
        {.wave = Waveform::Sine, .frequency = 2300, .duration = 0.04f, .volume = 0.2f,
         .envelope = {.attack = 0.003f, .decay = 0.015f, .sustain = 0.5f, .release = 0.015f},
         .sweep = Sweep::Exponential, .sweepTo = 3000},
    };
    return ClipSynth::Sequence("maze_junction", notes, 0.015f);
}
} // namespace

void MazeScene::Build(Scene& scene, int tilesPerSide) {
    GameMaze& game = MinigameSceneSkeleton::Build<GameMaze>(scene, "INSTRUCTIONS_MAZE");
    scene.MainCamera()->KeepVisible(kVisibleWorld);
    const float ppu = SpriteCache::PixelsPerUnitFor(kVisibleWorld.height, 1440);
    const int n = std::max(tilesPerSide, 1);
    const float pitch = kFieldSide / static_cast<float>(n);
    const float wall = pitch * 0.16f;

    game.rows = tilesPerSide;
    game.columns = tilesPerSide;
    game.distanceBtwTiles = pitch;
    game.fieldYCenter = kFieldYCenter;
    game.mazeSparsity = 0.08f;  // more loops than the controller's default: more ways to slip past the cat
    // Tiles per second: 4 for a mouse, 1.5 for the cat, which never waits at junctions.
    game.mouseSpeed = pitch * 4;
    game.catSpeed = pitch * 1.5f;
    game.mouseWaitSecBtwRotating = 0.7f;

    Object& floor = scene.CreateTemplate("PrefabFloor");
    AddSprite(floor, SpriteCache::ShapeSprite(Shape::RoundedRect, {pitch, pitch}, ppu, 0), kSortFloor);
    game.prefabFloor = &floor;
    Object& horizontal = scene.CreateTemplate("PrefabHorizontalWall");
    AddSprite(horizontal, SpriteCache::ShapeSprite(Shape::RoundedRect, {pitch + wall, wall}, ppu, 0.5f), kSortWalls);
    game.prefabHorizontalWall = &horizontal;
    Object& vertical = scene.CreateTemplate("PrefabVerticalWall");
    AddSprite(vertical, SpriteCache::ShapeSprite(Shape::RoundedRect, {wall, pitch + wall}, ppu, 0.5f), kSortWalls);
    game.prefabVerticalWall = &vertical;

    Object& corn = scene.CreateTemplate("PrefabCorn");
    AddSprite(corn, SpriteCache::Svg("maze/corn.svg", {pitch * 0.7f, pitch * 0.7f}, ppu), kSortCorn);
    game.prefabCorn = &corn;

    // The mouse and the cat touch only when they meet in one corridor: their shapes together are
    // far shorter than a tile, so a wall between neighbouring tiles keeps them apart.
    Object& mouse = scene.CreateTemplate("PrefabMouse");
    AddSprite(mouse, SpriteCache::Svg("maze/mouse.svg", {pitch * 0.85f, pitch * 0.85f}, ppu), kSortMice);
    mouse.AddComponent<Collider2D>(Collider2D::Circle(pitch * 0.27f));
    Object& arrow = scene.CreateObject("Arrow", &mouse);
    arrow.SetLocalPosition({pitch * 0.62f, 0, 0});
    AddSprite(arrow, SpriteCache::Svg("maze/arrow.svg", {pitch * 0.5f, pitch * 0.5f}, ppu), kSortArrows, 0.95f);
    game.prefabMouse = &mouse;

    Object& cat = scene.CreateTemplate("PrefabCat");
    AddSprite(cat, SpriteCache::Svg("maze/cat.svg", {pitch * 0.95f, pitch * 0.95f}, ppu), kSortCat);
    cat.AddComponent<Collider2D>(Collider2D::Circle(pitch * 0.3f));
    game.prefabCat = &cat;

    Object& button = scene.CreateTemplate("PrefabBtnMove");
    AddSprite(button, SpriteCache::Svg("maze/button.svg", kButtonSize, ppu), kSortButtons, 0.95f);
    // A little larger than the drawing, still clear of the maze and of the neighbouring buttons.
    button.AddComponent<Collider2D>(Collider2D::Box({kButtonSize.x + 0.06f, kButtonSize.y + 0.04f}));
    game.prefabBtnMove = &button;

    game.audioMouseAtJunction = JunctionSound();
}

namespace {
const bool registered = SceneRegistry::Add("GameMaze", [](Scene& scene) { MazeScene::Build(scene); });
} // namespace
