#pragma once
// The "GameMaze2" scene: the shared skeleton, the floor, wall, fish and cat templates, the two fish
// sounds and a camera that keeps the whole maze in view. The maze fills the same square whatever its
// size: the tile pitch and every sprite shrink with it.
class Scene;

class Maze2Scene {
public:
    static constexpr int kTilesPerSide = 11;
    static void Build(Scene& scene, int tilesPerSide = kTilesPerSide);
};
