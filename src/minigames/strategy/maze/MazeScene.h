#pragma once
// The "GameMaze" scene: the shared skeleton, the floor, wall, corn, mouse (with its arrow), cat and
// button templates, the junction sound and a camera that keeps the maze and every button in view.
// The maze fills the same square whatever its size: the tile pitch and every sprite shrink with it.
class Scene;

class MazeScene {
public:
    static constexpr int kTilesPerSide = 11;
    static void Build(Scene& scene, int tilesPerSide = kTilesPerSide);
};
